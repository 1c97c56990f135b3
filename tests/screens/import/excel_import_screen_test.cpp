/*
 * Drives the spreadsheet import page from picking a file to the rows it stores, for persons and
 * for attendance days. A test puts a file under homeDir(), openWith() loads the AppState, builds
 * the page over it and clicks through to the parsed rows, target() reads or changes what a row
 * will do, and commit() presses the import button and waits. Results are then checked in the snack
 * text, in the database and in the page itself, which deletes itself after a completed import and
 * stays open after a failed one. The repository is process-wide and useRepository() replaces the
 * AppState with it, so it has to be called before a page is opened.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <zip.h>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "providers/app_state.h"
#include "screens/import/excel_import_screen.h"
#include "screens/import/import_row_model.h"
#include "screens/settings/settings_page_fixture.h"
#include "screens/shell/screen_shot.h"
#include "server/orvo_server.h"
#include "services/office_protection.h"
#include "support/file_fixture.h"
#include "support/office_file_fixture.h"
#include "support/office_login.h"
#include "utils/app_error.h"
#include "utils/friendly_error.h"

namespace {

// This machine's database behind the client's form: attendance days are kept apart, as the
// office machine would keep them, and the write numbered `failAt` (from 1) fails.
class ClientRepository : public LocalDataRepository {
public:
    ClientRepository() : LocalDataRepository(DatabaseHelper::instance()) {}
    // Claims a remote store although inserts still reach the local database, so a test can look up
    // the created persons through persons().
    bool isRemote() const override { return true; }
    QCoro::Task<> setAttendance(AttendanceEntry entry) override
    {
        // The counter goes up before the comparison, so a failAt of 0 matches no write, and the
        // failing call is counted too. With failAt = 2 the first entry is kept, the second throws
        // before it is appended, and a third call would succeed again.
        if (++writes == failAt) {
            throw AppError(QStringLiteral("Sunucuya ulaşılamadı"));
        }
        // The base class is not called, so the local attendance table keeps what it had; the
        // client case of the attendance test checks exactly that.
        days.append(entry);
        // Nothing is awaited here, so this statement is what makes the function a coroutine. The
        // exception above is then held by the task and thrown where the task is awaited.
        co_return;
    }
    QCoro::Task<Employee> insertEmployee(Employee employee) override
    {
        // Counted apart from the attendance writes. The failure hits one call only: with
        // failInsertAt = 2, a retry arrives as call 3 and goes through.
        if (++inserts == failInsertAt) {
            throw AppError(QStringLiteral("Sunucuya ulaşılamadı"));
        }
        co_return co_await LocalDataRepository::insertEmployee(std::move(employee));
    }
    QList<AttendanceEntry> days;
    int writes = 0;
    int failAt = 0;
    int inserts = 0;
    int failInsertAt = 0;
};

// Builds one row element whose cell references join a column letter and the row number, so the
// second cell of row 1 is B1. The letter is counted on from 'A', which allows 26 columns at most.
// Text is inserted without XML escaping, so a cell must not contain & or <.
QByteArray inlineRow(int number, const QStringList& cells)
{
    QByteArray row = "<row>";
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString& cell = cells.at(i);
        // Has to be built before the flag below is declared, because that flag hides the row
        // number of the same name.
        const QByteArray at =
            "<c r=\"" + QByteArray(1, char('A' + i)) + QByteArray::number(number) + "\"";
        bool number = false;
        // Only the flag matters, the value is thrown away. "45292" converts and becomes a numeric
        // cell, while "2.1.2024" and an empty cell do not and become inline strings.
        cell.toDouble(&number);
        if (number) {
            row += at + "><v>" + cell.toUtf8() + "</v></c>";
        } else {
            row += at + " t=\"inlineStr\"><is><t>" + cell.toUtf8() + "</t></is></c>";
        }
    }
    return row + "</row>";
}

// A workbook of one sheet, made by hand: inline strings, numbers as numbers.
QByteArray workbook(const QString& path, const QList<QStringList>& rows)
{
    QByteArray sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://"
        "schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Sheet rows count from 1, list indexes from 0.
        sheet += inlineRow(int(i) + 1, rows.at(i));
    }
    sheet += "</sheetData></worksheet>";
    int error = 0;
    // ZIP_TRUNCATE drops the contents of an archive already at this path, so the file holds just
    // what is added below.
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    // The last argument 0 leaves the buffer with the caller. libzip reads it when the archive is
    // closed, so `sheet` must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, sheet.constData(), sheet.size(), 0);
    // The only entry in the archive: there is no workbook.xml, style table or shared string table
    // beside it, so the reader has to manage with the sheet alone.
    EXPECT_GE(zip_file_add(archive, "xl/worksheets/sheet1.xml", source, ZIP_FL_ENC_UTF_8), 0);
    EXPECT_EQ(zip_close(archive), 0);
    // Can be read only after zip_close(), which is what writes the file to disk.
    return FileFixture::read(path);
}

// Holds the AppState and the page built over it. Each test starts on the local repository; a test
// that needs another one installs it before opening the page.
class ExcelImportScreenTest : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        useRepository(std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
    }
    void TearDown() override
    {
        // The page works on *state, so it has to go first. The pointer is null when the page has
        // already closed itself, and deleting null does nothing.
        delete screen.data();
        state.reset();
        DataRepository::setInstance(nullptr);
        SettingsPageFixture::TearDown();
    }

    void useRepository(std::shared_ptr<DataRepository> repository)
    {
        // The repository is installed before the AppState is created, so the new state starts out
        // with it in place. The old state is destroyed here, which is why no page may be open over
        // it and why signal connections belong after this call.
        DataRepository::setInstance(std::move(repository));
        state = std::make_unique<AppState>();
    }

    PersonQueries& persons() { return DatabaseHelper::instance().persons(); }
    Employee addPerson(const QString& name, double wage = 0)
    {
        Employee person(name, QStringLiteral("calisan"));
        person.dailyWage = wage;
        // A filler number that differs from the ones in the sheets, so an updated phone can be
        // told from an untouched one.
        person.phone = QStringLiteral("0555 000 00 00");
        return persons().insertEmployee(person);
    }

    // Opens the page over the loaded state and picks the file through the seam.
    void openWith(ExcelImportKind kind, const QString& path)
    {
        // The persons have to be loaded first, because the rows are matched against them. A failed
        // ASSERT in this helper ends only the helper; the calling test goes on.
        QCoro::waitFor(state->load());
        screen = new ExcelImportScreen(kind, *state);
        // Stands in for the file dialog, which would block the test. The path is captured by copy
        // because the picker is called later, from the button's click.
        screen->setFilePicker([path](QWidget*) { return std::optional(PickedFile(path)); });
        push(screen);
        QTest::mouseClick(findIn<QPushButton>(screen, "chooseFileButton"), Qt::LeftButton);
        // The file is read off the window's thread.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(homeDir()).filePath(name);
        FileFixture::write(path, bytes);
        return path;
    }

    // Finds the choice box of a row, counted from 0, by its object name: row 2 is "importTarget2".
    // A missing box is reported but null is still returned, so a caller that uses the result would
    // crash.
    QComboBox* target(int row)
    {
        const QString name = QStringLiteral("importTarget%1").arg(row);
        auto* choice = screen->findChild<QComboBox*>(name);
        EXPECT_NE(choice, nullptr) << name.toStdString();
        return choice;
    }

    // Presses "İçe Aktar" and waits for the page to close or the write to stop.
    void commit()
    {
        // A completed import deletes the page, so the wait below tests the pointer before asking
        // isSaving(). Saving may end before the page is gone, so tests that expect it to close
        // also wait for isNull().
        QTest::mouseClick(findIn<QPushButton>(screen, "commitButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen || !screen->isSaving(); }));
    }

    // Replaced by useRepository() and released in TearDown() once the page is gone.
    std::unique_ptr<AppState> state;
    // Turns null by itself when the page is deleted, which is how the tests see that it has
    // closed.
    QPointer<ExcelImportScreen> screen;
};

// Four data lines give three rows, because the line with an empty name is dropped. The others
// cover the three outcomes: a match found in spite of capitals, an unknown name, and a match the
// user chooses to skip.
TEST_F(ExcelImportScreenTest, PersonCsvCreatesUpdatesAndSkipsAsReviewed)
{
    const Employee ahmet = addPerson(QStringLiteral("Ahmet Yılmaz"), 500);
    addPerson(QStringLiteral("Ayşe Demir"));
    // The file opens with a byte order mark and separates fields by semicolons. "1.250,50" uses
    // the dot for thousands and the comma for decimals, so it must come out as 1250.5.
    const QString path = write(QStringLiteral("kisiler.csv"),
                               QStringLiteral("\uFEFFAd Soyad;Adres;Telefon;IBAN;Günlük Ücret;Rol\n"
                                              "AHMET YILMAZ;Kadıköy;0532 111 22 33;tr33 0006;;\n"
                                              "Mehmet Kaya;;;;1.250,50;Tedarikçi firma\n"
                                              ";Boş satır;;;;\n"
                                              "Ayşe Demir;;0544;;;\n")
                                   .toUtf8());
    openWith(ExcelImportKind::employees, path);
    ASSERT_EQ(screen->rowModel()->rowCount(), 3);
    EXPECT_EQ(findIn<QLabel>(screen, "importFileLine")->text(), u"kisiler.csv · 3 satır");
    // Certain match updates, the unknown name is created; the user skips the last one.
    EXPECT_EQ(target(0)->currentText(), u"Güncelle: Ahmet Yılmaz");
    EXPECT_EQ(target(1)->currentText(), u"Yeni kişi oluştur");
    target(2)->setCurrentIndex(target(2)->findText(QStringLiteral("Atla")));
    // setCurrentIndex() does not send activated(), which Qt reserves for a user's own choice, so
    // the signal is sent by hand for the page to take over the new target.
    emit target(2)->activated(target(2)->currentIndex());
    EXPECT_EQ(screen->rowModel()->employeeRows().at(2).target, ParsedEmployeeRow::kSkip);
    saveScreenShot(&window, QStringLiteral("excel_import_persons"));

    // Set up before the import, since the page no longer exists afterwards; the spy keeps its
    // count all the same.
    QSignalSpy finished(screen.data(), &ExcelImportScreen::finished);
    commit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }));  // closed
    // Mehmet is new, Ahmet updated and Ayşe skipped. The nameless line is not counted among the
    // skipped.
    EXPECT_EQ(snack(), u"1 yeni, 1 güncellendi, 1 atlandı");
    EXPECT_EQ(finished.count(), 1);

    const QList<Employee> stored = persons().getEmployees();
    // Ahmet and Ayşe were there before and only Mehmet was added; a missed match for the capitals
    // would have made four.
    ASSERT_EQ(stored.size(), 3);
    const Employee updated = *state->employeeById(ahmet.id);
    // The stored spelling stays; the capitals of the sheet served only to find the person.
    EXPECT_EQ(updated.fullName, u"Ahmet Yılmaz");
    EXPECT_EQ(updated.phone, u"0532 111 22 33");
    // The sheet has "tr33 0006": letters are raised to capitals and the space is kept.
    EXPECT_EQ(updated.iban, u"TR33 0006");
    EXPECT_EQ(updated.dailyWage, 500);  // an empty wage keeps the stored one
    const auto mehmet = std::find_if(stored.begin(), stored.end(), [](const Employee& person) {
        return person.fullName == u"Mehmet Kaya";
    });
    ASSERT_NE(mehmet, stored.end());
    EXPECT_EQ(mehmet->dailyWage, 1250.5);
    // The sheet's wording "Tedarikçi firma" is turned into the role key that is stored.
    EXPECT_EQ(mehmet->role, u"tedarikci");
    EXPECT_EQ(state->employees().size(), 3);  // the state was read again
}

struct AttendanceCase {
    // Becomes the end of the test's name, so it must be made of letters and digits and differ from
    // the other cases.
    const char* name;
    bool client;
};

class AttendanceImportTest : public ExcelImportScreenTest,
                             public ::testing::WithParamInterface<AttendanceCase> {};

// One sheet is imported on a stand-alone machine and on a client. Two rows can be stored and two
// cannot: one names an unknown person, the other has a status that is not understood. Both forms
// must give the same counts, and only the place where the days arrive differs.
TEST_P(AttendanceImportTest, XlsxDaysLandWhereTheAttendanceScreenReadsThem)
{
    const Employee ahmet = addPerson(QStringLiteral("Ahmet Yılmaz"));
    // A day already entered with overtime is replaced, overtime and all.
    persons().setAttendance(
        AttendanceEntry(ahmet.id.value(), DayKey::of(2024, 1, 1), AttendanceStatus::gelmedi, 3));
    // Created in both cases so the checks at the end can name it, but installed only for the
    // client.
    auto client = std::make_shared<ClientRepository>();
    if (GetParam().client) {
        useRepository(client);
    }
    const QString path = QDir(homeDir()).filePath(QStringLiteral("puantaj.xlsx"));
    // The first row writes the name with a plain i and the date as a day number: 45292 is 1
    // January 2024. The second has a text date without leading zeros, and the last one carries a
    // time after its date.
    workbook(path, {{QStringLiteral("Ad Soyad"), QStringLiteral("Tarih"), QStringLiteral("Durum")},
                    {QStringLiteral("Ahmet Yilmaz"), QStringLiteral("45292"), QStringLiteral("T")},
                    {QStringLiteral("Ahmet Yılmaz"), QStringLiteral("2.1.2024"),
                     QStringLiteral("Resmi Tatil")},
                    {QStringLiteral("Bilinmeyen Kişi"), QStringLiteral("03.01.2024"),
                     QStringLiteral("T")},
                    {QStringLiteral("Ahmet Yılmaz"), QStringLiteral("04.01.2024 08:00"),
                     QStringLiteral("x")}});
    openWith(ExcelImportKind::attendance, path);
    ASSERT_EQ(screen->rowModel()->rowCount(), 4);
    // An unknown name starts out as skipped here, whereas the persons import offers to create it.
    EXPECT_EQ(target(2)->currentText(), u"Atla");
    // A row the sheet does not make clear cannot be given to anyone.
    EXPECT_FALSE(target(3)->isEnabled());
    // The date is quoted without its "08:00", so the status "x" is what the row fails on.
    EXPECT_EQ(screen->rowModel()->index(3, ImportRowModel::Detail).data().toString(),
              u"Anlaşılamadı: tarih=\"04.01.2024\" durum=\"x\"");
    EXPECT_EQ(screen->rowModel()->index(0, ImportRowModel::Detail).data().toString(),
              u"01.01.2024 · Tam gün");
    saveScreenShot(&window, QStringLiteral("excel_import_attendance"));

    int changes = 0;
    // Connected after the page has opened, so changes sent by the first load are not counted.
    QObject::connect(state.get(), &AppState::changed, [&] { ++changes; });
    commit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }));  // closed
    // The skipped two are the unknown person and the row that was not understood.
    EXPECT_EQ(snack(), u"2 puantaj kaydı işlendi, 2 atlandı");
    EXPECT_GE(changes, 1);

    // 1 January was stored as absent with 3 hours of overtime and must end as a full day with 0,
    // so the old overtime may not survive the replacement.
    const QList<AttendanceEntry> expected = {
        AttendanceEntry(ahmet.id.value(), DayKey::of(2024, 1, 1), AttendanceStatus::tamGun, 0),
        AttendanceEntry(ahmet.id.value(), DayKey::of(2024, 1, 2), AttendanceStatus::resmiTatil, 0),
    };
    QList<AttendanceEntry> local = persons().getAttendanceMonth(2024, 1);
    for (AttendanceEntry& entry : local) {
        entry.id.reset();  // the stored row's own number is no part of the day
    }
    if (GetParam().client) {
        EXPECT_EQ(client->days, expected);
        ASSERT_EQ(local.size(), 1);  // this machine's database is left alone
        // Still the entry made at the start of the test, with its overtime untouched.
        EXPECT_EQ(local.first().overtime, 3);
    } else {
        EXPECT_EQ(local, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, AttendanceImportTest,
                         ::testing::Values(AttendanceCase{"standAlone", false},
                                           AttendanceCase{"client", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Of three days the first is stored, the second fails and the third must not be tried.
TEST_F(ExcelImportScreenTest, ClientWriteFailureStopsWithTheCountsReached)
{
    const Employee ahmet = addPerson(QStringLiteral("Ahmet Yılmaz"));
    auto client = std::make_shared<ClientRepository>();
    client->failAt = 2;
    useRepository(client);
    const QString path = write(QStringLiteral("puantaj.csv"),
                               "Ad Soyad;Tarih;Durum\n"
                               "Ahmet Yılmaz;01.01.2024;T\n"
                               "Ahmet Yılmaz;02.01.2024;Y\n"
                               "Ahmet Yılmaz;03.01.2024;G\n");
    openWith(ExcelImportKind::attendance, path);
    commit();
    ASSERT_FALSE(screen.isNull());  // the page stays with its rows for another try
    EXPECT_EQ(snack(),
              u"İçe aktarma yarıda kaldı: Sunucuya ulaşılamadı (0 oluşturuldu, 0 "
              u"güncellendi, 1 işlendi tamamlandıktan sonra durdu)");
    // A page that carried on past the failure would have left two days here, because only write 2
    // fails and write 3 would have been kept.
    EXPECT_EQ(client->days.size(), 1);
    EXPECT_EQ(screen->rowModel()->rowCount(), 3);
    EXPECT_TRUE(findIn<QPushButton>(screen, "commitButton")->isEnabled());
}

// A client's import stopped half-way keeps its rows for another press; the persons it made
// before the failure are not made twice by that press.
TEST_F(ExcelImportScreenTest, ClientRetryAfterAFailureMakesNoPersonTwice)
{
    auto client = std::make_shared<ClientRepository>();
    // The first press makes Mehmet and fails on Zeynep. The second press sends only Zeynep, as
    // insert number 3, which passes.
    client->failInsertAt = 2;
    useRepository(client);
    const QString path = write(QStringLiteral("kisiler.csv"),
                               "Ad Soyad;Telefon\n"
                               "Mehmet Kaya;0532\n"
                               "Zeynep Ak;0533\n");
    openWith(ExcelImportKind::employees, path);
    ASSERT_EQ(screen->rowModel()->rowCount(), 2);
    commit();
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(snack(),
              u"İçe aktarma yarıda kaldı: Sunucuya ulaşılamadı (1 oluşturuldu, 0 "
              u"güncellendi, 0 işlendi tamamlandıktan sonra durdu)");
    EXPECT_EQ(screen->rowModel()->rowCount(), 2);
    // The row of the person already made has switched to skipping, and this is what keeps the next
    // press from creating him again.
    EXPECT_EQ(target(0)->currentText(), u"Atla");
    EXPECT_EQ(target(1)->currentText(), u"Yeni kişi oluştur");

    commit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }));  // closed
    QStringList names;
    for (const Employee& person : persons().getEmployees()) {
        names.append(person.fullName);
    }
    // Sorted because the order of storage is not under test. A person made twice would show up as
    // a third name.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Mehmet Kaya"), QStringLiteral("Zeynep Ak")}));
}

// Workbooks zipped with every element under a namespace prefix, Mac Excel's "x:" and the "ns2:"
// of other suites, go through both imports as any other.
class PrefixedWorkbookTest : public ExcelImportScreenTest,
                             public ::testing::WithParamInterface<const char*> {
protected:
    // Writes the rows as a workbook whose elements carry the prefix of the current case, given
    // without its colon, and returns the path for openWith().
    QString prefixedWorkbook(const QString& name, const QList<QStringList>& rows)
    {
        OfficeFileFixture::WorkbookShape shape;
        shape.prefix = GetParam();
        const QString path = QDir(homeDir()).filePath(name);
        OfficeFileFixture::workbook(path, rows, shape);
        return path;
    }
};

// One new and one known person are enough to show that names, phones and wages are all found under
// the prefix; a reader that looked for bare element names would report no rows.
TEST_P(PrefixedWorkbookTest, PersonsAreReadAndCreated)
{
    addPerson(QStringLiteral("Ahmet Yılmaz"), 500);
    openWith(
        ExcelImportKind::employees,
        prefixedWorkbook(QStringLiteral("kisiler.xlsx"),
                         {{QStringLiteral("Ad Soyad"), QStringLiteral("Telefon"),
                           QStringLiteral("Günlük Ücret")},
                          {QStringLiteral("Mehmet Kaya"), QStringLiteral("0532 111 22 33"),
                           QStringLiteral("1250.5")},
                          {QStringLiteral("Ahmet Yılmaz"), QStringLiteral("0544"), QString()}}));
    ASSERT_EQ(screen->rowModel()->rowCount(), 2);
    EXPECT_EQ(findIn<QLabel>(screen, "importFileLine")->text(), u"kisiler.xlsx · 2 satır");
    EXPECT_EQ(target(0)->currentText(), u"Yeni kişi oluştur");
    EXPECT_EQ(target(1)->currentText(), u"Güncelle: Ahmet Yılmaz");

    commit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }));
    EXPECT_EQ(snack(), u"1 yeni, 1 güncellendi, 0 atlandı");
    const QList<Employee> stored = persons().getEmployees();
    const auto mehmet = std::find_if(stored.begin(), stored.end(), [](const Employee& person) {
        return person.fullName == u"Mehmet Kaya";
    });
    ASSERT_NE(mehmet, stored.end());
    EXPECT_EQ(mehmet->phone, u"0532 111 22 33");
    // The sheet writes "1250.5" with a decimal point, which must not be taken for a thousands
    // separator as in "1.250,50".
    EXPECT_EQ(mehmet->dailyWage, 1250.5);
}

// The date is the day number 46029.6041667: 46029 is 7 January 2026 and the fraction is about
// 14:30. The fraction has to be cut off, since rounding would give 46030 and put the entry on the
// 8th.
TEST_P(PrefixedWorkbookTest, AttendanceLandsOnTheDayShown)
{
    const Employee ahmet = addPerson(QStringLiteral("Ahmet Yılmaz"));
    openWith(ExcelImportKind::attendance,
             prefixedWorkbook(
                 QStringLiteral("puantaj.xlsx"),
                 {{QStringLiteral("Ad Soyad"), QStringLiteral("Tarih"), QStringLiteral("Durum")},
                  {QStringLiteral("Ahmet Yılmaz"), QStringLiteral("46029.6041667"),
                   QStringLiteral("Tam gün")}}));
    ASSERT_EQ(screen->rowModel()->rowCount(), 1);
    EXPECT_EQ(screen->rowModel()->index(0, ImportRowModel::Detail).data().toString(),
              u"07.01.2026 · Tam gün");

    commit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }));
    QList<AttendanceEntry> month = persons().getAttendanceMonth(2026, 1);
    for (AttendanceEntry& entry : month) {
        // The expected entry is built without a row number, so the stored one is cleared before
        // comparing.
        entry.id.reset();
    }
    EXPECT_EQ(month, (QList<AttendanceEntry>{AttendanceEntry(
                         ahmet.id.value(), DayKey::of(2026, 1, 7), AttendanceStatus::tamGun, 0)}));
}

INSTANTIATE_TEST_SUITE_P(Prefixes, PrefixedWorkbookTest, ::testing::Values("x", "ns2"),
                         [](const auto& info) { return std::string(info.param); });

// A file that gives no row says why, by name, over the empty page.
struct NoRowsCase {
    // Used both in the test's name and in the name of its picture.
    const char* label;
    QList<QStringList> rows;
    // Points at a string literal, which lives as long as the program, so the case need not own it.
    const char16_t* snack;
};

class NoRowsTest : public ExcelImportScreenTest,
                   public ::testing::WithParamInterface<NoRowsCase> {};

TEST_P(NoRowsTest, TheEmptyPageSaysWhy)
{
    const QString path = QDir(homeDir()).filePath(QStringLiteral("liste.xlsx"));
    OfficeFileFixture::workbook(path, GetParam().rows);
    openWith(ExcelImportKind::employees, path);
    EXPECT_EQ(snack(), QString::fromUtf16(GetParam().snack));
    saveScreenShot(&window,
                   QStringLiteral("excel_import_no_rows_") + QString::fromLatin1(GetParam().label));
    // No row means nothing to import, so the empty view has to be showing and the import button
    // hidden.
    EXPECT_EQ(screen->rowModel()->rowCount(), 0);
    EXPECT_TRUE(findIn<QWidget>(screen, "importEmpty")->isVisible());
    EXPECT_FALSE(findIn<QPushButton>(screen, "commitButton")->isVisible());
}

// The cases stop at successive steps: a sheet with no row at all, a first row without the "Ad
// Soyad" heading, and a correct heading with no named row below it. Each step has its own
// sentence.
INSTANTIATE_TEST_SUITE_P(
    Files, NoRowsTest,
    ::testing::Values(
        NoRowsCase{"emptySheet", {}, u"\"liste.xlsx\" dosyasında okunabilir bir satır bulunamadı."},
        NoRowsCase{"noNameHeader",
                   {{QStringLiteral("Adres")}, {QStringLiteral("Kadıköy")}},
                   u"\"liste.xlsx\" dosyasının ilk satırında \"Ad Soyad\" başlığı bulunamadı."},
        NoRowsCase{"headerAlone",
                   {{QStringLiteral("Ad Soyad"), QStringLiteral("Telefon")}},
                   u"\"liste.xlsx\" dosyasında adı yazılı bir satır bulunamadı."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ExcelImportScreenTest, PasswordProtectedWorkbookIsNamedAsSuch)
{
    const QString path =
        write(QStringLiteral("Maaş.xlsx"), OfficeFileFixture::encryptedOfficeFile());
    openWith(ExcelImportKind::employees, path);
    // The sentence comes from the same service the message is expected to use, so rewording it
    // there does not break this test.
    EXPECT_EQ(snack(), QStringLiteral("Dosya okunamadı: ") +
                           OfficeProtection::sentence(QStringLiteral("Maaş.xlsx")));
    EXPECT_EQ(screen->rowModel()->rowCount(), 0);
    EXPECT_TRUE(persons().getEmployees().isEmpty());
}

TEST_F(ExcelImportScreenTest, DamagedWorkbookIsReportedAndNothingIsShown)
{
    // Plain text under an .xlsx name, so it cannot be opened as a zip archive.
    const QString path = write(QStringLiteral("bozuk.xlsx"), "bu bir tablo değil");
    openWith(ExcelImportKind::employees, path);
    // Only the beginning is compared; the reason after it is left open and printed if the check
    // fails.
    EXPECT_TRUE(snack().startsWith(u"Dosya okunamadı: ")) << snack().toStdString();
    EXPECT_EQ(screen->rowModel()->rowCount(), 0);
    EXPECT_TRUE(findIn<QWidget>(screen, "importEmpty")->isVisible());
    EXPECT_FALSE(findIn<QPushButton>(screen, "commitButton")->isVisible());
    EXPECT_TRUE(persons().getEmployees().isEmpty());
}

// A picked file is read and matched off the window's thread: the page shows its loading step
// while it is read, then the rows.
TEST_F(ExcelImportScreenTest, TheFileIsReadOffTheWindowsThread)
{
    const QString path = write(QStringLiteral("kisiler.csv"), "Ad Soyad;Telefon\nŞule Kaya;0532\n");
    // openWith() is not used because it waits for the reading to end, and here the moment right
    // after the click is what counts.
    QCoro::waitFor(state->load());
    screen = new ExcelImportScreen(ExcelImportKind::employees, *state);
    screen->setFilePicker([path](QWidget*) { return std::optional(PickedFile(path)); });
    push(screen);
    QTest::mouseClick(findIn<QPushButton>(screen, "chooseFileButton"), Qt::LeftButton);
    // Checked before the test lets the event loop run again, so a page that read the file inside
    // the click would already be past loading and show its row.
    EXPECT_TRUE(screen->isLoading());
    EXPECT_EQ(screen->rowModel()->rowCount(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    EXPECT_EQ(screen->rowModel()->rowCount(), 1);
    EXPECT_TRUE(findIn<QPushButton>(screen, "commitButton")->isVisible());
}

struct TrayImportCase {
    const char* name;
    // The office refuses the second person, as a full disk would.
    bool refused;
};

class ExcelImportTrayTest : public ExcelImportScreenTest,
                            public ::testing::WithParamInterface<TrayImportCase> {
protected:
    void TearDown() override
    {
        // The page and its AppState are taken down while the server still runs; the server is
        // stopped last.
        ExcelImportScreenTest::TearDown();
        OrvoServer::instance().stop();
    }
};

// A client's import pressed as the window goes to the tray is stored by the real office server
// all the same, and the window comes back to no busy page: a completed import has closed its
// page and told so, one stopped half-way keeps its page usable and says why, the person it
// stored skipped for the next press. Nothing opens over the hidden window.
TEST_P(ExcelImportTrayTest, AnImportEndsWhileTheWindowIsKeptInTheTray)
{
    if (GetParam().refused) {
        // Makes the database itself refuse one name. ABORT undoes only the failing insert, so the
        // person stored before it remains.
        DatabaseHelper::instance().database().executeScript(QStringLiteral(
            "CREATE TRIGGER fail BEFORE INSERT ON employees "
            "WHEN NEW.fullName = 'Zeynep Ak' BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    }
    ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
    // The state from SetUp() was made before the login, so a new one is built after it.
    state = std::make_unique<AppState>();
    const QString path = write(QStringLiteral("kisiler.csv"),
                               "Ad Soyad;Telefon\n"
                               "Mehmet Kaya;0532\n"
                               "Zeynep Ak;0533\n");
    openWith(ExcelImportKind::employees, path);
    ASSERT_EQ(screen->rowModel()->rowCount(), 2);
    QSignalSpy finished(screen.data(), &ExcelImportScreen::finished);
    // commit() is not used here, because it would wait for the import to end before the window
    // could be hidden.
    QTest::mouseClick(findIn<QPushButton>(screen, "commitButton"), Qt::LeftButton);
    window.hide();
    // Allows 15 seconds instead of the default 5, as the import goes through a real server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen || !screen->isSaving(); }, 15000));
    // A message box or dialog opened by the import would turn up here as a visible top-level
    // widget.
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(top->isVisible()) << top->metaObject()->className();
    }
    window.show();

    QStringList office;
    // Read straight from the database rather than from the page's state, so it shows what the
    // office really stored.
    for (const Employee& person : persons().getEmployees()) {
        office.append(person.fullName);
    }
    office.sort();
    if (!GetParam().refused) {
        EXPECT_TRUE(screen.isNull());
        EXPECT_EQ(finished.count(), 1);
        EXPECT_EQ(office,
                  (QStringList{QStringLiteral("Mehmet Kaya"), QStringLiteral("Zeynep Ak")}));
        return;
    }
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(stack->top(), screen.data());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(snack().startsWith(u"İçe aktarma yarıda kaldı: ")) << snack().toStdString();
    // Mehmet was stored before the refusal and is not taken back.
    EXPECT_EQ(office, QStringList{QStringLiteral("Mehmet Kaya")});
    EXPECT_TRUE(findIn<QPushButton>(screen, "commitButton")->isEnabled());
    EXPECT_TRUE(target(0)->isEnabled());
    EXPECT_EQ(target(0)->currentText(), u"Atla");
    EXPECT_EQ(target(1)->currentText(), u"Yeni kişi oluştur");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ExcelImportTrayTest,
                         ::testing::Values(TrayImportCase{"completed", false},
                                           TrayImportCase{"stopped", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnreadPersonsCase {
    ExcelImportKind kind;
    QByteArray sheet;
    // What the row must offer once the persons can be read: an update for the persons import, the
    // person's plain name for attendance.
    const char* target;
};

class UnreadPersonsImportTest : public ExcelImportScreenTest,
                                public ::testing::WithParamInterface<UnreadPersonsCase> {};

// Persons that could not be read are no reason to offer every row as a new person: the sheet
// is not read until they are, each press reads them again, and the failure says why.
TEST_P(UnreadPersonsImportTest, TheSheetWaitsUntilThePersonsAreRead)
{
    const Employee ahmet = addPerson(QStringLiteral("Ahmet Yılmaz"));
    const QString path = write(QStringLiteral("tablo.csv"), GetParam().sheet);
    auto& database = DatabaseHelper::instance().database();
    // With the table renamed, reading the persons fails with a plain SQL error while its rows are
    // kept, so renaming it back restores them.
    database.execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    // A state that never read its persons, as at a start with the table unreadable.
    useRepository(std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
    QCoro::waitFor(state->load());
    // Both must hold for the test to mean anything: the list is empty because the reading failed,
    // not because there are no persons.
    ASSERT_TRUE(state->error());
    ASSERT_TRUE(state->hasNoEmployees());
    int picks = 0;
    screen = new ExcelImportScreen(GetParam().kind, *state);
    screen->setFilePicker([path, &picks](QWidget*) {
        // Counts how often a file was asked for, which the picker in openWith() does not do.
        ++picks;
        return std::optional(PickedFile(path));
    });
    push(screen);
    QTest::mouseClick(findIn<QPushButton>(screen, "chooseFileButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    EXPECT_EQ(snack(), QStringLiteral("Kişiler okunamadı: ") + databaseErrorSentence(SQLITE_ERROR));
    // The persons are read before the user is asked for a file, so a failure there leaves the
    // picker uncalled.
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(screen->rowModel()->rowCount(), 0);
    EXPECT_TRUE(findIn<QWidget>(screen, "importEmpty")->isVisible());
    EXPECT_FALSE(findIn<QPushButton>(screen, "commitButton")->isVisible());

    database.execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
    QTest::mouseClick(findIn<QPushButton>(screen, "chooseFileButton"), Qt::LeftButton);
    // Waits for the row itself, which covers both reading the persons again and reading the file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->rowModel()->rowCount() == 1; }));
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(target(0)->currentText(), QString::fromUtf8(GetParam().target));
    EXPECT_EQ(persons().getEmployees().size(), 1);
    // The press has also filled the state that was empty before, so the row is matched to the
    // stored person.
    EXPECT_EQ(state->employeeById(ahmet.id)->fullName, u"Ahmet Yılmaz");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadPersonsImportTest,
    ::testing::Values(UnreadPersonsCase{ExcelImportKind::employees,
                                        "Ad Soyad;Telefon\nAhmet Yılmaz;0532\n",
                                        "Güncelle: Ahmet Yılmaz"},
                      UnreadPersonsCase{ExcelImportKind::attendance,
                                        "Ad Soyad;Tarih;Durum\nAhmet Yılmaz;01.01.2024;T\n",
                                        "Ahmet Yılmaz"}));

}  // namespace
