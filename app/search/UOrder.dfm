object OrderForm: TOrderForm
  Left = 160
  Top = 100
  Width = 720
  Height = 540
  Caption = 'Commande'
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
  object NumberLabel: TLabel
    Left = 8
    Top = 12
    Width = 90
    Height = 13
    Caption = 'Commande n'#176
  end
  object NumberText: TDBText
    Left = 104
    Top = 12
    Width = 90
    Height = 13
    DataField = 'NUMERO'
    DataSource = OrderSource
  end
  object CustomerLabel: TLabel
    Left = 8
    Top = 40
    Width = 90
    Height = 13
    Caption = 'Client'
  end
  object CustomerLookup: TDBLookupComboBox
    Left = 104
    Top = 36
    Width = 280
    Height = 21
    DataField = 'CLIENT_ID'
    DataSource = OrderSource
    KeyField = 'ID'
    ListField = 'NOM_COMPLET'
    ListSource = CustomersSource
    TabOrder = 0
  end
  object DateLabel: TLabel
    Left = 400
    Top = 40
    Width = 40
    Height = 13
    Caption = 'Date'
  end
  object DateEdit: TDBDateEdit
    Left = 448
    Top = 36
    Width = 120
    Height = 21
    DataField = 'DATE_COMMANDE'
    DataSource = OrderSource
    TabOrder = 1
  end
  object DeliveredCheck: TDBCheckBox
    Left = 584
    Top = 38
    Width = 110
    Height = 17
    Caption = 'Livr'#233'e'
    DataField = 'LIVREE'
    DataSource = OrderSource
    TabOrder = 2
    ValueChecked = '1'
    ValueUnchecked = '0'
  end
  object LinesGrid: TDBGrid
    Left = 8
    Top = 72
    Width = 688
    Height = 320
    Anchors = [akLeft, akTop, akRight, akBottom]
    Columns = <
      item
        FieldName = 'PRODUIT'
        Width = 330
      end
      item
        FieldName = 'QUANTITE'
        Width = 80
      end
      item
        FieldName = 'PRIX_UNITAIRE'
        Width = 110
      end
      item
        FieldName = 'MONTANT'
        Width = 120
      end>
    DataSource = LinesSource
    TabOrder = 3
  end
  object ProductLabel: TLabel
    Left = 8
    Top = 408
    Width = 120
    Height = 13
    Anchors = [akLeft, akBottom]
    Caption = 'Produit de la ligne'
  end
  object ProductLookup: TDBLookupComboBox
    Left = 136
    Top = 404
    Width = 320
    Height = 21
    Anchors = [akLeft, akBottom]
    DataField = 'PRODUIT_ID'
    DataSource = LinesSource
    KeyField = 'ID'
    ListField = 'LIBELLE'
    ListSource = ProductsSource
    TabOrder = 4
    OnClick = ProductLookupClick
  end
  object LinesNavigator: TDBNavigator
    Left = 8
    Top = 436
    Width = 300
    Height = 25
    Anchors = [akLeft, akBottom]
    DataSource = LinesSource
    TabOrder = 5
  end
  object TotalLabel: TLabel
    Left = 472
    Top = 408
    Width = 224
    Height = 13
    Alignment = taRightJustify
    Anchors = [akRight, akBottom]
    AutoSize = False
    Caption = 'Total'
  end
  object SaveButton: TButton
    Left = 520
    Top = 472
    Width = 85
    Height = 25
    Anchors = [akRight, akBottom]
    Caption = 'Enregistrer'
    TabOrder = 6
    OnClick = SaveButtonClick
  end
  object CloseButton: TButton
    Left = 611
    Top = 472
    Width = 85
    Height = 25
    Anchors = [akRight, akBottom]
    Cancel = True
    Caption = 'Fermer'
    ModalResult = 2
    TabOrder = 7
  end
  object Order: TClientDataSet
    Aggregates = <>
    Params = <>
    ProviderName = 'OrderProvider'
    GeneratorField.Field = 'ID'
    GeneratorField.Generator = 'GEN_COMMANDES'
    Left = 400
    Top = 0
    object OrderID: TIntegerField
      FieldName = 'ID'
      ProviderFlags = [pfInUpdate, pfInWhere, pfInKey]
    end
    object OrderNUMERO: TIntegerField
      FieldName = 'NUMERO'
      DisplayLabel = 'N'#176
    end
    object OrderCLIENT_ID: TIntegerField
      FieldName = 'CLIENT_ID'
      DisplayLabel = 'Client'
      Required = True
    end
    object OrderDATE_COMMANDE: TDateField
      FieldName = 'DATE_COMMANDE'
      DisplayLabel = 'Date'
      Required = True
    end
    object OrderMONTANT: TFloatField
      FieldName = 'MONTANT'
      DisplayLabel = 'Montant'
      currency = True
    end
    object OrderLIVREE: TSmallintField
      FieldName = 'LIVREE'
      DisplayLabel = 'Livr'#233'e'
    end
  end
  object OrderSource: TDataSource
    DataSet = Order
    Left = 432
    Top = 0
  end
  object Lines: TClientDataSet
    Aggregates = <>
    Params = <>
    IndexFieldNames = 'COMMANDE_ID'
    MasterFields = 'ID'
    MasterSource = OrderSource
    ProviderName = 'LinesProvider'
    GeneratorField.Field = 'ID'
    GeneratorField.Generator = 'GEN_LIGNES_COMMANDE'
    Left = 464
    Top = 0
    object LinesID: TIntegerField
      FieldName = 'ID'
      ProviderFlags = [pfInUpdate, pfInWhere, pfInKey]
      Visible = False
    end
    object LinesCOMMANDE_ID: TIntegerField
      FieldName = 'COMMANDE_ID'
      Visible = False
    end
    object LinesPRODUIT_ID: TIntegerField
      FieldName = 'PRODUIT_ID'
      DisplayLabel = 'Produit'
      Required = True
      Visible = False
    end
    object LinesPRODUIT: TStringField
      FieldName = 'PRODUIT'
      FieldKind = fkCalculated
      DisplayLabel = 'Produit'
      DisplayWidth = 40
      Size = 60
    end
    object LinesQUANTITE: TIntegerField
      FieldName = 'QUANTITE'
      DisplayLabel = 'Quantit'#233
      Required = True
    end
    object LinesPRIX_UNITAIRE: TBCDField
      FieldName = 'PRIX_UNITAIRE'
      DisplayLabel = 'Prix unitaire'
      Required = True
      currency = True
      Precision = 15
      Size = 2
    end
    object LinesMONTANT: TFloatField
      FieldName = 'MONTANT'
      FieldKind = fkCalculated
      DisplayLabel = 'Montant'
      currency = True
    end
  end
  object LinesSource: TDataSource
    DataSet = Lines
    OnDataChange = LinesSourceDataChange
    Left = 496
    Top = 0
  end
  object Customers: TClientDataSet
    Aggregates = <>
    Params = <>
    ProviderName = 'CustomersProvider'
    Left = 528
    Top = 0
  end
  object CustomersSource: TDataSource
    DataSet = Customers
    Left = 560
    Top = 0
  end
  object Products: TClientDataSet
    Aggregates = <>
    Params = <>
    ProviderName = 'ProductsProvider'
    Left = 592
    Top = 0
  end
  object ProductsSource: TDataSource
    DataSet = Products
    Left = 624
    Top = 0
  end
  object OrderQuery: TIBQuery
    SQL.Strings = (
      'select ID, NUMERO, CLIENT_ID, DATE_COMMANDE, MONTANT, LIVREE'
      'from COMMANDES where ID = :ID')
    Left = 400
    Top = 32
  end
  object LinesQuery: TIBQuery
    SQL.Strings = (
      'select ID, COMMANDE_ID, PRODUIT_ID, QUANTITE, PRIX_UNITAIRE'
      'from LIGNES_COMMANDE where COMMANDE_ID = :ID order by ID')
    Left = 432
    Top = 32
  end
  object CustomersQuery: TIBQuery
    SQL.Strings = (
      'select ID, NOM || '#39' '#39' || PRENOM as NOM_COMPLET from CLIENTS'
      'order by NOM, PRENOM, ID')
    Left = 464
    Top = 32
  end
  object ProductsQuery: TIBQuery
    SQL.Strings = (
      'select ID, LIBELLE, PRIX_UNITAIRE from PRODUITS order by LIBELLE')
    Left = 496
    Top = 32
  end
  object OrderProvider: TDataSetProvider
    DataSet = OrderQuery
    Left = 400
    Top = 64
  end
  object LinesProvider: TDataSetProvider
    DataSet = LinesQuery
    UpdateMode = upWhereKeyOnly
    Left = 432
    Top = 64
  end
  object CustomersProvider: TDataSetProvider
    DataSet = CustomersQuery
    Left = 464
    Top = 64
  end
  object ProductsProvider: TDataSetProvider
    DataSet = ProductsQuery
    Left = 496
    Top = 64
  end
end
