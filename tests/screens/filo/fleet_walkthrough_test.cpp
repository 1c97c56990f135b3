/*
 * Walks through the fleet screens as a user would: an empty list, a refused and then a completed
 * vehicle form, the vehicle's page, a refused maintenance dialog and two stored entries. Only the
 * driver is written to the database directly; the rest is typed and clicked. The steps build on
 * each other, so a later one relies on the records and the open page left by those before it.
 * Modal dialogs are answered by a ModalDriver set up before the step that opens them.
 */
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <gtest/gtest.h>

#include "screens/filo/bakim_card_delegate.h"
#include "screens/filo/filo_fixture.h"
#include "screens/filo/vehicle_editor.h"
#include "support/modal_driver.h"
#include "widgets/snack_bar.h"

namespace {

// A new user's first truck, through the screens alone, at the size of a small laptop; with
// ORVANTA_REPORT_SAMPLES set, each step leaves its picture there.
class FleetWalkthroughTest : public FiloFixture {
protected:
    void SetUp() override
    {
        // The base class sets its own narrow size, so the larger one has to come after it.
        FiloFixture::SetUp();
        window.resize(1280, 720);
        stack->resize(1280, 720);
    }
    static void addEntry(VehicleScreen* page, const QString& kind, const QString& amount,
                         const QString& km)
    {
        // Set up before the click, because the dialog is filled in and saved from this lambda
        // while it is open. An empty `km` sends no key strokes and leaves that field blank.
        ModalDriver answer([&](QWidget* dialog) {
            typeText(dialog->findChild<QLineEdit*>(QStringLiteral("bakimTurField")), kind);
            typeText(dialog->findChild<QLineEdit*>(QStringLiteral("bakimTutarField")), amount);
            typeText(dialog->findChild<QLineEdit*>(QStringLiteral("bakimKmField")), km);
            dialog->findChild<QPushButton*>(QStringLiteral("bakimSave"))->click();
        });
        // Counted beforehand, so the helper works however many entries the page already has.
        const int before = page->model()->rowCount();
        QTest::mouseClick(findIn<QPushButton>(page, "bakimAddButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->model()->rowCount() == before + 1; }));
    }
};

TEST_F(FleetWalkthroughTest, ATruckWithItsPapersAndTwoMaintenanceEntries)
{
    // Stored before the list opens, because openList loads the AppState and with it the persons
    // the editor offers.
    person(QStringLiteral("Mehmet Yılmaz"));
    VehiclesScreen* list = openList();
    EXPECT_TRUE(findIn<QWidget>(list, "vehiclesEmpty")->isVisible());
    keepPicture("filo_1_list_empty.png");

    QTest::mouseClick(findIn<QPushButton>(list, "firstVehicleButton"), Qt::LeftButton);
    // The QPointer turns null when the editor is destroyed, which is how the test later sees that
    // the save closed it.
    QPointer<VehicleEditor> editor = qobject_cast<VehicleEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->projectsLoaded(); }));
    const QDate inspection = QDate::currentDate().addDays(12);
    // Stands in for the calendar and gives the same day whatever range it is offered. The lambda
    // holds `inspection` by reference, so that variable must live as long as the picker may be
    // called.
    editor->setDatePicker(
        [&](const QDate&, const QDate&, const QDate&) { return std::optional<QDate>(inspection); });
    // Blank first: the form says why and stays.
    findIn<QPushButton>(editor, "saveButton")->click();
    EXPECT_EQ(snack(), QStringLiteral("İsim/plaka gerekli."));
    keepPicture("filo_2_editor_error.png");

    // Typed in small letters; the list below is expected to show "34 ABC 123".
    typeText(findIn<QLineEdit>(editor, "vehicleNameField"), QStringLiteral("34 abc 123"));
    typeText(findIn<QLineEdit>(editor, "vehicleBrandField"), QStringLiteral("Ford Cargo"));
    auto* drivers = findIn<QComboBox>(editor, "vehicleDriverChoice");
    drivers->setCurrentIndex(drivers->findText(QStringLiteral("Mehmet Yılmaz")));
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the test emits
    // it itself.
    emit drivers->activated(drivers->currentIndex());
    findIn<QPushButton>(editor, "inspectionRow")->click();
    keepPicture("filo_3_editor.png");
    findIn<QPushButton>(editor, "saveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor; }));
    // The editor can be gone before the list has read the new row, hence a second wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownNames(list).size() == 1; }));
    EXPECT_EQ(shownNames(list), QStringList{QStringLiteral("34 ABC 123")});
    EXPECT_EQ(list->proxy()->index(0, 1).data().toString(),
              QStringLiteral("Ford Cargo · Mehmet Yılmaz"));
    keepPicture("filo_4_list.png");

    auto* view = findIn<QListView>(list, "vehicleList");
    // visualRect gives viewport coordinates, and the viewport is also the widget that receives an
    // item view's mouse events, so the click goes there.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(0, 0)).center());
    auto* page = qobject_cast<VehicleScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    // Letters for an amount: the dialog says so under the field and keeps what was typed.
    ModalDriver refused([&](QWidget* dialog) {
        typeText(dialog->findChild<QLineEdit*>(QStringLiteral("bakimTurField")),
                 QStringLiteral("Fren"));
        typeText(dialog->findChild<QLineEdit*>(QStringLiteral("bakimTutarField")),
                 QStringLiteral("bin lira"));
        dialog->findChild<QPushButton*>(QStringLiteral("bakimSave"))->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("bakimTutarError"))->text(),
                  QStringLiteral("Geçerli bir tutar girin"));
        if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
            dialog->grab().save(QDir(keep).filePath(QStringLiteral("filo_5_dialog_error.png")));
        }
        dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    // Runs the event loop until the coroutine ends, which lets the driver answer the dialog
    // meanwhile. No row afterwards means that neither the refused save nor the cancel stored
    // anything.
    QCoro::waitFor(page->addBakim());
    EXPECT_EQ(page->model()->rowCount(), 0);
    // Turkish notation: the dot groups thousands and the comma starts the decimals, so "3.450,75"
    // is 3450.75 and "125.400" is 125400 km. The next amount is typed without grouping and still
    // shows as ₺18.200,00.
    addEntry(page, QStringLiteral("Yağ değişimi"), QStringLiteral("3.450,75"),
             QStringLiteral("125.400"));
    addEntry(page, QStringLiteral("Lastik değişimi"), QStringLiteral("18200"), QString());
    EXPECT_EQ(findIn<QLabel>(page, "bakimHeading")->text(), QStringLiteral("Bakım Geçmişi (2)"));
    EXPECT_TRUE(findIn<QLabel>(page, "inspectionText")->text().startsWith("Muayene: "));
    EXPECT_EQ(findIn<QLabel>(page, "vehicleDriverLabel")->text(), QStringLiteral("Mehmet Yılmaz"));
    QStringList amounts;
    for (const AracBakim& entry : page->model()->rows()) {
        amounts.append(BakimCardDelegate::amount(entry));
    }
    // Newest first.
    EXPECT_EQ(amounts, (QStringList{"₺18.200,00", "₺3.450,75"}));
    // Row 1 is the entry added first, the one with a km reading; the newer one in row 0 was stored
    // without.
    EXPECT_TRUE(BakimCardDelegate::subtitle(page->model()->at(1)).contains("125.400 km"));
    keepPicture("filo_6_page.png");
}

}  // namespace
