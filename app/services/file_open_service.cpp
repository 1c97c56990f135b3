/*
 * Turns a path into an absolute file URL and passes on the desktop's answer about opening it.
 */
#include "services/file_open_service.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

QUrl FileOpenService::fileUrl(const QString& path)
{
    return QUrl::fromLocalFile(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

bool FileOpenService::open(const QString& path)
{
    return QDesktopServices::openUrl(fileUrl(path));
}
