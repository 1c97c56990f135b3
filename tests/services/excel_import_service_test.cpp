/*
 * Checks the way from a spreadsheet to stored persons and attendance. The first tests call the
 * single steps of ExcelImportService without a workbook: finding a column, reading a date or a
 * status, turning a table into rows and explaining why there are none. The tests on the
 * ExcelImportTest fixture then parse workbooks made on the spot, commit rows to the database and
 * compare what was stored, counted and announced. Parsing only proposes rows with a target person,
 * and the commit does the writing, so the two are checked separately.
 */
#include <QDir>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "engine/name_matcher.h"
#include "services/excel_import_service.h"
#include "support/change_recorder.h"
#include "support/file_fixture.h"
#include "support/libre_office.h"
#include "support/office_file_fixture.h"
#include "support/test_environment.h"
#include "zip_fixture.h"

namespace {

using Table = QList<QStringList>;
using namespace Qt::StringLiterals;

// Builds a person that looks as if it came from the database, for tests that need an id to match
// against but no database.
Employee stored(qint64 id, const QString& name)
{
    Employee person(name, QStringLiteral("calisan"));
    person.id = id;
    return person;
}

// A header row, the words accepted for one field, and the index of the column that must be chosen.
// The index counts from 0, and -1 means that no column fits.
struct ColumnCase {
    const char* name;
    QStringList headers;
    QStringList synonyms;
    int column;
};

// Carries the header cases; the choice of field lies in the synonyms of each case, so one body
// serves all fields.
class ImportHeaderTest : public ::testing::TestWithParam<ColumnCase> {};

// Checks that the better word wins over the earlier column: with "Ad" and "Ad Soyad" the answer is
// 1. It also checks that a word buried in another does not count where that would mislead: "Adres"
// is not taken for "Ad", nor "Otel" for "Tel".
TEST_P(ImportHeaderTest, FindsTheFieldsColumn)
{
    QStringList normalized;
    // findColumn is given headers that are already normalized, so the test has to do that step
    // itself. Raw headers would compare capitals and Turkish letters as typed.
    for (const QString& header : GetParam().headers) {
        normalized.append(NameMatcher::normalize(header));
    }
    EXPECT_EQ(ExcelImportService::findColumn(normalized, GetParam().synonyms), GetParam().column);
}

// Filled during static initialization, before main runs, so nameHeaders and phoneHeaders must not
// depend on anything set up later.
const QStringList kName = ExcelImportService::nameHeaders();
const QStringList kPhone = ExcelImportService::phoneHeaders();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Headers, ImportHeaderTest, ::testing::Values(
    ColumnCase{"addressDoesNotTakeTheName", {u"Adres"_s, u"Ad"_s}, kName, 1},
    ColumnCase{"addressAloneIsNoName", {u"Adres"_s, u"Telefon"_s}, kName, -1},
    ColumnCase{"possessiveName", {u"Sıra"_s, u"Adı Soyadı"_s}, kName, 1},
    ColumnCase{"fullNameBeforeName", {u"Ad"_s, u"Ad Soyad"_s}, kName, 1},
    ColumnCase{"isimInsideLongerWord", {u"Firma"_s, u"İsimler"_s}, kName, 1},
    ColumnCase{"telefonBeforeTel", {u"Tel No"_s, u"Telefon"_s}, kPhone, 1},
    ColumnCase{"telAlone", {u"Ad"_s, u"Tel No"_s}, kPhone, 1},
    ColumnCase{"telInsideWord", {u"Otel"_s, u"Cep Tel."_s}, kPhone, 1},
    ColumnCase{"wage", {u"Günlük Ücret (TL)"_s}, ExcelImportService::wageHeaders(), 0},
    ColumnCase{"roleNotInsideKontrol", {u"Kontrol"_s, u"Rolü"_s},
               ExcelImportService::roleHeaders(), 1},
    ColumnCase{"status", {u"Tarih"_s, u"STATUS"_s}, ExcelImportService::statusHeaders(), 1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct DateCase {
    const char* name;
    // UTF-16 text ending in a zero, which fromUtf16 needs because no length is passed.
    const char16_t* text;
    // Empty means that the text must be refused, not replaced by a guessed day.
    std::optional<QDate> date;
};

// Runs typed dates and spreadsheet serials through the same body, as parseDate gets both as text.
class ImportDateTest : public ::testing::TestWithParam<DateCase> {};

// Serials count days from 30 December 1899, so 1 is 31 December 1899 and 45292 is 1 January 2024.
// The fraction is the time of day and is cut off, not rounded: 45292.6 stays on the same day, and
// so does 46029.9993056, a minute before midnight. Just a value within a hair of the next whole
// number, such as 46029.99999999999, moves on to 46030. In typed dates a time may follow, but an
// impossible one such as 25:00 spoils the whole text.
TEST_P(ImportDateTest, ReadsTheDay)
{
    EXPECT_EQ(ExcelImportService::parseDate(QString::fromUtf16(GetParam().text)), GetParam().date);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dates, ImportDateTest, ::testing::Values(
    DateCase{"dotted", u"15.03.2024", QDate(2024, 3, 15)},
    DateCase{"oneDigitDayAndMonth", u"5.3.2024", QDate(2024, 3, 5)},
    DateCase{"slashed", u"05/03/2024", QDate(2024, 3, 5)},
    DateCase{"iso", u"2024-03-15", QDate(2024, 3, 15)},
    DateCase{"dayFirstDashed", u"15-03-2024", QDate(2024, 3, 15)},
    DateCase{"noSuchDay", u"31.02.2024", std::nullopt},
    DateCase{"noSuchMonth", u"01.13.2024", std::nullopt},
    DateCase{"twoDigitYear", u"15.03.24", std::nullopt},
    DateCase{"twoDigitYearSlashed", u"15/03/24", std::nullopt},
    // A time of day after the date leaves the day as written.
    DateCase{"withTimeOfDay", u"15.03.2024 08:30", QDate(2024, 3, 15)},
    DateCase{"withTimeAfterNoon", u"07.01.2026 14:30", QDate(2026, 1, 7)},
    DateCase{"withSeconds", u"11.02.2026 16:45:30", QDate(2026, 2, 11)},
    DateCase{"slashedWithTime", u"7/1/2026 23:59", QDate(2026, 1, 7)},
    DateCase{"isoWithT", u"2026-01-07T14:30:00", QDate(2026, 1, 7)},
    DateCase{"isoWithMilliseconds", u"2026-01-07 18:05:09.250", QDate(2026, 1, 7)},
    DateCase{"isoWithZone", u"2026-01-07T23:30:00+03:00", QDate(2026, 1, 7)},
    DateCase{"isoInUtc", u"2026-01-07T14:30:00Z", QDate(2026, 1, 7)},
    DateCase{"dashedWithTime", u"07-01-2026 14:30", QDate(2026, 1, 7)},
    DateCase{"noSuchHour", u"07.01.2026 25:00", std::nullopt},
    DateCase{"noSuchMinute", u"07.01.2026 14:60", std::nullopt},
    DateCase{"hourAlone", u"07.01.2026 14", std::nullopt},
    DateCase{"wordAfterDate", u"07.01.2026 sabah", std::nullopt},
    // A serial's whole days are the day the sheet shows, its time of day apart.
    DateCase{"serial", u"45292", QDate(2024, 1, 1)},
    DateCase{"serialAfterNoon", u"45292.6", QDate(2024, 1, 1)},
    DateCase{"serialBeforeNoon", u"45292.4", QDate(2024, 1, 1)},
    DateCase{"serialAtNoon", u"45292.5", QDate(2024, 1, 1)},
    DateCase{"serialOfTwoThirtyPm", u"46029.6041667", QDate(2026, 1, 7)},
    DateCase{"serialOfQuarterToFive", u"46064.6979167", QDate(2026, 2, 11)},
    DateCase{"serialLastMinute", u"46029.9993056", QDate(2026, 1, 7)},
    DateCase{"serialMidnightAHairShort", u"46029.99999999999", QDate(2026, 1, 8)},
    DateCase{"serialInExponentForm", u"4.60296041667E4", QDate(2026, 1, 7)},
    DateCase{"serialOne", u"1", QDate(1899, 12, 31)},
    DateCase{"serialOneAfterNoon", u"1.75", QDate(1899, 12, 31)},
    // Day 60 is the 29th of February 1900 to a spreadsheet, which has it; counted from 1899.
    DateCase{"serialSixty", u"60", QDate(1900, 2, 28)},
    DateCase{"timeOfDayAlone", u"0.6041667", std::nullopt},
    DateCase{"lastDay", u"2958465.99", QDate(9999, 12, 31)},
    DateCase{"serialZero", u"0", std::nullopt},
    DateCase{"serialNegative", u"-3", std::nullopt},
    DateCase{"serialBeyondYear9999", u"1e9", std::nullopt},
    DateCase{"empty", u"", std::nullopt},
    DateCase{"word", u"dün", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct StatusCase {
    const char* name;
    // UTF-16 so that letters such as İ and Ü reach the test unchanged.
    const char16_t* text;
    // Empty stands for a text that names no status.
    std::optional<AttendanceStatus> status;
};

// Carries the status cases, which mix short codes and full words.
class ImportStatusTest : public ::testing::TestWithParam<StatusCase> {};

// The text has to match as a whole once case, Turkish letters and repeated blanks are evened out:
// "Hafta  Tatili" with two blanks is accepted, while "tam" alone is not, although "Tam Gün" is.
TEST_P(ImportStatusTest, ReadsTheStatus)
{
    EXPECT_EQ(ExcelImportService::statusFrom(QString::fromUtf16(GetParam().text)),
              GetParam().status);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Statuses, ImportStatusTest, ::testing::Values(
    StatusCase{"code", u"T", AttendanceStatus::tamGun},
    StatusCase{"turkishCapital", u"Tam Gün", AttendanceStatus::tamGun},
    StatusCase{"upperCase", u"YARIM GÜN", AttendanceStatus::yarimGun},
    StatusCase{"dottedCapitalI", u"İzinli", AttendanceStatus::izinli},
    StatusCase{"dottedCapitalCode", u"İ", AttendanceStatus::izinli},
    StatusCase{"gelmedi", u"gelmedi", AttendanceStatus::gelmedi},
    StatusCase{"rapor", u"Rapor", AttendanceStatus::raporlu},
    StatusCase{"holiday", u"RT", AttendanceStatus::resmiTatil},
    StatusCase{"weekend", u"Hafta  Tatili", AttendanceStatus::haftaTatili},
    StatusCase{"unknown", u"x", std::nullopt},
    StatusCase{"partOfWord", u"tam", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ImportRowsTest, PersonRowsReadTheirCellsAndMatchCertainNames)
{
    // The ids 7 and 8 are arbitrary, but 7 has to reappear in the expected row as the proof of a
    // match.
    const QList<Employee> persons = {stored(7, QStringLiteral("Ayşe Yılmaz")),
                                     stored(8, QStringLiteral("Mehmet Demir"))};
    const QString nearName = QStringLiteral("Ayşe Yılmazoğlu");
    // Checks the premise of the test first. The name must resemble a stored person with a score
    // above 0.5 and still stay below the certain threshold; otherwise the kCreate expected for it
    // further down would prove nothing. If the scoring changes, these lines fail before the rows
    // are compared.
    const QList<MatchResult> near = NameMatcher::rank(nearName, persons);
    ASSERT_FALSE(near.isEmpty());
    ASSERT_LT(near.first().score, NameMatcher::kCertainThreshold);
    ASSERT_GT(near.first().score, 0.5);

    // The columns are out of the usual order and the rows differ in length. The third row has a
    // blank name and must disappear, and the last one stops after the name, so its missing cells
    // have to be read as empty.
    const Table table = {
        {QStringLiteral("Adres"), QStringLiteral("Ad Soyad"), QStringLiteral("Tel"),
         QStringLiteral("IBAN"), QStringLiteral("Yevmiye"), QStringLiteral("Rol")},
        {QStringLiteral("Kadıköy"), QStringLiteral("  ayşe yılmaz "), QStringLiteral(" 0555 "),
         QStringLiteral("tr12 0001"), QStringLiteral("1.250,50"),
         QStringLiteral("Tedarikçi firma")},
        {QString(), QStringLiteral(" ")},
        {QString(), nearName, QString(), QString(), QStringLiteral("bilinmez"),
         QStringLiteral("Müşteri")},
        {QString(), QStringLiteral("Zeynep Ak")},
    };

    const QList<ParsedEmployeeRow> rows =
        ExcelImportService::employeesFromTable(SheetCells::fromTexts(table), persons);

    // Shows what reading does to each cell: the name is trimmed but keeps its letter case, the
    // IBAN is put in capitals, "1.250,50" becomes 1250.5 and "Tedarikçi firma" becomes tedarikci.
    // A wage that is no number gives 0, and a missing role falls back to calisan. The first row
    // points at id 7, while the merely similar name is to be created as a new person.
    const QList<ParsedEmployeeRow> expected = {
        {QStringLiteral("ayşe yılmaz"), QStringLiteral("0555"), QStringLiteral("TR12 0001"), 1250.5,
         QStringLiteral("tedarikci"), 7},
        {nearName, QString(), QString(), 0, QStringLiteral("musteri"), ParsedEmployeeRow::kCreate},
        {QStringLiteral("Zeynep Ak"), QString(), QString(), 0, QStringLiteral("calisan"),
         ParsedEmployeeRow::kCreate},
    };
    EXPECT_EQ(rows, expected);
}

// Without a recognized header the first data row must not be taken for persons or attendance. A
// table with no rows at all has to pass through in the same way.
TEST(ImportRowsTest, SheetWithoutHeaderWordsGivesNoRows)
{
    const Table table = {{QStringLiteral("Adres"), QStringLiteral("Şehir")},
                         {QStringLiteral("Bağdat Cd."), QStringLiteral("İstanbul")}};
    EXPECT_TRUE(ExcelImportService::employeesFromTable(SheetCells::fromTexts(table), {}).isEmpty());
    EXPECT_TRUE(
        ExcelImportService::attendanceFromTable(SheetCells::fromTexts(table), {}).isEmpty());
    EXPECT_TRUE(ExcelImportService::employeesFromTable({}, {}).isEmpty());
}

// Why a table gave no rows, one sentence per cause, naming the file.
TEST(ImportRowsTest, TableWithoutRowsSaysWhy)
{
    // Fixes the file name, so that the expectations differ only in the table and the sentence.
    const auto reason = [](const Table& table) {
        return ExcelImportService::noRowsReason(SheetCells::fromTexts(table),
                                                QStringLiteral("liste.xlsx"));
    };
    // A table with no rows and one holding nothing but blanks give the same sentence, since the
    // user sees an empty sheet in both cases.
    EXPECT_EQ(reason({}), u"\"liste.xlsx\" dosyasında okunabilir bir satır bulunamadı.");
    EXPECT_EQ(reason({{}, {QStringLiteral(" ")}}),
              u"\"liste.xlsx\" dosyasında okunabilir bir satır bulunamadı.");
    // There is content here, but the first row has no name header, so the message names the
    // missing header.
    EXPECT_EQ(reason({{QStringLiteral("Adres"), QStringLiteral("Şehir")},
                      {QStringLiteral("Bağdat Cd."), QStringLiteral("İstanbul")}}),
              u"\"liste.xlsx\" dosyasının ilk satırında \"Ad Soyad\" başlığı bulunamadı.");
    // The header is found, yet the row below has a phone number and no name. This cause can apply
    // only after the two above are ruled out.
    EXPECT_EQ(reason({{QStringLiteral("Ad Soyad"), QStringLiteral("Telefon")},
                      {QString(), QStringLiteral("0555")}}),
              u"\"liste.xlsx\" dosyasında adı yazılı bir satır bulunamadı.");
}

// Gives the tests a home directory and the shared database. They count on starting without persons
// of their own: the commit test adds two, creates one and then expects exactly three.
class ExcelImportTest : public TestEnvironment {
protected:
    // Goes through the singleton on each call instead of keeping a reference in the fixture.
    static PersonQueries& persons() { return DatabaseHelper::instance().persons(); }
    // Stores a person and hands back the stored copy. Callers must use that copy, since its id is
    // set and they dereference it.
    static Employee add(const QString& name, const QString& phone, double wage)
    {
        Employee person(name, QStringLiteral("calisan"));
        person.phone = phone;
        person.dailyWage = wage;
        return persons().insertEmployee(person);
    }
};

// The attendance sheet comes from a hand-made workbook: a serial date, an inline string and a
// date written as text.
TEST_F(ExcelImportTest, AttendanceSheetIsReadAndWrittenAsDays)
{
    const Employee ayse = add(QStringLiteral("Ayşe Yılmaz"), QString(), 0);
    const Employee ali = add(QStringLiteral("Ali Kaya"), QString(), 0);
    // Ali already has a full day with 3 hours of overtime on 2 January. The sheet names the same
    // day, so the commit must replace this entry and not add a second one.
    persons().setAttendance(AttendanceEntry(*ali.id, 20240102, AttendanceStatus::tamGun, 3));
    const QString path = QDir(homeDir()).filePath(QStringLiteral("puantaj.xlsx"));
    // A cell with t="s" holds an index into the shared strings, so the 0 in A1 means "Ad Soyad"
    // and the 3 in A2 "Ayşe Yılmaz"; inlineStr cells carry their text themselves. B2 has no type
    // and is the serial 45292, 1 January 2024. The last two rows are there to be skipped later,
    // one for the unknown status x and one for a person who is not stored.
    ZipFixture::write(
        path,
        {{QStringLiteral("xl/sharedStrings.xml"),
          "<sst><si><t>Ad Soyad</t></si><si><t>Tarih</t></si><si><t>Durum</t></si>"
          "<si><t>Ayşe Yılmaz</t></si></sst>"},
         {QStringLiteral("xl/worksheets/sheet1.xml"),
          "<worksheet><sheetData>"
          "<row><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
          "<c r=\"C1\" t=\"s\"><v>2</v></c></row>"
          "<row><c r=\"A2\" t=\"s\"><v>3</v></c><c r=\"B2\"><v>45292</v></c>"
          "<c r=\"C2\" t=\"inlineStr\"><is><t>İzinli</t></is></c></row>"
          "<row><c r=\"A3\" t=\"inlineStr\"><is><t>Ali Kaya</t></is></c>"
          "<c r=\"B3\" t=\"inlineStr\"><is><t>02.01.2024</t></is></c>"
          "<c r=\"C3\" t=\"inlineStr\"><is><t>RT</t></is></c></row>"
          "<row><c r=\"A4\" t=\"inlineStr\"><is><t>Ali Kaya</t></is></c>"
          "<c r=\"B4\"><v>45294</v></c><c r=\"C4\" t=\"inlineStr\"><is><t>x</t></is></c></row>"
          "<row><c r=\"A5\" t=\"inlineStr\"><is><t>Veli Tan</t></is></c>"
          "<c r=\"B5\"><v>45294</v></c><c r=\"C5\" t=\"inlineStr\"><is><t>T</t></is></c></row>"
          "</sheetData></worksheet>"}});

    const QList<ParsedAttendanceRow> rows =
        ExcelImportService::parseAttendance(FileFixture::read(path), persons().getEmployees());

    // Rows that cannot be imported are still returned, so they can be shown: the unknown status
    // stays empty beside its original text x, and Veli Tan is marked kSkip.
    const QList<ParsedAttendanceRow> expected = {
        {QStringLiteral("Ayşe Yılmaz"), QDate(2024, 1, 1), AttendanceStatus::izinli,
         QStringLiteral("İzinli"), *ayse.id},
        {QStringLiteral("Ali Kaya"), QDate(2024, 1, 2), AttendanceStatus::resmiTatil,
         QStringLiteral("RT"), *ali.id},
        {QStringLiteral("Ali Kaya"), QDate(2024, 1, 3), std::nullopt, QStringLiteral("x"), *ali.id},
        {QStringLiteral("Veli Tan"), QDate(2024, 1, 3), AttendanceStatus::tamGun,
         QStringLiteral("T"), ParsedAttendanceRow::kSkip},
    };
    ASSERT_EQ(rows, expected);

    // Created after the persons and the old entry were stored, so that it records the changes of
    // the commit alone.
    ChangeRecorder changes;
    const ExcelImportCounts counts = ExcelImportService::commitAttendance(rows);

    // Two rows are written. The other two are skipped for different reasons, the missing status
    // and the missing person, but counted together.
    EXPECT_EQ(counts.attendanceSummary(), QStringLiteral("2 puantaj kaydı işlendi, 2 atlandı"));
    const QList<AttendanceEntry> month = persons().getAttendanceMonth(2024, 1);
    QList<std::tuple<qint64, qint64, AttendanceStatus, double>> days;
    for (const AttendanceEntry& entry : month) {
        days.append({entry.employeeId, entry.ymd, entry.status, entry.overtime});
    }
    // Sorting makes the comparison independent of the order in which the month is returned. Tuples
    // compare by person id first, and Ayşe was added before Ali, so her entry is expected first.
    std::sort(days.begin(), days.end());
    // Ali's overtime is 0 and no longer 3, which shows that the old entry was replaced as a whole
    // and not just given a new status.
    const QList<std::tuple<qint64, qint64, AttendanceStatus, double>> expectedDays = {
        {*ayse.id, 20240101, AttendanceStatus::izinli, 0},
        {*ali.id, 20240102, AttendanceStatus::resmiTatil, 0}};
    EXPECT_EQ(days, expectedDays);
    // Both written days share a single announcement that names the attendance table.
    EXPECT_EQ(changes.tables(), (QList<QStringList>{{QStringLiteral("attendance")}}));
    // The announcement must come when no transaction is open, so that a listener reading the table
    // finds the finished state.
    EXPECT_FALSE(changes.announcements().first().inTransaction);
}

// Attendance kept with the time of day, as Mac Excel writes it: every element prefixed, the
// day a serial with its time or a text with one. Each lands on the day the sheet shows.
TEST_F(ExcelImportTest, PrefixedSheetWithTimesOfDayLandsOnTheDaysShown)
{
    const Employee ayse = add(QStringLiteral("Ayşe Yılmaz"), QString(), 0);
    OfficeFileFixture::WorkbookShape macExcel;
    // Puts a namespace prefix before the element names. A reader that looks for the bare names
    // would find no cells in this workbook.
    macExcel.prefix = "x";
    const QByteArray bytes = OfficeFileFixture::workbook(
        QDir(homeDir()).filePath(QStringLiteral("puantaj.xlsx")),
        {{QStringLiteral("Ad Soyad"), QStringLiteral("Tarih"), QStringLiteral("Durum")},
         {QStringLiteral("Ayşe Yılmaz"), QStringLiteral("46029.6041667"), QStringLiteral("T")},
         {QStringLiteral("Ayşe Yılmaz"), QStringLiteral("11.02.2026 16:45"), QStringLiteral("İ")},
         {QStringLiteral("Ayşe Yılmaz"), QStringLiteral("46075.9993056"), QStringLiteral("R")}},
        macExcel);

    const QList<ParsedAttendanceRow> rows =
        ExcelImportService::parseAttendance(bytes, persons().getEmployees());
    // Stops here if a row was lost, before anything is written.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(ExcelImportService::commitAttendance(rows).processed, 3);

    QList<std::pair<qint64, AttendanceStatus>> days;
    // The days fall in January and February, so both months have to be collected before comparing.
    for (const int month : {1, 2}) {
        for (const AttendanceEntry& entry : persons().getAttendanceMonth(2026, month)) {
            EXPECT_EQ(entry.employeeId, *ayse.id);
            days.append({entry.ymd, entry.status});
        }
    }
    std::sort(days.begin(), days.end());
    // Serial 46029.6041667 is 14:30 on 7 January. Serial 46075.9993056 lies 46 days later at 23:59
    // and must stay on 22 February; rounding would push it to the 23rd.
    EXPECT_EQ(days,
              (QList<std::pair<qint64, AttendanceStatus>>{{20260107, AttendanceStatus::tamGun},
                                                          {20260211, AttendanceStatus::izinli},
                                                          {20260222, AttendanceStatus::raporlu}}));
}

TEST_F(ExcelImportTest, PersonCommitCreatesUpdatesAndSkips)
{
    const Employee ayse = add(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("0555"), 1000);
    const Employee mehmet = add(QStringLiteral("Mehmet Demir"), QStringLiteral("0532"), 800);
    // Matched to Ayşe but with empty phone and IBAN, a wage of 0 and another role. Empty cells and
    // a zero wage must not wipe stored values, and the role of a stored person stays as it is.
    ParsedEmployeeRow keep{QStringLiteral("ayşe yılmaz"), QString(), QString(), 0,
                           QStringLiteral("musteri"),     *ayse.id};
    // Changes the IBAN and the wage but leaves the phone empty, so the stored 0532 has to survive.
    ParsedEmployeeRow raise{QStringLiteral("Mehmet Demir"), QString(), QStringLiteral("TR99"), 1200,
                            QStringLiteral("calisan"),      *mehmet.id};
    ParsedEmployeeRow create{QStringLiteral("Zeynep Ak"), QStringLiteral("0544"),
                             QStringLiteral("TR11"),      950,
                             QStringLiteral("tedarikci"), ParsedEmployeeRow::kCreate};
    ParsedEmployeeRow skip{
        QStringLiteral("Atlanan"), QString(), QString(), 0, QStringLiteral("calisan"),
        ParsedEmployeeRow::kSkip};
    // Points at id 999, which no stored person has, as when the person was deleted between reading
    // and committing. The row must be skipped, not turned into a new person.
    ParsedEmployeeRow gone{QStringLiteral("Silinmiş"), QString(), QString(), 0,
                           QStringLiteral("calisan"),  999};

    const ExcelImportCounts counts =
        ExcelImportService::commitEmployees({keep, raise, create, skip, gone});

    // The one new person is Zeynep. The two updates include Ayşe, although nothing about her
    // changes, and the two skipped rows are the marked one and the one with the vanished id.
    EXPECT_EQ(counts.employeesSummary(), QStringLiteral("1 yeni, 2 güncellendi, 2 atlandı"));
    EXPECT_EQ(persons().getEmployeeById(*ayse.id), ayse);
    // Starts from the stored person and changes two fields, so the comparison also proves that the
    // others were left alone.
    Employee raised = mehmet;
    raised.iban = QStringLiteral("TR99");
    raised.dailyWage = 1200;
    EXPECT_EQ(persons().getEmployeeById(*mehmet.id), raised);
    const QList<Employee> all = persons().getEmployees();
    ASSERT_EQ(all.size(), 3);
    // Searched by name, because neither the new id nor the place in the list is known beforehand.
    const auto zeynep = std::find_if(all.begin(), all.end(), [](const Employee& e) {
        return e.fullName == QStringLiteral("Zeynep Ak");
    });
    // Ends the test when she is missing, since the iterator is dereferenced next.
    ASSERT_NE(zeynep, all.end());
    EXPECT_EQ(std::tuple(zeynep->phone, zeynep->iban, zeynep->dailyWage, zeynep->role),
              std::tuple(QStringLiteral("0544"), QStringLiteral("TR11"), 950.0,
                         QStringLiteral("tedarikci")));
}

// Checks that a commit is all or nothing: an update and an insert go through before the third row
// fails, and both have to be undone.
TEST_F(ExcelImportTest, FailingPersonWriteLeavesNothingWritten)
{
    const Employee mehmet = add(QStringLiteral("Mehmet Demir"), QStringLiteral("0532"), 800);
    // Makes SQLite itself refuse one particular name, which gives a real write error in the middle
    // of the commit. Other names pass, so the trigger can stay in place for the second commit
    // below.
    DatabaseHelper::instance().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON employees "
                       "WHEN NEW.fullName = 'Hata' BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    ParsedEmployeeRow raise{QStringLiteral("Mehmet Demir"), QString(), QString(), 1200,
                            QStringLiteral("calisan"),      *mehmet.id};
    ParsedEmployeeRow first{
        QStringLiteral("Zeynep Ak"), QString(), QString(), 0, QStringLiteral("calisan"),
        ParsedEmployeeRow::kCreate};
    // Must come last in the list, otherwise there would be no earlier writes to roll back.
    ParsedEmployeeRow failing{
        QStringLiteral("Hata"),    QString(), QString(), 0, QStringLiteral("calisan"),
        ParsedEmployeeRow::kCreate};

    ChangeRecorder changes;
    // The error has to reach the caller; swallowing it would report an import that did not take
    // place.
    EXPECT_THROW(ExcelImportService::commitEmployees({raise, first, failing}), DatabaseError);

    // Mehmet still has his wage of 800 and Zeynep does not exist.
    EXPECT_EQ(persons().getEmployees(), QList<Employee>{mehmet});
    // Nothing was kept, so nothing may be announced either.
    EXPECT_TRUE(changes.tables().isEmpty());
    // No transaction was left open.
    EXPECT_EQ(ExcelImportService::commitEmployees({raise}).employeesSummary(),
              QStringLiteral("0 yeni, 1 güncellendi, 0 atlandı"));
}

// Wages of a workbook made in a Turkish-locale spreadsheet: typed 850,125 is stored as the
// number 850.125, which is no thousands group.
TEST_F(ExcelImportTest, NumberCellsAreReadAsNumbersAndTextCellsTheTurkishWay)
{
    // The cell member is the XML inside the cell element, because the difference between number
    // and text lies in that markup and not in the digits.
    struct WageCase {
        const char* name;
        QByteArray cell;
        double wage;
    };
    // The same digits mean two things. As a number cell 850.125 is 850.125, while as text the
    // point separates thousands the Turkish way and gives 850125. Text with a comma before the
    // point, as in 1,234.56, is read the English way. What is no number in its cell gives 0, and
    // the row is still kept.
    const WageCase cases[] = {
        {"decimalNumber", "<v>850.125</v>", 850.125},
        {"numberTypedN", "<v>850.125</v>", 850.125},
        {"exponent", "<v>1E3</v>", 1000},
        {"smallExponent", "<v>8.5E-1</v>", 0.85},
        {"wholeNumber", "<v>1250</v>", 1250},
        {"turkishText", "<is><t>1.250,50</t></is>", 1250.5},
        {"textWithPoint", "<is><t>850.125</t></is>", 850125},
        // Another program's export, grouped the English way.
        {"englishGrouped", "<is><t>1,234.56</t></is>", 1234.56},
        {"englishGroupedNoNumber", "<is><t>1,2a.5</t></is>", 0},
        {"numberThatIsNone", "<v>yok</v>", 0},
    };
    QByteArray rows =
        "<row><c r=\"A1\" t=\"inlineStr\"><is><t>Ad Soyad</t></is></c>"
        "<c r=\"B1\" t=\"inlineStr\"><is><t>Günlük Ücret</t></is></c></row>";
    // Row 1 holds the headers, so the cases start at row 2.
    int number = 2;
    for (const WageCase& c : cases) {
        const QByteArray at = QByteArray::number(number++);
        // Text cells are marked inlineStr. A number cell is normally written without a type, and
        // one case spells out t="n", which has to be read the same.
        const QByteArray type = c.cell.startsWith("<is>") ? " t=\"inlineStr\""
                                : QByteArray(c.name) == QByteArray("numberTypedN") ? " t=\"n\""
                                                                                   : QByteArray();
        // The case name goes into the name column, so each parsed row can be traced back to its
        // case.
        rows += "<row><c r=\"A" + at + "\" t=\"inlineStr\"><is><t>" + c.name +
                "</t></is></c><c r=\"B" + at + "\" s=\"1\"" + type + ">" + c.cell + "</c></row>";
    }
    const QString path = QDir(homeDir()).filePath(QStringLiteral("ucret.xlsx"));
    ZipFixture::write(path, {{QStringLiteral("xl/worksheets/sheet1.xml"),
                              "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"}});

    // No stored persons are passed, as the matching plays no part here.
    const QList<ParsedEmployeeRow> parsed =
        ExcelImportService::parseEmployees(FileFixture::read(path), {});

    // The lists are compared by index below, so a dropped row would shift the rest and must end
    // the test.
    ASSERT_EQ(parsed.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < parsed.size(); ++i) {
        EXPECT_EQ(parsed.at(i).name, QLatin1String(cases[i].name));
        // Compared without a tolerance: the wage must be the very double that the literal gives.
        EXPECT_EQ(parsed.at(i).dailyWage, cases[i].wage) << cases[i].name;
    }
}

// The same as a user makes it: a CSV typed in Turkish, saved by LibreOffice as a workbook.
TEST_F(ExcelImportTest, WorkbookOfATurkishSpreadsheetKeepsItsWages)
{
    // LibreOffice is an outside program that may not be installed. The test is then reported as
    // skipped with a hint, not as failed or silently passed.
    if (LibreOffice::program().isEmpty()) {
        GTEST_SKIP() << "soffice is missing: install libreoffice-calc-nogui "
                        "(scripts/install-deps.sh) to make a workbook in LibreOffice";
    }
    const QString csv = QDir(homeDir()).filePath(QStringLiteral("kisiler.csv"));
    // Fields are separated by semicolons because the wages contain commas.
    FileFixture::write(csv,
                       "Ad Soyad;Günlük Ücret\n"
                       "Ayşe Kaya;850,125\n"
                       "Ali Öz;1.250,50\n");
    // 1055 is the Turkish language of the import.
    const QString xlsx =
        LibreOffice::convert(csv, QStringLiteral("xlsx"), QStringLiteral("CSV:59,34,76,1,,1055"));
    // Without a converted file there is nothing to read, so the test ends here.
    ASSERT_FALSE(xlsx.isEmpty());

    const QList<ParsedEmployeeRow> parsed =
        ExcelImportService::parseEmployees(FileFixture::read(xlsx), {});

    ASSERT_EQ(parsed.size(), 2);
    // LibreOffice stores the typed 850,125 as a number, so it has to come back as 850.125 and not
    // as 850125. The second wage, typed with a thousands point, checks the other half of the
    // Turkish notation.
    EXPECT_EQ(parsed.at(0).dailyWage, 850.125);
    EXPECT_EQ(parsed.at(1).dailyWage, 1250.5);
}

}  // namespace
