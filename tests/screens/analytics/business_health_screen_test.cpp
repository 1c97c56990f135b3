/*
 * Runs the health score page against a real database and checks its figures, colours, explanations
 * and failure page. A test opens the page through `open()`, then waits on the count of `loaded`
 * emissions, which keeps growing through a test: the first is the opening read, later ones answer
 * clicks on the refresh button. The clock is held at a fixed moment so that "this month" means the
 * same on any day the tests run. The last test leaves the score aside and asks only which page
 * class the navigation id leads to.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "screens/analytics/business_health_screen.h"
#include "screens/dashboard/dashboard_fixture.h"
#include "screens/shell/destination_pages.h"
#include "screens/shell/screen_shot.h"
#include "services/navigation_table.h"
#include "support/fake_clock.h"
#include "widgets/loading_stack.h"

namespace {

// The health score over a real file, pushed on the program's page stack.
class BusinessHealthScreenTest : public DashboardFixture {
protected:
    void SetUp() override
    {
        DashboardFixture::SetUp();
        // Mid-month on purpose for the sums below: an expense dated one day back falls on 9 March,
        // still in the month that is scored. On the first of a month it would slip into the month
        // before.
        clock = std::make_unique<FakeClock>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    }
    void TearDown() override
    {
        // The base class is torn down while the fake clock still stands, the reverse of the order
        // in `SetUp`.
        DashboardFixture::TearDown();
        clock.reset();
    }

    // The spy is attached between building and showing the page, so an emission that comes during
    // `show` is counted too. The caller owns the spy and has to delete it; the tests put it in a
    // `unique_ptr`.
    BusinessHealthScreen* open(QSignalSpy*& spy)
    {
        auto* screen = new BusinessHealthScreen(*state);
        spy = new QSignalSpy(screen, &BusinessHealthScreen::loaded);
        show(screen, 1000);
        return screen;
    }

    // The signal's n-th emission, which may already have come inside the click.
    static bool reached(QSignalSpy& spy, int count)
    {
        // Compares with `>=`, so an emission that came before the call ends the wait at once.
        // Gives false after ten seconds without it.
        return QTest::qWaitFor([&spy, count] { return spy.count() >= count; }, 10000);
    }

    static QColor textColor(QLabel* label) { return label->palette().color(QPalette::WindowText); }

    // At the size a user's window has; only when screenshots are asked for.
    void shoot(const QString& name)
    {
        // True for an unset variable as well as for an empty one.
        if (qEnvironmentVariableIsEmpty("ORVANTA_SCREENSHOT_DIR")) {
            return;
        }
        window.resize(1280, 720);
        // The root widget is sized by hand along with the window, so the picture is laid out at
        // the full size.
        root->resize(window.size());
        saveScreenShot(&window, name);
    }

    std::unique_ptr<FakeClock> clock;
};

TEST_F(BusinessHealthScreenTest, AnEmptyFirmShowsEightyInGreenWithTheFiveFactors)
{
    QCoro::waitFor(state->load());
    QSignalSpy* loaded = nullptr;
    BusinessHealthScreen* screen = open(loaded);
    std::unique_ptr<QSignalSpy> owner(loaded);
    ASSERT_TRUE(reached(*loaded, 1));

    auto* value = findIn<QLabel>(screen, "healthScoreValue");
    // The mean of the five factors below: (50 + 100 + 100 + 50 + 100) / 5 = 80.
    EXPECT_EQ(value->text(), QStringLiteral("80"));
    EXPECT_EQ(textColor(value), QColor(0x2E, 0x7D, 0x32));
    EXPECT_EQ(findIn<QLabel>(screen, "healthScoreOutOf")->text(), QStringLiteral("/ 100"));
    EXPECT_TRUE(
        findIn<QLabel>(screen, "healthNote")
            ->text()
            .startsWith(QStringLiteral("Skor, aşağıdaki 5 gerçek göstergenin ortalamasıdır")));
    // The order matters beyond this check: the next test reads cash at index 0 and profitability
    // at index 3.
    EXPECT_EQ(texts(screen, "healthFactorTitle"),
              QStringList({"Nakit Durumu", "Tahsilat", "Stok", "Kârlılık", "Genel Risk"}));
    // With no records, the two factors that need cash movements stand at a neutral 50, while the
    // three that look for trouble find none and give 100.
    EXPECT_EQ(texts(screen, "healthFactorScore"), QStringList({"50", "100", "100", "50", "100"}));
    EXPECT_EQ(
        texts(screen, "healthFactorExplanation"),
        QStringList({"Aylık ortalama gider kaydı yok", "Gecikmiş alacak yok",
                     "Kritik seviyede malzeme yok", "Bu ay hareket yok", "Kritik risk kaydı yok"}));
    // The factor at 50 is orange, at 100 green.
    const QList<QLabel*> scores =
        screen->findChildren<QLabel*>(QStringLiteral("healthFactorScore"));
    EXPECT_EQ(textColor(scores.at(0)), QColor(0xEF, 0x6C, 0x00));
    EXPECT_EQ(textColor(scores.at(1)), QColor(0x2E, 0x7D, 0x32));
    shoot(QStringLiteral("business_health_empty"));
}

TEST_F(BusinessHealthScreenTest, YenileReadsAgainWithTheSpinnerAndAFailureShowsItsReason)
{
    QCoro::waitFor(state->load());
    QSignalSpy* loaded = nullptr;
    BusinessHealthScreen* screen = open(loaded);
    std::unique_ptr<QSignalSpy> owner(loaded);
    ASSERT_TRUE(reached(*loaded, 1));

    DatabaseHelper& db = DatabaseHelper::instance();
    // The book comes first because the entry carries its id.
    const qint64 book = db.cash().insertCashBook(CashBook(QStringLiteral("Kasa")));
    CashEntry expense(book, 900, false, QStringLiteral("Kira"));
    expense.ts = Clock::nowMs() - 86400000;
    db.cash().insertCash(expense);
    auto* refresh = findIn<QToolButton>(screen, "healthRefresh");
    EXPECT_EQ(refresh->toolTip(), QStringLiteral("Yenile"));
    // The spinner takes the score's place at once; a quick read may be done before the click
    // returns (it finished before it was awaited), so the switch is what is looked at.
    auto* stack = screen->findChild<LoadingStack*>();
    ASSERT_NE(stack, nullptr);
    QWidget* scorePage = stack->currentWidget();
    // Watching starts before the click, since the switch may happen while the click is still being
    // handled.
    QSignalSpy switched(stack, &QStackedWidget::currentChanged);
    QTest::mouseClick(refresh, Qt::LeftButton);
    ASSERT_GE(switched.count(), 1);
    // `currentChanged` carries the new page's index. The first emission is read, not the current
    // page, which may be the score again by now.
    EXPECT_NE(stack->widget(switched.first().first().toInt()), scorePage);
    // Either the read is still running or its emission has already come; both are right.
    EXPECT_TRUE(screen->isLoading() || loaded->count() >= 2);
    ASSERT_TRUE(reached(*loaded, 2));
    EXPECT_FALSE(screen->isLoading());
    // Nothing in hand against a month's expense: cash 0 and a loss this month.
    const QStringList scores = texts(screen, "healthFactorScore");
    EXPECT_EQ(scores.at(0), QStringLiteral("0"));
    EXPECT_EQ(scores.at(3), QStringLiteral("0"));
    auto* value = findIn<QLabel>(screen, "healthScoreValue");
    // Cash and profitability fall from 50 to 0 and the rest stay at 100: 300 / 5 = 60, which is
    // orange where 80 was green.
    EXPECT_EQ(value->text(), QStringLiteral("60"));
    EXPECT_EQ(textColor(value), QColor(0xEF, 0x6C, 0x00));
    shoot(QStringLiteral("business_health_full"));

    // With its table renamed, the next read fails. `loaded` is emitted for a failed read too,
    // which is why the third emission can be waited for.
    db.database().execute(QStringLiteral("ALTER TABLE cash_books RENAME TO gone"));
    QTest::mouseClick(refresh, Qt::LeftButton);
    ASSERT_TRUE(reached(*loaded, 3));
    auto* error = findIn<QWidget>(screen, "healthError");
    EXPECT_TRUE(error->isVisible());
    // The button has to stay usable, as the recovery below goes through it.
    EXPECT_TRUE(refresh->isEnabled());
    shoot(QStringLiteral("business_health_error"));
    db.database().execute(QStringLiteral("ALTER TABLE gone RENAME TO cash_books"));
    QTest::mouseClick(refresh, Qt::LeftButton);
    ASSERT_TRUE(reached(*loaded, 4));
    // The error widget must be gone from the page, not merely hidden.
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("healthError")), nullptr);
    EXPECT_EQ(findIn<QLabel>(screen, "healthScoreValue")->text(), QStringLiteral("60"));
}

TEST_F(BusinessHealthScreenTest, TheHealthDestinationOpensTheScore)
{
    const auto destination = NavigationTable::find(NavigationTable::sidebarGroups(true, true),
                                                   QStringLiteral("saglikskoru"));
    ASSERT_TRUE(destination.has_value());
    // The page is built without a parent, so the test owns it.
    std::unique_ptr<QWidget> page(DestinationPages::build(*destination, state.get()));
    EXPECT_NE(qobject_cast<BusinessHealthScreen*>(page.get()), nullptr);
}

}  // namespace
