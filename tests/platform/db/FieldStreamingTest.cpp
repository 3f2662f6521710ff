/*
 * Streams a form holding a query and its fields to binary, turns that into text, and reads the
 * text back into new components. One test looks for chosen pieces of the text, then checks the
 * rebuilt fields and compares a second text with the first; the other sends the same text through
 * the dfmconv tool and back. Both start from the same form, so a field class added there is
 * covered by both.
 */
#include "support/Dfmconv.h"

#include <zel/platform/core/ObjectBinaryToText.h>
#include <zel/platform/core/ObjectTextToBinary.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/db/TBCDField.h>
#include <zel/platform/db/TBooleanField.h>
#include <zel/platform/db/TDateField.h>
#include <zel/platform/db/TFMTBCDField.h>
#include <zel/platform/db/TFloatField.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TLargeintField.h>
#include <zel/platform/db/TMemoField.h>
#include <zel/platform/db/TSQLTimeStampField.h>
#include <zel/platform/db/TSmallintField.h>
#include <zel/platform/db/TWideStringField.h>

#include <gtest/gtest.h>
#include <memory>

namespace zel {
namespace {

// Writes the component in its binary form first and converts that, so the text depends on both the
// writer and the converter.
QString textOf(TComponent *component)
{
    TMemoryStream binary;
    binary.WriteComponent(component);
    // Writing leaves the position at the end of the stream; without the rewind the converter would
    // start where there is nothing left to read.
    binary.SetPosition(0);
    TMemoryStream text;
    ObjectBinaryToText(binary, text);
    return QString::fromUtf8(text.Bytes());
}

// The reverse of textOf: text to binary, then binary into a new root. The caller owns the root,
// and through it everything that was read.
std::unique_ptr<TComponent> readBack(const QString &text)
{
    TMemoryStream input(text.toUtf8());
    TMemoryStream binary;
    ObjectTextToBinary(input, binary);
    binary.SetPosition(0);
    auto root = std::make_unique<TComponent>(nullptr);
    // The root is made beforehand and filled in by the stream; it is a plain TComponent, like the
    // one orderForm builds.
    binary.ReadComponent(root.get());
    return root;
}

// A form's order query with a field of every class, each with properties off their defaults.
std::unique_ptr<TComponent> orderForm()
{
    auto form = std::make_unique<TComponent>(nullptr);
    form->SetName("OrderForm");
    auto *orders = new TIBQuery(form.get());
    orders->SetName("Orders");
    orders->SQL()->SetText("SELECT * FROM COMMANDES");
    // Names the field after the query and its column, so MONTANT becomes OrdersMONTANT, and
    // attaches it to the query. The form is the owner while the query is the dataset. The result
    // is a plain TField pointer, so setters of a particular class need the static_cast used below,
    // which is valid because the object was created with that class on the same line.
    auto declare = [&](TField *field, const QString &fieldName) {
        field->SetName("Orders" + fieldName);
        field->SetFieldName(fieldName);
        field->SetDataSet(orders);
        return field;
    };
    // The order of these declarations is the order of the query's fields, which the list of class
    // names in the test below follows.
    declare(new TIntegerField(form.get()), "ID")->SetRequired(true);
    declare(new TSmallintField(form.get()), "QUANTITE")->SetDisplayWidth(4);
    declare(new TLargeintField(form.get()), "REFERENCE")->SetVisible(false);
    auto *customer = static_cast<TStringField *>(declare(new TStringField(form.get()), "CLIENT"));
    customer->SetDisplayLabel("Client");
    customer->SetSize(40);
    declare(new TWideStringField(form.get()), "VILLE")->SetAlignment(DB::taCenter);
    auto *rate = static_cast<TFloatField *>(declare(new TFloatField(form.get()), "TAUX"));
    rate->SetPrecision(7);
    rate->SetDisplayFormat("0.000");
    auto *amount = static_cast<TBCDField *>(declare(new TBCDField(form.get()), "MONTANT"));
    amount->SetDisplayLabel("Montant");
    amount->SetPrecision(15);
    amount->SetSize(2);
    amount->Setcurrency(true);
    amount->SetEditFormat("0.00");
    auto *total = static_cast<TFMTBCDField *>(declare(new TFMTBCDField(form.get()), "TOTAL"));
    total->SetPrecision(24);
    total->SetSize(4);
    total->SetFieldKind(fkCalculated);
    auto *day = static_cast<TDateField *>(declare(new TDateField(form.get()), "JOUR"));
    day->SetDisplayLabel("Date");
    day->SetDisplayFormat("dd/mm/yyyy");
    declare(new TDateTimeField(form.get()), "MODIFIE")->SetReadOnly(true);
    static_cast<TSQLTimeStampField *>(declare(new TSQLTimeStampField(form.get()), "CREE"))
        ->SetDisplayFormat("dd/mm/yyyy hh:nn");
    declare(new TMemoField(form.get()), "NOTES")->SetProviderFlags(TProviderFlags(pfInUpdate));
    declare(new TBooleanField(form.get()), "LIVREE")->SetDisplayLabel("Livrée");
    return form;
}

TEST(FieldStreamingTest, FieldsAreStoredInsideTheirDataSetAndReadBackAsDeclared)
{
    const std::unique_ptr<TComponent> form = orderForm();
    const QString text = textOf(form.get());
    // Each piece includes its indentation and line ends, so it also fixes nesting and property
    // order: the fields stand four spaces in, inside the query, although the form owns them. The
    // whole MONTANT object is given, up to its end, so an extra property written there would fail
    // the test.
    for (const char *expected :
         {"  object Orders: TIBQuery\n",
          "    object OrdersMONTANT: TBCDField\n"
          "      FieldName = 'MONTANT'\n"
          "      DisplayLabel = 'Montant'\n"
          "      EditFormat = '0.00'\n"
          "      currency = True\n"
          "      Precision = 15\n"
          "      Size = 2\n"
          "    end\n",
          "    object OrdersID: TIntegerField\n      FieldName = 'ID'\n      Required = True\n",
          "      Alignment = taCenter\n", "      ProviderFlags = [pfInUpdate]\n",
          "      Visible = False\n", "      ReadOnly = True\n", "      DisplayWidth = 4\n",
          "      FieldName = 'TOTAL'\n      FieldKind = fkCalculated\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << text.toStdString();

    const std::unique_ptr<TComponent> copy = readBack(text);
    auto *orders = qobject_cast<TIBQuery *>(copy->FindComponent("Orders"));
    // Fatal, because the lines below use the pointer.
    ASSERT_NE(orders, nullptr);
    ASSERT_EQ(orders->FieldCount(), 13);
    const QStringList classes{"TIntegerField",  "TSmallintField",     "TLargeintField",
                              "TStringField",   "TWideStringField",   "TFloatField",
                              "TBCDField",      "TFMTBCDField",       "TDateField",
                              "TDateTimeField", "TSQLTimeStampField", "TMemoField",
                              "TBooleanField"};
    // Position i must hold the class declared in that position, so a field lost, moved or read
    // back as another class is found here.
    for (int i = 0; i < orders->FieldCount(); ++i) {
        TField *field = orders->Fields()[i];
        EXPECT_EQ(field->ClassName(), classes[i]);
        EXPECT_EQ(field->Owner(), copy.get()) << "the form owns the fields";
        EXPECT_EQ(field->DataSet(), orders);
    }
    auto *amount = qobject_cast<TBCDField *>(orders->FieldByName("MONTANT"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->DisplayLabel(), "Montant");
    EXPECT_EQ(amount->Precision(), 15);
    EXPECT_EQ(amount->Size(), 2);
    EXPECT_TRUE(amount->currency());
    // The form never sets this alignment, so the value comes from the field class and has to
    // survive reading too.
    EXPECT_EQ(amount->Alignment(), DB::taRightJustify);
    EXPECT_EQ(orders->FieldByName("JOUR")->DisplayFormat(), "dd/mm/yyyy");
    EXPECT_EQ(orders->FieldByName("LIVREE")->DisplayLabel(), "Livrée");
    EXPECT_TRUE(orders->FieldByName("TOTAL")->Calculated());
    // Writing the copy again must give the same text, which covers the properties not checked one
    // by one above.
    EXPECT_EQ(textOf(copy.get()).toStdString(), text.toStdString());
}

TEST(FieldStreamingTest, ADescriptionWithEveryFieldClassRoundTripsThroughDfmconv)
{
    // The temporary form lives until the end of this statement, long enough for its text to be
    // taken.
    const QByteArray text = textOf(orderForm().get()).toUtf8();
    // The tool gets the text as input and its output is used as the binary for the second run.
    // Each exit code is checked first, so a failed run shows the tool's own error output rather
    // than a difference in text.
    const test::ToolRun binary = test::Dfmconv({"t2b", "-", "-"}, text);
    ASSERT_EQ(binary.exitCode, 0) << binary.err.toStdString();
    const test::ToolRun back = test::Dfmconv({"b2t", "-", "-"}, binary.out);
    ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
    EXPECT_EQ(back.out.toStdString(), text.toStdString());
}

} // namespace
} // namespace zel
