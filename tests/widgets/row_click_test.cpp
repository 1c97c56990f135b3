#include <QKeyEvent>
#include <QMouseEvent>
#include <QRect>

#include <gtest/gtest.h>

#include <memory>

#include "support/ui_test_environment.h"
#include "widgets/row_click.h"

namespace {

class RowClickTest : public UiTestEnvironment {};

// Only the left button let go inside the mark counts: a press, another button, a point just
// outside the mark or a key is no click on it.
TEST_F(RowClickTest, OnlyTheLeftButtonsReleaseInsideTheAreaIsAClickOnIt)
{
    const QRect mark(100, 20, 40, 40);
    struct Case {
        const char* name;
        QEvent::Type type;
        Qt::MouseButton button;
        QPoint at;
        bool click;
    };
    const Case cases[] = {
        {"inside", QEvent::MouseButtonRelease, Qt::LeftButton, {120, 40}, true},
        {"first pixel", QEvent::MouseButtonRelease, Qt::LeftButton, {100, 20}, true},
        {"last pixel", QEvent::MouseButtonRelease, Qt::LeftButton, {139, 59}, true},
        {"just past it", QEvent::MouseButtonRelease, Qt::LeftButton, {140, 40}, false},
        {"just before it", QEvent::MouseButtonRelease, Qt::LeftButton, {99, 40}, false},
        {"right button", QEvent::MouseButtonRelease, Qt::RightButton, {120, 40}, false},
        {"press", QEvent::MouseButtonPress, Qt::LeftButton, {120, 40}, false},
        {"double click", QEvent::MouseButtonDblClick, Qt::LeftButton, {120, 40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QMouseEvent event(c.type, QPointF(c.at), QPointF(c.at + QPoint(500, 300)), c.button,
                                c.button, Qt::NoModifier);
        const QMouseEvent* click = leftReleaseIn(&event, mark);
        EXPECT_EQ(click != nullptr, c.click);
        if (click) {
            // The caller reads where the menu opens from it.
            EXPECT_EQ(click->globalPosition().toPoint(), c.at + QPoint(500, 300));
        }
    }
    const QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(leftReleaseIn(&space, mark), nullptr);
}

}  // namespace
