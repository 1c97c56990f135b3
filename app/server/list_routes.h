#pragma once

#include "server/server_reply.h"

class ServerRequest;

// The read-only lists: purchase invoices, purchase requests, quotes, quick sales and stock
// materials. Each is one GET of the whole list; the router's gates have already decided who
// may read it.
class ListRoutes {
public:
    static ServerReply handle(const ServerRequest& request);
};
