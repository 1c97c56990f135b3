#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>

#include <functional>

#include <gtest/gtest.h>

#include "support/shown_text.h"
#include "support/ui_test_environment.h"

namespace {

const QString kName = QStringLiteral("Yıldız <b>Yapı</b> Ltd");

// With the program's theme, a label shows its text as typed unless the code marked it rich;
// Qt's own dialogs are made of labels too.
class PlainTextStyleTest : public UiTestEnvironment {
protected:
    QWidget window;
};

TEST_F(PlainTextStyleTest, ALabelShowsItsTextAsTypedUnlessMarkedRich)
{
    struct Case {
        const char* name;
        // Fills the shown window and gives the label to look at.
        std::function<QLabel*(QWidget& window)> show;
        QString shown;
    };
    const Case cases[] = {
        {"a label given its text before it shows",
         [](QWidget& window) {
             auto* label = new QLabel(kName, &window);
             window.show();
             return label;
         },
         kName},
        {"a label given its text once shown",
         [](QWidget& window) {
             auto* label = new QLabel(&window);
             window.show();
             label->setText(kName);
             return label;
         },
         kName},
        {"a label added to a shown window",
         [](QWidget& window) {
             window.show();
             auto* label = new QLabel(kName, &window);
             label->show();
             return label;
         },
         kName},
        {"a label marked rich",
         [](QWidget& window) {
             auto* label = new QLabel(QStringLiteral("v<b>2.1</b>"), &window);
             label->setTextFormat(Qt::RichText);
             window.show();
             return label;
         },
         QStringLiteral("v2.1")},
        {"a message box",
         [](QWidget& window) {
             auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Sil"),
                                         kName + QStringLiteral(" silinsin mi?"),
                                         QMessageBox::Yes | QMessageBox::No, &window);
             window.show();
             box->show();
             return box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
         },
         kName + QStringLiteral(" silinsin mi?")},
        {"an input dialog",
         [](QWidget& window) {
             auto* dialog = new QInputDialog(&window);
             dialog->setLabelText(kName);
             window.show();
             dialog->show();
             return dialog->findChild<QLabel*>();
         },
         kName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        QLabel* label = c.show(host);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(shownText(label), c.shown);
    }
}

// A label that shows a picture keeps it: only a text is shown anew as typed.
TEST_F(PlainTextStyleTest, APictureLabelKeepsItsPicture)
{
    QPixmap picture(12, 12);
    picture.fill(Qt::red);
    auto* label = new QLabel(&window);
    label->setPixmap(picture);
    window.show();
    EXPECT_EQ(label->pixmap().size(), picture.size());
    EXPECT_TRUE(label->text().isEmpty());
}

}  // namespace
