/*
 * Checks the small building blocks shared by forms: chips, draft values and error messages. The
 * widget tests build their pieces on a page that lives on the stack and owns its children, so the
 * widgets go away with it. Chips and messages are looked up by object name, which makes those
 * names part of what the tests pin down. The draft test needs no page and works on JSON values
 * alone.
 */
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "theme/app_theme.h"
#include "widgets/choice_chips.h"
#include "widgets/draft_editor.h"
#include "widgets/form_errors.h"

namespace {

class FormPiecesTest : public UiTestEnvironment {};

}  // namespace

// Each chip is named and told by its id, reads its label, and one click leaves it the only one
// checked.
TEST_F(FormPiecesTest, ChoiceChipsAreNamedByIdAndOnlyOneStaysChecked)
{
    QWidget page;
    auto* row = new QHBoxLayout(&page);
    const QStringList labels{QStringLiteral("Beklemede"), QStringLiteral("Kabul"),
                             QStringLiteral("Red")};
    // The callback captures labels by reference, so the list has to stay alive for as long as the
    // callback may be called. Prefix plus id gives the names durum_0, durum_1 and durum_2 that the
    // loop looks up.
    QButtonGroup* group = addChoiceChips(
        row, &page, int(labels.size()), [&labels](int id) { return labels.at(id); },
        QStringLiteral("durum_"));
    // Showing the page lays out the row, so each chip has its real place before mouseClick aims at
    // its centre.
    page.show();
    ASSERT_EQ(row->count(), 3);
    QList<int> clicked;
    QObject::connect(group, &QButtonGroup::idClicked, [&clicked](int id) { clicked.append(id); });
    for (int id = 0; id < 3; ++id) {
        SCOPED_TRACE(id);
        auto* chip = page.findChild<QPushButton*>(QStringLiteral("durum_") + QString::number(id));
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip, group->button(id));
        EXPECT_EQ(chip->text(), labels.at(id));
        EXPECT_EQ(chip->property("variant").toString(), QStringLiteral("chip"));
        EXPECT_EQ(chip, row->itemAt(id)->widget());
        QTest::mouseClick(chip, Qt::LeftButton);
        EXPECT_EQ(group->checkedId(), id);
    }
    // Three clicks must give exactly three signals in click order; a doubled or missing one
    // changes the list.
    EXPECT_EQ(clicked, (QList<int>{0, 1, 2}));
    EXPECT_EQ(group->buttons().size(), 3);
}

// An id or moment goes into a draft as a number or null, and comes back only from a number.
TEST_F(FormPiecesTest, ADraftKeepsAnOptionalNumberAndReadsBackOnlyANumber)
{
    struct Case {
        const char* name;
        QJsonValue stored;
        std::optional<qint64> read;
    };
    // Too large for 32 bits, so a conversion that narrows to int would fail here, yet still exact
    // in the double that JSON numbers can be stored as.
    const qint64 moment = 1767225600000;
    const Case cases[] = {
        {"an id", DraftEditor::jsonOf(42), 42},
        {"a moment in ms", DraftEditor::jsonOf(moment), moment},
        {"none", DraftEditor::jsonOf(std::nullopt), std::nullopt},
        {"a text", QJsonValue(QStringLiteral("42")), std::nullopt},
        {"a flag", QJsonValue(true), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text "42" and the flag true could both be converted to a number, so these cases pass
        // only if integerOf looks at the stored type first.
        const QJsonObject draft{{QStringLiteral("value"), c.stored}};
        EXPECT_EQ(DraftEditor::integerOf(draft, QStringLiteral("value")), c.read);
        EXPECT_EQ(DraftEditor::integerOf(draft, QStringLiteral("missing")), std::nullopt);
    }
    // Null and undefined differ in Qt: inserting an undefined value removes the key, while null
    // keeps it in the object.
    EXPECT_TRUE(DraftEditor::jsonOf(std::nullopt).isNull());
}

// A field's message waits hidden under its field, small, in the error colour or the one asked
// for, and wraps only when asked to.
TEST_F(FormPiecesTest, AFieldsMessageWaitsHiddenInItsColour)
{
    struct Case {
        const char* name;
        bool wraps;
        // An empty QColor is invalid and stands for no colour asked for; shown is then the theme's
        // error colour.
        QColor color;
        QColor shown;
    };
    const QColor error = AppTheme::current().scheme.error;
    const QColor amber(0xE6, 0x51, 0x00);
    const Case cases[] = {
        {"the error colour", false, {}, error},
        {"wrapping", true, {}, error},
        {"a colour of its own", false, amber, amber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        QLabel* label = FormErrors::message("titleError", &page, c.wraps, c.color);
        column->addWidget(label);
        // A child in a layout normally appears together with its parent, so the label staying
        // invisible after this call proves it was hidden explicitly.
        page.show();
        EXPECT_EQ(label->parentWidget(), &page);
        EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("titleError")), label);
        EXPECT_FALSE(label->isVisible());
        EXPECT_EQ(label->wordWrap(), c.wraps);
        label->setText(QStringLiteral("Başlık gerekli"));
        label->show();
        // Read only after show(), because a widget's style is settled at the latest when it is
        // first shown.
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.shown);
        // pixelSize() is -1 for a font set in points, so this also requires the size to be given
        // in pixels.
        EXPECT_EQ(label->font().pixelSize(), 12);
    }
}
