/*
 * Runs the KPI panel, the risk center and the business health page against a real database and
 * checks what they show, when they read again and where a click leads. A test seeds rows through
 * DatabaseHelper, loads the shared AppState where the page needs persons, puts the page on the
 * stack and waits for its load to end before looking at figures. The running count of the loaded
 * signal tells the first load from later ones. Failing reads are produced by renaming a table
 * away, and recovery by renaming it back and pressing the refresh button.
 */
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <QCoroTask>

#include <gtest/gtest.h>

#include "operations/client_offers.h"
#include "screens/analytics/business_health_screen.h"
#include "screens/analytics/kpi_screen.h"
#include "screens/analytics/kpi_trend_chart.h"
#include "screens/analytics/risk_center_screen.h"
#include "screens/analytics/risk_list_model.h"
#include "screens/dashboard/dashboard_fixture.h"
#include "server/orvo_server.h"
#include "support/db_probe.h"
#include "support/event_loop_probe.h"
#include "support/fake_clock.h"
#include "support/office_login.h"
#include "support/own_connection_reads.h"
#include "widgets/report_frame.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_card.h"

namespace {

// One day in milliseconds: 24 × 3600 × 1000.
constexpr qint64 kScreenDay = 86400000;

// The panel and the risk center over a real file, pushed on the program's page stack.
class AnalyticsScreensTest : public DashboardFixture {
protected:
    void SetUp() override
    {
        DashboardFixture::SetUp();
        // Ages, due dates and month labels in the tests count from this fixed moment. Noon keeps
        // offsets of whole days well away from midnight.
        clock = std::make_unique<FakeClock>(QDateTime(QDate(2025, 5, 15), QTime(12, 0)));
    }
    void TearDown() override
    {
        // Stopped first, so that no server is still running while the base fixture takes its
        // things down. It runs after each test, whether or not that test logged in to an office.
        OrvoServer::instance().stop();
        DashboardFixture::TearDown();
        // Released last, so the fixed time still holds during the base teardown.
        clock.reset();
    }

    // The fixed now plus an offset; a negative offset lies in the past.
    static qint64 ms(qint64 offset = 0) { return Clock::nowMs() + offset; }

