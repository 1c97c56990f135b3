/*
 * Tests how many days of one worker's month are marked at once, either by selecting days and
 * giving them a status or by filling or clearing the month with bulkFill. Rows are seeded with
 * mark, the page is opened on a month, and the result is mostly read back from the attendance
 * table instead of from the page. The status editor is a modal dialog, so a ModalDriver with its
 * answer must exist before the call that opens it. Several cases use months of different lengths
 * to check where a month ends.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "screens/puantaj/attendance_calendar.h"
#include "screens/puantaj/employee_puantaj_screen.h"
#include "screens/puantaj/month_bar.h"
#include "screens/puantaj/puantaj_fixture.h"
#include "support/modal_driver.h"
#include "support/shown_text.h"
#include "widgets/attendance_cell_editor.h"

namespace {

// The day keys of the month as stored, in the order they were written.
QList<qint64> writtenDays(const QDate& month)
{
    // A ymd is year, month and day in one number, so dividing by 100 drops the day: 20260310
    // becomes 202603, the same as 2026 * 100 + 3. Later rows have larger ids, hence the order of
    // writing. The query does not look at the worker, which is enough while a test has one.
    QList<qint64> keys;
    for (const RecordMap& row : DatabaseHelper::instance().database().rows(
             QStringLiteral("SELECT ymd FROM attendance WHERE ymd / 100 = ? ORDER BY id"),
             {month.year() * 100 + month.month()})) {
        keys.append(row.value(u"ymd").toLongLong());
    }
    return keys;
}

// Chooses a status chip in the cell editor and saves.
void chooseStatus(QWidget* dialog, AttendanceStatus status)
{
    // The chip's object name ends in the number of the enum value, so renumbering AttendanceStatus
    // changes the names searched for here.
    const QString chip = QStringLiteral("statusChip_%1").arg(int(status));
    dialog->findChild<QAbstractButton*>(chip)->click();
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Kaydet")) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no Kaydet";
}

class AttendanceBulkTest : public PuantajFixture {
protected:
    void SetUp() override
    {
        PuantajFixture::SetUp();
        worker = addPerson(QStringLiteral("Ali Veli"), QStringLiteral("calisan"), 1000);
    }

    // Call it after the test's rows are stored: it loads the state, opens the page and waits for
    // the month to be read.
    void open(const QDate& month)
    {
        loadState();
        screen = new EmployeePuantajScreen(*state, worker, month);
        push(screen);
        QCoro::waitFor(screen->load());
    }

    // Counts stored rows, not what the page shows. A status without rows is missing from the hash,
    // and value() then gives 0.
    QHash<AttendanceStatus, int> countsIn(const QDate& month) const
    {
        QHash<AttendanceStatus, int> counts;
        for (const AttendanceEntry& entry : stored(worker, month)) {
            ++counts[entry.status];
        }
        return counts;
    }

    Employee worker;
    QPointer<EmployeePuantajScreen> screen;
};

TEST_F(AttendanceBulkTest, AStatusGoesToTheSelectedDaysInTheOrderTheyWereSelected)
{
    open(QDate(2026, 3, 1));
    screen->setMultiSelect(true);
    for (const int day : {10, 2, 7}) {
        screen->toggleSelected(day);
    }
    EXPECT_EQ(findIn<QLabel>(screen, "selectedCount")->text(), QStringLiteral("3 gün seçildi"));
    ModalDriver driver([](QWidget* dialog) { chooseStatus(dialog, AttendanceStatus::izinli); });
    QCoro::waitFor(screen->applyToSelected());

    // The rows appear as 10, 2, 7, as they were picked, and not by date.
    EXPECT_EQ(writtenDays(QDate(2026, 3, 1)), (QList<qint64>{20260310, 20260302, 20260307}));
    EXPECT_EQ(countsIn(QDate(2026, 3, 1)).value(AttendanceStatus::izinli), 3);
    // Applying empties the selection but leaves the mode on, so the next group of days can be
    // picked at once.
    EXPECT_TRUE(screen->selectedDays().isEmpty());
    EXPECT_TRUE(screen->multiSelect());
}

// The hint is the program's own markup: "Kapat" shows as a link, not as its tags, while
// several days are chosen.
TEST_F(AttendanceBulkTest, TheHintShowsKapatAsALinkInMultiSelect)
{
    open(QDate(2026, 3, 1));
    auto* hint = findIn<QLabel>(screen, "calendarHint");
    EXPECT_EQ(shownText(hint),
              QStringLiteral("Dokun = geldi ✓  ·  Basılı tut = detay (yarım/rapor/izin)"));
    screen->setMultiSelect(true);
    EXPECT_EQ(shownText(hint),
              QStringLiteral("Çoklu seçim açık — günlere dokun, sonra \"Durum ata\". Kapat"));
}

TEST_F(AttendanceBulkTest, InMultiSelectTapsAndLongPressesOnlySelectUntilDurumAta)
{
    mark(worker, 2026, 3, 2, AttendanceStatus::tamGun, 0);
    open(QDate(2026, 3, 1));
    QTest::mouseClick(findIn<QToolButton>(screen, "multiSelectButton"), Qt::LeftButton);
    ASSERT_TRUE(screen->multiSelect());
    auto* bar = findIn<QWidget>(screen, "multiBar");
    // The mode alone does not show the bar; it appears once a day is selected.
    EXPECT_FALSE(bar->isVisible());

    AttendanceCalendar* calendar = screen->calendar();
    // A full day tapped would be cleared and an empty one filled, were the quick toggle run.
    for (const int day : {10, 2}) {
        QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->cellRect(day).center());
    }
    // The signal is emitted directly, which avoids holding the mouse down for real. The short wait
    // lets queued work run before the checks.
    emit calendar->dayLongPressed(7);
    QTest::qWait(0);
    EXPECT_EQ(screen->selectedDays(), (QList<int>{10, 2, 7}));
    // The seeded day is still the only row, so neither the taps nor the long press wrote anything.
    EXPECT_EQ(writtenDays(QDate(2026, 3, 1)), QList<qint64>{20260302});
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(findIn<QLabel>(screen, "selectedCount")->text(), QStringLiteral("3 gün seçildi"));

    // A second tap takes a day back out; no editor opens for a long press.
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->cellRect(2).center());
    EXPECT_EQ(screen->selectedDays(), (QList<int>{10, 7}));

    ModalDriver driver([](QWidget* dialog) { chooseStatus(dialog, AttendanceStatus::raporlu); });
    QTest::mouseClick(findIn<QPushButton>(screen, "assignStatusButton"), Qt::LeftButton);
    // The click returns before the rows are stored, so the test waits until both days are there.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return countsIn(QDate(2026, 3, 1)).value(AttendanceStatus::raporlu) == 2; }));
    // Day 2 was taken back out of the selection and keeps its full-day row, which is the oldest;
    // days 10 and 7 follow in the order of selection.
    EXPECT_EQ(writtenDays(QDate(2026, 3, 1)), (QList<qint64>{20260302, 20260310, 20260307}));
    EXPECT_EQ(countsIn(QDate(2026, 3, 1)).value(AttendanceStatus::tamGun), 1);
}

TEST_F(AttendanceBulkTest, SelectedDaysTheNextMonthLacksAreDropped)
{
    open(QDate(2026, 3, 1));
    screen->setMultiSelect(true);
    screen->toggleSelected(30);
    screen->toggleSelected(31);
    // March has 31 days and April 30, so day 30 stays selected and day 31 goes. The later write
    // then makes one row, 20260430, and none for a date that does not exist.
    screen->monthBar()->step(1);
    QCoro::waitFor(screen->load());
    EXPECT_EQ(screen->selectedDays(), QList<int>{30});

    ModalDriver driver([](QWidget* dialog) { chooseStatus(dialog, AttendanceStatus::tamGun); });
    QCoro::waitFor(screen->applyToSelected());
    EXPECT_EQ(writtenDays(QDate(2026, 4, 1)), QList<qint64>{20260430});
}

TEST_F(AttendanceBulkTest, WeekdaysFillKeepsMarkedDaysAndRestsTheWeekend)
{
    const QDate february(2024, 2, 1);
    mark(worker, 2024, 2, 5, AttendanceStatus::gelmedi);
    open(february);
    QCoro::waitFor(screen->bulkFill(EmployeePuantajScreen::Fill::weekdays));

    // February 2024 has 29 days: 21 weekdays and 8 weekend days. The 5th, a Monday, is already
    // marked gelmedi, which leaves 20 to fill. Full days and weekly rests are both credited, 20 +
    // 8 = 28.
    const QHash<AttendanceStatus, int> counts = countsIn(february);
    EXPECT_EQ(counts.value(AttendanceStatus::tamGun), 20);
    EXPECT_EQ(counts.value(AttendanceStatus::haftaTatili), 8);
    EXPECT_EQ(counts.value(AttendanceStatus::gelmedi), 1);
    EXPECT_EQ(findIn<QLabel>(screen, "creditedDays")->text(),
              QStringLiteral("Hak edilen yevmiye: 28 gün   ·   Fazla mesai: 0 saat"));

    // Clearing also removes the day that was marked by hand, not just the filled ones.
    QCoro::waitFor(screen->bulkFill(EmployeePuantajScreen::Fill::clear));
    EXPECT_TRUE(stored(worker, february).isEmpty());
}

// When the next month's read fails, the days of the month shown before are all the page holds:
// a fill then would take the new month's marked days for empty ones and overwrite them, and a
// payslip would pay the old month's days under the new month's name.
TEST_F(AttendanceBulkTest, AfterAFailedReadOfTheMonthNeitherFillNorPayslipRuns)
{
    // 6 April 2026 is a Monday; 6 March 2026 is left empty.
    mark(worker, 2026, 4, 6, AttendanceStatus::raporlu);
    mark(worker, 2026, 3, 9, AttendanceStatus::tamGun);
    open(QDate(2026, 3, 1));
    // Without this table the month's read fails, while attendance can still be written. A fill
    // that ran by mistake would therefore succeed and show up in the counts below.
    DatabaseHelper::instance().database().execute(QStringLiteral("DROP TABLE advances"));
    screen->monthBar()->step(1);
    QCoro::waitFor(screen->load());

    QCoro::waitFor(screen->bulkFill(EmployeePuantajScreen::Fill::weekdays));
    const QHash<AttendanceStatus, int> counts = countsIn(QDate(2026, 4, 1));
    EXPECT_EQ(counts.value(AttendanceStatus::raporlu), 1);
    // No full day at all means that the fill did not start, rather than that it merely spared the
    // marked day.
    EXPECT_EQ(counts.value(AttendanceStatus::tamGun), 0);
    EXPECT_TRUE(QCoro::waitFor(screen->payslip()).isEmpty());
}

TEST_F(AttendanceBulkTest, AllDaysFillMakesEveryEmptyDayFull)
{
    const QDate february(2100, 2, 1);
    open(february);
    QCoro::waitFor(screen->bulkFill(EmployeePuantajScreen::Fill::all));
    // 2100 is divisible by 100 but not by 400, so it is no leap year and February has 28 days.
    // Weekends are filled as well.
    EXPECT_EQ(countsIn(february).value(AttendanceStatus::tamGun), 28);
}
}  // namespace
