/*
 * Builds a database of made-up customers, products and orders, and readies it for new entries.
 * CreateFirebirdFile makes an empty file by feeding SQL to the isql-fb tool; Fill then creates the
 * tables over an open connection and inserts rows drawn from the word lists below by a seeded
 * generator. PrepareOrderEntry adds the line tables where they are absent and moves the key
 * generators past the keys in use. The small SQL helpers turn a failed statement into an
 * exception, which the two transactions rely on to roll back.
 */
#include "SampleDatabase.h"

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/db/TIBDatabase.h>

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <array>
#include <vector>

namespace SampleDatabase {

namespace {

// An entry is picked by a drawn number modulo the size of the list, so adding, removing or moving
// a name here or in the next two lists changes the rows that the same count and day give. The
// texts hold accents and are read back with QString::fromUtf8.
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

// Prices are whole cents, so that sums of lines are exact; they are divided by 100.0 only when
// bound to a query, as 549 becomes 5.49.
struct TProduct
{
    const char *label;
    int cents;
};
// The position in this list gives the product its key: entry 0 is stored with ID 1, entry 23 with
// ID 24. Inserting an entry in the middle would shift the keys of those after it, so that samples
// already made would no longer agree with the list.
constexpr std::array products = {
    TProduct{"Ramette de papier A4", 549},
    TProduct{"Classeur à levier", 389},
    TProduct{"Stylo bille bleu (boîte de 50)", 1290},
    TProduct{"Agrafeuse de bureau", 1875},
    TProduct{"Cartouche d'encre noire", 3490},
    TProduct{"Calculatrice de bureau", 2450},
    TProduct{"Lampe de bureau LED", 4990},
    TProduct{"Fauteuil ergonomique", 28900},
    TProduct{"Bureau droit 160 cm", 31900},
    TProduct{"Caisson à tiroirs", 15900},
    TProduct{"Écran 24 pouces", 17900},
    TProduct{"Clavier sans fil", 3990},
    TProduct{"Souris optique", 1590},
    TProduct{"Casque téléphonique", 6490},
    TProduct{"Disque dur externe 2 To", 8990},
    TProduct{"Clé USB 64 Go", 1290},
    TProduct{"Tableau blanc 120 × 90", 9900},
    TProduct{"Marqueurs effaçables (lot de 4)", 790},
    TProduct{"Post-it (lot de 12)", 1150},
    TProduct{"Enveloppes C5 (boîte de 500)", 2390},
    TProduct{"Étiquettes adhésives", 1690},
    TProduct{"Destructeur de documents", 12900},
    TProduct{"Armoire à rideaux", 42900},
    TProduct{"Porte-manteau", 5490},
};

// The generators of new keys, and the tables whose keys they give.
constexpr std::array generators = {"GEN_COMMANDES", "GEN_LIGNES_COMMANDE"};
// Matched with generators by index: entry i here is the table whose highest ID sets the floor for
// generator i. Keep both lists the same length and in the same order.
constexpr std::array keyedTables = {"COMMANDES", "LIGNES_COMMANDE"};

// A small generator of its own, so that the rows do not depend on the library's.
class Sequence
{
public:
    // Returns a number from 0 to bound - 1; bound must not be 0, as it is the divisor.
    quint32 Next(quint32 bound)
    {
        // A linear congruential step; the unsigned product wraps modulo 2 to the 64th, which is
        // part of the method. The low bits of such a state repeat with short periods, so the
        // result is taken from the upper 31 bits.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32((state_ >> 33) % bound);
    }

private:
    // The fixed seed makes each new Sequence give the same numbers, which is what lets Fill repeat
    // its rows.
    quint64 state_ = 20240101;
};

// Runs SQL text that has no bound values; the exception carries the driver's reason, and callers
// need not test a result.
void exec(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        throw zel::Exception(
            QStringLiteral("Cannot create the sample orders: %1").arg(query.lastError().text()));
}

// Preparing replaces the statement that the query held before, so a query shared between steps
// must be prepared again for each of them.
void prepare(QSqlQuery &query, const QString &sql)
{
    if (!query.prepare(sql))
        throw zel::Exception(
            QStringLiteral("Cannot create the sample orders: %1").arg(query.lastError().text()));
}

// Executes the prepared statement with the values bound at that moment; call it after prepare and
// the bindValue calls.
void run(QSqlQuery &query)
{
    if (!query.exec())
        throw zel::Exception(
            QStringLiteral("Cannot create the sample orders: %1").arg(query.lastError().text()));
}

// Makes an SQL string literal by doubling the quotes inside: l'atelier becomes 'l''atelier'. The
// text is taken by value because replace changes it in place.
QString sqlString(QString text)
{
    return u'\'' + text.replace(u'\'', QLatin1String("''")) + u'\'';
}

// The products and the lines of orders, with the generators that give new orders and lines
// their keys.
void createLineTables(QSqlQuery &query, const QSqlDatabase &connection)
{
    // PRODUITS comes first, and COMMANDES must exist already, because the table of lines refers to
    // both. The price is repeated on the line, so a line may differ from the catalogue.
    exec(query, QStringLiteral("CREATE TABLE PRODUITS (ID INTEGER NOT NULL PRIMARY KEY, "
                               "LIBELLE VARCHAR(60) NOT NULL, PRIX_UNITAIRE NUMERIC(15, 2) NOT "
                               "NULL)"));
    // The foreign key's own index finds an order's lines on Firebird; the others need one.
    exec(query, QStringLiteral("CREATE TABLE LIGNES_COMMANDE (ID INTEGER NOT NULL PRIMARY KEY, "
                               "COMMANDE_ID INTEGER NOT NULL REFERENCES COMMANDES (ID), "
                               "PRODUIT_ID INTEGER NOT NULL REFERENCES PRODUITS (ID), "
                               "QUANTITE INTEGER NOT NULL, PRIX_UNITAIRE NUMERIC(15, 2) NOT "
                               "NULL)"));
    // Firebird indexes a foreign key by itself, while SQLite and PostgreSQL do not; without this
    // index, finding the lines of one order there would scan the whole table.
    if (connection.driverName() != QLatin1String("QIBASE"))
        exec(query, QStringLiteral("CREATE INDEX LIGNES_COMMANDE_COMMANDE ON LIGNES_COMMANDE "
                                   "(COMMANDE_ID)"));
    // SQLite's generators are rows of a table that the database component makes when needed.
    if (connection.driverName() != QLatin1String("QSQLITE"))
        for (const char *generator : generators)
            exec(query, QStringLiteral("CREATE SEQUENCE %1").arg(QLatin1String(generator)));
}

void insertProducts(QSqlQuery &query)
{
    prepare(query, QStringLiteral("INSERT INTO PRODUITS (ID, LIBELLE, PRIX_UNITAIRE) "
                                  "VALUES (?, ?, ?)"));
    // Keys start at 1, so a product's ID is its index plus one; Fill uses the same rule when it
    // writes PRODUIT_ID. The statement is prepared once and run for each product.
    for (size_t i = 0; i < products.size(); ++i) {
        query.bindValue(0, int(i) + 1);
        query.bindValue(1, QString::fromUtf8(products[i].label));
        query.bindValue(2, products[i].cents / 100.0);
        run(query);
    }
}

// Names are compared without case because databases fold unquoted names differently: Firebird
// stores COMMANDES in upper case, PostgreSQL as commandes.
bool hasTable(const QSqlDatabase &connection, const QString &name)
{
    for (const QString &table : connection.tables())
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void CreateFirebirdFile(const QString &path, const QString &user)
{
    // Looks the tool up on the PATH first, so that a machine without it gets a message naming the
    // package rather than a bare start failure.
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        throw zel::Exception(QStringLiteral("Cannot create the sample database: isql-fb is not "
                                            "installed (package firebird3.0-utils)"));
    QProcess process;
    // Errors written to standard error must land in the same stream as the output, since readAll
    // below supplies the text of the exception.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // With -b isql stops at the first error and ends with a non-zero exit code, which the test
    // below depends on; -q drops the greeting.
    process.start(isql, {QStringLiteral("-q"), QStringLiteral("-b")});
    // The dialect is set before the database is created, which takes it over; in dialect 3 a DATE
    // holds a day without a time. Both values go through one arg call, so a %2 inside the path is
    // not mistaken for a placeholder.
    process.write(QStringLiteral("SET SQL DIALECT 3;\nCREATE DATABASE %1 USER %2 PAGE_SIZE 8192 "
                                 "DEFAULT CHARACTER SET UTF8;\n")
                      .arg(sqlString(path), sqlString(user))
                      .toUtf8());
    // Closing the input lets isql see the end of its script and exit; without it the wait would
    // run to its limit.
    process.closeWriteChannel();
    // Waits up to 120 seconds. The result is also false when the process could not start, and then
    // there is no output to show, hence errorString in the message instead.
    const bool finished = process.waitForFinished(120000);
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw zel::Exception(
            QStringLiteral("Cannot create the sample database %1: %2")
                .arg(path, finished ? QString::fromLocal8Bit(process.readAll()).trimmed()
                                    : process.errorString()));
}

bool HasOrders(const QSqlDatabase &connection)
{
    return hasTable(connection, QStringLiteral("COMMANDES"));
}

void PrepareOrderEntry(zel::TIBDatabase &database)
{
    // A QSqlDatabase is a handle that shares its connection with its copies, so the transaction
    // below runs on the component's own connection.
    QSqlDatabase connection = database.Connection();
    if (!hasTable(connection, QStringLiteral("LIGNES_COMMANDE"))) {
        // A sample made before orders had lines: each order gets one line of its whole amount.
        QSqlQuery query(connection);
        // The tables are made before the transaction starts, because Firebird does not let rows go
        // into a table until its creation is committed.
        createLineTables(query, connection);
        if (!connection.transaction())
            throw zel::Exception(QStringLiteral("Cannot create the sample orders: %1")
                                     .arg(connection.lastError().text()));
        try {
            insertProducts(query);
            prepare(query, QStringLiteral("INSERT INTO PRODUITS (ID, LIBELLE, PRIX_UNITAIRE) "
                                          "VALUES (?, ?, 0)"));
            // One extra product stands for the old orders: with 24 in the list it gets ID 25. Its
            // catalogue price is 0 because the amount is on the line.
            query.bindValue(0, int(products.size()) + 1);
            query.bindValue(1, QStringLiteral("Reprise de la commande"));
            run(query);
            // Each order gives exactly one line, so the order's ID can serve as the line's ID as
            // well. COALESCE turns an amount left null into 0, since PRIX_UNITAIRE does not accept
            // null.
            exec(query, QStringLiteral("INSERT INTO LIGNES_COMMANDE (ID, COMMANDE_ID, PRODUIT_ID, "
                                       "QUANTITE, PRIX_UNITAIRE) SELECT ID, ID, %1, 1, "
                                       "COALESCE(MONTANT, 0) FROM COMMANDES")
                            .arg(products.size() + 1));
        } catch (...) {
            // Undoes the rows written so far, then passes the same exception on, with its message,
            // to the caller.
            connection.rollback();
            throw;
        }
        if (!connection.commit())
            throw zel::Exception(QStringLiteral("Cannot create the sample orders: %1")
                                     .arg(connection.lastError().text()));
    }
    // Each generator hands out keys above those the table holds.
    for (size_t i = 0; i < generators.size(); ++i) {
        // MAX over an empty table gives one row holding null, which toLongLong reads as 0, so a
        // generator at 1 or above is left where it is.
        QSqlQuery query(connection);
        exec(query, QStringLiteral("SELECT MAX(ID) FROM %1").arg(QLatin1String(keyedTables[i])));
        const qint64 highest = query.next() ? query.value(0).toLongLong() : 0;
        // Ends the reading before the generator is used on the same connection.
        query.finish();
        const QString generator = QLatin1String(generators[i]);
        // Taking a key is how the current value is learnt, so each call uses one up. With a
        // highest ID of 500 and a first key of 1, the step is 500 - 1 + 1 = 500: the generator
        // stands at 501 and the next key taken is 502.
        const qint64 next = database.Gen_Id(generator, 1);
        if (next <= highest)
            database.Gen_Id(generator, highest - next + 1);
    }
}

void Fill(QSqlDatabase &connection, int orderCount, QDate lastDay)
{
    QSqlQuery query(connection);
    exec(query, QStringLiteral("CREATE TABLE CLIENTS (ID INTEGER NOT NULL PRIMARY KEY, "
                               "NOM VARCHAR(40), PRENOM VARCHAR(40), VILLE VARCHAR(40))"));
    // CLIENT_ID carries no foreign key; it is valid because the orders below draw it from 1 to
    // customerCount.
    exec(query, QStringLiteral("CREATE TABLE COMMANDES (ID INTEGER NOT NULL PRIMARY KEY, "
                               "NUMERO INTEGER NOT NULL, CLIENT_ID INTEGER NOT NULL, "
                               "DATE_COMMANDE DATE NOT NULL, MONTANT DOUBLE PRECISION, "
                               "LIVREE SMALLINT NOT NULL)"));
    // Date first, then ID, lets a range of days be read in a fixed order even when many orders
    // share a day.
    exec(query, QStringLiteral("CREATE INDEX COMMANDES_DATE ON COMMANDES (DATE_COMMANDE, ID)"));
    createLineTables(query, connection);

    // Rows are written after the tables are committed, as Firebird requires, and in one
    // transaction, which spares a commit for each insert.
    if (!connection.transaction())
        throw zel::Exception(QStringLiteral("Cannot create the sample orders: %1")
                                 .arg(connection.lastError().text()));
    try {
        Sequence random;
        // One customer for 50 orders: 120000 orders give 2400. The minimum of 1 keeps a count
        // below 50 from leaving no customers and a bound of 0 for Next.
        const int customerCount = std::max(orderCount / 50, 1);
        prepare(query, QStringLiteral("INSERT INTO CLIENTS (ID, NOM, PRENOM, VILLE) "
                                      "VALUES (?, ?, ?, ?)"));
        for (int id = 1; id <= customerCount; ++id) {
            query.bindValue(0, id);
            // The order of the draws is part of the result: one more or one fewer call to Next
            // anywhere here changes the rows that follow.
            query.bindValue(1, QString::fromUtf8(lastNames[random.Next(lastNames.size())]));
            query.bindValue(2, QString::fromUtf8(firstNames[random.Next(firstNames.size())]));
            query.bindValue(3, QString::fromUtf8(towns[random.Next(towns.size())]));
            run(query);
        }
        insertProducts(query);
        // Both ends count, so lastDay itself can be drawn: days is 1095, or 1096 with a leap day
        // in the span, and the offsets run from 0 to days - 1.
        const QDate firstDay = lastDay.addYears(-3).addDays(1);
        const auto days = quint32(firstDay.daysTo(lastDay) + 1);
        // Must follow insertProducts, which prepares its own statement on this same query.
        prepare(query, QStringLiteral("INSERT INTO COMMANDES (ID, NUMERO, CLIENT_ID, "
                                      "DATE_COMMANDE, MONTANT, LIVREE) VALUES (?, ?, ?, ?, ?, ?)"));
        // A second query, because orders and lines are inserted in turn and each statement has to
        // stay prepared.
        QSqlQuery lines(connection);
        prepare(lines, QStringLiteral("INSERT INTO LIGNES_COMMANDE (ID, COMMANDE_ID, PRODUIT_ID, "
                                      "QUANTITE, PRIX_UNITAIRE) VALUES (?, ?, ?, ?, ?)"));
        int lineId = 0;
        for (int id = 1; id <= orderCount; ++id) {
            const QDate day = firstDay.addDays(random.Next(days));
            query.bindValue(0, id);
            // The number is 100000 plus the key, the rule that the entry form also follows for new
            // orders.
            query.bindValue(1, 100000 + id);
            query.bindValue(2, int(random.Next(quint32(customerCount))) + 1);
            query.bindValue(3, day);
            // Older orders are mostly delivered, recent ones mostly not.
            query.bindValue(5, random.Next(100) < (day.daysTo(lastDay) > 30 ? 95u : 30u) ? 1 : 0);
            // The order's amount is what its lines come to, counted in cents to stay exact.
            struct TLine
            {
                quint32 product;
                int quantity;
            };
            // One to three lines; the same product may come up twice in an order.
            std::vector<TLine> orderLines(1 + random.Next(3));
            qint64 cents = 0;
            for (TLine &line : orderLines) {
                line.product = random.Next(quint32(products.size()));
                // Articles above 100 euros are ordered by one or two, the others by one to eight.
                line.quantity = 1 + int(random.Next(products[line.product].cents > 10000 ? 2 : 8));
                // For example, 3 at 549 and 1 at 28900 make 1647 + 28900 = 30547 cents, stored as
                // 305.47.
                cents += qint64(line.quantity) * products[line.product].cents;
            }
            query.bindValue(4, double(cents) / 100.0);
            // The order goes in before its lines, whose foreign key needs it; that is why the
            // lines are drawn into a vector first and the amount is bound last.
            run(query);
            for (const TLine &line : orderLines) {
                // The counter runs on across orders, so the lines' keys are unique in the table.
                lines.bindValue(0, ++lineId);
                lines.bindValue(1, id);
                lines.bindValue(2, int(line.product) + 1);
                lines.bindValue(3, line.quantity);
                lines.bindValue(4, products[line.product].cents / 100.0);
                run(lines);
            }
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
