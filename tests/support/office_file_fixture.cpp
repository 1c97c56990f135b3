/*
 * Builds Excel workbooks, compound files and OpenDocument files from strings and byte offsets, and
 * answers their bytes. The workbook and OpenDocument builders assemble their parts as XML text and
 * hand them to zip, which writes the archive and reads it back from disk. The compound file is
 * laid out by hand in memory and touches no disk; the encrypted and legacy variants only choose
 * its entry names. Sheet, strings, workbook and styles share one Elements, so their tags and
 * namespace declaration agree on the prefix.
 */
#include "support/office_file_fixture.h"

#include <QFile>
#include <QHash>
#include <QUrl>

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>
#include <zip.h>

#include "support/file_fixture.h"

namespace OfficeFileFixture {

namespace {

const QByteArray kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray kPackageRelationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";
const QByteArray kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// Escapes markup characters, so "a<b" is stored as "a&lt;b". The result is UTF-8, as the XML head
// declares.
QByteArray escaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Turns a zero-based column into letters, last letter first. There is no zero digit, hence the
// column - 1 in each step: 25 gives "Z", while 26 becomes 27, yields 'A', carries 1 and yields
// another 'A', so "AA".
QByteArray columnName(int column)
{
    QByteArray name;
    for (++column; column > 0; column = (column - 1) / 26) {
        name.prepend(char('A' + (column - 1) % 26));
    }
    return name;
}

// Writes a sheet element with the shape's prefix.
class Elements {
public:
    explicit Elements(const QByteArray& prefix) : m_prefix(prefix) {}
    QByteArray name(const char* local) const
    {
        // With the prefix "x", "row" becomes "x:row"; without one it stays "row".
        return m_prefix.isEmpty() ? QByteArray(local) : m_prefix + ':' + local;
    }
    // The attributes follow the name directly, so a caller must begin them with a space.
    QByteArray open(const char* local, const QByteArray& attributes = {}) const
    {
        return '<' + name(local) + attributes + '>';
    }
    QByteArray close(const char* local) const { return "</" + name(local) + '>'; }
    // Belongs on the root element of each part: the tags below it use the same prefix and resolve
    // only through this declaration.
    QByteArray declaration() const
    {
        if (m_prefix.isEmpty()) {
            return " xmlns=\"" + kMainNamespace + '"';
        }
        return " xmlns:" + m_prefix + "=\"" + kMainNamespace + '"';
    }

private:
    QByteArray m_prefix;
};

// Writes the low byte first, as compound files store numbers. The array must already reach past
// the last byte written.
void putU16(QByteArray& bytes, qsizetype at, quint16 value)
{
    bytes[at] = char(value & 0xff);
    bytes[at + 1] = char(value >> 8);
}

void putU32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
    }
}

// Marks used in the allocation table. kFree also fills the sibling and child links of directory
// entries that lead nowhere, where the same value means no entry.
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr qsizetype kSector = 512;
constexpr qsizetype kEntry = 128;

}  // namespace

QByteArray zip(const QString& path, const QList<std::pair<QString, QByteArray>>& parts)
{
    int code = 0;
    // ZIP_TRUNCATE drops whatever an existing file at the path holds, so the archive has just the
    // given parts.
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(archive, nullptr);
    // The expectation above records the failure but does not stop the function, so a null archive
    // has to leave here before it is used.
    if (!archive) {
        return {};
    }
    for (const auto& [name, content] : parts) {
        // libzip reads the buffer at close; it frees the copy it is given.
        void* copy = malloc(size_t(qMax<qsizetype>(content.size(), 1)));
        // An empty part still gets a block of one byte, because malloc(0) may return null; the
        // source below is told the true size, 0.
        memcpy(copy, content.constData(), size_t(content.size()));
        zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(content.size()), 1);
        EXPECT_GE(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0)
            << zip_strerror(archive);
    }
    // libzip writes the archive when it is closed, so the file can be read back only after this
    // call.
    EXPECT_EQ(zip_close(archive), 0);
    return FileFixture::read(path);
}

