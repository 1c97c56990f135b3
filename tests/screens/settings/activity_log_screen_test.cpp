/*
 * Checks the activity log in two parts: the icon picked from an action's wording, and the page
 * that lists, reloads and clears the entries. For the page, log() writes rows straight into the
 * table with times chosen by the test, and open() then pushes the page and waits for its read, so
 * rows go in before open(). The tests look at the list model, the empty line, the failure text and
 * the clear button, and count the table's rows to tell what is shown from what is stored.
 */
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "screens/settings/activity_log_model.h"
#include "screens/settings/activity_log_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "support/db_probe.h"
#include "support/local_time_zone.h"
#include "support/modal_driver.h"
#include "utils/friendly_error.h"

namespace {

// Both are plain literals: the action is UTF-8 for its Turkish letters, the icon name is ASCII.
// The test converts each accordingly.
struct IconCase {
    const char* action;
    const char* icon;
};

class ActivityIconTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(ActivityIconTest, FirstMatchingWordChoosesTheIcon)
{
    EXPECT_EQ(ActivityLogModel::iconFor(QString::fromUtf8(GetParam().action)),
              QString::fromLatin1(GetParam().icon));
}

// The order of the words decides when several match. "Kasa hareketi silindi" holds both "Kasa" and
// "silindi" and gets delete_forever, so the deletion is tried first; with "eklendi" in its place
// the same entry gets payments. "Gelir eklendi" matches none of the words and falls back to
// history.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActivityIconTest,
    ::testing::Values(
        IconCase{"İçe aktarma tamamlandı", "download"}, IconCase{"Çöpe taşındı", "delete_outline"},
        // "Çöp" comes before "silindi".
        IconCase{"Çöpten geri alındı", "delete_outline"},
        IconCase{"Çöpten silindi", "delete_outline"}, IconCase{"Kalıcı silindi", "delete_forever"},
        IconCase{"Yeni sürüm eklendi", "layers"},
        IconCase{"Belgeler yeniden sınıflandırıldı", "auto_fix_high"},
        IconCase{"Cari hareket eklendi", "account_balance_wallet"},
        IconCase{"Kasa hareketi silindi", "delete_forever"},
        IconCase{"Kasa hareketi eklendi", "payments"}, IconCase{"Gelir eklendi", "history"},
        // Letter case counts.
        IconCase{"içe aktarma", "history"}, IconCase{"kasa", "history"}));

class ActivityLogScreenTest : public AppStatePageFixture {
protected:
    // The arguments come as action, actor, detail, while the columns are bound as ts, action,
    // detail, actor. Keep the two orders apart when changing either: actor and detail are both
    // strings, so a swap would compile.
    void log(const QString& action, const QString& actor, const QString& detail, qint64 ts)
    {
        db().database().execute(QStringLiteral("INSERT INTO activity_log (ts, action, detail, "
                                               "actor) VALUES (?, ?, ?, ?)"),
                                {ts, action, detail, actor});
    }
    // A moment in March 2026 in local time, as milliseconds since the epoch. The zone member fixes
    // what local means, so at(20, 14, 5) is shown as 14:05 whatever the machine's own zone.
    static qint64 at(int day, int hour, int minute)
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute)).toMSecsSinceEpoch();
    }

    // Returns void so that ASSERT can be used. A timeout ends only this function, though; the test
    // that called it goes on, with the failure recorded.
    void open()
    {
        screen = new ActivityLogScreen(*state);
        push(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    }

    QAbstractItemModel* model() { return findIn<QListView>(screen, "activityList")->model(); }
    QToolButton* clearButton() { return findIn<QToolButton>(screen, "clearLogButton"); }
    bool showsEmptyLine() { return findIn<QLabel>(screen, "activityEmpty")->isVisible(); }

    // As a member it is set up before SetUp runs and lasts until after TearDown, so writing and
    // showing times use the same zone.
    LocalTimeZone zone{"Europe/Istanbul"};
    // Turns null by itself when the page is destroyed, so it does not dangle once the page stack
    // is gone.
    QPointer<ActivityLogScreen> screen;
};

TEST_F(ActivityLogScreenTest, EmptyLogShowsTheLineAndNoClearAction)
{
    open();
    EXPECT_TRUE(showsEmptyLine());
    EXPECT_EQ(findIn<QLabel>(screen, "activityEmpty")->text(), QStringLiteral("Henüz işlem yok."));
    EXPECT_FALSE(clearButton()->isVisible());
    keepPicture("activity_log_empty.png");
}

TEST_F(ActivityLogScreenTest, AnUnreadableLogSaysWhyInsteadOfSayingThereIsNone)
{
    log(QStringLiteral("Gelir eklendi"), QStringLiteral("Sahip"), QString(), at(18, 9, 0));
    // Without its table the page's read fails with SQLITE_ERROR. The name is put back as soon as
    // that read is over, so that the retry further down can succeed.
    db().database().execute(QStringLiteral("ALTER TABLE activity_log RENAME TO gone"));
    open();
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO activity_log"));
    // A failed read must not look like an empty log, and it offers nothing to clear even though an
    // entry is stored.
    EXPECT_FALSE(showsEmptyLine());
    EXPECT_FALSE(clearButton()->isVisible());
    QWidget* failure = findIn<QWidget>(screen, "activityError");
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(findIn<QLabel>(failure, "emptyStateMessage")->text(),
              databaseErrorSentence(SQLITE_ERROR));

    // "Tekrar Dene" reads the log again, now readable: the entry shows, and so does the clearing.
    auto* retry = findIn<QPushButton>(screen, "activityErrorRetry");
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return findIn<QListView>(screen, "activityList")->isVisible(); }, 3000));
    EXPECT_EQ(model()->rowCount(), 1);
    EXPECT_TRUE(clearButton()->isVisible());
}

