#pragma once

#include <QJsonObject>

#include "server/server_reply.h"

class AppUser;
class OnayTalebi;
class ServerRequest;

// /onay-talepleri: everyone reads their own requests (the owner all of them) and files new
// ones; only the owner decides.
class ApprovalRoutes {
public:
    static ServerReply handle(const ServerRequest& request, const AppUser& user);

    // The request that a body files for the account: pending and undecided, stamped now, whatever
    // the body says, the owner's too; another account's is always its own person's. Kind, leave
    // type, amount (at least one kuruş for an advance or an expense) and leave days are checked
    // for everyone (400).
    static OnayTalebi filed(const QJsonObject& body, const AppUser& user);

private:
    static ServerReply decide(const ServerRequest& request, const AppUser& user);
};
