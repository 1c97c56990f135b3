/*
 * Puts files on the clipboard and opens their folder, with the result as a plain bool or as a
 * channel reply.
 */
#include "file_reveal.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace FileReveal {

bool revealAndCopy(const QStringList& paths, const QString& text)
{
    // An empty list leaves the clipboard as it was.
    if (paths.isEmpty()) {
        return false;
    }
    QList<QUrl> urls;
    QStringList lines;
    if (!text.isEmpty()) {
        lines.append(text);
    }
    for (const QString& path : paths) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        urls.append(QUrl::fromLocalFile(absolute));
        lines.append(absolute);
    }
    // Links let a file manager paste the files, while the text serves editors. The clipboard takes
    // ownership of the object, so it must not be deleted here.
    auto* mime = new QMimeData;
    mime->setUrls(urls);
    mime->setText(lines.join(QLatin1Char('\n')));
    QGuiApplication::clipboard()->setMimeData(mime);
    // Opening comes after copying, so the paths are on the clipboard even when it fails, as
    // revealReply() tells the user.
    return QDesktopServices::openUrl(
        QUrl::fromLocalFile(QFileInfo(paths.constFirst()).absolutePath()));
}

OrvantaChannelReply revealReply(const QStringList& paths, const QString& text, const QVariant& done)
{
    if (revealAndCopy(paths, text)) {
        return OrvantaChannelReply::success(done);
    }
    return OrvantaChannelReply::failure(
        QStringLiteral("reveal_failed"),
        QStringLiteral("Klasör açılamadı; dosyanın yolu panoya kopyalandı: %1")
            .arg(QDir::toNativeSeparators(paths.value(0))));
}

void copyText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

}  // namespace FileReveal