TEST_F(ActivityLogScreenTest, RowsShowActionIconActorDetailAndLocalTimeNewestFirst)
{
    // Written in the order 18, 20, 19 March, so sorting by time and sorting by insertion give
    // different lists. Only sorting by time puts the 20th on top.
    log(QStringLiteral("Gelir eklendi"), QStringLiteral("Sahip"), QString(), at(18, 9, 0));
    log(QStringLiteral("Kalıcı silindi"), QStringLiteral("ayse"), QStringLiteral("Eski Fatura"),
        at(20, 14, 5));
    log(QStringLiteral("Çöpten geri alındı"), QStringLiteral("Sahip"), QStringLiteral("Ehliyet"),
        at(19, 23, 59));
    open();

    ASSERT_EQ(model()->rowCount(), 3);
    const auto row = [&](int r, int role) { return model()->index(r, 0).data(role).toString(); };
    EXPECT_EQ(row(0, Qt::DisplayRole), QStringLiteral("Kalıcı silindi"));
    // Actor and detail are joined with a dot between them.
    EXPECT_EQ(row(0, ActivityLogModel::SubtitleRole), QStringLiteral("ayse · Eski Fatura"));
    EXPECT_EQ(row(0, ActivityLogModel::TimeRole), QStringLiteral("20.03.2026 14:05"));
    EXPECT_EQ(row(0, ActivityLogModel::IconRole), QStringLiteral("delete_forever"));
    EXPECT_EQ(row(1, Qt::DisplayRole), QStringLiteral("Çöpten geri alındı"));
    EXPECT_EQ(row(1, ActivityLogModel::IconRole), QStringLiteral("delete_outline"));
    // One minute before midnight: a zone shifted forward would show the next day, one shifted back
    // an earlier hour.
    EXPECT_EQ(row(1, ActivityLogModel::TimeRole), QStringLiteral("19.03.2026 23:59"));
    // Without a detail the actor stands alone.
    EXPECT_EQ(row(2, ActivityLogModel::SubtitleRole), QStringLiteral("Sahip"));
    EXPECT_EQ(row(2, ActivityLogModel::IconRole), QStringLiteral("history"));
    EXPECT_TRUE(clearButton()->isVisible());
    EXPECT_EQ(clearButton()->toolTip(), QStringLiteral("Geçmişi temizle"));
    keepPicture("activity_log.png");
}

TEST_F(ActivityLogScreenTest, OnlyTheNewest200AreListedAndTheRestStayStored)
{
    // Entries lie one minute apart, so entry 204 is the newest and takes row 0. Row 199 then holds
    // 204 - 199 = 5, and entries 0 to 4 fall outside the limit.
    for (int i = 0; i < 205; ++i) {
        log(QStringLiteral("İşlem %1").arg(i), QStringLiteral("Sahip"), QString(),
            at(1, 8, 0) + i * 60000LL);
    }
    open();
    ASSERT_EQ(model()->rowCount(), 200);
    EXPECT_EQ(model()->index(0, 0).data().toString(), QStringLiteral("İşlem 204"));
    EXPECT_EQ(model()->index(199, 0).data().toString(), QStringLiteral("İşlem 5"));
    // The limit concerns what is read for the list; opening the page deletes none of the older
    // entries.
    EXPECT_EQ(DbProbe::count(QStringLiteral("activity_log")), 205);
}

TEST_F(ActivityLogScreenTest, ClearingEmptiesTheLogOnlyAfterYesAndWritesNothing)
{
    log(QStringLiteral("Gelir eklendi"), QStringLiteral("Sahip"), QStringLiteral("Kira"),
        at(18, 9, 0));
    log(QStringLiteral("Kasa hareketi eklendi"), QStringLiteral("Sahip"), QString(), at(18, 10, 0));
    open();

    // The first round answers no, and both the table and the list must keep their two rows.
    ModalDriver no([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("confirmNoButton"))->click();
    });
    QTest::mouseClick(clearButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !no.seen().isEmpty(); }));
    EXPECT_EQ(DbProbe::count(QStringLiteral("activity_log")), 2);
    EXPECT_EQ(model()->rowCount(), 2);

    // The title, warning and button text are compared while the dialog is open, before the click
    // that closes it.
    ModalDriver yes([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmTitle"))->text(),
                  QStringLiteral("İşlem geçmişi temizlensin mi?"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
                  QStringLiteral("TÜM işlem geçmişi kalıcı olarak silinecek. Bu, denetim "
                                 "izinizdir — bu işlem geri alınamaz."));
        auto* button = dialog->findChild<QPushButton*>(QStringLiteral("confirmYesButton"));
        EXPECT_EQ(button->text(), QStringLiteral("Temizle"));
        button->click();
    });
    QTest::mouseClick(clearButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsEmptyLine(); }));
    EXPECT_EQ(yes.seen(), QStringLiteral("ConfirmDialog"));
    // Zero, not one: the clearing leaves no entry about itself.
    EXPECT_EQ(DbProbe::count(QStringLiteral("activity_log")), 0);
    EXPECT_FALSE(clearButton()->isVisible());
    keepPicture("activity_log_cleared.png");
}

}  // namespace
