/*
 * Carries edits from a client data set through a provider into real tables and checks what the
 * database then holds. A test opens the client, changes and posts records in memory, then calls
 * ApplyUpdates with the number of errors it tolerates, -1 for no limit, and gets back the number
 * of errors met. Applied changes leave the change log and failed ones stay in it. The update mode
 * decides which original values the WHERE part tests, and so which changes by other users count as
 * conflicts. Exec and Scalar work beside the client's transaction, so they stand for another user.
 */
#include "support/DataSetFixture.h"

#include <zel/platform/db/DBExceptions.h>

#include <QDate>

namespace zel::test {
namespace {

using ApplyUpdatesTest = DataSetFixture;

// Names the mode in failure messages. The return after the switch covers a value outside the three
// cases.
const char *modeName(TUpdateMode mode)
{
    switch (mode) {
    case upWhereAll:
        return "upWhereAll";
    case upWhereChanged:
        return "upWhereChanged";
    case upWhereKeyOnly:
        return "upWhereKeyOnly";
    }
    return "?";
}

TEST_P(ApplyUpdatesTest, WritesEditsInsertsAndDeletesInEveryMode)
{
    for (TUpdateMode mode : {upWhereAll, upWhereChanged, upWhereKeyOnly}) {
        SCOPED_TRACE(modeName(mode));
        // The modes share one table, so each pass first undoes the one before: rows 4 and 6 go,
        // row 2 gets back its text and its Null, and row 4 is inserted anew.
        Exec("DELETE FROM ITEMS WHERE ID = 4 OR ID > 5");
        Exec("UPDATE ITEMS SET NAME = 'Beta', AMOUNT = NULL WHERE ID = 2");
        Exec("INSERT INTO ITEMS VALUES (4, 'delta', 40.25, '2023-12-31')");
        provider_->SetUpdateMode(mode);
        OpenClient();

        // Row 2 has a Null AMOUNT: the WHERE part must find it all the same.
        client_->SetRecNo(2);
        client_->Edit();
        // The quote and semicolon would end the literal if the text were pasted into the SQL; the
        // check below expects it back unchanged.
        client_->FieldByName("NAME")->SetAsString("O'Brien; DROP TABLE ITEMS --");
        client_->Post();
        client_->SetRecNo(4);
        client_->Delete();
        client_->Append();
        client_->FieldByName("ID")->SetAsInteger(6);
        client_->FieldByName("NAME")->SetAsString("Zoë €");
        client_->FieldByName("AMOUNT")->SetAsFloat(-1.25);
        client_->FieldByName("CREATED")->SetValue(QDate(2025, 2, 28));
        client_->Post();
        // One edit, one delete and one insert.
        ASSERT_EQ(client_->ChangeCount(), 3);

        EXPECT_EQ(client_->ApplyUpdates(0), 0);
        EXPECT_EQ(client_->ChangeCount(), 0);
        // Scalar reads from outside this transaction, so the checks below depend on the commit
        // having been made.
        EXPECT_FALSE(transaction_->Active()) << "the provider commits the transaction it started";

        EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 2").toString(),
                  "O'Brien; DROP TABLE ITEMS --");
        EXPECT_TRUE(Scalar("SELECT AMOUNT FROM ITEMS WHERE ID = 2").isNull());
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE ID = 4").toInt(), 0);
        EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 6").toString(), "Zoë €");
        EXPECT_DOUBLE_EQ(Scalar("SELECT AMOUNT FROM ITEMS WHERE ID = 6").toDouble(), -1.25);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE CREATED = '2025-02-28'").toInt(), 1);
        // Five rows, less the deleted row 4, plus the new row 6.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").toInt(), 5);

        // The applied records are the new originals: a second edit applies against them.
        client_->SetRecNo(client_->RecordCount());
        client_->Edit();
        // Where the mode tests AMOUNT, the original must now be the -1.25 just applied. An
        // original still Null, as for a record not yet inserted, would not find the row.
        client_->FieldByName("AMOUNT")->Clear();
        client_->Post();
        EXPECT_EQ(client_->ApplyUpdates(0), 0);
        EXPECT_TRUE(Scalar("SELECT AMOUNT FROM ITEMS WHERE ID = 6").isNull());
        client_->Close();
    }
}

// Row 5's NAME is NULL: editing its other fields writes it back as NULL, not as empty text, and
// a null text given as a value is NULL too, as Qt's own drivers take it.
TEST_P(ApplyUpdatesTest, ANullTextStaysNullThroughEditsAndApplies)
{
    for (TUpdateMode mode : {upWhereAll, upWhereChanged, upWhereKeyOnly}) {
        SCOPED_TRACE(modeName(mode));
        // Puts AMOUNT back to 50, since the pass before left 55, and the next line removes row 6
        // so that its key can be inserted again.
        Exec("UPDATE ITEMS SET NAME = NULL, AMOUNT = 50 WHERE ID = 5");
        Exec("DELETE FROM ITEMS WHERE ID > 5");
        provider_->SetUpdateMode(mode);
        OpenClient();
        client_->SetRecNo(5);
        client_->Edit();
        client_->FieldByName("AMOUNT")->SetAsFloat(55);
        client_->Post();
        client_->Append();
        client_->FieldByName("ID")->SetAsInteger(6);
        client_->FieldByName("NAME")->SetValue(QVariant(QString()));
        client_->Post();
        ASSERT_EQ(client_->ApplyUpdates(0), 0);
        client_->Close();

        EXPECT_DOUBLE_EQ(Scalar("SELECT AMOUNT FROM ITEMS WHERE ID = 5").toDouble(), 55);
        // Row 5, whose NAME was not touched, and the new row 6.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE NAME IS NULL").toInt(), 2);
    }

    // The same rule for a parameter set by hand, without the provider. The insert is committed
    // here because Scalar would not see it otherwise.
    query_->SQL()->SetText("INSERT INTO ITEMS (ID, NAME) VALUES (7, :NAME)");
    query_->Params()->ParamByName("NAME")->SetValue(QVariant(QString()));
    query_->ExecSQL();
    transaction_->Commit();
    // In SQL, NAME = NULL is true for no row, so row 7 comes through its ID alone. Were the null
    // text to match, rows 5, 6 and 7 would all come and the count would be 3.
    query_->SQL()->SetText("SELECT ID FROM ITEMS WHERE NAME = :NAME OR ID = :ID");
    query_->Params()->ParamByName("NAME")->SetValue(QVariant(QString()));
    query_->Params()->ParamByName("ID")->SetAsInteger(7);
    query_->Open();
    EXPECT_EQ(query_->RecordCount(), 1) << "a null text selects nothing with =";
    query_->Close();
    transaction_->Commit();
    // Rows 5, 6 and 7.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE NAME IS NULL").toInt(), 3);
}

// One scenario: the client has row 1 open, another user commits a change to it, then the client
// changes NAME and applies.
struct ModeCase
{
    TUpdateMode mode;
    const char *otherChange; // what another user commits after the open
    bool conflict;           // whether changing NAME of row 1 then fails
};

// upWhereAll tests the other fields as well, so a new AMOUNT is a conflict. upWhereChanged tests
// the edited field, so a new NAME is one but a new AMOUNT is not. upWhereKeyOnly finds the row by
// its key and overwrites what the other user wrote. NAME = NAME updates the row but leaves its
// values alone, and is no conflict: values are compared, not the fact of an update.
TEST_P(ApplyUpdatesTest, FindsTheRowAsTheUpdateModeSays)
{
    const ModeCase cases[] = {
        {upWhereAll, "AMOUNT = 11", true},      {upWhereAll, "NAME = NAME", false},
        {upWhereChanged, "AMOUNT = 11", false}, {upWhereChanged, "NAME = 'Other'", true},
        {upWhereKeyOnly, "AMOUNT = 11", false}, {upWhereKeyOnly, "NAME = 'Other'", false},
    };
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(std::string(modeName(c.mode)) + " after " + c.otherChange);
        Exec("UPDATE ITEMS SET NAME = 'Alpha', AMOUNT = 10.5 WHERE ID = 1");
        provider_->SetUpdateMode(c.mode);
        OpenClient();
        // Comes after the open, so that the client still holds 'Alpha' and 10.5 as its originals.
        // Before the open, it would read the new values and no mode would see a conflict.
        Exec(QStringLiteral("UPDATE ITEMS SET %1 WHERE ID = 1").arg(c.otherChange));
        client_->Edit();
        client_->FieldByName("NAME")->SetAsString("Mine");
        client_->Post();
        int handled = 0;
        // The handler refers to a local of this pass, so it must be set anew in each pass before
        // ApplyUpdates can call it.
        client_->OnReconcileError = [&](TCustomClientDataSet *, EReconcileError &, TUpdateKind,
                                        TReconcileAction &) { ++handled; };
        EXPECT_EQ(client_->ApplyUpdates(-1), c.conflict ? 1 : 0);
        EXPECT_EQ(handled, c.conflict ? 1 : 0);
        EXPECT_EQ(client_->ChangeCount(), c.conflict ? 1 : 0);
        const QString stored = Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString();
        if (c.conflict)
            EXPECT_NE(stored, "Mine");
        else
            EXPECT_EQ(stored, "Mine");
        // Drops a change that failed, so that the next pass opens with an empty log.
        client_->Close();
    }
}

