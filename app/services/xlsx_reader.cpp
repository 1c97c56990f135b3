#include "services/xlsx_reader.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <zip.h>

#include "services/office_protection.h"
#include "utils/app_error.h"

namespace {

// Where a workbook whose package names no parts keeps them.
const QString kDefaultSheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
const QString kDefaultSharedStringsPart = QStringLiteral("xl/sharedStrings.xml");
const QString kPackageRelationships = QStringLiteral("_rels/.rels");

// The sheet's elements in Office's and in the strict form's namespace; a hand-written part
// without any namespace is read too.
// Compared for every element, so kept in the reader's own UTF-16.
constexpr QStringView kSheetNamespace(u"http://schemas.openxmlformats.org/spreadsheetml/2006/main");
constexpr QStringView kStrictSheetNamespace(u"http://purl.oclc.org/ooxml/spreadsheetml/main");
const QLatin1StringView kRelationshipsNamespace(
    "http://schemas.openxmlformats.org/package/2006/relationships");
// The namespaces of the attribute that names a sheet's relationship ("r:id").
const QLatin1StringView kSheetIdNamespace(
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QLatin1StringView kStrictSheetIdNamespace(
    "http://purl.oclc.org/ooxml/officeDocument/relationships");

[[noreturn]] void refuseWorkbook(const QString& message)
{
    throw FormatError(message);
}

struct ZipCloser {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

ZipHandle openArchive(const QByteArray& bytes, const QString& fileName)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(source);
        // Office keeps a workbook with a password in a compound file, not a ZIP archive.
        if (OfficeProtection::isPasswordProtected(bytes)) {
            refuseWorkbook(OfficeProtection::sentence(fileName));
        }
        refuseWorkbook(QStringLiteral("Dosya bir Excel çalışma kitabı (.xlsx) değil ya da bozuk."));
    }
    return ZipHandle(zip);
}

// The unpacked part, or nothing when the archive has no entry of exactly this name. The size
// the archive states is not trusted: reading stops once the cap is passed.
std::optional<QByteArray> readPart(zip_t* zip, const QString& name)
{
    const zip_int64_t index = zip_name_locate(zip, name.toUtf8().constData(), 0);
    if (index < 0) {
        return std::nullopt;
    }
    const auto tooLarge = [&name] {
        refuseWorkbook(
            QStringLiteral("Çalışma kitabının \"%1\" bölümü okunamayacak kadar büyük.").arg(name));
    };
    zip_stat_t stat;
    if (zip_stat_index(zip, zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
        stat.size > zip_uint64_t(XlsxReader::kMaxPartBytes)) {
        tooLarge();
    }
    const std::unique_ptr<zip_file_t, ZipFileCloser> file(
        zip_fopen_index(zip, zip_uint64_t(index), 0));
    const QString damaged = QStringLiteral("Çalışma kitabının \"%1\" bölümü bozuk.").arg(name);
    if (!file) {
        refuseWorkbook(damaged);
    }
    QByteArray bytes;
    if (stat.valid & ZIP_STAT_SIZE) {
        bytes.reserve(qsizetype(stat.size));
    }
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), buffer, sizeof buffer);
        if (read < 0) {
            refuseWorkbook(damaged);
        }
        if (read == 0) {
            break;
        }
        if (bytes.size() + read > XlsxReader::kMaxPartBytes) {
            tooLarge();
        }
        bytes.append(buffer, qsizetype(read));
    }
    return bytes;
}

// Decodes strictly as UTF-8 and refuses a DTD, so no entity declared in the file is expanded.
class PartParser {
public:
    PartParser(const QByteArray& bytes, const QString& name) : m_name(name)
    {
        QStringDecoder decoder(QStringDecoder::Utf8);
        m_text = decoder.decode(bytes);
        if (decoder.hasError()) {
            refuseWorkbook(
                QStringLiteral("Çalışma kitabının \"%1\" bölümü geçerli UTF-8 değil.").arg(m_name));
        }
        m_xml.addData(m_text);
    }

    // Calls `visit` for every token; `depth` counts the open elements, the current one
    // included for a start and an end element.
    template <class Visit>
    void run(Visit&& visit)
    {
        int depth = 0;
        while (!m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::DTD) {
                refuseWorkbook(
                    QStringLiteral("Çalışma kitabının \"%1\" bölümü DTD içeriyor; bu dosya "
                                   "okunmaz.")
                        .arg(m_name));
            }
            if (token == QXmlStreamReader::StartElement) {
                ++depth;
                m_elementName = m_xml.name();
                m_inSheetNamespace.reset();
            }
            visit(token, depth);
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
        if (m_xml.hasError()) {
            refuseWorkbook(
                QStringLiteral("Çalışma kitabının \"%1\" bölümü bozuk (satır %2, sütun %3).")
                    .arg(m_name)
                    .arg(m_xml.lineNumber())
                    .arg(m_xml.columnNumber()));
        }
    }

