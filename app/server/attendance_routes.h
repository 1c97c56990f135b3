#pragma once

#include "server/server_reply.h"

class ServerRequest;

// /puantaj…: the monthly attendance and the advances of every person. Behind the router's
// module gate; no route narrows the data to the account's own person.
class AttendanceRoutes {
public:
    static ServerReply handle(const ServerRequest& request);
};
