/*
 * Reads the table of contents of a ZIP archive and works out where each entry's data lie, without
 * unpacking anything. The file is mapped, the directory is located from the end of the file, and
 * its central headers are walked one by one; each leads to its local header, which settles the
 * start of the data. Sizes and offsets too big for 32 bits are filled in from the ZIP64 records on
 * the way. A last pass makes sure that no two entries share bytes. The first contradiction ends
 * the reading with an exception, so a caller gets the complete list or none.
 */
#include "services/restore/zip_layout.h"

#include <QFile>

#include <algorithm>

#include "services/restore/restore_messages.h"
#include "utils/app_error.h"

namespace {

// The values are as the little-endian reads deliver them: the bytes 50 4b 03 04 in the file read
// as 0x04034b50.
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kEnd64Signature = 0x06064b50;
constexpr quint32 kEnd64LocatorSignature = 0x07064b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kLocalSignature = 0x04034b50;
// These are the sizes of the fixed parts; names, extra fields and comments come on top.
constexpr qint64 kEndSize = 22;
constexpr qint64 kEnd64LocatorSize = 20;
constexpr qint64 kEnd64Size = 56;
constexpr qint64 kCentralSize = 46;
constexpr qint64 kLocalSize = 30;
constexpr qint64 kLongestComment = 0xffff;
constexpr quint16 kZip64Extra = 0x0001;

[[noreturn]] void notAnArchive()
{
    throw AppError(RestoreMessages::kNotAnArchive);
}

// Little-endian reads from the mapped file, every one checked against its end.
class Bytes {
public:
    Bytes(const uchar* data, quint64 size) : m_data(data), m_size(size) {}

    quint64 size() const { return m_size; }
    void need(quint64 at, quint64 length) const
    {
        // Written as a subtraction because `at + length` could wrap around with 64-bit values
        // taken from the file. The first test keeps `m_size - at` from going below zero.
        if (at > m_size || length > m_size - at) {
            notAnArchive();
        }
    }
    quint64 read(quint64 at, int width) const
    {
        need(at, quint64(width));
        quint64 value = 0;
        // Starts at the highest byte, which comes last in the file: 34 12 gives 0x12, then 0x1234.
        for (int i = width - 1; i >= 0; --i) {
            value = (value << 8) | m_data[at + quint64(i)];
        }
        return value;
    }
    quint16 u16(quint64 at) const { return quint16(read(at, 2)); }
    quint32 u32(quint64 at) const { return quint32(read(at, 4)); }
    quint64 u64(quint64 at) const { return read(at, 8); }
    QByteArray text(quint64 at, quint64 length) const
    {
        need(at, length);
        // Makes a copy, so the text outlives the mapping.
        return QByteArray(reinterpret_cast<const char*>(m_data + at), qsizetype(length));
    }

private:
    const uchar* m_data;
    quint64 m_size;
};

// `entries` is a count; `offset`, from the start of the file, and `size` are in bytes.
struct Directory {
    quint64 entries = 0;
    quint64 offset = 0;
    quint64 size = 0;
};

// The end-of-directory record, found from the back over the longest possible comment.
Directory findDirectory(const Bytes& bytes)
{
    const qint64 size = qint64(bytes.size());
    if (size < kEndSize) {
        notAnArchive();
    }
    qint64 end = -1;
    for (qint64 at = size - kEndSize; at >= 0 && at >= size - kEndSize - kLongestComment; --at) {
        // A signature that turns up by chance is passed over when its comment would run past the
        // end of the file. In a file of 1000 bytes, a record at 978 fits only with a comment
        // length of 0.
        if (bytes.u32(quint64(at)) == kEndSignature &&
            at + kEndSize + bytes.u16(quint64(at) + 20) <= size) {
            end = at;
            break;
        }
    }
    if (end < 0) {
        notAnArchive();
    }
    const quint64 at = quint64(end);
    // The members are filled as entries, offset, size, while the record stores the size before the
    // offset; hence 16 before 12.
    Directory directory{bytes.u16(at + 10), bytes.u32(at + 16), bytes.u32(at + 12)};
    quint64 directoryEnd = at;
    // One field at its highest value is enough to send the reader to the ZIP64 record, from which
    // all three values are then taken.
    const bool zip64 = directory.entries == 0xffff || directory.offset == 0xffffffff ||
                       directory.size == 0xffffffff;
    if (zip64) {
        // The locator sits directly before the end record. The first test keeps the subtraction
        // from wrapping when there is no room for one.
        if (end < kEnd64LocatorSize ||
            bytes.u32(at - kEnd64LocatorSize) != kEnd64LocatorSignature ||
            bytes.u32(at - kEnd64LocatorSize + 4) != 0) {
            notAnArchive();
        }
        const quint64 record = bytes.u64(at - kEnd64LocatorSize + 8);
        bytes.need(record, kEnd64Size);
        if (bytes.u32(record) != kEnd64Signature || bytes.u32(record + 16) != 0 ||
            bytes.u32(record + 20) != 0) {
            notAnArchive();
        }
        directory = {bytes.u64(record + 32), bytes.u64(record + 48), bytes.u64(record + 40)};
        // The directory must now end before the ZIP64 record, which itself comes before the
        // locator.
        directoryEnd = record;
    } else if (bytes.u16(at + 4) != 0 || bytes.u16(at + 6) != 0) {
        notAnArchive();  // one of several disks
    }
    // With the end at 1000 and an offset of 900, a size of 100 is the most that fits. Testing the
    // offset first keeps the subtraction valid.
    if (directory.offset > directoryEnd || directory.size > directoryEnd - directory.offset) {
        notAnArchive();
    }
    return directory;
}

// Fills the sizes and the offset that the central header left at their ZIP64 marks.
void readZip64Extra(const Bytes& bytes, quint64 at, quint64 length, ZipLayout::Entry& entry)
{
    // Noted before anything is overwritten, since the marks decide which values the extra field
    // holds.
    const bool bigSize = entry.size == 0xffffffff;
    const bool bigCompressed = entry.compressedSize == 0xffffffff;
    const bool bigOffset = entry.headerOffset == 0xffffffff;
    if (!bigSize && !bigCompressed && !bigOffset) {
        return;
    }
    const quint64 end = at + length;
    // The extra data are a chain of fields, each with a 2-byte id and a 2-byte length before its
    // content; fields with other ids are skipped.
    while (at + 4 <= end) {
        const quint16 id = bytes.u16(at);
        const quint16 fieldLength = bytes.u16(at + 2);
        at += 4;
        if (at + fieldLength > end) {
            notAnArchive();
        }
        if (id == kZip64Extra) {
            quint64 field = at;
            // The field holds only the marked values, in the order size, compressed size, offset.
            // If the offset alone is marked, it is therefore the first 8 bytes. A field too short
            // for the marked values is refused.
            const auto take = [&] {
                if (field + 8 > at + fieldLength) {
                    notAnArchive();
                }
                const quint64 value = bytes.u64(field);
                field += 8;
                return value;
            };
            if (bigSize) {
                entry.size = take();
            }
            if (bigCompressed) {
                entry.compressedSize = take();
            }
            if (bigOffset) {
                entry.headerOffset = take();
            }
            return;
        }
        at += fieldLength;
    }
    // A mark without a ZIP64 field leaves the real value unknown.
    notAnArchive();
}

}  // namespace