    // A firm with money, a customer owing, a supplier owed, a vehicle and a lost item.
    void fillFirm()
    {
        // The tests' expected figures follow from these rows. On their own they make four risks:
        // the customer's overdue debt, the overdue cheque, the truck's expired inspection and the
        // lost item.
        DatabaseHelper& db = DatabaseHelper::instance();
        CashBook kasa(QStringLiteral("Merkez Kasa"));
        const qint64 book = db.cash().insertCashBook(kasa);
        CashEntry income(book, 1500, true, QStringLiteral("Tahsilat"));
        income.ts = ms(-2 * kScreenDay);
        db.cash().insertCash(income);
        customer = db.persons().insertEmployee(
            Employee(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri")));
        // Entered twenty days ago and due five days ago, so the whole 2,400,000 counts both as
        // alacak and as vadesiGecmis.
        CariHareket debt(*customer.id, CariHareketTuru::borc, 2400000, {});
        debt.ts = ms(-20 * kScreenDay);
        debt.dueDate = ms(-5 * kScreenDay);
        db.cari().insertCariHareket(debt);
        // The same kind of entry counts the other way for a supplier: these 950 appear in the borc
        // tile, while the customer's debt appears under alacak.
        const Employee supplier = db.persons().insertEmployee(
            Employee(QStringLiteral("Demir AŞ"), QStringLiteral("tedarikci")));
        db.cari().insertCariHareket(CariHareket(*supplier.id, CariHareketTuru::borc, 950, {}));
        Vehicle truck(QStringLiteral("Kamyon"));
        truck.inspectionExpiry = ms(-kScreenDay);
        db.service().insertVehicle(truck);
        worker = db.persons().insertEmployee(
            Employee(QStringLiteral("Ali Kaya"), QStringLiteral("calisan")));
        ZimmetKaydi lost(*worker.id, QStringLiteral("Matkap"), 1, ms(), {});
        lost.status = ZimmetDurumu::kayip;
        db.tasks().insertZimmetKaydi(lost);
        db.cari().insertCekSenet(CekSenet(CekSenetYon::alinan, CekSenetTuru::cek, *customer.id,
                                          4000, ms(-kScreenDay), {}, {}));
    }

    // Waits up to ten seconds until the spy has seen count signals in all, so a test asks for 1,
    // then 2, then 3. The spy has to be made before the page is shown, or the first signal could
    // be missed. An extra reload does not fail the wait.
    template <class Screen>
    static bool waitLoaded(Screen* screen, QSignalSpy& spy, int count)
    {
        return QTest::qWaitFor([&] { return spy.count() >= count; }, 10000) && screen;
    }

    // Opens the page with the reader held, then lets the reader go and waits for the load.
    template <class Screen>
    void expectReadOffTheWindow()
    {
        const char* name = Screen::staticMetaObject.className();
        // Counts from here on, so the check at the end covers building the page, showing it and
        // its whole load.
        OwnConnectionReads ownReads;
        QSemaphore release;
        // The job holds the database reader until release is signalled, so the page's reads have
        // to queue behind it. It captures the semaphore by reference and must therefore finish
        // before this function returns.
        QFuture<int> blocker = DatabaseHelper::instance().reader().run([&release] {
            release.acquire();
            return 0;
        });
        auto* screen = new Screen(*state);
        QSignalSpy loaded(screen, &Screen::loaded);
        show(screen, 1000);
        // Ten ticks while the reader is held show that the event loop keeps running, so the page
        // is not blocking the window's thread while it waits.
        EventLoopProbe probe;
        // These checks are EXPECT and not ASSERT on purpose of the semaphore: returning early
        // would skip release() and leave the reader's job waiting on a destroyed object.
        EXPECT_TRUE(QTest::qWaitFor([&probe] { return probe.ticks() >= 10; })) << name;
        // Still no load at this point, which shows that the page really depends on the held
        // reader.
        EXPECT_EQ(loaded.count(), 0) << name;
        release.release();
        EXPECT_TRUE(waitLoaded(screen, loaded, 1)) << name;
        EXPECT_EQ(ownReads.count(), 0) << name;
        root->pop();
    }

    static QString tileValue(QWidget* root, const char* key)
    {
        auto* tile =
            root->findChild<QWidget*>(QStringLiteral("kpiTile_") + QString::fromLatin1(key));
        if (!tile) {
            return QStringLiteral("<none>");
        }
        return tile->findChild<QLabel*>(QStringLiteral("kpiTileValue"))->text();
    }

    std::unique_ptr<FakeClock> clock;
    // Set by fillFirm() to the stored persons. Their ids are empty before that, so tests may
    // dereference them only after filling.
    Employee customer;
    Employee worker;
};

TEST_F(AnalyticsScreensTest, KpiTilesShowTheFiguresInShortFormAndATilePushesItsScreen)
{
    fillFirm();
    // Loaded after the rows are written, so that the state handed to the page already knows the
    // persons.
    QCoro::waitFor(state->load());
    auto* screen = new KpiScreen(*state);
    QSignalSpy loaded(screen, &KpiScreen::loaded);
    show(screen, 1000);
    ASSERT_TRUE(waitLoaded(screen, loaded, 1));
    EXPECT_FALSE(screen->isLoading());

    // The short form keeps one decimal and a suffix: 1500 becomes 1,5 B, 2,400,000 becomes 2,4 Mn,
    // and 950 stays as it is. A figure of 4000 drops the empty decimal and reads 4 B.
    EXPECT_EQ(tileValue(screen, "toplamBakiye"), QStringLiteral("₺1,5 B"));
    EXPECT_EQ(tileValue(screen, "alacak"), QStringLiteral("₺2,4 Mn"));
    EXPECT_EQ(tileValue(screen, "borc"), QStringLiteral("₺950"));
    EXPECT_EQ(tileValue(screen, "vadesiGecmis"), QStringLiteral("₺2,4 Mn"));
    EXPECT_EQ(tileValue(screen, "alinanCek"), QStringLiteral("₺4 B"));
    EXPECT_EQ(tileValue(screen, "kayipZimmet"), QStringLiteral("1"));
    // No offers exist, so there is no rate to give; the tile says so and does not claim 0 percent.
    EXPECT_EQ(tileValue(screen, "teklifKabul"), QStringLiteral("Veri yok"));
    EXPECT_EQ(texts(screen, "kpiTileSubLine"),
              QStringList({"Kasa ₺1,5 B · Banka ₺0", "Gelir ₺1,5 B · Gider ₺0", "1 hareket",
                           "1 vadesi geçmiş"}));
    EXPECT_EQ(texts(screen, "kpiDebtorBalance"), QStringList({"₺2.400.000,00"}));
    EXPECT_NE(screen->findChild<KpiTrendChart*>(), nullptr);
    // Six months ending with the clock's own, from December 2024 to May 2025.
    EXPECT_EQ(screen->monthLabels(), QStringList({"Ara", "Oca", "Şub", "Mar", "Nis", "May"}));

    auto* tile = findIn<TapCard>(screen, "kpiTile_toplamBakiye");
    ASSERT_TRUE(tile->isTappable());
    QTest::mouseClick(tile, Qt::LeftButton);
    ASSERT_EQ(root->top()->objectName(), QStringLiteral("cashBooksScreen"));
    // The panel reads again once the opened screen is closed.
    DatabaseHelper::instance().cash().insertCash(
        CashEntry(DatabaseHelper::instance().cash().getCashBooks().first().id.value(), 1000, true,
                  QStringLiteral("Yeni")));
    // Closing the cash book screen brings on the second load: the old 1500 plus the 1000 entered
    // meanwhile make 2,5 B.
    root->pop();
    ASSERT_TRUE(waitLoaded(screen, loaded, 2));
    EXPECT_EQ(tileValue(screen, "toplamBakiye"), QStringLiteral("₺2,5 B"));
}

TEST_F(AnalyticsScreensTest, AnEmptyFirmShowsNoChequeSectionNoDebtorsAndAQuietTrend)
{
    auto* screen = new KpiScreen(*state);
    QSignalSpy loaded(screen, &KpiScreen::loaded);
    show(screen, 1000);
    ASSERT_TRUE(waitLoaded(screen, loaded, 1));
    // Without cheques the tile is not built at all, unlike the thirty-day tile below, which stays
    // and shows zero.
    EXPECT_EQ(tileValue(screen, "alinanCek"), QStringLiteral("<none>"));
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("kpiTopDebtors")), nullptr);
    EXPECT_EQ(findIn<QLabel>(screen, "kpiTrendEmpty")->text(),
              QStringLiteral("Bu dönemde hareket yok."));
    EXPECT_EQ(tileValue(screen, "son30Gun"), QStringLiteral("₺0"));
    // Rates are rounded to whole percents with halves going up: 2/3 is 66.7 and gives 67, 1/8 is
    // 12.5 and gives 13. The case 23/40 is the delicate one, because 0.575 * 100 in doubles lands
    // just under 57.5 and would round down to 57.
    EXPECT_EQ(KpiScreen::rateText(CountShare{2, 3}), QStringLiteral("%67"));
    EXPECT_EQ(KpiScreen::rateText(CountShare{1, 8}), QStringLiteral("%13"));
    EXPECT_EQ(KpiScreen::rateText(CountShare{23, 40}), QStringLiteral("%58"));
    EXPECT_EQ(KpiScreen::rateText(std::nullopt), QStringLiteral("Veri yok"));
}

TEST_F(AnalyticsScreensTest, AFailedFirstLoadShowsItsReasonAndALaterOneASnackBar)
{
    fillFirm();
    auto* screen = new KpiScreen(*state);
    QSignalSpy loaded(screen, &KpiScreen::loaded);
    // The cash table gone: every read of it fails.
    DatabaseHelper::instance().database().execute(
        QStringLiteral("ALTER TABLE cash_books RENAME TO gone"));
    // The table has to be gone before this, since showing the page starts its first load.
    show(screen, 1000);
    ASSERT_TRUE(waitLoaded(screen, loaded, 1));
    // The loaded signal also comes after a failure. With no figures from an earlier load, the page
    // stays in its loading state and shows the error there.
    EXPECT_TRUE(screen->isLoading());
    auto* error = findIn<QWidget>(screen, "kpiError");
    EXPECT_TRUE(error->isVisible());

    DatabaseHelper::instance().database().execute(
        QStringLiteral("ALTER TABLE gone RENAME TO cash_books"));
    QTest::mouseClick(findIn<QToolButton>(screen, "kpiRefresh"), Qt::LeftButton);
    ASSERT_TRUE(waitLoaded(screen, loaded, 2));
    EXPECT_FALSE(screen->isLoading());
    EXPECT_EQ(tileValue(screen, "toplamBakiye"), QStringLiteral("₺1,5 B"));

    DatabaseHelper::instance().database().execute(
        QStringLiteral("ALTER TABLE cash_books RENAME TO gone"));
    QTest::mouseClick(findIn<QToolButton>(screen, "kpiRefresh"), Qt::LeftButton);
    // The third signal belongs to the failed refresh, so waiting for it makes sure the old figure
    // is checked after the failure and not before it.
    ASSERT_TRUE(waitLoaded(screen, loaded, 3));
    // The figures stay; the failure is told once.
    EXPECT_EQ(tileValue(screen, "toplamBakiye"), QStringLiteral("₺1,5 B"));
    EXPECT_NE(SnackBar::current(screen), nullptr);
    // Puts the table back so that the fixture's teardown meets the schema it knows.
    DatabaseHelper::instance().database().execute(
        QStringLiteral("ALTER TABLE gone RENAME TO cash_books"));
}

// Persons the app state could not read are no firm without persons: the panel reads them
// itself, says why while it cannot, and shows the balances once "Yenile" can read them.
TEST_F(AnalyticsScreensTest, PersonsTheStateCouldNotReadAreReadByThePanel)
{
    fillFirm();
    SqliteDatabase& db = DatabaseHelper::instance().database();
    // Renamed after the firm is filled and before the new state loads, so the rows exist but the
    // state cannot read them.
    db.execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    // As at a start whose read of the persons failed: the state has none to keep.
    state = std::make_unique<AppState>();
    QCoro::waitFor(state->load());
    // Preconditions: the state must report the failure and hold no persons, or the test would not
    // reach the situation it is about.
    ASSERT_TRUE(state->error());
    ASSERT_TRUE(state->hasNoEmployees());
    auto* screen = new KpiScreen(*state);
    QSignalSpy loaded(screen, &KpiScreen::loaded);
    show(screen, 1000);
    ASSERT_TRUE(waitLoaded(screen, loaded, 1));
    // No balance tile at all is expected here, because a zero would pass for a firm that nobody
    // owes.
    EXPECT_EQ(tileValue(screen, "alacak"), QStringLiteral("<none>"));
    auto* error = screen->findChild<QWidget*>(QStringLiteral("kpiError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());

    db.execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
    // The test does not load the state again, so this click alone has to bring the persons back.
    QTest::mouseClick(findIn<QToolButton>(screen, "kpiRefresh"), Qt::LeftButton);
    ASSERT_TRUE(waitLoaded(screen, loaded, 2));
    EXPECT_FALSE(screen->isLoading());
    EXPECT_EQ(tileValue(screen, "alacak"), QStringLiteral("₺2,4 Mn"));
    EXPECT_EQ(tileValue(screen, "borc"), QStringLiteral("₺950"));
    EXPECT_EQ(texts(screen, "kpiDebtorBalance"), QStringList({"₺2.400.000,00"}));
}

// While the app state could not read its persons, the risk center and the health score say
// why instead of judging a firm without persons ("Risk yok", a score over nobody).
TEST_F(AnalyticsScreensTest, RisksAndHealthSayWhyWhileThePersonsAreUnreadAndReadThemOnYenile)
{
    fillFirm();
    SqliteDatabase& db = DatabaseHelper::instance().database();
    // The name is also the prefix of the page's object names, as in "riskError" and "riskRefresh".
    // The open function dereferences state only when called, so the page is built on the state
    // that the loop has just put in place.
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
    };
    const Case cases[] = {
        {"risk", [this] { return new RiskCenterScreen(*state); }},
        {"health", [this] { return new BusinessHealthScreen(*state); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
        // As at a start whose read of the persons failed: the state has none to keep.
        state = std::make_unique<AppState>();
        QCoro::waitFor(state->load());
        ASSERT_TRUE(state->personsUnread());

        QWidget* screen = c.open();
        show(screen, 1000);
        // The pages are held as plain widgets here, so the end of a load is read from the frame
        // they have in common and not from a loaded signal.
        auto* frame = screen->findChild<ReportFrame*>();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([frame] { return !frame->isLoading(); }, 10000));
        auto* failure = screen->findChild<QWidget*>(QString::fromLatin1(c.name) + "Error");
        ASSERT_NE(failure, nullptr);
        EXPECT_TRUE(failure->isVisible());
        EXPECT_TRUE(frame->errorText().startsWith(QStringLiteral("Kişiler okunamadı: ")))
            << frame->errorText().toStdString();
        // The reason is meant for the user, so the database's own wording must not leak into it.
        EXPECT_FALSE(frame->errorText().contains(QStringLiteral("no such table")))
            << frame->errorText().toStdString();

        // Once the persons can be read, "Yenile" reads them as well as the figures.
        db.execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
        auto* refresh = screen->findChild<QToolButton*>(QString::fromLatin1(c.name) + "Refresh");
        ASSERT_NE(refresh, nullptr);
        // A click() on a disabled button does nothing, so the refresh would be lost if the button
        // were not ready yet.
        ASSERT_TRUE(QTest::qWaitFor([refresh] { return refresh->isEnabled(); }, 10000));
        refresh->click();
        // Both conditions are needed: right after the click the frame may not be loading yet while
        // the old error still stands, and isLoading() alone would end the wait too early.
        ASSERT_TRUE(QTest::qWaitFor(
            [frame] { return !frame->isLoading() && frame->errorText().isEmpty(); }, 10000))
            << frame->errorText().toStdString();
        EXPECT_FALSE(state->personsUnread());
        // The page leaves the stack before the next round replaces the state it was built on.
        root->pop();
    }
}

// Both pages read on the database reader: while it is held they wait in their loading state
// with the window running, and their whole load runs no read on the window's connection.
TEST_F(AnalyticsScreensTest, ThePanelAndTheRiskCenterReadNothingOnTheWindowsThread)
{
    fillFirm();
    // The state finishes its own reading first, so its reads do not count against the pages.
    QCoro::waitFor(state->load());
    expectReadOffTheWindow<KpiScreen>();
    expectReadOffTheWindow<RiskCenterScreen>();
}

TEST_F(AnalyticsScreensTest, RiskLinesOpenTheirRecordAndAMissingPersonOpensNothing)
{
    fillFirm();
    // A debt of a person the list does not hold.
    CariHareket stray(9999, CariHareketTuru::borc, 10, {});
    stray.ts = ms(-20 * kScreenDay);
    stray.dueDate = ms(-3 * kScreenDay);
    // Person 9999 exists just long enough for the debt to be written, and is removed before the
    // state loads. What remains is a debt whose person cannot be found.
    DbProbe::addRows(QStringLiteral("employees"), {9999});
    DatabaseHelper::instance().cari().insertCariHareket(stray);
    DbProbe::removeRows(QStringLiteral("employees"), {9999});
    QCoro::waitFor(state->load());
    auto* screen = new RiskCenterScreen(*state);
    QSignalSpy loaded(screen, &RiskCenterScreen::loaded);
    show(screen, 1000);
    ASSERT_TRUE(waitLoaded(screen, loaded, 1));

    RiskListModel* model = screen->model();
    // Two debts, the cheque, the truck and the lost item make five. Row 0 is the summary line,
    // with the critical count as its reason.
    EXPECT_EQ(model->index(0).data().toString(), QStringLiteral("5 riskli kayıt"));
    EXPECT_EQ(model->index(0).data(RiskListModel::ReasonRole).toString(),
              QStringLiteral("4 tanesi kritik"));
    QStringList headings;
    int truckRow = -1;
    int strayRow = -1;
    // Rows are found by their text, because their positions depend on how the model orders groups
    // and entries.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row);
        const auto kind = RiskListModel::Kind(index.data(RiskListModel::KindRole).toInt());
        if (kind == RiskListModel::Kind::heading) {
            headings.append(index.data().toString() + QLatin1Char(' ') +
                            index.data(RiskListModel::ReasonRole).toString());
        } else if (kind == RiskListModel::Kind::item) {
            if (index.data().toString() == QStringLiteral("Kamyon — Muayene")) {
                truckRow = row;
            }
            if (index.data().toString() == QStringLiteral("Bilinmeyen kişi")) {
                strayRow = row;
            }
        }
    }
    // The counts in the headings add up to the five of the summary line.
    EXPECT_EQ(headings,
              QStringList({"Cari (2)", "Çek/Senet (1)", "Araç/Makine (1)", "Zimmet (1)"}));
    // A row of -1 would give an invalid index with an empty rectangle, and the clicks below would
    // land somewhere else.
    ASSERT_GE(truckRow, 0);
    ASSERT_GE(strayRow, 0);

    // A line whose person is missing opens nothing.
    const QRect strayRect = screen->list()->visualRect(model->index(strayRow));
    // The list paints its rows without a widget for each, so the click goes to the viewport at the
    // centre of the row.
    QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {}, strayRect.center());
    EXPECT_EQ(root->top(), screen);

    const QRect truckRect = screen->list()->visualRect(model->index(truckRow));
    QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {}, truckRect.center());
    ASSERT_EQ(root->top()->objectName(), QStringLiteral("vehicleScreen"));
    root->pop();
    // Coming back from the truck's screen loads the list again, as its record may have been
    // changed there.
    ASSERT_TRUE(waitLoaded(screen, loaded, 2));
    EXPECT_EQ(root->top(), screen);
}

