#pragma once

#include <zel/platform/db/DBEnums.h>
#include <zel/platform/db/TDelta.h>
#include <zel/platform/db/TUpdateResult.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zel {

class IProviderSupport;
class TEngine;

// Writes a delta to the table of a provider's dataset with UPDATE, INSERT and DELETE statements
// whose values are all bound parameters. The WHERE part finds each row by the fields that the
// update mode and the fields' flags name, by their old values (IS NULL for a Null). A change
// that fails in the database, or that does not touch exactly one row, is an error of its own;
// when the key does not cover the table's primary key, a savepoint undoes a change that touched
// several rows.
class TSQLResolver
{
public:
    TSQLResolver(IProviderSupport &source, TUpdateMode updateMode);
    ~TSQLResolver();

    // Applies the delta in one transaction (a savepoint when the source's transaction is already
    // running). Raises EDatabaseError when no statement can be made at all (no table, or no key in
    // upWhereKeyOnly mode) or when the transaction cannot start or end.
    TUpdateResult Apply(const TDelta &delta, int maxErrors);

    // The same in steps, for an apply that spans several resolvers: Begin starts the transaction
    // (or the savepoint), End commits or rolls it back, and ApplyChanges writes the changes of
    // delta at the indices given, returning those that failed, and stopping once they are more
    // than maxErrors (-1: no limit). ApplyChanges without Begin writes in the transaction running
    // on the source, and raises EDatabaseError when none does.
    void Begin();
    void End(bool commit);
    std::vector<TUpdateError> ApplyChanges(const TDelta &delta, const std::vector<int> &changes,
                                           int maxErrors);

private:
    struct TColumn
    {
        int field;
        QString name; // quoted for the statement
        bool update;
        bool where;
        bool key;
        bool comparable;
    };
    // A prepared statement for one shape of change, and where each of its parameters comes from.
    struct TPlan
    {
        std::shared_ptr<QSqlQuery> query;
        std::vector<std::pair<int, bool>> binds; // field, and whether its new value is bound
        bool unique;                             // the WHERE part covers the primary key
    };

    void Describe(const TDelta &delta);
    // The shape of a change: its kind, then per column what the statement does with it.
    std::string ShapeOf(const TDelta &delta, int index) const;
    TPlan MakePlan(const TDelta &delta, const std::string &shape);
    bool ApplyChange(const TDelta &delta, int index, TUpdateError &error);
    void ReadCurrent(const TDelta &delta, int index, TUpdateError &error);
    void Run(const QString &sql);
    void Connect();
    QString Quote(const QString &identifier) const;

    IProviderSupport &source_;
    TUpdateMode updateMode_;
    bool ownTransaction_ = false;
    QSqlDatabase connection_;
    const TEngine *engine_ = nullptr;
    QString table_;
    std::vector<TColumn> columns_;
    QStringList primaryKey_;
    std::unordered_map<std::string, TPlan> plans_;
};

} // namespace zel