QList<ZipLayout::Entry> ZipLayout::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0) {
        notAnArchive();
    }
    // The mapping lasts as long as `file`, and `bytes` only points into it, so neither may be
    // handed out of this function.
    const uchar* mapped = file.map(0, file.size());
    if (!mapped) {
        notAnArchive();
    }
    const Bytes bytes(mapped, quint64(file.size()));
    const Directory directory = findDirectory(bytes);
    // Each central header takes at least 46 bytes: a count beyond that is a lie.
    if (directory.entries > directory.size / kCentralSize) {
        notAnArchive();
    }

    QList<Entry> entries;
    // The test above bounds this by the directory's real size: 460 bytes allow at most 10 entries.
    entries.reserve(qsizetype(directory.entries));
    quint64 at = directory.offset;
    const quint64 directoryEnd = directory.offset + directory.size;
    for (quint64 i = 0; i < directory.entries; ++i) {
        if (at + kCentralSize > directoryEnd || bytes.u32(at) != kCentralSignature) {
            notAnArchive();
        }
        Entry entry;
        // The high byte names the system the entry was made on, which tells how `attributes` is to
        // be read.
        entry.system = quint8(bytes.u16(at + 4) >> 8);
        entry.flags = bytes.u16(at + 8);
        entry.method = bytes.u16(at + 10);
        entry.compressedSize = bytes.u32(at + 20);
        entry.size = bytes.u32(at + 24);
        const quint16 nameLength = bytes.u16(at + 28);
        const quint16 extraLength = bytes.u16(at + 30);
        const quint16 commentLength = bytes.u16(at + 32);
        entry.attributes = bytes.u32(at + 38);
        entry.headerOffset = bytes.u32(at + 42);
        // Three 16-bit lengths cannot make the sum wrap. A header at 1000 with a 5-byte name and
        // nothing else puts the next one at 1051.
        const quint64 next = at + kCentralSize + nameLength + extraLength + commentLength;
        if (next > directoryEnd) {
            notAnArchive();
        }
        entry.name = bytes.text(at + kCentralSize, nameLength);
        readZip64Extra(bytes, at + kCentralSize + nameLength, extraLength, entry);

        // The data follow the local header, whose own name and extra lengths count.
        const quint64 local = entry.headerOffset;
        // Local headers and data have to lie before the directory.
        if (local + kLocalSize > directory.offset || bytes.u32(local) != kLocalSignature) {
            notAnArchive();
        }
        entry.dataOffset = local + kLocalSize + bytes.u16(local + 26) + bytes.u16(local + 28);
        // Compares with the room left instead of adding, since a ZIP64 compressed size could make
        // the sum wrap.
        if (entry.dataOffset > directory.offset ||
            entry.compressedSize > directory.offset - entry.dataOffset) {
            notAnArchive();
        }
        entries.append(entry);
        at = next;
    }

    // Every entry's bytes, header and data, belong to it alone.
    QList<const Entry*> byPlace;
    // The pointers go into `entries`, which must not grow from here on. Sorting them leaves the
    // returned list in the directory's order.
    byPlace.reserve(entries.size());
    for (const Entry& entry : entries) {
        byPlace.append(&entry);
    }
    std::sort(byPlace.begin(), byPlace.end(),
              [](const Entry* a, const Entry* b) { return a->headerOffset < b->headerOffset; });
    // In sorted order comparing neighbours is enough. An entry at 0 with data at 35 and 100
    // compressed bytes ends at 135, so the next may start at 135 but not at 134. Gaps are
    // accepted, and two entries naming the same local header are caught here.
    for (qsizetype i = 1; i < byPlace.size(); ++i) {
        const Entry* before = byPlace[i - 1];
        if (byPlace[i]->headerOffset < before->dataOffset + before->compressedSize) {
            throw AppError(RestoreMessages::kOverlappingEntries);
        }
    }
    return entries;
}
