/*
 * Checks how a dataset's fields come about and what they enforce. With none declared, the dataset
 * makes one per column at open, of a class chosen from the column's type; with some declared,
 * those alone are bound by name, and a missing column or unsuitable type refuses the open. The
 * later tests put such fields on a client dataset, where required values, lengths, number and date
 * text, read-only fields and calculated values are handled before anything is applied. Fields are
 * declared before the dataset is opened.
 */
#include "support/ItemsDatabaseTest.h"

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TBCDField.h>
#include <zel/platform/db/TBooleanField.h>
#include <zel/platform/db/TClientDataSet.h>
#include <zel/platform/db/TDateField.h>
#include <zel/platform/db/TFloatField.h>
#include <zel/platform/db/TIntegerField.h>
#include <zel/platform/db/TLargeintField.h>
#include <zel/platform/db/TMemoField.h>
#include <zel/platform/db/TSmallintField.h>
#include <zel/platform/db/TStringField.h>

#include <QDate>
#include <functional>
#include <vector>

namespace zel::test {
namespace {

// An order table with a decimal, a small integer, a date and a long text, read by the query of
// the fixture, through fields declared in code as a description declares them.
class PersistentFieldsTest : public ItemsDatabaseTest
{
protected:
    void CreateTables() override
    {
        Exec("CREATE TABLE COMMANDES (ID INTEGER NOT NULL PRIMARY KEY, CLIENT VARCHAR(40), "
             "MONTANT NUMERIC(15,2), TAUX DECIMAL(9,3), QUANTITE SMALLINT, JOUR DATE, NOTES " +
             MemoType() + ")");
        Exec("INSERT INTO COMMANDES VALUES (1, 'Dupont', 524.6, 0.125, 3, '2026-09-17', "
             "'une note')");
    }

    void MakeComponents() override
    {
        ItemsDatabaseTest::MakeComponents();
        // The order of the columns matters: MONTANT is third, and a test expects 3 as its FieldNo.
        query_->SQL()->SetText(
            "SELECT ID, CLIENT, MONTANT, TAUX, QUANTITE, JOUR, NOTES FROM COMMANDES ORDER BY ID");
    }

    // The long text of each engine; PostgreSQL's TEXT is its usual text, not a blob.
    QString MemoType() const
    {
        if (GetParam().driver == "QIBASE")
            return QStringLiteral("BLOB SUB_TYPE TEXT");
        return GetParam().driver == "QSQLITE" ? QStringLiteral("CLOB") : QStringLiteral("TEXT");
    }

