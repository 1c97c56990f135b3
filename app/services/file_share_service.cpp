/*
 * Sends each share request as one named call on the share channel, through a channel object made
 * for that call, with the arguments keyed by name.
 */
#include "services/file_share_service.h"

#include "services/native_channel.h"

void FileShareService::shareFiles(const QStringList& paths, const QString& text)
{
    NativeChannel(QString::fromLatin1(OrvantaChannels::kShare))
        .call(QStringLiteral("shareFiles"),
              {{QStringLiteral("paths"), paths}, {QStringLiteral("text"), text}});
}

void FileShareService::shareText(const QString& text)
{
    NativeChannel(QString::fromLatin1(OrvantaChannels::kShare))
        .call(QStringLiteral("shareText"), {{QStringLiteral("text"), text}});
}
