/*
 * Runs the consistency check page against a real database in which linked cash entries, account
 * movements and invoices were made to disagree. Tests plant the records first, then open() shows
 * the page and waits for its first scan. From there they click fixes, wait on the scanned and
 * fixFinished signals, and compare the issue model with the tables. Some tests write while the
 * page is out of sight or make a fix or a scan fail. The last test uses the issue model alone,
 * without a page or a database.
 */
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

#include "operations/data_changes.h"
#include "screens/dashboard/dashboard_fixture.h"
#include "screens/settings/consistency_check_screen.h"
#include "screens/settings/consistency_issue_delegate.h"
#include "screens/settings/consistency_issue_model.h"
#include "screens/shell/screen_shot.h"
#include "support/db_probe.h"
#include "widgets/snack_bar.h"

namespace {

// The check over a real file with planted mismatches, pushed on the program's page stack.
class ConsistencyCheckScreenTest : public DashboardFixture {
protected:
    void SetUp() override
    {
        DashboardFixture::SetUp();
        book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez Kasa")));
        // The id is set by the insert; it is dereferenced unchecked because the rest of the
        // fixture cannot work without a person.
        person =
            *db().persons()
                 .insertEmployee(Employee(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri")))
                 .id;
    }

    static DatabaseHelper& db() { return DatabaseHelper::instance(); }
    static SqliteDatabase& sql() { return db().database(); }

    // Writes the row straight into the table, so the caller decides on amount and time, and no
    // linked movement is created beside it.
    qint64 addEntry(double amount, qint64 ts)
    {
        CashEntry entry(book, amount, true, QStringLiteral("Tahsilat"));
        entry.ts = ts;
        return sql().insert(QStringLiteral("cash_entries"), entry.toMap());
    }
    qint64 addMovement(double amount, std::optional<qint64> cashEntryId)
    {
        CariHareket movement(person, CariHareketTuru::odeme, amount, {});
        // A fixed time that differs from those of the planted entries (7000 and 8000), so a repair
        // that copies the entry's time can be seen.
        movement.ts = 1000;
        movement.cashEntryId = cashEntryId;
        return sql().insert(QStringLiteral("cari_hareketleri"), movement.toMap());
    }
    // A cash mismatch, an orphan movement and an unnumbered invoice whose debt is gone.
    void plantThree()
    {
        // The entry says 1500 and the movement linked to it says 1200: the amount mismatch, which
        // is listed first.
        const qint64 edited = addEntry(1500, 7000);
        mismatch = addMovement(1200, edited);
        const qint64 removed = addEntry(250, 8000);
        orphan = addMovement(250, removed);
        // Deleted by id directly in the table after the movement was linked to it. The movement
        // stays behind and points at an entry that no longer exists.
        sql().deleteById(QStringLiteral("cash_entries"), removed);
        AlisFaturasi invoice(person, 300, 5000);
        // No movement has this id; the two planted ones get small ids from the database.
        invoice.cariHareketId = 9999;
        sql().insert(QStringLiteral("alis_faturalari"), invoice.toMap());
    }

    ConsistencyCheckScreen* open()
    {
        auto* screen = new ConsistencyCheckScreen;
        // Both spies are attached before the page is shown, since the first scan may finish before
        // show() returns. Each open() replaces them, so the counts start from zero for every new
        // page.
        scanned = std::make_unique<QSignalSpy>(screen, &ConsistencyCheckScreen::scanned);
        fixed = std::make_unique<QSignalSpy>(screen, &ConsistencyCheckScreen::fixFinished);
        show(screen, 1000);
        // EXPECT is used because the ASSERT macros need a function that returns void, and this one
        // returns the page.
        EXPECT_TRUE(reached(*scanned, 1));
        return screen;
    }

    // The signal's n-th emission, which may already have come inside the click.
    static bool reached(QSignalSpy& spy, int count)
    {
        // Compares the total count instead of using the spy's own wait(), which waits for a
        // further emission and would time out if the expected one had come already.
        return QTest::qWaitFor([&spy, count] { return spy.count() >= count; }, 10000);
    }

    static void clickFix(ConsistencyCheckScreen* screen, int row)
    {
        // The fix button is an area within the card, not a widget that could be clicked by name.
        // The click therefore goes to the list's viewport at the centre of the rectangle the
        // delegate computes for that card.
        auto* list = screen->findChild<QListView*>(QStringLiteral("consistencyList"));
        const QRect card = list->visualRect(screen->model()->index(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          ConsistencyIssueDelegate::fixRect(card).center());
    }

    // At the size a user's window has; only when screenshots are asked for.
    void shoot(const QString& name)
    {
        if (qEnvironmentVariableIsEmpty("ORVANTA_SCREENSHOT_DIR")) {
            return;
        }
        window.resize(1280, 720);
        root->resize(window.size());
        saveScreenShot(&window, name);
    }

    qint64 book = 0;
    qint64 person = 0;
    qint64 mismatch = 0;
    qint64 orphan = 0;
    std::unique_ptr<QSignalSpy> scanned;
    std::unique_ptr<QSignalSpy> fixed;
};

TEST_F(ConsistencyCheckScreenTest, LinkedRecordsThatAgreeShowThatAllIsConsistent)
{
    // The amounts differ by 0.0005 and the times are 1 and 1000, yet nothing is reported: so small
    // a difference in amount is tolerated, and a differing time alone is no issue.
    const qint64 entry = addEntry(100.0005, 1);
    addMovement(100, entry);
    ConsistencyCheckScreen* screen = open();
    EXPECT_FALSE(screen->isScanning());
    auto* allGood = findIn<QWidget>(screen, "consistencyAllGood");
    EXPECT_TRUE(allGood->isVisible());
    QStringList shown;
    for (QLabel* label : allGood->findChildren<QLabel*>()) {
        shown.append(label->text());
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Her şey tutarlı")));
    EXPECT_EQ(findIn<QToolButton>(screen, "consistencyRescan")->toolTip(),
              QStringLiteral("Yeniden tara"));
}

TEST_F(ConsistencyCheckScreenTest, FixAllRepairsTheTwoFixableIssuesInOrderAndLeavesTheThird)
{
    plantThree();
    ConsistencyCheckScreen* screen = open();
    ConsistencyIssueModel* model = screen->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(findIn<QLabel>(screen, "consistencySummaryTitle")->text(),
              QStringLiteral("3 tutarsızlık bulundu"));
    EXPECT_EQ(findIn<QLabel>(screen, "consistencySummarySubtitle")->text(),
              QStringLiteral("2 tanesi otomatik düzeltilebilir"));
    EXPECT_TRUE(model->index(0)
                    .data(ConsistencyIssueModel::DetailRole)
                    .toString()
                    .contains(QStringLiteral("Kasa: ₺1500.00, Cari: ₺1200.00")));
    // The order is mismatch, orphan, invoice. The invoice comes last and has no fix, so 3 issues
    // are found and 2 of them can be repaired.
    EXPECT_EQ(model->index(2).data().toString(), QStringLiteral("Yetim fatura referansı"));
    EXPECT_FALSE(model->index(2).data(ConsistencyIssueModel::HasFixRole).toBool());
    shoot(QStringLiteral("consistency_three_issues"));

    auto* fixAll = findIn<QPushButton>(screen, "consistencyFixAll");
    EXPECT_EQ(fixAll->text(), QStringLiteral("Tümünü Düzelt"));
    QTest::mouseClick(fixAll, Qt::LeftButton);
    // The signal comes after the rescan that follows the fixes, so the model can be read straight
    // away.
    ASSERT_TRUE(reached(*fixed, 1));
    EXPECT_FALSE(screen->isFixingAll());
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0).data().toString(), QStringLiteral("Yetim fatura referansı"));
    EXPECT_EQ(findIn<QLabel>(screen, "consistencySummaryTitle")->text(),
              QStringLiteral("1 tutarsızlık bulundu"));
    EXPECT_FALSE(fixAll->isVisible());
    EXPECT_FALSE(findIn<QLabel>(screen, "consistencySummarySubtitle")->isVisible());

    const auto repaired = sql().queryOne<CariHareket>(
        QStringLiteral("SELECT * FROM cari_hareketleri WHERE id = ?"), {mismatch});
    ASSERT_TRUE(repaired.has_value());
    // The cash entry is taken as the truth: the movement goes from 1200 to its 1500 and from time
    // 1000 to its 7000.
    EXPECT_EQ(repaired->amount, 1500);
    EXPECT_EQ(repaired->ts, 7000);
    // Two movements were planted. The mismatched one is corrected in place and the orphan is
    // deleted, which leaves one.
    EXPECT_EQ(DbProbe::count(QStringLiteral("cari_hareketleri")), 1);
    // The deletion belongs to the second of the two fixes, so its line is the one expected last in
    // the log.
    EXPECT_EQ(DbProbe::activityLines().last().first, QStringLiteral("Cari hareket silindi"));
}

TEST_F(ConsistencyCheckScreenTest, DuzeltOnACardFixesThatIssueAndRescans)
{
    plantThree();
    ConsistencyCheckScreen* screen = open();
    ASSERT_EQ(screen->model()->rowCount(), 3);
    // The orphan's card.
    clickFix(screen, 1);
    ASSERT_TRUE(reached(*fixed, 1));
    ASSERT_EQ(screen->model()->rowCount(), 2);
    EXPECT_EQ(screen->model()->index(0).data().toString(),
              QStringLiteral("Kasa/Cari tutar uyuşmazlığı"));
    EXPECT_FALSE(screen->model()->anyRunning());
    EXPECT_EQ(DbProbe::count(QStringLiteral("cari_hareketleri")), 1);

    // The card without a fix takes the click as a plain row click.
    const int before = int(fixed->count());
    // With the orphan gone, row 1 is now the invoice. The click lands where a fix button would be,
    // and fixFinished must not come again.
    clickFix(screen, 1);
    // An absent signal cannot be waited for, so the event loop is given a short time in which a
    // wrong one would show up.
    QTest::qWait(50);
    EXPECT_EQ(fixed->count(), before);
}

// A write made elsewhere while the check is out of sight (a page over it, the window in the
// tray) is not scanned then, and is found once the check is seen again.
TEST_F(ConsistencyCheckScreenTest, AMismatchMadeWhileThePageIsOutOfSightIsFoundOnTheReturn)
{
    struct Case {
        const char* label;
        std::function<void()> leave;
        std::function<void()> back;
    };
    const Case cases[] = {
        {"a page over it", [this] { root->push(new QWidget); }, [this] { root->pop(); }},
        {"the window hidden", [this] { window.hide(); }, [this] { window.show(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The second case runs in the same database, where the three issues planted by the first
        // are still present. All three tables are emptied so that the new page starts with no
        // issue.
        sql().execute(QStringLiteral("DELETE FROM cari_hareketleri"));
        sql().execute(QStringLiteral("DELETE FROM cash_entries"));
        sql().execute(QStringLiteral("DELETE FROM alis_faturalari"));
        ConsistencyCheckScreen* screen = open();
        ASSERT_EQ(screen->model()->rowCount(), 0);
        c.leave();
        plantThree();
        // Announced by hand as any writer elsewhere would do it. The page hears it while hidden
        // and must put the scan off: the count stays at 1 until the page is seen again.
        emit DataChanges::instance().changed({QStringLiteral("cash_entries")});
        QTest::qWait(50);
        EXPECT_EQ(scanned->count(), 1);
        c.back();
        ASSERT_TRUE(reached(*scanned, 2));
        EXPECT_EQ(screen->model()->rowCount(), 3);
        // Takes the check off the stack so that the next case starts from the same pages as this
        // one.
        root->pop();
    }
}

TEST_F(ConsistencyCheckScreenTest, AFailedFixAndAFailedScanShowTheirReasons)
{
    plantThree();
    ConsistencyCheckScreen* screen = open();
    // The mismatch is repaired by an UPDATE of this table, which the trigger aborts. Reading is
    // not affected, so the issue stays listed and just its fix fails.
    sql().execute(
        QStringLiteral("CREATE TRIGGER block_fix BEFORE UPDATE ON cari_hareketleri BEGIN "
                       "SELECT RAISE(ABORT, 'kilitli'); END"));
    clickFix(screen, 0);
    ASSERT_TRUE(reached(*fixed, 1));
    EXPECT_NE(SnackBar::current(screen), nullptr);
    EXPECT_FALSE(screen->model()->anyRunning());
    // No rescan followed; the issue is still listed.
    EXPECT_EQ(screen->model()->rowCount(), 3);
    sql().execute(QStringLiteral("DROP TRIGGER block_fix"));

    // With the table renamed the scan's query fails. The scanned signal still comes after a failed
    // scan, which is why the same wait serves for both outcomes.
    sql().execute(QStringLiteral("ALTER TABLE cari_hareketleri RENAME TO gone"));
    auto* rescan = findIn<QToolButton>(screen, "consistencyRescan");
    QTest::mouseClick(rescan, Qt::LeftButton);
    ASSERT_TRUE(reached(*scanned, 2));
    EXPECT_TRUE(findIn<QWidget>(screen, "consistencyError")->isVisible());
    // The button has to stay usable, as a new scan is the way out of the error state.
    EXPECT_TRUE(rescan->isEnabled());
    shoot(QStringLiteral("consistency_error"));
    sql().execute(QStringLiteral("ALTER TABLE gone RENAME TO cari_hareketleri"));
    QTest::mouseClick(rescan, Qt::LeftButton);
    ASSERT_TRUE(reached(*scanned, 3));
    // The lookup finds nothing at all, so the error view is removed after a good scan and not
    // merely hidden.
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("consistencyError")), nullptr);
    EXPECT_EQ(screen->model()->rowCount(), 3);
}

// A running fix marks its own card only, and a new scan's cards start unmarked even where the
// old fix still runs.
TEST(ConsistencyIssueModelTest, ARunningFixMarksOnlyItsIssueOfTheScanItStartedFrom)
{
    const auto issue = [](const char* title) {
        return ConsistencyIssue{QString::fromUtf8(title), {}, {}, ConsistencyFix{}};
    };
    ConsistencyIssueModel model;
    model.setIssues({issue("bir"), issue("iki"), issue("üç")});
    // A token names one issue of one scan. Row numbers would not do, since a rescan can put
    // another issue in the same row while a fix is still running.
    const quint64 second = model.tokenAt(1);
    model.setRunning(second, true);
    const auto running = [&model] {
        QList<bool> marks;
        for (int row = 0; row < model.rowCount(); ++row) {
            marks.append(model.index(row).data(ConsistencyIssueModel::RunningRole).toBool());
        }
        return marks;
    };
    // The parentheses keep the commas of the braced list from being read as further macro
    // arguments.
    EXPECT_EQ(running(), (QList<bool>{false, true, false}));
    EXPECT_TRUE(model.anyRunning());

    model.setIssues({issue("bir"), issue("iki")});
    // "iki" is in row 1 again, but under a new token. The old one finds no row, so a fix that ends
    // late cannot touch the new cards.
    EXPECT_EQ(model.rowOf(second), -1);
    EXPECT_EQ(running(), (QList<bool>{false, false}));
    model.setRunning(model.tokenAt(0), true);
    EXPECT_EQ(running(), (QList<bool>{true, false}));
}

}  // namespace
