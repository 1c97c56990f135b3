/*
 * Opens the dashboard at a narrow width and clicks through its module grid, checking section
 * order, tile sizes, locked tiles, the agenda count, the report and the banner of a restricted
 * user. openDashboard() loads the shared state, builds the screen from it and waits until loading
 * ends; captions(), labels() and tileNamed() then read the grid back as text. Session, module
 * settings and database are reached through static access and not through the screen, so a test
 * puts its user, setting or rows in place before the dashboard is built, or loads the state again
 * afterwards. root->depth() and root->top() tell which page a click has pushed.
 */
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include "modules/feature_registry.h"
#include "screens/dashboard/dashboard_fixture.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/module_section.h"
#include "screens/dashboard/module_tile.h"
#include "screens/dashboard/modules_grid.h"
#include "screens/settings/local_profile_screen.h"
#include "screens/shell/screen_shot.h"
#include "screens/shell/switched_off_page.h"
#include "services/local_session_service.h"
#include "services/storage_layout.h"
#include "support/pdf_probe.h"
#include "support/persons_unread_start.h"
#include "support/url_recorder.h"
#include "utils/friendly_error.h"
#include "widgets/pdf_ready_sheet.h"
#include "widgets/snack_bar.h"

namespace {

// Keeps the order of grid->sections(), so comparing the result with a list checks the order of the
// sections as well as their presence.
QStringList captions(ModulesGrid* grid)
{
    QStringList out;
    for (ModuleSection* section : grid->sections()) {
        out.append(section->caption());
    }
    return out;
}

QStringList labels(ModuleSection* section)
{
    QStringList out;
    for (ModuleTile* tile : section->tiles()) {
        out.append(tile->label());
    }
    return out;
}

// Returns the first tile with this label in section order, or null when the grid has none. A
// caller that uses the result without a check relies on the label being there.
ModuleTile* tileNamed(ModulesGrid* grid, const QString& label)
{
    for (ModuleSection* section : grid->sections()) {
        for (ModuleTile* tile : section->tiles()) {
            if (tile->label() == label) {
                return tile;
            }
        }
    }
    return nullptr;
}

}  // namespace

class ModulesGridTest : public DashboardFixture {
protected:
    void TearDown() override
    {
        // The session is one instance for the whole process: a user signed in by one test would
        // still be signed in for the next if it were not cleared here.
        LocalSessionService::instance().clear();
        DashboardFixture::TearDown();
    }

    // The dashboard with its grid, as the narrow layout shows it.
    DashboardScreen* openDashboard(int width = 700)
    {
        // The state is loaded to the end before the screen is built from it, so the dashboard
        // starts from the current database rows.
        QCoro::waitFor(state->load());
        auto* screen = new DashboardScreen(*state);
        screen->setHideModules(false);
        show(screen, width);
        // These are EXPECT checks because the fatal ASSERT macros return without a value and do
        // not compile in a function that returns a pointer. A failure here is recorded and the
        // test goes on.
        EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
        EXPECT_NE(screen->modulesGrid(), nullptr);
        return screen;
    }
};

TEST_F(ModulesGridTest, OwnerSeesEverySectionInTheTablesOrder)
{
    ModulesGrid* grid = openDashboard()->modulesGrid();
    EXPECT_EQ(captions(grid), QStringList({"Saha ve Proje", "Teknik Servis", "Finans ve Muhasebe",
                                           "Personel", "Sistem"}));
    EXPECT_EQ(grid->findChild<QWidget*>(QStringLiteral("restrictedBanner")), nullptr);
    // Index 2 is the finance section in the order checked above. Its eleven tiles are the full
    // list against which the restricted test compares.
    EXPECT_EQ(
        labels(grid->sections()[2]),
        QStringList({"Para Nerede?", "Nakit Kriz Uyarısı", "Cari", "Çek/Senet", "Teklif", "Rapor",
                     "KPI", "Sağlık Skoru", "Alış Faturası", "İrsaliye", "Sözleşme"}));
    // Scrolls the finance section into view for the picture alone; the checks above do not depend
    // on it.
    if (auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("dashboardBody"))) {
        scroll->ensureWidgetVisible(grid->sections()[2], 0, 0);
    }
    saveScreenShot(&window, QStringLiteral("dashboard_grid_owner"));
}

