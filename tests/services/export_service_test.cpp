/*
 * Checks the CSV files, single cells, number texts and zip archives that ExportService makes. The
 * CSV tests pass records to a build function, which returns the path of the file it wrote, then
 * compare that file's name or bytes with a stored fixture or a literal. A shared fixture class
 * pins the time zone and the clock, because dates in the rows and milliseconds in the file names
 * depend on them. Parameterized tables cover the text and number rules one value at a time, and
 * one test sends a cash file through LibreOffice when it is installed.
 */
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "services/export_service.h"
#include "services/xlsx_reader.h"
#include "support/build_paths.h"
#include "support/fake_clock.h"
#include "support/file_fixture.h"
#include "support/libre_office.h"
#include "support/local_time_zone.h"
#include "support/test_environment.h"
#include "utils/app_paths.h"
#include "zip_fixture.h"

namespace {

// The fake clock's fixed time. It comes back in file names such as Kasa_1709280000000.csv, which
// lets the tests compare whole names.
constexpr qint64 kNow = 1709280000000;

QByteArray fixture(const char* name)
{
    return FileFixture::read(BuildPaths::sourceDir() + QStringLiteral("/tests/services/fixtures/") +
                             QLatin1String(name));
}

class ExportServiceTest : public TestEnvironment {
protected:
    // Takes the parts as local time, so the result depends on the zone held by m_zone: the same
    // arguments under another zone give another timestamp.
    static qint64 at(int year, int month, int day, int hour = 0, int minute = 0)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute)).toMSecsSinceEpoch();
    }
    static CashEntry cash(qint64 ts, double amount, bool income, const QString& category,
                          const QString& note)
    {
        CashEntry entry(1, amount, income, note);
        // Set after construction, so the row's date and time come from the argument.
        entry.ts = ts;
        entry.category = category;
        return entry;
    }
    QString homeFile(const QString& name, const QByteArray& content) const
    {
        const QString path = QDir(homeDir()).filePath(name);
        FileFixture::write(path, content);
        return path;
    }

    // The base environment goes up first, then the clock. The clock sits in an optional because
    // plain members are constructed before SetUp runs.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        m_clock.emplace(kNow);
    }

    // Constructed with the fixture object, before SetUp and the test body, so at() already works
    // in this zone when a test calls it.
    LocalTimeZone m_zone{"Europe/Istanbul"};
    std::optional<FakeClock> m_clock;
};

// The three records differ in their person: 1 is in the name map, 99 is not, and the last record
// names none. Their texts hold a semicolon, a CRLF and a leading equals sign, characters that
// could split a row or start a formula if written as they stand.
TEST_F(ExportServiceTest, DocumentSummaryMatchesItsFixture)
{
    DocumentRecord id(QStringLiteral("Kimlik"), QString(), QStringLiteral("Kimlik Kartı"),
                      QStringLiteral("kimlik;ön yüz.pdf"), QString(), 2, at(2024, 3, 5),
                      at(2029, 3, 5), 1);
    DocumentRecord unknownPerson(QStringLiteral("SGK"), QString(), QStringLiteral("SGK Giriş"),
                                 QStringLiteral("sgk.pdf"), QString(), 1, std::nullopt,
                                 std::nullopt, 99);
    DocumentRecord inbox(QStringLiteral("Ek"), QString(), QStringLiteral("=cmd|' /C calc'!A0"),
                         QStringLiteral("ek\r\ndosya.pdf"), QString(), 3, at(2023, 12, 1));

    const QString path =
        ExportService::buildCsv({id, unknownPerson, inbox}, {{1, QStringLiteral("Ayşe Yılmaz")}});

    // Compares the whole path, folder included; the other CSV tests look at the file name alone or
    // at the folder alone.
    EXPECT_EQ(path, QDir(AppPaths::privateTempDir())
                        .filePath(QStringLiteral("Orvanta_Ozet_") + QString::number(kNow) +
                                  QStringLiteral(".csv")));
    EXPECT_EQ(FileFixture::read(path), fixture("Orvanta_Ozet.csv"));
}

