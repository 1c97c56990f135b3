/*
 * Answers permission, service and position questions by calling methods of the host's location
 * channel and translating the replies. Callers go through instance(), which creates the channel
 * version on first use unless setInstance() put another one in place. Permission and service
 * questions turn a failed call into a plain negative answer, while an unreadable position throws.
 */
#include "services/location_service.h"

#include <QVariantMap>

#include "app_entry.h"
#include "services/native_channel.h"
#include "utils/app_error.h"

namespace {

std::unique_ptr<LocationService>& current()
{
    // The static inside a function is built at first use, so it does not depend on the order in
    // which other files' globals are initialised.
    static std::unique_ptr<LocationService> service;
    return service;
}

NativeChannel locationChannel()
{
    return NativeChannel(QString::fromLatin1(OrvantaChannels::kLocation));
}

LocationService::Permission askPermission(const QString& method)
{
    const NativeChannel channel = locationChannel();
    // Nothing to ask without a channel: what is missing then is the service itself.
    if (!channel.exists()) {
        return LocationService::Permission::whileInUse;
    }
    // A failed call counts as denied, so an error is never taken for a granted permission.
    const OrvantaChannelReply reply = channel.tryCall(method);
    return reply.ok ? ChannelLocationService::permissionOf(reply.value.toString())
                    : LocationService::Permission::denied;
}

}  // namespace

LocationService& LocationService::instance()
{
    auto& service = current();
    if (!service) {
        service = std::make_unique<ChannelLocationService>();
    }
    return *service;
}

void LocationService::setInstance(std::unique_ptr<LocationService> service)
{
    // The previous service is destroyed here, so references obtained earlier from instance() must
    // not be used afterwards.
    current() = std::move(service);
}

LocationService::Permission ChannelLocationService::permissionOf(const QString& word)
{
    if (word == QStringLiteral("whileInUse")) {
        return Permission::whileInUse;
    }
    if (word == QStringLiteral("always")) {
        return Permission::always;
    }
    if (word == QStringLiteral("deniedForever")) {
        return Permission::deniedForever;
    }
    return Permission::denied;
}

LocationService::Permission ChannelLocationService::checkPermission()
{
    return askPermission(QStringLiteral("checkPermission"));
}

LocationService::Permission ChannelLocationService::requestPermission()
{
    return askPermission(QStringLiteral("requestPermission"));
}

bool ChannelLocationService::isServiceEnabled()
{
    const OrvantaChannelReply reply =
        locationChannel().tryCall(QStringLiteral("isLocationServiceEnabled"));
    return reply.ok && reply.value.toBool();
}

QCoro::Task<LocationService::Position> ChannelLocationService::currentPosition()
{
    const QVariantMap answer =
        locationChannel()
            .call(QStringLiteral("getCurrentPosition"),
                  {{QStringLiteral("desiredAccuracy"), QStringLiteral("high")}})
            .toMap();
    // A missing or non-numeric coordinate leaves its flag false. Without the flags it would
    // silently become 0, which is a real place on the map.
    bool latitudeOk = false;
    bool longitudeOk = false;
    Position position;
    position.latitude = answer.value(QStringLiteral("latitude")).toDouble(&latitudeOk);
    position.longitude = answer.value(QStringLiteral("longitude")).toDouble(&longitudeOk);
    if (!latitudeOk || !longitudeOk) {
        throw AppError(QStringLiteral("Konum bilgisi okunamadı."));
    }
    co_return position;
}