TEST_F(ModulesGridTest, RestrictedAccountantSeesFinanceFirstWithoutThreeTiles)
{
    // The last argument, the department "muhasebe", is what brings the finance section to the
    // front. The user is set before openDashboard(), so the grid is built for this session from
    // the start.
    LocalSessionService::instance().setCurrent(AppUser(QStringLiteral("ayse"), QStringLiteral("x"),
                                                       QStringLiteral("personel"), std::nullopt,
                                                       QStringLiteral("muhasebe")));
    ModulesGrid* grid = openDashboard()->modulesGrid();

    auto* banner = grid->findChild<QLabel*>(QStringLiteral("restrictedBannerText"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->text(), QStringLiteral("Kısıtlı görünüm: ayse (Personel)"));
    EXPECT_EQ(captions(grid), QStringList({"Finans ve Muhasebe", "Saha ve Proje", "Teknik Servis",
                                           "Personel", "Sistem"}));
    // Two of the owner's eleven finance tiles are gone, "Teklif" and "Alış Faturası", which leaves
    // nine. The third missing tile, "Satın Alma", belongs to the section that now stands at index
    // 1.
    EXPECT_EQ(labels(grid->sections()[0]),
              QStringList({"Para Nerede?", "Nakit Kriz Uyarısı", "Cari", "Çek/Senet", "Rapor",
                           "KPI", "Sağlık Skoru", "İrsaliye", "Sözleşme"}));
    EXPECT_FALSE(labels(grid->sections()[1]).contains(QStringLiteral("Satın Alma")));

    if (auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("dashboardBody"))) {
        scroll->ensureWidgetVisible(banner, 0, 0);
    }
    saveScreenShot(&window, QStringLiteral("dashboard_grid_restricted"));

    ModuleTile* cari = tileNamed(grid, QStringLiteral("Cari"));
    ASSERT_NE(cari, nullptr);
    // A restriction leaves tiles out of the grid, while a tile that remains is unlocked and opens
    // its real page: depth 2 means one page on top of the dashboard, and the null cast shows it is
    // not the switched-off notice.
    EXPECT_FALSE(cari->isLocked());
    QTest::mouseClick(cari, Qt::LeftButton);
    ASSERT_EQ(root->depth(), 2);
    EXPECT_EQ(qobject_cast<SwitchedOffPage*>(root->top()), nullptr);
}

TEST_F(ModulesGridTest, SwitchedOffModuleShowsThePadlockAndOpensItsNotice)
{
    // Switched off before the dashboard is opened, so the grid reads the setting when it is built.
    // Unlike a restricted tile, this one stays in the grid and carries a lock.
    ModuleSettingsService::setEnabled(QStringLiteral("kpi"), false);
    DashboardScreen* dashboard = openDashboard();
    ModuleTile* kpi = tileNamed(dashboard->modulesGrid(), QStringLiteral("KPI"));
    ASSERT_NE(kpi, nullptr);
    EXPECT_TRUE(kpi->isLocked());
    EXPECT_FALSE(tileNamed(dashboard->modulesGrid(), QStringLiteral("Cari"))->isLocked());

    QTest::mouseClick(kpi, Qt::LeftButton);
    ASSERT_EQ(root->depth(), 2);
    auto* notice = qobject_cast<SwitchedOffPage*>(root->top());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->title(), FeatureRegistry::byId(QStringLiteral("kpi"))->label);

    // Back on the dashboard, it counts again.
    TodayBriefingCard* before = dashboard->briefingCard();
    // Returning makes the dashboard replace its briefing card, so a changed pointer is the sign of
    // a new count. The old pointer is compared but not used, as its card may be gone by then.
    root->pop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dashboard->briefingCard() != before; }));
}