TEST_F(AnalyticsScreensTest, NoRiskShowsTheEmptyStateAndOnlyWarningsNoCriticalLine)
{
    auto* screen = new RiskCenterScreen(*state);
    QSignalSpy loaded(screen, &RiskCenterScreen::loaded);
    show(screen, 1000);
    ASSERT_TRUE(waitLoaded(screen, loaded, 1));
    EXPECT_TRUE(findIn<QWidget>(screen, "riskEmpty")->isVisible());
    EXPECT_FALSE(screen->list()->isVisible());

    // A critical level of 5 with no stock given makes one risk, and only a warning.
    StokMalzeme iron(QStringLiteral("Demir"));
    iron.criticalLevel = 5;
    // A write while the list is in view reads it again by itself.
    DatabaseHelper::instance().stock().insertStokMalzeme(iron);
    ASSERT_TRUE(waitLoaded(screen, loaded, 2));
    EXPECT_TRUE(screen->list()->isVisible());
    // The write has already caused the second load, so the button's load is the third.
    QTest::mouseClick(findIn<QToolButton>(screen, "riskRefresh"), Qt::LeftButton);
    ASSERT_TRUE(waitLoaded(screen, loaded, 3));
    EXPECT_TRUE(screen->list()->isVisible());
    EXPECT_EQ(screen->model()->index(0).data().toString(), QStringLiteral("1 riskli kayıt"));
    // With no critical entry the summary has no second line at all, and not a line that counts
    // zero.
    EXPECT_FALSE(screen->model()->index(0).data(RiskListModel::ReasonRole).isValid());
}

