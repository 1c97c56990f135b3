/*
 * Tests the monthly page of a single worker: tapping days, entering and deleting advances, the pay
 * figures, the payslip PDF, and recovery when a read or write fails. The usual path is to store a
 * person and some rows, call open to load the state and the month, act on the page, and then
 * compare the stored rows with what the page holds. Dialogs are answered by a driver object
 * created before the call that opens them. Failures are provoked in the database itself, with
 * triggers or a renamed table, so the real error path is followed up to the message on the screen.
 */
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/database_helper.h"
#include "engine/attendance_calc.h"
#include "screens/puantaj/advance_dialog.h"
#include "screens/puantaj/attendance_calendar.h"
#include "screens/puantaj/employee_puantaj_screen.h"
#include "screens/puantaj/month_bar.h"
#include "screens/puantaj/puantaj_fixture.h"
#include "support/file_fixture.h"
#include "support/modal_driver.h"
#include "support/pdf_probe.h"
#include "support/recording_share_channel.h"
#include "support/reshown_dialog.h"
#include "widgets/pdf_ready_sheet.h"
#include "widgets/tap_row.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/card_list_model.h"
#include "widgets/loading_stack.h"

namespace {

const QDate kMarch2026(2026, 3, 1);

// Buttons are found by their caption, and the first match is clicked. A missing button marks the
// test as failed but does not stop it, so the dialog may still be open when this returns.
void press(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

class EmployeePuantajScreenTest : public PuantajFixture {
protected:
    // The state is loaded before the page is built, so people and rows have to be stored by then.
    // Waiting for load() means the checks that follow see the whole month.
    void open(const Employee& person, const QDate& month = kMarch2026)
    {
        loadState();
        screen = new EmployeePuantajScreen(*state, person, month);
        push(screen);
        QCoro::waitFor(screen->load());
    }

    QPointer<EmployeePuantajScreen> screen;
};

// One tap on a day. An unset before means that the day has no row yet, and an unset after that no
// row may remain; the overtime beside it is then not looked at.
struct ToggleCase {
    const char* name;
    std::optional<AttendanceStatus> before;
    double overtimeBefore;
    std::optional<AttendanceStatus> after;
    double overtimeAfter;
};

class QuickToggleTest : public EmployeePuantajScreenTest,
                        public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(QuickToggleTest, ATapOnTheCalendarStoresTheToggledDay)
{
    const ToggleCase& c = GetParam();
    const Employee ali = addPerson(QStringLiteral("Ali Veli"), QStringLiteral("calisan"), 1000);
    if (c.before) {
        mark(ali, 2026, 3, 10, *c.before, c.overtimeBefore);
    }
    open(ali);
    AttendanceCalendar* calendar = screen->calendar();
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->cellRect(10).center());
    // The month is loaded before anything is compared, because both the table and the page's own
    // entries are checked and have to agree.
    QCoro::waitFor(screen->load());

    const QList<AttendanceEntry> entries = stored(ali, kMarch2026);
    // A cleared day must leave no row behind, and the page must lose key 10 altogether instead of
    // keeping an entry without a status.
    if (!c.after) {
        EXPECT_TRUE(entries.isEmpty()) << c.name;
        EXPECT_FALSE(screen->entries().contains(10));
        return;
    }
    ASSERT_EQ(entries.size(), 1) << c.name;
    EXPECT_EQ(entries.first().ymd, 20260310);
    EXPECT_EQ(entries.first().status, *c.after);
    EXPECT_EQ(entries.first().overtime, c.overtimeAfter);
    EXPECT_EQ(screen->entries().value(10).status, *c.after);
}

// A tap turns an unmarked or half day into a full one and clears a day that is already full,
// together with its overtime.
INSTANTIATE_TEST_SUITE_P(
    Days, QuickToggleTest,
    ::testing::Values(ToggleCase{"unmarked", std::nullopt, 0, AttendanceStatus::tamGun, 0},
                      // A half day with overtime keeps its hours as a full day.
                      ToggleCase{"half", AttendanceStatus::yarimGun, 2, AttendanceStatus::tamGun,
                                 2},
                      ToggleCase{"full", AttendanceStatus::tamGun, 2, std::nullopt, 0}));

// The calendar's week begins on Monday, so the empty cells before the first are its weekday number
// less one: Sunday is 7 in Qt and gives 6.
TEST(AttendanceCalendarTest, LeadingCellsFollowTheWeekdayOfTheFirst)
{
    // 1 June 2026 is a Monday, 1 March 2026 a Sunday.
    EXPECT_EQ(AttendanceCalendar::leadingCells(QDate(2026, 6, 1)), 0);
    EXPECT_EQ(AttendanceCalendar::leadingCells(QDate(2026, 3, 1)), 6);
    AttendanceCalendar calendar;
    // The widget is not shown here, so it gets its size by hand; the cells need an area before a
    // point in one can be looked up.
    calendar.resize(350, calendar.heightForWidth(350));
    calendar.setMonth(QDate(2024, 2, 1));
    EXPECT_GT(calendar.dayAt(calendar.cellRect(29).center()), 0);
    // In 2024 day 29 exists and its cell is found. February 2100 ends on the 28th: cellRect(29)
    // can still be asked for, but dayAt answers 0, which stands for no day.
    calendar.setMonth(QDate(2100, 2, 1));
    EXPECT_EQ(calendar.dayAt(calendar.cellRect(29).center()), 0);
}

// What is typed into the amount field and the number expected in the table; an unset number means
// that the dialog must refuse the text.
struct AmountCase {
    const char* typed;
    std::optional<double> stored;
};

class AdvanceAmountTest : public EmployeePuantajScreenTest,
                          public ::testing::WithParamInterface<AmountCase> {};

TEST_P(AdvanceAmountTest, OnlyAPositiveAmountIsStoredOnTheFirstOfAPastMonth)
{
    const AmountCase& c = GetParam();
    const Employee ali = addPerson(QStringLiteral("Ali Veli"), QStringLiteral("calisan"), 1000);
    open(ali);
    QString error;
    ModalDriver driver([&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("advanceAmount"))
            ->setText(QString::fromUtf8(c.typed));
        dialog->findChild<QLineEdit*>(QStringLiteral("advanceNote"))
            ->setText(QStringLiteral(" elden "));
        press(dialog, QStringLiteral("Ekle"));
        // An accepted amount closes the dialog. A refused one leaves it open with its message,
        // which is read here before the dialog is rejected; otherwise addAdvance would go on
        // waiting for an answer.
        if (dialog->isVisible()) {
            error = dialog->findChild<QLabel*>(QStringLiteral("advanceAmountError"))->text();
            static_cast<QDialog*>(dialog)->reject();
        }
    });
    QCoro::waitFor(screen->addAdvance());
    const QList<Advance> advances = storedAdvances(ali, kMarch2026);
    if (!c.stored) {
        EXPECT_EQ(error, QStringLiteral("Geçerli bir tutar girin")) << c.typed;
        EXPECT_TRUE(advances.isEmpty());
        return;
    }
    ASSERT_EQ(advances.size(), 1) << c.typed;
    EXPECT_EQ(advances.first().amount, *c.stored);
    // The dialog is given no date, so the advance is put on the first day of the month shown.
    EXPECT_EQ(advances.first().ymd, 20260301);
    // The note was typed with a space on both sides and is stored trimmed.
    EXPECT_EQ(advances.first().note, QStringLiteral("elden"));
    EXPECT_EQ(screen->advances().size(), 1);
}

