/*
 * Sets up the search screen on a freshly filled database for the tests that derive from it. SetUp
 * fills the sample through a connection of the test's own, then opens the form on the same
 * database, so the two see the same orders by separate routes. A test usually sets the dates, runs
 * Search and compares what the form shows with what that other connection finds. TearDown lets go
 * of both before the base class finishes.
 */
#pragma once

#include "SampleDatabase.h"
#include "USearch.h"

#include "support/ModalCloser.h"
#include "support/TestDatabases.h"
#include "support/WaitUntil.h"

#include <zel/platform/core/DateTime.h>

#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace zel::test {

// Tests also use this as the highest key of the sample, so a new order's key must lie above it.
inline constexpr int Orders = 3000;
inline const QDate LastDay(2024, 6, 30);

// Packs host, port and name into the single string the program expects, for example
// localhost/3050:orders. Port 0 leaves out the slash and the number; without a host the name stays
// as it is.
inline TSearchConnection connectionTo(const TestDatabase &database)
{
    const ConnectionSettings &settings = database.Settings();
    TSearchConnection connection;
    connection.driver = settings.driver;
    connection.databaseName = settings.databaseName;
    if (!settings.hostName.isEmpty())
        connection.databaseName =
            settings.hostName +
            (settings.port > 0 ? QLatin1Char('/') + QString::number(settings.port) : QString()) +
            QLatin1Char(':') + settings.databaseName;
    connection.user = settings.userName;
    connection.password = settings.password;
    return connection;
}

// The search screen, as the program makes it, on a database holding the sample orders.
class SearchFormFixture : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own SetUp, so it has
        // to be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        other_ = Database().Connect();
        SampleDatabase::Fill(other_, Orders, LastDay);
        form_.reset(TComponent::Create<TSearchForm>(nullptr));
        ASSERT_TRUE(logFolder_.isValid());
        // Named before the database is opened, so that what opening it logs goes to the temporary
        // folder.
        form_->SetLogFileName(logFolder_.filePath("recherche.log"));
        form_->OpenDatabase(connectionTo(Database()));
        form_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Widget()));
    }
    void TearDown() override
    {
        // Also runs after a SetUp that stopped early, when form_ is still null; reset accepts
        // that.
        form_.reset();
        other_ = {};
        DatabaseTest::TearDown();
    }

    // The IDs that the other connection finds with a condition written independently.
    std::set<int> IdsWhere(const QString &condition)
    {
        QSqlQuery query(other_);
        EXPECT_TRUE(query.exec("SELECT ID FROM COMMANDES WHERE " + condition));
        std::set<int> ids;
        while (query.next())
            ids.insert(query.value(0).toInt());
        return ids;
    }
    // Reads the records the form holds at this moment. A search goes on reading after its first
    // orders show, so call this once Search has returned.
    std::set<int> IdsShown()
    {
        std::set<int> ids;
        TDataSet *orders = form_->Orders;
        // recNo counts from 1 while RecordValue counts from 0, hence the subtraction.
        for (int recNo = 1; recNo <= orders->RecordCount(); ++recNo)
            ids.insert(orders->RecordValue(recNo - 1, orders->FieldByName("ID")->Index()).toInt());
        return ids;
    }
    // Only fills in the two date fields; the list changes at the next Search.
    void SetDates(QDate from, QDate to)
    {
        form_->DatePanel->EditDebut()->SetDate(EncodeDate(from.year(), from.month(), from.day()));
        form_->DatePanel->EditFin()->SetDate(EncodeDate(to.year(), to.month(), to.day()));
    }
    void Click(TControl *control) { QTest::mouseClick(control->Widget(), Qt::LeftButton); }
    // Clicks Search; an error box, which the program shows for a refused statement, fails the
    // test with its text instead of waiting for a user.
    void Search()
    {
        // Must be in place before the click, because an error box would otherwise block inside it.
        const ModalCloser errors;
        Click(form_->SearchButton);
        EXPECT_TRUE(WaitUntil([&] { return form_->SearchComplete(); }));
        EXPECT_EQ(errors.Count(), 0) << errors.Text().toStdString();
    }
    QStringList LogLines()
    {
        // A log that can't be opened gives an empty list, so a test counting entries sees zero.
        QFile file(logFolder_.filePath("recherche.log"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QSqlDatabase other_;
    QTemporaryDir logFolder_;
    std::unique_ptr<TSearchForm> form_;
};

} // namespace zel::test
