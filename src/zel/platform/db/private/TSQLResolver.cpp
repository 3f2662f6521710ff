/*
 * Writes the changes of a delta to one table, each as at most one INSERT, UPDATE or DELETE. Apply
 * is the whole run: Begin, ApplyChanges over all indices, End; a caller may also take these steps
 * itself. ApplyChanges first has Describe settle the table name, the key and the column flags that
 * the later steps share. ApplyChange then reduces a change to a shape string, finds or prepares
 * the plan for that shape in plans_, binds the values and runs it. When it fails, ReadCurrent
 * fetches the row as the database now has it. End drops the plans.
 */
#include <zel/platform/db/private/TSQLResolver.h>

#include <zel/platform/core/TRollbackGuard.h>
#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/IProviderSupport.h>
#include <zel/platform/db/private/SQLStatements.h>
#include <zel/platform/db/private/engines/TEngine.h>

#include <zel/platform/core/Exceptions.h>

#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <numeric>

namespace zel {

namespace {

const QString changeSavepoint = QStringLiteral("ZEL_CHANGE");
const QString applySavepoint = QStringLiteral("ZEL_APPLY");

// Strips the outer double quotes and makes each doubled quote inside a single one, so "A""B"
// becomes A"B. A name without quotes at both ends comes back unchanged. Describe needs the bare
// name to compare it with the fields' origins.
QString unquoted(const QString &identifier)
{
    if (identifier.size() >= 2 && identifier.startsWith(u'"') && identifier.endsWith(u'"'))
        return identifier.mid(1, identifier.size() - 2)
            .replace(QLatin1String("\"\""), QLatin1String("\""));
    return identifier;
}

bool containsName(const QStringList &names, const QString &name)
{
    for (const QString &candidate : names)
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

TSQLResolver::TSQLResolver(IProviderSupport &source, TUpdateMode updateMode)
    : source_(source)
    , updateMode_(updateMode)
{}

TSQLResolver::~TSQLResolver() = default;

QString TSQLResolver::Quote(const QString &identifier) const
{
    return connection_.driver()->escapeIdentifier(identifier, QSqlDriver::TableName);
}

// Fills table_, primaryKey_ and columns_, which ShapeOf, MakePlan and ReadCurrent all read, so it
// has to run before any change is written.
void TSQLResolver::Describe(const TDelta &delta)
{
    const QString written = source_.PSGetTableName();
    if (written.isEmpty())
        throw EDatabaseError(
            QStringLiteral("Cannot write the changes: the statement names no table to write to"));
    const QString bare = unquoted(written);
    const std::vector<TFieldDef> &defs = delta.FieldDefs();
    // When no field carries an origin, all of them count as fields of the written table. As soon
    // as one does, only fields whose origin matches that table take part, which keeps fields
    // joined in from elsewhere out of the statements.
    bool anyOrigin = false;
    QString exact;
    for (const TFieldDef &def : defs) {
        anyOrigin = anyOrigin || !def.Origin().isEmpty();
        if (def.Origin().compare(bare, Qt::CaseInsensitive) == 0)
            exact = def.Origin();
    }
    // A matching origin gives the table's name in its own spelling, which is then quoted. Without
    // one, the name stays as the statement wrote it, with whatever quotes it already has.
    table_ = exact.isEmpty() ? written : Quote(exact);
    primaryKey_ = source_.PSGetKeyFields(exact.isEmpty() ? written : exact);

    columns_.clear();
    bool anyKey = false;
    for (size_t i = 0; i < defs.size(); ++i) {
        const TFieldDef &def = defs[i];
        const bool fromTable = !anyOrigin || def.Origin().compare(bare, Qt::CaseInsensitive) == 0;
        const TProviderFlags flags = def.ProviderFlags();
        // The flags count only for a field of the table. A blob is not comparable: it can be set,
        // but it never becomes a condition in a WHERE part.
        TColumn column{int(i),
                       connection_.driver()->escapeIdentifier(def.Name(), QSqlDriver::FieldName),
                       fromTable && flags.testFlag(pfInUpdate),
                       fromTable && flags.testFlag(pfInWhere),
                       fromTable && flags.testFlag(pfInKey),
                       fromTable && def.DataType() != ftBlob};
        anyKey = anyKey || column.key;
        columns_.push_back(column);
    }
    // Fields marked pfInKey win. The primary key reported by the source decides only when no field
    // of the table is marked.
    if (!anyKey)
        for (TColumn &column : columns_)
            column.key =
                column.comparable && containsName(primaryKey_, defs[size_t(column.field)].Name());
    bool hasKey = false;
    for (const TColumn &column : columns_)
        hasKey = hasKey || (column.key && column.comparable);
    // Only upWhereKeyOnly has to stop here. The other modes may still find the row by its
    // pfInWhere fields, and ApplyChange reports a change that ends up with no condition.
    if (updateMode_ == upWhereKeyOnly && !hasKey)
        throw EDatabaseError(QStringLiteral("Cannot write the changes to %1: no field is marked "
                                            "as its key (pfInKey) and the table has no primary key")
                                 .arg(bare));
}

void TSQLResolver::Run(const QString &sql)
{
    QSqlQuery query(connection_);
    if (!query.exec(sql))
        RaiseSQLError(QStringLiteral("Cannot run ") + sql, query);
}

void TSQLResolver::Connect()
{
    connection_ = source_.PSConnection();
    engine_ = &TEngine::Of(connection_);
}

// Remembers whether the transaction was started here, because End must either finish that
// transaction or touch only its savepoint inside somebody else's.
void TSQLResolver::Begin()
{
    ownTransaction_ = !source_.PSInTransaction();
    if (ownTransaction_)
        source_.PSStartTransaction();
    // If connecting or setting the savepoint throws, the guard ends what was started; Commit
    // disarms it once everything is in place.
    TRollbackGuard undo([this] { End(false); });
    Connect();
    if (!ownTransaction_)
        Run(QStringLiteral("SAVEPOINT ") + applySavepoint);
    undo.Commit();
}

void TSQLResolver::End(bool commit)
{
    // Freed once the transaction has ended: on a server, freeing a statement is a round trip,
    // which the rows the changes locked need not wait for.
    const auto freePlans = qScopeGuard([this] { plans_.clear(); });
    if (ownTransaction_) {
        source_.PSEndTransaction(commit);
        return;
    }
    // Rolling back to a savepoint undoes the work but keeps the savepoint itself, so the RELEASE
    // below runs in both cases and leaves none behind in the caller's transaction.
    if (!commit)
        Run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + applySavepoint);
    Run(QStringLiteral("RELEASE SAVEPOINT ") + applySavepoint);
}

std::vector<TUpdateError> TSQLResolver::ApplyChanges(const TDelta &delta,
                                                     const std::vector<int> &changes, int maxErrors)
{
    // The connection is still invalid only when Begin has not run. The changes then join the
    // transaction already open on the source, and committing it is left to whoever started it.
    if (!connection_.isValid()) {
        if (!source_.PSInTransaction())
            throw EDatabaseError(QStringLiteral(
                "Cannot write the changes: no transaction runs on the dataset that writes them (a "
                "detail writes in the transaction of its master's dataset)"));
        Connect();
    }
    Describe(delta);
    std::vector<TUpdateError> errors;
    for (int i : changes) {
        TUpdateError error{i, QString(), 0, false, false, {}};
        if (!ApplyChange(delta, i, error)) {
            ReadCurrent(delta, i, error);
            errors.push_back(std::move(error));
            // The limit is the number of errors tolerated: with maxErrors 0 the first error stops
            // the loop, with 2 the third does, and a negative limit lets it run to the end. The
            // error that crosses the limit is still in the list.
            if (maxErrors >= 0 && int(errors.size()) > maxErrors)
                break;
        }
    }
    return errors;
}

TUpdateResult TSQLResolver::Apply(const TDelta &delta, int maxErrors)
{
    Begin();
    // Covers an exception out of ApplyChanges, which would otherwise leave the transaction or
    // savepoint open.
    TRollbackGuard undo([this] { End(false); });
    std::vector<int> all(size_t(delta.Count()));
    std::iota(all.begin(), all.end(), 0);
    TUpdateResult result;
    result.Errors = ApplyChanges(delta, all, maxErrors);
    // The same test as in ApplyChanges: a run that stopped early has more errors than allowed, so
    // End rolls back the changes that did succeed as well.
    result.Applied = maxErrors < 0 || int(result.Errors.size()) <= maxErrors;
    // Disarmed before End is called, so that an exception from End does not make the guard call it
    // a second time.
    undo.Commit();
    End(result.Applied);
    return result;
}

// Per column: 'u' written by SET or INSERT, 'w' compared with its old value, 'n' tested as NULL,
// '-' not used.
std::string TSQLResolver::ShapeOf(const TDelta &delta, int index) const
{
    const TDelta::TChange &change = delta.Change(index);
    // The kind is stored as one digit, which MakePlan turns back with shape[0] - '0'. Column i is
    // therefore at shape[i + 1].
    std::string shape(1, char('0' + int(change.Kind)));
    shape.reserve(columns_.size() + 1);
    for (const TColumn &column : columns_) {
        char code = '-';
        if (change.Kind == ukInsert) {
            // A Null is left out of an INSERT, so the table's own default for that column applies.
            if (column.update && !delta.NewColumn(column.field).IsNull(change.Row))
                code = 'u';
        } else {
            const bool changed = delta.Changed(index, column.field);
            // A key field is compared in every update mode. Other pfInWhere fields are added
            // always in upWhereAll, and in upWhereChanged only if this change altered them.
            const bool compared =
                column.comparable && (column.key || (updateMode_ == upWhereAll && column.where) ||
                                      (updateMode_ == upWhereChanged && column.where && changed));
            const bool set = change.Kind == ukModify && column.update && changed;
            const bool null = compared && delta.OldColumn(column.field).IsNull(change.Original);
            // Capitals mean both set and tested: 'W' is compared with its old value, 'N' had a
            // Null before. In upWhereChanged, with a key ID and a changed NAME that was Null, the
            // codes are "wN": SET NAME = ? WHERE ID = ? AND NAME IS NULL.
            if (set)
                code = compared ? (null ? 'N' : 'W') : 'u';
            else if (compared)
                code = null ? 'n' : 'w';
        }
        shape.push_back(code);
    }
    return shape;
}

// Builds the statement from the shape alone, without looking at the values, so that every change
// of the same shape can reuse it. Nulls need a shape of their own because IS NULL takes no
// parameter.
TSQLResolver::TPlan TSQLResolver::MakePlan(const TDelta &delta, const std::string &shape)
{
    const auto kind = TUpdateKind(shape[0] - '0');
    TPlan plan;
    // The names in covered are the fields compared by value; they decide below whether the
    // statement can reach more than one row.
    QStringList names, places, conditions, covered;
    for (size_t i = 0; i < columns_.size(); ++i) {
        const TColumn &column = columns_[i];
        const char code = shape[i + 1];
        if (code == 'u' || code == 'W' || code == 'N') {
            names << column.name;
            places << (kind == ukInsert ? QStringLiteral("?")
                                        : column.name + QStringLiteral(" = ?"));
            plan.binds.push_back({column.field, true});
        }
    }
    // A second pass, because parameters are bound by position and the SET part precedes the WHERE
    // part. For the codes "wW" the binds are new value of column 1, old value of column 0, old
    // value of column 1.
    for (size_t i = 0; i < columns_.size(); ++i) {
        const TColumn &column = columns_[i];
        const char code = shape[i + 1];
        if (code == 'n' || code == 'N') {
            conditions << column.name + QStringLiteral(" IS NULL");
        } else if (code == 'w' || code == 'W') {
            conditions << column.name + QStringLiteral(" = ?");
            plan.binds.push_back({column.field, false});
            covered << delta.FieldDefs()[size_t(column.field)].Name();
        }
    }
    QString sql;
    if (kind == ukInsert) {
        sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table_)
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(table_, names.join(QLatin1String(", ")),
                                         places.join(QLatin1String(", ")));
    } else {
        // Never empty here: ApplyChange turns away an update or delete without conditions before
        // it asks for a plan, since such a statement would hit the whole table.
        const QString where = conditions.join(QLatin1String(" AND "));
        sql = kind == ukModify ? QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                     .arg(table_, places.join(QLatin1String(", ")), where)
                               : QStringLiteral("DELETE FROM %1 WHERE %2").arg(table_, where);
    }
    // An unknown primary key proves nothing, so the plan then counts as not unique. One uncovered
    // key field is enough too: with a key of A and B and only A compared, several rows may match.
    plan.unique = kind == ukInsert || !primaryKey_.isEmpty();
    for (const QString &name : std::as_const(primaryKey_))
        plan.unique = plan.unique && containsName(covered, name);
    plan.query = std::make_shared<QSqlQuery>(connection_);
    QSqlQuery &query = *plan.query;
    // A statement that cannot be prepared raises and ends the whole apply, unlike a failed
    // execution, which ApplyChange can report for a single change.
    if (!engine_->Atomically(query.driver(), [&] { return query.prepare(sql); }))
        RaiseSQLError(QStringLiteral("Cannot prepare ") + sql, query);
    return plan;
}

// Returns true when the change is written or has nothing to write. On false, error holds the
// reason and the transaction can go on with the next change; an exception means that it cannot.
bool TSQLResolver::ApplyChange(const TDelta &delta, int index, TUpdateError &error)
{
    const TDelta::TChange &change = delta.Change(index);
    const std::string shape = ShapeOf(delta, index);
    // No column to set, for instance when only fields of another table changed: an UPDATE with an
    // empty SET part would not be valid SQL.
    if (change.Kind == ukModify && shape.find_first_of("uWN") == std::string::npos)
        return true;
    if (change.Kind != ukInsert && shape.find_first_of("wWnN") == std::string::npos) {
        error.Message = QStringLiteral("No field tells which record to write");
        return false;
    }
    auto found = plans_.find(shape);
    if (found == plans_.end())
        found = plans_.emplace(shape, MakePlan(delta, shape)).first;
    const TPlan &plan = found->second;
    QSqlQuery &query = *plan.query;
    for (size_t i = 0; i < plan.binds.size(); ++i) {
        const auto [field, isNew] = plan.binds[i];
        query.bindValue(int(i), engine_->Bindable(isNew ? delta.NewValue(index, field)
                                                        : delta.OldValue(index, field)));
    }
    // A change that may touch several rows runs inside a savepoint, to undo it if it does.
    if (!plan.unique)
        Run(QStringLiteral("SAVEPOINT ") + changeSavepoint);
    const bool ran = engine_->Atomically(query.driver(), [&query] { return query.exec(); });
    // An UPDATE or DELETE must hit exactly one row. None means that the old values no longer
    // match, several that they did not identify the record; both count as failures with the same
    // message.
    if (ran && (change.Kind == ukInsert || query.numRowsAffected() == 1)) {
        if (!plan.unique)
            Run(QStringLiteral("RELEASE SAVEPOINT ") + changeSavepoint);
        return true;
    }
    if (ran) {
        error.Message = QStringLiteral("Record not found or changed by another user");
    } else {
        // Not a refusal of this record: the whole apply stops, its changes kept for the next.
        RaiseIfConnectionLost(QStringLiteral("Cannot write the changes"), query);
        error.Message = SQLErrorMessage(QStringLiteral("The database refused the change"), query);
        // A native code that is not a number becomes 0.
        error.ErrorCode = query.lastError().nativeErrorCode().toInt();
        // The rest would run outside any transaction, each change committed on its own.
        if (engine_->OutsideTransaction(connection_))
            throw EDatabaseError(error.Message + QStringLiteral("; no change was written"));
    }
    if (!plan.unique) {
        // Undoes the rows this change touched but keeps the earlier changes. The release that
        // follows removes the savepoint, so the next change can use its name again.
        Run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + changeSavepoint);
        Run(QStringLiteral("RELEASE SAVEPOINT ") + changeSavepoint);
    }
    return false;
}

