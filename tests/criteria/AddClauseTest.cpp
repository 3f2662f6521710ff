/*
 * Checks how AddClause appends a control's clause to a SQL text: an empty text takes the bare
 * clause, a text with anything in it takes the conjunction form. FixedCriteria supplies both forms
 * as fixed strings, and its AddSQLClause passes the control itself to AddClause, which calls back
 * GetSQLClause. The tests then compare the built text and the reference count left on the control.
 */
#include <zel/criteria/ZELControlsInterface.h>
#include <zel/platform/core/Exceptions.h>

#include <gtest/gtest.h>

using namespace zel;

namespace {

// A criteria control with fixed clauses that counts the references taken on it.
class FixedCriteria : public IZELCriteria
{
public:
    FixedCriteria(QString bare, QString conjunction, bool raises = false)
        : bare_(std::move(bare))
        , conjunction_(std::move(conjunction))
        , raises_(raises)
    {}
    // Counts only and never deletes, so a control can live on the stack or by value in a vector.
    qint32 _AddRef() override { return ++references; }
    qint32 _Release() override { return --references; }
    QString GetSQLClause(bool AddAnd) override
    {
        if (raises_)
            throw Exception(QStringLiteral("clause failed"));
        return AddAnd ? conjunction_ : bare_;
    }
    void AddSQLClause(QString &SQL) override { AddClause(SQL, this); }
    QString GetCriteriaText(const QString &) override { return {}; }

    int references = 0;

private:
    QString bare_, conjunction_;
    bool raises_;
};

FixedCriteria active()
{
    // The conjunction form differs in case and trailing blank from that of range(), so the
    // expected texts show that AddClause copies both unchanged.
    return {QStringLiteral("ACTIVE = 1"), QStringLiteral(" and (ACTIVE = 1) ")};
}
FixedCriteria range()
{
    return {QStringLiteral("(DT >= '07-01-2008' AND DT < '08-01-2008')"),
            QStringLiteral(" AND (DT >= '07-01-2008' AND DT < '08-01-2008')")};
}
FixedCriteria nothing()
{
    return {QString(), QString()};
}

} // namespace

TEST(AddClause, OnlyTheFirstContributingControlEntersBare)
{
    struct Case
    {
        const char *what;
        QString start;
        std::vector<FixedCriteria> controls;
        QString expected;
    };
    const std::vector<Case> cases{
        {"check box then range",
         {},
         {active(), range()},
         "ACTIVE = 1 AND (DT >= '07-01-2008' AND DT < '08-01-2008')"},
        {"range then check box",
         {},
         {range(), active()},
         "(DT >= '07-01-2008' AND DT < '08-01-2008') and (ACTIVE = 1) "},
        {"nothing first keeps the text empty", {}, {nothing(), active()}, "ACTIVE = 1"},
        {"nothing later adds no blank", {}, {active(), nothing()}, "ACTIVE = 1"},
        {"a blank is not empty", " ", {active()}, "  and (ACTIVE = 1) "},
        {"same control twice", {}, {active(), active()}, "ACTIVE = 1 and (ACTIVE = 1) "},
        {"no control at all", "X = 1", {}, "X = 1"},
    };
    for (Case c : cases) {
        QString sql = c.start;
        // Each control sees the text left by the ones before it, so a control with an empty clause
        // leaves the next one to enter bare.
        for (FixedCriteria &control : c.controls)
            control.AddSQLClause(sql);
        EXPECT_EQ(sql, c.expected) << c.what;
    }
}

TEST(AddClause, ARaisingControlLeavesTheTextAndGivesItsReferenceBack)
{
    // The empty start asks for the bare form and the filled one for the conjunction, so both
    // requests raise.
    for (const QString &start : {QString(), QStringLiteral("A = 1")}) {
        FixedCriteria failing(QStringLiteral("never"), QStringLiteral("never"), true);
        QString sql = start;
        EXPECT_THROW(AddClause(sql, &failing), Exception);
        EXPECT_EQ(sql, start);
        EXPECT_EQ(failing.references, 0);
    }
    FixedCriteria control = active();
    QString sql;
    AddClause(sql, &control);
    EXPECT_EQ(control.references, 0);
}
