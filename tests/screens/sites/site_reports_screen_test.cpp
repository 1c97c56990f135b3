/*
 * Drives the site diary's list over a real page stack and database. A test stores its reports
 * first and then calls openList(), which loads the state, pushes the screen and waits for its
 * first load to end. From there it reads the rows in model order and acts through the card's menu,
 * through mouse clicks or by calling the screen itself. Exports are coroutines that are either
 * awaited at once or held open while the window is looked at. The client tests log in to the
 * office before openList(), and TearDown() stops the server ahead of the fixture's own clean-up.
 */
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>

#include <gtest/gtest.h>

#include "data/remote_file_cache.h"
#include "engine/report_service.h"
#include "models/user_role.h"
#include "screens/shell/screen_shot.h"
#include "screens/sites/site_report_card_delegate.h"
#include "screens/sites/site_report_editor.h"
#include "screens/sites/site_report_thumbnails.h"
#include "screens/sites/site_reports_screen.h"
#include "screens/sites/sites_fixture.h"
#include "server/orvo_server.h"
#include "services/storage_layout.h"
#include "support/office_login.h"
#include "support/pdf_probe.h"
#include "support/pipe_gate.h"
#include "support/recording_url_channel.h"
#include "utils/app_paths.h"
#include "utils/friendly_error.h"
#include "widgets/empty_state.h"
#include "widgets/pdf_ready_sheet.h"
#include "widgets/progress_dialog.h"
#include "widgets/record_table_model.h"

namespace {

class SiteReportsScreenTest : public SitesFixture {
protected:
    void TearDown() override
    {
        // Stopped before the base class clears the session and takes down its own part, so that
        // the server is not left running over a fixture that is half gone. It runs after each
        // test, whether or not that test logged in.
        OrvoServer::instance().stop();
        SitesFixture::TearDown();
    }
    void openList()
    {
        // The state is loaded to its end before the screen is built on it.
        QCoro::waitFor(state->load());
        list = new SiteReportsScreen(*state);
        push(list);
        // A failed ASSERT returns from this helper only; the calling test goes on with a list that
        // is still loading.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !list->isLoading(); }));
    }
    // Gives the names in model order, so comparing them checks the sorting as well as the content.
    QStringList shownSites() const
    {
        QStringList sites;
        for (const SiteReport& report : list->model()->rows()) {
            sites.append(report.siteName);
        }
        return sites;
    }
    // The entries of the card's menu, by object name.
    QStringList menuEntries(const SiteReport& report)
    {
        QStringList names;
        for (const PopupAction& action : list->menuOf(report)) {
            names.append(action.name);
        }
        return names;
    }
    void trigger(const SiteReport& report, const char* entry)
    {
        // Kept in a local so that both iterators belong to one list, which also lives until the
        // action has run.
        const QList<PopupAction> actions = list->menuOf(report);
        const auto action = std::find_if(actions.cbegin(), actions.cend(), [entry](const auto& a) {
            return a.name == QLatin1String(entry);
        });
        // An entry the menu does not have stops the helper here, before the end iterator would be
        // dereferenced, and prints the name that was asked for.
        ASSERT_NE(action, actions.cend()) << entry;
        action->run();
    }

