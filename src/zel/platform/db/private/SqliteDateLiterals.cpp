/*
 * Stops a statement that compares by order with a date literal written as two digits, two digits
 * and a four-digit year, since SQLite would compare it as plain text. A single pass splits the
 * statement into tokens and keeps the latest one, so that each literal can be judged by what
 * stands before it. A match raises EDatabaseError with the date rewritten in year-first form;
 * otherwise the check returns without effect.
 */
#include <zel/platform/db/private/SqliteDateLiterals.h>

#include <zel/platform/db/DBExceptions.h>

#include <QRegularExpression>

namespace zel {

namespace {

bool isInterBaseDate(const QString &literal)
{
    // Only the shape is tested, not the ranges of month and day. The expression is static, so it
    // is built once.
    static const QRegularExpression form(QStringLiteral(R"(^\d\d-\d\d-\d{4}$)"));
    return form.match(literal).hasMatch();
}

// Walks the tokens of a statement, remembering the last one before each quoted literal.
class TSqlScanner
{
public:
    explicit TSqlScanner(const QString &sql)
        : sql_(sql)
    {}

    void Check()
    {
        while (at_ < sql_.size()) {
            const QChar c = sql_[at_];
            if (c == u'\'') {
                const QString literal = ReadQuoted(u'\'');
                // Judged before previous_ is replaced below, while it still holds the token in
                // front of the literal.
                if (isInterBaseDate(literal) && Orders())
                    throw EDatabaseError(
                        QStringLiteral("SQLite compares dates as yyyy-mm-dd text: the condition "
                                       "on '%1' would find the wrong rows. Write the date as "
                                       "'%2', or use a Firebird database for these criteria")
                            .arg(literal, Iso(literal)));
                previous_ = QStringLiteral("'");
            } else if (c == u'"' || c == u'`' || c == u'[') {
                // Quoted names are read whole, so an apostrophe or a keyword inside them does not
                // count as a token.
                ReadQuoted(c == u'[' ? u']' : c);
                previous_ = QStringLiteral("name");
            } else if (c == u'-' && Next() == u'-') {
                while (at_ < sql_.size() && sql_[at_] != u'\n')
                    ++at_;
            } else if (c == u'/' && Next() == u'*') {
                const qsizetype end = sql_.indexOf(QStringLiteral("*/"), at_ + 2);
                at_ = end < 0 ? sql_.size() : end + 2;
            } else if (c == u'<' || c == u'>' || c == u'=' || c == u'!') {
                // Operator characters are gathered into one token, so ">=" is compared as a whole.
                const qsizetype start = at_;
                while (at_ < sql_.size() && QStringLiteral("<>=!").contains(sql_[at_]))
                    ++at_;
                previous_ = sql_.mid(start, at_ - start);
            } else if (c.isLetterOrNumber() || c == u'_') {
                const qsizetype start = at_;
                while (at_ < sql_.size() && (sql_[at_].isLetterOrNumber() || sql_[at_] == u'_'))
                    ++at_;
                // Upper case lets keywords match however they were typed.
                previous_ = sql_.mid(start, at_ - start).toUpper();
                if (previous_ == QLatin1String("BETWEEN"))
                    betweenOpen_ = true;
            } else {
                // Spaces leave previous_ alone, as comments do, so an operator still counts when
                // they separate it from its literal.
                if (!c.isSpace())
                    previous_ = QString(c);
                ++at_;
            }
        }
    }

private:
    QChar Next() const { return at_ + 1 < sql_.size() ? sql_[at_ + 1] : QChar(); }

    // Reads a quoted text from at_, a doubled closing quote standing for one.
    QString ReadQuoted(QChar close)
    {
        QString text;
        ++at_;
        while (at_ < sql_.size()) {
            if (sql_[at_] == close) {
                // A bracketed name ends at its first ']', as doubling does not apply there.
                if (at_ + 1 < sql_.size() && sql_[at_ + 1] == close && close != u']') {
                    text += close;
                    at_ += 2;
                    continue;
                }
                ++at_;
                break;
            }
            text += sql_[at_++];
        }
        return text;
    }

    // Tells whether the literal just read is an operand of an ordering comparison. After ">=" or
    // BETWEEN it is, and after AND when a BETWEEN is open, which covers the upper bound; after "="
    // it is not.
    bool Orders()
    {
        if (previous_ == QLatin1String("BETWEEN"))
            return true;
        if (previous_ == QLatin1String("AND") && betweenOpen_) {
            betweenOpen_ = false;
            return true;
        }
        return previous_ == QLatin1String("<") || previous_ == QLatin1String("<=") ||
               previous_ == QLatin1String(">") || previous_ == QLatin1String(">=") ||
               previous_ == QLatin1String("!<") || previous_ == QLatin1String("!>");
    }

    static QString Iso(const QString &literal)
    {
        // The month is taken to come first: "01-31-2024" becomes "2024-01-31".
        return literal.mid(6, 4) + u'-' + literal.left(2) + u'-' + literal.mid(3, 2);
    }

    // A reference, not a copy: the statement must outlive the scanner.
    const QString &sql_;
    qsizetype at_ = 0;
    QString previous_;
    bool betweenOpen_ = false;
};

} // namespace

void RefuseSqliteDateLiterals(const QString &sql)
{
    TSqlScanner(sql).Check();
}

} // namespace zel
