#pragma once

#include "server/server_reply.h"

class ServerRequest;

// /tasks: the shared task list, open to every logged-in account.
class TaskRoutes {
public:
    static ServerReply handle(const ServerRequest& request);
};
