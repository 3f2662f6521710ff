/*
 * Turns what the user typed in an edit into a SQL condition and a French sentence that describes
 * it. Both start from SearchText and are empty for a disabled control or a blank text, so a
 * condition and its description come and go together. For the SQL, the text is checked for length,
 * put in capitals if case is ignored, quoted, and only then placed in the form that condition
 * picks for the engine.
 */
#include <zel/criteria/ZELTextCriteria.h>

#include <zel/criteria/ZELSQLText.h>
#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/SimpleUpperCase.h>

#include <QList>
#include <QStringView>

namespace zel {

namespace {

// Every engine compares without wildcards here, so % and _ need no escaping: STARTING WITH and
// POSITION on Firebird, instr on SQLite (whose LIKE ignores the case of ASCII letters only and
// stops at a NUL), starts_with and strpos on PostgreSQL. Firebird's = ignores trailing blanks of
// the field, so the others are told to.
QString condition(const QString &field, const QString &value, TZELMatchMode mode,
                  TZELSQLSyntax syntax)
{
    if (syntax == ssPostgreSQL) {
        // Field and value go in through a single arg call here and below. Chained calls would take
        // a %1 or %2 inside the user's text for a placeholder.
        switch (mode) {
        case mmStartsWith:
            return QStringLiteral("starts_with(%1, %2)").arg(field, value);
        case mmContains:
            return QStringLiteral("strpos(%1, %2) > 0").arg(field, value);
        case mmEquals:
            return QStringLiteral("rtrim(%1, ' ') = %2").arg(field, value);
        }
    }
    if (syntax == ssSQLite) {
        switch (mode) {
        case mmStartsWith:
            return QStringLiteral("instr(%1, %2) = 1").arg(field, value);
        case mmContains:
            return QStringLiteral("instr(%1, %2) > 0").arg(field, value);
        case mmEquals:
            // The COLLATE written after the value governs the whole comparison, so trailing blanks
            // of the field are ignored too.
            return QStringLiteral("%1 = %2 COLLATE RTRIM").arg(field, value);
        }
    }
    switch (mode) {
    case mmStartsWith:
        return QStringLiteral("%1 STARTING WITH %2").arg(field, value);
    case mmContains:
        return QStringLiteral("POSITION(%2 IN %1) > 0").arg(field, value);
    case mmEquals:
        break;
    }
    return QStringLiteral("%1 = %2").arg(field, value);
}

QString modeText(TZELMatchMode mode)
{
    switch (mode) {
    case mmContains:
        return QStringLiteral("contient");
    case mmEquals:
        return QStringLiteral("est");
    case mmStartsWith:
        break;
    }
    return QStringLiteral("commence par");
}

} // namespace

TZELTextCriteria::TZELTextCriteria(TComponent *AOwner)
    : TEdit(AOwner)
{}

QString TZELTextCriteria::SearchText() const
{
    return Text().trimmed();
}

QString TZELTextCriteria::GetSQLClause(bool AddAnd)
{
    QString text = SearchText();
    if (!Enabled() || text.isEmpty())
        return {};
    // Counted in code points, not UTF-16 units, so a character stored as a surrogate pair counts
    // once. Doubled quotes come later and do not count.
    if (QStringView(text).toUcs4().size() > MaxSearchLength)
        throw EConvertError(
            QStringLiteral("Le texte cherché pour %1 dépasse %2 caractères : raccourcissez-le")
                .arg(FieldLabel().isEmpty() ? Fieldname() : FieldLabel())
                .arg(MaxSearchLength));
    QString field = Fieldname();
    // Field and text must both be in capitals, or nothing typed in small letters would match. With
    // the defaults, abc on field NOM gives (UPPER(NOM) STARTING WITH 'ABC').
    if (ignoreCase_) {
        field = ZELSQLUpper(field, sqlSyntax_);
        text = SimpleUpperCase(text);
    }
    const QString clause =
        u'(' + condition(field, ZELSQLString(text, sqlSyntax_), matchMode_, sqlSyntax_) + u')';
    return AddAnd ? QStringLiteral(" AND ") + clause : clause;
}

void TZELTextCriteria::AddSQLClause(QString &SQL)
{
    AddClause(SQL, this);
}

QString TZELTextCriteria::GetCriteriaText(const QString &Suffix)
{
    const QString text = SearchText();
    if (!Enabled() || text.isEmpty())
        return {};
    // For NOM and abc this reads: NOM commence par « abc », with the text as typed, not in
    // capitals.
    QString description = (FieldLabel().isEmpty() ? Fieldname() : FieldLabel()) + u' ' +
                          modeText(matchMode_) + QStringLiteral(" «\u00A0") + text +
                          QStringLiteral("\u00A0»");
    if (!ignoreCase_)
        description += QStringLiteral(" (majuscules comprises)");
    return description + Suffix;
}

namespace {
// Registers the class during static initialisation, so that a stream can name it; the comma
// expression turns the void call into a value.
[[maybe_unused]] const bool registered = (RegisterClass<TZELTextCriteria>(), true);
} // namespace

} // namespace zel
