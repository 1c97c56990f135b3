#pragma once

#include <QFuture>
#include <QString>
#include <QThreadPool>

#include <optional>

#include "server/server_reply.h"

class ServerRequest;
class SessionStore;

// POST /login in its three steps: the account is looked up on the program's thread, the PIN is
// checked on a small pool of its own (each check hashes 10,000 times and must not hold up the
// screens or the other requests), and the session is opened back on the program's thread.
class LoginRoute {
public:
    // Longer names and PINs belong to no account; they are refused without being looked up.
    static constexpr qsizetype kMostUsernameChars = 128;
    static constexpr qsizetype kMostPinChars = 128;

    struct Credentials {
        QString username;  // trimmed
        QString pin;       // as sent
    };
    // What the PIN was checked against, read before the check.
    struct Account {
        // None for a name without an account: the PIN is then checked against a stand-in, so
        // that the answer takes as long and tells nothing of which names exist.
        std::optional<QString> pinHash;
    };
    struct Verdict {
        bool matches = false;
        // The "v2:" form of a legacy hash that matched, to be stored.
        std::optional<QString> upgradedHash;
    };

    // The body's "username" and "pin" in text form; throws when the body is not a JSON object.
    static Credentials read(const ServerRequest& request);
    static Account lookUp(const Credentials& credentials);
    // Runs on any thread: touches nothing but its arguments.
    static Verdict verify(const Credentials& credentials, const Account& account);
    // `verify` on the pool; an account's check goes ahead of the stand-in checks waiting.
    static QFuture<Verdict> verifyOnPool(Credentials credentials, Account account);
    // The checks' own two threads; a test holds them to see the loop answer while checks wait.
    static QThreadPool& pool();
    // Status 200 with a new session only for a right PIN of an active account whose PIN did
    // not change while it was checked.
    static ServerReply complete(const Credentials& credentials, const Account& account,
                                const Verdict& verdict, SessionStore& sessions);
    // 401 "Kullanıcı adı veya PIN hatalı", for an unknown username and a checked wrong PIN
    // alike; never for a PIN that was not checked.
    static ServerReply refusal();
    // 429: the attempt was not checked; the sender may try again after `waitMs`.
    static ServerReply tooMany(qint64 waitMs);
};
