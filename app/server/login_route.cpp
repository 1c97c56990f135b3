#include "server/login_route.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

#include "db/database_helper.h"
#include "server/server_request.h"
#include "server/session_store.h"
#include "utils/ordered_json.h"

namespace {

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

LoginRoute::Credentials LoginRoute::read(const ServerRequest& request)
{
    const QJsonObject body = request.jsonObject();
    return {textOf(body.value(QLatin1String("username"))).trimmed(),
            textOf(body.value(QLatin1String("pin")))};
}

ServerReply LoginRoute::attempt(const Credentials& credentials, SessionStore& sessions)
{
    ActivityQueries& accounts = DatabaseHelper::instance().activity();
    std::optional<AppUser> user = accounts.findUserByUsername(credentials.username);
    if (!user) {
        // Checking against a stand-in hash takes as long as a real check, so the reply's time
        // does not tell which usernames exist.
        static const QString standIn =
            AppUser::hashPinSecure(QStringLiteral("-"), QStringLiteral("-"));
        AppUser::verifyPin(credentials.username, credentials.pin, standIn);
        return refusal();
    }
    if (!AppUser::verifyPin(credentials.username, credentials.pin, user->pinHash)) {
        return refusal();
    }
    if (!user->active) {
        return ServerReply::error(403, QStringLiteral("Bu hesap pasif durumda"));
    }
    if (!AppUser::isSecureHash(user->pinHash)) {
        user->pinHash = AppUser::hashPinSecure(credentials.username, credentials.pin);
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
