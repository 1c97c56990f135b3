#pragma once

#include <QString>

#include "server/server_reply.h"

class ServerRequest;
class SessionStore;

// POST /login: checks a username and PIN, moves a legacy PIN hash to the "v2:" form, and
// opens a session.
class LoginRoute {
public:
    struct Credentials {
        QString username;  // trimmed
        QString pin;       // as sent
    };

    // The body's "username" and "pin" in text form; throws when the body is not a JSON object.
    static Credentials read(const ServerRequest& request);
    // Status 200 only for a right PIN of an active account.
    static ServerReply attempt(const Credentials& credentials, SessionStore& sessions);
    // 401 "Kullanıcı adı veya PIN hatalı", for an unknown username and a wrong PIN alike.
    static ServerReply refusal();
};