    // An element of the sheet's vocabulary, known by its local name and namespace, whatever
    // prefix the writer chose ("x:row" of Mac Excel is a "row").
    bool isElement(QLatin1StringView localName) const
    {
        return hasName(localName) && inSheetNamespace();
    }
    bool isRelationship() const
    {
        const QStringView space = m_xml.namespaceUri();
        return hasName(QLatin1StringView("Relationship")) &&
               (space.isEmpty() || space == kRelationshipsNamespace);
    }
    QXmlStreamAttributes attributes() const { return m_xml.attributes(); }
    QStringView attribute(QLatin1StringView name) const { return m_xml.attributes().value(name); }
    QStringView attribute(QLatin1StringView space, QLatin1StringView name) const
    {
        return m_xml.attributes().value(space, name);
    }
    QStringView text() const { return m_xml.text(); }

private:
    // Compared by hand: the names are a few letters, asked about several times per cell.
    bool hasName(QLatin1StringView localName) const
    {
        if (m_elementName.size() != localName.size()) {
            return false;
        }
        for (qsizetype i = 0; i < localName.size(); ++i) {
            if (m_elementName[i] != QLatin1Char(localName[i])) {
                return false;
            }
        }
        return true;
    }
    // Whether the current start element's namespace is the sheet's, found once per element.
    bool inSheetNamespace() const
    {
        if (!m_inSheetNamespace) {
            const QStringView space = m_xml.namespaceUri();
            m_inSheetNamespace =
                space.isEmpty() || space == kSheetNamespace || space == kStrictSheetNamespace;
        }
        return *m_inSheetNamespace;
    }

    QString m_name;
    QString m_text;
    QXmlStreamReader m_xml;
    // The local name of the current start element, valid until the next token.
    QStringView m_elementName;
    mutable std::optional<bool> m_inSheetNamespace;
};

// The inner text of one element: every piece of text below it, at any depth.
class TextCapture {
public:
    void begin(int depth) { m_depth = depth; }
    bool active() const { return m_depth > 0; }
    void add(QStringView text)
    {
        if (active()) {
            m_text.append(text);
        }
    }
    // True when the captured element ends here.
    bool endsAt(int depth)
    {
        if (m_depth != depth) {
            return false;
        }
        m_depth = 0;
        return true;
    }
    QString take() { return std::exchange(m_text, QString()); }

private:
    int m_depth = 0;
    QString m_text;
};

// The text of a string item, a shared "si" or an inline "is": its own "t" and the "t" of every
// run "r", joined in order. Phonetic runs ("rPh") are a reading aid, no part of the text.
class RichText {
public:
    void begin(int depth) { m_depth = depth; }
    bool open() const { return m_depth > 0; }

    void start(const PartParser& parser, int depth)
    {
        if (m_piece.active()) {
            return;
        }
        if (depth == m_depth + 1) {
            m_inRun = parser.isElement(QLatin1StringView("r"));
            if (parser.isElement(QLatin1StringView("t"))) {
                m_piece.begin(depth);
            }
        } else if (depth == m_depth + 2 && m_inRun && parser.isElement(QLatin1StringView("t"))) {
            m_piece.begin(depth);
        }
    }
    void add(QStringView text) { m_piece.add(text); }
    // True when the item itself ends here; its text is then ready to take.
    bool end(int depth)
    {
        if (m_piece.endsAt(depth)) {
            m_text += m_piece.take();
            return false;
        }
        if (depth == m_depth + 1) {
            m_inRun = false;
        } else if (depth == m_depth) {
            m_depth = 0;
            return true;
        }
        return false;
    }
    QString take() { return XlsxReader::decodeEscapes(std::exchange(m_text, QString())); }

private:
    int m_depth = 0;
    bool m_inRun = false;
    TextCapture m_piece;
    QString m_text;
};

struct Relationship {
    QString id;
    QString type;
    QString target;
};

// The folder part of a part name, with its closing "/"; empty for a part at the root.
QString folderOf(const QString& part)
{
    return part.left(part.lastIndexOf(QLatin1Char('/')) + 1);
}