// One pass over the rows writes the cells and collects the shared strings on the way. The other
// parts are then built around that text and tied together by relationship ids: package to
// workbook, workbook to sheet, styles and strings.
QByteArray workbook(const QString& path, const QList<QStringList>& rows, const WorkbookShape& shape)
{
    const Elements x(shape.prefix);
    // The list keeps the texts in the order of their indices and the hash finds the index of a
    // text. A cell stores that index, so the strings part must list them in the same order: "a",
    // "b", "a" gives cells 0, 1, 0 and two entries.
    QStringList shared;
    QHash<QString, int> sharedIndex;
    QByteArray sheetData;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // Row numbers in a sheet start at 1.
        const QByteArray number = QByteArray::number(r + 1);
        sheetData += x.open("row", shape.references ? " r=\"" + number + '"' : QByteArray());
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const QString& text = rows[r][c];
            // The second cell of the first row gets r="B1". Without references a cell's place
            // follows from its order alone; an empty text still gets a string cell, so the cells
            // after it do not shift.
            const QByteArray reference =
                shape.references ? " r=\"" + columnName(int(c)) + number + '"' : QByteArray();
            bool isNumber = false;
            // Parsed by the C locale whatever the machine's: "1.5" is a number, "1,5" a text. Only
            // the verdict is used; the cell keeps the text as given, so "1.50" is not shortened.
            text.toDouble(&isNumber);
            if (isNumber) {
                // A cell without a "t" attribute is numeric by default.
                sheetData += x.open("c", reference) + x.open("v") + text.toUtf8() + x.close("v") +
                             x.close("c");
            } else if (shape.sharedStrings) {
                if (!sharedIndex.contains(text)) {
                    sharedIndex.insert(text, int(shared.size()));
                    shared.append(text);
                }
                // Here "v" holds the index into the shared strings, not the text.
                sheetData += x.open("c", reference + " t=\"s\"") + x.open("v") +
                             QByteArray::number(sharedIndex.value(text)) + x.close("v") +
                             x.close("c");
            } else {
                sheetData += x.open("c", reference + " t=\"inlineStr\"") + x.open("is") +
                             x.open("t") + escaped(text) + x.close("t") + x.close("is") +
                             x.close("c");
            }
        }
        sheetData += x.close("row");
    }
    // The views must stand before the sheet data, as the schema fixes the order of a worksheet's
    // children.
    const QByteArray sheet =
        kXmlHead + '<' + x.name("worksheet") + x.declaration() + " xmlns:r=\"" +
        kRelationshipsNamespace + "\">" + x.open("sheetViews") + '<' + x.name("sheetView") +
        " workbookViewId=\"0\"/>" + x.close("sheetViews") + x.open("sheetData") + sheetData +
        x.close("sheetData") + x.close("worksheet");
    // Built for either shape, but packed only when the shape shares its strings; otherwise the
    // list is empty and the part is dropped.
    QByteArray strings = kXmlHead + '<' + x.name("sst") + x.declaration() + " count=\"" +
                         QByteArray::number(shared.size()) + "\">";
    for (const QString& text : shared) {
        strings += x.open("si") + x.open("t") + escaped(text) + x.close("t") + x.close("si");
    }
    strings += x.close("sst");

    // The sheet is named only by r:id, so "rId1" must match the worksheet's Id in the workbook's
    // relationships below.
    const QByteArray book = kXmlHead + '<' + x.name("workbook") + x.declaration() + " xmlns:r=\"" +
                            kRelationshipsNamespace + "\">" + x.open("sheets") + '<' +
                            x.name("sheet") + " name=\"Sayfa1\" sheetId=\"1\" r:id=\"rId1\"/>" +
                            x.close("sheets") + x.close("workbook");
    // Relative to the workbook's folder when it lies there, else from the package's root;
    // percent-encoded, as a target is a URI.
    const QByteArray sheetTarget = QUrl::toPercentEncoding(
        shape.sheetPart.startsWith(QStringLiteral("xl/")) ? shape.sheetPart.mid(3)
                                                          : QLatin1Char('/') + shape.sheetPart,
        "/");
    // Targets resolve against "xl/": "xl/worksheets/sheet1.xml" is written as
    // "worksheets/sheet1.xml", and "data/my sheet.xml" as "/data/my%20sheet.xml". The slash is
    // exempt from the encoding, so the path keeps its segments.
    QByteArray bookRelationships = kXmlHead + "<Relationships xmlns=\"" + kPackageRelationships +
                                   "\">" + "<Relationship Id=\"rId1\" Type=\"" +
                                   kRelationshipsNamespace + "/worksheet\" Target=\"" +
                                   sheetTarget + "\"/><Relationship Id=\"rId2\" Type=\"" +
                                   kRelationshipsNamespace + "/styles\" Target=\"styles.xml\"/>";
    // The relationship and the part appended further down depend on the same flag; one without the
    // other would leave a dangling target or an unreachable part.
    if (shape.sharedStrings) {
        bookRelationships += "<Relationship Id=\"rId3\" Type=\"" + kRelationshipsNamespace +
                             "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    }
    bookRelationships += "</Relationships>";
    // The way into the package: a reader starts at "_rels/.rels" and finds the workbook through
    // this target.
    const QByteArray packageRelationships =
        kXmlHead + "<Relationships xmlns=\"" + kPackageRelationships + "\">" +
        "<Relationship Id=\"rId1\" Type=\"" + kRelationshipsNamespace +
        "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    // The sheet's override follows the shape's path, so a sheet kept elsewhere is still typed as a
    // worksheet. Part names here are absolute and begin with a slash.
    const QByteArray contentTypes =
        kXmlHead +
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/" +
        shape.sheetPart.toUtf8() +
        "\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>";
    const QByteArray styles = kXmlHead + '<' + x.name("styleSheet") + x.declaration() + "/>";

    QList<std::pair<QString, QByteArray>> parts = {
        {QStringLiteral("[Content_Types].xml"), contentTypes},
        {QStringLiteral("_rels/.rels"), packageRelationships},
        {QStringLiteral("xl/workbook.xml"), book},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), bookRelationships},
        {QStringLiteral("xl/styles.xml"), styles},
        {shape.sheetPart, sheet},
    };
    if (shape.sharedStrings) {
        parts.append({QStringLiteral("xl/sharedStrings.xml"), strings});
    }
    return zip(path, parts);
}

