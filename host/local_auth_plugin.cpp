/*
 * Fills the method table with fixed answers that ignore their arguments: the queries succeed with
 * false or an empty list, while asking for a check fails.
 */
#include "local_auth_plugin.h"

LocalAuthPlugin::LocalAuthPlugin() : NativePlugin(QString::fromLatin1(OrvantaChannels::kLocalAuth))
{
    addMethod(QStringLiteral("isDeviceSupported"),
              [](const QVariantMap&) { return OrvantaChannelReply::success(false); });
    addMethod(QStringLiteral("canCheckBiometrics"),
              [](const QVariantMap&) { return OrvantaChannelReply::success(false); });
    addMethod(QStringLiteral("getAvailableBiometrics"),
              [](const QVariantMap&) { return OrvantaChannelReply::success(QStringList()); });
    // A failure reply, not success(false), so that a missing facility cannot be taken for a check
    // the user did not pass.
    addMethod(QStringLiteral("authenticate"), [](const QVariantMap&) {
        return notAvailable(QStringLiteral("Bu bilgisayarda biyometrik doğrulama yok."));
    });
    addMethod(QStringLiteral("stopAuthentication"),
              [](const QVariantMap&) { return OrvantaChannelReply::success(false); });
}
