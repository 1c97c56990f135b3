#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Office files shaped as other programs write them, made in the test: workbooks of several
// writers, Office's password-protected files and OpenDocument files.
namespace OfficeFileFixture {

// How a writer lays out a workbook of one sheet.
struct WorkbookShape {
    // The namespace prefix of every sheet element ("x" for Mac Excel, "ns2" for some office
    // suites); empty for Windows Excel's default namespace.
    QByteArray prefix;
    // Cells with their "r" reference; constant-memory writers leave it out.
    bool references = true;
    // Texts in the shared strings; else as inline strings.
    bool sharedStrings = true;
    // Where the sheet lies; the package's relationships point at it.
    QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
};

// A complete package: content types, package and workbook relationships, the workbook, the
// shared strings when the shape keeps them, styles and the sheet. A cell whose text reads as a
// number is stored as a number; any other text as a string. Writes it to `path` with libzip
// and answers the bytes.
QByteArray workbook(const QString& path, const QList<QStringList>& rows,
                    const WorkbookShape& shape = {});

// A ZIP archive of the named parts in this order, written to `path`; answers the bytes.
QByteArray zip(const QString& path, const QList<std::pair<QString, QByteArray>>& parts);

// A compound (OLE) file holding the named streams, empty, as a version 3 file of 512-byte
// sectors. Its directory takes several sectors, chained out of order through the allocation
// table, as a file saved over and over has it.
QByteArray compoundFile(const QStringList& streams);
// What Office writes for a Word, Excel or PowerPoint file saved with a password: the package
// encrypted into "EncryptedPackage", beside "EncryptionInfo" and the "\x06DataSpaces" storage.
QByteArray encryptedOfficeFile();
// A legacy Excel 97 workbook's compound file: no password, a "Workbook" stream.
QByteArray legacyWorkbook();

// An OpenDocument file (a text document), with its manifest listing encryption for every part
// when `encrypted`.
QByteArray openDocument(const QString& path, bool encrypted);

}  // namespace OfficeFileFixture
