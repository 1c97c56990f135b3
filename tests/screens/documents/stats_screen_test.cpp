/*
 * Fills the fixture's database with persons and documents, opens the statistics page over it and
 * reads the tiles, bar charts and failure page back through their object names. Rows go straight
 * to the database, so a test writes them first and then calls open(), which loads the shared state
 * and builds the page from it. The last two tests make reading fail, one by renaming a table and
 * one by stopping the server, and look for the reason in place of the figures. Categories live in
 * a static store outside the fixture, which is why it is reset before each test.
 */
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "engine/category_store.h"
#include "screens/documents/stats_bar_chart.h"
#include "screens/documents/stats_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "server/orvo_server.h"
#include "support/fake_clock.h"
#include "utils/clock.h"
#include "support/office_login.h"

namespace {

// One day in milliseconds, 24 * 60 * 60 * 1000, the unit of the createdAt and expiry stamps.
constexpr qint64 kStatsDay = 86400000;

class StatsScreenTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the window, stack and database used below belong to it.
        // The categories are then put back to the built-in ones, so a type tracked by an earlier
        // test can't add a chart here.
        AppStatePageFixture::SetUp();
        CategoryStore::resetToBuiltIns();
        window.resize(1280, 720);
        stack->resize(1280, 720);
    }
    void TearDown() override
    {
        // Stopped after each test, also those that never logged in, and before the base takes down
        // what the page stood on. The test of the failed read has by then stopped it once itself.
        OrvoServer::instance().stop();
        AppStatePageFixture::TearDown();
    }
    // Marks the category called `name` as tracked. The loop works on copies, so the change counts
    // only through addOrUpdate(); a name that matches no category changes nothing and raises no
    // error.
    static void track(const QString& name)
    {
        for (DocCategory category : CategoryStore::categories()) {
            if (category.name == name) {
                category.tracked = true;
                CategoryStore::addOrUpdate(category);
            }
        }
    }
    // Stores one document directly in the database, with `type` serving as its title too. No
    // `personId` makes it a waiting document and a blank `text` an unreadable one. createdAt is
    // set after construction because the month chart goes by it.
    void addDocument(std::optional<qint64> personId, const QString& type, const QString& text,
                     std::optional<qint64> expiry, qint64 createdAt)
    {
        DocumentRecord document(type, QStringLiteral("/yok/belge.pdf"), type,
                                QStringLiteral("belge.pdf"), text, 1, std::nullopt, expiry,
                                personId);
        document.createdAt = createdAt;
        db().documents().insertDocument(document);
    }
    // Loads the state before the page is built, then waits until the page has finished reading. A
    // failed ASSERT leaves only this helper, so the test itself would go on with a page still
    // loading.
    void open()
    {
        QCoro::waitFor(state->load());
        screen = new StatsScreen(*state);
        push(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    }
    // The number on a tile, or an empty string when the page has no such tile. Tests use that
    // empty string to tell a page without tiles from one that shows zero.
    QString tile(const char* name) const
    {
        QWidget* tile = screen->findChild<QWidget*>(QString::fromLatin1(name));
        return tile ? tile->findChild<QLabel*>(QStringLiteral("statCount"))->text() : QString();
    }
    QList<StatsBarChart::Bar> chart(const char* name) const
    {
        return StatsBarChart::shownBars(screen->findChild<QWidget*>(QString::fromLatin1(name)));
    }
    // labels() and counts() split the bars into two lists in drawn order, so an expectation checks
    // the order as well as the values.
    static QStringList labels(const QList<StatsBarChart::Bar>& bars)
    {
        QStringList shown;
        for (const StatsBarChart::Bar& bar : bars) {
            shown.append(bar.label);
        }
        return shown;
    }
    static QList<int> counts(const QList<StatsBarChart::Bar>& bars)
    {
        QList<int> shown;
        for (const StatsBarChart::Bar& bar : bars) {
            shown.append(bar.count);
        }
        return shown;
    }

    // Null until open() or the test itself builds the page.
    StatsScreen* screen = nullptr;
};

