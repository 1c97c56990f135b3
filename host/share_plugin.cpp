/*
 * Shares files or a text through the clipboard, with no state between calls. Files are checked
 * here first; the copying and the showing in a folder are left to FileReveal, whose reply is
 * passed on as it is.
 */
#include "share_plugin.h"

#include <QFileInfo>

#include "file_reveal.h"

SharePlugin::SharePlugin() : NativePlugin(QString::fromLatin1(OrvantaChannels::kShare))
{
    addMethod(QStringLiteral("shareFiles"), [](const QVariantMap& arguments) {
        const QStringList paths = arguments.value(QStringLiteral("paths")).toStringList();
        if (paths.isEmpty()) {
            return badArgument(QStringLiteral("Paylaşılacak dosya yok."));
        }
        // Every path is checked before anything is revealed, so one bad path refuses the whole
        // call. A folder counts as not found too, because isFile accepts only files.
        for (const QString& path : paths) {
            if (!QFileInfo(path).isFile()) {
                return OrvantaChannelReply::failure(
                    QStringLiteral("file_not_found"),
                    QStringLiteral("Dosya bulunamadı: %1").arg(path));
            }
        }
        // The paths are on the clipboard either way; a folder no file manager opened is said.
        return FileReveal::revealReply(paths, arguments.value(QStringLiteral("text")).toString(),
                                       QStringLiteral("success"));
    });
    addMethod(QStringLiteral("shareText"), [](const QVariantMap& arguments) {
        FileReveal::copyText(arguments.value(QStringLiteral("text")).toString());
        return OrvantaChannelReply::success(QStringLiteral("success"));
    });
}