// Runs the same edit twice on a table without a primary key: first with no field marked, then with
// ID marked when the query opens.
TEST_P(ApplyUpdatesTest, KeyOnlyUsesTheFieldsMarkedAsKey)
{
    // The key marked on the source reaches the client; the table's own key is then not needed.
    Exec("CREATE TABLE NOTES (ID INTEGER NOT NULL, TXT VARCHAR(20))");
    Exec("INSERT INTO NOTES VALUES (1, 'one')");
    Exec("INSERT INTO NOTES VALUES (2, 'two')");
    query_->SQL()->SetText("SELECT ID, TXT FROM NOTES ORDER BY ID");
    provider_->SetUpdateMode(upWhereKeyOnly);
    OpenClient();
    client_->Edit();
    client_->FieldByName("TXT")->SetAsString("uno");
    client_->Post();
    // This is thrown and not counted as a reconcile error, even though -1 tolerates errors, and
    // the change stays in the log.
    EXPECT_THROW(client_->ApplyUpdates(-1), EDatabaseError) << "no key: no statement to make";
    EXPECT_EQ(client_->ChangeCount(), 1);
    client_->Close();

    // The mark is set in AfterOpen because the fields exist by then and the provider has yet to
    // hand them to the client.
    query_->AfterOpen = [](TDataSet *dataSet) {
        dataSet->FieldByName("id")->SetProviderFlags(pfInKey);
    };
    OpenClient();
    client_->Edit();
    client_->FieldByName("TXT")->SetAsString("uno");
    client_->Post();
    // Changes TXT behind the client. The key alone still finds the row, so 'changed' gives way to
    // 'uno'; a WHERE part that also tested TXT would find nothing.
    Exec("UPDATE NOTES SET TXT = 'changed' WHERE ID = 1");
    EXPECT_EQ(client_->ApplyUpdates(-1), 0);
    EXPECT_EQ(Scalar("SELECT TXT FROM NOTES WHERE ID = 1").toString(), "uno");
    EXPECT_EQ(Scalar("SELECT TXT FROM NOTES WHERE ID = 2").toString(), "two");
}

