/*
 * Reads table columns, primary keys and declared precisions from Firebird's system tables and
 * turns them into Qt's SQL records. Column rows are first put into an XSQLVAR, so that
 * FirebirdValues derives types and lengths from them as from a descriptor entry. PrimaryIndex
 * builds on TableRecord for the full description of its key columns. A query that fails gives an
 * empty result, not an error.
 */
#include <zel/platform/db/private/FirebirdCatalog.h>

#include <zel/platform/db/private/FirebirdValues.h>

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <ibase.h>

namespace zel::FirebirdCatalog {

namespace {

// The columns of a table, described as the engine describes the columns of a statement.
const char *const columnsQuery =
    "SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE, F.RDB$FIELD_LENGTH, "
    "F.RDB$CHARACTER_SET_ID, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_PRECISION, F.RDB$DIMENSIONS, "
    "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
    "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
    "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION";

// One row for each column of the key, in key order, with the name of the index repeated in each.
const char *const keyQuery =
    "SELECT S.RDB$FIELD_NAME, C.RDB$INDEX_NAME FROM RDB$RELATION_CONSTRAINTS C "
    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
    "WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND C.RDB$RELATION_NAME = ? "
    "ORDER BY S.RDB$FIELD_POSITION";

const char *const precisionQuery =
    "SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_PRECISION FROM RDB$RELATION_FIELDS RF "
    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
    "WHERE RF.RDB$RELATION_NAME = ? AND F.RDB$FIELD_SCALE < 0";

// A type code of the system tables as the SQL type of a descriptor entry.
short sqlTypeOf(int storedType, int dimensions)
{
    // Tested first, because for an array column the stored type is that of its elements.
    if (dimensions > 0)
        return SQL_ARRAY;
    switch (storedType) {
    case blr_short:
        return SQL_SHORT;
    case blr_long:
        return SQL_LONG;
    case blr_int64:
        return SQL_INT64;
    case blr_float:
        return SQL_FLOAT;
    case blr_double:
    case blr_d_float:
        return SQL_DOUBLE;
    case blr_sql_date:
        return SQL_TYPE_DATE;
    case blr_sql_time:
        return SQL_TYPE_TIME;
    case blr_timestamp:
        return SQL_TIMESTAMP;
    case blr_text:
        return SQL_TEXT;
    case blr_varying:
    case blr_cstring:
        return SQL_VARYING;
    case blr_bool:
        return SQL_BOOLEAN;
    case blr_blob:
        return SQL_BLOB;
    default:
        return 0;
    }
}

// The query takes ownership of the driver's result, so no QSqlDatabase is needed. Forward-only is
// set before the query runs, as it shapes how rows are kept. The outcome of prepare isn't
// returned; callers look at exec.
QSqlQuery prepared(const QSqlDriver &driver, const char *sql)
{
    QSqlQuery query(driver.createResult());
    query.setForwardOnly(true);
    query.prepare(QString::fromLatin1(sql));
    return query;
}

// The value numbers follow the select list of columnsQuery, from 0 for the name to 8 for the null
// flag; a change to one needs the same change to the other.
QSqlField fieldOf(const QSqlQuery &row, const QString &table)
{
    XSQLVAR var{};
    var.sqltype = sqlTypeOf(row.value(1).toInt(), row.value(7).toInt());
    var.sqlscale = short(row.value(2).toInt());
    var.sqllen = short(row.value(3).toInt());
    const bool isText = var.sqltype == SQL_TEXT || var.sqltype == SQL_VARYING;
    // A descriptor entry carries the character set of a text in its subtype, which the system
    // tables keep in a column of its own.
    var.sqlsubtype = short(isText ? row.value(4).toInt() : row.value(5).toInt());
    QSqlField field(row.value(0).toString().trimmed(), FirebirdValues::MetaTypeOf(var), table);
    // For a decimal, length means digits and precision means decimals: NUMERIC(9, 2) has scale -2
    // and gives 9 and 2. When no precision is stored, the most digits the type can hold stand in.
    if (var.sqlscale < 0) {
        const int precision = row.value(6).toInt();
        field.setLength(precision > 0 ? precision : FirebirdValues::MostDigits(var));
        field.setPrecision(-var.sqlscale);
    } else {
        const int characters = FirebirdValues::CharacterLength(var);
        field.setLength(characters > 0 ? characters : var.sqllen);
        field.setPrecision(0);
    }
    field.setRequiredStatus(row.value(8).toInt() != 0 ? QSqlField::Required : QSqlField::Optional);
    field.setSqlType(var.sqltype);
    return field;
}

} // namespace

QString StoredName(const QString &identifier)
{
    // A quoted name keeps its case and its doubled quotes become single, so "My""Table" gives
    // My"Table; an unquoted orders gives ORDERS. The size test keeps a lone quote from counting as
    // both ends.
    if (identifier.size() >= 2 && identifier.startsWith(u'"') && identifier.endsWith(u'"'))
        return identifier.mid(1, identifier.size() - 2)
            .replace(QLatin1String("\"\""), QLatin1String("\""));
    return identifier.toUpper();
}

QSqlRecord TableRecord(const QSqlDriver &driver, const QString &table)
{
    QSqlRecord record;
    QSqlQuery query = prepared(driver, columnsQuery);
    query.addBindValue(StoredName(table));
    if (!query.exec())
        return record;
    while (query.next())
        record.append(fieldOf(query, table));
    return record;
}

QSqlIndex PrimaryIndex(const QSqlDriver &driver, const QString &table)
{
    QSqlIndex index(table);
    QSqlQuery query = prepared(driver, keyQuery);
    query.addBindValue(StoredName(table));
    if (!query.exec())
        return index;
    const QSqlRecord columns = TableRecord(driver, table);
    while (query.next()) {
        // The system tables pad names with spaces, which would defeat the lookup.
        const QString name = query.value(0).toString().trimmed();
        const int column = columns.indexOf(name);
        // A key column that TableRecord didn't deliver still gets its place in the index, by name
        // and without a type.
        index.append(column >= 0 ? columns.field(column) : QSqlField(name, QMetaType(), table));
        index.setName(query.value(1).toString().trimmed());
    }
    return index;
}

// relation is bound as it stands, without StoredName, so it must already be in its stored form.
std::map<QString, int> DeclaredPrecisions(const QSqlDriver &driver, const QString &relation)
{
    std::map<QString, int> precisions;
    if (relation.isEmpty())
        return precisions;
    QSqlQuery query = prepared(driver, precisionQuery);
    query.addBindValue(relation);
    if (!query.exec())
        return precisions;
    // A null precision is entered as 0.
    while (query.next())
        precisions[query.value(0).toString().trimmed()] = query.value(1).toInt();
    return precisions;
}

} // namespace zel::FirebirdCatalog
