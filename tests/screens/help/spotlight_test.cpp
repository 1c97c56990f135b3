/*
 * Tests the spotlight without the shell: the registry that maps a key to marked controls, the
 * service that looks for a shown one, and the overlay that lights it. Tests mark a button, ask the
 * service for its key, then advance the test clock through the retries and the scroll. What counts
 * is which overlays are visible afterwards and whether timers are left running. The bubble tests
 * skip the service and build an overlay directly, since only its geometry matters there.
 */
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "screens/help/spotlight_overlay.h"
#include "screens/help/spotlight_probe.h"
#include "screens/help/spotlight_service.h"
#include "support/ui_test_environment.h"
#include "widgets/spotlight_registry.h"
#include "widgets/spotlight_target.h"

namespace {

const QString kKey = QStringLiteral("test-add-fab");
const QString kMessage = QStringLiteral("\"Ekle\" ile yeni bir kayıt oluşturabilirsiniz.");

// All tests share one key in a registry that isn't part of the fixture. Marked buttons belong to
// the window, so they disappear with it and don't reach the next test.
class SpotlightTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        window.resize(800, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QList<SpotlightOverlay*> shown() const { return shownSpotlights(window); }

    // A plain button at `rect` of the window, marked with the test key.
    QPushButton* markedButton(const QRect& rect)
    {
        auto* button = new QPushButton(QStringLiteral("Ekle"), &window);
        button->setGeometry(rect);
        SpotlightTarget::mark(button, kKey);
        button->show();
        return button;
    }

    // A tap where the user would tap: on whatever is topmost at `point` of the window.
    void tapAt(const QPoint& point)
    {
        // mouseClick() delivers to whichever widget it is given, even a covered one. Looking up
        // the topmost widget first is what lets an overlay catch the tap; childAt() gives null on
        // bare window, hence the fallback.
        QWidget* under = window.childAt(point);
        QWidget* receiver = under ? under : &window;
        QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(&window, point));
    }

    static QRect inWindow(QWidget* control) { return rectInWindow(control); }

    // A marked button far down a tall page in a scroll area that fills the window.
    QPushButton* markedFarDown(QScrollArea*& area)
    {
        // Handed back through the reference because the caller needs the scroll bar and the
        // viewport as well as the button.
        area = new QScrollArea(&window);
        area->setGeometry(window.rect());
        auto* content = new QWidget;
        content->setFixedSize(760, 2000);
        auto* button = new QPushButton(QStringLiteral("Ekle"), content);
        button->setGeometry(300, 1500, 120, 40);
        SpotlightTarget::mark(button, kKey);
        // The scroll area takes ownership of the page, and the page owns the button, so nothing
        // here needs deleting by hand.
        area->setWidget(content);
        area->show();
        return button;
    }

    QWidget window;
};

TEST_F(SpotlightTest, NewerTargetOfAKeyOutlivesTheRemovalOfTheOlder)
{
    QPointer<QPushButton> older = markedButton({10, 10, 80, 30});
    QPushButton* newer = markedButton({10, 60, 80, 30});
    // With two visible targets for a key, the one marked last wins.
    EXPECT_EQ(SpotlightRegistry::find(kKey)->control(), newer);
    delete older;
    // Removal has to drop only the deleted control's own entry; clearing the whole key would lose
    // the newer button too.
    ASSERT_NE(SpotlightRegistry::find(kKey), nullptr);
    EXPECT_EQ(SpotlightRegistry::find(kKey)->control(), newer);
    delete newer;
    EXPECT_EQ(SpotlightRegistry::newest(kKey), nullptr);
}

TEST_F(SpotlightTest, HiddenTwinDoesNotHideTheShownTarget)
{
    QPushButton* shownButton = markedButton({10, 10, 80, 30});
    QPushButton* hiddenTwin = markedButton({10, 60, 80, 30});
    hiddenTwin->hide();
    // newest() ignores visibility while find() skips hidden controls. The narrow layout's hidden
    // twins depend on that difference.
    EXPECT_EQ(SpotlightRegistry::newest(kKey)->control(), hiddenTwin);
    EXPECT_EQ(SpotlightRegistry::find(kKey)->control(), shownButton);
    shownButton->hide();
    EXPECT_EQ(SpotlightRegistry::find(kKey), nullptr);
    delete shownButton;
    delete hiddenTwin;
}