// Lays out a header, one allocation sector and the directory. A name ending in '/' becomes a
// storage, any other a stream. Storages get no children: every entry lies directly under the root,
// whatever the order of names suggests.
QByteArray compoundFile(const QStringList& streams)
{
    const qsizetype entries = streams.size() + 1;  // the root first
    const qsizetype perSector = kSector / kEntry;
    // Rounded up to whole sectors: nine names and the root make 10 entries, (10 + 3) / 4 = 3
    // sectors.
    const quint32 directorySectors = quint32((entries + perSector - 1) / perSector);
    // Sector 0 holds the allocation table; the directory's sectors follow in reverse, so its
    // chain runs backwards through the file.
    QByteArray bytes(kSector * (1 + 1 + directorySectors), '\0');
    // The header takes the first 512 bytes and is not counted as a sector, so sector n begins at
    // (n + 1) * 512. With three directory sectors the file has 5 * 512 = 2560 bytes.
    QByteArray header(kSector, '\0');
    header.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    putU16(header, 0x18, 0x003E);
    putU16(header, 0x1A, 0x0003);
    putU16(header, 0x1C, 0xFFFE);
    // The sector size as a power of two: 2^9 = 512. It has to change together with kSector.
    putU16(header, 0x1E, 9);
    putU16(header, 0x20, 6);
    putU32(header, 0x2C, 1);
    // The directory starts at its highest sector, the one that holds the root entry, and is
    // followed downwards from there.
    putU32(header, 0x30, directorySectors);
    putU32(header, 0x38, 4096);
    // This and the next chain start are empty: with no stream content there is no small-stream
    // table, and the single allocation sector is listed in the header itself.
    putU32(header, 0x3C, kEndOfChain);
    putU32(header, 0x44, kEndOfChain);
    // The header's list of allocation sectors: the first is sector 0, the other 108 places are
    // free. One such sector has 512 / 4 = 128 slots, one taken by itself, so the directory may
    // have at most 127 sectors, or 508 entries with the root.
    putU32(header, 0x4C, 0);
    for (int i = 1; i < 109; ++i) {
        putU32(header, 0x4C + i * 4, kFree);
    }
    bytes.replace(0, kSector, header);

    // Filling with 0xFF sets every slot to kFree, so only the used ones need writing.
    QByteArray fat(kSector, '\xFF');
    putU32(fat, 0, kFatSector);
    // Each directory sector points to the one below it: with three, slot 3 holds 2, slot 2 holds 1
    // and slot 1 ends the chain. The counter is unsigned, and stopping at 1 keeps it from
    // wrapping.
    for (quint32 sector = directorySectors; sector >= 1; --sector) {
        putU32(fat, sector * 4, sector == 1 ? kEndOfChain : sector - 1);
    }
    bytes.replace(kSector, kSector, fat);

    for (qsizetype i = 0; i < entries; ++i) {
        QString name = i == 0 ? QStringLiteral("Root Entry") : streams[i - 1];
        const bool storage = i == 0 || name.endsWith(QLatin1Char('/'));
        // Only the slash that marks a storage is cut off; it is not part of the stored name.
        name.chop(i > 0 && storage ? 1 : 0);
        QByteArray entry(kEntry, '\0');
        // Names are UTF-16 in a field of 64 bytes, so they may have at most 31 characters beside
        // the closing null; a longer one would run into the fields from 0x40 on.
        for (qsizetype c = 0; c < name.size(); ++c) {
            putU16(entry, c * 2, name.at(c).unicode());
        }
        // The length is in bytes and counts the closing null: "Workbook" gives (8 + 1) * 2 = 18.
        putU16(entry, 0x40, quint16((name.size() + 1) * 2));
        // The kind of entry: 5 for the root, 1 for a storage, 2 for a stream.
        entry[0x42] = char(i == 0 ? 5 : storage ? 1 : 2);
        entry[0x43] = 1;
        // Every entry hangs off the root as a chain of right siblings.
        putU32(entry, 0x44, kFree);
        putU32(entry, 0x48, i > 0 && i + 1 < entries ? quint32(i + 1) : kFree);
        // Only the root has a child, entry 1; the others are reached from there by their right
        // siblings.
        putU32(entry, 0x4C, i == 0 && entries > 1 ? 1 : kFree);
        // No first sector, and the size field keeps its zeros: the stream is empty.
        putU32(entry, 0x74, kEndOfChain);
        // Entries 0 to 3 go to the highest directory sector, the next four to the one below,
        // matching the chain above. With ten entries, entry 9 lands in sector 1, slot 1, at byte 2
        // * 512 + 128 = 1152.
        const quint32 sector = directorySectors - quint32(i / perSector);
        bytes.replace((sector + 1) * kSector + (i % perSector) * kEntry, kEntry, entry);
    }
    return bytes;
}