// The part a relationship of `source` points at: relative to the source's folder, or from the
// package root when it starts with "/"; nothing when it leads above the root.
std::optional<QString> resolveTarget(const QString& source, const QString& target)
{
    const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(target.toUtf8()));
    const QString path =
        decoded.startsWith(QLatin1Char('/')) ? decoded.mid(1) : folderOf(source) + decoded;
    QStringList steps;
    for (const QString& step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("..")) {
            if (steps.isEmpty()) {
                return std::nullopt;
            }
            steps.removeLast();
        } else if (step != QLatin1String(".")) {
            steps.append(step);
        }
    }
    if (steps.isEmpty()) {
        return std::nullopt;
    }
    return steps.join(QLatin1Char('/'));
}

// The relationships the package states for a part ("xl/workbook.xml" has them in
// "xl/_rels/workbook.xml.rels"), external ones left out.
QList<Relationship> relationshipsOf(zip_t* zip, const QString& source)
{
    const QString part = source.isEmpty()
                             ? kPackageRelationships
                             : folderOf(source) + QStringLiteral("_rels/") +
                                   source.mid(folderOf(source).size()) + QStringLiteral(".rels");
    const std::optional<QByteArray> bytes = readPart(zip, part);
    if (!bytes) {
        return {};
    }
    QList<Relationship> relationships;
    PartParser parser(*bytes, part);
    parser.run([&](QXmlStreamReader::TokenType token, int) {
        if (token != QXmlStreamReader::StartElement || !parser.isRelationship() ||
            parser.attribute(QLatin1StringView("TargetMode")) == QLatin1String("External")) {
            return;
        }
        const std::optional<QString> target =
            resolveTarget(source, parser.attribute(QLatin1StringView("Target")).toString());
        if (target) {
            relationships.append({parser.attribute(QLatin1StringView("Id")).toString(),
                                  parser.attribute(QLatin1StringView("Type")).toString(), *target});
        }
    });
    return relationships;
}

// Relationship types end in the same word in Office's and the strict form's namespace.
bool isOfType(const Relationship& relationship, QLatin1StringView kind)
{
    return relationship.type.endsWith(QLatin1Char('/') + kind);
}

// The relationship ids of the workbook's sheets, in the order of its tabs.
QStringList sheetIdsOf(zip_t* zip, const QString& workbook)
{
    const std::optional<QByteArray> bytes = readPart(zip, workbook);
    if (!bytes) {
        return {};
    }
    QStringList ids;
    PartParser parser(*bytes, workbook);
    parser.run([&](QXmlStreamReader::TokenType token, int) {
        if (token != QXmlStreamReader::StartElement ||
            !parser.isElement(QLatin1StringView("sheet"))) {
            return;
        }
        QStringView id = parser.attribute(kSheetIdNamespace, QLatin1StringView("id"));
        if (id.isEmpty()) {
            id = parser.attribute(kStrictSheetIdNamespace, QLatin1StringView("id"));
        }
        ids.append(id.toString());
    });
    return ids;
}

struct SheetParts {
    QString sheet = kDefaultSheetPart;
    QString sharedStrings = kDefaultSharedStringsPart;
};

// The first worksheet and the shared strings as the package names them; where it names none
// (or cannot be read), the parts where Excel keeps them.
SheetParts findParts(zip_t* zip)
{
    SheetParts parts;
    try {
        std::optional<QString> workbook;
        for (const Relationship& relationship : relationshipsOf(zip, QString())) {
            if (isOfType(relationship, QLatin1StringView("officeDocument"))) {
                workbook = relationship.target;
                break;
            }
        }
        if (!workbook) {
            return parts;
        }
        const QList<Relationship> relationships = relationshipsOf(zip, *workbook);
        for (const Relationship& relationship : relationships) {
            if (isOfType(relationship, QLatin1StringView("sharedStrings"))) {
                parts.sharedStrings = relationship.target;
                break;
            }
        }
        // A chart sheet in front is no table: the first tab that is a worksheet.
        for (const QString& id : sheetIdsOf(zip, *workbook)) {
            const auto sheet =
                std::find_if(relationships.begin(), relationships.end(), [&](const auto& r) {
                    return r.id == id && isOfType(r, QLatin1StringView("worksheet"));
                });
            if (sheet != relationships.end()) {
                parts.sheet = sheet->target;
                break;
            }
        }
    } catch (const FormatError&) {
        return SheetParts();
    }
    return parts;
}

