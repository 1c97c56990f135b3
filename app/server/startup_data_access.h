#pragma once

#include <QCoroTask>

// How this machine reaches its data, chosen once at start-up from the stored network mode:
// the local database alone; as the office server, the built-in server on the stored port
// beside the local database, made reachable from outside by the configured tunnel; or as a
// client, the office machine's server at the stored address with the stored login.
class StartupDataAccess {
public:
    // Sets the current DataRepository. Never fails: a server that cannot listen and a tunnel
    // that cannot start leave the program on its local data without them.
    static QCoro::Task<> choose();
};
