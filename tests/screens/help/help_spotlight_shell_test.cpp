/*
 * Runs the real home shell on a local database and follows a topic's button to where it leads: a
 * lit control, a screen alone, or a message when the screen can't be reached. The fixture installs
 * the shared services, open() builds the shell at a size that selects the wide or narrow layout,
 * and pressButtonOf() clicks and then moves the test clock past the whole search. Results are read
 * from the shell's current id, the visible overlays and the snack bar. Call open() before the
 * other helpers, since they use the shell it creates. The last test covers the help button and the
 * sidebar's help row.
 */
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "content/help_catalogue.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "modules/module_settings_service.h"
#include "providers/app_state.h"
#include "screens/help/help_center_button.h"
#include "screens/help/help_center_sheet.h"
#include "screens/help/help_topic_sheet.h"
#include "screens/help/spotlight_overlay.h"
#include "screens/help/spotlight_probe.h"
#include "screens/help/spotlight_service.h"
#include "screens/settings/settings_screen.h"
#include "screens/shell/home_shell.h"
#include "screens/teklif/teklif_screen.h"
#include "screens/shell/screen_shot.h"
#include "services/notification_service.h"
#include "services/update_checker_service.h"
#include "widgets/selection_state.h"
#include "support/recording_notifier.h"
#include "support/ui_test_environment.h"
#include "utils/preference_store.h"
#include "widgets/page_stack.h"
#include "widgets/snack_bar.h"

namespace {

// Looks the topic up by exact id and returns a copy. An unknown id adds a failure and yields a
// default-built topic, so the test runs on.
HelpTopic topic(const char* id)
{
    for (const HelpTopic& each : HelpCatalogue::topics()) {
        if (each.id == QLatin1String(id)) {
            return each;
        }
    }
    ADD_FAILURE() << "no topic " << id;
    return {};
}

// The home shell on the stand-alone program's database, with the real screens behind its
// destinations, as the root view shows it.
class HelpSpotlightShellTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        // The notifier is swapped for a recording one before any screen exists, so no screen is
        // built against another one.
        NotificationService::setInstance(
            std::make_unique<NotificationService>(std::make_unique<RecordingNotifier>()));
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        DatabaseHelper::instance().database();
        // No update host can answer: the settings screen's check fails at once.
        PreferenceStore::instance().setString(UpdateCheckerService::kHostKey,
                                              QStringLiteral("http://127.0.0.1:9"));
        // Module settings are loaded before the state and the shell are created, as the shell
        // depends on which modules are enabled.
        ModuleSettingsService::load();
        state = std::make_unique<AppState>();
        root = new PageStack(&window);
    }
    void TearDown() override
    {
        // The shell goes first: it was given a raw pointer to the AppState, and its screens use
        // the repository and the notification service. Resetting any of these earlier would leave
        // live widgets with dangling pointers or no service.
        delete root;
        state.reset();
        ModuleSettingsService::load();
        DataRepository::setInstance(nullptr);
        NotificationService::setInstance(nullptr);
        UiTestEnvironment::TearDown();
    }

    void open(int width, int height)
    {
        // The shell gets an empty employee list and a borrowed AppState; the fixture keeps
        // ownership of the state.
        shell = new HomeShell(ShellContext{[] { return QList<Employee>{}; }, state.get()});
        root->push(shell);
        window.resize(width, height);
        // The root is a plain child of the window, so it is sized by hand. Repeat this after each
        // window resize, or the shell keeps its old layout.
        root->resize(window.size());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Presses the topic's button and lets the spotlight look and scroll.
    void pressButtonOf(const char* id, const QString& shot = {})
    {
        QPointer<HelpTopicSheet> sheet = HelpTopicSheet::showOver(shell, topic(id));
        // An ASSERT in a helper returns from the helper only. The calling test goes on, so its own
        // checks may fail as well.
        ASSERT_NE(sheet->goButton(), nullptr);
        if (!shot.isEmpty()) {
            saveScreenShot(sheet, shot);
        }
        sheet->goButton()->click();
        EXPECT_TRUE(!sheet || !sheet->isVisible());
        // Covers the longest case: all the attempts plus the scroll that follows a late find.
        // Afterwards the spotlight is either up or given up, and nothing is left to wait for.
        timers->advance(SpotlightService::kAttempts * SpotlightService::kRetryMs +
                        SpotlightService::kScrollMs);
        settle();
    }

    // Lets a settings screen's update check end before the test looks on or tears down.
    void settle()
    {
        auto* settings = shell->findChild<SettingsScreen*>();
        // Nothing to wait for when the topic led to another screen, or when the settings screen
        // exists but isn't showing.
        if (settings && settings->isVisible()) {
            QTest::qWait(0);
            // The update check ends with a network answer, not with the test clock, so this waits
            // in real time while events are processed.
            ASSERT_TRUE(QTest::qWaitFor([settings] { return !settings->isChecking(); }));
        }
    }

    QList<SpotlightOverlay*> shown() const { return shownSpotlights(window); }

    // The shown control with the object name; the narrow layout keeps hidden twins.
    QWidget* shownControl(const char* name) const
    {
        for (auto* control : window.findChildren<QWidget*>(QString::fromLatin1(name))) {
            if (control->isVisible()) {
                return control;
            }
        }
        ADD_FAILURE() << "no shown " << name;
        return nullptr;
    }

    static QRect inWindow(QWidget* control) { return rectInWindow(control); }

    QWidget window;
    PageStack* root = nullptr;
    // Becomes null by itself when the shell is deleted together with the page stack.
    QPointer<HomeShell> shell;
    std::unique_ptr<AppState> state;
};

