/*
 * Puts a question about one address to the host's URL channel and reads a Boolean answer; a failed
 * call counts as false, so callers cannot tell it from a refusal.
 */
#include "services/url_launch_service.h"

#include "app_entry.h"
#include "services/native_channel.h"

namespace {

bool ask(const QString& method, const QUrl& url)
{
    const OrvantaChannelReply reply =
        NativeChannel(QString::fromLatin1(OrvantaChannels::kUrlLauncher))
            .tryCall(method, {{QStringLiteral("url"), url.toString()}});
    return reply.ok && reply.value.toBool();
}

}  // namespace

bool UrlLaunchService::canLaunch(const QUrl& url)
{
    return ask(QStringLiteral("canLaunch"), url);
}

bool UrlLaunchService::launch(const QUrl& url)
{
    return ask(QStringLiteral("launch"), url);
}
