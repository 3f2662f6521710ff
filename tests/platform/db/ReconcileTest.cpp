/*
 * Sets up update conflicts between a client dataset and the database, then checks what each
 * reconcile action leaves in the client and in the table. Exec writes straight to the table once
 * OpenClient has loaded the rows, so it plays the other user, while edits made through client_
 * stay pending until ApplyUpdates sends them. A record that fails comes back through
 * OnReconcileError, whose handler picks the action by assigning its last parameter. A second
 * ApplyUpdates without a handler then shows whether the change still pending can go through.
 */
#include "support/DataSetFixture.h"

#include <zel/platform/db/FieldValue.h>

#include <optional>

namespace zel::test {
namespace {

using ReconcileTest = DataSetFixture;

enum class Conflict {
    ChangedByOther, // we edit NAME of row 1 after another user changed its AMOUNT to 99
    DeletedByOther, // we edit NAME of row 3 after another user deleted it
    DeleteOfChanged // we delete row 1 after another user changed its AMOUNT to 99
};

// The change count, name and amount describe the client after the first apply, the last two fields
// the outcome of the second. For raMerge on ChangedByOther that reads: one change still pending,
// "Mine" with the other user's 99, then no error and one row in the table.
struct ActionCase
{
    Conflict conflict;
    TReconcileAction action;
    int changeCount;               // after reconciling
    std::optional<QString> name;   // of the record in the dataset; nullopt: no longer there
    std::optional<double> amount;  // of the record in the dataset when it is there
    int secondApplyErrors;         // when applied again
    int rowsInDatabaseAfterSecond; // the conflicting row's count in the database then
};

std::string describe(const ActionCase &c)
{
    static const char *conflicts[] = {"changed by other", "deleted by other", "delete of changed"};
    // Indexed by the action's numeric value, so the names have to follow the order of
    // TReconcileAction; an action beyond the last name would read past the array. The conflicts
    // array depends on the order of Conflict in the same way.
    static const char *actions[] = {"raSkip",    "raAbort",  "raMerge",
                                    "raCorrect", "raCancel", "raRefresh"};
    return std::string(conflicts[int(c.conflict)]) + ", " + actions[int(c.action)];
}

TEST_P(ReconcileTest, EachActionDecidesWhatBecomesOfTheFailedRecord)
{
    // raMerge and raCorrect both leave one change pending but differ on the second apply. After a
    // merge the amount is 99, as in the table, and the change goes through; after a correction the
    // name is "Fixed" but the amount stays 10.5, and the record fails again.
    const ActionCase cases[] = {
        {Conflict::ChangedByOther, raSkip, 1, "Mine", 10.5, 1, 1},
        {Conflict::ChangedByOther, raAbort, 1, "Mine", 10.5, 1, 1},
        {Conflict::ChangedByOther, raCancel, 0, "Alpha", 10.5, 0, 1},
        {Conflict::ChangedByOther, raRefresh, 0, "Alpha", 99, 0, 1},
        {Conflict::ChangedByOther, raMerge, 1, "Mine", 99, 0, 1},
        {Conflict::ChangedByOther, raCorrect, 1, "Fixed", 10.5, 1, 1},
        {Conflict::DeletedByOther, raSkip, 1, "Mine", 30, 1, 0},
        {Conflict::DeletedByOther, raCancel, 0, "Gamma", 30, 0, 0},
        {Conflict::DeletedByOther, raRefresh, 0, std::nullopt, std::nullopt, 0, 0},
        {Conflict::DeletedByOther, raMerge, 1, "Mine", 30, 1, 0},
        {Conflict::DeletedByOther, raCorrect, 1, "Fixed", 30, 1, 0},
        {Conflict::DeleteOfChanged, raSkip, 1, std::nullopt, std::nullopt, 1, 1},
        {Conflict::DeleteOfChanged, raCancel, 0, "Alpha", 10.5, 0, 1},
        {Conflict::DeleteOfChanged, raRefresh, 0, "Alpha", 99, 0, 1},
        {Conflict::DeleteOfChanged, raMerge, 1, std::nullopt, std::nullopt, 0, 0},
    };
    for (const ActionCase &c : cases) {
        SCOPED_TRACE(describe(c));
        // Earlier cases change or delete rows 1 and 3, so both are put back before the client
        // loads them; the values inserted here are the old values the handler expects.
        Exec("DELETE FROM ITEMS WHERE ID IN (1, 3)");
        Exec("INSERT INTO ITEMS VALUES (1, 'Alpha', 10.5, '2024-01-15')");
        Exec("INSERT INTO ITEMS VALUES (3, 'Gamma', 30, NULL)");
        // The client has to load before the other user's change below; otherwise it would hold the
        // new values and there would be no conflict.
        OpenClient();
        const int id = c.conflict == Conflict::DeletedByOther ? 3 : 1;
        if (c.conflict == Conflict::DeletedByOther)
            Exec("DELETE FROM ITEMS WHERE ID = 3");
        else
            Exec("UPDATE ITEMS SET AMOUNT = 99 WHERE ID = 1");
        // Record numbers start at 1, and this relies on the client listing the rows by ID, so that
        // record 3 is ID 3. The handler confirms it by checking the ID of the failed record.
        client_->SetRecNo(id);
        if (c.conflict == Conflict::DeleteOfChanged) {
            client_->Delete();
        } else {
            client_->Edit();
            client_->FieldByName("NAME")->SetAsString("Mine");
            client_->Post();
        }

        int calls = 0;
        client_->OnReconcileError = [&](TCustomClientDataSet *dataSet, EReconcileError &e,
                                        TUpdateKind kind, TReconcileAction &action) {
            ++calls;
            EXPECT_EQ(action, raSkip) << "the action offered first";
            EXPECT_EQ(e.Message(), "Record not found or changed by another user");
            EXPECT_EQ(kind, c.conflict == Conflict::DeleteOfChanged ? ukDelete : ukModify);
            TField *name = dataSet->FieldByName("NAME");
            TField *amount = dataSet->FieldByName("AMOUNT");
            EXPECT_EQ(dataSet->FieldByName("ID")->AsInteger(), id)
                << "the failed record is current";
            EXPECT_EQ(name->OldValue().toString(), id == 1 ? "Alpha" : "Gamma");
            if (c.conflict == Conflict::DeletedByOther) {
                // OldValue is what the client loaded, CurValue what the table holds now. A deleted
                // row has no current values, hence null here; a changed row shows 99.
                EXPECT_TRUE(VarIsNull(amount->CurValue()));
            } else {
                EXPECT_DOUBLE_EQ(amount->CurValue().toDouble(), 99);
                EXPECT_EQ(name->CurValue().toString(), "Alpha");
            }
            // The new value has to be set inside the handler, while the failed record is current;
            // the other actions need nothing but the assignment below.
            if (c.action == raCorrect)
                name->SetNewValue(QStringLiteral("Fixed"));
            action = c.action;
        };
        // With -1 there is no limit on the errors allowed, and the result is the number of records
        // that failed.
        EXPECT_EQ(client_->ApplyUpdates(-1), 1);
        EXPECT_EQ(calls, 1);
        // Nothing of ours reached the database.
        if (c.conflict != Conflict::DeletedByOther) {
            EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "Alpha");
            EXPECT_DOUBLE_EQ(Scalar("SELECT AMOUNT FROM ITEMS WHERE ID = 1").toDouble(), 99);
        }

        EXPECT_EQ(client_->ChangeCount(), c.changeCount);
        const std::vector<int> ids = Ids();
        // A pending delete hides its record though the change still counts: raSkip on
        // DeleteOfChanged expects a count of 1 and no record.
        const bool present = std::find(ids.begin(), ids.end(), id) != ids.end();
        EXPECT_EQ(present, c.name.has_value());
        if (present && c.name) {
            client_->SetRecNo(int(std::find(ids.begin(), ids.end(), id) - ids.begin()) + 1);
            EXPECT_EQ(client_->FieldByName("NAME")->AsString(), *c.name);
            EXPECT_DOUBLE_EQ(client_->FieldByName("AMOUNT")->AsFloat(), *c.amount);
        }

        // Without a handler the second apply makes no new choice, so its error count depends on
        // what the first action left pending. The handler also refers to locals of this iteration
        // and must not outlive them.
        client_->OnReconcileError = nullptr;
        EXPECT_EQ(client_->ApplyUpdates(-1), c.secondApplyErrors);
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE ID = %1").arg(id)).toInt(),
            c.rowsInDatabaseAfterSecond);
        // Both edits survive a merge: our name and the other user's amount end up in the same row.
        if (c.action == raMerge && c.conflict == Conflict::ChangedByOther) {
            EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "Mine");
            EXPECT_DOUBLE_EQ(Scalar("SELECT AMOUNT FROM ITEMS WHERE ID = 1").toDouble(), 99);
        }
        client_->Close();
    }
}

// Rows 1 and 2 are changed behind the client's back and row 3 is not, so two of the three pending
// edits fail. The handler runs for the first failure only, yet both failures stay counted and
// pending, while the edit of row 3 is in the table.
TEST_P(ReconcileTest, AbortStopsReconcilingAndKeepsTheRest)
{
    OpenClient();
    Exec("UPDATE ITEMS SET AMOUNT = 1 WHERE ID IN (1, 2)");
    for (int recNo : {1, 2, 3}) {
        client_->SetRecNo(recNo);
        client_->Edit();
        client_->FieldByName("NAME")->SetAsString("Mine");
        client_->Post();
    }
    int calls = 0;
    client_->OnReconcileError = [&](TCustomClientDataSet *, EReconcileError &, TUpdateKind,
                                    TReconcileAction &action) {
        ++calls;
        action = raAbort;
    };
    EXPECT_EQ(client_->ApplyUpdates(-1), 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client_->ChangeCount(), 2) << "the record without error was applied";
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 3").toString(), "Mine");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE NAME = 'Mine'").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, ReconcileTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