    // Turns null when the screen is deleted, so a test can't be left with a dangling pointer.
    QPointer<SiteReportsScreen> list;
};

TEST_F(SiteReportsScreenTest, CardsShowNewestDayFirstWithTheirChips)
{
    // No name, weather, crew or photos: this row shows what the card falls back to, the title
    // "Proje" and the single chip "0 kişi".
    SiteReport bare(QString(), noonOf(QDate(2026, 3, 7)), QString(), {}, QString());
    bare.latitude = 41.0;  // half a position is no position
    db().site().insertSiteReport(bare);
    // The days go in as 7, 5 and 6 March, so the expected order 7, 6, 5 is neither the order of
    // insertion nor its reverse.
    SiteReport full =
        storedReport(QStringLiteral("Villa"), QDate(2026, 3, 5),
                     {picture(QStringLiteral("a.png")), picture(QStringLiteral("b.png"))});
    // storedReport() takes no position, so it is set on the returned copy and written back with an
    // update of the same row.
    full.latitude = 41.0082;
    full.longitude = 28.9784;
    db().site().updateSiteReport(full);
    storedReport(QStringLiteral("Okul"), QDate(2026, 3, 6));
    openList();

    EXPECT_EQ(shownSites(),
              (QStringList{QString(), QStringLiteral("Okul"), QStringLiteral("Villa")}));
    const QList<SiteReport>& rows = list->model()->rows();
    EXPECT_EQ(SiteReportCardDelegate::titleOf(rows.at(0)), QStringLiteral("Proje"));
    EXPECT_EQ(SiteReportCardDelegate::chipsOf(rows.at(0)), QStringList{QStringLiteral("0 kişi")});
    EXPECT_EQ(SiteReportCardDelegate::dayOf(rows.at(2)), QStringLiteral("05 Mar 2026, Per"));
    // storedReport() gives each report two crew members and sunny weather; the "2" after them
    // counts the photos, and "Konum" stands for the complete position.
    EXPECT_EQ(SiteReportCardDelegate::chipsOf(rows.at(2)),
              (QStringList{QStringLiteral("2 kişi"), QStringLiteral("Güneşli"), QStringLiteral("2"),
                           QStringLiteral("Konum")}));
    // The bare report has a latitude but no longitude, so its menu lacks the map entry that the
    // Villa report gets.
    EXPECT_EQ(menuEntries(rows.at(0)), (QStringList{"pdfAction", "deleteAction"}));
    EXPECT_EQ(menuEntries(rows.at(2)), (QStringList{"pdfAction", "mapAction", "deleteAction"}));
    EXPECT_NE(list->findChild<QWidget*>(QStringLiteral("siteReportAddFab")), nullptr);

    // The first photo arrives as the card's picture; a report without photos keeps the mark.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Each round of the wait paints the cards again before asking whether the picture is
        // settled. Being settled does not tell whether there is a picture, so that is checked on
        // its own below.
        list->list()->viewport()->repaint();
        return list->thumbnails()->isSettled(rows.at(2));
    }));
    EXPECT_FALSE(list->thumbnails()->pictureFor(rows.at(2)).isNull());
    EXPECT_TRUE(list->thumbnails()->pictureFor(rows.at(1)).isNull());
    // The fixture opens at 560 x 900; the wider size is for the screenshot, after the checks are
    // done.
    window.resize(1280, 720);
    stack->resize(1280, 720);
    saveScreenShot(&window, QStringLiteral("site_reports_list"));
}

TEST_F(SiteReportsScreenTest, AnEmptyDiaryOffersTheFirstReport)
{
    openList();
    EXPECT_TRUE(findIn<QWidget>(list, "siteReportsEmpty")->isVisible());
    auto* first = findIn<QPushButton>(list, "firstReportButton");
    // The editor is on the stack as soon as click() returns, so no wait is needed before looking
    // at the top page.
    first->click();
    auto* editor = qobject_cast<SiteReportEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    // A report without an id has no row in the database yet: the editor was opened for a new one.
    EXPECT_FALSE(editor->formReport().id.has_value());
    saveScreenShot(&window, QStringLiteral("site_reports_empty"));
}

TEST_F(SiteReportsScreenTest, DeletedReportComesBackAtTheEndWithGeriAlAndTheDatabaseKeepsIt)
{
    // Kept for its id, which is needed further down to look the row up after it is gone.
    const SiteReport older = storedReport(QStringLiteral("Villa"), QDate(2026, 3, 5));
    storedReport(QStringLiteral("Okul"), QDate(2026, 3, 6));
    storedReport(QStringLiteral("Depo"), QDate(2026, 3, 4));
    openList();
    // Okul has the newest day, 6 March, and so stands first although it was stored second.
    const SiteReport okul = list->model()->rows().first();
    trigger(okul, "deleteAction");
    // The card leaves the list at once, while the deletion itself is still pending in UndoService.
    EXPECT_EQ(shownSites(), (QStringList{QStringLiteral("Villa"), QStringLiteral("Depo")}));
    EXPECT_EQ(snack(), QStringLiteral("Rapor silindi"));
    // The key is made from the row's id: the report with id 2 waits under "sitereport_2".
    EXPECT_TRUE(UndoService::isPending(QStringLiteral("sitereport_%1").arg(*okul.id)));

    // Undo appends the card at the end instead of putting it back by its day, so Okul now stands
    // after the older Depo until the list is loaded again.
    SnackBar::current(stack)->actionButton()->click();
    EXPECT_EQ(shownSites(), (QStringList{QStringLiteral("Villa"), QStringLiteral("Depo"),
                                         QStringLiteral("Okul")}));
    // Goes 100 ms past the grace time. Had the undo left the deletion pending, it would run now
    // and the count would be 2, not 3.
    timers->advance(UndoService::kGraceMs + 100);
    EXPECT_EQ(db().site().getSiteReports().size(), 3);

    // Without "Geri Al" the row goes when the time is over; its photos would stay.
    trigger(older, "deleteAction");
    timers->advance(UndoService::kGraceMs + 100);
    EXPECT_EQ(db().site().getSiteReports().size(), 2);
    EXPECT_FALSE(db().site().getSiteReport(*older.id).has_value());
    // A fresh load sorts by day again: Okul, 6 March, is back ahead of Depo, 4 March.
    QCoro::waitFor(list->load());
    EXPECT_EQ(shownSites(), (QStringList{QStringLiteral("Okul"), QStringLiteral("Depo")}));
}

