/*
 * Feeds incomplete or unreadable input to the dialogs for unit-price items, budget lines, template
 * lines and percentages, and checks how each one refuses it. The cases are rows of a table, and
 * one parameterised test builds the dialog, types the texts, presses save and looks at the message
 * and the focus. No database rows are prepared: stock materials, where a dialog takes them, are
 * made in memory.
 */
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "screens/projects/poz_kalemi_dialog.h"
#include "screens/projects/proje_sablon_dialogs.h"
#include "screens/projects/project_money_dialogs.h"
#include "support/ui_test_environment.h"

namespace {

// A project's dialog given some fields and "Kaydet": it stays open, shows its message and puts
// the focus on the highest field in error, wherever the focus was.
struct RefusedCase {
    // Becomes part of the test's name, so it must be unique and contain only letters, digits or
    // underscores.
    const char* name;
    // Builds a new dialog on each call, and the caller owns it.
    std::function<QDialog*()> open;
    // Field name and text, typed before "Kaydet".
    QList<std::pair<const char*, QString>> typed;
    // Object names of the save button and of the label that shows the message.
    const char* save;
    const char* message;
    // When empty, the test accepts any message as long as there is one.
    QString text;
    const char* focused;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its reports;
// without it the value would appear as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

// The id is set by hand because the material is not stored anywhere.
QList<StokMalzeme> cement()
{
    StokMalzeme material(QStringLiteral("Çimento"));
    material.id = 7;
    material.unit = QStringLiteral("torba");
    return {material};
}

// The label with the message need not belong to the field in error: a budget line without a
// quantity reports under butceUnitCostError, yet the focus goes to butceQuantity. In the three
// cases beyond kuruş, each 10^12 makes 10^14 kuruş and fits 64 bits, but the product is 10^26
// kuruş, far above the limit of about 9.2 × 10^18.
const RefusedCase kRefused[] = {
    {"pozWithoutDescription",
     [] { return new PozKalemiDialog(std::nullopt); },
     {{"pozKod", QStringLiteral("KL 255")}, {"pozQuantity", QStringLiteral("10")}},
     "pozSave",
     "pozDescriptionError",
     QStringLiteral("Açıklama girin"),
     "pozDescription"},
    {"pozWithoutQuantity",
     [] { return new PozKalemiDialog(std::nullopt); },
     {{"pozDescription", QStringLiteral("Sıva")}, {"pozUnitPrice", QStringLiteral("15")}},
     "pozSave",
     "pozQuantityError",
     QStringLiteral("Geçerli bir miktar girin"),
     "pozQuantity"},
    {"budgetLineWithoutQuantity",
     [] { return new ButceKalemiDialog(std::nullopt, cement()); },
     {{"butceDescription", QStringLiteral("Çimento")}},
     "butceSave",
     "butceUnitCostError",
     QStringLiteral("Açıklama ve miktar gerekli"),
     "butceQuantity"},
    {"budgetLineWithAnUnreadableCost",
     [] { return new ButceKalemiDialog(std::nullopt, {}); },
     {{"butceDescription", QStringLiteral("Çimento")},
      {"butceQuantity", QStringLiteral("2")},
      {"butceUnitCost", QStringLiteral("abc")}},
     "butceSave",
     "butceUnitCostError",
     QString(),
     "butceUnitCost"},
    {"templateLineWithoutDescription",
     [] { return new SablonKalemiDialog(std::nullopt, cement()); },
     {{"sablonKalemQuantity", QStringLiteral("3")}},
     "sablonKalemSave",
     "sablonKalemError",
     QStringLiteral("Açıklama ve miktar gerekli"),
     "sablonKalemDescription"},
    {"templatePozWithoutQuantity",
     [] { return new SablonPozKalemiDialog(std::nullopt); },
     {{"sablonPozDescription", QStringLiteral("Fayans")}},
     "sablonPozSave",
     "sablonPozError",
     QStringLiteral("Açıklama ve miktar gerekli"),
     "sablonPozQuantity"},
    // A line whose amount no longer fits whole kuruş, each field fitting on its own.
    {"budgetLineBeyondKurus",
     [] { return new ButceKalemiDialog(std::nullopt, {}); },
     {{"butceDescription", QStringLiteral("Çimento")},
      {"butceQuantity", QStringLiteral("1.000.000.000.000")},
      {"butceUnitCost", QStringLiteral("1.000.000.000.000")}},
     "butceSave",
     "butceUnitCostError",
     QStringLiteral("Geçerli bir tutar girin"),
     "butceUnitCost"},
    {"templateLineBeyondKurus",
     [] { return new SablonKalemiDialog(std::nullopt, {}); },
     {{"sablonKalemDescription", QStringLiteral("Çimento")},
      {"sablonKalemQuantity", QStringLiteral("1.000.000.000.000")},
      {"sablonKalemCost", QStringLiteral("1.000.000.000.000")}},
     "sablonKalemSave",
     "sablonKalemError",
     QStringLiteral("Geçerli bir tutar girin"),
     "sablonKalemCost"},
    {"templatePozBeyondKurus",
     [] { return new SablonPozKalemiDialog(std::nullopt); },
     {{"sablonPozDescription", QStringLiteral("Fayans")},
      {"sablonPozQuantity", QStringLiteral("1.000.000.000.000")},
      {"sablonPozPrice", QStringLiteral("1.000.000.000.000")}},
     "sablonPozSave",
     "sablonPozError",
     QStringLiteral("Geçerli bir tutar girin"),
     "sablonPozPrice"},
    {"percentThatIsNoNumber",
     [] { return new YuzdeDialog(QStringLiteral("KDV"), std::nullopt); },
     {{"yuzdeField", QStringLiteral("yirmi")}},
     "yuzdeSave",
     "yuzdeFieldError",
     QStringLiteral("Geçerli bir yüzde girin"),
     "yuzdeField"},
};

class ProjectDialogRefusalTest : public UiTestEnvironment,
                                 public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ProjectDialogRefusalTest, KaydetKeepsTheDialogAndFocusesTheFieldInError)
{
    const RefusedCase& c = GetParam();
    // The smart pointer deletes the dialog even when an assertion ends the test early.
    std::unique_ptr<QDialog> dialog(c.open());
    // Shown with show() and not exec(), which would block here until the dialog closed.
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QApplication::setActiveWindow(dialog.get());
    for (const auto& [name, text] : c.typed) {
        auto* field = findIn<QLineEdit>(dialog.get(), name);
        ASSERT_NE(field, nullptr) << name;
        // setText does not move the focus, so the focus checked at the end was set by the dialog.
        field->setText(text);
    }
    findIn<QPushButton>(dialog.get(), c.save)->click();

    EXPECT_TRUE(dialog->isVisible());
    // Rejected is 0, which is also the result of a dialog not finished yet; accept() would have
    // made it 1.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    auto* message = findIn<QLabel>(dialog.get(), c.message);
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->isHidden());
    if (!c.text.isEmpty()) {
        EXPECT_EQ(message->text(), c.text);
    } else {
        EXPECT_FALSE(message->text().isEmpty());
    }
    // focusWidget() gives the child that last took the focus within this dialog, even if the
    // window is not the active one.
    ASSERT_NE(dialog->focusWidget(), nullptr);
    EXPECT_EQ(dialog->focusWidget()->objectName(), QLatin1String(c.focused));
}

// Uses the case's name in place of a running number, so a failing case can be recognised and run
// by name.
INSTANTIATE_TEST_SUITE_P(Dialogs, ProjectDialogRefusalTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
