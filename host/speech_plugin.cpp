/*
 * Gives fixed answers for speech recognition on a machine without it: not available, no languages,
 * and a refusal to listen. Only stopping and cancelling also send an event.
 */
#include "speech_plugin.h"

SpeechPlugin::SpeechPlugin() : NativePlugin(QString::fromLatin1(OrvantaChannels::kSpeech))
{
    addMethod(QStringLiteral("initialize"),
              [](const QVariantMap&) { return OrvantaChannelReply::success(false); });
    addMethod(QStringLiteral("isAvailable"),
              [](const QVariantMap&) { return OrvantaChannelReply::success(false); });
    // An empty list and a success, so a caller can go through it without handling an error.
    addMethod(QStringLiteral("locales"),
              [](const QVariantMap&) { return OrvantaChannelReply::success(QStringList()); });
    addMethod(QStringLiteral("listen"), [](const QVariantMap&) {
        return notAvailable(QStringLiteral("Bu bilgisayarda ses tanıma yok."));
    });
    addMethod(QStringLiteral("stop"), [this](const QVariantMap&) {
        // Sent although listening can never have begun, and before the reply returns, so a screen
        // that follows the status settles on "notListening".
        emitEvent(QStringLiteral("status"),
                  {{QStringLiteral("status"), QStringLiteral("notListening")}});
        return OrvantaChannelReply::success();
    });
    addMethod(QStringLiteral("cancel"), [this](const QVariantMap&) {
        emitEvent(QStringLiteral("status"),
                  {{QStringLiteral("status"), QStringLiteral("notListening")}});
        return OrvantaChannelReply::success();
    });
}
