/*
 * Drives the wage dialog through child widgets found by object name and checks what comes out of
 * it. The parameterised suite goes the whole way: a stored employee, the screen that opens the
 * dialog, the save, and the employee read back from the app state. The two fixture tests build the
 * dialog directly and look at its result or its row texts. Where a modal window opens, a
 * ModalDriver is set up before the call that opens it, because the lines after that call count on
 * an answered window.
 */
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "providers/app_state.h"
#include "screens/puantaj/employee_puantaj_screen.h"
#include "screens/puantaj/puantaj_fixture.h"
#include "screens/puantaj/wage_dialog.h"
#include "support/modal_driver.h"

namespace {

// One row of typed texts and the values expected afterwards. A null text and an empty one differ:
// null keeps 850.25 as the daily wage, while "" clears the field and stores 0.
struct WageCase {
    const char* name;
    const char* salary;  // nullptr: the field is left as the dialog filled it
    const char* daily;
    const char* overtime;
    // For a refused save these are the values from before it: 0, 850.25 and 120.5.
    double storedSalary;
    double storedDaily;
    double storedOvertime;
    const char* error;  // the daily field's message when the save is refused
};

class WageDialogTest : public PuantajFixture, public ::testing::WithParamInterface<WageCase> {};

TEST_P(WageDialogTest, TheWageIsSavedThroughAppStateWithEveryDecimal)
{
    const WageCase& c = GetParam();
    Employee ali = addPerson(QStringLiteral("Ali Veli"), QStringLiteral("calisan"));
    ali.dailyWage = 850.25;
    ali.overtimeHourlyRate = 120.5;
    // Written to the repository before loadState(), so that the state already holds both rates
    // when the screen opens.
    QCoro::waitFor(DataRepository::instance()->updateEmployee(ali));
    loadState();
    auto* screen = new EmployeePuantajScreen(*state, ali, QDate(2026, 3, 1));
    push(screen);
    QCoro::waitFor(screen->load());

    QString error;
    QString shownDaily;
    ModalDriver driver([&](QWidget* dialog) {
        const auto field = [&](const char* name) {
            return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
        };
        // Read before anything is typed, so this is the dialog's own form of 850.25, with a
        // decimal comma.
        shownDaily = field("dailyWageField")->text();
        const std::pair<const char*, const char*> typed[] = {{"salaryField", c.salary},
                                                             {"dailyWageField", c.daily},
                                                             {"overtimeRateField", c.overtime}};
        for (const auto& [name, text] : typed) {
            if (text) {
                field(name)->setText(QString::fromUtf8(text));
            }
        }
        dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        // A refused save leaves the dialog open. Its message is taken, then the dialog is rejected
        // so that editWage() can finish; after an accepted save `error` stays empty, as the case
        // expects.
        if (dialog->isVisible()) {
            error = dialog->findChild<QLabel*>(QStringLiteral("dailyWageFieldError"))->text();
            static_cast<QDialog*>(dialog)->reject();
        }
    });
    QCoro::waitFor(screen->editWage());

    EXPECT_EQ(shownDaily, QStringLiteral("850,25"));
    EXPECT_EQ(error, QString::fromUtf8(c.error));
    const std::optional<Employee> saved = state->employeeById(ali.id);
    ASSERT_TRUE(saved);
    // The doubles are compared exactly, which works because quarters and halves such as 1250.75
    // and 120.5 have an exact binary form.
    EXPECT_EQ(saved->monthlySalary, c.storedSalary);
    EXPECT_EQ(saved->dailyWage, c.storedDaily);
    EXPECT_EQ(saved->overtimeHourlyRate, c.storedOvertime);
    EXPECT_EQ(screen->emp().dailyWage, c.storedDaily);
}

// The dot groups thousands and the comma starts the decimals: "30.000" is 30000 and "1.250,75" is
// 1250.75.
INSTANTIATE_TEST_SUITE_P(
    Fields, WageDialogTest,
    ::testing::Values(WageCase{"untouched", nullptr, nullptr, nullptr, 0, 850.25, 120.5, ""},
                      WageCase{"salaryAndEmpties", "30.000", "", "", 30000, 0, 0, ""},
                      WageCase{"commaDecimals", "", "1.250,75", "0", 0, 1250.75, 0, ""},
                      WageCase{"notANumber", nullptr, "abc", nullptr, 0, 850.25, 120.5,
                               "Geçerli bir tutar girin"}),
    [](const auto& info) { return std::string(info.param.name); });

qint64 dayMs(int year, int month, int day)
{
    return QDate(year, month, day).startOfDay().toMSecsSinceEpoch();
}

TEST_F(PuantajFixture, EmploymentDatesArePickedClearedAndKeptUntouched)
{
    Employee selin(QStringLiteral("Selin Kaya"), QStringLiteral("calisan"));
    selin.monthlySalary = 30000;
    selin.startDate = dayMs(2026, 3, 10);
    selin.endDate = dayMs(2026, 9, 30);

    {
        // Saved untouched: both dates stay.
        WageDialog dialog(selin);
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("startDateRow"))->text(),
                  QStringLiteral("10.03.2026"));
        dialog.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        EXPECT_EQ(dialog.result().startDate, selin.startDate);
        EXPECT_EQ(dialog.result().endDate, selin.endDate);
    }

    WageDialog dialog(selin);
    QDate asked;
    // Stands in for the calendar: it records the date it was offered and answers 15 March at once.
    dialog.setDatePicker(
        [&](const QDate& initial, const QDate&, const QDate&) -> std::optional<QDate> {
            asked = initial;
            return QDate(2026, 3, 15);
        });
    // Shown first, since isVisible() is false for every child of a hidden dialog.
    dialog.show();
    auto* endRow = dialog.findChild<QPushButton*>(QStringLiteral("endDateRow"));
    auto* endClear = dialog.findChild<QToolButton*>(QStringLiteral("endDateClear"));
    ASSERT_TRUE(endClear->isVisible());
    endClear->click();
    EXPECT_EQ(endRow->text(), QStringLiteral("İşten çıkış (boşsa devam)"));
    EXPECT_FALSE(endClear->isVisible());
    dialog.findChild<QPushButton*>(QStringLiteral("startDateRow"))->click();
    EXPECT_EQ(asked, QDate(2026, 3, 10));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("startDateRow"))->text(),
              QStringLiteral("15.03.2026"));
    dialog.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    EXPECT_EQ(dialog.result().startDate, dayMs(2026, 3, 15));
    EXPECT_FALSE(dialog.result().endDate.has_value());
}

TEST_F(PuantajFixture, TheDatePickerStaysBetween2015And2100)
{
    Employee ali(QStringLiteral("Ali Veli"), QStringLiteral("calisan"));
    WageDialog dialog(ali);
    dialog.show();
    QDate minimum;
    QDate maximum;
    // No setDatePicker() here, so the real calendar opens; its limits are copied out while it
    // still exists.
    ModalDriver driver([&](QWidget* picker) {
        auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
        minimum = calendar->minimumDate();
        maximum = calendar->maximumDate();
        calendar->setSelectedDate(QDate(2014, 6, 1));  // below the range: held at its start
        picker->findChild<QPushButton*>(QStringLiteral("pickButton"))->click();
    });
    dialog.findChild<QPushButton*>(QStringLiteral("endDateRow"))->click();
    EXPECT_EQ(minimum, QDate(2015, 1, 1));
    EXPECT_EQ(maximum, QDate(2100, 1, 1));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("endDateRow"))->text(),
              QStringLiteral("01.01.2015"));
}

}  // namespace
