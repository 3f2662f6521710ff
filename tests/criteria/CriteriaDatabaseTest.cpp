/*
 * Runs the SQL of a criterion on a real table and computes the expected rows in C++, so that a
 * test can compare the two. Both sides start from People: CreateTables inserts it through other_,
 * and Kept filters it in memory. Selected queries through database_, which SetUp has to open
 * first. Results are sets of ids, so row order plays no part.
 */
#include "CriteriaDatabaseTest.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zel::test {

const QList<Person> &CriteriaDatabaseTest::People()
{
    static const QList<Person> people = [] {
        const QVariant none;
        // Many rows are near twins that differ in one respect, such as case, accents, an outer
        // space or a cent. Rows 17 and 18 tell a literal underscore from a wildcard: LIKE 'a_b'
        // without an escape matches both "a_b" and "axb". The ids must stay distinct, being the
        // primary key and all that the result sets hold.
        QList<Person> list = {
            {1, QStringLiteral("Dupont"), QStringLiteral("Paris"), 12.5},
            {2, QStringLiteral("DUPONT"), QStringLiteral("Lyon"), 12.49},
            {3, QStringLiteral("dupond"), QStringLiteral("Paris"), 0.0},
            {4, QStringLiteral("Dupont "), QStringLiteral("Nice"), 1250.0},
            {5, QStringLiteral(" Dupont"), QStringLiteral("Nice"), 1250.01},
            {6, QStringLiteral("Éric"), QStringLiteral("Saint-Étienne"), -3.0},
            {7, QStringLiteral("éric"), QStringLiteral("Saint-Étienne"), 100.0},
            {8, QStringLiteral("Eric"), QStringLiteral("L'Haÿ-les-Roses"), 999999.99},
            {9, QStringLiteral("Œuvre"), QStringLiteral("L'Haÿ-les-Roses"), none},
            {10, QStringLiteral("chœur"), QStringLiteral("Orléans"), 0.5},
            {11, QStringLiteral("Ça va"), QStringLiteral("Orléans"), 1.0},
            {12, QStringLiteral("garçon"), QStringLiteral("Paris"), 2.0},
            {13, QStringLiteral("O'Brien"), QStringLiteral("Paris"), 3.0},
            {14, QStringLiteral("d'Artagnan"), QStringLiteral("Lyon"), 4.0},
            {15, QStringLiteral("100%"), QStringLiteral("Lyon"), 5.0},
            {16, QStringLiteral("100 pour cent"), QStringLiteral("Lyon"), 6.0},
            {17, QStringLiteral("a_b"), QStringLiteral("Lyon"), 7.0},
            {18, QStringLiteral("axb"), QStringLiteral("Lyon"), 8.0},
            {19, QStringLiteral("C:\\dossier"), QStringLiteral("Lyon"), 9.0},
            {20, QStringLiteral("x' OR '1'='1"), QStringLiteral("Lyon"), 10.0},
            {21, QStringLiteral("Ελλάδα"), QStringLiteral("Nice"), 11.0},
            {22, QStringLiteral("ΕΛΛΆΔΑ"), QStringLiteral("Nice"), 12.0},
            {23, QStringLiteral("Москва"), QStringLiteral("Nice"), 13.0},
            {24, QStringLiteral("東京😀"), QStringLiteral("Nice"), 14.0},
            {25, none, QStringLiteral("Nice"), 15.0},
            {26, QString(""), QStringLiteral("Nice"), 16.0},
            {27, QStringLiteral("ÀÉÈÙÂÊÎÔÛËÏÜŸÇ"), QStringLiteral("Paris"), 17.0},
            {28, QStringLiteral("àéèùâêîôûëïüÿç"), QStringLiteral("Paris"), 18.0},
        };
        return list;
    }();
    return people;
}

void CriteriaDatabaseTest::CreateTables()
{
    Exec(QStringLiteral("CREATE TABLE PEOPLE (ID INTEGER NOT NULL PRIMARY KEY, NOM VARCHAR(60), "
                        "VILLE VARCHAR(60), MONTANT DOUBLE PRECISION)"));
    QSqlQuery insert(other_);
    ASSERT_TRUE(insert.prepare(
        QStringLiteral("INSERT INTO PEOPLE (ID, NOM, VILLE, MONTANT) VALUES (?, ?, ?, ?)")));
    for (const Person &person : People()) {
        insert.bindValue(0, person.id);
        // The missing name of row 25 is an untyped QVariant in the list; it is bound as a null
        // that carries the column's type.
        insert.bindValue(1, person.name.isNull() ? QVariant(QMetaType::fromType<QString>())
                                                 : person.name);
        insert.bindValue(2, person.town);
        insert.bindValue(3, person.amount.isNull() ? QVariant(QMetaType::fromType<double>())
                                                   : person.amount);
        ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
    }
}

void CriteriaDatabaseTest::SetUp()
{
    ItemsDatabaseTest::SetUp();
    // A skip or fatal assertion in the base class returns only from the function it occurs in, so
    // it has to be tested for here.
    if (IsSkipped() || HasFatalFailure())
        return;
    database_->Open();
}

QSet<int> CriteriaDatabaseTest::Selected(IZELCriteria &criteria)
{
    QString where;
    criteria.AddSQLClause(where);
    QString sql = QStringLiteral("SELECT ID FROM PEOPLE");
    // A criterion that adds no clause restricts nothing: the query then runs without WHERE and
    // gives all 28 ids.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    QSqlQuery query(database_->Connection());
    QSet<int> ids;
    if (!query.exec(sql)) {
        // A fatal assertion cannot be used in a function that returns a value, so a failed query
        // is recorded and gives an empty set.
        ADD_FAILURE() << sql.left(300).toStdString() << ": "
                      << query.lastError().text().toStdString();
        return ids;
    }
    while (query.next())
        ids.insert(query.value(0).toInt());
    return ids;
}

// The predicate must treat nulls as SQL does: the null amount of row 9 converts to 0.0 and would
// pass a test for less than 1, while the database leaves that row out.
QSet<int> CriteriaDatabaseTest::Kept(const std::function<bool(const Person &)> &keep)
{
    QSet<int> ids;
    for (const Person &person : People())
        if (keep(person))
            ids.insert(person.id);
    return ids;
}

} // namespace zel::test