TEST_F(SpotlightTest, TargetInAScrolledAreaIsCentredThenLit)
{
    QScrollArea* area = nullptr;
    QPushButton* button = markedFarDown(area);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);

    SpotlightService::show(&window, kMessage, kKey);
    // Found at the first look; the spotlight waits for the scroll.
    EXPECT_TRUE(shown().isEmpty());
    // The button was found at once, so only the scroll time has to pass, with no retry interval.
    timers->advance(SpotlightService::kScrollMs);
    const QList<SpotlightOverlay*> overlays = shown();
    ASSERT_EQ(overlays.size(), 1);
    // The button's centre is at 1500 + 40 / 2 = 1520 on the page. With a viewport 598 high, for
    // example, the bar stands at 1520 - 299 = 1221, well below its maximum of 1402, so the end of
    // the page doesn't interfere with centring.
    EXPECT_EQ(bar->value(), 1520 - area->viewport()->height() / 2);
    const QRect target = inWindow(button);
    // The viewport may start below the window's top because of the area's frame, so its offset is
    // measured, not taken as 0.
    const int viewTop = area->viewport()->mapTo(&window, QPoint(0, 0)).y();
    EXPECT_EQ(target.y() + target.height() / 2, viewTop + area->viewport()->height() / 2);
    EXPECT_EQ(overlays[0]->hole(), target.adjusted(-8, -8, 8, 8));
    EXPECT_EQ(overlays[0]->message(), kMessage);
    EXPECT_EQ(overlays[0]->geometry(), window.rect());
    EXPECT_EQ(timers->activeCount(), 0);
}

struct AppearCase {
    const char* name;
    int showsAfterMs;  // -1: never
    bool lit;
};

class SpotlightWaitTest : public SpotlightTest, public ::testing::WithParamInterface<AppearCase> {};

TEST_P(SpotlightWaitTest, LooksTwentyTimesThenGivesUpQuietly)
{
    const AppearCase c = GetParam();
    QPushButton* button = markedButton({40, 40, 120, 40});
    // Hidden but still marked: the registry knows the key, yet find() has nothing to return until
    // the button shows.
    button->hide();
    if (c.showsAfterMs >= 0) {
        // Started ahead of the service. In the 19-interval case both the show and the last look
        // fall due at 2850 ms, and the case expects the button to be visible by then.
        timers->start(c.showsAfterMs, [button] { button->show(); });
    }
    SpotlightService::show(&window, kMessage, kKey);
    // Well past the last look at 2850 ms, so a spotlight that is still missing will not come
    // later.
    timers->advance(4000);
    EXPECT_EQ(shown().size(), c.lit ? 1 : 0) << c.name;
    // Nothing keeps looking after the last attempt.
    EXPECT_EQ(timers->activeCount(), 0);
}

