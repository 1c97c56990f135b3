/*
 * Generates an .xlsx file with made-up attendance rows and times two ways of getting at them:
 * XlsxReader::readFirstSheet in this process, and a headless soffice child process that writes
 * CSV. The builder functions return the XML parts as byte arrays, and Workbook zips them into a
 * temporary directory. Both benchmarks share one instance through workbook(), which they fetch
 * before their timed loops. Each checks for kRows + 1 lines, heading included, and reports kRows
 * items per iteration.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <random>

#include <benchmark/benchmark.h>
#include <zip.h>

#include "services/xlsx_reader.h"
#include "utils/app_paths.h"

// Reading a 50,000-row attendance workbook beside LibreOffice converting the same file to CSV
// in the same run. The target is to be faster than LibreOffice; wall time is compared, as
// LibreOffice runs as a child process. Its profile is made before timing starts.
namespace {

constexpr int kRows = 50000;
// Sizes the name table in sharedStrings() and bounds the person drawn in sheet(), so that each
// name index a row uses exists.
constexpr int kPersons = 400;

// sharedStrings() indexes both name arrays with % 10, so each must keep at least ten entries or it
// is read past its end.
const char* const kFirstNames[] = {"Ayşe",    "Mehmet", "Fatma",   "Ali",   "Zeynep",
                                   "Mustafa", "Elif",   "Hüseyin", "Emine", "İbrahim"};
const char* const kLastNames[] = {"Yılmaz", "Kaya",  "Demir",  "Şahin",  "Çelik",
                                  "Yıldız", "Aydın", "Öztürk", "Arslan", "Doğan"};
// sheet() picks from here with % 6; the divisor has to change with the number of entries.
const char* const kStatuses[] = {"Tam gün", "Yarım gün", "Gelmedi", "İzinli", "RT", "HT"};

// The order of entries is a contract with sheet(): indices 0 to 4 are the column headings, and
// person p stands at p + 5. One more heading means a new offset there.
QByteArray sharedStrings()
{
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>Ad Soyad</t></si><si><t>Tarih</t></si><si><t>Durum</t></si>"
        "<si><t>Günlük Ücret</t></si><si><t>Telefon</t></si>";
    for (int i = 0; i < kPersons; ++i) {
        // Person 123 becomes "Ali Demir 123": 123 % 10 picks entry 3, and (123 / 10) % 10 picks
        // entry 2. The pairs repeat after 100 persons, so the number is what keeps the strings
        // distinct.
        xml += QByteArray("<si><t>") + kFirstNames[i % 10] + ' ' + kLastNames[(i / 10) % 10] + ' ' +
               QByteArray::number(i) + "</t></si>";
    }
    return xml + "</sst>";
}

// The type is pasted in as raw attribute text, so it must bring its own leading space or be empty.
// The content is not escaped and has to be valid XML already.
QByteArray cell(const char* column, int row, const QByteArray& type, const QByteArray& content)
{
    const QByteArray reference = column + QByteArray::number(row);
    return "<c r=\"" + reference + '"' + type + '>' + content + "</c>";
}

// A fixed seed: every run reads the same workbook.
QByteArray sheet()
{
    // Each row takes four draws, in separate statements: person, date, status, wage. Adding or
    // reordering one changes the data even under the same seed. Plain remainders of mt19937 give
    // the same values with every standard library, which the standard distributions do not
    // promise.
    std::mt19937 random(20260305);
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData><row r=\"1\">";
    const char* const columns[] = {"A", "B", "C", "D", "E"};
    for (int c = 0; c < 5; ++c) {
        // The column number doubles as the shared string index, so column E shows entry 4,
        // "Telefon".
        xml += cell(columns[c], 1, " t=\"s\"", "<v>" + QByteArray::number(c) + "</v>");
    }
    xml += "</row>";
    // Row numbers start at 1 and the headings take row 1, so the data runs from row 2 to row
    // 50001.
    for (int r = 2; r <= kRows + 1; ++r) {
        const quint32 person = random() % kPersons;
        xml += "<row r=\"" + QByteArray::number(r) + "\">";
        // Persons 0 to 399 map to shared strings 5 to 404, the last one in the table.
        xml += cell("A", r, " t=\"s\"", "<v>" + QByteArray::number(person + 5) + "</v>");
        xml +=
            cell("B", r, " s=\"1\"", "<v>" + QByteArray::number(45292 + random() % 366) + "</v>");
        // Statuses and telephone numbers stand in the cell itself, so the sheet mixes shared
        // strings, inline strings and plain numbers.
        xml += cell("C", r, " t=\"inlineStr\"",
                    QByteArray("<is><t>") + kStatuses[random() % 6] + "</t></is>");
        // The fraction is appended as text, giving 800.5 to 1999.5; without a type attribute the
        // cell is a number.
        xml += cell("D", r, QByteArray(),
                    "<v>" + QByteArray::number(800 + random() % 1200) + ".5</v>");
        // Adding 1000000 keeps the number at seven digits: person 7 gets "0555 1000007" on each of
        // their rows.
        xml += cell("E", r, " t=\"inlineStr\"",
                    "<is><t>0555 " + QByteArray::number(1000000 + person) + "</t></is>");
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

// The argument is the XML body that follows the declaration. sharedStrings() and sheet() write
// their own declaration and must not be passed through here.
QByteArray part(const char* name)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") + name;
}

// Owns the directory that holds the workbook, LibreOffice's profile and the CSV; all of it is
// removed with this object. The member order matters, because path is initialised from dir.
struct Workbook {
    QTemporaryDir dir{QDir(AppPaths::privateTempDir()).filePath(QStringLiteral("bench-XXXXXX"))};
    QString path = dir.filePath(QStringLiteral("puantaj.xlsx"));

    Workbook()
    {
        // The parts LibreOffice needs to open the file; the reader reads only the last two.
        const QList<std::pair<const char*, QByteArray>> parts = {
            {"[Content_Types].xml",
             part("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Default Extension=\"rels\" ContentType=\"application/"
                  "vnd.openxmlformats-package.relationships+xml\"/>"
                  "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                  "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                  "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                  "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
                  "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                  "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
                  "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
                  "</Types>")},
            {"_rels/.rels",
             part("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                  "relationships\"><Relationship Id=\"rId1\" Type=\"http://"
                  "schemas.openxmlformats.org/officeDocument/2006/relationships/"
                  "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>")},
            {"xl/workbook.xml",
             part("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                  "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                  "relationships\"><sheets><sheet name=\"Puantaj\" sheetId=\"1\" "
                  "r:id=\"rId1\"/></sheets></workbook>")},
            {"xl/_rels/workbook.xml.rels",
             part("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                  "relationships\"><Relationship Id=\"rId1\" Type=\"http://"
                  "schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                  "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"http://"
                  "schemas.openxmlformats.org/officeDocument/2006/relationships/"
                  "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>")},
            {"xl/sharedStrings.xml", sharedStrings()},
            {"xl/worksheets/sheet1.xml", sheet()},
        };
        int code = 0;
        zip_t* zip =
            zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (!zip) {
            qFatal("the benchmark workbook cannot be created");
        }
        // libzip reads the buffers at close, so `parts` outlives it.
        for (const auto& [name, content] : parts) {
            // The final 0 tells libzip not to free the buffer, which stays owned by its
            // QByteArray.
            zip_source_t* source =
                zip_source_buffer(zip, content.constData(), zip_uint64_t(content.size()), 0);
            if (!source || zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8) < 0) {
                qFatal("the benchmark workbook cannot be written");
            }
        }
        // Compression and writing happen here, so errors such as a full disk show up only now.
        if (zip_close(zip) != 0) {
            qFatal("the benchmark workbook cannot be closed");
        }
    }
};

// Built by whichever benchmark asks first and kept until the program exits.
const Workbook& workbook()
{
    static const Workbook book;
    return book;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("the benchmark workbook cannot be read");
    }
    return file.readAll();
}

void BM_XlsxReaderFirstSheet(benchmark::State& state)
{
    const Workbook& book = workbook();
    for (auto _ : state) {
        // Loading the file is timed too, since LibreOffice also has to read it from disk.
        const QList<QStringList> table = XlsxReader::readFirstSheet(readFile(book.path));
        // A partial read must not pass as a fast one. SkipWithError does not leave the function,
        // hence the return.
        if (table.size() != kRows + 1) {
            state.SkipWithError("the workbook was not read whole");
            return;
        }
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

bool convertWithLibreOffice(const QString& soffice, const Workbook& book)
{
    QProcess process;
    // A profile of its own keeps the run apart from the user's LibreOffice settings. The output
    // takes the workbook's base name, so renaming puantaj.xlsx means changing the CSV paths as
    // well.
    process.start(soffice, {QStringLiteral("-env:UserInstallation=file://") +
                                book.dir.filePath(QStringLiteral("lo-profile")),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                            QStringLiteral("csv"), QStringLiteral("--outdir"),
                            book.dir.filePath(QStringLiteral("csv")), book.path});
    // A limit of -1 waits as long as it takes; the wait returns false when the program could not
    // be started.
    return process.waitForFinished(-1) && process.exitCode() == 0 &&
           QFile::exists(book.dir.filePath(QStringLiteral("csv/puantaj.csv")));
}

void BM_LibreOfficeConvertToCsv(benchmark::State& state)
{
    const Workbook& book = workbook();
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        state.SkipWithError("soffice is not installed (libreoffice-calc-nogui)");
        return;
    }
    // The first start builds LibreOffice's profile; that is not reading. It also shows that
    // LibreOffice read every row, so both sides do the same work.
    if (!convertWithLibreOffice(soffice, book) ||
        readFile(book.dir.filePath(QStringLiteral("csv/puantaj.csv"))).count('\n') != kRows + 1) {
        state.SkipWithError("LibreOffice could not convert the whole workbook");
        return;
    }
    // Each iteration starts a new process, so LibreOffice's startup is part of the measured time.
    for (auto _ : state) {
        if (!convertWithLibreOffice(soffice, book)) {
            state.SkipWithError("LibreOffice could not convert the workbook");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

// Fixed counts keep the library from choosing its own number of iterations.
BENCHMARK(BM_XlsxReaderFirstSheet)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LibreOfficeConvertToCsv)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
