/*
 * Builds the sample database of the search program. CreateFirebirdFile makes an empty file by
 * feeding a script to the isql-fb tool, HasOrders tells whether a database still needs its sample,
 * and Fill creates the two tables and inserts generated rows through an open connection. The rows
 * are picked from the fixed name lists by a generator with a fixed seed, so the lists, the seed
 * and the order of the draws together decide the data. Failures leave as zel::Exception carrying
 * the text of the tool or of the driver.
 */
#include "SampleDatabase.h"

#include <zel/platform/core/Exceptions.h>

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <array>

namespace SampleDatabase {

namespace {

// The generator picks entries by index, so reordering or resizing this list or the two below
// changes the sample rows.
constexpr std::array lastNames = {
    "Martin",   "Bernard", "Dubois",  "Thomas",   "Robert",   "Richard",  "Petit",   "Durand",
    "Leroy",    "Moreau",  "Simon",   "Laurent",  "Lefèvre",  "Michel",   "Garcia",  "David",
    "Bertrand", "Roux",    "Vincent", "Fournier", "Morel",    "Girard",   "André",   "Lefebvre",
    "Mercier",  "Dupont",  "Lambert", "Bonnet",   "François", "Martinez", "Legrand", "Garnier",
};
constexpr std::array firstNames = {
    "Jean",     "Marie",    "Pierre",  "Françoise", "Michel",   "Monique", "André",   "Catherine",
    "Philippe", "Nathalie", "Alain",   "Isabelle",  "Jacques",  "Sylvie",  "Bernard", "Anne",
    "Éric",     "Hélène",   "Nicolas", "Céline",    "Stéphane", "Chloé",   "Julien",  "Léa",
};
constexpr std::array towns = {
    "Paris",      "Marseille", "Lyon",  "Toulouse", "Nice",      "Nantes",   "Montpellier",
    "Strasbourg", "Bordeaux",  "Lille", "Rennes",   "Reims",     "Toulon",   "Saint-Étienne",
    "Le Havre",   "Grenoble",  "Dijon", "Angers",   "Nîmes",     "Besançon", "Orléans",
    "Mulhouse",   "Rouen",     "Caen",  "Nancy",    "Perpignan", "Metz",     "Brest",
};

// A small generator of its own, so that the rows do not depend on the library's.
class Sequence
{
public:
    // Returns a number from 0 to bound - 1; bound must not be zero. The state advances modulo 2^64
    // by a linear congruential step.
    quint32 Next(quint32 bound)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat with short periods, so only the upper 31 bits
        // are used. A bound above 2^31 could therefore not be covered.
        return quint32((state_ >> 33) % bound);
    }

private:
    // A fixed start: each new Sequence gives the same numbers.
    quint64 state_ = 20240101;
};

// Runs a statement without parameters and turns the driver's false result into an exception, as
// prepare and run do for the bound inserts.
void exec(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        throw zel::Exception(
            QStringLiteral("Cannot create the sample orders: %1").arg(query.lastError().text()));
}

void prepare(QSqlQuery &query, const QString &sql)
{
    if (!query.prepare(sql))
        throw zel::Exception(
            QStringLiteral("Cannot create the sample orders: %1").arg(query.lastError().text()));
}

void run(QSqlQuery &query)
{
    if (!query.exec())
        throw zel::Exception(
            QStringLiteral("Cannot create the sample orders: %1").arg(query.lastError().text()));
}

// Makes an SQL string literal: quotes inside the text are doubled, so l'été becomes 'l''été' and
// cannot end the literal early.
QString sqlString(QString text)
{
    return u'\'' + text.replace(u'\'', QLatin1String("''")) + u'\'';
}

} // namespace

void CreateFirebirdFile(const QString &path, const QString &user)
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        throw zel::Exception(QStringLiteral("Cannot create the sample database: isql-fb is not "
                                            "installed (package firebird3.0-utils)"));
    QProcess process;
    // Errors written to stderr are merged into the output, so that one readAll gives the whole
    // message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // With -b isql stops at the first error and reports it in its exit code, which is tested
    // below.
    process.start(isql, {QStringLiteral("-q"), QStringLiteral("-b")});
    process.write(QStringLiteral("SET SQL DIALECT 3;\nCREATE DATABASE %1 USER %2 PAGE_SIZE 8192 "
                                 "DEFAULT CHARACTER SET UTF8;\n")
                      .arg(sqlString(path), sqlString(user))
                      .toUtf8());
    // The end of the input is what makes isql leave; without it the wait would run to its limit of
    // two minutes.
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(120000);
    // A tool that did not start or ran out of time has no useful output, so the message then comes
    // from QProcess itself.
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw zel::Exception(
            QStringLiteral("Cannot create the sample database %1: %2")
                .arg(path, finished ? QString::fromLocal8Bit(process.readAll()).trimmed()
                                    : process.errorString()));
}

