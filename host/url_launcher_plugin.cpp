#include "url_launcher_plugin.h"

#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace {

QUrl addressOf(const QVariantMap& arguments)
{
    return QUrl(arguments.value(QStringLiteral("url")).toString());
}

// Whether the desktop names a program for the scheme; nothing is started to find out.
bool desktopHandles(const QString& scheme)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/") + scheme});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        return false;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

// A phone number as stored: digits with a leading "+" and the usual separators.
bool isPhoneAddress(const QUrl& url)
{
    static const QRegularExpression number(QStringLiteral("^\\+?[0-9().-]*[0-9][0-9().-]*$"));
    return url.scheme() == QLatin1String("tel") && number.match(url.path()).hasMatch();
}

// Only web pages, mail addresses and phone numbers leave the program. An address from outside (an
// update manifest, a stored web-mail address) must never open a local file or start whatever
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
    if (scheme == QLatin1String("tel")) {
        return isPhoneAddress(url) && desktopHandles(scheme);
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