TEST_F(ModulesGridTest, SevenHundredPixelsGiveFourColumnsToTwoTilesAndFiveToFive)
{
    ModulesGrid* grid = openDashboard(700)->modulesGrid();
    // Lets pending layout events run, so that the widths read below are those of the finished
    // layout.
    QTest::qWait(0);
    ModuleSection* service = grid->sections()[1];
    ModuleSection* people = grid->sections()[3];
    ASSERT_EQ(service->caption(), QStringLiteral("Teknik Servis"));
    // The column count depends on both width and number of tiles: at 700 pixels two tiles get four
    // columns and five get five. With eleven tiles the width decides, giving 3 columns at 300 and
    // 8 at 2000.
    EXPECT_EQ(ModuleSection::columnsFor(700, 2), 4);
    EXPECT_EQ(ModuleSection::columnsFor(700, 5), 5);
    EXPECT_EQ(ModuleSection::columnsFor(300, 11), 3);
    EXPECT_EQ(ModuleSection::columnsFor(2000, 11), 8);
    // The tiles are squares filling the row with 10-pixel gaps.
    const int width = service->width();
    ASSERT_GT(width, 600);
    // Four columns have three gaps between them. With a row of 668 pixels and gaps of 10 a tile is
    // (668 - 30) / 4 = 159 wide, the fraction being dropped; five columns have four gaps, so (668
    // - 40) / 5 = 125.
    EXPECT_EQ(service->tiles()[0]->width(), (width - 3 * ModuleSection::kGap) / 4);
    EXPECT_EQ(service->tiles()[0]->height(), service->tiles()[0]->width());
    EXPECT_EQ(people->tiles()[0]->width(), (people->width() - 4 * ModuleSection::kGap) / 5);
}

TEST_F(ModulesGridTest, AgendaTileCountsOpenTasksDueTodayOrEarlier)
{
    TaskItem late;
    late.title = QStringLiteral("Gecikmiş");
    // A day has 86400000 milliseconds, so this task was due three days ago.
    late.due = Clock::nowMs() - 3 * 86400000;
    DatabaseHelper::instance().tasks().insertTask(late);
    // Copied from the late task, so it differs in the done flag alone and shows that finished
    // tasks are not counted.
    TaskItem done = late;
    done.done = true;
    DatabaseHelper::instance().tasks().insertTask(done);
    // Copied from the late task and not from the done one, so it is still open and its future date
    // is the one reason to leave it out. Of the three tasks one counts.
    TaskItem later = late;
    later.due = Clock::nowMs() + 3 * 86400000;
    DatabaseHelper::instance().tasks().insertTask(later);

    ModuleTile* agenda = tileNamed(openDashboard()->modulesGrid(), QStringLiteral("Ajanda"));
    ASSERT_NE(agenda, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([agenda] { return agenda->count() == 1; }));
}

TEST_F(ModulesGridTest, ReportNeedsPersonsThenSavesTheComplianceReport)
{
    DashboardScreen* dashboard = openDashboard();
    // No person has been added yet, so the click gives a message in place of a report.
    QTest::mouseClick(tileNamed(dashboard->modulesGrid(), QStringLiteral("Rapor")), Qt::LeftButton);
    const SnackBar* snack = SnackBar::current(dashboard);
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->text(), DashboardScreen::kNoPersonsForReport);

    DatabaseHelper::instance().persons().insertEmployee(
        Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
    // The employee went straight into the database, so the state has to load again before the
    // dashboard can know about it.
    QCoro::waitFor(state->load());
    ASSERT_TRUE(QTest::qWaitFor([dashboard] { return !dashboard->isLoading(); }));
    // The tile is looked up anew and not kept from the first click, since the reload may have
    // rebuilt the grid.
    QTest::mouseClick(tileNamed(dashboard->modulesGrid(), QStringLiteral("Rapor")), Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return window.findChild<PdfReadySheet*>(QStringLiteral("pdfReadySheet")); }));
    auto* sheet = window.findChild<PdfReadySheet*>(QStringLiteral("pdfReadySheet"));
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Rapor hazır"));
    // The recorder has to exist before the click, or the address that the row opens would not be
    // caught.
    UrlRecorder opened;
    QTest::mouseClick(sheet->findChild<QWidget*>(QStringLiteral("openRow")), Qt::LeftButton);
    ASSERT_EQ(opened.urls().size(), 1);
    // The reports lie in a folder next to the database file, so its path is derived from
    // dbFilePath(). Exactly one matching file proves that the first, refused click wrote nothing.
    const QDir tools(QFileInfo(DatabaseHelper::instance().dbFilePath())
                         .dir()
                         .filePath(QString(StorageLayout::kOutputs)));
    const QStringList reports = tools.entryList({QStringLiteral("Belge_Raporu_*.pdf")});
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(opened.urls()[0].toLocalFile(), tools.filePath(reports[0]));
    // With "-" as its output pdftotext prints the text to standard output, where the heading can
    // be searched for.
    EXPECT_TRUE(PdfProbe::runTool(QStringLiteral("pdftotext"),
                                  {tools.filePath(reports[0]), QStringLiteral("-")})
                    .contains(QStringLiteral("İSG Uyum Raporu")));
}