TEST_F(AnalyticsScreensTest, YenileKeepsThePanelAndTheRiskListWhereTheReaderScrolledThem)
{
    fillFirm();
    // Materials enough for a risk list taller than the window.
    for (int n = 0; n < 60; ++n) {
        // Without stock, each of these 60 materials falls under its critical level and adds a row
        // to the risk list.
        StokMalzeme material(QStringLiteral("Malzeme %1").arg(n));
        material.criticalLevel = 5;
        DatabaseHelper::instance().stock().insertStokMalzeme(material);
    }
    QCoro::waitFor(state->load());
    // Each case carries its own way to build the page and to find its scroll bar, so one loop can
    // check both pages.
    struct Case {
        const char* name;
        const char* refresh;
        std::function<QWidget*()> make;
        std::function<QScrollBar*(QWidget*)> bar;
    };
    const QList<Case> cases = {
        {"kpi", "kpiRefresh", [this] { return new KpiScreen(*state); },
         [](QWidget* page) { return findIn<QScrollArea>(page, "kpiScroll")->verticalScrollBar(); }},
        {"risk", "riskRefresh", [this] { return new RiskCenterScreen(*state); },
         [](QWidget* page) {
             return static_cast<RiskCenterScreen*>(page)->list()->verticalScrollBar();
         }},
    };
    for (const Case& c : cases) {
        QWidget* screen = c.make();
        // The string form of the signal is needed because the page is held as a QWidget, which has
        // no loaded member to point to.
        QSignalSpy loaded(screen, SIGNAL(loaded()));
        show(screen, 1000);
        // Short enough for the panel to scroll too.
        window.resize(1000, 360);
        root->resize(window.size());
        ASSERT_TRUE(QTest::qWaitFor([&loaded] { return loaded.count() >= 1; }, 10000)) << c.name;
        QScrollBar* bar = c.bar(screen);
        // Waits until the layout gives the bar a range. With a maximum of 0 the place would be 0
        // too, and the final check would hold without any scrolling.
        ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->maximum() > 0; })) << c.name;
        // The middle lies away from both ends, so a jump to the top or the bottom would be
        // noticed.
        const int place = bar->maximum() / 2;
        bar->setValue(place);

        QTest::mouseClick(findIn<QToolButton>(screen, c.refresh), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&loaded] { return loaded.count() >= 2; }, 10000)) << c.name;
        // Lets layout work queued by the reload run before the position is read; a jump could
        // still come from there.
        QCoreApplication::processEvents();
        // The bar is looked up again and not taken from the earlier pointer, so the check concerns
        // the one the page has after its reload.
        EXPECT_EQ(c.bar(screen)->value(), place) << c.name;
        root->pop();
    }
}

