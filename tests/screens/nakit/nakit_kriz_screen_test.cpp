/*
 * Checks the view that projects the cash balance forward from today's books, dated debts and
 * cheques. A test writes its data through the fixture, opens the view, which reads them, and then
 * inspects the status card, the curve and the list of items. Data go in before open; anything
 * written later shows only after another read, which the tests await through the loaded signal.
 * Expected dates follow from the fixture's clock, held at 14 April 2026, 09:30. The last test
 * covers reads that fail.
 */
#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QListView>
#include <QToolButton>
#include <QToolTip>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include <QCoroTask>

#include "operations/cash_analytics_operations.h"
#include "screens/nakit/cash_flow_event_model.h"
#include "screens/nakit/nakit_colors.h"
#include "screens/nakit/nakit_kriz_screen.h"
#include "screens/nakit/nakit_screen_fixture.h"
#include "utils/friendly_error.h"
#include "widgets/snack_bar.h"

namespace {

// A case's name as gtest takes it: letters and digits, the rest as underscores.
std::string curveCaseName(const char* name)
{
    std::string out;
    for (const char* c = name; *c != 0; ++c) {
        // "36 hours ahead is day 1.5" becomes "36_hours_ahead_is_day_1_5". The cast is needed
        // because isalnum is undefined for negative char values.
        out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return out;
}

class NakitKrizScreenTest : public NakitScreenFixture {
protected:
    static QChartView* chartOf(NakitKrizScreen* screen)
    {
        return screen->findChild<QChartView*>(QStringLiteral("nakitKrizChart"));
    }
    static QLineSeries* seriesOf(NakitKrizScreen* screen, const char* name)
    {
        QChartView* view = chartOf(screen);
        // A view without items builds no chart, so a missing chart gives null here instead of a
        // crash.
        if (!view) {
            return nullptr;
        }
        for (QAbstractSeries* series : view->chart()->series()) {
            if (series->objectName() == QString::fromLatin1(name)) {
                return qobject_cast<QLineSeries*>(series);
            }
        }
        return nullptr;
    }
    static QValueAxis* yAxisOf(NakitKrizScreen* screen)
    {
        // Needs a chart to exist. The caller makes sure of that by asserting on the curve first.
        const QList<QAbstractAxis*> axes = chartOf(screen)->chart()->axes(Qt::Vertical);
        return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
    }
    // Label, date and amount of every tile, in order.
    static QStringList tiles(NakitKrizScreen* screen)
    {
        QStringList rows;
        const CashFlowEventModel* model = screen->eventModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            // data() without a role is the display text, here the item's label.
            rows.append(index.data().toString() + QStringLiteral(" | ") +
                        index.data(CashFlowEventModel::DateTextRole).toString() +
                        QStringLiteral(" | ") +
                        index.data(CashFlowEventModel::AmountTextRole).toString());
        }
        return rows;
    }
};

TEST_F(NakitKrizScreenTest, ACrisisAheadIsNamedByItsLongDateWithTheRedCurveAndTheItems)
{
    book(QStringLiteral("Merkez Kasa"), false, 1000);
    const qint64 supplier = personWith(QStringLiteral("Bora Yapı"), QStringLiteral("tedarikci"));
    const qint64 customer = personWith(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri"));
    // A supplier's debt is money going out and a customer's is money coming in. From 1000 the
    // balance goes to -500 on day 5, to 1500 on day 6 and, with the received cheque of 250, to
    // 1750 on day 40.
    debt(supplier, 1500, now() + 5 * kDayMs);
    debt(customer, 2000, now() + 6 * kDayMs, QStringLiteral("Hakediş 3"));
    paper(CekSenetYon::alinan, CekSenetTuru::cek, 250, now() + 40 * kDayMs);

    auto* screen = open<NakitKrizScreen>();
    // The crisis is the first day below zero: 14 April plus 5 days is 19 April, even though the
    // balance recovers one day later.
    EXPECT_EQ(textOf(screen, "nakitKrizStatusTitle"),
              QStringLiteral("19 Nisan 2026 tarihinde kasanız eksiye düşebilir"));
    EXPECT_EQ(textOf(screen, "nakitKrizStatusDetail"),
              QStringLiteral("O tarihteki bakiye: -₺500,00"));
    EXPECT_TRUE(findIn<QWidget>(screen, "nakitKrizStatusCard")->property("crisis").toBool());
    EXPECT_TRUE(findIn<QWidget>(screen, "nakitKrizChartCard")->isVisible());

    QLineSeries* curve = seriesOf(screen, "balanceCurve");
    ASSERT_NE(curve, nullptr);
    // x is days from now and y the balance after that day's item; the first point is today's cash.
    EXPECT_EQ(curve->points(), (QList<QPointF>{{0, 1000}, {5, -500}, {6, 1500}, {40, 1750}}));
    EXPECT_EQ(curve->pen().color(), NakitColors::kCrisisCurve);
    EXPECT_EQ(curve->pen().widthF(), 2.0);
    QLineSeries* zero = seriesOf(screen, "zeroLine");
    ASSERT_NE(zero, nullptr);
    // The zero line runs as far as the last item, day 40, so it spans the whole curve.
    EXPECT_EQ(zero->points(), (QList<QPointF>{{0, 0}, {40, 0}}));
    EXPECT_FALSE(chartOf(screen)->chart()->axes(Qt::Horizontal).first()->isVisible());

    // A debt without a note gets a general label, while a note such as "Hakediş 3" replaces it.
    // Day 40 from 14 April is 24 May.
    EXPECT_EQ(tiles(screen), (QStringList{"Beklenen ödeme | 19 Nisan 2026 | -₺1.500,00",
                                          "Hakediş 3 | 20 Nisan 2026 | +₺2.000,00",
                                          "Tahsil edilecek çek | 24 Mayıs 2026 | +₺250,00"}));
    auto* list = findIn<QListView>(screen, "nakitKrizEvents");
    EXPECT_TRUE(list->isVisible());
    // Every tile shows: the page scrolls, not the list.
    EXPECT_GE(list->height(), list->sizeHintForRow(0) * 3);
    EXPECT_FALSE(findIn<QLabel>(screen, "nakitKrizEmpty")->isVisible());
    EXPECT_TRUE(findIn<QLabel>(screen, "nakitKrizNote")->isVisible());
    keepPicture("nakitkriz_crisis.png");
}

// Cash already below zero is no calm: the red card names the day it went there and the cash
// as it is, whatever is due later.
TEST_F(NakitKrizScreenTest, CashBelowZeroIsTodaysCrisisInRedWithTheDayItStarted)
{
    const qint64 kasa = book(QStringLiteral("Merkez Kasa"), false, 1000);
    CashEntry rent(kasa, 6060.44, false, QStringLiteral("Kira"));
    // Backdated three days, from 14 to 11 April, which is the day the title must name. 1000 less
    // 6060.44 leaves the -5060.44 of the detail line.
    rent.ts = now() - 3 * kDayMs;
    db().cash().insertCash(rent);
    const qint64 customer = personWith(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri"));
    // This would lift the balance to 2939.56 on day 10, yet the card must still report today's
    // shortfall.
    debt(customer, 8000, now() + 10 * kDayMs);

    auto* screen = open<NakitKrizScreen>();
    EXPECT_EQ(textOf(screen, "nakitKrizStatusTitle"),
              QStringLiteral("Kasanız 11 Nisan 2026 tarihinden beri ekside"));
    EXPECT_EQ(textOf(screen, "nakitKrizStatusDetail"), QStringLiteral("Güncel nakit: -₺5.060,44"));
    EXPECT_TRUE(findIn<QWidget>(screen, "nakitKrizStatusCard")->property("crisis").toBool());
    QLineSeries* curve = seriesOf(screen, "balanceCurve");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->pen().color(), NakitColors::kCrisisCurve);
    keepPicture("nakitkriz_negative.png");
}

TEST_F(NakitKrizScreenTest, NoItemsGiveTheGreenCardTheEmptyTextAndNoChart)
{
    book(QStringLiteral("Merkez Kasa"), false, 1200);
    // Bank books count as cash too: 1200 and 300.50 make the 1500.50 on the card.
    book(QStringLiteral("Ziraat"), true, 300.5);
    const qint64 customer = personWith(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri"));
    // Due yesterday, undated, or a payment: none is an item.
    debt(customer, 900, now() - kDayMs);
    debt(customer, 900, std::nullopt);
    payment(customer, 400);

    auto* screen = open<NakitKrizScreen>();
    EXPECT_EQ(textOf(screen, "nakitKrizStatusTitle"),
              QStringLiteral("Önümüzdeki 90 günde nakit krizi görünmüyor"));
    EXPECT_EQ(textOf(screen, "nakitKrizStatusDetail"), QStringLiteral("Güncel nakit: ₺1.500,50"));
    EXPECT_FALSE(findIn<QWidget>(screen, "nakitKrizStatusCard")->property("crisis").toBool());
    EXPECT_FALSE(findIn<QWidget>(screen, "nakitKrizChartCard")->isVisible());
    // With no items the chart is absent altogether, not merely hidden along with its card.
    EXPECT_EQ(chartOf(screen), nullptr);
    EXPECT_FALSE(findIn<QListView>(screen, "nakitKrizEvents")->isVisible());
    auto* empty = findIn<QLabel>(screen, "nakitKrizEmpty");
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(),
              QStringLiteral("Önümüzdeki günlerde vadesi gelecek bir cari hareket ya "
                             "da çek/senet yok."));
    // The heading over the list stays, with the empty text standing in for the items.
    EXPECT_TRUE(labelTexts(screen).contains(QStringLiteral("Beklenen hareketler (kronolojik)")));
    keepPicture("nakitkriz_calm.png");
}

// Where the spots go and how tall the range is.
struct CurveCase {
    const char* name;
    // Today's cash; at 0 the test creates no cash book at all.
    double start;
    double amount;    // one customer debt of this much
    qint64 dueAfter;  // ms from now
    // x in days and y as the balance, starting with today's point.
    QList<QPointF> spots;
    // Half the height of the y axis, which runs from -top to top. The cases fit 1.2 times the
    // largest absolute balance plus 1: 100 gives 121, and all zeros still give 1, so the range
    // never collapses.
    double top;
    QColor color;
};

// A class of its own because TEST_P needs the parameter interface, and gtest wants all tests of
// one suite to share one fixture class.
class NakitKrizCurveTest : public NakitKrizScreenTest,
                           public ::testing::WithParamInterface<CurveCase> {};

TEST_P(NakitKrizCurveTest, SpotsAndRange)
{
    const CurveCase& c = GetParam();
    if (c.start != 0) {
        book(QStringLiteral("Kasa"), false, c.start);
    }
    // Booked for a customer, so the amount always adds to the balance.
    debt(personWith(QStringLiteral("Nur"), QStringLiteral("musteri")), c.amount,
         now() + c.dueAfter);
    auto* screen = open<NakitKrizScreen>();
    QLineSeries* curve = seriesOf(screen, "balanceCurve");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->points(), c.spots);
    EXPECT_EQ(curve->pen().color(), c.color);
    QValueAxis* y = yAxisOf(screen);
    ASSERT_NE(y, nullptr);
    // The range is symmetric, which keeps zero at mid-height whatever the balances are.
    EXPECT_DOUBLE_EQ(y->min(), -c.top);
    EXPECT_DOUBLE_EQ(y->max(), c.top);
}

// 36 hours divided by 24 put the first spot at 1.5. In the last case -400 plus 100 leaves -300, so
// the start has the larger absolute value and sets the range: 400 times 1.2 plus 1 is 481. Its
// curve is red because the balance is below zero throughout.
INSTANTIATE_TEST_SUITE_P(
    Cases, NakitKrizCurveTest,
    ::testing::Values(CurveCase{"36 hours ahead is day 1.5",
                                0,
                                100,
                                36 * NakitScreenFixture::kHourMs,
                                {{0, 0}, {1.5, 100}},
                                121,
                                NakitColors::kCalmCurve},
                      // Whole hours only: 36 hours and 59 minutes is still 1.5.
                      CurveCase{"the minutes are dropped",
                                0,
                                100,
                                36 * NakitScreenFixture::kHourMs + 59 * 60'000,
                                {{0, 0}, {1.5, 100}},
                                121,
                                NakitColors::kCalmCurve},
                      CurveCase{"all balances zero",
                                0,
                                0,
                                3 * NakitScreenFixture::kDayMs,
                                {{0, 0}, {3, 0}},
                                1,
                                NakitColors::kCalmCurve},
                      CurveCase{"the largest balance may be the start",
                                -400,
                                100,
                                2 * NakitScreenFixture::kDayMs,
                                {{0, -400}, {2, -300}},
                                481,
                                NakitColors::kCrisisCurve}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return curveCaseName(info.param.name); });

TEST_F(NakitKrizScreenTest, HoveringTheCurveShowsTheBalanceOfTheNearestPoint)
{
    book(QStringLiteral("Merkez Kasa"), false, 1000);
    const qint64 supplier = personWith(QStringLiteral("Bora Yapı"), QStringLiteral("tedarikci"));
    // Gives the curve two points: 1000 on day 0 and -234.50 on day 4.
    debt(supplier, 1234.5, now() + 4 * kDayMs);
    auto* screen = open<NakitKrizScreen>();
    QLineSeries* curve = seriesOf(screen, "balanceCurve");
    ASSERT_NE(curve, nullptr);
    // The signal is emitted by hand, so no mouse position is involved. 3.2 is nearer to day 4 than
    // to day 0, and the tip shows that point's balance, not the -150 under the cursor.
    emit curve->hovered(QPointF(3.2, -150), true);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("-₺234,50"));
    emit curve->hovered(QPointF(0.4, 900), true);
    // Waits for the text, since the tip from the first hover may still be visible and visibility
    // alone would prove nothing.
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::text() == QStringLiteral("₺1.000,00"); }));
    // A state of false means the cursor has left the curve, which must hide the tip.
    emit curve->hovered(QPointF(0.4, 900), false);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