// Persons that could not be read are not asked to be added: the report says why it waits.
TEST_F(ModulesGridTest, ReportWithThePersonsUnreadSaysTheyCouldNotBeRead)
{
    // A person does exist here, so a message that asks for one to be added would be wrong.
    DatabaseHelper::instance().persons().insertEmployee(
        Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
    // openDashboard() is not used in this test because it would load the state again, and the
    // error left by this helper must still stand when the screen is built.
    startWithPersonsUnread(state);
    ASSERT_TRUE(state->error());
    auto* dashboard = new DashboardScreen(*state);
    dashboard->setHideModules(false);
    show(dashboard, 700);
    ASSERT_TRUE(QTest::qWaitFor([dashboard] { return !dashboard->isLoading(); }));
    ASSERT_NE(dashboard->modulesGrid(), nullptr);

    QTest::mouseClick(tileNamed(dashboard->modulesGrid(), QStringLiteral("Rapor")), Qt::LeftButton);
    const SnackBar* snack = SnackBar::current(dashboard);
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->text(),
              QStringLiteral("Kişiler okunamadı: ") + friendlyError(*state->error()));
    EXPECT_NE(snack->text(), DashboardScreen::kNoPersonsForReport);
    // "no such table" is SQLite's own wording for a missing table; the user gets the friendly
    // sentence and not the raw text.
    EXPECT_FALSE(snack->text().contains(QStringLiteral("no such table")));
    EXPECT_EQ(window.findChild<PdfReadySheet*>(QStringLiteral("pdfReadySheet")), nullptr);
}

TEST_F(ModulesGridTest, DepartmentsMoveOnlyTheirOwnKeyedSectionToTheFront)
{
    // Asks the static ordering function directly, so no window, session or loaded state is needed.
    const auto order = [](std::optional<QString> department) {
        QStringList out;
        for (const ModulesGrid::Section& section : ModulesGrid::orderedSections(department)) {
            out.append(section.caption);
        }
        return out;
    };
    const QStringList table = {"Saha ve Proje", "Teknik Servis", "Finans ve Muhasebe", "Personel",
                               "Sistem"};
    // No department, "santiye" and an unknown name leave the table as it is. "ik" takes "Personel"
    // from index 3 to index 0, and the other four keep their order among themselves.
    EXPECT_EQ(order(std::nullopt), table);
    EXPECT_EQ(order(QStringLiteral("santiye")), table);
    EXPECT_EQ(order(QStringLiteral("bilinmeyen")), table);
    EXPECT_EQ(order(QStringLiteral("ik")),
              QStringList(
                  {"Personel", "Saha ve Proje", "Teknik Servis", "Finans ve Muhasebe", "Sistem"}));
}

TEST_F(ModulesGridTest, TheRestrictedBannerLeadsToTheLocalProfile)
{
    // This user has no department, so the banner follows from the user alone and not from a
    // reordered grid.
    LocalSessionService::instance().setCurrent(
        AppUser(QStringLiteral("veli"), QStringLiteral("x"), QStringLiteral("sef")));
    ModulesGrid* grid = openDashboard()->modulesGrid();
    auto* banner = grid->findChild<QWidget*>(QStringLiteral("restrictedBanner"));
    ASSERT_NE(banner, nullptr);
    // Without a position the click would go to the middle of the banner; this one lands near its
    // top left corner, showing that the banner reacts there too.
    QTest::mouseClick(banner, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(root->depth(), 2);
    EXPECT_NE(qobject_cast<LocalProfileScreen*>(root->top()), nullptr);
}