// Applies once while ID is the key, remakes the table with CODE as its key, and applies again
// through the same connection.
TEST_P(ApplyUpdatesTest, ATableRemadeWithAnotherKeyIsWrittenByItsNewKey)
{
    Exec("CREATE TABLE CODES (ID INTEGER NOT NULL PRIMARY KEY, CODE VARCHAR(5) NOT NULL, "
         "TXT VARCHAR(20))");
    Exec("INSERT INTO CODES VALUES (1, 'a', 'one')");
    query_->SQL()->SetText("SELECT ID, CODE, TXT FROM CODES ORDER BY CODE");
    provider_->SetUpdateMode(upWhereKeyOnly);
    OpenClient();
    client_->Edit();
    client_->FieldByName("TXT")->SetAsString("uno");
    client_->Post();
    // This first apply needs the key of CODES, so the connection has met the old key before the
    // table is remade.
    ASSERT_EQ(client_->ApplyUpdates(0), 0);
    client_->Close();

    // Remade through the same connection, the key it learnt for the table no longer holds: ID
    // now repeats.
    TIBQuery schema(nullptr);
    schema.SetDatabase(database_);
    for (const char *sql :
         {"DROP TABLE CODES", "CREATE TABLE CODES (ID INTEGER NOT NULL, CODE VARCHAR(5) NOT NULL "
                              "PRIMARY KEY, TXT VARCHAR(20))"}) {
        schema.SQL()->SetText(sql);
        schema.ExecSQL();
        // Each statement is committed by itself, so that the drop is complete before the name is
        // used again and the new table is visible to Exec.
        transaction_->Commit();
    }
    Exec("INSERT INTO CODES VALUES (1, 'a', 'one')");
    Exec("INSERT INTO CODES VALUES (1, 'b', 'two')");
    OpenClient();
    client_->Edit();
    client_->FieldByName("TXT")->SetAsString("uno");
    client_->Post();
    EXPECT_EQ(client_->ApplyUpdates(0), 0);
    // Both rows have ID 1, so a WHERE part still built on ID would match the two of them. CODE
    // tells them apart, and the client stood on 'a', first in the order.
    EXPECT_EQ(Scalar("SELECT TXT FROM CODES WHERE CODE = 'a'").toString(), "uno");
    EXPECT_EQ(Scalar("SELECT TXT FROM CODES WHERE CODE = 'b'").toString(), "two");
}