QStringList readSharedStrings(zip_t* zip, const QString& part)
{
    const std::optional<QByteArray> bytes = readPart(zip, part);
    if (!bytes) {
        return {};
    }
    QStringList strings;
    RichText item;
    PartParser parser(*bytes, part);
    parser.run([&](QXmlStreamReader::TokenType token, int depth) {
        if (token == QXmlStreamReader::StartElement) {
            if (item.open()) {
                item.start(parser, depth);
            } else if (parser.isElement(QLatin1StringView("si"))) {
                item.begin(depth);
            }
        } else if (token == QXmlStreamReader::Characters) {
            item.add(parser.text());
        } else if (token == QXmlStreamReader::EndElement && item.open() && item.end(depth)) {
            strings.append(item.take());
        }
    });
    return strings;
}

// What a cell's "t" attribute says it holds.
enum class CellType { number, shared, inlineString, text };

CellType cellTypeOf(QStringView type)
{
    // Without a type, or with "n", the cell holds a number in the file's own form.
    if (type.isEmpty() || type == u"n") {
        return CellType::number;
    }
    if (type == u"s") {
        return CellType::shared;
    }
    return type == u"inlineStr" ? CellType::inlineString : CellType::text;
}

// One "row" element being read: its cells by column, and the cell now open.
struct OpenRow {
    int depth = 0;
    qsizetype tableIndex = 0;
    SheetRow cells;
    // The column of the last cell placed, which a cell without a reference follows.
    int lastColumn = -1;

    struct Cell {
        int depth = 0;
        int column = -1;
        CellType type = CellType::number;
        bool seenValue = false;
        bool seenInline = false;
        TextCapture value;
        RichText inlineText;
        QString valueText;
        QString inlineString;
    };
    std::optional<Cell> cell;
};

SheetCell cellValue(const OpenRow::Cell& cell, const QStringList& sharedStrings)
{
    if (cell.type == CellType::inlineString) {
        return {cell.inlineString};
    }
    if (cell.valueText.isEmpty()) {
        return {};
    }
    if (cell.type == CellType::number) {
        return {cell.valueText, true};
    }
    if (cell.type == CellType::text) {
        return {XlsxReader::decodeEscapes(cell.valueText)};
    }
    bool ok = false;
    const qlonglong index = cell.valueText.toLongLong(&ok);
    return {ok && index >= 0 && index < sharedStrings.size() ? sharedStrings.at(index) : QString()};
}

void storeCell(OpenRow& row, const OpenRow::Cell& cell, const QStringList& sharedStrings,
               qint64& cellsLeft)
{
    if (cell.column < 0) {
        return;
    }
    if (row.cells.size() <= cell.column) {
        cellsLeft -= cell.column + 1 - row.cells.size();
        if (cellsLeft < 0) {
            refuseWorkbook(QStringLiteral("Çalışma sayfası okunamayacak kadar büyük."));
        }
        row.cells.resize(cell.column + 1);
    }
    row.cells[cell.column] = cellValue(cell, sharedStrings);
}

// The column of a cell that opens now: its reference's, or the one after the row's last cell
// when it has none (constant-memory writers leave it out).
int columnOf(const QXmlStreamAttributes& attributes, const OpenRow& row)
{
    const QStringView reference = attributes.value(QLatin1StringView("r"));
    if (reference.isEmpty() && !attributes.hasAttribute(QLatin1StringView("r"))) {
        if (row.lastColumn + 1 >= XlsxReader::kMaxColumns) {
            refuseWorkbook(QStringLiteral("Çalışma sayfası okunamayacak kadar büyük."));
        }
        return row.lastColumn + 1;
    }
    const int column = XlsxReader::columnIndex(reference);
    if (column >= XlsxReader::kMaxColumns) {
        refuseWorkbook(
            QStringLiteral("Çalışma sayfasında geçersiz hücre adresi: %1").arg(reference.left(32)));
    }
    return column;
}

}  // namespace

QList<QStringList> XlsxReader::readFirstSheet(const QByteArray& workbook, const QString& fileName)
{
    return SheetCells::texts(readFirstSheetCells(workbook, fileName));
}