TEST_F(SiteReportsScreenTest, ThePdfIsSavedUnderTheSitesNameAndOfferedInTheSheet)
{
    // The slash and the colon can't stand in a file name on each platform. Both become an
    // underscore while the space stays, so "A/B: Blok" turns into "A_B_ Blok".
    const SiteReport report = storedReport(QStringLiteral("A/B: Blok"), QDate(2026, 3, 5));
    openList();
    const QString first = QCoro::waitFor(list->exportPdf(report));
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Proje_A_B_ Blok_2026_03_05.pdf"));
    auto* sheet = list->window()->findChild<PdfReadySheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Rapor hazır"));
    sheet->close();
    // The same report on the same day leads to the same file name; the second export gets " (1)"
    // instead of writing over the first.
    const QString second = QCoro::waitFor(list->exportPdf(report));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("Proje_A_B_ Blok_2026_03_05 (1).pdf"));
}

// A PDF's text without its dates and times, which tell when it was built.
QString undatedText(const QByteArray& pdf, const QString& folder, const QString& name)
{
    // Matches stamps such as 05.03.2026 and 14:07. The report's own day is removed too if it is
    // written that way, so a comparison of these texts does not cover it. Being static, the
    // pattern is built on the first call only.
    static const QRegularExpression stamps(
        QStringLiteral("\\d{2}\\.\\d{2}\\.\\d{4}|\\d{2}:\\d{2}"));
    return PdfProbe(pdf, folder, name).text().remove(stamps);
}

TEST_F(SiteReportsScreenTest, ThePhotosAreReadAndThePdfWrittenWhileTheProgressDraws)
{
    const QString first = picture(QStringLiteral("ilk.png"), Qt::red);
    QFile second(picture(QStringLiteral("ikinci.png"), Qt::blue));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    // These bytes go through the pipe later, so the exported report and the one built by hand hold
    // the same second picture.
    const QByteArray secondBytes = second.readAll();
    // The second photo comes through a pipe: read on the window's thread, it would hold the
    // window until the test lets it through.
    const QString piped = QDir(homeDir()).filePath(QStringLiteral("borudan.png"));
    // The second path is stored before anything exists there; the gate takes it over once the list
    // is open.
    const SiteReport report =
        storedReport(QStringLiteral("A Blok"), QDate(2026, 3, 5), {first, piped});
    openList();
    QString path;
    {
        PipeGate gate(piped, secondBytes);
        ASSERT_TRUE(gate.made());
        // The task starts running right away and is kept instead of awaited, so that the test can
        // look at the window while the export is under way.
        QCoro::Task<QString> exporting = list->exportPdf(report);
        ProgressDialog* progress = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            progress = list->window()->findChild<ProgressDialog*>(QStringLiteral("progressDialog"));
            return progress && progress->isVisible();
        }));
        // The photo is being read, and the window is free meanwhile.
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate.readerWaiting(); }));
        // Both must still be open here; otherwise the checks that follow would say nothing about
        // the time in which the photo is read.
        EXPECT_FALSE(gate.delivered());
        EXPECT_FALSE(exporting.isReady());
        const auto* text = progress->findChild<QLabel*>(QStringLiteral("progressText"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), QStringLiteral("PDF hazırlanıyor..."));
        // The window still answers: a timer runs while the photo waits.
        bool ticked = false;
        // A zero timer fires only when the event loop turns. That the gate has still delivered
        // nothing afterwards shows that the loop turned while the read was held up.
        QTimer::singleShot(0, [&ticked] { ticked = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticked; }));
        EXPECT_FALSE(gate.delivered());
        // Must come before the wait below: the export needs the second photo to finish, and the
        // gate holds it back until now.
        gate.release();
        // A task can be moved but not copied, so it is handed over to waitFor() and not used
        // again.
        path = QCoro::waitFor(std::move(exporting));
        EXPECT_TRUE(gate.delivered());
    }
    ASSERT_FALSE(path.isEmpty());
    const QDialog* closed = list->window()->findChild<QDialog*>(QStringLiteral("progressDialog"));
    // The dialog may be deleted already or merely hidden; either way no progress is left on the
    // window.
    EXPECT_TRUE(closed == nullptr || !closed->isVisible());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray built = saved.readAll();

    // The same pages as the report built at hand from the same photos.
    const QByteArray atHand = ReportService::buildSiteReport(ReportLetterhead::current(), report,
                                                             {first, second.fileName()});
    const QString folder = QFileInfo(path).absolutePath();
    // The two files are compared by pages, text and pictures and not byte by byte, because each
    // carries the time it was built.
    EXPECT_EQ(PdfProbe(built, folder, QStringLiteral("yapilan.pdf")).pageCount(),
              PdfProbe(atHand, folder, QStringLiteral("elde.pdf")).pageCount());
    EXPECT_EQ(undatedText(built, folder, QStringLiteral("yapilan.pdf")),
              undatedText(atHand, folder, QStringLiteral("elde.pdf")));
    // Counts the lines of the tool's listing. Its heading lines are counted on both sides, so
    // equal counts mean equally many pictures.
    const auto images = [&](const QByteArray& pdf, const QString& name) {
        return PdfProbe::runTool(QStringLiteral("pdfimages"),
                                 {QStringLiteral("-list"), PdfProbe(pdf, folder, name).path()})
            .count(u'\n');
    };
    EXPECT_EQ(images(built, QStringLiteral("yapilan.pdf")),
              images(atHand, QStringLiteral("elde.pdf")));
}

