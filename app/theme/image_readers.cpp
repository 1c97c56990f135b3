#include "theme/image_readers.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QThread>

namespace {

// A picture read without naming its format asks every plugin whether it can read it, which
// loads them all.
void readOnePicture()
{
    QByteArray png;
    {
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        QImage(1, 1, QImage::Format_ARGB32).save(&out, "PNG");
    }
    QBuffer in(&png);
    in.open(QIODevice::ReadOnly);
    QImageReader(&in).read();
}

}  // namespace

QThread* ImageReaders::loadAside()
{
    QThread* thread = QThread::create(&readOnePicture);
    thread->setObjectName(QStringLiteral("imageReaders"));
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::LowPriority);
    return thread;
}