TEST_F(StatsScreenTest, AnEmptyArchiveShowsZerosADashNoDataAndSixEmptyMonths)
{
    open();
    keepPicture("stats_empty.png");
    // All six tiles share one width, whatever their caption.
    for (const char* name :
         {"statTotal", "statPersons", "statTypes", "statWaiting", "statExpired", "statSoon"}) {
        EXPECT_EQ(tile(name), QStringLiteral("0")) << name;
        EXPECT_EQ(screen->findChild<QWidget*>(QString::fromLatin1(name))->width(), 108) << name;
    }
    // A share of no documents has no percentage, so a dash stands there and not %0.
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("readableText"))->text(),
              QStringLiteral("-"));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("typeChartEmpty"))->text(),
              QStringLiteral("Veri yok."));
    // The month chart still draws its six months with nothing stored, unlike the type chart, which
    // gives way to a sentence. Its scale ends at 1, as 1.2 times a highest count of 0 would leave
    // no height at all.
    EXPECT_EQ(counts(chart("monthChart")), (QList<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(
        StatsBarChart::scaleTop(screen->findChild<QWidget*>(QStringLiteral("monthChart"))), 1.0);
    // The card is absent from the page, not just hidden.
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("missingCard")), nullptr);
}

TEST_F(StatsScreenTest, AFullArchiveShowsItsFiguresAndCharts)
{
    // Noon on 10 January 2026 stands still for the whole test, so the expiry limits can be hit to
    // the millisecond and the six months reach back over the turn of the year.
    const FakeClock clock(QDateTime(QDate(2026, 1, 10), QTime(12, 0)));
    const qint64 now = clock.now();
    track(QStringLiteral("Periyodik Muayene"));
    const qint64 ali =
        *db().persons()
             .insertEmployee(Employee(QStringLiteral("Ali Kaya"), QStringLiteral("calisan")))
             .id;
    db().persons().insertEmployee(Employee(QStringLiteral("Beta Yapı"), QStringLiteral("musteri")));
    // Nine types, the n-th with n documents; "Tip 1" is the smallest and drops out.
    for (int n = 1; n <= 9; ++n) {
        for (int i = 0; i < n; ++i) {
            // Each type lies 31 days further back than the one before: "Tip 1" on 10 December,
            // "Tip 5" on 8 August, "Tip 6" on 8 July and so before the first month shown. None
            // falls in January.
            addDocument(ali, QStringLiteral("Tip %1").arg(n), QStringLiteral("metin"), std::nullopt,
                        now - qint64(n) * 31 * kStatsDay);
        }
    }
    // One expires exactly now ("soon"), one a moment before (expired); one waits, unread.
    addDocument(ali, QStringLiteral("Periyodik Muayene"), QStringLiteral("metin"), now, now);
    addDocument(ali, QStringLiteral("Tip 9"), QStringLiteral("metin"), now - 1, now);
    addDocument(std::nullopt, QStringLiteral("Tip 9"), QStringLiteral("  "), std::nullopt, now);
    open();
    keepPicture("stats_full.png");

    // 1 + 2 + ... + 9 makes 45, and the three documents added singly bring it to 48. They add just
    // one new type to the nine, hence 10.
    EXPECT_EQ(tile("statTotal"), QStringLiteral("48"));
    EXPECT_EQ(tile("statPersons"), QStringLiteral("2"));
    EXPECT_EQ(tile("statTypes"), QStringLiteral("10"));
    EXPECT_EQ(tile("statWaiting"), QStringLiteral("1"));
    EXPECT_EQ(tile("statExpired"), QStringLiteral("1"));
    EXPECT_EQ(tile("statSoon"), QStringLiteral("1"));
    // The text of two spaces counts as unread, which leaves 47 of 48, or 97.9 percent, rounded to
    // 98.
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("readableText"))->text(),
              QStringLiteral("%98 (47 / 48)"));

    // Eight bars at most, largest first. "Tip 9" has its own 9 documents and the 2 added later;
    // "Tip 1" and "Periyodik Muayene", with one each, find no place.
    const QList<StatsBarChart::Bar> types = chart("typeChart");
    EXPECT_EQ(labels(types), (QStringList{QStringLiteral("Tip 9"), QStringLiteral("Tip 8"),
                                          QStringLiteral("Tip 7"), QStringLiteral("Tip 6"),
                                          QStringLiteral("Tip 5"), QStringLiteral("Tip 4"),
                                          QStringLiteral("Tip 3"), QStringLiteral("Tip 2")}));
    EXPECT_EQ(types.first().count, 11);
    // The scale ends a fifth above the highest bar, here at 13.2.
    EXPECT_DOUBLE_EQ(
        StatsBarChart::scaleTop(screen->findChild<QWidget*>(QStringLiteral("typeChart"))),
        1.2 * 11);

    // In January the months run from August to January.
    EXPECT_EQ(labels(chart("monthChart")),
              (QStringList{QStringLiteral("Ağu"), QStringLiteral("Eyl"), QStringLiteral("Eki"),
                           QStringLiteral("Kas"), QStringLiteral("Ara"), QStringLiteral("Oca")}));
    // The three documents stamped `now` are the only ones in January.
    EXPECT_EQ(counts(chart("monthChart")).last(), 3);

    // Beta has no check; Ali has one.
    ASSERT_NE(screen->findChild<QWidget*>(QStringLiteral("missingCard")), nullptr);
    // Bars here count persons lacking a tracked type, so the one for "Periyodik Muayene" stands
    // for Beta. Ali's check expires this very moment and still counts as present.
    EXPECT_EQ(labels(chart("missingChart")), (QStringList{QStringLiteral("Periyodik Muayene")}));
    EXPECT_EQ(counts(chart("missingChart")), (QList<int>{1}));
}

