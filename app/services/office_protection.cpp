/*
 * Tells from its container whether an office file is locked. The leading bytes choose the way: a
 * compound file has its directory chain searched for the encrypted stream, anything else is opened
 * as a ZIP through libzip and its manifest searched for an encryption element. The entry points
 * for bytes and for a path make the same two checks and differ in where they read from. A
 * container that cannot be opened or followed gives false, so true rests on a marker that was
 * found.
 */
#include "services/office_protection.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>

#include <memory>

#include <zip.h>

namespace {

const QByteArray kCompoundMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr qint64 kCompoundHeader = 512;
// The header's own list of the allocation table's sectors.
constexpr int kHeaderDifatEntries = 109;
// The list fills the header to its end: 0x4C is 76, and 76 + 109 * 4 = 512.
constexpr qint64 kHeaderDifatOffset = 0x4C;
// Sector numbers from here on mark the end of a chain or an unused sector.
constexpr quint32 kLastRegularSector = 0xFFFFFFF9;
// An entry holds its name in the first 64 bytes, the name's length in bytes at 0x40 and its type
// at 0x42.
constexpr int kDirectoryEntrySize = 128;
constexpr quint8 kStreamEntry = 2;
const QString kEncryptedPackage = QStringLiteral("EncryptedPackage");

const char* const kManifest = "META-INF/manifest.xml";
const QLatin1StringView kManifestNamespace("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
// A manifest of a real document is a few kilobytes.
constexpr zip_uint64_t kMaxManifestBytes = 4 * 1024 * 1024;

// Little-endian whatever the host: the bytes 01 02 00 00 give 513. The caller must make sure that
// four bytes exist at `at`; nothing is checked here.
quint32 u32(const QByteArray& bytes, qint64 at)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return quint32(data[0]) | quint32(data[1]) << 8 | quint32(data[2]) << 16 |
           quint32(data[3]) << 24;
}

quint16 u16(const QByteArray& bytes, qint64 at)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return quint16(data[0] | data[1] << 8);
}

// A compound (OLE) file read sector by sector; every number it states is checked against the
// file's size, and every chain is walked at most once per sector the file can hold.
class CompoundFile {
public:
    // The device must be open for reading, seekable, and outlive this object, which keeps only a
    // reference.
    explicit CompoundFile(QIODevice& device) : m_device(device) {}

    // Meant for one call per object, since readHeader appends to m_fat without clearing it.
    bool hasStream(const QString& name)
    {
        if (!readHeader()) {
            return false;
        }
        quint32 sector = m_firstDirectory;
        // The step count ends a chain that loops back on itself; the end mark and nextSector's
        // failure value both lie above kLastRegularSector.
        for (qint64 steps = 0; sector <= kLastRegularSector && steps <= m_sectors; ++steps) {
            const QByteArray entries = readSector(sector);
            if (entries.isEmpty()) {
                return false;
            }
            for (qint64 at = 0; at + kDirectoryEntrySize <= entries.size();
                 at += kDirectoryEntrySize) {
                const int nameBytes = u16(entries, at + 0x40);
                // The bounds keep the name inside its 64-byte field and its length from going
                // negative. "EncryptedPackage" has 16 characters, so it is stored with 34 bytes,
                // and 34 / 2 - 1 = 16.
                if (quint8(entries.at(at + 0x42)) != kStreamEntry || nameBytes < 2 ||
                    nameBytes > 64) {
                    continue;
                }
                // UTF-16 with its closing zero counted.
                const QString entryName = QString::fromUtf16(
                    reinterpret_cast<const char16_t*>(entries.constData() + at), nameBytes / 2 - 1);
                if (entryName.compare(name, Qt::CaseInsensitive) == 0) {
                    return true;
                }
            }
            sector = nextSector(sector);
        }
        return false;
    }

private:
    bool readHeader()
    {
        if (!m_device.seek(0)) {
            return false;
        }
        const QByteArray header = m_device.read(kCompoundHeader);
        if (header.size() < kCompoundHeader || !header.startsWith(kCompoundMagic)) {
            return false;
        }
        const int shift = u16(header, 0x1E);
        // Sectors are 512 bytes (shift 9) or 4096 (shift 12); refusing the rest also keeps the
        // shift below in range.
        if (shift != 9 && shift != 12) {
            return false;
        }
        // With 512-byte sectors a file of 1300 bytes gives (1300 + 511) / 512 - 1 = 2 sectors, the
        // second one partial.
        m_sectorSize = qint64(1) << shift;
        // The header takes the place of sector -1; a last sector may be cut short.
        m_sectors = (m_device.size() + m_sectorSize - 1) / m_sectorSize - 1;
        m_firstDirectory = u32(header, 0x30);
        // A number the file claims: it only caps the list, and no memory is reserved from it.
        const quint32 fatSectors = u32(header, 0x2C);
        for (int i = 0; i < kHeaderDifatEntries && m_fat.size() < qsizetype(fatSectors); ++i) {
            const quint32 sector = u32(header, kHeaderDifatOffset + i * 4);
            if (sector > kLastRegularSector) {
                break;
            }
            m_fat.append(sector);
        }
        // Larger files continue the list in sectors of their own, chained by their last entry.
        quint32 difat = u32(header, 0x44);
        // The last number of such a sector is the link: 512 / 4 - 1 = 127 entries, then the next
        // sector's number at byte 508.
        const qint64 perSector = m_sectorSize / 4 - 1;
        for (qint64 steps = 0; difat <= kLastRegularSector && steps <= m_sectors &&
                               m_fat.size() < qsizetype(fatSectors);
             ++steps) {
            const QByteArray list = readSector(difat);
            // A partial sector would let u32 read past the buffer.
            if (list.size() < m_sectorSize) {
                break;
            }
            for (qint64 i = 0; i < perSector && m_fat.size() < qsizetype(fatSectors); ++i) {
                // Taken unchecked; nextSector compares an entry with the file's size when it uses
                // it.
                m_fat.append(u32(list, i * 4));
            }
            difat = u32(list, perSector * 4);
        }
        return true;
    }