    // Sets up a field in code and attaches it to its dataset last, once it has its column's name.
    // The component name joins both, as in OrdersCLIENT, and owner_ owns the field.
    template <class T> T *Declare(TDataSet *dataSet, const QString &fieldName)
    {
        auto *field = new T(owner_.get());
        field->SetName(dataSet->Name() + fieldName);
        field->SetFieldName(fieldName);
        field->SetDataSet(dataSet);
        return field;
    }
};

TEST_P(PersistentFieldsTest, WithoutPersistentFieldsEachColumnGetsTheClassThatHoldsIt)
{
    query_->Open();
    ASSERT_EQ(query_->FieldCount(), 7);
    // qobject_cast gives null for a field of another class, so these checks cover the class and
    // not merely the type code.
    auto *amount = qobject_cast<TBCDField *>(query_->FieldByName("MONTANT"));
    ASSERT_NE(amount, nullptr) << query_->FieldByName("MONTANT")->ClassName().toStdString();
    EXPECT_EQ(amount->DataType(), ftBCD);
    // Precision and scale are those of NUMERIC(15,2): 15 digits in all, 2 of them after the point;
    // Size repeats the scale.
    EXPECT_EQ(amount->Def().Precision(), 15);
    EXPECT_EQ(amount->Def().Scale(), 2);
    EXPECT_EQ(amount->Precision(), 15);
    EXPECT_EQ(amount->Size(), 2);
    EXPECT_DOUBLE_EQ(amount->AsFloat(), 524.6);
    auto *rate = qobject_cast<TBCDField *>(query_->FieldByName("TAUX"));
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->Def().Precision(), 9);
    EXPECT_EQ(rate->Def().Scale(), 3);
    EXPECT_DOUBLE_EQ(rate->AsFloat(), 0.125);
    EXPECT_NE(qobject_cast<TSmallintField *>(query_->FieldByName("QUANTITE")), nullptr);
    EXPECT_EQ(query_->FieldByName("QUANTITE")->AsInteger(), 3);
    EXPECT_NE(qobject_cast<TDateField *>(query_->FieldByName("JOUR")), nullptr);
    TField *notes = query_->FieldByName("NOTES");
    EXPECT_EQ(notes->AsString(), "une note");
    if (GetParam().driver == "QPSQL")
        EXPECT_EQ(notes->DataType(), ftString);
    else
        EXPECT_NE(qobject_cast<TMemoField *>(notes), nullptr) << notes->ClassName().toStdString();
    EXPECT_EQ(query_->FieldByName("CLIENT")->DisplayLabel(),
              query_->FieldByName("CLIENT")->FieldName());
    EXPECT_EQ(query_->FieldByName("MONTANT")->Alignment(), DB::taRightJustify);
}

TEST_P(PersistentFieldsTest, PersistentFieldsBindByNameAndAreTheOnlyFields)
{
    // Declared in the reverse of the query's order to show which one counts: the declaration puts
    // MONTANT at 0 and CLIENT at 1. The lower-case name of the second shows that binding ignores
    // case.
    auto *amount = Declare<TBCDField>(query_, "MONTANT");
    amount->SetDisplayLabel("Montant");
    auto *customer = Declare<TStringField>(query_, "client");
    ASSERT_EQ(query_->FieldCount(), 2) << "a closed dataset lists its persistent fields";

    // The second pass shows that closing and reopening binds the same two objects again.
    for (int pass = 0; pass < 2; ++pass) {
        query_->Open();
        ASSERT_EQ(query_->FieldCount(), 2);
        EXPECT_EQ(query_->Fields()[0], amount);
        EXPECT_EQ(query_->Fields()[1], customer);
        EXPECT_EQ(query_->FindField("ID"), nullptr);
        EXPECT_EQ(query_->FieldByName("CLIENT"), customer);
        // FieldNo counts the query's columns from 1, Index the dataset's fields from 0.
        EXPECT_EQ(amount->FieldNo(), 3);
        EXPECT_EQ(customer->Index(), 1);
        EXPECT_DOUBLE_EQ(amount->AsFloat(), 524.6);
        EXPECT_EQ(amount->Size(), 2) << "the column's scale, as the field declares none";
        EXPECT_EQ(customer->AsString(), "Dupont");
        // The declared length of 40 does not come through from SQLite, which does not treat it as
        // a limit.
        EXPECT_EQ(customer->Size(), GetParam().driver == "QSQLITE" ? 0 : 40);
        EXPECT_EQ(query_->RecordValue(0, 0).toDouble(), 524.6);
        EXPECT_EQ(amount->DisplayLabel(), "Montant");
        EXPECT_EQ(customer->DisplayLabel(), "client");
        query_->Close();
        EXPECT_EQ(query_->FieldCount(), 2);
    }
    delete customer;
    EXPECT_EQ(query_->FieldCount(), 1) << "a freed field leaves its dataset";
}

// make builds the unsuitable field for the column; reason is a part of the message, as the full
// text also names the component and its class.
struct TRefusalCase
{
    const char *column;
    std::function<TField *(TComponent *)> make;
    const char *reason;
};

TEST_P(PersistentFieldsTest, AFieldWithoutItsColumnOrOfAnotherTypeRefusesTheOpen)
{
    const std::vector<TRefusalCase> cases{
        {"ABSENT", [](TComponent *o) { return new TIntegerField(o); },
         "n'a pas de colonne « ABSENT » dans la requête"},
        {"ID", [](TComponent *o) { return new TStringField(o); },
         "ne peut pas lire la colonne « ID », de type Integer"},
        {"CLIENT", [](TComponent *o) { return new TDateField(o); },
         "ne peut pas lire la colonne « CLIENT », de type String"},
        {"MONTANT", [](TComponent *o) { return new TLargeintField(o); },
         "ne peut pas lire la colonne « MONTANT », de type BCD"},
        {"JOUR", [](TComponent *o) { return new TBooleanField(o); },
         "ne peut pas lire la colonne « JOUR », de type Date"},
    };
    // Each round adds one unsuitable field and deletes it again, so the error can come from no
    // other.
    for (const TRefusalCase &item : cases) {
        SCOPED_TRACE(item.column);
        TField *field = item.make(owner_.get());
        field->SetName(QStringLiteral("Query1%1").arg(item.column));
        field->SetFieldName(item.column);
        field->SetDataSet(query_);
        try {
            query_->Open();
            ADD_FAILURE() << "the open was not refused";
        } catch (const EDatabaseError &error) {
            const QString message = error.Message();
            EXPECT_TRUE(message.contains(item.reason)) << message.toStdString();
            EXPECT_TRUE(message.contains(field->Name() + " (" + field->ClassName() + ")"))
                << message.toStdString();
        }
        EXPECT_FALSE(query_->Active());
        EXPECT_EQ(query_->FieldCount(), 1);
        delete field;
    }
    query_->Open();
    EXPECT_EQ(query_->FieldCount(), 7) << "without them, the dataset makes its fields again";
}

// A client dataset that edits the orders through the provider, with the fields of an entry form.
class PersistentFieldsValidationTest : public PersistentFieldsTest
{
protected:
    void SetUp() override
    {
        PersistentFieldsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, and its
        // components may then be missing.
        if (IsSkipped() || HasFatalFailure())
            return;
        client_ = new TClientDataSet(owner_.get());
        client_->SetName("Orders");
        client_->SetProviderName("Provider1");
        id_ = Declare<TIntegerField>(client_, "ID");
        id_->SetRequired(true);
        // With these flags ID is both written and used to find the record when updates are
        // applied.
        id_->SetProviderFlags(TProviderFlags(pfInUpdate) | pfInWhere | pfInKey);
        customer_ = Declare<TStringField>(client_, "CLIENT");
        customer_->SetDisplayLabel("Client");
        customer_->SetRequired(true);
        // Shorter than the column's 40 characters, so the refusal of a longer text comes from the
        // field, not the database.
        customer_->SetSize(10);
        amount_ = Declare<TBCDField>(client_, "MONTANT");
        amount_->SetDisplayLabel("Montant");
        day_ = Declare<TDateField>(client_, "JOUR");
        day_->SetDisplayLabel("Date");
        client_->Open();
        transaction_->Commit();
    }

