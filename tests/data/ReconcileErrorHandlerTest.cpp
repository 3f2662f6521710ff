/*
 * Checks what becomes of a pending change that the database does not take. The tests follow one
 * path: the dataset reads ITEMS, the second connection then alters a row behind its back, the
 * dataset edits or deletes that row, and ApplyUpdates runs into the conflict. What happens next
 * depends on OnReconcileError: by default the error is just recorded, with DefaultReconcileError a
 * dialog asks the user, and a handler set by the caller takes over from both. The order matters,
 * since a dataset opened after the other write would hold the new values and meet no conflict.
 */
#include "CommandDataSetFixture.h"

#include "support/ModalCloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>

namespace zel::test {
namespace {

// The same text is expected whether the row was changed or deleted, so a test cannot tell the two
// apart by it.
const QString NotFound = QStringLiteral("Record not found or changed by another user");

class ReconcileErrorHandlerTest : public CommandDataSetFixture
{
protected:
    // Reads ITEMS through the command dataset, then stands on the record of id.
    void OpenItemsAt(int id)
    {
        command_->OpenSQL("SELECT ID, NAME, AMOUNT FROM ITEMS ORDER BY ID");
        // A record number serves as an ID because the rows are sorted by ID and numbered from 1
        // without gaps; the assertion below guards this.
        command_->SetRecNo(id);
        ASSERT_EQ(command_->FieldByName("ID")->AsInteger(), id);
    }
    // Posts into the dataset alone: the new name stays a pending change until ApplyUpdates sends
    // it.
    void EditName(const QString &name)
    {
        command_->Edit();
        command_->FieldByName("NAME")->SetAsString(name);
        command_->Post();
    }
};

// Answers the next modal dialog once it shows, as a user would; the dialog's texts are kept.
class DialogAnswer
{
public:
    // Must be constructed before the call that shows the dialog: that call blocks, and the timer
    // fires from the dialog's own event loop.
    explicit DialogAnswer(std::function<void(QDialog *)> answer)
        : answer_(std::move(answer))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
                return;
            // Stopped before answering, so one object answers at most one dialog and Count() is 0
            // or 1.
            timer_.stop();
            ++count_;
            // The texts are read first, as the answer may close the dialog.
            title_ = dialog->windowTitle();
            if (auto *message = dialog->findChild<QPlainTextEdit *>("ErrorMessage"))
                message_ = message->toPlainText();
            answer_(dialog);
        });
        timer_.start(10);
    }
    int Count() const { return count_; }
    const QString &Title() const { return title_; }
    const QString &Message() const { return message_; }

private:
    std::function<void(QDialog *)> answer_;
    QTimer timer_;
    int count_ = 0;
    QString title_;
    QString message_;
};

