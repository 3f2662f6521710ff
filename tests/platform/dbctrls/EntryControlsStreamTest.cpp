/*
 * Takes a form with every entry control around a full circle: text to binary with the converter,
 * binary to live components, components back to binary, and binary back to text. The properties
 * are checked on the live components in the middle, and both images are compared at the end. Since
 * the last text must equal the first, the description has to be written exactly as the converter
 * writes it, down to the order of properties and the indentation. A new property in it therefore
 * needs its place in that order as well as a check of its value.
 */
#include <support/Dfmconv.h>

#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/db/TClientDataSet.h>
#include <zel/platform/dbctrls/TDBCheckBox.h>
#include <zel/platform/dbctrls/TDBComboBox.h>
#include <zel/platform/dbctrls/TDBDateEdit.h>
#include <zel/platform/dbctrls/TDBLookupComboBox.h>
#include <zel/platform/dbctrls/TDBMemo.h>
#include <zel/platform/dbctrls/TDBRadioGroup.h>
#include <zel/platform/ui/TForm.h>
#include <zel/platform/ui/TGroupBox.h>
#include <zel/platform/ui/TMemo.h>
#include <zel/platform/ui/TRadioGroup.h>

#include <gtest/gtest.h>
#include <memory>

namespace zel::test {
namespace {

// An order form in the classic text form, holding every entry control with its settings.
const QByteArray description = R"(object OrderForm: TForm
  Left = 0
  Top = 0
  Width = 640
  Height = 480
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
  object Delivered: TDBCheckBox
    Left = 8
    Top = 8
    Width = 97
    Height = 17
    AllowGrayed = True
    Caption = 'Livr'#233'e'
    DataField = 'LIVREE'
    DataSource = OrdersSource
    TabOrder = 0
    ValueChecked = 'O;Oui'
    ValueUnchecked = 'N'
  end
  object Status: TDBComboBox
    Left = 8
    Top = 32
    Width = 145
    Height = 21
    DataField = 'STATUT'
    DataSource = OrdersSource
    Items.Strings = (
      'Nouvelle'
      'Livr'#233'e')
    Style = csDropDownList
    TabOrder = 1
  end
  object Customer: TDBLookupComboBox
    Left = 8
    Top = 56
    Width = 145
    Height = 21
    DataField = 'CLIENT_ID'
    DataSource = OrdersSource
    KeyField = 'ID'
    ListField = 'NOM'
    ListSource = CustomersSource
    TabOrder = 2
  end
  object Note: TDBMemo
    Left = 8
    Top = 80
    Width = 185
    Height = 89
    DataField = 'NOTE'
    DataSource = OrdersSource
    MaxLength = 200
    ScrollBars = ssVertical
    TabOrder = 3
    WordWrap = False
  end
  object Priority: TDBRadioGroup
    Left = 200
    Top = 8
    Width = 185
    Height = 105
    Caption = 'Priorit'#233
    Columns = 3
    DataField = 'PRIORITE'
    DataSource = OrdersSource
    Items.Strings = (
      'Haute'
      'Normale'
      'Basse')
    ReadOnly = True
    TabOrder = 4
    Values.Strings = (
      'H'
      'N'
      'B')
  end
  object Ordered: TDBDateEdit
    Left = 200
    Top = 120
    Width = 121
    Height = 21
    DataField = 'DATE_COMMANDE'
    DataSource = OrdersSource
    TabOrder = 5
  end
  object Frame: TGroupBox
    Left = 8
    Top = 176
    Width = 400
    Height = 200
    Caption = 'Divers'
    TabOrder = 6
    object Remarks: TMemo
      Left = 8
      Top = 16
      Width = 185
      Height = 89
      Lines.Strings = (
        'une'
        'deux')
      TabOrder = 0
    end
    object Choice: TRadioGroup
      Left = 200
      Top = 16
      Width = 185
      Height = 105
      Caption = 'Choix'
      ItemIndex = 1
      Items.Strings = (
        'A'
        'B')
      TabOrder = 1
    end
  end
  object Orders: TClientDataSet
    Aggregates = <>
    Params = <>
    CommandText = 'SELECT * FROM COMMANDES'
  end
  object OrdersSource: TDataSource
    DataSet = Orders
  end
  object Customers: TClientDataSet
    Aggregates = <>
    Params = <>
    CommandText = 'SELECT ID, NOM FROM CLIENTS'
  end
  object CustomersSource: TDataSource
    DataSet = Customers
  end
end
)";

// Looks the component up by name among those root owns and casts it to T. A missing name and a
// component of another type both give null and a recorded failure that names it. The test goes on
// after that, so the caller must check before it uses the pointer, which stays owned by root.
template <class T> T *Find(TComponent *root, const char *name)
{
    auto *component = dynamic_cast<T *>(root->FindComponent(QString::fromLatin1(name)));
    EXPECT_NE(component, nullptr) << name;
    return component;
}

TEST(EntryControlsStream, AFormWithEveryEntryControlConvertsBothWaysAndLoadsItsSettings)
{
    // The description goes in as the tool's input and the binary image comes back in run.out.
    ToolRun run =
        Dfmconv({QStringLiteral("t2b"), QStringLiteral("-"), QStringLiteral("-")}, description);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // Kept apart because run is reused for the way back, and the image is compared again at the
    // end.
    const QByteArray binary = run.out;

    TMemoryStream image;
    image.WriteBuffer(binary.constData(), binary.size());
    // Writing left the position at the end of the stream; without this the read would find
    // nothing.
    image.SetPosition(0);
    // The form has no owner, so the unique_ptr frees it together with the components it owns.
    std::unique_ptr<TComponent> form(image.ReadComponent(nullptr));
    auto *orders = Find<TDataSource>(form.get(), "OrdersSource");
    auto *customers = Find<TDataSource>(form.get(), "CustomersSource");
    auto *delivered = Find<TDBCheckBox>(form.get(), "Delivered");
    auto *status = Find<TDBComboBox>(form.get(), "Status");
    auto *customer = Find<TDBLookupComboBox>(form.get(), "Customer");
    auto *note = Find<TDBMemo>(form.get(), "Note");
    auto *priority = Find<TDBRadioGroup>(form.get(), "Priority");
    auto *ordered = Find<TDBDateEdit>(form.get(), "Ordered");
    // Remarks and Choice lie inside the group box, yet they are found from the form: the form owns
    // them, and the group box is only their parent.
    auto *remarks = Find<TMemo>(form.get(), "Remarks");
    auto *choice = Find<TRadioGroup>(form.get(), "Choice");
    // One check for all the lookups: each missing component has been reported by name, and the
    // test stops before a null pointer is used.
    ASSERT_FALSE(HasFailure());

    // The text names OrdersSource in the controls before the object itself appears, so the
    // reference can be settled only once the later objects are read.
    EXPECT_EQ(delivered->DataSource(), orders);
    EXPECT_EQ(delivered->DataField(), "LIVREE");
    // In the text form a character can stand as its code between the quoted parts: #233 is the
    // accented e.
    EXPECT_EQ(delivered->Caption(), "Livrée");
    EXPECT_TRUE(delivered->AllowGrayed());
    // The two values separated by a semicolon are kept as one string, just as they were stored.
    EXPECT_EQ(delivered->ValueChecked(), "O;Oui");
    EXPECT_EQ(delivered->ValueUnchecked(), "N");
    EXPECT_EQ(status->Style(), csDropDownList);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(status->Items()->ToStringList(), (QStringList{"Nouvelle", "Livrée"}));
    EXPECT_EQ(customer->ListSource(), customers);
    EXPECT_EQ(customer->KeyField(), "ID");
    EXPECT_EQ(customer->ListField(), "NOM");
    EXPECT_EQ(customer->DataField(), "CLIENT_ID");
    EXPECT_EQ(note->MaxLength(), 200);
    EXPECT_EQ(note->ScrollBars(), ssVertical);
    EXPECT_FALSE(note->WordWrap());
    EXPECT_EQ(priority->Columns(), 3);
    EXPECT_TRUE(priority->ReadOnly());
    EXPECT_EQ(priority->Values()->ToStringList(), (QStringList{"H", "N", "B"}));
    // Three items make buttons 0 to 2, so a button at 2 shows that the whole list was loaded.
    EXPECT_NE(priority->Button(2), nullptr);
    EXPECT_EQ(ordered->DataSource(), orders);
    EXPECT_EQ(ordered->DataField(), "DATE_COMMANDE");
    EXPECT_EQ(remarks->Lines()->ToStringList(), (QStringList{"une", "deux"}));
    // ItemIndex is read while the group still has no items, so the index 1 has to be kept until
    // the items are there.
    EXPECT_EQ(choice->ItemIndex(), 1) << "stored before its items";

    // Written again, the components give the same image, and the image the same text.
    TMemoryStream written;
    written.WriteComponent(form.get());
    run =
        Dfmconv({QStringLiteral("b2t"), QStringLiteral("-"), QStringLiteral("-")}, written.Bytes());
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // Compared as std::string, which gtest prints as readable text when the two differ.
    EXPECT_EQ(run.out.toStdString(), description.toStdString());
    EXPECT_EQ(written.Bytes(), binary);
}

} // namespace
} // namespace zel::test
