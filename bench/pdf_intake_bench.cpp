#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>

#include <benchmark/benchmark.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "engine/document_processor.h"
#include "engine/pdf/qpdf_pages.h"
#include "services/import_service.h"
#include "services/pdf_service.h"
#include "utils/app_paths.h"

// The intake on a 200-page PDF of several persons' papers, each step beside the command-line tool
// that does the same work on the same file in the same run: reading and planning beside
// `pdftotext`, cutting every other page beside `qpdf --pages`. The target is at most 1.5x
// the tool. Wall time is compared, as the tools' work is done by a child process (and the
// program's page reading by its page reader). Beside them, a hundred one-page files read one
// after another, as a mailbox brings them: the reader kept between files costs no process start.
namespace {

constexpr int kPages = 200;
constexpr int kPersons = 60;
constexpr int kLinesPerPage = 40;

const char* const kFirst[] = {"Mehmet", "Ayse", "Huseyin", "Sule", "Ismail", "Gulsen"};
const char* const kLast[] = {"Yilmaz", "Demir", "Kaya", "Ozturk", "Sahin",
                             "Celik",  "Aydin", "Koc",  "Arslan", "Dogan"};
const char* const kWords[] = {"periyodik", "muayene", "formu",     "isyeri",    "hekimi",
                              "tarih",     "sonuc",   "calismaya", "elverisli", "egitim",
                              "katilim",   "belgesi", "saglik",    "guvenlik",  "imza"};

QString personName(int i)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(kFirst[i % 6]),
                                       QLatin1String(kLast[i / 6 % 10]));
}

QList<Employee> makePersons()
{
    QList<Employee> persons;
    for (int i = 0; i < kPersons; ++i) {
        Employee e(personName(i), QStringLiteral("calisan"));
        e.id = i + 1;
        persons.append(e);
    }
    return persons;
}

// Four pages per person, the first naming the person and the rest plain text.
std::string pageContent(int page)
{
    std::string content = "BT /F1 10 Tf 12 TL 40 800 Td ";
    if (page % 4 == 0) {
        content += "(Adi Soyadi: " + personName(page / 4 % kPersons).toStdString() + ") Tj T* ";
    }
    for (int line = 0; line < kLinesPerPage; ++line) {
        content += "(";
        for (int word = 0; word < 8; ++word) {
            content += kWords[(page + line * 8 + word) % 15];
            content += ' ';
        }
        content += ") Tj T* ";
    }
    return content + "ET";
}

// A PDF of the pages of the stack numbered `from` to `to`, excluded.
QByteArray stackPages(int from, int to)
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    QPDFObjectHandle resources = QPDFObjectHandle::parse("<< /Font << >> >>");
    resources.getKey("/Font").replaceKey("/F1", font);
    QPDFPageDocumentHelper pages(pdf);
    for (int i = from; i < to; ++i) {
        QPDFObjectHandle page = pdf.makeIndirectObject(
            QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 595 842] >>"));
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, pageContent(i)));
        page.replaceKey("/Resources", resources);
        pages.addPage(QPDFPageObjectHelper(page), false);
    }
    return QpdfPages::write(pdf, to - from);
}

QByteArray makeStackPdf()
{
    return stackPages(0, kPages);
}

struct StackFile {
    QTemporaryDir dir{QDir(AppPaths::privateTempDir()).filePath(QStringLiteral("bench-XXXXXX"))};
    QString path = dir.filePath(QStringLiteral("toplu tarama.pdf"));
    QList<Employee> persons = makePersons();

    StackFile()
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(makeStackPdf()) < 0) {
            qFatal("the benchmark PDF cannot be written");
        }
    }

    QString output(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

const StackFile& stackFile()
{
    static const StackFile file;
    return file;
}

// Indexes 0, 2, ..., 198: the pages that "1-z:odd" names.
QList<int> everyOtherPage()
{
    QList<int> indexes;
    for (int i = 0; i < kPages; i += 2) {
        indexes.append(i);
    }
    return indexes;
}

void runTool(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        state.SkipWithError("the command-line tool is not installed");
        return;
    }
    for (auto _ : state) {
        if (QProcess::execute(program, arguments) != 0) {
            state.SkipWithError("the command-line tool failed");
            return;
        }
    }
}

void BM_ReadAndPlan200Pages(benchmark::State& state)
{
    const StackFile& file = stackFile();
    for (auto _ : state) {
        const SourceDoc doc = ImportService::buildSourceDoc(QStringLiteral("toplu tarama.pdf"),
                                                            PdfService::readFile(file.path));
        const QList<PlanSegment> plan = DocumentProcessor::buildPlan({doc}, file.persons);
        if (plan.size() != kPages / 4) {
            state.SkipWithError("the plan does not split the stack by person");
            return;
        }
    }
}

// Many small files, as a mailbox brings them: one page each, read one after another.
void BM_ReadHundredOnePageFiles(benchmark::State& state)
{
    QList<QByteArray> files;
    for (int i = 0; i < 100; ++i) {
        // A page that names a person.
        files.append(stackPages(i * 4, i * 4 + 1));
    }
    for (auto _ : state) {
        for (const QByteArray& file : std::as_const(files)) {
            const SourceDoc doc = ImportService::buildSourceDoc(QStringLiteral("ek.pdf"), file);
            if (doc.pageTexts.size() != 1 || doc.looksScanned()) {
                state.SkipWithError("a one-page file was not read");
                return;
            }
        }
    }
}

void BM_PdftotextProcess(benchmark::State& state)
{
    const StackFile& file = stackFile();
    runTool(state, QStringLiteral("pdftotext"),
            {QStringLiteral("-q"), file.path, file.output("metin.txt")});
}

void BM_CopyHundredPages(benchmark::State& state)
{
    const StackFile& file = stackFile();
    const QList<int> indexes = everyOtherPage();
    for (auto _ : state) {
        const QByteArray cut = PdfService::extractPages(PdfService::readFile(file.path), indexes);
        QFile out(file.output("kesit.pdf"));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(cut) != cut.size()) {
            state.SkipWithError("the cut PDF cannot be written");
            return;
        }
    }
}

void BM_QpdfPagesProcess(benchmark::State& state)
{
    const StackFile& file = stackFile();
    runTool(state, QStringLiteral("qpdf"),
            {QStringLiteral("--empty"), QStringLiteral("--pages"), file.path,
             QStringLiteral("1-z:odd"), QStringLiteral("--"), file.output("kesit_qpdf.pdf")});
}

}  // namespace

BENCHMARK(BM_ReadAndPlan200Pages)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHundredOnePageFiles)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdftotextProcess)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyHundredPages)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QpdfPagesProcess)->UseRealTime()->Unit(benchmark::kMillisecond);