TEST_F(NakitKrizScreenTest, F5AndTheRefreshButtonReadAgainAndAWriteElsewhereReloads)
{
    book(QStringLiteral("Merkez Kasa"), false, 1000);
    auto* screen = open<NakitKrizScreen>();
    const qint64 supplier = personWith(QStringLiteral("Bora Yapı"), QStringLiteral("tedarikci"));
    // The stored debt is announced after its commit, and the view reads again on its own.
    QSignalSpy loaded(screen, &CashViewPage::loaded);
    debt(supplier, 3000, now() + 2 * kDayMs);
    // wait() counts only signals that arrive after it is called, so this relies on the reload
    // finishing after debt() has returned.
    ASSERT_TRUE(loaded.wait());
    // 1000 less 3000 is below zero on day 2, 16 April.
    EXPECT_EQ(textOf(screen, "nakitKrizStatusTitle"),
              QStringLiteral("16 Nisan 2026 tarihinde kasanız eksiye düşebilir"));

    // A change made behind the program's back shows after F5 and after "Yenile".
    db().database().execute(QStringLiteral("UPDATE cari_hareketleri SET amount = 500"));
    // Direct SQL announces nothing, so the view still shows the old debt until F5. With the amount
    // at 500 the balance stays at 500 and the crisis is gone.
    pressRefresh(screen);
    EXPECT_EQ(textOf(screen, "nakitKrizStatusTitle"),
              QStringLiteral("Önümüzdeki 90 günde nakit krizi görünmüyor"));
    // At 1500 the balance falls to -500, so the button's read has a visible effect of its own.
    db().database().execute(QStringLiteral("UPDATE cari_hareketleri SET amount = 1500"));
    QSignalSpy again(screen, &CashViewPage::loaded);
    auto* refresh = findIn<QToolButton>(screen, "nakitKrizRefresh");
    EXPECT_EQ(refresh->accessibleName(), QStringLiteral("Yenile"));
    refresh->click();
    // The count is checked first because a read that ended during the click would leave wait()
    // with nothing to wait for.
    ASSERT_TRUE(again.count() > 0 || again.wait());
    EXPECT_EQ(textOf(screen, "nakitKrizStatusDetail"),
              QStringLiteral("O tarihteki bakiye: -₺500,00"));
}

