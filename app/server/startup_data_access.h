#pragma once

#include <QStringList>

#include <QCoroTask>

// How this machine reaches its data, chosen once at start-up from the stored network mode:
// the local database alone; as the office server, the built-in server on the stored port
// beside the local database, made reachable from outside by the configured tunnel; or as a
// client, the office machine's server at the stored address with the stored login.
class StartupDataAccess {
public:
    // Sets the current DataRepository and never fails. A server that cannot listen and a
    // tunnel that cannot start or never becomes ready leave the program on its local data
    // without them, silently. What could not be read or started for another reason (the
    // secure store out of reach, above all) is named in the notices, in the user's words; the
    // program starts all the same.
    static QCoro::Task<QStringList> choose();
};