// A type's name is drawn under its bar as typed: the chart reads its labels as markup, and a
// name holding tags or an ampersand would otherwise lose them or load what they point to.
TEST_F(StatsScreenTest, ATypeNameIsDrawnUnderItsBarAsTyped)
{
    // Tags, an entity that is already escaped, and an image. Read as markup, the first would come
    // out as "Ek Tip" and the second with a bare ampersand.
    const QStringList names{QStringLiteral("<b>Ek</b> Tip"), QStringLiteral("A&amp;B <i>"),
                            QStringLiteral("<img src=\"x.png\">")};
    for (const QString& name : names) {
        addDocument(std::nullopt, name, QStringLiteral("metin"), std::nullopt, Clock::nowMs());
    }
    open();
    auto* view = screen->findChild<QGraphicsView*>(QStringLiteral("typeChart"));
    ASSERT_NE(view, nullptr);
    // toPlainText() gives what is left after the markup is read, so a name matches only if it was
    // escaped before it reached the text item.
    QStringList drawn;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) {
            drawn.append(text->toPlainText());
        }
    }
    for (const QString& name : names) {
        EXPECT_TRUE(drawn.contains(name))
            << name.toStdString() << " among " << drawn.join(QStringLiteral(" | ")).toStdString();
    }
    // The bars themselves carry the raw names; escaping belongs to the drawing alone.
    EXPECT_EQ(labels(chart("typeChart")).size(), names.size());
    for (const QString& name : names) {
        EXPECT_TRUE(labels(chart("typeChart")).contains(name)) << name.toStdString();
    }
}

// Persons that could not be read are not counted as none: while they stay unread, though the
// documents were read again since, the page says why instead of its tiles, and "Tekrar Dene"
// reads them.
TEST_F(StatsScreenTest, UnreadPersonsShowWhyInsteadOfNoPersons)
{
    db().persons().insertEmployee(Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
    // Renaming the table makes each read of persons fail while Ali's row survives for the second
    // attempt. The state made next loads only after this, so it never held him.
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    state = std::make_unique<AppState>();
    QCoro::waitFor(state->load());
    // A document stored meanwhile has the documents read again, the persons not.
    addDocument(std::nullopt, QStringLiteral("Bordro"), QString(), std::nullopt, Clock::nowMs());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->documentsUnreadReason(); }));
    ASSERT_TRUE(state->personsUnread().has_value());
    screen = new StatsScreen(*state);
    push(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    const QWidget* failurePage = screen->findChild<QWidget*>(QStringLiteral("statsError"));
    ASSERT_NE(failurePage, nullptr);
    EXPECT_TRUE(failurePage->isVisible());
    EXPECT_EQ(screen->errorText(), *state->personsUnread());
    // An empty string here means that the tile is missing, not that it counts zero.
    EXPECT_EQ(tile("statPersons"), QString());

    // The table must be back before the button is pressed, or the new read would fail like the
    // first.
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
    auto* retry = screen->findChild<QPushButton*>(QStringLiteral("statsErrorRetry"));
    ASSERT_NE(retry, nullptr);
    retry->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile("statPersons") == QStringLiteral("1"); }));
    EXPECT_EQ(tile("statTotal"), QStringLiteral("1"));
}

TEST_F(StatsScreenTest, AFailedReadShowsWhyInsteadOfTheSpinner)
{
    ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
    open();
    // The first read works, so the failure below has to replace a page that already shows figures.
    EXPECT_EQ(tile("statTotal"), QStringLiteral("0"));
    OrvoServer::instance().stop();
    screen->reload();
    // Twenty seconds instead of the usual five, as a read from a stopped server may take longer to
    // give up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 20000));
    const QWidget* failurePage = screen->findChild<QWidget*>(QStringLiteral("statsError"));
    ASSERT_NE(failurePage, nullptr);
    EXPECT_TRUE(failurePage->isVisible());
    EXPECT_FALSE(screen->errorText().isEmpty());
    keepPicture("stats_error.png");
}

}  // namespace