    // Sector 0 starts one sector size into the file, after the header. Gives an empty array
    // outside the file and a shorter one for a last sector cut short.
    QByteArray readSector(quint32 sector)
    {
        if (qint64(sector) >= m_sectors || !m_device.seek((qint64(sector) + 1) * m_sectorSize)) {
            return {};
        }
        return m_device.read(m_sectorSize);
    }

    // Looks up the sector's successor in the allocation table. With 512-byte sectors a table
    // sector covers 128 entries, so sector 300 is entry 44 of the table's sector 2. Failure gives
    // UINT32_MAX, which ends the walk.
    quint32 nextSector(quint32 sector)
    {
        const qint64 perSector = m_sectorSize / 4;
        const qint64 index = sector / perSector;
        if (index >= m_fat.size() || qint64(m_fat.at(index)) >= m_sectors) {
            return UINT32_MAX;
        }
        const qint64 at = (qint64(m_fat.at(index)) + 1) * m_sectorSize + (sector % perSector) * 4;
        if (!m_device.seek(at)) {
            return UINT32_MAX;
        }
        const QByteArray entry = m_device.read(4);
        return entry.size() == 4 ? u32(entry, 0) : UINT32_MAX;
    }

    QIODevice& m_device;
    qint64 m_sectorSize = 512;
    qint64 m_sectors = 0;
    quint32 m_firstDirectory = UINT32_MAX;
    // Where the allocation table's own sectors lie, in table order; the position in this list
    // matters, not only the numbers.
    QList<quint32> m_fat;
};

// Discarding closes the archive without writing and releases the source it took over.
struct ZipCloser {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

bool manifestListsEncryption(zip_t* zip)
{
    zip_stat_t stat;
    // The size must be known and bounded before the buffer is allocated, as it is the archive's
    // own claim.
    if (zip_stat(zip, kManifest, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size > kMaxManifestBytes) {
        return false;
    }
    zip_file_t* file = zip_fopen(zip, kManifest, 0);
    if (!file) {
        return false;
    }
    QByteArray manifest(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, manifest.data(), stat.size);
    zip_fclose(file);
    if (read != zip_int64_t(stat.size)) {
        return false;
    }
    QXmlStreamReader xml(manifest);
    // Malformed XML ends the loop too: the reader reports atEnd after an error.
    while (!xml.atEnd()) {
        // Stops at a document type declaration, before content could use entities declared in it.
        if (xml.readNext() == QXmlStreamReader::DTD) {
            return false;
        }
        // Compared by namespace and local name, so the prefix the manifest chose does not matter.
        if (xml.isStartElement() && xml.name() == QLatin1StringView("encryption-data") &&
            xml.namespaceUri() == kManifestNamespace) {
            return true;
        }
    }
    return false;
}

// Takes over the source: an opened archive owns it, but after a failed open libzip leaves it to
// the caller, so it is freed here. A null source gives a null handle.
ZipHandle openZip(zip_source_t* source)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip && source) {
        zip_source_free(source);
    }
    return ZipHandle(zip);
}

}  // namespace

bool OfficeProtection::isPasswordProtected(const QByteArray& bytes)
{
    if (bytes.startsWith(kCompoundMagic)) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return CompoundFile(buffer).hasStream(kEncryptedPackage);
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer; it reads `bytes` in place, which must therefore
    // outlive the archive.
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_error_fini(&error);
    const ZipHandle zip = openZip(source);
    return zip && manifestListsEncryption(zip.get());
}

bool OfficeProtection::isPasswordProtectedFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // A file shorter than the magic fails the comparison and goes on to the ZIP check.
    if (file.peek(kCompoundMagic.size()) == kCompoundMagic) {
        return CompoundFile(file).hasStream(kEncryptedPackage);
    }
    file.close();
    zip_error_t error;
    zip_error_init(&error);
    // From offset 0 to the end of the file, which is what the length -1 means.
    zip_source_t* source =
        zip_source_file_create(QFile::encodeName(path).constData(), 0, -1, &error);
    zip_error_fini(&error);
    const ZipHandle zip = openZip(source);
    return zip && manifestListsEncryption(zip.get());
}

QString OfficeProtection::sentence(const QString& fileName)
{
    const QString subject = fileName.isEmpty() ? QStringLiteral("Dosya")
                                               : QLatin1Char('"') + fileName + QLatin1Char('"');
    return subject + QStringLiteral(
                         " parolayla korunuyor; parolasını kaldırıp dosyayı yeniden "
                         "kaydettikten sonra tekrar deneyin.");
}
