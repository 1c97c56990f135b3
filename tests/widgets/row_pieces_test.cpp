#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "widgets/radio_choice.h"
#include "widgets/text_column.h"

namespace {

class RowPiecesTest : public UiTestEnvironment {};

}  // namespace

// The text column stands where the row has got to, between the icon before it and the button
// after it, takes the width they leave, and keeps its lines `spacing` apart.
TEST_F(RowPiecesTest, ATextColumnTakesTheRoomBetweenTheIconAndTheButton)
{
    struct Case {
        int spacing;
        int expectedGap;
    };
    const Case cases[] = {{2, 2}, {0, 0}, {10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        QWidget card;
        auto* row = new QHBoxLayout(&card);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        auto* icon = new QLabel(QStringLiteral("i"), &card);
        icon->setFixedSize(24, 24);
        row->addWidget(icon);
        QVBoxLayout* texts = addTextColumn(row, c.spacing);
        auto* title = new QLabel(QStringLiteral("Başlık"), &card);
        auto* line = new QLabel(QStringLiteral("Satır"), &card);
        texts->addWidget(title);
        texts->addWidget(line);
        auto* button = new QPushButton(QStringLiteral("Ekle"), &card);
        row->addWidget(button);
        card.resize(500, 120);
        card.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));

        EXPECT_EQ(row->indexOf(texts), 1);
        EXPECT_LT(icon->geometry().right(), title->geometry().left());
        EXPECT_LT(title->geometry().right(), button->geometry().left());
        // All the width the icon, the button and the gaps leave goes to the texts.
        EXPECT_EQ(title->width(), 500 - 24 - button->width() - 2 * 8);
        EXPECT_EQ(line->geometry().top() - title->geometry().bottom() - 1, c.expectedGap);
    }
}

// Each answer is its named button with its explanation right under it, set in past the mark
// and `below` px over what follows; the answers of one group exclude each other.
TEST_F(RowPiecesTest, ARadioChoiceKeepsItsExplanationUnderIt)
{
    struct Case {
        const char* name;
        int below;
    };
    const Case cases[] = {{"modeLocal", 0}, {"modeServer", 4}};
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    column->setSpacing(0);
    QButtonGroup group;
    QList<QRadioButton*> radios;
    for (const Case& c : cases) {
        QRadioButton* radio =
            addRadioChoice(column, &page, QStringLiteral("Başlık ") + QString::fromLatin1(c.name),
                           QStringLiteral("Açıklama"), QString::fromLatin1(c.name), c.below);
        group.addButton(radio);
        radios.append(radio);
    }
    auto* after = new QLabel(QStringLiteral("Sonra"), &page);
    column->addWidget(after);
    page.resize(400, 300);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    ASSERT_EQ(column->count(), 5);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        QRadioButton* radio = radios.at(i);
        EXPECT_EQ(radio->objectName(), QString::fromLatin1(cases[i].name));
        EXPECT_EQ(column->itemAt(2 * i)->widget(), radio);
        auto* note = qobject_cast<QLabel*>(column->itemAt(2 * i + 1)->widget());
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), QStringLiteral("Açıklama"));
        EXPECT_TRUE(note->wordWrap());
        EXPECT_GE(note->geometry().top(), radio->geometry().bottom());
        EXPECT_EQ(note->contentsRect().left(), 24);
        EXPECT_EQ(note->contentsMargins().bottom(), cases[i].below);
    }
    // A click on the mark, which stands at the button's start.
    const auto clickMark = [](QRadioButton* radio) {
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    };
    clickMark(radios.at(1));
    EXPECT_TRUE(radios.at(1)->isChecked());
    clickMark(radios.at(0));
    EXPECT_TRUE(radios.at(0)->isChecked());
    EXPECT_FALSE(radios.at(1)->isChecked());
}
