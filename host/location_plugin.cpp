#include "location_plugin.h"

namespace {

// A desktop program is not asked for a location permission of its own; what is missing
// here is the provider.
const QString kPermission = QStringLiteral("whileInUse");

}  // namespace

LocationPlugin::LocationPlugin() : NativePlugin(QString::fromLatin1(OrvantaChannels::kLocation))
{
    addMethod(QStringLiteral("checkPermission"),
              [](const QVariantMap&) { return OrvantaChannelReply::success(kPermission); });
    addMethod(QStringLiteral("requestPermission"),
              [](const QVariantMap&) { return OrvantaChannelReply::success(kPermission); });
    addMethod(QStringLiteral("isLocationServiceEnabled"),
              [](const QVariantMap&) { return OrvantaChannelReply::success(false); });
    addMethod(QStringLiteral("getCurrentPosition"), [](const QVariantMap&) {
        return notAvailable(QStringLiteral("Bu bilgisayarda konum servisi yok."));
    });
}