// Amounts are read the Turkish way, with a comma for decimals and a dot between thousands:
// "1500,50" is 1500.5, and "1.500" is 1500 and not 1.5. Zero is refused just as letters are.
INSTANTIATE_TEST_SUITE_P(Amounts, AdvanceAmountTest,
                         ::testing::Values(AmountCase{"1500,50", 1500.5}, AmountCase{"1.500", 1500},
                                           AmountCase{"abc", std::nullopt},
                                           AmountCase{"0", std::nullopt}));

// Each dialog whose answer cannot be stored says why and shows again as typed: nothing is
// stored, and the days picked for "Durum ata" stay picked for another try.
TEST_F(EmployeePuantajScreenTest, AnAnswerThatCannotBeStoredShowsItsDialogAgainAsTyped)
{
    // One dialog with the write that is made to fail. failingWrite is put into the trigger as its
    // event and table, field and save are object names in the dialog, and ask starts the action on
    // the page.
    struct Case {
        const char* name;
        const char* failingWrite;
        bool chooseFullDay;
        const char* field;
        const char* save;
        std::function<QCoro::Task<>(EmployeePuantajScreen*)> ask;
    };
    const Case cases[] = {
        {"advance", "INSERT ON advances", false, "advanceAmount", "addButton",
         [](EmployeePuantajScreen* page) { return page->addAdvance(); }},
        {"day", "INSERT ON attendance", true, "overtimeField", "saveButton",
         [](EmployeePuantajScreen* page) { return page->editDay(10); }},
        {"selected days", "INSERT ON attendance", true, "overtimeField", "saveButton",
         [](EmployeePuantajScreen* page) {
             page->setMultiSelect(true);
             page->toggleSelected(4);
             page->toggleSelected(5);
             return page->applyToSelected();
         }},
        {"wage", "UPDATE ON employees", false, "dailyWageField", "saveButton",
         [](EmployeePuantajScreen* page) { return page->editWage(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Employee ali = addPerson(QStringLiteral("Ali Veli"), QStringLiteral("calisan"), 1000);
        open(ali);
        // Created after the worker is stored and the page is open, so that the preparation itself
        // succeeds. RAISE(ABORT) fails the statement with SQLITE_CONSTRAINT, the code whose
        // sentence is expected below. The trigger of one case is still there while the next case
        // adds its worker, so a case that blocks inserts into employees would break the one after
        // it.
        db().database().executeScript(QStringLiteral("DROP TRIGGER IF EXISTS fail; "
                                                     "CREATE TRIGGER fail BEFORE %1 "
                                                     "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END")
                                          .arg(QString::fromLatin1(c.failingWrite)));
        const QString field = QString::fromLatin1(c.field);
        QString reopened;
        // The first function fills in the dialog and saves; the second receives the dialog that
        // comes up after the failed write and notes what its field contains.
        ReshownDialog answer(
            [&](QWidget* dialog) {
                // The two attendance dialogs are also given a status, so that saving them leads to
                // a row being written.
                if (c.chooseFullDay) {
                    dialog
                        ->findChild<QAbstractButton*>(
                            QStringLiteral("statusChip_%1").arg(int(AttendanceStatus::tamGun)))
                        ->click();
                }
                // The text 3 is valid as an amount, as overtime hours and as a wage, so one value
                // serves all the cases.
                dialog->findChild<QLineEdit*>(field)->setText(QStringLiteral("3"));
                dialog->findChild<QPushButton*>(QString::fromLatin1(c.save))->click();
            },
            [&](QWidget* second) { reopened = second->findChild<QLineEdit*>(field)->text(); });
        QCoro::waitFor(c.ask(screen));
        EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
            << snack().toStdString();
        EXPECT_EQ(reopened, QStringLiteral("3"));
        EXPECT_TRUE(stored(ali, kMarch2026).isEmpty());
        EXPECT_TRUE(storedAdvances(ali, kMarch2026).isEmpty());
        // The wage in the loaded state must still be 1000 and not the 3 that was typed: the state
        // may not run ahead of a write that failed.
        EXPECT_EQ(state->employeeById(ali.id)->dailyWage, 1000);
        // Just one case switches multi-select on and picks days 4 and 5, and they must survive the
        // failure. In the others the selection stays empty.
        EXPECT_EQ(screen->selectedDays(),
                  (screen->multiSelect() ? QList<int>{4, 5} : QList<int>{}));
        // Takes this case's page off the stack; open sets screen to a new one in the next round.
        stack->pop();
    }
}

TEST_F(EmployeePuantajScreenTest, AnAdvanceIsDeletedOnlyAfterTheQuestion)
{
    const Employee ali = addPerson(QStringLiteral("Ali Veli"), QStringLiteral("calisan"), 1000);
    QCoro::waitFor(DataRepository::instance()->insertAdvance(Advance(*ali.id, 20260305, 750, {})));
    open(ali);
    ASSERT_EQ(screen->advances().size(), 1);

    QString asked;
    {
        // This driver answers with Vazgeç and lives in its own block, so it is gone before the one
        // that answers with Sil is created.
        ModalDriver driver([&](QWidget* dialog) {
            for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                // The separator keeps the texts of neighbouring labels apart, so a sentence can be
                // matched only within a single label.
                asked += label->text() + QLatin1Char('|');
            }
            press(dialog, QStringLiteral("Vazgeç"));
        });
        QCoro::waitFor(screen->deleteAdvance(screen->advances().first()));
    }
    EXPECT_TRUE(asked.contains(QStringLiteral("Avans silinsin mi?"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(TurkishFormat::formatMoney(750) +
                               QStringLiteral(" tutarındaki avans kaydı silinecek.")))
        << asked.toStdString();
    // Declining leaves the row in the table. After the confirmed attempt both the table and the
    // page's own list have to be empty.
    EXPECT_EQ(storedAdvances(ali, kMarch2026).size(), 1);

    ModalDriver driver([](QWidget* dialog) { press(dialog, QStringLiteral("Sil")); });
    QCoro::waitFor(screen->deleteAdvance(screen->advances().first()));
    EXPECT_TRUE(storedAdvances(ali, kMarch2026).isEmpty());
    EXPECT_TRUE(screen->advances().isEmpty());
}

TEST_F(EmployeePuantajScreenTest, AnAdvanceCardShowsItsAmountOverItsDayAndNote)
{
    const Employee ali = addPerson(QStringLiteral("Ali Veli"), QStringLiteral("calisan"), 1000);
    QCoro::waitFor(DataRepository::instance()->insertAdvance(Advance(*ali.id, 20260305, 750, {})));
    QCoro::waitFor(DataRepository::instance()->insertAdvance(
        Advance(*ali.id, 20260312, 250, QStringLiteral("elden"))));
    open(ali);

    const auto* list = screen->findChild<QListView*>(QStringLiteral("advanceList"));
    ASSERT_NE(list, nullptr);
    QStringList shown;
    // Title and subtitle of a card are joined into one string, so an amount is matched together
    // with its own day. The order of the cards is not tested.
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        shown.append(index.data().toString() + QStringLiteral(" | ") +
                     index.data(CardListModel::SubtitleRole).toString());
    }
    // The day without leading zeros, the note after it where there is one.
    EXPECT_TRUE(shown.contains(TurkishFormat::formatMoney(750) + QStringLiteral(" | 5.3.2026")))
        << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(
        shown.contains(TurkishFormat::formatMoney(250) + QStringLiteral(" | 12.3.2026 · elden")))
        << shown.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EmployeePuantajScreenTest, TheNetCardShowsWhatTheCalculationPays)
{
    const Employee ali = addPerson(QStringLiteral("Ali Veli"), QStringLiteral("calisan"), 1000);
    for (int day = 2; day <= 4; ++day) {
        mark(ali, 2026, 3, day, AttendanceStatus::tamGun);
    }
    mark(ali, 2026, 3, 5, AttendanceStatus::yarimGun, 2);
    QCoro::waitFor(DataRepository::instance()->insertAdvance(Advance(*ali.id, 20260306, 500, {})));
    open(ali);
    keepPicture("employee_puantaj.png");

    // The expected summary is calculated from the rows as stored, so the test checks that the page
    // passes the same worker, days and advances to the calculation, and not the pay formula
    // itself.
    const AttendanceSummary expected = AttendanceCalc::forEmployee(
        ali, stored(ali, kMarch2026), storedAdvances(ali, kMarch2026), kMarch2026);
    EXPECT_EQ(findIn<QLabel>(screen, "netAmount")->text(),
              TurkishFormat::formatMoney(expected.net()));
    EXPECT_EQ(screen->summary().net(), expected.net());
    // Three full days and a half day make 3,5 credited days; the 2 hours of overtime were stored
    // on the half day.
    EXPECT_EQ(findIn<QLabel>(screen, "creditedDays")->text(),
              QStringLiteral("Hak edilen yevmiye: 3,5 gün   ·   Fazla mesai: 2 saat"));
    EXPECT_TRUE(findIn<QLabel>(screen, "statusCounts")
                    ->text()
                    .startsWith(QStringLiteral("Tam: 3   Yarım: 1   Gelmedi: 0")));
    // No overtime rate is given for this worker. The page works out 200 and says so with
    // "otomatik".
    EXPECT_EQ(findIn<QLabel>(screen, "wageSubtitle")->text(),
              QStringLiteral("Mesai saat ücreti: ") + TurkishFormat::formatMoney(200) +
                  QStringLiteral(" (otomatik)"));
}

// A salary for 17 of 30 days and an hour of overtime are each a third of a kuruş off whole:
// the page and the payslip print each line in kuruş, and what is earned and the net are the
// sums of those lines.
TEST_F(EmployeePuantajScreenTest, ThePageAndThePayslipAddUpTheLinesTheyPrint)
{
    Employee selin(QStringLiteral("Selin Maaşlı"), QStringLiteral("calisan"));
    selin.monthlySalary = 10000;
    selin = db().persons().insertEmployee(selin);
    // Days 2 to 14 are 13 absences, and 30 - 13 leaves 17 paid days: 10000 * 17 / 30 =
    // 5666,666..., printed as 5.666,67. Days without a mark are not deducted.
    for (int day = 2; day <= 14; ++day) {
        mark(selin, 2026, 3, day, AttendanceStatus::gelmedi);
    }
    mark(selin, 2026, 3, 16, AttendanceStatus::tamGun, 1);
    open(selin);

    const QString lines = findIn<QLabel>(screen, "netLines")->text();
    // The rounded lines add up to 5.666,67 + 66,67 = 5.733,34. Adding first and rounding
    // afterwards would give 5.733,33, one kuruş less than the printed lines make together.
    for (const char* figure : {"₺5.666,67", "₺66,67", "₺5.733,34"}) {
        EXPECT_TRUE(lines.contains(QString::fromUtf8(figure))) << figure << lines.toStdString();
    }
    EXPECT_EQ(findIn<QLabel>(screen, "netAmount")->text(), QStringLiteral("₺5.733,34"));

    const QString path = QCoro::waitFor(screen->payslip());
    ASSERT_FALSE(path.isEmpty()) << snack().toStdString();
    QStringList pdfLines;
    for (const QString& line :
         PdfProbe(FileFixture::read(path), homeDir(), QStringLiteral("bordro_kurus.pdf"))
             .layoutText()
             .split(u'\n')) {
        // The layout text pads its columns with runs of spaces; simplified() reduces each run to
        // one, so label and amount can be compared as a single line.
        pdfLines.append(line.simplified());
    }
    for (const char* line :
         {"Maaş karşılığı ₺5.666,67", "Kazanılan ₺5.733,34", "NET ÖDENECEK ₺5.733,34"}) {
        // contains on a string list compares whole lines, so a line with extra text around the
        // figure would not count.
        EXPECT_TRUE(pdfLines.contains(QString::fromUtf8(line)))
            << line << "\n"
            << pdfLines.join(u'\n').toStdString();
    }
}

TEST_F(EmployeePuantajScreenTest, ThePayslipIsSavedUnderTheWorkersNameAndMonth)
{
    // The slash and the colon, which file names cannot hold on some systems, each become an
    // underscore, while the space stays. The month has two digits.
    EXPECT_EQ(EmployeePuantajScreen::payslipFileName(QStringLiteral("Ali/Veli: Usta"), kMarch2026),
              QStringLiteral("Bordro_Ali_Veli_ Usta_2026_03.pdf"));

    const Employee ali =
        addPerson(QStringLiteral("Ali/Veli: Usta"), QStringLiteral("calisan"), 1000);
    mark(ali, 2026, 3, 2, AttendanceStatus::tamGun);
    open(ali);
    const QString first = QCoro::waitFor(screen->payslip());
    ASSERT_FALSE(first.isEmpty()) << snack().toStdString();
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Bordro_Ali_Veli_ Usta_2026_03.pdf"));
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    // A second payslip for the same month must not replace the first; it gets a number before the
    // extension.
    const QString second = QCoro::waitFor(screen->payslip());
    EXPECT_EQ(QFileInfo(second).fileName(),
              QStringLiteral("Bordro_Ali_Veli_ Usta_2026_03 (1).pdf"));
    EXPECT_TRUE(PdfProbe(FileFixture::read(second), homeDir(), QStringLiteral("bordro.pdf"))
                    .text()
                    .contains(TurkishFormat::formatMoney(screen->summary().net())));

    // "Bordro hazır" offers the file; "Paylaş" hands it on with the worker's name.
    RecordingShareChannel share;
    const auto sheets = screen->findChildren<PdfReadySheet*>();
    ASSERT_FALSE(sheets.isEmpty());
    PdfReadySheet* sheet = sheets.last();  // the second payslip's
    EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
    // The row's signal is raised directly, without a mouse click at its position.
    sheet->findChild<TapRow*>(QStringLiteral("shareRow"))->clicked();
    ASSERT_EQ(share.shared.size(), 1);
    // The shared text carries the name as it was entered, slash and colon included, unlike the
    // file name. The path belongs to the second payslip alone.
    EXPECT_EQ(share.shared.at(0).value(QStringLiteral("text")).toString(),
              QStringLiteral("Ali/Veli: Usta bordro"));
    EXPECT_EQ(share.shared.at(0).value(QStringLiteral("paths")).toStringList(),
              QStringList{second});
}

// A month that cannot be read says why in the page's place instead of spinning on, and
// "Tekrar Dene" reads it again once it can be.
// The program kept in the tray: a month read while the window is hidden is what the page shows
// once the window is back, not a spinner that never ends.
TEST_F(EmployeePuantajScreenTest, AMonthReadWhileTheWindowIsHiddenIsShownWhenItIsBack)
{
    const Employee ali = addPerson(QStringLiteral("Ali Veli"), QStringLiteral("calisan"), 1000);
    mark(ali, 2026, 4, 6, AttendanceStatus::tamGun);
    open(ali);
    // Hidden before the month changes, so the whole read takes place while no widget of the page
    // is visible.
    window.hide();
    screen->monthBar()->step(1);
    QCoro::waitFor(screen->load());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // isVisible is true only if every parent is visible too, so this also proves that the page has
    // left its loading view.
    EXPECT_TRUE(screen->calendar()->isVisible());
    EXPECT_EQ(screen->month(), QDate(2026, 4, 1));
    EXPECT_EQ(screen->entries().value(6).status, AttendanceStatus::tamGun);
}

TEST_F(EmployeePuantajScreenTest, AMonthThatCannotBeReadSaysWhyAndIsReadAgain)
{
    const Employee ali = addPerson(QStringLiteral("Ali Veli"), QStringLiteral("calisan"), 1000);
    mark(ali, 2026, 4, 6, AttendanceStatus::tamGun);
    open(ali);
    auto* body = screen->findChild<LoadingStack*>();
    ASSERT_NE(body, nullptr);
    // Renaming makes the read fail with SQLITE_ERROR, as the table is not found, and unlike
    // dropping it the step can be undone, which the second half of the test needs.
    db().database().execute(QStringLiteral("ALTER TABLE advances RENAME TO gone"));
    screen->monthBar()->step(1);
    QCoro::waitFor(screen->load());

    QWidget* failure = body->currentWidget();
    // The error view has to be the stack's current page. A label found merely somewhere in the
    // page could belong to a view that is not shown.
    ASSERT_EQ(failure->objectName().toStdString(), "puantajError");
    QStringList shown;
    for (QLabel* label : failure->findChildren<QLabel*>()) {
        shown << label->text();
    }
    EXPECT_TRUE(shown.contains(databaseErrorSentence(SQLITE_ERROR)))
        << shown.join(u'|').toStdString();

    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO advances"));
    auto* retry = failure->findChild<QPushButton*>(QStringLiteral("puantajRetry"));
    ASSERT_NE(retry, nullptr);
    // The retry runs after the click returns, so the test waits for the calendar to come back
    // before it looks at the entries.
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->calendar()->isVisible(); }));
    EXPECT_FALSE(body->hasFailed());
    // The retry reads April, the month that failed, and does not fall back to March, the last one
    // that was read successfully.
    EXPECT_EQ(screen->month(), QDate(2026, 4, 1));
    EXPECT_EQ(screen->entries().value(6).status, AttendanceStatus::tamGun);
}
}  // namespace
