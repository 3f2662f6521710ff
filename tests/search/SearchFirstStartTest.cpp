#include "SampleDatabase.h"
#include "USearch.h"

#include "support/SmallDisk.h"
#include "support/WaitUntil.h"

#include <zel/platform/core/DateTime.h>
#include <zel/platform/core/Exceptions.h>

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>
#include <memory>

namespace zel::test {
namespace {

// SQLite compares such dates as text, and text in year-month-day order sorts as the dates do.
QString isoDate(TDateTime value)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd"), value);
}

// The program's start on a SQLite file, as SearchMain makes it.
class SearchFirstStartTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    // removeDatabase wants no copy of the connection in use; the tests keep theirs in local
    // variables, which are gone by now.
    void TearDown() override
    {
        form_.reset();
        if (!connectionName_.isEmpty())
            QSqlDatabase::removeDatabase(connectionName_);
    }

    void Start(const QString &databaseName)
    {
        // On a second start the new form is created before reset destroys the old one, but the old
        // one is gone before OpenDatabase reaches the file again.
        form_.reset(TComponent::Create<TSearchForm>(nullptr));
        form_->SetLogFileName(folder_.filePath("recherche.log"));
        TSearchConnection connection;
        connection.driver = QStringLiteral("QSQLITE");
        connection.databaseName = databaseName;
        form_->OpenDatabase(connection);
    }
    // A connection of the test's own to the file.
    QSqlDatabase Open(const QString &databaseName)
    {
        connectionName_ = QUuid::createUuid().toString(QUuid::Id128);
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connectionName_);
        database.setDatabaseName(databaseName);
        EXPECT_TRUE(database.open());
        return database;
    }
    int Count(QSqlDatabase database, const QString &condition)
    {
        QSqlQuery query(database);
        EXPECT_TRUE(query.exec("SELECT COUNT(*) FROM COMMANDES WHERE " + condition));
        EXPECT_TRUE(query.next());
        return query.value(0).toInt();
    }
    // A log that cannot be opened, such as one not yet written, counts as 0 lines.
    int SampleLogLines()
    {
        QFile file(folder_.filePath("recherche.log"));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return int(QString::fromUtf8(file.readAll()).count("Base d'exemple créée"));
    }

    // Declared first and so destroyed last, after the form that writes its log here.
    QTemporaryDir folder_;
    std::unique_ptr<TSearchForm> form_;
    QString connectionName_;
};

TEST_F(SearchFirstStartTest, MakesAndFillsTheSampleOnceThenSearchesIt)
{
    const QString path = folder_.filePath("data/commandes.sqlite");
    Start(path);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(SampleLogLines(), 1);

    // The search the program runs at its start, over its default range.
    form_->SearchButtonClick(form_->SearchButton);
    // The first orders show at once; the others are read while the program waits for the user.
    EXPECT_FALSE(form_->SearchComplete());
    ASSERT_TRUE(WaitUntil([&] { return form_->SearchComplete(); }));
    const QString range = QStringLiteral("DATE_COMMANDE >= '%1' AND DATE_COMMANDE <= '%2'")
                              .arg(isoDate(form_->DatePanel->EditDebut()->Date()),
                                   isoDate(form_->DatePanel->EditFin()->Date()));
    {
        QSqlDatabase database = Open(path);
        EXPECT_EQ(Count(database, "1 = 1"), SampleDatabase::DefaultOrderCount);
        const int expected = Count(database, range);
        EXPECT_GT(expected, 0);
        EXPECT_EQ(form_->Orders->RecordCount(), expected);
        // Every order has lines, and its amount is what they come to.
        EXPECT_EQ(Count(database, "NOT EXISTS (SELECT 1 FROM LIGNES_COMMANDE L WHERE "
                                  "L.COMMANDE_ID = COMMANDES.ID)"),
                  0);
        EXPECT_EQ(Count(database, "ABS(MONTANT - (SELECT SUM(L.QUANTITE * L.PRIX_UNITAIRE) FROM "
                                  "LIGNES_COMMANDE L WHERE L.COMMANDE_ID = COMMANDES.ID)) > 0.001"),
                  0);
    }

    Start(path);
    EXPECT_EQ(SampleLogLines(), 1) << "the second start made the sample again";
    QSqlDatabase database = Open(path);
    EXPECT_EQ(Count(database, "1 = 1"), SampleDatabase::DefaultOrderCount);
}

// Half a sample would pass for a whole one at the next start: the file that the start made goes.
TEST_F(SearchFirstStartTest, ASampleThatDoesNotFitLeavesNoFile)
{
    SmallDisk disk(512);
    if (!disk.Unavailable().isEmpty())
        GTEST_SKIP() << disk.Unavailable().toStdString();
    const QString path = disk.PathOf("commandes.sqlite");
    try {
        Start(path);
        FAIL() << "the sample fitted on a disk of 512 KB";
    } catch (const Exception &error) {
        // SQLite reports a lack of space as "database or disk is full".
        EXPECT_TRUE(error.Message().contains("full")) << error.Message().toStdString();
    }
    // form_ was set before OpenDatabase threw and still exists, so the failed start itself must
    // have removed the file, not the form's destruction.
    EXPECT_FALSE(QFile::exists(path));
    // The log lies in folder_, not on the small disk, so a missing line cannot be blamed on the
    // lack of space.
    EXPECT_EQ(SampleLogLines(), 0);
}

} // namespace
} // namespace zel::test