    TClientDataSet *client_ = nullptr;
    TIntegerField *id_ = nullptr;
    TStringField *customer_ = nullptr;
    TBCDField *amount_ = nullptr;
    TDateField *day_ = nullptr;
};

// Input that makes one field of a good record invalid, with the exact message the user gets.
struct TValidationCase
{
    const char *what;
    std::function<void()> enter; // the user's input
    const char *message;
    bool atPost; // refused by Post, else by the text setter
};

TEST_P(PersistentFieldsValidationTest, AnInvalidRecordIsRefusedWithItsFieldsLabelAndKept)
{
    // Text setters refuse what they cannot convert, whereas a missing or overlong value can be
    // entered and is refused by Post. The name in the second case has 14 letters, a space and 6
    // more: 21 for 10.
    const std::vector<TValidationCase> cases{
        {"required", [this] { customer_->Clear(); }, "Le champ « Client » doit être renseigné.",
         true},
        {"too long", [this] { customer_->SetAsString("Établissements Martin"); },
         "« Client » : 21 caractères pour 10 au plus.", true},
        {"not a number", [this] { amount_->SetAsString("12,3a"); },
         "« Montant » : « 12,3a » n'est pas un nombre.", false},
        {"no such date", [this] { day_->SetAsString("31/02/2026"); },
         "« Date » : « 31/02/2026 » n'est pas une date.", false},
    };
    for (const TValidationCase &item : cases) {
        SCOPED_TRACE(item.what);
        client_->Append();
        // Starts from a record that would post, so that the input of the case is the single thing
        // wrong with it. The amount uses the decimal comma.
        id_->SetAsInteger(2);
        customer_->SetAsString("Martin");
        amount_->SetAsString("12,5");
        try {
            item.enter();
            if (item.atPost)
                client_->Post();
            ADD_FAILURE() << "the input was taken";
        } catch (const Exception &error) {
            EXPECT_EQ(error.Message().toStdString(), item.message);
            // The error's class differs too: Post raises an EDatabaseError, a setter's conversion
            // some other Exception.
            EXPECT_EQ(item.atPost, dynamic_cast<const EDatabaseError *>(&error) != nullptr);
        }
        EXPECT_EQ(client_->State(), dsInsert) << "the record stays to be corrected";
        EXPECT_EQ(id_->AsInteger(), 2);
        // The cases refused by Post have changed the customer themselves, so it is compared in the
        // others.
        if (!item.atPost) {
            EXPECT_EQ(customer_->AsString(), "Martin");
        }
        EXPECT_EQ(client_->ChangeCount(), 0);
        client_->Cancel();
    }
    EXPECT_EQ(client_->ApplyUpdates(0), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM COMMANDES").toInt(), 1) << "nothing was written";

    // Corrected, the same record posts and is written.
    client_->Append();
    id_->SetAsInteger(2);
    customer_->SetAsString("Martin");
    amount_->SetAsString("12,5");
    // Day first: 28/02/2026 exists, unlike the 31/02/2026 refused above.
    day_->SetAsString("28/02/2026");
    client_->Post();
    EXPECT_EQ(client_->ApplyUpdates(0), 0);
    EXPECT_EQ(Scalar("SELECT CLIENT FROM COMMANDES WHERE ID = 2").toString(), "Martin");
}

TEST_P(PersistentFieldsValidationTest, AReadOnlyFieldRefusesEdits)
{
    id_->SetReadOnly(true);
    // The dataset accepts editing; the refusal comes from the field when it is written.
    client_->Edit();
    try {
        id_->SetAsInteger(7);
        ADD_FAILURE() << "the edit was taken";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.Message().toStdString(), "« ID » ne peut pas être modifié.");
    }
    EXPECT_EQ(id_->AsInteger(), 1);
    client_->Cancel();
}

// A line's amount from its quantity and unit price, for every record, as it is being edited too.
TEST_P(PersistentFieldsTest, ACalculatedFieldFollowsTheFieldsItIsCalculatedFrom)
{
    // Gives the second record 4 x 10.25 = 41 as its total; it is inserted before the dataset opens
    // so that it is read.
    Exec("INSERT INTO COMMANDES (ID, CLIENT, MONTANT, QUANTITE) VALUES (2, 'Martin', 10.25, 4)");
    auto *client = new TClientDataSet(owner_.get());
    client->SetName("Lines");
    client->SetProviderName("Provider1");
    auto *id = Declare<TIntegerField>(client, "ID");
    id->SetProviderFlags(TProviderFlags(pfInUpdate) | pfInWhere | pfInKey);
    auto *quantity = Declare<TSmallintField>(client, "QUANTITE");
    auto *price = Declare<TBCDField>(client, "MONTANT");
    auto *total = Declare<TFloatField>(client, "TOTAL");
    // No column is called TOTAL: marked as calculated, the field is not looked for in the query,
    // where its absence would refuse the open.
    total->SetFieldKind(fkCalculated);
    int calculations = 0;
    // The handler reads the same field objects for every record, so these hold the values of the
    // record being calculated at that moment.
    client->OnCalcFields = [&](TDataSet *) {
        ++calculations;
        total->SetAsFloat(quantity->AsInteger() * price->AsFloat());
    };
    client->Open();
    transaction_->Commit();

    ASSERT_EQ(client->FieldCount(), 4);
    EXPECT_DOUBLE_EQ(total->AsFloat(), 3 * 524.6);
    // Record numbers start at 0, so this is order 2, read while order 1 stays current.
    EXPECT_DOUBLE_EQ(client->RecordValue(1, total->Index()).toDouble(), 41.0);
    EXPECT_DOUBLE_EQ(total->AsFloat(), 3 * 524.6) << "reading another record moves nothing";
    EXPECT_GT(calculations, 0);
    client->Edit();
    quantity->SetAsInteger(2);
    // Recalculated as soon as the quantity changes, before Post: 2 x 524.6 = 1049.2.
    EXPECT_DOUBLE_EQ(total->AsFloat(), 2 * 524.6);
    EXPECT_THROW(total->SetAsFloat(1), EDatabaseError) << "only OnCalcFields writes it";
    client->Post();
    EXPECT_EQ(client->ApplyUpdates(0), 0);
    EXPECT_EQ(Scalar("SELECT QUANTITE FROM COMMANDES WHERE ID = 1").toInt(), 2);

    // It has no column to order or filter the records by.
    EXPECT_THROW(client->SetIndexFieldNames("TOTAL"), EDatabaseError);
    // The filter text is accepted here, and its error appears when filtering is turned on.
    client->SetFilter("TOTAL > 100");
    EXPECT_THROW(client->SetFiltered(true), EDatabaseError);
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, PersistentFieldsTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);
INSTANTIATE_TEST_SUITE_P(AllDatabases, PersistentFieldsValidationTest,
                         testing::ValuesIn(TestDatabaseKinds()), TestDatabaseKindName);

} // namespace
} // namespace zel::test