// The comparison ignores case because databases differ in how they store unquoted names. Only
// COMMANDES is looked for, not CLIENTS.
bool HasOrders(const QSqlDatabase &connection)
{
    for (const QString &table : connection.tables())
        if (table.compare(QLatin1String("COMMANDES"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Fill(QSqlDatabase &connection, int orderCount, QDate lastDay)
{
    // The tables and the index are made before the transaction starts: Firebird cannot insert into
    // a table whose creation is not committed yet. A rollback below thus takes back rows only.
    QSqlQuery query(connection);
    exec(query, QStringLiteral("CREATE TABLE CLIENTS (ID INTEGER NOT NULL PRIMARY KEY, "
                               "NOM VARCHAR(40), PRENOM VARCHAR(40), VILLE VARCHAR(40))"));
    exec(query, QStringLiteral("CREATE TABLE COMMANDES (ID INTEGER NOT NULL PRIMARY KEY, "
                               "NUMERO INTEGER NOT NULL, CLIENT_ID INTEGER NOT NULL, "
                               "DATE_COMMANDE DATE NOT NULL, MONTANT DOUBLE PRECISION, "
                               "LIVREE SMALLINT NOT NULL)"));
    exec(query, QStringLiteral("CREATE INDEX COMMANDES_DATE ON COMMANDES (DATE_COMMANDE, ID)"));

    if (!connection.transaction())
        throw zel::Exception(QStringLiteral("Cannot create the sample orders: %1")
                                 .arg(connection.lastError().text()));
    try {
        Sequence random;
        // One customer for fifty orders: 120000 orders give 2400 customers, and fewer than fifty
        // orders still give one, so that the draw of CLIENT_ID never has a bound of zero.
        const int customerCount = std::max(orderCount / 50, 1);
        prepare(query, QStringLiteral("INSERT INTO CLIENTS (ID, NOM, PRENOM, VILLE) "
                                      "VALUES (?, ?, ?, ?)"));
        for (int id = 1; id <= customerCount; ++id) {
            query.bindValue(0, id);
            query.bindValue(1, QString::fromUtf8(lastNames[random.Next(lastNames.size())]));
            query.bindValue(2, QString::fromUtf8(firstNames[random.Next(firstNames.size())]));
            query.bindValue(3, QString::fromUtf8(towns[random.Next(towns.size())]));
            run(query);
        }
        // Both ends count: a last day of 31 December gives a first day of 1 January two calendar
        // years earlier. The + 1 lets the draw reach lastDay itself.
        const QDate firstDay = lastDay.addYears(-3).addDays(1);
        const auto days = quint32(firstDay.daysTo(lastDay) + 1);
        prepare(query, QStringLiteral("INSERT INTO COMMANDES (ID, NUMERO, CLIENT_ID, "
                                      "DATE_COMMANDE, MONTANT, LIVREE) VALUES (?, ?, ?, ?, ?, ?)"));
        // Each order draws its day, customer, amount and delivered flag in this order; adding or
        // moving a draw changes all the rows after it.
        for (int id = 1; id <= orderCount; ++id) {
            const QDate day = firstDay.addDays(random.Next(days));
            query.bindValue(0, id);
            query.bindValue(1, 100000 + id);
            // Customer numbers run from 1 without gaps, so the draw plus one always names an
            // existing customer.
            query.bindValue(2, int(random.Next(quint32(customerCount))) + 1);
            query.bindValue(3, day);
            // Drawn in hundredths: 500 to 200499 becomes 5.00 to 2004.99.
            query.bindValue(4, double(500 + random.Next(200000)) / 100.0);
            // Older orders are mostly delivered, recent ones mostly not.
            query.bindValue(5, random.Next(100) < (day.daysTo(lastDay) > 30 ? 95u : 30u) ? 1 : 0);
            run(query);
        }
    } catch (...) {
        connection.rollback();
        throw;
    }
    if (!connection.commit())
        throw zel::Exception(QStringLiteral("Cannot create the sample orders: %1")
                                 .arg(connection.lastError().text()));
}

} // namespace SampleDatabase
