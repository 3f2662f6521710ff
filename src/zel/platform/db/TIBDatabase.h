#pragma once

#include <zel/platform/core/TComponent.h>
#include <zel/platform/db/DBEnums.h>
#include <zel/platform/db/TDatabaseParams.h>

#include <QPointer>
#include <memory>

class QSqlDatabase;

namespace zel {

class TIBTransaction;

// A connection to a database through Qt SQL. With the Firebird driver (QIBASE, the default) a
// DatabaseName of the form host[/port]:path reaches a server and a plain path opens the file
// with the embedded engine; with QSQLITE the name is the database file; with QPSQL (PostgreSQL)
// host[/port]:database names a database on a server, a plain name one on the local server, and
// CreateDatabase and DropDatabase go through the server's postgres database. The user name and the
// password come from Params (user_name=..., password=...): nothing is built in, no message ever
// holds the password, and a stored description leaves the password line out. A missing SQLite file
// is refused unless Params holds create=true.
//
// Firebird settings in Params: sql_role_name=ROLE attaches in that role; page_size and
// set_db_charset apply when CreateDatabase makes a database (8192 and UTF8 unless given). Text
// always crosses the connection as UTF8, which the connection asks for and which carries every
// character: the engine converts it to and from each column's own character set (WIN1252,
// WIN1251, ...), so an lc_ctype line changes nothing.
//
// A SQLite connection offers ZEL_UPPER(text), the text in capitals by Unicode's one-to-one
// mapping as Firebird's UPPER gives it: SQLite's own UPPER changes ASCII letters only.
class TIBDatabase : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE SetDatabaseName)
    Q_PROPERTY(QString DriverName READ DriverName WRITE SetDriverName)
    Q_CLASSINFO("default:DriverName", "QIBASE")
    Q_PROPERTY(zel::TStrings *Params READ Params)
    Q_PROPERTY(
        zel::TIBTransaction *DefaultTransaction READ DefaultTransaction WRITE SetDefaultTransaction)
    Q_PROPERTY(int SQLDialect READ SQLDialect WRITE SetSQLDialect)
    Q_CLASSINFO("default:SQLDialect", "3")
    Q_PROPERTY(bool Connected READ Connected WRITE SetConnected)
    Q_CLASSINFO("default:Connected", "False")

public:
    Q_INVOKABLE explicit TIBDatabase(zel::TComponent *AOwner);
    ~TIBDatabase() override;

    const QString &DatabaseName() const { return databaseName_; }
    // Raises EDatabaseError while connected.
    void SetDatabaseName(const QString &name);
    const QString &DriverName() const { return driverName_; }
    void SetDriverName(const QString &name);
    // The engine that DriverName reaches.
    TDatabaseEngine Engine() const;
    TStrings *Params() { return &params_; }
    TIBTransaction *DefaultTransaction() const;
    void SetDefaultTransaction(TIBTransaction *transaction);
    // The Firebird connection speaks dialect 3 only: any other value raises EDatabaseError.
    int SQLDialect() const { return 3; }
    void SetSQLDialect(int dialect);

    // False once a statement or a commit found the server gone; Open then connects again.
    bool Connected() const;
    void SetConnected(bool value);
    // Raises EDatabaseError, with the driver's reason, when the connection fails.
    void Open() { SetConnected(true); }
    // Ends an active transaction with its DefaultAction first. The connection is closed even when
    // that fails; the failure is raised afterwards.
    void Close() { SetConnected(false); }

    // Makes the database named by DatabaseName and connects to it. Raises EDatabaseError when
    // connected, when the database exists, or with the engine's reason.
    void CreateDatabase();
    // Ends the connection and deletes the database (Firebird only). Raises EDatabaseError when not
    // connected or with the engine's reason.
    void DropDatabase();

    // The open connection; raises EDatabaseError when not connected.
    QSqlDatabase Connection() const;

    // Adds step to the generator named generatorName and returns its new value, which no other
    // connection ever gets and no rollback gives back: a Firebird generator, a PostgreSQL
    // sequence (which takes step of its own values), or on SQLite a row of the table
    // ZEL_GENERATORS (NAME, VALUE), made at 0 when missing and written in a transaction of its own,
    // so only while no transaction runs on the connection. The name is an SQL name, plain (folded
    // to capitals) or in double quotes. Connects when needed. Raises EDatabaseError for another
    // name, a step below 1, an unknown generator, or with the database's reason.
    qint64 Gen_Id(const QString &generatorName, qint64 step);

    // The transaction running on the connection, null when none: a Qt connection runs one at a
    // time.
    TIBTransaction *ActiveTransaction() const;

    void Loaded() override;

private:
    friend class TIBTransaction;
    friend class TIBCustomDataSet;
    // The server no longer answers: the running transaction ended with the connection, which the
    // next Open replaces.
    void ConnectionLost();
    QString Param(const QString &name) const;
    // create: a database that does not exist may be made by opening it (a SQLite file).
    void Connect(bool create = false);
    void Disconnect();
    void CloseConnection();
    // Ends the connection, with whatever transaction the driver lost track of, and opens a new one.
    // Errors are dropped: this runs while the failure that made it necessary is reported.
    void ReplaceConnection();

    QString databaseName_;
    QString driverName_ = QStringLiteral("QIBASE");
    TDatabaseParams params_;
    QPointer<TIBTransaction> defaultTransaction_;
    QPointer<TIBTransaction> activeTransaction_;
    QString connectionName_;
    std::unique_ptr<QSqlDatabase> connection_;
    bool streamedConnected_ = false;
    bool lost_ = false;
};

} // namespace zel