TEST_F(AnalyticsScreensTest, AClientShowsNoneOfWhatJoinsLocalRowsToTheOfficesIds)
{
    fillFirm();
    DatabaseHelper& db = DatabaseHelper::instance();
    // These rows hang on the local worker or the local project. They are written before the login,
    // while the ids still mean this machine's own records.
    db.persons().insertLeaveRecord(LeaveRecord(*worker.id, LeaveType::yillik, 20250505, 20250506));
    db.persons().insertPerformanceReview(PerformanceReview(*worker.id, 2025, 1, 1));
    db.tasks().insertTaseronCalisani(
        TaseronCalisani(*worker.id, QStringLiteral("Hasan"), QStringLiteral("Usta")));
    const Project project = db.projects().insertProject(Project(QStringLiteral("Okul"), {}));
    SiteReport report(QStringLiteral("Okul"), ms(-2 * kScreenDay), {}, {}, QStringLiteral("Kalıp"));
    report.projectId = project.id;
    db.site().insertSiteReport(report);
    ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
    ASSERT_TRUE(ClientOffers::isClient());
    // Loaded after the login, so the pages work from the state as a client has it.
    QCoro::waitFor(state->load());

    auto* risk = new RiskCenterScreen(*state);
    QSignalSpy riskLoaded(risk, &RiskCenterScreen::loaded);
    show(risk, 1000);
    ASSERT_TRUE(waitLoaded(risk, riskLoaded, 1));
    QSet<RiskCategory> categories;
    for (const RiskRow& row : risk->model()->rows()) {
        // Only risk entries carry an item; the summary and heading rows are passed over.
        if (row.item) {
            categories.insert(row.item->category);
        }
    }
    // The vehicle is this machine's own; the rest would pin local rows on office persons.
    EXPECT_EQ(categories, QSet<RiskCategory>({RiskCategory::arac}));

    auto* kpi = new KpiScreen(*state);
    QSignalSpy kpiLoaded(kpi, &KpiScreen::loaded);
    show(kpi, 1000);
    ASSERT_TRUE(waitLoaded(kpi, kpiLoaded, 1));
    EXPECT_EQ(tileValue(kpi, "alacak"), QStringLiteral("<none>"));
    EXPECT_EQ(tileValue(kpi, "borc"), QStringLiteral("<none>"));
    EXPECT_EQ(kpi->findChild<QWidget*>(QStringLiteral("kpiTopDebtors")), nullptr);
    // The figures behind the page must be empty as well, and not just their widget hidden.
    EXPECT_TRUE(kpi->snapshot()->topDebtors.isEmpty());
    // No tile opens a screen a client does not offer.
    for (const char* hidden : {"vadesiGecmis", "alinanCek"}) {
        auto* tile =
            kpi->findChild<TapCard*>(QStringLiteral("kpiTile_") + QString::fromLatin1(hidden));
        ASSERT_NE(tile, nullptr) << hidden;
        EXPECT_FALSE(tile->isTappable()) << hidden;
        QTest::mouseClick(tile, Qt::LeftButton);
        // The panel must still be on top after the click, so the tile neither reacts nor leads
        // anywhere by another route.
        EXPECT_EQ(root->top(), kpi) << hidden;
    }
    // The counterpart: the cash tile still opens its screen, so being a client does not switch off
    // the tiles as a whole.
    EXPECT_TRUE(findIn<TapCard>(kpi, "kpiTile_toplamBakiye")->isTappable());
}

}  // namespace
