/*
 * Runs SQL with named parameters through the connection's engine and turns failures into
 * exceptions. OpenRecords and ExecuteCommand share one preparation step, which checks the
 * statement, makes its placeholders positional and collects the values in the same order; the
 * first then opens a cursor, the second runs a query.
 */
#include <zel/platform/db/private/SQLStatements.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TParams.h>
#include <zel/platform/db/private/PrimaryKeys.h>
#include <zel/platform/db/private/SQLText.h>
#include <zel/platform/db/private/engines/TEngine.h>

#include <QSqlError>

namespace zel {

namespace {

// The statement, checked by its engine, with the values of params for its placeholders.
TPositionalSQL positionalStatement(const TEngine &engine, const QString &sql, const TParams &params,
                                   QVariantList &values)
{
    engine.CheckStatement(sql);
    TPositionalSQL positional = ToPositionalSQL(sql);
    positional.Text = engine.Preparable(positional.Text);
    // Follows the order of the placeholders, since the values are later bound by position alone.
    for (const QString &name : positional.Names)
        values << engine.Bindable(params.ParamByName(name)->Value());
    return positional;
}

} // namespace

bool RunStatement(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    return TEngine::Of(query.driver()).Atomically(query.driver(), [&] {
        // Without values the statement is executed directly, with no prepare step.
        if (values.isEmpty())
            return query.exec(sql);
        if (!query.prepare(sql))
            return false;
        for (const QVariant &value : values)
            query.addBindValue(value);
        return query.exec();
    });
}

QString SQLErrorMessage(const QString &what, const QSqlQuery &query)
{
    return what + QStringLiteral(": ") + TEngine::Of(query.driver()).ErrorText(query.lastError());
}

void RaiseIfConnectionLost(const QString &what, const QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    // Returns quietly when the query has no error or the engine reports no link failure, so the
    // caller goes on to its own error.
    if (!error.isValid() || TEngine::Of(query.driver()).LinkFailure(query.driver()).isEmpty())
        return;
    QString reason = error.databaseText().trimmed();
    if (reason.isEmpty())
        reason = error.text().trimmed();
    throw EConnectionLost(what, reason);
}

void RaiseSQLError(const QString &what, const QSqlQuery &query)
{
    // Comes first, so a lost connection is not reported as an ordinary SQL error.
    RaiseIfConnectionLost(what, query);
    throw EDatabaseError(SQLErrorMessage(what, query));
}

TRecordCursorPtr OpenRecords(QSqlDatabase connection, const QString &sql, const TParams &params)
{
    const TEngine &engine = TEngine::Of(connection);
    QVariantList values;
    const TPositionalSQL positional = positionalStatement(engine, sql, params, values);
    return engine.OpenCursor(connection, positional.Text, values);
}

int ExecuteCommand(QSqlDatabase connection, const QString &sql, const TParams &params)
{
    const TEngine &engine = TEngine::Of(connection);
    QVariantList values;
    const TPositionalSQL positional = positionalStatement(engine, sql, params, values);
    QSqlQuery query(connection);
    const bool ran = RunStatement(query, positional.Text, values);
    // Comes before the failure check, which throws: remembered keys are dropped after a schema
    // statement even if it failed.
    TPrimaryKeys::Ran(connection, sql);
    if (!ran)
        RaiseSQLError(QStringLiteral("Cannot run the command"), query);
    // Qt gives -1 when the number of rows cannot be determined.
    return query.numRowsAffected();
}

} // namespace zel
