/*
 * Checks the briefing card by itself, inside the home shell and in a scrolling page, together with
 * the summary sheet that its share button opens. Data goes in as database rows, preferences or
 * ready-made BriefingInputs; the card loads asynchronously, so a test waits for loaded() before it
 * looks up tiles, badges and buttons by object name. Solving a line leads to a module or to the
 * settings, and returning from there replaces the card with a new one. Failures are made by taking
 * the repository away or renaming a table, and the retry tests undo this before they press the
 * button.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include <QCoroSignal>
#include <sqlite3.h>

#include "screens/dashboard/daily_summary_sheet.h"
#include "screens/dashboard/dashboard_fixture.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/shell/home_shell.h"
#include "screens/shell/screen_shot.h"
#include "services/sidebar_bridge.h"
#include "utils/friendly_error.h"
#include "widgets/fade_in.h"
#include "widgets/snack_bar.h"

namespace {

void addExpiredVehicle()
{
    Vehicle truck;
    truck.name = QStringLiteral("Kamyon");
    // One day in the past, so the inspection has run out and the card gets a critical line.
    truck.inspectionExpiry = Clock::nowMs() - 86400000;
    DatabaseHelper::instance().service().insertVehicle(truck);
}

// What a busy firm's morning gives the rules, once `arrival` fires: a line from nearly every
// one of them.
QCoro::Task<BriefingInputs> busyMorning(QTimer* arrival)
{
    // The coroutine stops here until the timer fires, so the card can be shown and laid out
    // without lines first. The timer has to live until then.
    co_await qCoro(arrival, &QTimer::timeout);
    BriefingInputs in;
    in.now = Clock::now();
    in.documentCounts = std::pair(12, 30);
    // Twice last month's amount, so that the spending has clearly risen.
    in.expenseThisMonth = 200000;
    in.expenseLastMonth = 100000;
    in.overdueAccountCount = 41;
    in.overdueAccountTotal = 1250000;
    in.cashCrisisDate = in.now.addDays(12);
    in.negativeLeaveCount = 3;
    in.lowReviewCount = 7;
    in.vehiclesExpired = 2;
    in.vehiclesDueSoon = 4;
    in.lostAssignments = 5;
    in.lowStock = 18;
    in.overdueCheques = 9;
    in.contractsPast = 2;
    in.contractsDueSoon = 3;
    in.taseronMissingPapers = 11;
    in.waitingPurchaseRequests = 6;
    in.maintenanceDue = 14;
    co_return in;
}

// The card's lines drawn smaller than their text needs at the width they have, or with their
// "Çöz" cut off, each with what is wrong.
std::vector<std::string> squeezedLines(TodayBriefingCard* card)
{
    // An empty result means that each tile fits. Every tile found is expected to have a title and
    // a hint, which are used without a null check.
    std::vector<std::string> squeezed;
    for (QWidget* tile : card->findChildren<QWidget*>(QStringLiteral("briefingTile"))) {
        auto* title = tile->findChild<QLabel*>(QStringLiteral("briefingTileTitle"));
        auto* hint = tile->findChild<QLabel*>(QStringLiteral("briefingTileHint"));
        auto* solve = tile->findChild<QPushButton*>(QStringLiteral("briefingSolveButton"));
        const std::string line = title->text().toStdString();
        // heightForWidth() tells how tall the wrapped text has to be at the present width. A label
        // 18 pixels high whose text needs 36 at that width is reported as cut.
        if (title->height() < title->heightForWidth(title->width()) ||
            hint->height() < hint->heightForWidth(hint->width())) {
            squeezed.push_back(line + ": text cut");
        }
        // QRect::bottom() is top + height - 1: a title at 8 with height 20 ends at 27, so a hint
        // that starts at 28 is fine and one at 27 overlaps.
        if (title->geometry().bottom() >= hint->geometry().top() ||
            !tile->rect().contains(hint->geometry())) {
            squeezed.push_back(line + ": title and hint overlap");
        }
        // The button's place is needed in the card's coordinates too, because a tile may hold its
        // button entirely and still stick out of the card.
        const QRect solveInCard(solve ? solve->mapTo(card, QPoint(0, 0)) : QPoint(),
                                solve ? solve->size() : QSize());
        // A tile without a button counts as cut as well. That test comes first, so the empty
        // rectangle made for a missing button is not judged.
        if (!solve || solve->height() < solve->sizeHint().height() ||
            !tile->rect().contains(solve->geometry()) || !card->rect().contains(solveInCard)) {
            squeezed.push_back(line + ": \"Çöz\" cut");
        }
    }
    return squeezed;
}

}  // namespace

class TodayBriefingCardTest : public DashboardFixture {
protected:
    // The home shell at `width` with the dashboard as its first page.
    HomeShell* openShell(int width)
    {
        auto* shell =
            new HomeShell(ShellContext{[this] { return state->employees(); }, state.get()});
        show(shell, width);
        // The exact width matters, as the tests open the shell right at the limit between the two
        // layouts and one pixel below it.
        EXPECT_EQ(shell->width(), width);
        return shell;
    }
    // The shell holds both layouts; the shown dashboard is the one of the current layout.
    static DashboardScreen* shownDashboard(HomeShell* shell)
    {
        // isVisible() is false for a dashboard whose layout is hidden, even if it was not hidden
        // itself. Null comes back when neither is shown, so callers check for it.
        for (DashboardScreen* dashboard : shell->findChildren<DashboardScreen*>()) {
            if (dashboard->isVisible()) {
                return dashboard;
            }
        }
        return nullptr;
    }
};

TEST_F(TodayBriefingCardTest, AllClearShowsOneInfoTileWithoutSolveOrBadges)
{
    auto* card = new TodayBriefingCard(*state);
    show(card);
    ASSERT_TRUE(loaded(card));

    EXPECT_EQ(texts(card, "briefingTitle"), QStringList({"Bugün"}));
    // With nothing to count a badge is missing altogether; it does not show a zero.
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("briefingCriticalBadge")), nullptr);
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("briefingWarningBadge")), nullptr);
    EXPECT_EQ(texts(card, "briefingGroupCaption"), QStringList({"🟢 İyi Durumda"}));
    EXPECT_EQ(texts(card, "briefingTileTitle"), QStringList({"Bugün için önemli bir şey yok"}));
    EXPECT_EQ(card->findChild<QPushButton*>(QStringLiteral("briefingSolveButton")), nullptr);
}

TEST_F(TodayBriefingCardTest, BadgesCountEachSeverity)
{
    addExpiredVehicle();
    // Without a date for the last backup the card gets a warning line. With the expired vehicle as
    // the critical one, each severity has one line, and the critical group comes first.
    preferences().remove(QString(BackupService::kLastBackupKey));
    auto* card = new TodayBriefingCard(*state);
    show(card);
    ASSERT_TRUE(loaded(card));

    EXPECT_EQ(texts(card, "briefingCriticalBadge"), QStringList({"🔴 1"}));
    EXPECT_EQ(texts(card, "briefingWarningBadge"), QStringList({"🟡 1"}));
    EXPECT_EQ(texts(card, "briefingGroupCaption"), QStringList({"🔴 Acil", "🟡 Bugün"}));
}

TEST_F(TodayBriefingCardTest, VehicleLineOpensTheFleetDestinationInTheWideLayout)
{
    addExpiredVehicle();
    // The smallest width that still gives the wide layout, so the limit itself is part of the
    // test.
    HomeShell* shell = openShell(HomeShell::kWideMinimum);
    DashboardScreen* dashboard = shownDashboard(shell);
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([dashboard] { return !dashboard->isLoading(); }));
    TodayBriefingCard* card = dashboard->briefingCard();
    ASSERT_TRUE(loaded(card));
    QPushButton* solve = solveOf(card, QStringLiteral("araç/makinede"));
    ASSERT_NE(solve, nullptr);
    // The sidebar lists the modules: no grid here.
    EXPECT_EQ(dashboard->modulesGrid(), nullptr);
    saveScreenShot(&window, QStringLiteral("dashboard_wide"));

    QTest::mouseClick(solve, Qt::LeftButton);

    // The shell switches its own page to "filo". Depth 1 shows that nothing was pushed over the
    // shell, unlike in the narrow layout.
    EXPECT_EQ(shell->currentId(), QStringLiteral("filo"));
    EXPECT_EQ(root->depth(), 1);
}

TEST_F(TodayBriefingCardTest, BackupLinePushesSettingsInTheNarrowLayoutAndRecountsOnReturn)
{
    preferences().remove(QString(BackupService::kLastBackupKey));
    // One pixel below the limit is enough for the narrow layout, where the dashboard has its grid
    // and a solved line pushes a page.
    HomeShell* shell = openShell(HomeShell::kWideMinimum - 1);
    DashboardScreen* dashboard = shownDashboard(shell);
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([dashboard] { return !dashboard->isLoading(); }));
    TodayBriefingCard* card = dashboard->briefingCard();
    ASSERT_TRUE(loaded(card));
    QPushButton* solve = solveOf(card, QStringLiteral("Henüz hiç yedek alınmadı"));
    ASSERT_NE(solve, nullptr);
    EXPECT_NE(dashboard->modulesGrid(), nullptr);
    saveScreenShot(&window, QStringLiteral("dashboard_narrow"));

    QTest::mouseClick(solve, Qt::LeftButton);
    ASSERT_EQ(root->depth(), 2);
    EXPECT_EQ(root->top()->objectName(), QStringLiteral("settingsScreen"));

    // A backup taken meanwhile: back on the dashboard the line is gone.
    preferences().setInt(QString(BackupService::kLastBackupKey), Clock::nowMs());
    root->pop();
    // After the return the dashboard makes a new card. The old pointer serves for the comparison
    // alone, and the new card is fetched and waited for before it is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard->briefingCard() != card; }));
    TodayBriefingCard* rebuilt = dashboard->briefingCard();
    ASSERT_TRUE(loaded(rebuilt));
    // The missing backup was the one line on the card, so the calm tile takes its place.
    EXPECT_EQ(texts(rebuilt, "briefingTileTitle"), QStringList({"Bugün için önemli bir şey yok"}));
}

TEST_F(TodayBriefingCardTest, TappingTheTileWorksLikeSolve)
{
    addExpiredVehicle();
    QStringList asked;
    QObject owner;
    // There is no shell in this test, so a handler takes its place and notes which destination the
    // card asks for.
    SidebarBridge::registerHandler(&owner, [&asked](const QString& id) {
        asked.append(id);
        return true;
    });
    auto* card = new TodayBriefingCard(*state);
    show(card);
    ASSERT_TRUE(loaded(card));
    QWidget* tile = solveOf(card, QStringLiteral("araç/makinede"))->parentWidget();

    // The tile is the parent of the button, and the point near its corner makes this a click on
    // the tile itself.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(4, 4));

    EXPECT_EQ(asked, QStringList({"filo"}));
    // The handler refers to the local list, so it has to be taken out before that list goes out of
    // scope.
    SidebarBridge::unregisterHandler(&owner);
}

TEST_F(TodayBriefingCardTest, FailedLoadShowsTheReasonInTheCard)
{
    // Without a repository the load cannot succeed. loaded() still becomes true, so it stands for
    // a finished load and not for a successful one.
    DataRepository::setInstance(nullptr);
    auto* card = new TodayBriefingCard(*state);
    show(card);
    ASSERT_TRUE(loaded(card));
    auto* error = card->findChild<QLabel*>(QStringLiteral("briefingError"));
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->text().isEmpty());
    EXPECT_TRUE(card->items().isEmpty());
}

// The card's failure is no dead end: "Tekrar Dene" reads the briefing again, and its lines
// come once the records can be read.
TEST_F(TodayBriefingCardTest, AFailedLoadIsReadAgainOnTekrarDene)
{
    addExpiredVehicle();
    // This copy of the shared pointer keeps the repository alive while the global instance is
    // null, so that the same one can be put back.
    const std::shared_ptr<DataRepository> repository = DataRepository::instance();
    DataRepository::setInstance(nullptr);
    auto* card = new TodayBriefingCard(*state);
    show(card);
    ASSERT_TRUE(loaded(card));
    ASSERT_NE(card->findChild<QLabel*>(QStringLiteral("briefingError")), nullptr);
    auto* retry = card->findChild<QPushButton*>(QStringLiteral("briefingErrorRetry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisible());
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));

    DataRepository::setInstance(repository);
    QTest::mouseClick(retry, Qt::LeftButton);
    // Both conditions are needed: the failed load has already finished, so "not loading" alone
    // could be true before the new one has begun.
    ASSERT_TRUE(QTest::qWaitFor([card] { return !card->isLoading() && !card->items().isEmpty(); }));
    // The old error label may be removed a little later than the new lines appear, so its absence
    // is waited for.
    EXPECT_TRUE(QTest::qWaitFor(
        [card] { return card->findChild<QLabel*>(QStringLiteral("briefingError")) == nullptr; }));
    EXPECT_EQ(texts(card, "briefingCriticalBadge"), QStringList({"🔴 1"}));
}

TEST_F(TodayBriefingCardTest, SummarySheetCopiesTheTextToTheClipboard)
{
    // Emptied first, so that text left from an earlier copy cannot make the comparison at the end
    // succeed.
    QGuiApplication::clipboard()->clear();
    auto* card = new TodayBriefingCard(*state);
    show(card);
    ASSERT_TRUE(loaded(card));

    QTest::mouseClick(card->findChild<QWidget*>(QStringLiteral("briefingShareButton")),
                      Qt::LeftButton);
    auto* sheet = window.findChild<DailySummarySheet*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return !sheet->isLoading(); }, 5000));
    // The fixed beginning and end are compared; what stands between them depends on the day and
    // the records.
    EXPECT_TRUE(sheet->text().startsWith(QStringLiteral("📋 Orvanta Günlük Özet — ")));
    EXPECT_TRUE(sheet->text().endsWith(QStringLiteral("\n\nOrvanta ile oluşturuldu")));
    saveScreenShot(sheet, QStringLiteral("daily_summary_sheet"));

    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("summaryCopyButton")),
                      Qt::LeftButton);

    EXPECT_EQ(QGuiApplication::clipboard()->text(), sheet->text());
    const SnackBar* snack = SnackBar::current(sheet);
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->text(), DailySummarySheet::kCopiedMessage);
    // Copying leaves the sheet open, so the message appears on the sheet and the text can still be
    // read.
    EXPECT_TRUE(sheet->isVisible());
}

// A summary that could not be built says why and offers "Tekrar Dene", which builds it again
// in the same sheet once the records can be read.
TEST_F(TodayBriefingCardTest, SummarySheetThatFailedIsBuiltAgainOnTekrarDene)
{
    auto* card = new TodayBriefingCard(*state);
    show(card);
    ASSERT_TRUE(loaded(card));
    SqliteDatabase& db = DatabaseHelper::instance().database();
    // Renamed after the card has loaded, so the failure hits the summary alone and the share
    // button is there to be pressed.
    db.execute(QStringLiteral("ALTER TABLE cash_entries RENAME TO gone"));

    QTest::mouseClick(card->findChild<QWidget*>(QStringLiteral("briefingShareButton")),
                      Qt::LeftButton);
    auto* sheet = window.findChild<DailySummarySheet*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return !sheet->isLoading(); }, 5000));
    // Both pointers are used again after the retry, which works because the sheet stays and hides
    // its error label instead of making everything anew.
    auto* error = sheet->findChild<QLabel*>(QStringLiteral("summaryError"));
    auto* retry = sheet->findChild<QPushButton*>(QStringLiteral("summaryErrorRetry"));
    ASSERT_NE(error, nullptr);
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), databaseErrorSentence(SQLITE_ERROR));
    EXPECT_TRUE(retry->isVisible());
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));
    // A failed summary leaves no partial text behind that could be copied.
    EXPECT_TRUE(sheet->text().isEmpty());

    // The table is back under its name before the press, so the second attempt reads the same
    // records as a normal one.
    db.execute(QStringLiteral("ALTER TABLE gone RENAME TO cash_entries"));
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return !sheet->isLoading(); }, 5000));
    EXPECT_FALSE(error->isVisible());
    EXPECT_TRUE(sheet->findChild<QTextEdit*>(QStringLiteral("summaryText"))->isVisible());
    EXPECT_TRUE(sheet->text().startsWith(QStringLiteral("📋 Orvanta Günlük Özet — ")));
}

// The name becomes part of the test's name and of the screenshot's, so it has to be unique and
// made of letters, digits or underscores, as GoogleTest demands.
struct CardWidthCase {
    const char* name;
    // The page's width when the lines arrive, then the width it ends at.
    int firstWidth;
    int width;
};

class TodayBriefingCardWidthTest : public TodayBriefingCardTest,
                                   public ::testing::WithParamInterface<CardWidthCase> {};

// The card as the dashboard places it, in the column of a page that scrolls and fades in, its
// lines arriving once the page is shown.
TEST_P(TodayBriefingCardWidthTest, EveryLineIsAsHighAsItsTextAtTheWidthItGets)
{
    const CardWidthCase c = GetParam();
    // Declared before the card and started by hand further down: the coroutine inside the card
    // waits for this timer, so it must outlive that wait and must not fire early.
    QTimer arrival;
    arrival.setSingleShot(true);
    auto* page = new QScrollArea;
    // Makes the body follow the width of the visible area. Otherwise it would keep its own size,
    // and resizing the window would not reach the card.
    page->setWidgetResizable(true);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    // At a width of 900 the side margins leave the card 900 - 32 = 868 pixels, less whatever a
    // scroll bar takes.
    column->setContentsMargins(16, 8, 16, 16);
    // The card is given its inputs as a running task in place of reading the database, so the
    // lines and the time of their arrival are in the test's hands.
    auto* card = new TodayBriefingCard(
        *state, body, TodayBriefingCard::Given{busyMorning(&arrival), std::pair(12, 30), 0});
    column->addWidget(card);
    // The stretch takes up spare height below, so the card gets the height it asks for and is not
    // pulled taller, which would hide a wrong request.
    column->addStretch();
    page->setWidget(new FadeIn(body));
    show(page, c.firstWidth);
    // Lays the page out once at the first width while the card is still without lines; then the
    // timer fires on the next turn of the event loop.
    QCoreApplication::processEvents();
    arrival.start(0);
    ASSERT_TRUE(loaded(card));
    // Guards the check below, which would pass on a card with few lines or none.
    ASSERT_GE(card->items().size(), 17);
    QCoreApplication::processEvents();
    // The width changes after the lines are in place, so heights worked out for the first width
    // would now be wrong. The page stack is resized by hand with the window.
    window.resize(c.width, 800);
    root->resize(window.size());

    // Laid out again as the window system would ask; a squeezed card stays squeezed.
    // Waits for it; the check below says which lines stayed squeezed.
    (void)QTest::qWaitFor([card] { return squeezedLines(card).empty(); });
    // Compared with an empty list and not tested with empty(), so that a failure prints the lines
    // concerned and what is wrong with them.
    EXPECT_EQ(squeezedLines(card), std::vector<std::string>());
    // squeezedLines() sees just the tiles that exist, so a line without a tile has to be caught by
    // this count.
    EXPECT_EQ(card->findChildren<QWidget*>(QStringLiteral("briefingTile")).size(),
              card->items().size());
    saveScreenShot(&window, QStringLiteral("briefing_%1").arg(QString::fromLatin1(c.name)));
}

// The first two cases keep their width. Widening from 420 catches heights kept from text wrapped
// into more rows, and narrowing from 1280 to 900 catches heights too small for text that now needs
// more.
INSTANTIATE_TEST_SUITE_P(Widths, TodayBriefingCardWidthTest,
                         ::testing::Values(CardWidthCase{"At900", 900, 900},
                                           CardWidthCase{"At1280", 1280, 1280},
                                           CardWidthCase{"WidenedTo900", 420, 900},
                                           CardWidthCase{"WidenedTo1280", 420, 1280},
                                           CardWidthCase{"NarrowedTo900", 1280, 900}),
                         [](const ::testing::TestParamInfo<CardWidthCase>& info) {
                             // Gives each instance the name of its case as suffix in place of a
                             // bare index.
                             return std::string(info.param.name);
                         });
