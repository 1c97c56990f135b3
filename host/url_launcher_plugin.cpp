#include "url_launcher_plugin.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

QUrl addressOf(const QVariantMap& arguments)
{
    return QUrl(arguments.value(QStringLiteral("url")).toString());
}

}  // namespace

UrlLauncherPlugin::UrlLauncherPlugin()
    : NativePlugin(QString::fromLatin1(OrvantaChannels::kUrlLauncher))
{
    addMethod(QStringLiteral("canLaunch"), [](const QVariantMap& arguments) {
        const QUrl url = addressOf(arguments);
        return OrvantaChannelReply::success(url.isValid() && !url.scheme().isEmpty());
    });
    addMethod(QStringLiteral("launch"), [](const QVariantMap& arguments) {
        const QUrl url = addressOf(arguments);
        if (!url.isValid() || url.scheme().isEmpty()) {
            return badArgument(QStringLiteral("Geçersiz adres: %1")
                                   .arg(arguments.value(QStringLiteral("url")).toString()));
        }
        return OrvantaChannelReply::success(QDesktopServices::openUrl(url));
    });
}
