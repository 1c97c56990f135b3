/*
 * Checks the month's pay summary: the figures of each worker, the total, the export to a file and
 * the handling of failed reads. Marks and advances are stored for the current month, the page
 * reads them through the current DataRepository, and the tests compare its rows and labels with
 * sums worked out by hand. Failures come from swapping in a repository whose advances cannot be
 * read, or from a save path that does not exist. People have to be loaded into the state before a
 * summary is opened, and its rows are only looked at once loading() has turned false.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "screens/puantaj/puantaj_fixture.h"
#include "screens/puantaj/puantaj_screen.h"
#include "screens/puantaj/puantaj_summary_screen.h"
#include "support/save_dialog_answer.h"
#include "utils/app_error.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/record_table_model.h"

namespace {

// The office's month cannot be read.
class UnreachableRepository : public LocalDataRepository {
public:
    UnreachableRepository() : LocalDataRepository(DatabaseHelper::instance()) {}
    QCoro::Task<QList<Advance>> getAdvancesMonth(int, int) override
    {
        throw AppError(QStringLiteral("Avanslar alınamadı (503)"));
        // Never reached, but a co_return makes this function a coroutine: the exception is then
        // stored in the task and rethrown where it is awaited, instead of leaving the call itself.
        co_return {};
    }
};

class PuantajSummaryTest : public PuantajFixture {
protected:
    // A salaried worker without entries and a daily one with 3 full days, 2 half days and an
    // advance of 500, in the current month.
    void twoWorkers()
    {
        // Built by hand because addPerson() can only set a daily wage.
        Employee salaried(QStringLiteral("Selin Maaşlı"), QStringLiteral("calisan"));
        salaried.monthlySalary = 30000;
        db().persons().insertEmployee(salaried);
        daily = addPerson(QStringLiteral("Ali Veli"), QStringLiteral("calisan"), 1000);
        // The customer carries a wage of 5000 on purpose, so that including it by mistake could be
        // noticed.
        addPerson(QStringLiteral("Yapı Market"), QStringLiteral("musteri"), 5000);
        for (int day = 1; day <= 3; ++day) {
            mark(daily, month.year(), month.month(), day, AttendanceStatus::tamGun);
        }
        mark(daily, month.year(), month.month(), 4, AttendanceStatus::yarimGun);
        mark(daily, month.year(), month.month(), 5, AttendanceStatus::yarimGun);
        QCoro::waitFor(DataRepository::instance()->insertAdvance(
            Advance(*daily.id, AttendanceEntry::ymdOf(month.year(), month.month(), 6), 500)));
        loadState();
    }

    PuantajSummaryScreen* openSummary()
    {
        auto* summary = new PuantajSummaryScreen(*state, month);
        push(summary);
        // ASSERT_TRUE needs a function returning void, so a timeout is only recorded here and the
        // page is returned regardless.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !summary->loading(); }));
        return summary;
    }

    // The first day of the current month: on the 17th, for example, 1 - 17 moves back 16 days.
    const QDate month = Clock::now().date().addDays(1 - Clock::now().date().day());
    // Filled by twoWorkers() with the stored worker, whose id later marks need.
    Employee daily;
};

TEST_F(PuantajSummaryTest, ListAndSummaryAgreeAndTheCsvHoldsEveryWorker)
{
    twoWorkers();
    auto* list = new PuantajScreen(*state);
    push(list);
    QCoro::waitFor(list->load());
    // Half days count as whole marked days in the list (3 + 2 = 5), although the summary pays them
    // as halves.
    EXPECT_EQ(list->subtitleOf(state->employees().at(0)), QStringLiteral("5 gün işlendi"));
    EXPECT_EQ(list->subtitleOf(state->employees().at(1)), QStringLiteral("Henüz işlenmedi"));

    // The list's action opens the summary of its month.
    list->summaryButton()->click();
    auto* summary = qobject_cast<PuantajSummaryScreen*>(stack->currentWidget());
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !summary->loading(); }));
    keepPicture("puantaj_summary.png");
    EXPECT_EQ(summary->title(),
              QStringLiteral("Özet · ") +
                  QLocale(QLocale::Turkish).toString(month, QStringLiteral("MMMM yyyy")));
    ASSERT_EQ(summary->summaries().size(), 2);  // the customer is never summed
    // 4.000 earned less the advance of 500 gives 3.500 for the daily worker; the full salary of
    // 30.000 brings the total to 33.500.
    EXPECT_EQ(summary->findChild<QLabel*>(QStringLiteral("monthTotal"))->text(),
              QStringLiteral("₺33.500,00"));
    const AttendanceSummary ali = summary->summaries().at(0);
    // 3 full days and 2 halves make 4 paid days at 1000. The line shows earnings before the
    // advance is taken off; the net of 3.500 stands in the model's second column.
    EXPECT_EQ(
        PuantajSummaryScreen::payLine(ali),
        QStringLiteral("Yevmiye: 4 gün × ₺1.000,00  ·  Kazanılan: ₺4.000,00  ·  Avans: ₺500,00"));
    // With no entries at all, a salaried worker is paid the full 30 days.
    EXPECT_EQ(
        PuantajSummaryScreen::payLine(summary->summaries().at(1)),
        QStringLiteral("Maaş: ₺30.000,00 · 30 gün  ·  Kazanılan: ₺30.000,00  ·  Avans: ₺0,00"));
    EXPECT_EQ(summary->model()->index(0, 1).data().toString(), QStringLiteral("₺3.500,00"));

    // Answers the save dialog with a path under the home folder and records what was asked, so it
    // has to exist before the export is clicked.
    SaveDialogAnswer answer(homeDir());
    ASSERT_TRUE(summary->exportButton()->isEnabled());
    summary->exportButton()->click();
    // The file is written off the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(answer.last()); }));
    ASSERT_EQ(answer.asked.size(), 1);
    EXPECT_EQ(answer.asked.at(0).title, QStringLiteral("Puantaj özeti"));
    const QString path = answer.last();
    // The month is padded to two digits, so March 2026 would end in Puantaj_2026_03.csv.
    EXPECT_TRUE(path.endsWith(QStringLiteral("Puantaj_%1_%2.csv")
                                  .arg(month.year())
                                  .arg(month.month(), 2, 10, QLatin1Char('0'))))
        << path.toStdString();
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Ali Veli")));
    EXPECT_TRUE(text.contains(QStringLiteral("Selin Maaşlı")));
    EXPECT_FALSE(text.contains(QStringLiteral("Yapı Market")));

    // Closing the summary reads the list's counts again.
    stack->closePage(summary);
    mark(daily, month.year(), month.month(), 7, AttendanceStatus::tamGun);
    // No load() is called here: the sixth day can only appear through the read that closing the
    // summary sets off.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return list->subtitleOf(daily) == QStringLiteral("6 gün işlendi"); }));
}

TEST_F(PuantajSummaryTest, CountsOvertimeAndANegativeNet)
{
    const Employee worker = addPerson(QStringLiteral("Veli Usta"), QStringLiteral("calisan"), 1000);
    mark(worker, month.year(), month.month(), 1, AttendanceStatus::tamGun, 7.5);
    mark(worker, month.year(), month.month(), 2, AttendanceStatus::gelmedi);
    // An advance in a month is counted even above the earnings.
    QCoro::waitFor(DataRepository::instance()->insertAdvance(
        Advance(*worker.id, AttendanceEntry::ymdOf(month.year(), month.month(), 3), 5000)));
    loadState();
    PuantajSummaryScreen* summary = openSummary();
    ASSERT_EQ(summary->summaries().size(), 1);
    const AttendanceSummary& veli = summary->summaries().at(0);
    EXPECT_EQ(PuantajSummaryScreen::countsLine(veli),
              QStringLiteral("Tam: 1   Yarım: 0   Gelmedi: 1   İzin: 0   Rapor: 0   R.Tatil: 0   "
                             "H.Tatil: 0   Mesai: 7,5 sa"));
    // One paid day at 1000 plus 7,5 hours of overtime stays below the advance of 5000, and the net
    // is not cut off at zero.
    EXPECT_LT(veli.net(), 0);
    EXPECT_DOUBLE_EQ(summary->monthTotal(), veli.net());
    EXPECT_EQ(summary->findChild<QLabel*>(QStringLiteral("monthTotal"))->text(),
              TurkishFormat::formatMoney(veli.net()));

    // A copy with whole hours checks that the decimal part is dropped: 7,5 keeps it, 8 shows none.
    AttendanceSummary eight = veli;
    eight.overtimeHours = 8;
    EXPECT_TRUE(PuantajSummaryScreen::countsLine(eight).endsWith(QStringLiteral("Mesai: 8 sa")));
}

// A salary for 17 of 30 days is a third of a kuruş off whole: each row shows its net in kuruş,
// and the month's total is the sum of those rows.
TEST_F(PuantajSummaryTest, TheMonthTotalIsTheSumOfTheRowsAsShown)
{
    for (const char* name : {"Ayla", "Berk", "Cem"}) {
        Employee salaried(QString::fromLatin1(name), QStringLiteral("calisan"));
        salaried.monthlySalary = 10000;
        salaried = db().persons().insertEmployee(salaried);
        // 13 absences leave 17 of 30 days: 10000 × 17 / 30 = 5666,666…, shown as 5.666,67. Three
        // rounded rows add up to 17.000,01, while adding the unrounded values would show
        // 17.000,00.
        for (int day = 1; day <= 13; ++day) {
            mark(salaried, month.year(), month.month(), day, AttendanceStatus::gelmedi);
        }
    }
    loadState();
    PuantajSummaryScreen* summary = openSummary();
    ASSERT_EQ(summary->summaries().size(), 3);
    for (const AttendanceSummary& row : summary->summaries()) {
        EXPECT_EQ(TurkishFormat::formatMoney(row.net()), QStringLiteral("₺5.666,67"));
    }
    EXPECT_EQ(summary->findChild<QLabel*>(QStringLiteral("monthTotal"))->text(),
              QStringLiteral("₺17.000,01"));
}

TEST_F(PuantajSummaryTest, AFailedReadShowsWhyAndKeepsTheExportOff)
{
    addPerson(QStringLiteral("Ali Veli"));
    loadState();
    // Swapped in after loadState(), so the worker is known and only the summary's own read fails.
    DataRepository::setInstance(std::make_shared<UnreachableRepository>());
    auto* summary = new PuantajSummaryScreen(*state, month);
    push(summary);
    auto* error = summary->findChild<QLabel*>(QStringLiteral("loadError"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->isVisible(); }));
    EXPECT_EQ(error->text(), QStringLiteral("Puantaj özeti yüklenemedi: Avanslar alınamadı (503)"));
    // loading() stays true after a failure, so waiting for it to turn false would time out; the
    // visible error label is what marks the end of this read.
    EXPECT_TRUE(summary->loading());
    EXPECT_FALSE(summary->exportButton()->isEnabled());
}

// The reason comes with "Tekrar Dene": once the office answers, the summary shows and the
// export opens, without leaving the page.
TEST_F(PuantajSummaryTest, AFailedReadOffersToReadAgain)
{
    twoWorkers();
    // Holds on to the working repository while the failing one is in place, so that it can be put
    // back for the retry.
    const std::shared_ptr<DataRepository> office = DataRepository::instance();
    DataRepository::setInstance(std::make_shared<UnreachableRepository>());
    auto* summary = new PuantajSummaryScreen(*state, month);
    push(summary);
    auto* error = summary->findChild<QLabel*>(QStringLiteral("loadError"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->isVisible(); }));
    auto* retry = summary->findChild<QPushButton*>(QStringLiteral("loadErrorRetry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));
    EXPECT_TRUE(retry->isVisible());

    // Must come before the click, or the retry would read from the failing repository again.
    DataRepository::setInstance(office);
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !summary->loading(); }, 3000));
    EXPECT_FALSE(error->isVisible());
    EXPECT_TRUE(summary->exportButton()->isEnabled());
    ASSERT_EQ(summary->summaries().size(), 2);
    EXPECT_EQ(summary->summaries().at(0).employee.fullName, QStringLiteral("Ali Veli"));
    EXPECT_DOUBLE_EQ(summary->summaries().at(0).advanceTotal, 500);
}

TEST_F(PuantajSummaryTest, WithoutWorkersTheSummaryCannotBeOpened)
{
    addPerson(QStringLiteral("Yapı Market"), QStringLiteral("musteri"));
    loadState();
    auto* list = new PuantajScreen(*state);
    push(list);
    EXPECT_FALSE(list->summaryButton()->isEnabled());
    // Called directly to get past the disabled button: the method itself must also refuse, leaving
    // the list as the current page.
    list->openSummary();
    EXPECT_EQ(stack->currentWidget(), list);
}

TEST_F(PuantajSummaryTest, AFailedExportSaysSo)
{
    twoWorkers();
    PuantajSummaryScreen* summary = openSummary();
    // A folder that is not there takes no file.
    SaveDialogAnswer answer(QDir(homeDir()).filePath(QStringLiteral("yok/olmayan")));
    // A failed export returns an empty path instead of throwing, and the reason appears in the
    // snack bar.
    EXPECT_TRUE(QCoro::waitFor(summary->exportCsv()).isEmpty());
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Excel hatası: "))) << snack().toStdString();
}
}  // namespace
