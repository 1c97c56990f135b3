#pragma once

#include "server/server_reply.h"

class AppUser;
class ServerRequest;

// /projects: the projects an account may see by its role, and /projects/<id>/financials: a
// project's money for the owner and for that project's manager.
class ProjectRoutes {
public:
    static ServerReply list(const ServerRequest& request, const AppUser& user);
    static ServerReply financials(const ServerRequest& request, const AppUser& user);
};
