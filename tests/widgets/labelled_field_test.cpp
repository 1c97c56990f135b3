/*
 * Runs the four field makers through one table of cases and checks what each leaves in a column
 * layout. A fresh page whose column already holds a label goes to the maker, and the layout is
 * then read by index: the old label at 0, the new one at 1, the returned field at 2. Checks that
 * fit one kind of field are picked by casting the result, so one loop serves line, choice and text
 * box.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "widgets/labelled_field.h"
#include "widgets/link_choice.h"

namespace {

class LabelledFieldTest : public UiTestEnvironment {};

// Each maker adds the plain label and then its named field to the column, both on the page,
// after what the column already holds; an optional choice offers "—" first, a required one not,
// and a text box is as high as its lines and its frame.
TEST_F(LabelledFieldTest, AFieldStandsUnderItsLabelNamedOnThePage)
{
    struct Case {
        const char* name;
        std::function<QWidget*(QVBoxLayout*, QWidget*)> make;
        const char* className;
        // Read only when the field casts to LinkChoice; the line and text rows carry false without
        // its being compared.
        bool offersNone;
    };
    const Case cases[] = {
        {"line",
         [](QVBoxLayout* column, QWidget* page) {
             return addLabelledLine(column, page, QStringLiteral("Başlık *"), "line");
         },
         "QLineEdit", false},
        {"choice",
         [](QVBoxLayout* column, QWidget* page) {
             return addLabelledChoice(column, page, QStringLiteral("Başlık *"), "choice");
         },
         "LinkChoice", false},
        {"optional",
         [](QVBoxLayout* column, QWidget* page) {
             return addOptionalChoice(column, page, QStringLiteral("Başlık *"), "optional");
         },
         "LinkChoice", true},
        {"text",
         [](QVBoxLayout* column, QWidget* page) {
             return addLabelledText(column, page, QStringLiteral("Başlık *"), "text", 3);
         },
         "QPlainTextEdit", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* before = new QLabel(QStringLiteral("Önce"), &page);
        column->addWidget(before);
        QWidget* field = c.make(column, &page);
        ASSERT_NE(field, nullptr);
        // Asserted before the indexed reads below: itemAt gives null past the end, and calling
        // widget() on that would crash.
        ASSERT_EQ(column->count(), 3);
        EXPECT_EQ(column->itemAt(0)->widget(), before);
        auto* label = qobject_cast<QLabel*>(column->itemAt(1)->widget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QStringLiteral("Başlık *"));
        EXPECT_EQ(label->parentWidget(), &page);
        EXPECT_EQ(column->itemAt(2)->widget(), field);
        EXPECT_EQ(field->objectName(), QLatin1String(c.name));
        EXPECT_EQ(field->parentWidget(), &page);
        EXPECT_TRUE(field->inherits(c.className));
        if (auto* choice = qobject_cast<LinkChoice*>(field)) {
            // findText gives the entry's index or -1, so comparing with 0 checks that "—" exists
            // and that it stands first.
            EXPECT_EQ(choice->findText(QStringLiteral("—")) == 0, c.offersNone);
        }
        if (auto* box = qobject_cast<QPlainTextEdit*>(field)) {
            EXPECT_EQ(box->minimumHeight(), box->fontMetrics().lineSpacing() * 3 + 16);
            EXPECT_EQ(box->maximumHeight(), box->minimumHeight());
        }
    }
}

}  // namespace
