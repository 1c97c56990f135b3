#pragma once

#include "server/server_reply.h"

class AppUser;
class ServerRequest;
class ServisTalebi;

// /servis-talepleri: the owner reads every service request, a technician the ones assigned
// to them; either may change the state, add a part or add a photo of such a request.
class ServisTalebiRoutes {
public:
    static ServerReply handle(const ServerRequest& request, const AppUser& user);

private:
    // The request of the path that the account may change: 400, 404 or 403 otherwise.
    static ServisTalebi assigned(const ServerRequest& request, const AppUser& user);
    static ServerReply changeDurum(const ServisTalebi& talep, const ServerRequest& request);
    static ServerReply addPart(const ServisTalebi& talep, const ServerRequest& request);
    static ServerReply addPhoto(const ServisTalebi& talep, const ServerRequest& request);
};
