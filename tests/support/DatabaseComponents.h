#pragma once

#include "support/TestDatabases.h"

#include <zel/platform/db/TIBDatabase.h>

namespace zel::test {

// Points a database component at a test database: its driver, its name (host/port:path for a
// server), and the user name and password of the test settings, which come from the environment.
inline void ConnectTo(TIBDatabase &database, const TestDatabase &target)
{
    const ConnectionSettings &settings = target.Settings();
    database.SetDriverName(settings.driver);
    QString name = settings.databaseName;
    if (!settings.hostName.isEmpty())
        name = settings.hostName +
               (settings.port > 0 ? QLatin1Char('/') + QString::number(settings.port) : QString()) +
               QLatin1Char(':') + name;
    database.SetDatabaseName(name);
    database.Params()->Clear();
    if (!settings.userName.isEmpty())
        database.Params()->Add(QStringLiteral("user_name=") + settings.userName);
    if (!settings.password.isEmpty())
        database.Params()->Add(QStringLiteral("password=") + settings.password);
}

} // namespace zel::test