// Fills in what the database holds now for a failed change. It is a best effort: without a usable
// key, or if the query fails, the error simply keeps CurrentKnown false.
void TSQLResolver::ReadCurrent(const TDelta &delta, int index, TUpdateError &error)
{
    const TDelta::TChange &change = delta.Change(index);
    QStringList names;
    QStringList conditions;
    QVariantList values;
    for (const TColumn &column : columns_) {
        if (!column.update && !column.where && !column.key)
            continue;
        names << column.name;
        if (!column.key || !column.comparable)
            continue;
        // An inserted record has no old values, so its new key is used, which finds the row that
        // it may have collided with.
        const QVariant key = change.Kind == ukInsert ? delta.NewValue(index, column.field)
                                                     : delta.OldValue(index, column.field);
        // A Null key would never match with "= ?", so there is no row to look for.
        if (VarIsNull(key))
            return;
        conditions << column.name + QStringLiteral(" = ?");
        values << engine_->Bindable(key);
    }
    if (conditions.isEmpty())
        return;
    // Not forward-only: a driver may stream such a query and keep the connection busy until its
    // last row is read, while the statement around it still has to end.
    QSqlQuery query(connection_);
    if (!engine_->Atomically(query.driver(), [&] {
            if (!query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                   .arg(names.join(QLatin1String(", ")), table_,
                                        conditions.join(QLatin1String(" AND ")))))
                return false;
            for (const QVariant &value : std::as_const(values))
                query.addBindValue(value);
            return query.exec();
        }))
        return;
    // Set before a row is fetched: CurrentKnown with RecordFound still false tells the caller that
    // no row with this key exists any more.
    error.CurrentKnown = true;
    if (query.next()) {
        const std::vector<TFieldDef> &defs = delta.FieldDefs();
        // Fields that the table does not hold keep the record's own values.
        error.CurrentValues.resize(defs.size());
        for (size_t field = 0; field < defs.size(); ++field)
            error.CurrentValues[field] = delta.NewValue(index, int(field));
        int position = 0;
        for (const TColumn &column : columns_) {
            // Must be the same test as in the loop that built names, because position counts the
            // selected columns in that order.
            if (!column.update && !column.where && !column.key)
                continue;
            const QVariant value = query.value(position++);
            try {
                error.CurrentValues[size_t(column.field)] =
                    ConvertValue(value, defs[size_t(column.field)].DataType());
            } catch (const EConvertError &) {
                // A value that does not fit the field's type is passed on as the driver gave it
                // rather than lost.
                error.CurrentValues[size_t(column.field)] = value;
            }
        }
        error.RecordFound = true;
    }
    query.finish();
}

} // namespace zel
