// A program of another project that uses the library: it reads a component description, then
// makes, fills and opens a SQLite table through the components that the description made.

#include <zel/platform/core/ObjectTextToBinary.h>
#include <zel/platform/core/TComponent.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/db/TField.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>
#include <zel/version.h>

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <exception>

namespace {

// Database1 names Transaction1 before that object appears, so the reader has to settle references
// once the later objects exist. The database file is not given here, because it comes from the
// command line.
const char description[] = R"(object Data: TComponent
  object Database1: TIBDatabase
    DriverName = 'QSQLITE'
    Params.Strings = (
      'create=true')
    DefaultTransaction = Transaction1
  end
  object Transaction1: TIBTransaction
    DefaultDatabase = Database1
  end
  object Query1: TIBQuery
    Database = Database1
  end
end
)";

// Replaces the query's whole statement and runs it. It suits statements without a result set; the
// SELECT further down goes through Open instead.
void run(zel::TIBQuery &query, const QString &sql)
{
    query.SQL()->SetText(sql);
    query.ExecSQL();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: consumer DATABASE_FILE\n");
        return 2;
    }
    try {
        zel::TMemoryStream text{QByteArray(description)};
        zel::TMemoryStream binary;
        zel::ObjectTextToBinary(text, binary);
        binary.SetPosition(0);
        // The root object already exists, so the reader fills it and the three described objects
        // become its components. They are freed with it at the end of the try block.
        zel::TComponent data(nullptr);
        binary.ReadComponent(&data);

        auto *database = qobject_cast<zel::TIBDatabase *>(data.FindComponent("Database1"));
        auto *transaction = qobject_cast<zel::TIBTransaction *>(data.FindComponent("Transaction1"));
        auto *query = qobject_cast<zel::TIBQuery *>(data.FindComponent("Query1"));
        // A pointer is null when the name is missing and also when the object has another class.
        if (!database || !transaction || !query) {
            std::fprintf(stderr, "the description did not make its components\n");
            return 1;
        }
        database->SetDatabaseName(QString::fromLocal8Bit(argv[1]));
        database->Open();
        // The table and its rows are committed together. The file must not already hold a table
        // named ITEMS, as the CREATE has no IF NOT EXISTS.
        transaction->StartTransaction();
        run(*query, "CREATE TABLE ITEMS (ID INTEGER PRIMARY KEY, NAME VARCHAR(20))");
        run(*query, "INSERT INTO ITEMS VALUES (1, 'un'), (2, 'deux'), (3, 'trois')");
        transaction->Commit();

        // The ordering fixes the output: un, deux, trois.
        query->SQL()->SetText("SELECT NAME FROM ITEMS ORDER BY ID");
        query->Open();
        std::printf("zel %s:", ZEL_VERSION_STRING);
        for (; !query->Eof(); query->Next())
            std::printf(" %s", query->FieldByName("NAME")->AsString().toUtf8().constData());
        std::printf("\n");
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
