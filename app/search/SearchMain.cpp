#include "USearch.h"

#include <zel/platform/ui/ProgramMain.h>
#include <zel/platform/ui/TApplication.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTimer>

// The search program. With --search it runs one search, read whole, before its window shows;
// with --order as well, it then opens the first order found in its entry form.
int main(int argc, char **argv)
{
    return zel::ProgramMain(argc, argv, [] {
        zel::Application->Initialize();
        QCoreApplication::setApplicationName(QStringLiteral("zel-search"));
        const QString dataFolder =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        const QStringList arguments = QCoreApplication::arguments();
        const TSearchConnection connection =
            TSearchConnection::FromArguments(arguments, dataFolder);
        zel::Application->CreateForm(SearchForm);
        SearchForm->SetLogFileName(dataFolder + QStringLiteral("/recherche.log"));
        SearchForm->OpenDatabase(connection);
        if (arguments.contains(QStringLiteral("--search"))) {
            SearchForm->SearchButtonClick(SearchForm->SearchButton);
            SearchForm->CompleteSearch();
            if (arguments.contains(QStringLiteral("--order")))
                QTimer::singleShot(0, SearchForm,
                                   [] { SearchForm->GridDblClick(SearchForm->Grid); });
        }
        zel::Application->Run();
    });
}
