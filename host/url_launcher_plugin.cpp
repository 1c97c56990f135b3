#include "url_launcher_plugin.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

QUrl addressOf(const QVariantMap& arguments)
{
    return QUrl(arguments.value(QStringLiteral("url")).toString());
}

// Only web pages and mail addresses leave the program. An address from outside (an update
// manifest, a stored web-mail address) must never open a local file or start whatever
// program the desktop has for some other scheme.
bool isOpenable(const QUrl& url)
{
    if (!url.isValid()) {
        return false;
    }
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return !url.host().isEmpty();
    }
    return scheme == QLatin1String("mailto") && !url.path().isEmpty();
}

}  // namespace

UrlLauncherPlugin::UrlLauncherPlugin()
    : NativePlugin(QString::fromLatin1(OrvantaChannels::kUrlLauncher))
{
    addMethod(QStringLiteral("canLaunch"), [](const QVariantMap& arguments) {
        return OrvantaChannelReply::success(isOpenable(addressOf(arguments)));
    });
    addMethod(QStringLiteral("launch"), [](const QVariantMap& arguments) {
        const QUrl url = addressOf(arguments);
        if (!isOpenable(url)) {
            return badArgument(QStringLiteral("Geçersiz adres: %1")
                                   .arg(arguments.value(QStringLiteral("url")).toString()));
        }
        return OrvantaChannelReply::success(QDesktopServices::openUrl(url));
    });
}
