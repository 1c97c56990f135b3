/*
 * Turns a username and PIN into a session or a refusal. The caller runs read, lookUp, verifyOnPool
 * and complete in that order, passing the same Credentials and Account along. Because the hash
 * travels in Account, the check on the pool needs no database, and complete can compare that hash
 * with the one stored by then.
 */
#include "server/login_route.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QThreadPool>
#include <QVariant>
#include <QtConcurrent>

#include <algorithm>

#include "db/database_helper.h"
#include "server/server_request.h"
#include "server/session_store.h"
#include "utils/ordered_json.h"

namespace {

// A PIN sent as the JSON number 1234 becomes "1234". Missing and null values, like arrays and
// objects, give an empty text.
QString textOf(const QJsonValue& value)
{
    if (value.isUndefined() || value.isNull()) {
        return {};
    }
    return value.toVariant().toString();
}

QByteArray optionalJson(const std::optional<qint64>& value)
{
    return value ? QByteArray::number(*value) : QByteArrayLiteral("null");
}

QByteArray optionalJson(const std::optional<QString>& value)
{
    return value ? OrderedJson::value(*value) : QByteArrayLiteral("null");
}

}  // namespace

// Two threads: checks of the accounts stay quick while a flood of made-up names waits.
QThreadPool& LoginRoute::pool()
{
    // Made on first use and never deleted, so no static destructor waits for running checks at
    // exit.
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(2);
        return made;
    }();
    return *pool;
}

LoginRoute::Credentials LoginRoute::read(const ServerRequest& request)
{
    const QJsonObject body = request.jsonObject();
    return {textOf(body.value(QLatin1String("username"))).trimmed(),
            textOf(body.value(QLatin1String("pin")))};
}

LoginRoute::Account LoginRoute::lookUp(const Credentials& credentials)
{
    if (credentials.username.size() > kMostUsernameChars ||
        credentials.pin.size() > kMostPinChars) {
        return {};
    }
    const std::optional<AppUser> user =
        DatabaseHelper::instance().activity().findUserByUsername(credentials.username);
    if (!user) {
        return {};
    }
    return {user->pinHash};
}

LoginRoute::Verdict LoginRoute::verify(const Credentials& credentials, const Account& account)
{
    if (!account.pinHash) {
        // Checking against a stand-in hash takes as long as a real check.
        static const QString standIn =
            AppUser::hashPinSecure(QStringLiteral("-"), QStringLiteral("-"));
        AppUser::verifyPin(credentials.username.left(kMostUsernameChars),
                           credentials.pin.left(kMostPinChars), standIn);
        return {};
    }
    Verdict verdict;
    verdict.matches = AppUser::verifyPin(credentials.username, credentials.pin, *account.pinHash);
    // A legacy hash can be renewed only here, while the PIN that matched it is at hand in plain
    // form.
    if (verdict.matches && !AppUser::isSecureHash(*account.pinHash)) {
        verdict.upgradedHash = AppUser::hashPinSecure(credentials.username, credentials.pin);
    }
    return verdict;
}

QFuture<LoginRoute::Verdict> LoginRoute::verifyOnPool(Credentials credentials, Account account)
{
    const int priority = account.pinHash ? 1 : 0;
    return QtConcurrent::task(&LoginRoute::verify)
        .withArguments(std::move(credentials), std::move(account))
        .onThreadPool(pool())
        .withPriority(priority)
        .spawn();
}

ServerReply LoginRoute::complete(const Credentials& credentials, const Account& account,
                                 const Verdict& verdict, SessionStore& sessions)
{
    if (!verdict.matches || !account.pinHash) {
        return refusal();
    }
    ActivityQueries& accounts = DatabaseHelper::instance().activity();
    // Read again: the account may have changed while its PIN was checked.
    std::optional<AppUser> user = accounts.findUserByUsername(credentials.username);
    // The verdict holds only for the hash it was made against, so a removed account or a changed
    // hash voids it.
    if (!user || user->pinHash != *account.pinHash) {
        return refusal();
    }
    // Tested after the PIN, so only a sender who knows the PIN learns that the account is passive.
    if (!user->active) {
        return ServerReply::error(403, QStringLiteral("Bu hesap pasif durumda"));
    }
    if (verdict.upgradedHash) {
        // Written into the record just read again, so the update does not put back older values of
        // the other fields.
        user->pinHash = *verdict.upgradedHash;
        accounts.updateUser(*user);
    }
    const QString token = sessions.open(*user);
    const QByteArray body = OrderedJson::object({
        {QStringLiteral("token"), OrderedJson::value(token)},
        {QStringLiteral("username"), OrderedJson::value(user->username)},
        {QStringLiteral("role"), OrderedJson::value(user->role)},
        {QStringLiteral("employeeId"), optionalJson(user->employeeId)},
        {QStringLiteral("department"), optionalJson(user->department)},
    });
    return ServerReply::json(body);
}

ServerReply LoginRoute::refusal()
{
    return ServerReply::error(401, QStringLiteral("Kullanıcı adı veya PIN hatalı"));
}

ServerReply LoginRoute::tooMany(qint64 waitMs)
{
    // Rounded up so that the client does not return too early: 1,001 ms gives 2 seconds, and 0
    // still gives 1.
    const int seconds = int(std::max<qint64>(1, (waitMs + 999) / 1000));
    ServerReply reply = ServerReply::error(
        429, QStringLiteral("Çok fazla deneme, %1 sn sonra tekrar deneyin").arg(seconds));
    reply.retryAfterSeconds = seconds;
    return reply;
}