QByteArray encryptedOfficeFile()
{
    // The literal is split because 'D' and 'a' are hex digits: unsplit, the escape would swallow
    // them. The ten entries fill three directory sectors, so "EncryptionInfo" and
    // "EncryptedPackage" lie in the last sector of the chain.
    return compoundFile({QStringLiteral("\x06"
                                        "DataSpaces/"),
                         QStringLiteral("Version"), QStringLiteral("DataSpaceMap"),
                         QStringLiteral("DataSpaceInfo/"),
                         QStringLiteral("StrongEncryptionDataSpace"),
                         QStringLiteral("TransformInfo/"), QStringLiteral("Primary"),
                         QStringLiteral("EncryptionInfo"), QStringLiteral("EncryptedPackage")});
}

QByteArray legacyWorkbook()
{
    // "\x05S" needs no split, as 'S' is no hex digit; 'D' in the next name is one. Three streams
    // and the root fit a single directory sector, so this file has no chain to follow.
    return compoundFile({QStringLiteral("Workbook"), QStringLiteral("\x05SummaryInformation"),
                         QStringLiteral("\x05"
                                        "DocumentSummaryInformation")});
}

QByteArray openDocument(const QString& path, bool encrypted)
{
    const QByteArray type = "application/vnd.oasis.opendocument.text";
    QByteArray manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.3\">"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" "
        "manifest:media-type=\"" +
        type +
        "\"/><manifest:file-entry manifest:full-path=\"content.xml\" "
        "manifest:media-type=\"text/xml\" manifest:size=\"412\">";
    // Goes inside the entry of content.xml, which is still open here and is closed after the
    // branch.
    if (encrypted) {
        manifest +=
            "<manifest:encryption-data manifest:checksum-type="
            "\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0#sha256-1k\" "
            "manifest:checksum=\"YWJj\"><manifest:algorithm manifest:algorithm-name="
            "\"http://www.w3.org/2001/04/xmlenc#aes256-cbc\" "
            "manifest:initialisation-vector=\"YWJj\"/><manifest:start-key-generation "
            "manifest:start-key-generation-name=\"http://www.w3.org/2000/09/xmldsig#sha256\" "
            "manifest:key-size=\"32\"/><manifest:key-derivation "
            "manifest:key-derivation-name=\"PBKDF2\" manifest:key-size=\"32\" "
            "manifest:iteration-count=\"100000\" manifest:salt=\"YWJj\"/>"
            "</manifest:encryption-data>";
    }
    manifest += "</manifest:file-entry></manifest:manifest>";
    // The encrypted content is not XML. Its 52 * 8 = 416 bytes are the 412 declared in the
    // manifest rounded up to the 16-byte blocks of AES.
    const QByteArray content =
        encrypted ? QByteArray("\x8f\x11\xd2\x03\xa9\x7e\x55\xc0", 8).repeated(52)
                  : QByteArray(
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
                        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"/>");
    // The order matters: "mimetype" comes first, where OpenDocument packages keep it.
    return zip(path, {{QStringLiteral("mimetype"), type},
                      {QStringLiteral("META-INF/manifest.xml"), manifest},
                      {QStringLiteral("content.xml"), content}});
}

}  // namespace OfficeFileFixture
