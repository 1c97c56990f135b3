#include <QCalendarWidget>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "support/ui_test_environment.h"
#include "support/x_desktop.h"
#include "theme/cut_corner_card.h"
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
constexpr QRgb kChild = 0xFF2060A0;
constexpr QRgb kLate = 0xFF30A050;

QWidget* filled(QWidget* widget, QRgb colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(colour));
    widget->setPalette(palette);
    return widget;
}

}  // namespace

// The program's translucent windows over a window system that composes them, and over one that
// does not (a bare X server), where they must not leave clear pixels to come out black.
class WindowCompositionTest : public UiTestEnvironment, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        WindowComposition::setAnswerForTesting(GetParam());
        filled(&page, kPage)->resize(600, 400);
        filled(new QLabel(&page), kChild)->setGeometry(40, 40, 200, 100);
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

// What the window system shows of the barrier at `where`.
QColor shownAt(QWidget* window, QPoint where)
{
    return window->screen()->grabWindow(window->winId()).toImage().pixelColor(where);
}

// Black at 35 % over `colour`, opaque; or the veil alone where the window system lays it over
// the page.
void expectVeiled(const QColor& shown, QRgb colour, bool composed)
{
    if (composed) {
        EXPECT_EQ(shown, QColor(0, 0, 0, 89));
        return;
    }
    const QColor behind = QColor::fromRgb(colour);
    EXPECT_EQ(shown.alpha(), 255);
    EXPECT_NEAR(shown.red(), behind.red() * 166 / 255, 1) << behind.name().toStdString();
    EXPECT_NEAR(shown.green(), behind.green() * 166 / 255, 1) << behind.name().toStdString();
    EXPECT_NEAR(shown.blue(), behind.blue() * 166 / 255, 1) << behind.name().toStdString();
}

TEST_P(WindowCompositionTest, TheBarrierDimsThePageBehindIt)
{
    const bool composed = GetParam();
    // Placed just before the barrier opens and shown by the next turn of the event loop, as a
    // layout shows what is added to it.
    QWidget* late = filled(new QLabel(&page), kLate);
    late->setGeometry(300, 40, 200, 100);
    QTimer::singleShot(0, late, &QWidget::show);
    auto* barrier = new HalfBarrier(&page);
    barrier->setAttribute(Qt::WA_DeleteOnClose);
    barrier->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(barrier));
    EXPECT_EQ(barrier->testAttribute(Qt::WA_TranslucentBackground), composed);

    const QImage drawn = barrier->grab().toImage();
    // The page's own ground and the widgets on it, all under the veil.
    expectVeiled(drawn.pixelColor(20, 20), kPage, composed);
    expectVeiled(drawn.pixelColor(140, 90), kChild, composed);
    expectVeiled(drawn.pixelColor(400, 90), kLate, composed);
    if (!composed) {
        // A change of the page while the barrier is up shows through it.
        const QColor before = shownAt(barrier, {140, 90});
        filled(page.findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly), kLate);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownAt(barrier, {140, 90}) != before; }));
        expectVeiled(shownAt(barrier, {140, 90}), kLate, composed);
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

namespace {

// A bottom sheet whose card holds a strip `contentHeight` high.
class FittedSheet : public BarrierDialog {
public:
    FittedSheet(QWidget* context, int contentHeight) : BarrierDialog(context)
    {
        auto* column = new QVBoxLayout(card());
        strip = new QWidget(card());
        strip->setFixedHeight(contentHeight);
        column->addWidget(strip);
    }

    QWidget* strip;

protected:
    QRect cardRect(const QSize& area) const override { return fittedSheetRect(area); }
};

struct SheetCase {
    const char* name;
    QSize window;
    int contentHeight;
    int width;
    // The card's height when the content cannot have all it needs; 0 when it can.
    int cappedHeight;
};

const SheetCase kSheets[] = {
    {"wide window, short content", {1000, 700}, 100, 720, 0},
    {"narrow window, short content", {500, 700}, 100, 500, 0},
    {"content taller than the window", {1000, 400}, 2000, 720, 360},
};

}  // namespace

class BarrierSheetTest : public UiTestEnvironment {};

// A sheet stands on the window's lower edge, centred, at most 720 wide, as high as its content
// needs up to nine tenths of the window; opened owned, it is gone once closed.
TEST_F(BarrierSheetTest, SitsOnTheLowerEdgeAsHighAsItsContentAndGoesWhenClosed)
{
    for (const SheetCase& c : kSheets) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(c.window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QPointer<FittedSheet> sheet =
            BarrierDialog::openOwned(new FittedSheet(&window, c.contentHeight));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.data()));
        const QRect placed = sheet->card()->geometry();
        EXPECT_EQ(placed.width(), c.width);
        EXPECT_EQ(placed.left(), (c.window.width() - c.width) / 2);
        EXPECT_EQ(placed.bottom(), c.window.height() - 1);
        if (c.cappedHeight > 0) {
            EXPECT_EQ(placed.height(), c.cappedHeight);
        } else {
            EXPECT_LT(placed.height(), c.window.height() * 9 / 10);
            EXPECT_EQ(sheet->strip->height(), c.contentHeight);
        }
        sheet->reject();
        EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }));
    }
}