// The sentence of the failure the projection's read gives now.
QString krizFailureSentence()
{
    // Runs the same read as the view and passes its exception through friendlyError, so the
    // expected text follows the real failure instead of a copied database message. An empty string
    // means the read succeeded.
    return QCoro::waitFor([]() -> QCoro::Task<QString> {
        try {
            co_await CashAnalyticsOperations::crisis();
        } catch (...) {
            co_return friendlyError(std::current_exception());
        }
        co_return QString();
    }());
}

TEST_F(NakitKrizScreenTest, AFailedFirstReadShowsItsSentenceAndAFailedRefreshKeepsTheFigures)
{
    book(QStringLiteral("Merkez Kasa"), false, 1000);
    auto* screen = open<NakitKrizScreen>();
    ASSERT_EQ(textOf(screen, "nakitKrizStatusDetail"), QStringLiteral("Güncel nakit: ₺1.000,00"));

    // Without this table the projection's read fails, while the cash book remains in place.
    db().database().executeScript(QStringLiteral("DROP TABLE cek_senet"));
    const QString sentence = krizFailureSentence();
    // An empty sentence would mean the read did not fail, and the comparisons below would prove
    // nothing.
    ASSERT_FALSE(sentence.isEmpty());
    pressRefresh(screen);
    // With figures already on screen, a failed refresh is reported only in the snack bar; the card
    // keeps its last values and errorText stays empty.
    EXPECT_EQ(snack(), sentence);
    EXPECT_TRUE(findIn<QWidget>(screen, "nakitKrizStatusCard")->isVisible());
    EXPECT_EQ(textOf(screen, "nakitKrizStatusDetail"), QStringLiteral("Güncel nakit: ₺1.000,00"));
    EXPECT_TRUE(screen->errorText().isEmpty());
    ASSERT_NE(SnackBar::current(stack), nullptr);
    // Dismissed and popped so that neither the old message nor the old page is left when the
    // second view opens.
    SnackBar::current(stack)->dismiss();
    stack->pop();

    // open() returns here as well, because a failed read also ends the loading state.
    auto* failed = open<NakitKrizScreen>();
    EXPECT_FALSE(spinnerShown(failed));
    auto* error = findIn<QWidget>(failed, "nakitKrizError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(labelTexts(error).contains(sentence)) << labelTexts(error).join('|').toStdString();
    EXPECT_EQ(failed->errorText(), sentence);
    // The refresh button stays usable after a failed first read, so the user can try again from
    // the error page.
    EXPECT_TRUE(findIn<QToolButton>(failed, "nakitKrizRefresh")->isEnabled());
    keepPicture("nakitkriz_error.png");
}

}  // namespace
