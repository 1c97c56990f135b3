/*
 * Gives a picked path's file name and content; each read opens the file anew, so nothing is cached
 * between calls.
 */
#include "services/picked_file.h"

#include <QFile>
#include <QFileInfo>

#include "utils/app_error.h"

QString PickedFile::name() const
{
    return QFileInfo(m_path).fileName();
}

QByteArray PickedFile::readAsBytes() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw AppError(QStringLiteral("Dosya okunamadı: %1").arg(m_path));
    }
    return file.readAll();
}