TEST_F(HelpSpotlightShellTest, ShowMeOpensSettingsAndLightsTheLockSwitch)
{
    open(1200, 800);
    pressButtonOf("pin-kilidi-kur", QStringLiteral("help_topic_show_me"));
    EXPECT_EQ(shell->currentId(), "ayarlar");
    const QList<SpotlightOverlay*> overlays = shown();
    // Has to be an ASSERT, because the lines below index the list.
    ASSERT_EQ(overlays.size(), 1);
    QWidget* row = shownControl("settings-pin-switch");
    ASSERT_NE(row, nullptr);
    // The hole is the control's rectangle grown by 8 on each side: a 300 by 50 row gets a 316 by
    // 66 hole.
    EXPECT_EQ(overlays[0]->hole(), inWindow(row).adjusted(-8, -8, 8, 8));
    EXPECT_EQ(overlays[0]->message(), "Bu anahtarı açarak PIN kilidini kurabilirsiniz.");
    EXPECT_EQ(overlays[0]->geometry(), window.rect());
    EXPECT_EQ(SnackBar::current(shell), nullptr);
    saveScreenShot(&window, QStringLiteral("help_spotlight"));

    QTest::mouseClick(overlays[0]->dismissButton(), Qt::LeftButton);
    // Counts visible overlays only, so a dismissed one that still waits for deletion doesn't
    // matter.
    EXPECT_TRUE(shown().isEmpty());
}

// A topic, the id of the screen it should open, and the object name of the control it should
// light.
struct LitCase {
    const char* topic;
    const char* destination;
    const char* control;
};

class HelpSpotlightLitTest : public HelpSpotlightShellTest,
                             public ::testing::WithParamInterface<LitCase> {};

// A low window, so the lower settings rows need scrolling first.
TEST_P(HelpSpotlightLitTest, EachLandedScreenLightsItsControlInView)
{
    const LitCase c = GetParam();
    open(1100, 520);
    pressButtonOf(c.topic);
    EXPECT_EQ(shell->currentId(), QLatin1String(c.destination));
    const QList<SpotlightOverlay*> overlays = shown();
    ASSERT_EQ(overlays.size(), 1) << c.topic;
    QWidget* control = shownControl(c.control);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(overlays[0]->hole(), inWindow(control).adjusted(-8, -8, 8, 8)) << c.topic;
    // The hole would match its control even outside the visible part; this demands that the whole
    // control was scrolled into the window.
    EXPECT_TRUE(window.rect().contains(inWindow(control))) << c.topic;
    // The expected text is read from the catalogue, so rewording a message there needs no change
    // here.
    EXPECT_EQ(overlays[0]->message(), topic(c.topic).spotlightMessage);
}

