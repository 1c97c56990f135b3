/*
 * Answers permission queries from a fixed list of names: a listed name is granted at once and an
 * unlisted one is a bad argument. No state is kept, so checking and requesting cannot disagree.
 */
#include "permissions_plugin.h"

namespace {

const QString kGranted = QStringLiteral("granted");

}  // namespace

QStringList PermissionsPlugin::knownPermissions()
{
    return {QStringLiteral("camera"),     QStringLiteral("location"),
            QStringLiteral("microphone"), QStringLiteral("notification"),
            QStringLiteral("photos"),     QStringLiteral("speech"),
            QStringLiteral("storage")};
}

PermissionsPlugin::PermissionsPlugin()
    : NativePlugin(QString::fromLatin1(OrvantaChannels::kPermissions))
{
    addMethod(QStringLiteral("checkPermissionStatus"), [](const QVariantMap& arguments) {
        const QString permission = arguments.value(QStringLiteral("permission")).toString();
        // A missing argument reads as an empty string, which is not in the list, and so ends here
        // too.
        if (!knownPermissions().contains(permission)) {
            return badArgument(QStringLiteral("Bilinmeyen izin: %1").arg(permission));
        }
        return OrvantaChannelReply::success(kGranted);
    });
    addMethod(QStringLiteral("requestPermissions"), [](const QVariantMap& arguments) {
        QVariantMap states;
        // One unknown name rejects the whole request: camera followed by an unlisted name returns
        // the error and no states. A missing or empty list succeeds with an empty map, and a
        // repeated name gives one entry.
        for (const QString& permission :
             arguments.value(QStringLiteral("permissions")).toStringList()) {
            if (!knownPermissions().contains(permission)) {
                return badArgument(QStringLiteral("Bilinmeyen izin: %1").arg(permission));
            }
            states.insert(permission, kGranted);
        }
        return OrvantaChannelReply::success(states);
    });
    addMethod(QStringLiteral("shouldShowRequestRationale"),
              [](const QVariantMap&) { return OrvantaChannelReply::success(false); });
    // There is no per-program settings page to open on this desktop.
    addMethod(QStringLiteral("openAppSettings"),
              [](const QVariantMap&) { return OrvantaChannelReply::success(false); });
}
