#pragma once

#include <QByteArray>

#include <optional>

#include "server/server_reply.h"

class AppUser;
class ServerRequest;

// /employees: the person list for everyone (without the owner's fields for other roles);
// adding, changing and removing persons for the owner.
class PersonRoutes {
public:
    static ServerReply handle(const ServerRequest& request, const AppUser& user);
    // The list's body as kept for the account's view since the last change of the persons.
    static std::optional<QByteArray> keptList(const AppUser& user);
    // A person map without the fields that only the owner sees.
    static RecordMap redact(RecordMap map);

private:
    static QString listKey(bool patron);
};
