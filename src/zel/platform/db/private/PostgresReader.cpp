/*
 * Runs one SELECT over libpq and turns its text-form result into typed record columns. Open lays
 * the variants out as libpq's parameter arrays, executes inside the caller's run wrapper, maps
 * each result column's type number to a field type and hands the result to a cursor. The cursor
 * then parses cells into the record store, up to a limit of rows per call, and keeps its place
 * between calls. When a cell does not parse as its column's type, the column turns to text and the
 * field definition follows it.
 */
#include <zel/platform/db/private/PostgresReader.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/private/TemporalText.h>

#include <QDateTime>
#include <charconv>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <vector>

namespace zel {

namespace {

// The type numbers of pg_type that have a field type of their own.
enum TPostgresType : Oid {
    boolType = 16,
    byteaType = 17,
    nameType = 19,
    int8Type = 20,
    int2Type = 21,
    int4Type = 23,
    textType = 25,
    oidType = 26,
    float4Type = 700,
    float8Type = 701,
    bpcharType = 1042,
    varcharType = 1043,
    dateType = 1082,
    timeType = 1083,
    timestampType = 1114,
    numericType = 1700,
};

struct TResultDeleter
{
    void operator()(PGresult *result) const { PQclear(result); }
};
using TResult = std::unique_ptr<PGresult, TResultDeleter>;

TFieldType fieldTypeOf(Oid type)
{
    switch (type) {
    case boolType:
        return ftBoolean;
    case byteaType:
        return ftBlob;
    case int2Type:
        return ftSmallint;
    case int4Type:
        return ftInteger;
    case int8Type:
    // An oid is an unsigned 32-bit number, so one above 2147483647 would not fit a signed 32-bit
    // integer.
    case oidType:
        return ftLargeint;
    case numericType:
        // Only a first choice: Open changes it to ftFMTBcd when the declared precision is absent
        // or above 18.
        return ftBCD;
    case float4Type:
    case float8Type:
        return ftFloat;
    case dateType:
        return ftDate;
    case timeType:
        return ftTime;
    case timestampType:
        return ftDateTime;
    default:
        return ftString;
    }
}

// Takes the message from the result, or from the connection when there is no result at all, and
// ends in one of two exceptions depending on whether the connection still stands.
[[noreturn]] void fail(PGconn *connection, const PGresult *result)
{
    QString reason = QString::fromUtf8(result != nullptr ? PQresultErrorMessage(result)
                                                         : PQerrorMessage(connection))
                         .trimmed();
    if (reason.startsWith(QLatin1String("ERROR:")))
        reason = reason.mid(6).trimmed();
    // Asked before the general error is raised, so that a caller can tell a dead connection from a
    // statement the server refused.
    if (PQstatus(connection) != CONNECTION_OK)
        throw EConnectionLost(QStringLiteral("Cannot open the query"), reason);
    throw EDatabaseError(QStringLiteral("Cannot open the query: ") + reason);
}

// The names of the tables that the result's columns come from, asked once for those that known
// holds not yet; a table keeps its number for its life.
std::map<Oid, QString> tableNames(PGconn *connection, const PGresult *result,
                                  std::map<Oid, QString> &known)
{
    std::map<Oid, QString> names;
    QStringList wanted;
    for (int i = 0; i < PQnfields(result); ++i) {
        const Oid table = PQftable(result, i);
        // A column that is an expression has no table number, and a table already in names is
        // either resolved or waiting in wanted.
        if (table == InvalidOid || names.count(table))
            continue;
        if (const auto found = known.find(table); found != known.end()) {
            names[table] = found->second;
            continue;
        }
        // Enters an empty name at once: a second column of the same table is then skipped above,
        // and the name stays empty if the catalog gives none.
        names[table];
        wanted << QString::number(table);
    }
    if (wanted.isEmpty())
        return names;
    // The list holds plain numbers, so it needs no quoting: tables 16384 and 16390 give IN
    // (16384,16390).
    const QByteArray sql =
        "SELECT oid, relname FROM pg_class WHERE oid IN (" + wanted.join(u',').toLatin1() + ')';
    const TResult found(PQexec(connection, sql.constData()));
    // A failed lookup raises nothing: the names stay empty and known is left as it was, so a later
    // query asks for these tables again.
    if (PQresultStatus(found.get()) == PGRES_TUPLES_OK)
        for (int row = 0; row < PQntuples(found.get()); ++row) {
            const Oid table = Oid(std::strtoul(PQgetvalue(found.get(), row, 0), nullptr, 10));
            names[table] = known[table] = QString::fromUtf8(PQgetvalue(found.get(), row, 1));
        }
    return names;
}

// The parameters as libpq takes them: text, or bytes in binary form.
struct TParameters
{
    // Fills the vectors in step, one entry per value, so that index i in each of them describes
    // parameter $i+1.
    explicit TParameters(const QVariantList &values)
    {
        for (const QVariant &value : values) {
            const bool null = !value.isValid() || value.isNull();
            // Format 1 is binary and 0 is text, so bytes travel raw, with no escaping.
            formats.push_back(value.typeId() == QMetaType::QByteArray ? 1 : 0);
            // A null keeps an empty place in texts to hold the indexes together. Floating-point
            // values are written with 17 significant digits, enough to read back as the same
            // double: 0.1 goes as 0.10000000000000001.
            if (null)
                texts.emplace_back();
            else if (value.typeId() == QMetaType::QByteArray)
                texts.push_back(value.toByteArray());
            else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
                texts.push_back(QByteArray::number(value.toDouble(), 'g', 17));
            else if (value.typeId() == QMetaType::Bool)
                texts.push_back(value.toBool() ? "true" : "false");
            else if (value.typeId() == QMetaType::QDate)
                texts.push_back(value.toDate().toString(Qt::ISODate).toLatin1());
            else if (value.typeId() == QMetaType::QTime)
                texts.push_back(value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toLatin1());
            else
                texts.push_back(value.toString().toUtf8());
            nulls.push_back(null);
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            // A null pointer is what libpq reads as SQL NULL. An empty text still has a non-null
            // pointer, so it arrives as an empty string.
            pointers.push_back(nulls[i] ? nullptr : texts[i].constData());
            lengths.push_back(int(texts[i].size()));
        }
    }