TEST_F(ExportServiceTest, CashKeepsARunningBalanceFromZero)
{
    // Starting from zero, +100, -12.5 and -100 give balances of 100, 87.5 and -12.5, so the last
    // row also covers a balance below zero. Two notes start with a minus: "-5 indirim sonrası" is
    // text, while "-250" is a plain number, and cleanCell treats the two differently.
    const QString path = ExportService::buildCashCsv(
        {cash(at(2024, 3, 1, 9, 5), 100, true, QStringLiteral("Satış"),
              QStringLiteral("kira;elektrik\nsu")),
         cash(at(2024, 3, 2, 18, 30), 12.5, false, QStringLiteral("Fatura"),
              QStringLiteral("-5 indirim sonrası")),
         cash(at(2024, 3, 3), 100, false, QStringLiteral("@SUM(A1)"), QStringLiteral("-250"))});

    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Kasa_%1.csv").arg(kNow));
    EXPECT_EQ(FileFixture::read(path), fixture("Kasa.csv"));
}

TEST_F(ExportServiceTest, AttendanceUsesTheShortNumberFormAndReplacesTheMonthsFile)
{
    AttendanceSummary mehmet;
    mehmet.employee = Employee(QStringLiteral("Mehmet Öz"), QStringLiteral("calisan"));
    mehmet.employee.dailyWage = 1500;
    mehmet.statusCounts = {{AttendanceStatus::tamGun, 20},
                           {AttendanceStatus::yarimGun, 2},
                           {AttendanceStatus::izinli, 1}};
    mehmet.overtimeHours = 2.5;
    mehmet.earnedDays = 10;
    mehmet.wage = 15000;
    mehmet.overtimePay = 468.76;
    mehmet.advanceTotal = 1000;
    AttendanceSummary ali;
    ali.employee = Employee(QStringLiteral("Ali; Veli"), QStringLiteral("calisan"));
    ali.advanceTotal = 250;

    // Both dates fall in March 2024, so both calls give Puantaj_2024_03.csv: the day plays no part
    // in the name. The first file holds only one employee, so the fixture matches only if the
    // second call replaces the content instead of appending to it or keeping it. The content must
    // therefore be read after both calls.
    const QString first = ExportService::buildAttendanceCsv({ali}, QDate(2024, 3, 31));
    const QString second = ExportService::buildAttendanceCsv({mehmet, ali}, QDate(2024, 3, 1));

    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("Puantaj_2024_03.csv"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(FileFixture::read(second), fixture("Puantaj.csv"));
}

TEST_F(ExportServiceTest, GenericWritesRowsWithTheCellsTheyHave)
{
    // Four headers meet rows of four, one and five cells: a short row is not an error and a long
    // one keeps its extra cell. In the title the slash and the colon each become an underscore
    // while the space stays, which gives "Stok_Malzeme_ 1".
    const QString path = ExportService::buildGenericCsv(
        QStringLiteral("Stok/Malzeme: 1"),
        {QStringLiteral("Malzeme"), QStringLiteral("Birim"), QStringLiteral("Mevcut Miktar"),
         QStringLiteral("Kritik Seviye")},
        {{QStringLiteral("Çimento; torba"), QStringLiteral("adet"), QStringLiteral("-3"),
          QStringLiteral("=5")},
         {QStringLiteral("Kum")},
         {QStringLiteral("Demir\r\nΦ12"), QStringLiteral("kg"), QStringLiteral("1.250,5"),
          QStringLiteral("100"), QStringLiteral("fazla")}});

    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Stok_Malzeme_ 1_%1.csv").arg(kNow));
    EXPECT_EQ(FileFixture::read(path), fixture("Stok.csv"));
}

TEST_F(ExportServiceTest, EmptyListsWriteTheMarkAndTheHeaderOnly)
{
    EXPECT_EQ(FileFixture::read(ExportService::buildCashCsv({})),
              QByteArray("\xEF\xBB\xBFTarih;Saat;Tür;Kategori;Açıklama;Tutar;Bakiye\n"));
    // The byte order mark is a literal of its own because a hex escape takes in every hex digit
    // that follows: joined to "Ad", \xBF would be read as \xBFAd. The header above can stay in one
    // piece, since T is not a hex digit.
    EXPECT_EQ(FileFixture::read(ExportService::buildGenericCsv(QStringLiteral("Orvanta_Cari"),
                                                               {QStringLiteral("Ad")}, {})),
              QByteArray("\xEF\xBB\xBF"
                         "Ad\n"));
}

TEST_F(ExportServiceTest, FilesLandInThePrivateFolder)
{
    // Even without headers and rows a file path comes back. The permission bits are tested on the
    // folder, not on the file: a single bit for group or others fails the test.
    const QFileInfo file(ExportService::buildGenericCsv(QStringLiteral("Orvanta_Zimmet"), {}, {}));
    const QFileInfo folder(file.absolutePath());
    EXPECT_EQ(folder.absoluteFilePath(), QFileInfo(AppPaths::privateTempDir()).absoluteFilePath());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(folder.permissions() & others);
}

// One cleanCell call: text goes in, cell must come out. The name becomes part of the test's name,
// so it needs to be unique and made of letters and digits.
struct CellCase {
    const char* name;
    const char16_t* text;
    const char16_t* cell;
};

class ExportCellTest : public ::testing::TestWithParam<CellCase> {};

// Semicolons turn into commas and line breaks into spaces, so a cell can't end its field or row.
// An apostrophe goes before a leading =, +, @, tab or double quote, and before a minus unless a
// number or money amount follows: "-2+3" gets one, "-1500.00" does not. In "\n=1" the break
// becomes a space that then stands first, so no apostrophe is added. A quote further inside, as in
// 3" boru, changes nothing.
TEST_P(ExportCellTest, CleansTextCells)
{
    EXPECT_EQ(ExportService::cleanCell(QString::fromUtf16(GetParam().text)),
              QString::fromUtf16(GetParam().cell));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cells, ExportCellTest, ::testing::Values(
    CellCase{"separatorAndLineBreaks", u"kira;elektrik\nsu\rfatura", u"kira,elektrik su fatura"},
    CellCase{"formula", u"=HYPERLINK(\"x\")", u"'=HYPERLINK(\"x\")"},
    CellCase{"plus", u"+90 555 111", u"'+90 555 111"},
    CellCase{"at", u"@SUM(A1:A9)", u"'@SUM(A1:A9)"},
    CellCase{"tab", u"\t=1", u"'\t=1"},
    CellCase{"minusExpression", u"-2+3", u"'-2+3"},
    CellCase{"negativeNumber", u"-1500.00", u"-1500.00"},
    CellCase{"negativeMoney", u"-₺1.234,50", u"-₺1.234,50"},
    CellCase{"formulaAfterCleaning", u"\n=1", u" =1"},
    // A spreadsheet reads a leading double quote as a quoted field and runs what is inside.
    CellCase{"quotedFormula", u"\"=HYPERLINK(\"\"http://x\"\",\"\"tıkla\"\")\"",
             u"'\"=HYPERLINK(\"\"http://x\"\",\"\"tıkla\"\")\""},
    CellCase{"quotedText", u"\"Sıva\" işi", u"'\"Sıva\" işi"},
    CellCase{"quoteInside", u"3\" boru", u"3\" boru"},
    CellCase{"empty", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The cash CSV opened as a user opens it, in LibreOffice with the double quote as text
// delimiter: no note becomes a live formula, each stays the text written.
TEST_F(ExportServiceTest, SpreadsheetOpensEveryNoteAsText)
{
    if (LibreOffice::program().isEmpty()) {
        GTEST_SKIP() << "soffice is missing: install libreoffice-calc-nogui "
                        "(scripts/install-deps.sh) to open the CSV in a spreadsheet";
    }
    // The last note is the counterexample: its quotes are not at the start, so it passes through
    // cleanCell unchanged.
    const QStringList notes = {
        QStringLiteral("\"=HYPERLINK(\"\"http://x\"\",\"\"tıkla\"\")\""),
        QStringLiteral("\"=1+1\""),
        QStringLiteral("=1+1"),
        QStringLiteral("+1+1"),
        QStringLiteral("-1+1"),
        QStringLiteral("@SUM(1;2)"),
        QStringLiteral("\t=1+1"),
        QStringLiteral("kira \"ocak\""),
    };
    QList<CashEntry> entries;
    // Entries differ only in their note, and the rows are later matched to the notes by position,
    // so the export has to keep the order of the list.
    for (const QString& note : notes) {
        entries.append(cash(at(2024, 3, 1, 9), 10, true, QStringLiteral("Satış"), note));
    }
    const QString csv = ExportService::buildCashCsv(entries);
    // 59 and 34 are the character codes of the semicolon and the double quote, the field separator
    // and the text delimiter for the import.
    const QString xlsx =
        LibreOffice::convert(csv, QStringLiteral("xlsx"), QStringLiteral("CSV:59,34,76,1"));
    ASSERT_FALSE(xlsx.isEmpty());

    for (const ZipFixture::Entry& entry : ZipFixture::read(xlsx)) {
        if (entry.name == QStringLiteral("xl/worksheets/sheet1.xml")) {
            // In the sheet's XML a formula is stored in an f element, so its opening tag must not
            // appear.
            EXPECT_FALSE(entry.content.contains("<f")) << entry.content.toStdString();
        }
    }
    const QList<QStringList> table = XlsxReader::readFirstSheet(FileFixture::read(xlsx));
    // One row more than the notes, for the header. The size checks are assertions because the at()
    // calls below need those rows and columns to exist.
    ASSERT_EQ(table.size(), notes.size() + 1);
    for (qsizetype i = 0; i < notes.size(); ++i) {
        ASSERT_GT(table.at(i + 1).size(), 4);
        // Column 4 is Açıklama, counted from zero after Tarih, Saat, Tür and Kategori. The added
        // apostrophe is expected to survive as visible text: the note =1+1 reads back as '=1+1.
        EXPECT_EQ(table.at(i + 1).at(4), ExportService::cleanCell(notes.at(i)));
    }
}

struct NumberCase {
    double value;
    const char* shortForm;
};

class ExportNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Rounds to one decimal and drops it for a whole number: 1234.56 gives "1234,6", 1500 gives
// "1500".
TEST_P(ExportNumberTest, ShortFormHasNoOrOneDecimal)
{
    EXPECT_EQ(ExportService::shortNumber(GetParam().value), QLatin1String(GetParam().shortForm));
}

INSTANTIATE_TEST_SUITE_P(Numbers, ExportNumberTest,
                         ::testing::Values(NumberCase{3, "3"}, NumberCase{1500, "1500"},
                                           NumberCase{2.5, "2,5"}, NumberCase{1234.56, "1234,6"},
                                           NumberCase{-250, "-250"}, NumberCase{0, "0"}));

struct FigureCase {
    const char* name;
    // A callable rather than a value, so that one table can hold calls to different formatting
    // functions. It runs inside the test, not when the table is set up.
    std::function<QString()> written;
    const char* text;
};

// Some rows guard edge cases. The double nearest to 1.005 lies slightly below it, so plain
// rounding would give 1,00 where 1,01 is expected. -0.001 rounds to zero and must lose its minus
// sign. quantity keeps up to three decimals without trailing zeros, so 2.00049 becomes "2".
// kurusText takes hundredths: -123456 gives "-1234,56".
class ExportFigureTest : public ::testing::TestWithParam<FigureCase> {};

// Every figure of every CSV in one form, as a Turkish spreadsheet writes it: a decimal comma,
// no grouping; never "1234.56" (text to a Turkish spreadsheet) nor "8.710" (8,71 to an English
// one).
TEST_P(ExportFigureTest, IsWrittenWithADecimalCommaAndNoGrouping)
{
    EXPECT_EQ(GetParam().written(), QLatin1String(GetParam().text));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Figures, ExportFigureTest, ::testing::Values(
    FigureCase{"amount", [] { return ExportService::twoDecimals(1234.56); }, "1234,56"},
    FigureCase{"roundedAmount", [] { return ExportService::twoDecimals(1.005); }, "1,01"},
    FigureCase{"thousands", [] { return ExportService::twoDecimals(8710); }, "8710,00"},
    FigureCase{"negativeAmount", [] { return ExportService::twoDecimals(-12.5); }, "-12,50"},
    FigureCase{"noNegativeZero", [] { return ExportService::twoDecimals(-0.001); }, "0,00"},
    FigureCase{"kurus", [] { return ExportService::kurusText(-123456); }, "-1234,56"},
    FigureCase{"quantity", [] { return ExportService::quantity(1234.5); }, "1234,5"},
    FigureCase{"wholeQuantity", [] { return ExportService::quantity(5); }, "5"},
    FigureCase{"threeDecimals", [] { return ExportService::quantity(0.125); }, "0,125"},
    FigureCase{"quantityRounded", [] { return ExportService::quantity(2.00049); }, "2"},
    FigureCase{"negativeQuantity", [] { return ExportService::quantity(-3.25); }, "-3,25"},
    FigureCase{"short", [] { return ExportService::shortNumber(468.76); }, "468,8"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

class ExportZipTest : public ExportServiceTest {};

TEST_F(ExportZipTest, LeavesOutMissingFilesAndKeepsBothOfOneName)
{
    // The two names differ only in the case of one letter, yet count as the same name: the second
    // entry becomes "Kimlik (2).pdf" and keeps its own capital.
    const QString first = homeFile(QStringLiteral("a/kimlik.pdf"), "birinci");
    const QString second = homeFile(QStringLiteral("b/Kimlik.pdf"), "ikinci");
    const QString sgk = homeFile(QStringLiteral("c/sgk.pdf"), "sgk");
    const auto document = [](const QString& path) {
        return DocumentRecord(QString(), path, QString(), QString(), QString());
    };
    Employee person(QStringLiteral("Ayşe/Yılmaz"), QStringLiteral("calisan"));

    // The path to yok.pdf has no file behind it. It is passed over without an entry, and the
    // documents after it are still packed.
    const QString path = ExportService::zipEmployeeDocs(
        person, {document(first), document(homeDir() + QStringLiteral("/yok.pdf")),
                 document(second), document(sgk)});

    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Ayşe_Yılmaz_%1.zip").arg(kNow));
    // Pairs compare with ==, so a single check covers names, contents and the order of the
    // entries, which follows the order of the documents.
    QList<std::pair<QString, QByteArray>> listing;
    for (const ZipFixture::Entry& entry : ZipFixture::read(path)) {
        listing.append({entry.name, entry.content});
    }
    const QList<std::pair<QString, QByteArray>> expected = {
        {QStringLiteral("kimlik.pdf"), "birinci"},
        {QStringLiteral("Kimlik (2).pdf"), "ikinci"},
        {QStringLiteral("sgk.pdf"), "sgk"}};
    EXPECT_EQ(listing, expected);
}

// Without a person the name falls back to "Isimsiz". The only document is missing on disk, and the
// result is an archive with no entries rather than a failure.
TEST_F(ExportZipTest, WithoutPersonOrFilesStillGivesAnArchive)
{
    const QString path = ExportService::zipEmployeeDocs(
        std::nullopt, {DocumentRecord(QString(), homeDir() + QStringLiteral("/yok.pdf"), QString(),
                                      QString(), QString())});

    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Isimsiz_%1.zip").arg(kNow));
    EXPECT_TRUE(ZipFixture::read(path).isEmpty());
}

}  // namespace
