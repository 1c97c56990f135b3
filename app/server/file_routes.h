#pragma once

#include "server/server_reply.h"

class AppUser;
class ServerRequest;

// GET /files/<document id>: a document's PDF, for the owner or the document's own person.
class FileRoutes {
public:
    static ServerReply handle(const ServerRequest& request, const AppUser& user);
};