    std::vector<QByteArray> texts;
    std::vector<bool> nulls;
    // These point into texts, so the object must outlive the call that sends them and texts must
    // not change in between.
    std::vector<const char *> pointers;
    std::vector<int> lengths;
    std::vector<int> formats;
};

template <typename T> bool number(const char *text, int length, T &value)
{
    const auto [end, error] = std::from_chars(text, text + length, value);
    // Parsing must also have used up the whole text: "12.5" read as an integer stops at the point
    // and is refused rather than cut to 12.
    return error == std::errc() && end == text + length;
}

class TPostgresCursor : public TRecordCursor
{
public:
    TPostgresCursor(std::vector<TFieldDef> defs, TResult result, std::vector<Oid> types)
        : TRecordCursor(std::move(defs))
        , result_(std::move(result))
        , types_(std::move(types))
        , rows_(PQntuples(result_.get()))
    {}

protected:
    qsizetype ReadRows(TRecordStore &records, qsizetype limit) override
    {
        const int columns = int(types_.size());
        qsizetype read = 0;
        // The test is for inequality, so a negative limit never stops the loop and the remaining
        // rows are all read.
        for (; read != limit && row_ < rows_; ++read, ++row_)
            for (int i = 0; i < columns; ++i)
                Append(records.Column(i), i);
        // Checked after the loop, so the call that takes the last row also marks the end. Ten rows
        // read with a limit of 4 come as 4, 4 and 2, and the third call sets it.
        if (row_ == rows_)
            SetAtEnd();
        // Append may have turned a column to text during this call, so the definitions are brought
        // into line with what the columns now hold.
        for (int i = 0; i < columns; ++i) {
            TFieldDef &def = Defs()[size_t(i)];
            if (BaseFieldType(def.DataType()) != records.Column(i).Type())
                def.SetDataType(records.Column(i).Type());
        }
        return read;
    }

