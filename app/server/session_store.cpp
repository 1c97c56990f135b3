#include "server/session_store.h"

#include <QRandomGenerator>

#include "utils/clock.h"

QString SessionStore::open(const AppUser& user)
{
    QString token = generateToken();
    m_sessions.insert(token, {user.id.value_or(0), user.username, Clock::nowMs()});
    return token;
}

std::optional<SessionStore::Session> SessionStore::touch(const QString& token)
{
    auto it = m_sessions.find(token);
    if (it == m_sessions.end()) {
        return std::nullopt;
    }
    const qint64 now = Clock::nowMs();
    if (now - it->lastUseMs > kIdleLimitMs) {
        m_sessions.erase(it);
        return std::nullopt;
    }
    it->lastUseMs = now;
    return *it;
}

QString SessionStore::generateToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding));
}
