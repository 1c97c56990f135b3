/*
 * Issues a random token per login and finds the session by it later. Expiry is judged only on
 * lookup, so an idle session stays in the map, and in size(), until touch(), close() or clear()
 * removes it.
 */
#include "server/session_store.h"

#include <QRandomGenerator>

#include "utils/clock.h"

QString SessionStore::open(const AppUser& user)
{
    QString token = generateToken();
    m_sessions.insert(token, {user.id.value_or(0), user.username, Clock::nowMs(), {}, 0});
    return token;
}

SessionStore::Session* SessionStore::touch(const QString& token)
{
    auto it = m_sessions.find(token);
    if (it == m_sessions.end()) {
        return nullptr;
    }
    const qint64 now = Clock::nowMs();
    if (now - it->lastUseMs > kIdleLimitMs) {
        m_sessions.erase(it);
        return nullptr;
    }
    it->lastUseMs = now;
    return &*it;
}

std::optional<qint64> SessionStore::accountOf(const QString& token) const
{
    const auto it = m_sessions.constFind(token);
    if (it == m_sessions.cend() || Clock::nowMs() - it->lastUseMs > kIdleLimitMs) {
        return std::nullopt;
    }
    return it->userId;
}

QString SessionStore::generateToken()
{
    // Needs no initial value, as generate() overwrites all 32 bytes.
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding));
}
