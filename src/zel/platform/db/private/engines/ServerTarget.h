#pragma once

#include <QString>

namespace zel {

// Where a database name points: a server, its port (-1 for the engine's own) and the database
// there, or the local engine when host is empty.
struct TServerTarget
{
    QString host;
    int port = -1;
    QString database;
};

// host[/port]:database; a single letter before the colon is a drive, not a host.
TServerTarget ServerTarget(const QString &databaseName);

} // namespace zel
