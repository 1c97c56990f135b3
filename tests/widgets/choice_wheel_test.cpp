// A choice box takes the wheel only while it has the focus; turned over it while the user
// scrolls a long form, the wheel scrolls the form and changes no choice.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "widgets/choice_wheel.h"
#include "widgets/link_choice.h"

namespace {

// One kind of box for the shared test bodies. `chosen` casts the widget without a check, so it
// must suit the type that `make` returns.
struct WheelCase {
    const char* name;
    // A choice box of one kind, with a choice made.
    std::function<QWidget*(QWidget* parent)> make;
    // What the box has chosen, as text.
    std::function<QString(QWidget*)> chosen;
};

// Shows the box of the current case near the top of a form much longer than its window, so the
// wheel has two possible effects to tell apart: the form scrolls or the choice changes.
class ChoiceWheelTest : public UiTestEnvironment, public ::testing::WithParamInterface<WheelCase> {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        window.resize(400, 300);
        auto* outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        scroll = new QScrollArea(&window);
        scroll->setWidgetResizable(true);
        outer->addWidget(scroll);
        auto* form = new QWidget;
        auto* column = new QVBoxLayout(form);
        // Keeps the box clear of the top edge yet within the window's 300 pixels, so it is in view
        // before any scrolling.
        column->addSpacing(150);
        choice = GetParam().make(form);
        column->addWidget(choice);
        // A long form: far more than the window shows.
        column->addSpacing(2000);
        scroll->setWidget(form);
        window.show();
        // A fatal failure in SetUp keeps the test body from running on a window that never
        // appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // One notch of the wheel down over the middle of `choice`.
    void wheelOver(QWidget* target)
    {
        const QPoint at = target->rect().center();
        // The angle is counted in eighths of a degree: -120 is 15 degrees, the usual notch, and
        // the minus sign means down. The pixel delta stays empty, as with a plain mouse wheel.
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent through the application so that a wheel event the box ignores travels on to its
        // parents and reaches the scroll area.
        QApplication::sendEvent(target, &wheel);
    }

    QWidget window;
    QScrollArea* scroll = nullptr;
    QWidget* choice = nullptr;
};

TEST_P(ChoiceWheelTest, WithoutTheFocusTheWheelScrollsTheFormNotTheChoice)
{
    const QString before = GetParam().chosen(choice);
    // StrongFocus takes focus by Tab and click but, unlike WheelFocus, not by the wheel; otherwise
    // the first notch would focus the box and later ones would change it.
    EXPECT_EQ(choice->focusPolicy(), Qt::StrongFocus);
    ASSERT_FALSE(choice->hasFocus());

    wheelOver(choice);

    EXPECT_EQ(GetParam().chosen(choice), before);
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(choice->hasFocus());
}

TEST_P(ChoiceWheelTest, WithTheFocusTheWheelChangesTheChoice)
{
    // A widget reports focus only while its window is the active one, so activation has to come
    // before setFocus().
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    choice->setFocus();
    ASSERT_TRUE(choice->hasFocus());
    const QString before = GetParam().chosen(choice);

    wheelOver(choice);

    EXPECT_NE(GetParam().chosen(choice), before);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
}

QString comboText(QWidget* box)
{
    return static_cast<QComboBox*>(box)->currentText();
}

// Serves the number, date and time boxes alike, as QAbstractSpinBox is the base of them all.
QString spinText(QWidget* box)
{
    return static_cast<QAbstractSpinBox*>(box)->text();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Boxes, ChoiceWheelTest, ::testing::Values(
    WheelCase{"comboBox", [](QWidget* parent) -> QWidget* {
        auto* box = new QComboBox(parent);
        // The first entry becomes current in an empty box, so a notch down has somewhere to go:
        // from "Normal" to "Acil".
        box->addItems({QStringLiteral("Normal"), QStringLiteral("Acil"), QStringLiteral("Çok acil")});
        return box;
    }, comboText},
    WheelCase{"linkChoiceOfPersons", [](QWidget* parent) -> QWidget* {
        auto* box = new LinkChoice(QStringLiteral("teknisyen"), parent);
        box->setNoneText(QStringLiteral("Henüz atanmadı"));
        box->setOffered({{1, QStringLiteral("Ayşe Yılmaz")}, {2, QStringLiteral("Şükrü Öztürk")}});
        // Nothing stored leaves the none entry chosen, with the persons still to step to.
        box->setStored(std::nullopt);
        return box;
    }, comboText},
    WheelCase{"spinBox", [](QWidget* parent) -> QWidget* {
        auto* box = new QSpinBox(parent);
        box->setRange(1, 28);
        // Inside the range rather than at its lower end, so a notch down can take 5 to 4; at 1 the
        // value would stay.
        box->setValue(5);
        return box;
    }, spinText},
    WheelCase{"doubleSpinBox", [](QWidget* parent) -> QWidget* {
        auto* box = new QDoubleSpinBox(parent);
        box->setValue(2.5);
        return box;
    }, spinText},
    WheelCase{"dateEdit", [](QWidget* parent) -> QWidget* {
        return new QDateEdit(QDate(2026, 3, 5), parent);
    }, spinText},
    WheelCase{"timeEdit", [](QWidget* parent) -> QWidget* {
        return new QTimeEdit(QTime(9, 0), parent);
    }, spinText}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
