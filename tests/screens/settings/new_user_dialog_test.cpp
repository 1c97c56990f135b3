// The new account dialog on a screen too short for all of it: the form scrolls, every field
// keeps its readable height, and "Vazgeç" and "Oluştur" stay in sight.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "models/employee.h"
#include "screens/settings/new_user_dialog.h"

namespace {

struct ShortScreenCase {
    const char* label;
    QList<Employee> persons;
    QString personsUnread;
    // The height the window system leaves the dialog: a 1280×720 screen and a shorter one.
    int height;
};

void PrintTo(const ShortScreenCase& c, std::ostream* out)
{
    *out << c.label;
}

QList<Employee> oneWorker()
{
    Employee worker(QStringLiteral("Mehmet Kaya"), QStringLiteral("calisan"));
    worker.id = 1;
    return {worker};
}

const ShortScreenCase kCases[] = {
    {"workers720", oneWorker(), {}, 440},
    {"workers600", oneWorker(), {}, 320},
    {"noWorkers720", {}, {}, 440},
    {"personsUnread600", {}, QStringLiteral("Veritabanı kilitli"), 320},
};

class NewUserDialogShortScreenTest : public ::testing::TestWithParam<ShortScreenCase> {};

// `widget` wholly inside `outer`, both in `outer`'s coordinates.
bool within(const QWidget* widget, const QWidget* outer)
{
    return outer->rect().contains(QRect(widget->mapTo(outer, QPoint(0, 0)), widget->size()));
}

TEST_P(NewUserDialogShortScreenTest, TheFormScrollsWithItsFieldsReadableAndTheButtonsInSight)
{
    const ShortScreenCase& c = GetParam();
    auto dialog = std::make_unique<NewUserDialog>(c.persons, nullptr, c.personsUnread);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->resize(dialog->width(), c.height);
    QCoreApplication::processEvents();
    ASSERT_LE(dialog->height(), c.height) << "the dialog would not fit the screen";

    for (const char* name : {"cancelButton", "createButton"}) {
        auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_TRUE(within(button, dialog.get())) << name;
        EXPECT_GE(button->height(), button->minimumSizeHint().height()) << name;
    }

    auto* list = dialog->findChild<QComboBox*>(QStringLiteral("departmentList"));
    auto* note = dialog->findChild<QLabel*>(QStringLiteral("departmentNote"));
    auto* persons = dialog->findChild<QWidget*>(QStringLiteral("personList"));
    ASSERT_TRUE(list && note);
    auto* scroll = dialog->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QList<QWidget*> fields{list, note};
    if (persons) {
        fields.append(persons);
    }
    for (QWidget* field : fields) {
        const QString name = field->objectName();
        // A wrapped note needs the height of its lines at the width it has.
        const int needed = field->hasHeightForWidth() ? field->heightForWidth(field->width())
                                                      : field->sizeHint().height();
        EXPECT_GE(field->height(), needed) << name.toStdString();
        scroll->ensureWidgetVisible(field, 0, 0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(within(field, scroll->viewport())) << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, NewUserDialogShortScreenTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