SheetTable XlsxReader::readFirstSheetCells(const QByteArray& workbook, const QString& fileName)
{
    const ZipHandle zip = openArchive(workbook, fileName);
    const SheetParts parts = findParts(zip.get());
    const QStringList sharedStrings = readSharedStrings(zip.get(), parts.sharedStrings);
    const std::optional<QByteArray> sheet = readPart(zip.get(), parts.sheet);
    if (!sheet) {
        return {};
    }

    SheetTable table;
    std::vector<OpenRow> open;
    qint64 cellsLeft = kMaxCells;
    PartParser parser(*sheet, parts.sheet);
    parser.run([&](QXmlStreamReader::TokenType token, int depth) {
        if (token == QXmlStreamReader::StartElement) {
            if (parser.isElement(QLatin1StringView("row"))) {
                // The row takes its place now, so that a row inside it comes after it.
                open.push_back(OpenRow{depth, table.size(), {}, -1, std::nullopt});
                table.append(SheetRow());
                return;
            }
            if (open.empty()) {
                return;
            }
            OpenRow& row = open.back();
            if (!row.cell) {
                if (depth == row.depth + 1 && parser.isElement(QLatin1StringView("c"))) {
                    const QXmlStreamAttributes attributes = parser.attributes();
                    row.cell.emplace();
                    row.cell->depth = depth;
                    row.cell->column = columnOf(attributes, row);
                    row.cell->type = cellTypeOf(attributes.value(QLatin1StringView("t")));
                    if (row.cell->column >= 0) {
                        row.lastColumn = row.cell->column;
                    }
                }
                return;
            }
            OpenRow::Cell& cell = *row.cell;
            if (cell.value.active()) {
                return;
            }
            if (cell.inlineText.open()) {
                cell.inlineText.start(parser, depth);
            } else if (depth == cell.depth + 1 && !cell.seenValue &&
                       parser.isElement(QLatin1StringView("v"))) {
                cell.seenValue = true;
                cell.value.begin(depth);
            } else if (depth == cell.depth + 1 && !cell.seenInline &&
                       parser.isElement(QLatin1StringView("is"))) {
                cell.seenInline = true;
                cell.inlineText.begin(depth);
            }
        } else if (token == QXmlStreamReader::Characters) {
            if (!open.empty() && open.back().cell) {
                open.back().cell->value.add(parser.text());
                open.back().cell->inlineText.add(parser.text());
            }
        } else if (token == QXmlStreamReader::EndElement && !open.empty()) {
            OpenRow& row = open.back();
            if (row.cell) {
                OpenRow::Cell& cell = *row.cell;
                if (cell.value.endsAt(depth)) {
                    cell.valueText = cell.value.take();
                } else if (cell.inlineText.open()) {
                    if (cell.inlineText.end(depth)) {
                        cell.inlineString = cell.inlineText.take();
                    }
                } else if (depth == cell.depth) {
                    storeCell(row, cell, sharedStrings, cellsLeft);
                    row.cell.reset();
                }
            } else if (depth == row.depth) {
                table[row.tableIndex] = std::move(row.cells);
                open.pop_back();
            }
        }
    });
    return table;
}

int XlsxReader::columnIndex(QStringView reference)
{
    int value = 0;
    for (const QChar ch : reference) {
        if (ch < u'A' || ch > u'Z') {
            break;
        }
        value = value * 26 + (ch.unicode() - u'A' + 1);
        if (value > kMaxColumns) {
            return kMaxColumns;
        }
    }
    return value - 1;
}

QString XlsxReader::decodeEscapes(const QString& text)
{
    // The code of "_xHHHH_" at `at`: four hexadecimal digits and a closing "_".
    const auto codeAt = [&text](qsizetype at) -> std::optional<char16_t> {
        if (at + 7 > text.size() || text.at(at + 6) != QLatin1Char('_')) {
            return std::nullopt;
        }
        char16_t code = 0;
        for (qsizetype i = at + 2; i < at + 6; ++i) {
            const char16_t c = text.at(i).unicode();
            const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                              : c >= u'A' && c <= u'F' ? c - u'A' + 10
                              : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                                       : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            code = char16_t(code * 16 + digit);
        }
        return code;
    };
    // Most texts hold no underscore at all.
    const QStringView view(text);
    if (!view.contains(u'_')) {
        return text;
    }
    qsizetype at = view.indexOf(u"_x");
    if (at < 0) {
        return text;
    }
    QString decoded;
    decoded.reserve(text.size());
    qsizetype from = 0;
    while (at >= 0) {
        const std::optional<char16_t> code = codeAt(at);
        if (!code) {
            at = view.indexOf(u"_x", at + 1);
            continue;
        }
        decoded += QStringView(text).mid(from, at - from);
        decoded += QChar(*code);
        from = at + 7;
        at = view.indexOf(u"_x", from);
    }
    decoded += QStringView(text).mid(from);
    return decoded;
}
