#pragma once

#include "server/server_reply.h"

class ServerRequest;

// /cash…: cash and bank books, their entries, balances and receipt photos. The router's
// module gate has already let the account in, so every route is open to it.
class CashRoutes {
public:
    static ServerReply handle(const ServerRequest& request);
    // {"<book id>": balance} for the books that have entries.
    static ServerReply balances();
};
