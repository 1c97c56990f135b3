#pragma once

#include <QHash>
#include <QString>

#include <optional>

#include "models/app_user.h"

// The server's sessions: bearer token → the account that logged in and the time of the
// session's last use. In memory only.
class SessionStore {
public:
    // A session idle for this long is still valid; one idle for longer has ended.
    static constexpr qint64 kIdleLimitMs = 12LL * 60 * 60 * 1000;

    struct Session {
        qint64 userId = 0;
        QString username;
        qint64 lastUseMs = 0;
        // The account as last read, and the state of the accounts table it was read in.
        std::optional<AppUser> account;
        quint64 accountVersion = 0;
    };

    // Opens a session for the account now and yields its new token.
    QString open(const AppUser& user);
    // The session under the token, its last use set to now; an expired session is removed
    // and gives null. The pointer holds until the store next changes.
    Session* touch(const QString& token);
    // The account of the session under the token while it is open and not expired; its last
    // use stays.
    std::optional<qint64> accountOf(const QString& token) const;
    void close(const QString& token) { m_sessions.remove(token); }
    void clear() { m_sessions.clear(); }
    qsizetype size() const { return m_sessions.size(); }

    // 32 bytes of the system's secure random source as base64url with padding (44 characters).
    static QString generateToken();

private:
    QHash<QString, Session> m_sessions;
};
