#pragma once

#include "server/server_reply.h"

class AppUser;
class ServerRequest;

// GET /documents…: the owner sees the whole archive, every other account only the documents
// of its own person.
class DocumentRoutes {
public:
    static ServerReply handle(const ServerRequest& request, const AppUser& user);
    // {"byEmployee": {"<id>"|"null": n}, "byType": {"<type>": n}} over documents outside the trash.
    static ServerReply counts();
};
