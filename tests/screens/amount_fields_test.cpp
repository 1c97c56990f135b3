// Every amount field is given its stored figure by the one shared writer: whole lira in groups of
// three ("10.000", "8.710"), decimals after a comma ("1,125"), read back as the same kuruş.
#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "models/alis_faturasi_kalemi.h"
#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/employee.h"
#include "models/project.h"
#include "models/recurring_rule.h"
#include "models/servis_checklist_sablonu.h"
#include "screens/cash/cash_entry_dialog.h"
#include "screens/puantaj/wage_dialog.h"
#include "screens/purchasing/alis_faturasi_kalemi_dialog.h"
#include "screens/recurring/recurring_rule_dialog.h"
#include "screens/servis/checklist_sablon_dialog.h"
#include "support/ui_test_environment.h"
#include "utils/money.h"
#include "widgets/money_field.h"

namespace {

// One dialog with one figure. The text in shown is also the key by which the test finds the field,
// so no object name is needed per dialog.
struct AmountFieldCase {
    const char* name;
    double stored;
    // The dialog that shows `stored` in its amount field.
    std::function<QDialog*(double)> make;
    const char* shown;
};

class AmountFieldTest : public UiTestEnvironment,
                        public ::testing::WithParamInterface<AmountFieldCase> {};

// Builds the dialog without showing it, so the field must be filled by the time construction ends.
TEST_P(AmountFieldTest, ShowsTheStoredFigureGroupedAndReadsItBackTheSame)
{
    const AmountFieldCase& c = GetParam();
    // The dialogs are made without a parent, so the test has to own them.
    std::unique_ptr<QDialog> dialog(c.make(c.stored));
    const QString shown = QString::fromUtf8(c.shown);
    MoneyField* field = nullptr;
    // A dialog may hold several money fields, so the one with the expected text is searched for.
    // No match leaves field null and stops the test before it is used.
    for (MoneyField* candidate : dialog->findChildren<MoneyField*>()) {
        if (candidate->text() == shown) {
            field = candidate;
        }
    }
    ASSERT_NE(field, nullptr) << "no amount field shows " << c.shown;
    EXPECT_EQ(field->kurus(), Money::kurus(c.stored));
    // Exact comparison of doubles works because the figures have exact binary forms, such as 1.125
    // = 9/8 and 12500.5 = 25001/2. As 1.125 lira is 112.5 kuruş, the field must keep more than
    // whole kuruş for amount() to return it unchanged.
    EXPECT_EQ(field->amount(), c.stored);
}

// The cash book offered to the recurring rule dialogs. Its id is set by hand, since nothing is
// written to a database here.
CashBook book()
{
    CashBook merkez(QStringLiteral("Merkez"));
    merkez.id = 1;
    return merkez;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dialogs, AmountFieldTest, ::testing::Values(
    AmountFieldCase{"cashEntry", 10000, [](double amount) -> QDialog* {
        CashEntry entry(1, amount, true, QStringLiteral("Hakediş"));
        // An id makes the entry look like a stored record being edited; the other records below
        // get theirs for the same reason.
        entry.id = 7;
        return new CashEntryDialog(entry, false, QList<Employee>(), QList<Project>());
    }, "10.000"},
    AmountFieldCase{"recurringRule", 8710, [](double amount) -> QDialog* {
        RecurringRule rule(QStringLiteral("Kira"), amount, false, 1, QString(), 1, 0,
                           std::nullopt, QString());
        rule.id = 3;
        return new RecurringRuleDialog({book()}, rule);
    }, "8.710"},
    AmountFieldCase{"recurringRuleDecimals", 1.125, [](double amount) -> QDialog* {
        // The counterpart of the purchase line further down: 1.125 must read "1,125" and 1125 must
        // read "1.125". Mixing up the two separators would change the amount a thousandfold.
        RecurringRule rule(QStringLiteral("Aidat"), amount, false, 1, QString(), 1, 0,
                           std::nullopt, QString());
        rule.id = 3;
        return new RecurringRuleDialog({book()}, rule);
    }, "1,125"},
    AmountFieldCase{"checklistPrice", 12500.5, [](double amount) -> QDialog* {
        ServisChecklistSablonu sablon(QStringLiteral("Kombi bakımı"), {QStringLiteral("Filtre")});
        sablon.id = 2;
        sablon.onerilenFiyat = amount;
        return new ChecklistSablonDialog(sablon);
    }, "12.500,5"},
    AmountFieldCase{"purchaseLinePrice", 1125, [](double amount) -> QDialog* {
        return new AlisFaturasiKalemiDialog(
            AlisFaturasiKalemi(1, QStringLiteral("Çimento"), 2, amount), true, {});
    }, "1.125"},
    AmountFieldCase{"dailyWage", 1500, [](double amount) -> QDialog* {
        Employee person(QStringLiteral("Ali Veli"), QStringLiteral("calisan"));
        person.id = 4;
        person.dailyWage = amount;
        return new WageDialog(person);
    }, "1.500"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