// TAGS has no key and two equal rows, so no WHERE part can single out one of the 'x' rows. Such a
// change has to fail as a whole and not write both.
TEST_P(ApplyUpdatesTest, AChangeThatMatchesSeveralRowsChangesNone)
{
    Exec("CREATE TABLE TAGS (LABEL VARCHAR(10), N INTEGER)");
    Exec("INSERT INTO TAGS VALUES ('x', 1)");
    Exec("INSERT INTO TAGS VALUES ('x', 1)");
    Exec("INSERT INTO TAGS VALUES ('y', 2)");
    query_->SQL()->SetText("SELECT LABEL, N FROM TAGS ORDER BY LABEL");
    OpenClient();
    client_->Edit();
    client_->FieldByName("N")->SetAsInteger(7);
    client_->Post();
    // The 'y' row matches once, so its change must go through although the one before it fails.
    client_->Last();
    client_->Edit();
    client_->FieldByName("N")->SetAsInteger(8);
    client_->Post();
    QString message;
    client_->OnReconcileError = [&](TCustomClientDataSet *, EReconcileError &e, TUpdateKind kind,
                                    TReconcileAction &) {
        message = e.Message();
        EXPECT_EQ(kind, ukModify);
    };
    EXPECT_EQ(client_->ApplyUpdates(-1), 1);
    EXPECT_EQ(message, "Record not found or changed by another user");
    // Both 'x' rows still hold 1: the change that met two rows has left no trace in either.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TAGS WHERE N = 1").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TAGS WHERE N = 7").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT N FROM TAGS WHERE LABEL = 'y'").toInt(), 8);
}

TEST_P(ApplyUpdatesTest, MoreErrorsThanAllowedApplyNothing)
{
    OpenClient();
    // Row 3 disappears after the client has read it, so the update made for it below finds no row.
    // Row 1 can be written.
    Exec("DELETE FROM ITEMS WHERE ID = 3");
    for (int recNo : {1, 3}) {
        client_->SetRecNo(recNo);
        client_->Edit();
        client_->FieldByName("NAME")->SetAsString("Mine");
        client_->Post();
    }
    // One error is over the limit of 0, so the good change to row 1 is taken back too, and both
    // changes stay in the log for another try.
    EXPECT_EQ(client_->ApplyUpdates(0), 1);
    EXPECT_EQ(client_->ChangeCount(), 2);
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "Alpha");

    // Applies the same log again without a limit: row 1 is written and leaves the log, row 3 fails
    // again and stays.
    EXPECT_EQ(client_->ApplyUpdates(-1), 1);
    EXPECT_EQ(client_->ChangeCount(), 1);
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "Mine");
}

TEST_P(ApplyUpdatesTest, ADatabaseErrorIsAReconcileErrorWithTheDatabaseMessage)
{
    OpenClient();
    // ID 1 belongs to 'Alpha' already, so the database refuses this insert; the next one, ID 7,
    // has a free key.
    client_->Append();
    client_->FieldByName("ID")->SetAsInteger(1);
    client_->FieldByName("NAME")->SetAsString("duplicate");
    client_->Post();
    client_->Append();
    client_->FieldByName("ID")->SetAsInteger(7);
    client_->Post();
    // Starts as something other than ukInsert, so the check below also proves that the handler
    // ran.
    TUpdateKind seenKind = ukModify;
    QVariant current;
    client_->OnReconcileError = [&](TCustomClientDataSet *dataSet, EReconcileError &e,
                                    TUpdateKind kind, TReconcileAction &) {
        seenKind = kind;
        EXPECT_FALSE(e.Message().isEmpty());
        // While the handler runs, the data set stands on the record that failed, not on record 7,
        // which was current before the apply.
        EXPECT_EQ(dataSet->FieldByName("NAME")->AsString(), "duplicate");
        current = dataSet->FieldByName("NAME")->CurValue();
    };
    EXPECT_EQ(client_->ApplyUpdates(-1), 1);
    EXPECT_EQ(seenKind, ukInsert);
    EXPECT_EQ(current.toString(), "Alpha") << "the row that holds the key now";
    // The failed insert did not take the valid one down with it.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE ID = 7").toInt(), 1);
    EXPECT_EQ(client_->ChangeCount(), 1);
}

TEST_P(ApplyUpdatesTest, AppliesInsideATransactionAlreadyRunning)
{
    OpenClient();
    // Started by the caller, so ending it is the caller's business. The test that writes in every
    // mode covers the other case, where the provider starts and commits it.
    transaction_->StartTransaction();
    client_->Edit();
    client_->FieldByName("NAME")->SetAsString("Mine");
    client_->Post();
    EXPECT_EQ(client_->ApplyUpdates(-1), 0);
    EXPECT_TRUE(transaction_->Active()) << "the provider leaves a transaction it did not start";
    // Scalar reads outside the running transaction, so the update just made does not show yet.
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "Alpha");
    transaction_->Rollback();
    // The rollback takes the update with it, although ApplyUpdates reported no error.
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "Alpha");
}

// Runs the tests above once for each kind that TestDatabaseKinds gives.
INSTANTIATE_TEST_SUITE_P(AllDatabases, ApplyUpdatesTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
