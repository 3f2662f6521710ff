#include <zel/criteria/ZELCriteriaSQLSyntax.h>
#include <zel/criteria/ZELDateBetweenPanel.h>
#include <zel/criteria/ZELTextCriteria.h>
#include <zel/platform/db/TIBDatabase.h>

#include <gtest/gtest.h>
#include <memory>

namespace zel {
namespace {

// The driver of the database chooses the SQL that the criteria write, and the date range writes
// ISO dates everywhere but on Firebird, which reads the InterBase form.
TEST(CriteriaSQLSyntax, TheDriverChoosesTheSyntaxAndTheDateForm)
{
    const struct
    {
        const char *driver;
        TZELSQLSyntax syntax;
        TZELSQLDateFormat dateFormat;
    } cases[] = {
        {"QIBASE", ssFirebird, sdfInterBase},
        {"QSQLITE", ssSQLite, sdfISO},
        {"QPSQL", ssPostgreSQL, sdfISO},
        {"QODBC", ssFirebird, sdfInterBase},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.driver);
        TIBDatabase database(nullptr);
        database.SetDriverName(QString::fromLatin1(c.driver));
        EXPECT_EQ(ZELSQLSyntaxOf(database), c.syntax);

        auto form = std::make_unique<TComponent>(nullptr);
        auto *text = new TZELTextCriteria(form.get());
        auto *range = new TZELDateBetweenPanel(form.get());
        ZELSetCriteriaSQLSyntax(form.get(), database);
        EXPECT_EQ(text->SQLSyntax(), c.syntax);
        EXPECT_EQ(range->SQLDateFormat(), c.dateFormat);
    }
}

} // namespace
} // namespace zel
