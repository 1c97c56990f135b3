/*
 * Exercises a settings list and the PIN entry that goes with it, on real widgets driven by
 * simulated clicks and keys. The list tests add rows through the list itself, then look them up by
 * object name and check what a click opens or how the column is ordered and coloured. A page row
 * is given a maker rather than a page, so the tests count or flag the maker's runs to see when a
 * page is built. The PIN tests cover the rule for a new PIN as plain strings, and the typing
 * limits on a live field.
 */
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "theme/app_theme.h"
#include "widgets/page_stack.h"
#include "widgets/pin_fields.h"
#include "widgets/settings_list.h"

namespace {

class SettingsListTest : public UiTestEnvironment {};

// Each page row opens the page its maker builds, and only when it is clicked.
TEST_F(SettingsListTest, PageRowsOpenTheirOwnPageOnTheNearestStack)
{
    PageStack stack;
    auto* page = new QWidget;
    auto* list = new SettingsList({0, 8, 0, 24}, 0, page);
    (new QVBoxLayout(page))->addWidget(list);
    stack.push(page);
    stack.resize(480, 600);
    stack.show();
    int built = 0;
    const char* const names[] = {"firstRow", "secondRow"};
    for (const char* name : names) {
        // The maker runs on a later click, when this turn of the loop is over, so `name` is
        // captured by value; `built` outlives the clicks and is shared by reference.
        SettingsRow* row = list->addPageRow(
            name, QStringLiteral("tune"), QString::fromLatin1(name), {}, [&, name] {
                ++built;
                auto* opened = new QLabel(QString::fromLatin1(name));
                opened->setObjectName(QStringLiteral("opened"));
                return opened;
            });
        EXPECT_EQ(row->objectName(), QString::fromLatin1(name));
        EXPECT_EQ(row->parentWidget(), list->content());
    }
    // Adding the rows must not run a maker: pages are built on demand.
    EXPECT_EQ(built, 0);

    for (const char* name : names) {
        QTest::mouseClick(findIn<SettingsRow>(list, name), Qt::LeftButton);
        // The cast gives null if the list's page is still on top, and the assert below then stops
        // the test before `top` is used.
        auto* top = qobject_cast<QLabel*>(stack.top());
        ASSERT_NE(top, nullptr) << name;
        EXPECT_EQ(top->text(), QString::fromLatin1(name));
        // Back to the list's page, so the second row's click starts from the same state as the
        // first.
        stack.pop();
    }
    EXPECT_EQ(built, 2);
}

TEST_F(SettingsListTest, ARowOffAnyStackOpensNothing)
{
    // With no parent, the list has no stack among its ancestors for a row to open a page on.
    SettingsList list({}, 0, nullptr);
    bool built = false;
    SettingsRow* row =
        list.addPageRow("lonelyRow", QStringLiteral("tune"), QStringLiteral("Tek"), {}, [&built] {
            built = true;
            return new QWidget;
        });
    list.show();
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_FALSE(built);
}

// A section: the divider, then its title, each painted in the scheme's colours.
TEST_F(SettingsListTest, HeadersComeAfterTheirDividerInTheSchemesColours)
{
    SettingsList list({0, 8, 0, 24}, 0, nullptr);
    list.addRow("aboveRow", QStringLiteral("info"), QStringLiteral("Üstte"), {},
                SettingsRow::Trailing::None);
    list.addHeader(QStringLiteral("Güvenlik"));
    list.addRow("belowRow", QStringLiteral("lock"), QStringLiteral("Altta"), {},
                SettingsRow::Trailing::Switch);
    const ColorScheme& scheme = AppTheme::dark().scheme;
    list.paintHeaders(scheme);

    QVBoxLayout* column = list.column();
    QList<QWidget*> order;
    for (int i = 0; i < column->count(); ++i) {
        // A layout item that holds a spacer or a nested layout has no widget, so only real widgets
        // count in the order.
        if (QWidget* widget = column->itemAt(i)->widget()) {
            order.append(widget);
        }
    }
    auto* divider = findIn<QFrame>(list.content(), "sectionDivider");
    auto* header = findIn<QLabel>(list.content(), "sectionHeader");
    const QList<QWidget*> expected = {findIn<QWidget>(list.content(), "aboveRow"), divider, header,
                                      findIn<QWidget>(list.content(), "belowRow")};
    // Compares pointers, so the very widgets found by name must stand in this order with no other
    // widget between them.
    EXPECT_EQ(order, expected);
    EXPECT_EQ(header->text(), QStringLiteral("Güvenlik"));
    EXPECT_EQ(header->styleSheet(), QStringLiteral("color: %1;").arg(scheme.primary.name()));
    EXPECT_EQ(divider->styleSheet(),
              QStringLiteral("color: %1;").arg(scheme.outlineVariant.name()));
}

// A new PIN typed twice, and what keeps it from being kept.
struct NewPinCase {
    const char* pin;
    const char* again;
    // Empty when the PIN is accepted; read as UTF-8 because the messages hold Turkish letters.
    const char* problem;
};

class NewPinProblem : public ::testing::TestWithParam<NewPinCase> {};

TEST_P(NewPinProblem, OnlyFourDigitsTypedTheSameTwiceAreKept)
{
    const NewPinCase& c = GetParam();
    EXPECT_EQ(PinFields::newPinProblem(QString::fromLatin1(c.pin), QString::fromLatin1(c.again)),
              QString::fromUtf8(c.problem));
}

// Length is judged before equality: "123" with "1234" differs too, yet gets the length message,
// while "1234" with an empty repeat gets the mismatch one.
INSTANTIATE_TEST_SUITE_P(Pins, NewPinProblem,
                         ::testing::Values(NewPinCase{"1234", "1234", ""},
                                           NewPinCase{"123", "123", "PIN 4 haneli olmalı"},
                                           NewPinCase{"", "", "PIN 4 haneli olmalı"},
                                           NewPinCase{"123", "1234", "PIN 4 haneli olmalı"},
                                           NewPinCase{"1234", "1243", "PIN'ler eşleşmiyor"},
                                           NewPinCase{"1234", "", "PIN'ler eşleşmiyor"}));

TEST_F(SettingsListTest, PinFieldTakesFourDigitsOnlyAndHidesThem)
{
    QWidget parent;
    QLineEdit* field = PinFields::field(QStringLiteral("pinField"), QStringLiteral("PIN"), &parent);
    parent.show();
    // The letter, dash and space are dropped, leaving 1, 2, 3, 4; the 5 comes when the field is
    // full and is dropped too.
    QTest::keyClicks(field, QStringLiteral("1a2-3 45"));
    EXPECT_EQ(field->text(), QStringLiteral("1234"));
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    EXPECT_EQ(field->placeholderText(), QStringLiteral("PIN"));
    EXPECT_EQ(field->objectName(), QStringLiteral("pinField"));
}

}  // namespace
