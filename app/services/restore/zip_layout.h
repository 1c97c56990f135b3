#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Where each entry of a ZIP archive lies, read from the central directory and the local
// headers, so that a crafted archive is refused before a byte is unpacked: entries whose data
// overlap (the trick that lets a few hundred kilobytes unpack into gigabytes), entries that
// reach into the directory, several disks. ZIP64 archives are read too.
class ZipLayout {
public:
    struct Entry {
        QByteArray name;
        quint64 headerOffset = 0;
        quint64 dataOffset = 0;
        quint64 compressedSize = 0;
        quint64 size = 0;
        quint16 flags = 0;
        quint16 method = 0;
        // The "made by" system and the external attributes (Unix mode in the upper half).
        quint8 system = 0;
        quint32 attributes = 0;

        bool isEncrypted() const { return flags & 1; }
    };

    // The entries in the central directory's order. Throws AppError with the restore's
    // "not an archive" text when the structure does not hold, and with its "overlapping
    // entries" text when two entries share bytes.
    static QList<Entry> read(const QString& path);
};