void Click(QDialog *dialog, const char *name)
{
    auto *button = dialog->findChild<QAbstractButton *>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

enum class Conflict {
    ChangedByOther, // we edit NAME of row 1 after another user changed its AMOUNT
    DeletedByOther, // we edit NAME of row 1 after another user deleted it
    DeleteOfChanged // we delete row 1 after another user changed its AMOUNT
};

TEST_P(ReconcileErrorHandlerTest, AConflictIsRecordedAndNothingIsAppliedSilently)
{
    const std::pair<const char *, Conflict> cases[] = {
        {"changed by another user", Conflict::ChangedByOther},
        {"deleted by another user", Conflict::DeletedByOther},
        {"delete of a row changed by another user", Conflict::DeleteOfChanged},
    };
    ModalCloser closer(Qt::Key_Escape);
    for (const auto &[name, conflict] : cases) {
        SCOPED_TRACE(name);
        // Deleting before inserting gives row 1 the same start whether the previous case removed
        // it or left its AMOUNT at 99.
        Exec("DELETE FROM ITEMS WHERE ID = 1");
        Exec("INSERT INTO ITEMS VALUES (1, 'Alpha', 10.5)");
        OpenItemsAt(1);
        if (conflict == Conflict::DeletedByOther)
            Exec("DELETE FROM ITEMS WHERE ID = 1");
        else
            Exec("UPDATE ITEMS SET AMOUNT = 99 WHERE ID = 1");
        // Row 2 is edited while row 1 is still there: once record 1 is deleted, record number 2
        // would be the row with ID 3.
        command_->SetRecNo(2);
        EditName("Also mine");
        command_->SetRecNo(1);
        if (conflict == Conflict::DeleteOfChanged)
            command_->Delete();
        else
            EditName("Mine");

        // With -1 the errors have no limit, so one failure does not keep row 2 from being written;
        // the result is the number of errors.
        EXPECT_EQ(command_->ApplyUpdates(-1), 1);
        EXPECT_EQ(command_->LastReconcileError(), NotFound);
        EXPECT_EQ(command_->ChangeCount(), 1) << "the failed change stays, as offered";
        EXPECT_EQ(NameSeenByOther(2), "Also mine") << "the other change was written";
        if (conflict == Conflict::DeletedByOther) {
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE ID = 1").toInt(), 0);
        } else {
            EXPECT_EQ(NameSeenByOther(1), "Alpha");
            EXPECT_DOUBLE_EQ(Scalar("SELECT AMOUNT FROM ITEMS WHERE ID = 1").toDouble(), 99);
        }
        // Back to the old name, or the next case would find "Also mine" there without having
        // written it.
        Exec("UPDATE ITEMS SET NAME = 'Beta' WHERE ID = 2");
        command_->Close();
    }
    EXPECT_EQ(closer.Count(), 0) << "no dialog without DefaultReconcileError";
}

TEST_P(ReconcileErrorHandlerTest, TheLastErrorReplacesTheOneBeforeAndStays)
{
    OpenItemsAt(1);
    Exec("UPDATE ITEMS SET AMOUNT = 99 WHERE ID = 1");
    EditName("Mine");
    // ID 2 exists already, so this insert breaks the key. It fails with another text than the edit
    // before it, which shows whose error was kept.
    command_->Append();
    command_->FieldByName("ID")->SetAsInteger(2);
    command_->FieldByName("NAME")->SetAsString("twice");
    command_->Post();
    int errors = 0;
    // The installed handler is wrapped rather than replaced, because it is the one that records
    // LastReconcileError.
    const auto installed = command_->OnReconcileError;
    command_->OnReconcileError = [&](TCustomClientDataSet *dataSet, EReconcileError &e,
                                     TUpdateKind kind, TReconcileAction &action) {
        ++errors;
        installed(dataSet, e, kind, action);
    };
    EXPECT_EQ(command_->ApplyUpdates(-1), 2);
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(command_->LastReconcileError().startsWith("The database refused the change"))
        << command_->LastReconcileError().toStdString();

    // Drops both failed changes, leaving the edit of row 3 as the sole one to apply.
    command_->CancelUpdates();
    command_->SetRecNo(3);
    EditName("Written");
    EXPECT_EQ(command_->ApplyUpdates(-1), 0);
    EXPECT_EQ(NameSeenByOther(3), "Written");
    EXPECT_TRUE(command_->LastReconcileError().startsWith("The database refused the change"))
        << "a change without error clears nothing";
}

TEST_P(ReconcileErrorHandlerTest, WithDefaultReconcileErrorTheUserChoosesInTheDialog)
{
    struct DialogCase
    {
        const char *name;
        const char *choice; // the action's radio button, or none
        const char *button;
        int changeCount;
        const char *nameInDataSet;
    };
    // Aborting and skipping both keep the change pending with "Mine" in the dataset; cancelling it
    // brings back "Alpha" and leaves nothing to apply.
    const DialogCase cases[] = {
        {"cancelled: abort", nullptr, "CancelButton", 1, "Mine"},
        {"cancel the change", "raCancel", "OKButton", 0, "Alpha"},
        {"skip it", "raSkip", "OKButton", 1, "Mine"},
    };
    command_->SetDefaultReconcileError(true);
    for (const DialogCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Needed from the second case on: if the dataset read 99 here, setting 99 again below
        // would be no conflict and no dialog would show.
        Exec("UPDATE ITEMS SET AMOUNT = 10.5 WHERE ID = 1");
        OpenItemsAt(1);
        Exec("UPDATE ITEMS SET AMOUNT = 99 WHERE ID = 1");
        EditName("Mine");
        DialogAnswer answer([&](QDialog *dialog) {
            if (c.choice != nullptr)
                Click(dialog, c.choice);
            Click(dialog, c.button);
        });
        // The error counts even when the user cancels the change.
        EXPECT_EQ(command_->ApplyUpdates(-1), 1);
        EXPECT_EQ(answer.Count(), 1);
        EXPECT_EQ(answer.Title(), "Erreur de mise à jour");
        EXPECT_EQ(answer.Message(), NotFound);
        EXPECT_EQ(command_->LastReconcileError(), NotFound);
        EXPECT_EQ(command_->ChangeCount(), c.changeCount);
        command_->SetRecNo(1);
        EXPECT_EQ(command_->FieldByName("NAME")->AsString(), c.nameInDataSet);
        EXPECT_EQ(NameSeenByOther(1), "Alpha");
        command_->Close();
    }
}

TEST_P(ReconcileErrorHandlerTest, AHandlerOfTheUserReplacesTheOwn)
{
    command_->SetDefaultReconcileError(true);
    int calls = 0;
    command_->OnReconcileError = [&](TCustomClientDataSet *, EReconcileError &, TUpdateKind,
                                     TReconcileAction &action) {
        ++calls;
        action = raCancel;
    };
    OpenItemsAt(1);
    Exec("UPDATE ITEMS SET AMOUNT = 99 WHERE ID = 1");
    EditName("Mine");
    ModalCloser closer(Qt::Key_Escape);
    EXPECT_EQ(command_->ApplyUpdates(-1), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(closer.Count(), 0) << "DefaultReconcileError has no effect then";
    // Empty because the handler that records the error was replaced and never ran.
    EXPECT_TRUE(command_->LastReconcileError().isEmpty());
    EXPECT_EQ(command_->ChangeCount(), 0) << "the user's action was taken";
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, ReconcileErrorHandlerTest,
                         testing::ValuesIn(TestDatabaseKinds()), TestDatabaseKindName);

} // namespace
} // namespace zel::test
