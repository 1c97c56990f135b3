#include "services/xlsx_reader.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <memory>
#include <optional>
#include <vector>

#include <zip.h>

#include "utils/app_error.h"

namespace {

const char* const kSheetPart = "xl/worksheets/sheet1.xml";
const char* const kSharedStringsPart = "xl/sharedStrings.xml";

[[noreturn]] void refuse(const QString& message)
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

ZipHandle openArchive(const QByteArray& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(source);
        refuse(QStringLiteral("Dosya bir Excel çalışma kitabı (.xlsx) değil ya da bozuk."));
    }
    return ZipHandle(zip);
}

// The unpacked part, or nothing when the archive has no entry of exactly this name. The size
// the archive states is not trusted: reading stops once the cap is passed.
std::optional<QByteArray> readPart(zip_t* zip, const char* name)
{
    const zip_int64_t index = zip_name_locate(zip, name, 0);
    if (index < 0) {
        return std::nullopt;
    }
    const auto tooLarge = [name] {
        refuse(QStringLiteral("Çalışma kitabının \"%1\" bölümü okunamayacak kadar büyük.")
                   .arg(QLatin1String(name)));
    };
    zip_stat_t stat;
    if (zip_stat_index(zip, zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
        stat.size > zip_uint64_t(XlsxReader::kMaxPartBytes)) {
        tooLarge();
    }
    const std::unique_ptr<zip_file_t, ZipFileCloser> file(
        zip_fopen_index(zip, zip_uint64_t(index), 0));
    const QString damaged =
        QStringLiteral("Çalışma kitabının \"%1\" bölümü bozuk.").arg(QLatin1String(name));
    if (!file) {
        refuse(damaged);
    }
    QByteArray bytes;
    if (stat.valid & ZIP_STAT_SIZE) {
        bytes.reserve(qsizetype(stat.size));
    }
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), buffer, sizeof buffer);
        if (read < 0) {
            refuse(damaged);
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
    PartParser(const QByteArray& bytes, const char* name) : m_name(QLatin1String(name))
    {
        QStringDecoder decoder(QStringDecoder::Utf8);
        m_text = decoder.decode(bytes);
        if (decoder.hasError()) {
            refuse(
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
                refuse(QStringLiteral("Çalışma kitabının \"%1\" bölümü DTD içeriyor; bu dosya "
                                      "okunmaz.")
                           .arg(m_name));
            }
            if (token == QXmlStreamReader::StartElement) {
                ++depth;
            }
            visit(token, depth);
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
        if (m_xml.hasError()) {
            refuse(QStringLiteral("Çalışma kitabının \"%1\" bölümü bozuk (satır %2, sütun %3).")
                       .arg(m_name)
                       .arg(m_xml.lineNumber())
                       .arg(m_xml.columnNumber()));
        }
    }

    bool isElement(QLatin1StringView name) const { return m_xml.qualifiedName() == name; }
    QStringView attribute(QLatin1StringView name) const { return m_xml.attributes().value(name); }
    QStringView text() const { return m_xml.text(); }

private:
    QString m_name;
    QString m_text;
    QXmlStreamReader m_xml;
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

QStringList readSharedStrings(zip_t* zip)
{
    const std::optional<QByteArray> bytes = readPart(zip, kSharedStringsPart);
    if (!bytes) {
        return {};
    }
    // One item, "si": the first direct "t" when there is one, else the runs' texts.
    struct Item {
        int depth = 0;
        bool hasDirectText = false;
        QString directText;
        QString runsText;
        int runDepth = 0;
        bool runHasText = false;
        TextCapture capture;
        bool capturingDirect = false;
    };
    QStringList strings;
    std::vector<Item> open;
    PartParser parser(*bytes, kSharedStringsPart);
    parser.run([&](QXmlStreamReader::TokenType token, int depth) {
        if (token == QXmlStreamReader::StartElement) {
            if (parser.isElement(QLatin1StringView("si"))) {
                open.push_back(Item{depth});
                return;
            }
            if (open.empty()) {
                return;
            }
            Item& item = open.back();
            if (item.capture.active()) {
                return;
            }
            if (depth == item.depth + 1 && parser.isElement(QLatin1StringView("t")) &&
                !item.hasDirectText) {
                item.hasDirectText = true;
                item.capturingDirect = true;
                item.capture.begin(depth);
            } else if (depth == item.depth + 1 && parser.isElement(QLatin1StringView("r"))) {
                item.runDepth = depth;
                item.runHasText = false;
            } else if (item.runDepth > 0 && depth == item.runDepth + 1 && !item.runHasText &&
                       parser.isElement(QLatin1StringView("t"))) {
                item.runHasText = true;
                item.capturingDirect = false;
                item.capture.begin(depth);
            }
        } else if (token == QXmlStreamReader::Characters) {
            if (!open.empty()) {
                open.back().capture.add(parser.text());
            }
        } else if (token == QXmlStreamReader::EndElement && !open.empty()) {
            Item& item = open.back();
            if (item.capture.endsAt(depth)) {
                (item.capturingDirect ? item.directText : item.runsText) += item.capture.take();
            } else if (depth == item.runDepth) {
                item.runDepth = 0;
            } else if (depth == item.depth) {
                strings.append(item.hasDirectText ? item.directText : item.runsText);
                open.pop_back();
            }
        }
    });
    return strings;
}

// One "row" element being read: its cells by column, and the cell now open.
struct OpenRow {
    int depth = 0;
    qsizetype tableIndex = 0;
    SheetRow cells;

    struct Cell {
        int depth = 0;
        int column = -1;
        QString type;
        bool seenValue = false;
        bool seenInline = false;
        int inlineDepth = 0;
        bool seenInlineText = false;
        TextCapture value;
        TextCapture inlineText;
        QString valueText;
        QString inlineString;
    };
    std::optional<Cell> cell;
};

SheetCell cellValue(const OpenRow::Cell& cell, const QStringList& sharedStrings)
{
    if (cell.type == QLatin1String("inlineStr")) {
        return {cell.inlineString};
    }
    if (cell.valueText.isEmpty()) {
        return {};
    }
    // Without a type, or with "n", the cell holds a number in the file's own form.
    if (cell.type.isEmpty() || cell.type == QLatin1String("n")) {
        return {cell.valueText, true};
    }
    if (cell.type != QLatin1String("s")) {
        return {cell.valueText};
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
            refuse(QStringLiteral("Çalışma sayfası okunamayacak kadar büyük."));
        }
        row.cells.resize(cell.column + 1);
    }
    row.cells[cell.column] = cellValue(cell, sharedStrings);
}

}  // namespace

