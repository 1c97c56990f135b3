#include <QCalendarWidget>
#include <QPalette>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "support/ui_test_environment.h"
#include "support/x_desktop.h"
#include "widgets/barrier_dialog.h"
#include "widgets/confirm_dialog.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/window_composition.h"

namespace {

// A barrier with its card in the lower half, the upper half all veil.
class HalfBarrier : public BarrierDialog {
public:
    using BarrierDialog::BarrierDialog;

protected:
    QRect cardRect(const QSize& area) const override
    {
        return {0, area.height() / 2, area.width(), area.height() / 2};
    }
};

constexpr QRgb kPage = 0xFFC08040;

}  // namespace

// The program's translucent windows over a window system that composes them, and over one that
// does not (a bare X server), where they must not leave clear pixels to come out black.
class WindowCompositionTest : public UiTestEnvironment, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        WindowComposition::setAnswerForTesting(GetParam());
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(kPage));
        page.setPalette(palette);
        page.resize(600, 400);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
    void TearDown() override
    {
        WindowComposition::setAnswerForTesting(std::nullopt);
        UiTestEnvironment::TearDown();
    }

    QWidget page;
};

TEST_P(WindowCompositionTest, TheBarrierDimsThePageBehindIt)
{
    const bool composed = GetParam();
    auto* barrier = new HalfBarrier(&page);
    barrier->setAttribute(Qt::WA_DeleteOnClose);
    barrier->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(barrier));
    EXPECT_EQ(barrier->testAttribute(Qt::WA_TranslucentBackground), composed);

    const QColor veil = barrier->grab().toImage().pixelColor(20, 20);
    if (composed) {
        // The window system lays the veil over the page.
        EXPECT_EQ(veil, QColor(0, 0, 0, 89));
    } else {
        // Black at 35 % over the page, opaque.
        const QColor behind = page.grab().toImage().pixelColor(20, 20);
        ASSERT_EQ(behind, QColor::fromRgb(kPage));
        EXPECT_EQ(veil.alpha(), 255);
        EXPECT_NEAR(veil.red(), behind.red() * 166 / 255, 1);
        EXPECT_NEAR(veil.green(), behind.green() * 166 / 255, 1);
        EXPECT_NEAR(veil.blue(), behind.blue() * 166 / 255, 1);
    }
    barrier->reject();
}

struct DialogCase {
    const char* name;
    std::function<QDialog*(QWidget*)> make;
};

const DialogCase kDialogs[] = {
    {"Confirm",
     [](QWidget* parent) {
         return new ConfirmDialog(QStringLiteral("Silinsin mi?"),
                                  QStringLiteral("Kayıt silinecek."), QStringLiteral("Vazgeç"),
                                  QStringLiteral("Sil"), true, parent);
     }},
    {"DatePicker",
     [](QWidget* parent) {
         const QDate today(2024, 5, 17);
         return new DatePickerDialog(today, today.addYears(-1), today.addYears(1), parent);
     }},
};

TEST_P(WindowCompositionTest, CutCornerDialogsShowNoCornerOfTheirWindow)
{
    const bool composed = GetParam();
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> dialog(c.make(&page));
        dialog->open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        EXPECT_EQ(dialog->testAttribute(Qt::WA_TranslucentBackground), composed);
        const QRect box = dialog->rect();
        // Without composing, the window itself is cut to the outline: no black corners.
        const QRegion shown = dialog->mask().isEmpty() ? QRegion(box) : dialog->mask();
        EXPECT_EQ(shown.contains(box.topLeft()), composed);
        EXPECT_EQ(shown.contains(box.bottomRight()), composed);
        EXPECT_TRUE(shown.contains(box.center()));
        EXPECT_TRUE(shown.contains(QPoint(box.center().x(), 1)));
        const QImage drawn = dialog->grab().toImage();
        EXPECT_EQ(drawn.pixelColor(box.center()).alpha(), 255);
        dialog->reject();
    }
}

INSTANTIATE_TEST_SUITE_P(Composed, WindowCompositionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Composed")
                                               : std::string("NotComposed");
                         });

// The answer on X comes from the screen's compositing-manager selection, on a real X server.
TEST(WindowCompositionOnX, ComposesOnceACompositorHoldsTheScreen)
{
    XDesktop desktop;
    ASSERT_TRUE(desktop.start());
    xcb_connection_t* connection = xcb_connect(desktop.display().toLatin1().constData(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);

    EXPECT_FALSE(WindowComposition::compositorRunning(connection, 0));
    ASSERT_TRUE(desktop.startCompositor());
    EXPECT_TRUE(WindowComposition::compositorRunning(connection, 0));
    EXPECT_FALSE(WindowComposition::compositorRunning(connection, 1));
    xcb_disconnect(connection);
}