INSTANTIATE_TEST_SUITE_P(
    Topics, HelpSpotlightLitTest,
    ::testing::Values(LitCase{"yeni-cari-ekle", "kisiler", "kisiler-add-fab"},
                      LitCase{"yeni-teklif-olustur", "teklif", "teklif-add-fab"},
                      LitCase{"kasa-gelir-gider-gir", "kasa", "kasa-add-fab"},
                      LitCase{"yeni-malzeme-ekle", "stok", "stok-add-fab"},
                      LitCase{"yapiskan-not-ekle", "bugun", "dashboardNoteButton"},
                      LitCase{"yedekleme-hedef-ekle", "ayarlar",
                              "settings-backup-destinations-row"},
                      LitCase{"ofis-disindan-erisim", "ayarlar", "settings-network-row"}));

TEST_F(HelpSpotlightShellTest, QuoteButtonIsLitOnlyOnceSelectionModeEnds)
{
    // The quote below refers to this customer's id, so the person is inserted first. The id is
    // dereferenced and must have been set by the insert.
    const qint64 customer =
        *DatabaseHelper::instance().persons().insertEmployee(Employee("Ayşe Yılmaz", "musteri")).id;
    DatabaseHelper::instance().trade().insertTeklif(Teklif(customer, 100, 1709280000000));
    open(1200, 800);
    ASSERT_TRUE(shell->bridgeNavigate(QStringLiteral("teklif")));
    auto* quotes = shell->findChild<TeklifScreen*>();
    ASSERT_NE(quotes, nullptr);
    // Waits until the list has loaded, so that selection mode is what decides whether the button
    // can be lit.
    ASSERT_TRUE(QTest::qWaitFor([quotes] { return !quotes->isLoading(); }));
    quotes->selection()->setActive(true);

    // Calls the service directly: going through the topic sheet would navigate again instead of
    // starting from the prepared selection mode.
    SpotlightService::show(shell, topic("yeni-teklif-olustur").spotlightMessage,
                           QStringLiteral("teklif-add-fab"));
    // Looks at 0, 150, … 900 ms all fail here, yet the search goes on until 2850 ms, so it is
    // still alive when selection ends.
    timers->advance(1000);
    EXPECT_TRUE(shown().isEmpty());
    quotes->selection()->setActive(false);
    // One retry interval is enough: the next look comes at 1050 ms. The button needs no scrolling,
    // so the overlay appears with that look.
    timers->advance(SpotlightService::kRetryMs);
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0]->hole(), inWindow(shownControl("teklif-add-fab")).adjusted(-8, -8, 8, 8));
}

struct QuietCase {
    const char* topic;
    const char* destination;
};

class HelpSpotlightQuietTest : public HelpSpotlightShellTest,
                               public ::testing::WithParamInterface<QuietCase> {};

// The screen opens; nothing is lit and nothing is said.
TEST_P(HelpSpotlightQuietTest, ScreenOpensWithoutASpotlight)
{
    const QuietCase c = GetParam();
    open(1200, 800);
    // The shell's own timers (the notes board's redraw) are not the spotlight's.
    const int shellTimers = timers->activeCount();
    pressButtonOf(c.topic);
    EXPECT_EQ(shell->currentId(), QLatin1String(c.destination));
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(SnackBar::current(shell), nullptr);
    EXPECT_EQ(timers->activeCount(), shellTimers);
}