TEST_F(SiteReportsScreenTest, AFailedPdfSaysWhyAndLeavesNoSpinner)
{
    const SiteReport report = storedReport(QStringLiteral("A Blok"));
    openList();
    // A file where the tools folder should be: the write fails on the worker.
    const QString folder = QDir(AppPaths::programDir()).filePath(QString(StorageLayout::kOutputs));
    QDir().mkpath(AppPaths::programDir());
    // A folder left at this path would keep the blocking file from being opened for writing.
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    std::optional<QString> reason;
    // The same kind of save is tried directly to learn the reason, so the expected message follows
    // from the real error and is not spelled out here.
    try {
        StorageService::saveOutput(QByteArray("%PDF"), QStringLiteral("deneme.pdf"));
    } catch (...) {
        reason = friendlyError(std::current_exception());
    }
    ASSERT_TRUE(reason.has_value());

    // A failed export gives back an empty path instead of throwing; the reason reaches the user
    // through the snack bar.
    EXPECT_TRUE(QCoro::waitFor(list->exportPdf(report)).isEmpty());
    EXPECT_EQ(snack(), QStringLiteral("PDF hatası: ") + *reason);
    EXPECT_EQ(list->window()->findChild<PdfReadySheet*>(), nullptr);
    const QDialog* spinner = list->window()->findChild<QDialog*>(QStringLiteral("progressDialog"));
    EXPECT_TRUE(spinner == nullptr || !spinner->isVisible());
}

TEST_F(SiteReportsScreenTest, TheMapOpensThePositionWithAPointOrSaysWhy)
{
    SiteReport report = storedReport(QStringLiteral("Villa"));
    report.latitude = 41.0082;
    report.longitude = 28.9784;
    db().site().updateSiteReport(report);
    openList();
    {
        // Catches the URL only within this block. After it the same action finds nobody to open
        // the map and has to say so.
        RecordingUrlChannel urls;
        trigger(list->model()->rows().first(), "mapAction");
        ASSERT_EQ(urls.launched.size(), 1);
        // The comma parts latitude from longitude, so the decimals need a point whatever the
        // language: "41,0082,28,9784" could not be told apart. The value is decoded first because
        // the comma may be escaped in the URL.
        EXPECT_EQ(QUrlQuery(QUrl(urls.launched.first()))
                      .queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded),
                  QStringLiteral("41.0082,28.9784"));
    }
    // No desktop to hand it to.
    list->openMap(list->model()->rows().first());
    EXPECT_EQ(snack(), QStringLiteral("Harita açılamadı."));
}

