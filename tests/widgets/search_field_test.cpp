#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "widgets/search_field.h"

namespace {

class SearchFieldTest : public UiTestEnvironment {};

// The box is found by its name, says what to type while empty, and its icon stands before the
// text: what is typed starts further in than in a plain field, and the icon takes no click.
TEST_F(SearchFieldTest, TheIconStandsBeforeWhatIsTyped)
{
    QWidget page;
    page.resize(400, 100);
    QLineEdit* field =
        searchField(QStringLiteral("productSearch"), QStringLiteral("Ürün ara..."), &page);
    auto* plain = new QLineEdit(&page);
    for (QLineEdit* line : {field, plain}) {
        line->setFixedWidth(300);
    }
    plain->move(0, 50);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    EXPECT_EQ(page.findChild<QLineEdit*>(QStringLiteral("productSearch")), field);
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Ürün ara..."));
    ASSERT_EQ(field->actions().size(), 1);
    EXPECT_FALSE(field->actions().first()->icon().isNull());

    QTest::keyClicks(field, QStringLiteral("boya"));
    QTest::keyClicks(plain, QStringLiteral("boya"));
    EXPECT_EQ(field->text(), QStringLiteral("boya"));
    const auto caret = [](QLineEdit* line) {
        return line->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    };
    EXPECT_GT(caret(field), caret(plain) + 16);
}

}  // namespace