QList<QStringList> XlsxReader::readFirstSheet(const QByteArray& workbook)
{
    return SheetCells::texts(readFirstSheetCells(workbook));
}

SheetTable XlsxReader::readFirstSheetCells(const QByteArray& workbook)
{
    const ZipHandle zip = openArchive(workbook);
    const QStringList sharedStrings = readSharedStrings(zip.get());
    const std::optional<QByteArray> sheet = readPart(zip.get(), kSheetPart);
    if (!sheet) {
        return {};
    }

    SheetTable table;
    std::vector<OpenRow> open;
    qint64 cellsLeft = kMaxCells;
    PartParser parser(*sheet, kSheetPart);
    parser.run([&](QXmlStreamReader::TokenType token, int depth) {
        if (token == QXmlStreamReader::StartElement) {
            if (parser.isElement(QLatin1StringView("row"))) {
                // The row takes its place now, so that a row inside it comes after it.
                open.push_back(OpenRow{depth, table.size(), {}, std::nullopt});
                table.append(SheetRow());
                return;
            }
            if (open.empty()) {
                return;
            }
            OpenRow& row = open.back();
            if (!row.cell) {
                if (depth == row.depth + 1 && parser.isElement(QLatin1StringView("c"))) {
                    const QStringView reference = parser.attribute(QLatin1StringView("r"));
                    const int column = columnIndex(reference);
                    if (column >= kMaxColumns) {
                        refuse(QStringLiteral("Çalışma sayfasında geçersiz hücre adresi: %1")
                                   .arg(reference.left(32)));
                    }
                    row.cell.emplace();
                    row.cell->depth = depth;
                    row.cell->column = column;
                    row.cell->type = parser.attribute(QLatin1StringView("t")).toString();
                }
                return;
            }
            OpenRow::Cell& cell = *row.cell;
            if (cell.value.active() || cell.inlineText.active()) {
                return;
            }
            if (depth == cell.depth + 1 && !cell.seenValue &&
                parser.isElement(QLatin1StringView("v"))) {
                cell.seenValue = true;
                cell.value.begin(depth);
            } else if (depth == cell.depth + 1 && !cell.seenInline &&
                       parser.isElement(QLatin1StringView("is"))) {
                cell.seenInline = true;
                cell.inlineDepth = depth;
            } else if (cell.inlineDepth > 0 && depth == cell.inlineDepth + 1 &&
                       !cell.seenInlineText && parser.isElement(QLatin1StringView("t"))) {
                cell.seenInlineText = true;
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
                } else if (cell.inlineText.endsAt(depth)) {
                    cell.inlineString = cell.inlineText.take();
                } else if (depth == cell.inlineDepth) {
                    cell.inlineDepth = 0;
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