TEST_F(SiteReportsScreenTest, ATapOpensTheEditorAndASaveReloadsTheList)
{
    storedReport(QStringLiteral("Villa"));
    openList();
    // visualRect() is in the viewport's coordinates, which is why the clicks go to the viewport.
    // The rectangle is used again after the save, as the only card keeps its place.
    const QRect card = list->list()->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, card.center());
    auto* editor = qobject_cast<SiteReportEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    auto* name = findIn<QLineEdit>(editor, "siteNameField");
    // typeText() sends keystrokes to what is already there, so the old name has to go first.
    name->clear();
    typeText(name, QStringLiteral("Villa B"));
    findIn<QPushButton>(editor, "saveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() == list; }));
    // Coming back to the list and its reload are separate steps, so each gets its own wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownSites() == QStringList{"Villa B"}; }));

    // The card's menu mark opens the menu rather than the editor.
    QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {},
                      SiteReportCardDelegate::menuRect(card).center());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return list->findChild<QMenu*>(QStringLiteral("siteReportMenu")) != nullptr; }));
    EXPECT_EQ(stack->top(), list);
    list->findChild<QMenu*>(QStringLiteral("siteReportMenu"))->close();
}

TEST_F(SiteReportsScreenTest, AClientReadsTheOfficesDiaryWithPdfAndMapOnly)
{
    // Uses sitePhoto() and not picture(), because this photo has to be handed out by the office.
    SiteReport report = storedReport(QStringLiteral("Villa"), QDate(2026, 3, 5),
                                     {sitePhoto(QStringLiteral("ofis.png"), Qt::green)});
    report.latitude = 41.0082;
    report.longitude = 28.9784;
    db().site().updateSiteReport(report);
    // Logs in after storing and before openList(): the report is in the office's diary by then,
    // and the screen is built as a client's from the start.
    ASSERT_TRUE(logInToOffice(QStringLiteral("saha"), UserRole::patron));
    openList();

    ASSERT_TRUE(list->isReadOnly());
    EXPECT_EQ(shownSites(), QStringList{QStringLiteral("Villa")});
    // findChild() finds hidden widgets as well, so null means that the button was not made at all.
    EXPECT_EQ(list->findChild<QWidget*>(QStringLiteral("siteReportAddFab")), nullptr);
    EXPECT_EQ(list->findChild<QWidget*>(QStringLiteral("firstReportButton")), nullptr);
    const SiteReport shown = list->model()->rows().first();
    EXPECT_EQ(menuEntries(shown), (QStringList{"pdfAction", "mapAction"}));
    // Neither a tap nor a deletion changes anything here.
    QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {},
                      list->list()->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(stack->top(), list);
    // The menu has no delete entry here, so the method is called directly: the refusal must not
    // rest on the menu alone.
    list->deleteReport(shown);
    EXPECT_EQ(shownSites().size(), 1);

    // The picture is the office's photo number 0, fetched into the download cache.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        list->list()->viewport()->repaint();
        return list->thumbnails()->isSettled(shown);
    }));
    EXPECT_FALSE(list->thumbnails()->pictureFor(shown).isNull());
    const std::optional<QString> cached = RemoteFileCache::find(
        RemoteFileCache::siteReportPhotoName(*report.id, 0, report.photos.first()));
    ASSERT_TRUE(cached.has_value());
    // A path other than the office's own shows that the client keeps a separate copy and does not
    // point at the original file.
    EXPECT_NE(*cached, report.photos.first());

    const QString pdf = QCoro::waitFor(list->exportPdf(shown));
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

TEST_F(SiteReportsScreenTest, AnEmptyDiaryOnAClientSaysWhereReportsAreWritten)
{
    ASSERT_TRUE(logInToOffice(QStringLiteral("saha"), UserRole::patron));
    openList();
    bool told = false;
    // The hint is looked for by its text among the labels; one match is enough.
    for (QLabel* label : list->findChildren<QLabel*>()) {
        told = told || label->text() == QStringLiteral(
                                            "Bu bilgisayardan yeni rapor eklenemez — "
                                            "raporlar sahadaki bilgisayardan giriliyor.");
    }
    EXPECT_TRUE(told);
}

// A user outside the site department is refused the diary: its reason takes the spinner's place.
TEST_F(SiteReportsScreenTest, ARefusedFirstLoadShowsItsReasonInsteadOfTheSpinner)
{
    // The patron account in the tests above can read the diary; this role gets the refusal.
    ASSERT_TRUE(logInToOffice(QStringLiteral("muhasebeci"), UserRole::personel));
    openList();
    // openList() waits only for loading to end, which a refusal does too, so the outcome is told
    // by the error text and its status.
    EXPECT_TRUE(list->errorText().contains(QStringLiteral("(403)")))
        << list->errorText().toStdString();
    EXPECT_TRUE(findIn<QWidget>(list, "siteReportsError")->isVisible());
    saveScreenShot(&window, QStringLiteral("site_reports_error"));
}

}  // namespace
