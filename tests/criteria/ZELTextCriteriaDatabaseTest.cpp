/*
 * Searches names by typed text on each kind of database and compares the ids with keeps, a model
 * of the expected matching written with Qt string functions. The first test crosses every match
 * mode and both case settings with texts chosen to be awkward for SQL. The second checks that the
 * condition can follow another one and that a text over the length limit is refused before any SQL
 * is made.
 */
#include "CriteriaDatabaseTest.h"

#include <zel/criteria/ZELCriteriaSQLSyntax.h>
#include <zel/criteria/ZELTextCriteria.h>
#include <zel/platform/core/Exceptions.h>

#include <QMetaEnum>
#include <QSqlQuery>

namespace zel::test {
namespace {

class TextCriteriaTest : public CriteriaDatabaseTest
{};

// What a user means by each mode, written apart from the control: capitals alike by Unicode's
// case folding, blanks at the ends of the typed text left out, and for equality the trailing
// blanks of the field too (as SQL compares texts).
bool keeps(const Person &person, const QString &typed, TZELMatchMode mode, bool ignoreCase)
{
    const QString wanted = typed.trimmed();
    // Nothing to look for means no condition, so this comes before the null test: an empty search
    // also returns people without a name.
    if (wanted.isEmpty())
        return true;
    // Once there is a text, a null name matches in no mode, as in SQL.
    if (person.name.isNull())
        return false;
    QString name = person.name.toString();
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    switch (mode) {
    case mmStartsWith:
        return name.startsWith(wanted, cs);
    case mmContains:
        return name.contains(wanted, cs);
    case mmEquals:
        // Only blanks at the end of the name are dropped. A name stored as "Dupont  " equals
        // "Dupont", but one with a leading blank does not.
        while (name.endsWith(u' '))
            name.chop(1);
        return name.compare(wanted, cs) == 0;
    }
    return false;
}

TEST_P(TextCriteriaTest, SelectsTheRowsThatTheTypedTextSaysOnEveryEngine)
{
    // Quotes must stay part of the text, and %, _ and the backslash must match only themselves:
    // "a_b" may not find "axb". Accents count even when case does not, so "eric" does not find
    // "Éric". The last two texts are exactly MaxSearchLength long, the longest accepted, one of
    // them made of characters that need special care in SQL.
    const QString typed[] = {
        QStringLiteral("dup"),
        QStringLiteral("DUPONT"),
        QStringLiteral("Dupont"),
        QStringLiteral("  Dupont  "),
        QStringLiteral("é"),
        QStringLiteral("É"),
        QStringLiteral("éric"),
        QStringLiteral("ÉRIC"),
        QStringLiteral("eric"),
        QStringLiteral("œ"),
        QStringLiteral("Œ"),
        QStringLiteral("ç"),
        QStringLiteral("Ç"),
        QStringLiteral("àéèùâêîôûëïüÿç"),
        QStringLiteral("O'"),
        QStringLiteral("'"),
        QStringLiteral("''"),
        QStringLiteral("%"),
        QStringLiteral("100%"),
        QStringLiteral("_"),
        QStringLiteral("a_b"),
        QStringLiteral("\\"),
        QStringLiteral("C:\\"),
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("'; DROP TABLE PEOPLE; --"),
        QStringLiteral("ελλάδα"),
        QStringLiteral("МОСКВА"),
        QStringLiteral("😀"),
        QString(),
        QStringLiteral("   "),
        QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd"),
        QString(TZELTextCriteria::MaxSearchLength, u'é'),
        QString(TZELTextCriteria::MaxSearchLength - 1, u'%') + u'\'',
    };
    owner_->SetName(QStringLiteral("Owner"));
    auto *criteria = new TZELTextCriteria(owner_.get());
    criteria->SetFieldname(QStringLiteral("NOM"));
    ZELSetCriteriaSQLSyntax(owner_.get(), *database_);
    // Gives the name of the mode for the failure message, which also cuts the text to 40
    // characters because of the very long ones.
    const QMetaEnum modes = QMetaEnum::fromType<TZELMatchMode>();
    for (const TZELMatchMode mode : {mmStartsWith, mmContains, mmEquals}) {
        for (const bool ignoreCase : {true, false}) {
            for (const QString &text : typed) {
                criteria->SetMatchMode(mode);
                criteria->SetIgnoreCase(ignoreCase);
                criteria->SetText(text);
                // The same text, mode and case setting go to both sides, so a difference points at
                // the SQL or at how the engine compares.
                EXPECT_EQ(Selected(*criteria),
                          Kept([&](const Person &p) { return keeps(p, text, mode, ignoreCase); }))
                    << modes.valueToKey(mode) << (ignoreCase ? " ignoring case: " : ": ")
                    << text.left(40).toStdString();
            }
        }
    }
    // The table is still there, whole.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM PEOPLE")).toInt(), People().size());
}

TEST_P(TextCriteriaTest, AddsItsConditionBehindAnotherAndRefusesATextTooLong)
{
    auto *criteria = new TZELTextCriteria(owner_.get());
    criteria->SetFieldname(QStringLiteral("NOM"));
    criteria->SetMatchMode(mmContains);
    ZELSetCriteriaSQLSyntax(owner_.get(), *database_);
    criteria->SetText(QStringLiteral("r"));
    QString where = QStringLiteral("VILLE = 'Paris'");
    // The string is extended in place: the condition on the name is joined to the one on the town,
    // and the result must still be a valid WHERE.
    criteria->AddSQLClause(where);
    QSqlQuery query(database_->Connection());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT ID FROM PEOPLE WHERE ") + where));
    QSet<int> ids;
    while (query.next())
        ids.insert(query.value(0).toInt());
    // Both conditions have to hold. The case is ignored because that is the default of a new text
    // criterion.
    EXPECT_EQ(ids, Kept([](const Person &p) {
                  return p.town == QLatin1String("Paris") && !p.name.isNull() &&
                         p.name.toString().contains(u'r', Qt::CaseInsensitive);
              }));

    // One character more than the longest text accepted in the test above.
    criteria->SetText(QString(TZELTextCriteria::MaxSearchLength + 1, u'a'));
    try {
        criteria->GetSQLClause(false);
        ADD_FAILURE() << "a text too long was accepted";
    } catch (const EConvertError &error) {
        // No FieldLabel was set, so the message falls back on the field name NOM.
        EXPECT_EQ(error.Message(), QStringLiteral("Le texte cherché pour NOM dépasse 10000 "
                                                  "caractères : raccourcissez-le"));
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, TextCriteriaTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