INSTANTIATE_TEST_SUITE_P(Topics, HelpSpotlightQuietTest,
                         ::testing::Values(
                             // "Ekrana Git": the screen alone.
                             QuietCase{"guncelleme-kontrol", "ayarlar"},
                             QuietCase{"puantaj-gun-isaretle", "puantaj"}));

// A layout width, a topic, and whether the "kasa" module is switched off before the button is
// pressed.
struct UnreachableCase {
    int width;
    const char* topic;
    bool cashOff;
};

class HelpSpotlightUnreachableTest : public HelpSpotlightShellTest,
                                     public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(HelpSpotlightUnreachableTest, ButtonEndsWithTheWayThroughTheDashboard)
{
    const UnreachableCase c = GetParam();
    open(c.width, 800);
    if (c.cashOff) {
        // Switched off after the shell was built, so the shell has to respect a change made while
        // it runs.
        ModuleSettingsService::setEnabled(QStringLiteral("kasa"), false);
    }
    // Remembered because a failed navigation must leave the user on the same screen, whichever one
    // the shell starts with.
    const QString before = shell->currentId();
    pressButtonOf(c.topic);
    EXPECT_EQ(shell->currentId(), before);
    ASSERT_NE(SnackBar::current(shell), nullptr) << c.topic;
    EXPECT_EQ(SnackBar::current(shell)->text(), "Bu ekrana Pano üzerinden ulaşabilirsiniz.");
    EXPECT_TRUE(shown().isEmpty());
}

// The first two topics do open their screen at width 1200, so here the narrow layout is the cause.
// The third has the wide layout and fails because its module is off.
INSTANTIATE_TEST_SUITE_P(Layouts, HelpSpotlightUnreachableTest,
                         ::testing::Values(UnreachableCase{800, "pin-kilidi-kur", false},
                                           UnreachableCase{800, "guncelleme-kontrol", false},
                                           UnreachableCase{1200, "kasa-gelir-gider-gir", true}));

TEST_F(HelpSpotlightShellTest, NarrowLayoutFloatsTheHelpButtonAtTheBottomLeft)
{
    open(800, 700);
    auto* button = shownControl("helpCenterButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Yardım");
    // Over the tab content, above the bottom bar.
    QWidget* content = button->parentWidget();
    // 16 from the left and 16 from the bottom, 48 square. In a content area 600 high, y is 536 and
    // the button ends at 584.
    EXPECT_EQ(button->geometry(), QRect(16, content->height() - 16 - 48, 48, 48));
    // Content reaching the window's lower edge would have its bottom at height - 1; anything
    // smaller leaves room for the bar.
    EXPECT_LT(inWindow(content).bottom(), window.height() - 1);
    // childAt() returns the topmost child, so this fails if tab content covers the button.
    EXPECT_EQ(content->childAt(button->geometry().center()), button);
    saveScreenShot(&window, QStringLiteral("help_button_narrow"));

    QTest::mouseClick(button, Qt::LeftButton);
    auto* centre = window.findChild<HelpCenterSheet*>();
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(centre->isVisible());
    // Closed here so that the count of visible sheets further down sees only the one opened from
    // the sidebar.
    centre->reject();

    // The wide layout has the sidebar's help row instead.
    window.resize(1200, 700);
    root->resize(window.size());
    // The button is hidden, not deleted, when the layout changes; the pointer taken above is still
    // used here.
    EXPECT_FALSE(button->isVisible());
    QTest::qWait(0);
    QTest::mouseClick(shownControl("sidebarHelp"), Qt::LeftButton);
    // From here on `open` is this list and hides the fixture's open(). All sheets are gathered
    // because the rejected one may still be among the window's children, where findChild() could
    // return it.
    QList<HelpCenterSheet*> open;
    for (auto* sheet : window.findChildren<HelpCenterSheet*>()) {
        if (sheet->isVisible()) {
            open.append(sheet);
        }
    }
    ASSERT_EQ(open.size(), 1);
    open[0]->reject();
}

}  // namespace
