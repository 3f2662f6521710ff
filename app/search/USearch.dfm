object SearchForm: TSearchForm
  Left = 120
  Top = 80
  Width = 960
  Height = 640
  Caption = 'Recherche des commandes'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  OnCreate = FormCreate
  object DatePanel: TZELDateBetweenPanel
    Left = 8
    Top = 8
    Width = 240
    Height = 30
    BevelOuter = bvNone
    TabOrder = 0
    Fieldname = 'O.DATE_COMMANDE'
    FieldLabel = 'Commandes'
  end
  object DeliveredCheckBox: TZELCheckBox
    Left = 264
    Top = 14
    Width = 137
    Height = 17
    Caption = 'Livr'#233'es uniquement'
    TabOrder = 1
    SQLclauseTrue = 'O.LIVREE = 1'
  end
  object NameLabel: TLabel
    Left = 8
    Top = 48
    Width = 28
    Height = 11
    Caption = 'Client'
  end
  object NameCriteria: TZELTextCriteria
    Left = 48
    Top = 44
    Width = 150
    Height = 21
    TabOrder = 2
    Fieldname = 'C.NOM'
    FieldLabel = 'Client'
  end
  object TownLabel: TLabel
    Left = 214
    Top = 48
    Width = 20
    Height = 11
    Caption = 'Ville'
  end
  object TownChoice: TZELChoiceCriteria
    Left = 244
    Top = 44
    Width = 160
    Height = 21
    BevelOuter = bvNone
    TabOrder = 3
    Fieldname = 'C.VILLE'
    FieldLabel = 'Ville'
    AllCaption = '(Toutes)'
  end
  object AmountLabel: TLabel
    Left = 420
    Top = 48
    Width = 40
    Height = 11
    Caption = 'Montant'
  end
  object AmountPanel: TZELNumberBetweenPanel
    Left = 466
    Top = 40
    Width = 240
    Height = 30
    BevelOuter = bvNone
    TabOrder = 4
    Fieldname = 'O.MONTANT'
    FieldLabel = 'Montant'
    Decimals = 2
  end
  object SearchButton: TButton
    Left = 416
    Top = 10
    Width = 97
    Height = 25
    Caption = 'Rechercher'
    Default = True
    TabOrder = 5
    OnClick = SearchButtonClick
  end
  object ApplyButton: TButton
    Left = 520
    Top = 10
    Width = 97
    Height = 25
    Caption = 'Enregistrer'
    TabOrder = 6
    OnClick = ApplyButtonClick
  end
  object NewOrderButton: TButton
    Left = 624
    Top = 10
    Width = 129
    Height = 25
    Caption = 'Nouvelle commande'
    TabOrder = 9
    OnClick = NewOrderButtonClick
  end
  object CriteriaLabel: TLabel
    Left = 8
    Top = 78
    Width = 900
    Height = 17
    AutoSize = False
    Caption = 'Choisissez les crit'#232'res puis Rechercher'
  end
  object Grid: TDBGrid
    Left = 8
    Top = 100
    Width = 928
    Height = 464
    Anchors = [akLeft, akTop, akRight, akBottom]
    Columns = <
      item
        FieldName = 'NUMERO'
        ReadOnly = True
        Title.Caption = 'N'#176
        Width = 70
      end
      item
        FieldName = 'DATE_COMMANDE'
        Title.Caption = 'Date'
        Width = 90
      end
      item
        FieldName = 'CLIENT'
        ReadOnly = True
        Title.Caption = 'Client'
        Width = 200
      end
      item
        FieldName = 'VILLE'
        ReadOnly = True
        Title.Caption = 'Ville'
        Width = 160
      end
      item
        FieldName = 'MONTANT'
        Title.Caption = 'Montant'
        Width = 100
      end
      item
        FieldName = 'LIVREE'
        Title.Caption = 'Livr'#233'e'
        Width = 60
        ValueChecked = '1'
        ValueUnchecked = '0'
      end>
    DataSource = OrdersSource
    TabOrder = 7
    OnDblClick = GridDblClick
  end
  object Navigator: TDBNavigator
    Left = 8
    Top = 572
    Width = 300
    Height = 25
    Anchors = [akLeft, akBottom]
    DataSource = OrdersSource
    TabOrder = 8
  end
  object Orders: TZELClientDataSet
    PacketRecords = 100
    Aggregates = <>
    Params = <>
    DefaultReconcileError = True
    IdKeyOnly = True
    Left = 640
    Top = 8
    object OrdersID: TIntegerField
      FieldName = 'ID'
    end
    object OrdersNUMERO: TIntegerField
      FieldName = 'NUMERO'
      DisplayLabel = 'N'#176
    end
    object OrdersCLIENT: TStringField
      FieldName = 'CLIENT'
      DisplayLabel = 'Client'
    end
    object OrdersVILLE: TStringField
      FieldName = 'VILLE'
      DisplayLabel = 'Ville'
    end
    object OrdersDATE_COMMANDE: TDateField
      FieldName = 'DATE_COMMANDE'
      DisplayLabel = 'Date'
    end
    object OrdersMONTANT: TFloatField
      FieldName = 'MONTANT'
      DisplayLabel = 'Montant'
      currency = True
    end
    object OrdersLIVREE: TSmallintField
      FieldName = 'LIVREE'
      DisplayLabel = 'Livr'#233'e'
    end
  end
  object OrdersSource: TDataSource
    DataSet = Orders
    Left = 672
    Top = 8
  end
  object Database: TIBDatabase
    DefaultTransaction = Transaction
    Left = 704
    Top = 8
  end
  object Transaction: TIBTransaction
    DefaultDatabase = Database
    Left = 736
    Top = 8
  end
  object Query: TIBQuery
    Database = Database
    Transaction = Transaction
    Params = <>
    Left = 768
    Top = 8
  end
  object Provider: TDataSetProvider
    DataSet = Query
    UpdateMode = upWhereKeyOnly
    Left = 800
    Top = 8
  end
  object Log: KQTextFile
    KeepOpen = False
    OpenOnFirstLine = False
    MaxLines = 1048576
    Left = 832
    Top = 8
  end
end