    void Release() override { result_.reset(); }

private:
    void Append(TColumn &column, int index)
    {
        PGresult *result = result_.get();
        // Must come before the value is read, since libpq gives an empty string for a null and the
        // two would look alike.
        if (PQgetisnull(result, row_, index)) {
            column.AppendNull();
            return;
        }
        const char *text = PQgetvalue(result, row_, index);
        const int length = PQgetlength(result, row_, index);
        // The column's present type decides, not the type the server reported, so cells that
        // follow a change to text are taken as text too.
        switch (column.Type()) {
        case ftInteger:
        case ftLargeint: {
            qint64 value = 0;
            if (number(text, length, value)) {
                column.AppendInteger(value);
                return;
            }
            // Leaves the switch for the fallback at the end, which keeps the same cell as text.
            break;
        }
        case ftFloat: {
            double value = 0;
            if (number(text, length, value)) {
                column.AppendFloat(value);
                return;
            }
            break;
        }
        case ftBoolean:
            // The server writes a boolean as t or f in text form.
            column.AppendInteger(*text == 't' ? 1 : 0);
            return;
        case ftDate:
        case ftTime:
        case ftDateTime: {
            using TemporalText::TForm;
            const QByteArrayView view(text, length);
            qint64 value = 0;
            const bool parsed =
                column.Type() == ftDate   ? TemporalText::ParseDate(view, TForm::Stored, value)
                : column.Type() == ftTime ? TemporalText::ParseTime(view, TForm::Stored, value)
                                          : TemporalText::ParseDateTime(view, TForm::Stored, value);
            if (parsed) {
                column.AppendInteger(value);
                return;
            }
            break;
        }
        case ftBlob: {
            size_t size = 0;
            // Decodes the server's text form of bytea: \x4869 becomes the two bytes "Hi". The
            // length comes back in size because the bytes may contain zeros.
            unsigned char *bytes =
                PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
            column.AppendBytes(
                QByteArrayView(reinterpret_cast<const char *>(bytes), qsizetype(size)));
            PQfreemem(bytes);
            return;
        }
        default:
            column.AppendBytes(QByteArrayView(text, length));
            return;
        }
        // A value that its type's form does not hold (infinity, NaN as text): the column turns
        // to text, which holds every value.
        column.Retype(ftString);
        column.AppendBytes(QByteArrayView(text, length));
    }

    // Declared before rows_, which the constructor counts from it: members are initialised in the
    // order of declaration, not of the initialiser list.
    TResult result_;
    std::vector<Oid> types_;
    int rows_;
    // The next row to read, kept from one ReadRows call to the next.
    int row_ = 0;
};

} // namespace

TRecordCursorPtr PostgresReader::Open(pg_conn *connection, const QString &sql,
                                      const QVariantList &values,
                                      const std::function<bool(const std::function<bool()> &)> &run,
                                      std::map<unsigned, QString> &knownTables)
{
    const QByteArray statement = sql.toUtf8();
    const TParameters parameters(values);
    TResult result;
    std::map<Oid, QString> tables;
    const bool ran = run([&] {
        // No parameter types are given, so the server infers them. The last argument, 0, asks for
        // every column in text form, which Append relies on.
        result.reset(PQexecParams(connection, statement.constData(), int(values.size()), nullptr,
                                  parameters.pointers.data(), parameters.lengths.data(),
                                  parameters.formats.data(), 0));
        // False tells run that the statement failed; the result is kept outside the lambda so that
        // its message can still be read afterwards.
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
            return false;
        tables = tableNames(connection, result.get(), knownTables);
        return true;
    });
    if (!ran) {
        // A statement such as an UPDATE without RETURNING succeeds but has no rows, so the server
        // has no error text to pass on.
        if (PQresultStatus(result.get()) == PGRES_COMMAND_OK)
            throw EDatabaseError(
                QStringLiteral("Cannot open the query: the statement returns no records"));
        fail(connection, result.get());
    }
    std::vector<TFieldDef> defs;
    std::vector<Oid> types;
    for (int i = 0; i < PQnfields(result.get()); ++i) {
        const Oid type = PQftype(result.get(), i);
        const TFieldType fieldType = fieldTypeOf(type);
        const int modifier = PQfmod(result.get(), i);
        // The modifier of these types is the declared length plus 4: varchar(20) has 24 and gives
        // 20, while one without a length has -1 and gives 0.
        const int size =
            (type == varcharType || type == bpcharType) && modifier >= 4 ? modifier - 4 : 0;
        const Oid table = PQftable(result.get(), i);
        TFieldDef &def = defs.emplace_back(QString::fromUtf8(PQfname(result.get(), i)), fieldType,
                                           fieldType == ftString ? size : 0,
                                           table != InvalidOid ? tables[table] : QString());
        // A numeric's modifier holds its digits and scale; one without (any number of digits)
        // reads as the decimal of no fixed size.
        if (type == numericType && modifier >= 4)
            def.SetDecimals(((modifier - 4) >> 16) & 0xffff, (modifier - 4) & 0xffff);
        // For numeric(10,2) the modifier is 655366; less 4, its high half is 10 and its low half
        // 2, so it stays ftBCD. A numeric(19,2) becomes ftFMTBcd.
        if (type == numericType && (def.Precision() == 0 || def.Precision() > 18))
            def.SetDataType(ftFMTBcd);
        types.push_back(type);
    }
    return TRecordCursorPtr(
        new TPostgresCursor(std::move(defs), std::move(result), std::move(types)));
}

} // namespace zel