// Attempts run at 0, 150, …, 2850 ms.
INSTANTIATE_TEST_SUITE_P(Appearing, SpotlightWaitTest,
                         ::testing::Values(AppearCase{"already shown", 0, true},
                                           AppearCase{"shown a little later", 700, true},
                                           AppearCase{"shown by the last attempt",
                                                      19 * SpotlightService::kRetryMs, true},
                                           AppearCase{"shown after the last attempt",
                                                      19 * SpotlightService::kRetryMs + 1, false},
                                           AppearCase{"never shown", -1, false}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(SpotlightTest, UnknownKeyAndGoneCallerEndWithoutASpotlight)
{
    SpotlightService::show(&window, kMessage, QStringLiteral("no-such-key"));
    timers->advance(4000);
    EXPECT_TRUE(shown().isEmpty());

    auto* caller = new QWidget(&window);
    QPushButton* button = markedButton({40, 40, 120, 40});
    // Hidden so that the first look fails and the service is still retrying when the caller is
    // deleted.
    button->hide();
    SpotlightService::show(caller, kMessage, kKey);
    delete caller;
    // Now the target could be lit, which leaves the deleted caller as the only reason for no
    // spotlight.
    button->show();
    timers->advance(4000);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(timers->activeCount(), 0);
}

TEST_F(SpotlightTest, TargetRemovedWhileScrollingIsNotLit)
{
    QScrollArea* area = nullptr;
    QPushButton* button = markedFarDown(area);
    SpotlightService::show(&window, kMessage, kKey);
    // Deleted after it was found but before the scroll time ends, so the service must notice the
    // loss and not use the old pointer.
    delete button;
    timers->advance(SpotlightService::kScrollMs);
    EXPECT_TRUE(shown().isEmpty());
}

struct BubbleCase {
    const char* name;
    int windowWidth;
    int targetTop;
    bool above;
};

class SpotlightBubbleTest : public SpotlightTest,
                            public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(SpotlightBubbleTest, BubbleGoesBelowTheHoleUnlessTheRoomRunsOut)
{
    const BubbleCase c = GetParam();
    window.resize(c.windowWidth, 600);
    const QRect target(40, c.targetTop, 120, 40);
    // Built without showing it: hole and bubble already have their geometry after construction.
    SpotlightOverlay overlay(target, kMessage, &window);
    const QRect hole = overlay.hole();
    const QRect bubble = overlay.bubble()->geometry();
    EXPECT_EQ(hole, target.adjusted(-8, -8, 8, 8));
    // Target top 411: the hole runs from 403 to 459, and 459 + 140 = 599 is under 600, so the
    // bubble starts below at 473. Target top 412: the sum is exactly 600, which no longer fits, so
    // the bubble ends above the hole at 404 - 14 = 390.
    if (c.above) {
        EXPECT_EQ(bubble.y() + bubble.height(), hole.y() - 14) << c.name;
    } else {
        EXPECT_EQ(bubble.y(), hole.y() + hole.height() + 14) << c.name;
    }
    // At most 360 wide, with at least 20 free on each side. A window of 800 gives width 360 at x
    // 220; one of 300 gives width 260 at x 20.
    EXPECT_EQ(bubble.width(), std::min(360, c.windowWidth - 40));
    EXPECT_EQ(bubble.x(), (c.windowWidth - bubble.width()) / 2);
}

// The hole's bottom is the target's top + 48; below needs the window (600) higher than that
// bottom + 140.
INSTANTIATE_TEST_SUITE_P(Placement, SpotlightBubbleTest,
                         ::testing::Values(BubbleCase{"near the top", 800, 30, false},
                                           BubbleCase{"last place below", 800, 411, false},
                                           BubbleCase{"first place above", 800, 412, true},
                                           BubbleCase{"near the bottom", 800, 540, true},
                                           BubbleCase{"narrow window", 300, 30, false}));

TEST_F(SpotlightTest, TapOnTheHoleClosesWithoutPressingTheControl)
{
    QPushButton* button = markedButton({300, 200, 120, 40});
    QSignalSpy pressed(button, &QPushButton::clicked);
    // The button is visible and needs no scrolling, so each call lights it at once and the clock
    // doesn't have to move.
    SpotlightService::show(&window, kMessage, kKey);
    SpotlightService::show(&window, kMessage, kKey);
    // Two requests, two spotlights on top of each other.
    ASSERT_EQ(shown().size(), 2);

    // A tap on the card itself leaves it open.
    QTest::mouseClick(shown().last()->bubble()->findChild<QLabel*>("spotlightMessage"),
                      Qt::LeftButton);
    ASSERT_EQ(shown().size(), 2);
    // last() is the newest overlay and lies on top. Dismissing it must leave the older one open.
    QTest::mouseClick(shown().last()->dismissButton(), Qt::LeftButton);
    ASSERT_EQ(shown().size(), 1);
    // Goes through tapAt() because the point is over the button: the remaining overlay has to take
    // the tap even inside its hole.
    tapAt(inWindow(button).center());
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(pressed.count(), 0);
    // The same tap now reaches the button, which proves that the earlier one was held back by the
    // overlay and didn't simply miss.
    tapAt(inWindow(button).center());
    EXPECT_EQ(pressed.count(), 1);
}

}  // namespace
