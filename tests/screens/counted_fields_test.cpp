/*
 * Types numbers into the fields of several dialogs and checks what accept() makes of them. The
 * parameterized test runs one body over a table of cases: each case makes its dialog, names the
 * field and the error label by object name, and gives the exact message that must stand there
 * while the dialog stays open. The second fixture drives GunSayisiDialog alone with short texts,
 * where accept() closes the dialog and value() tells whether a day count was taken.
 */
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "operations/zimmet_operations.h"
#include "screens/filo/bakim_dialog.h"
#include "screens/projects/project_money_dialogs.h"
#include "screens/servis/checklist_sablon_dialog.h"
#include "screens/stock/label_count_dialog.h"
#include "screens/zimmet/zimmet_add_dialog.h"
#include "support/ui_test_environment.h"

namespace {

// A number typed into a count, a day count or kilometres beyond what the field holds keeps the
// dialog open with a message, rather than overflowing what is made from it.
struct CountedCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // The table is built before a fixture has run, so it holds a way to make the dialog instead of
    // a widget; the caller owns what comes back.
    std::function<QDialog*()> open;
    const char* field;
    const char* error;
    QString message;
    const char* otherField = nullptr;  // a field that must be filled for the dialog to close
};

class CountedFieldsTest : public UiTestEnvironment,
                          public ::testing::WithParamInterface<CountedCase> {};

TEST_P(CountedFieldsTest, AHugeNumberIsRefusedWithAMessage)
{
    const CountedCase& c = GetParam();
    std::unique_ptr<QDialog> dialog(c.open());
    // An empty required field could hold the dialog open by itself; with it filled, the number is
    // the only cause left.
    if (c.otherField) {
        dialog->findChild<QLineEdit*>(QString::fromLatin1(c.otherField))
            ->setText(QStringLiteral("Ad"));
    }
    auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(c.field));
    ASSERT_NE(field, nullptr);
    for (const QString& typed :
         {QStringLiteral("200000000000"), QStringLiteral("99999999999999999999999")}) {
        field->setText(typed);
        dialog->accept();
        EXPECT_NE(dialog->result(), QDialog::Accepted) << typed.toStdString();
        auto* error = dialog->findChild<QLabel*>(QString::fromLatin1(c.error));
        ASSERT_NE(error, nullptr);
        // The dialog is never shown, so isVisible() would be false even with the error set;
        // isHidden() asks only about the label's own state.
        EXPECT_FALSE(error->isHidden());
        EXPECT_EQ(error->text(), c.message) << typed.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, CountedFieldsTest,
    ::testing::Values(
        CountedCase{
            "reminderDays", [] { return new GunSayisiDialog(QStringLiteral("Kaç gün önce?"), 5); },
            "gunField", "gunFieldError", QStringLiteral("En az 1, en fazla 3.650 girilebilir")},
        CountedCase{"idleDays",
                    [] { return new GunSayisiDialog(QStringLiteral("Kaç gün hareketsizse?"), 14); },
                    "gunField", "gunFieldError",
                    QStringLiteral("En az 1, en fazla 3.650 girilebilir")},
        CountedCase{"labels",
                    [] {
                        return new LabelCountDialog(QStringLiteral("Etiket Yazdır"),
                                                    QStringLiteral("Kaç etiket?"));
                    },
                    "labelCountField", "labelCountError",
                    QStringLiteral("En az 1, en fazla 1.000 girilebilir")},
        CountedCase{"minutes", [] { return new ChecklistSablonDialog(std::nullopt); },
                    "sablonMinutes", "sablonMinutesError",
                    QStringLiteral("En az 0, en fazla 10.080 girilebilir"), "sablonName"},
        CountedCase{"items", [] { return new ZimmetAddDialog(1, 1'700'000'000'000); },
                    "zimmetQuantityField", "zimmetQuantityError",
                    ZimmetOperations::kQuantityMessage, "zimmetNameField"},
        CountedCase{"kilometres", [] { return new BakimDialog(1, 1'700'000'000'000); },
                    "bakimKmField", "bakimKmError", BakimDialog::kKmMessage, "bakimTurField"}),
    [](const auto& info) { return std::string(info.param.name); });

class DayCountTest : public UiTestEnvironment {};

TEST_F(DayCountTest, ADayCountInRangeIsTakenAndOtherTextClosesWithNone)
{
    // 1 and 3650 are the two ends of the range. The grouped "3.650" is not taken, though the range
    // message writes the limit that way.
    const struct {
        const char* typed;
        std::optional<qint64> days;
    } cases[] = {{"3650", 3650},       {"3.650", std::nullopt}, {"1", 1},
                 {"0", std::nullopt},  {"-3", std::nullopt},    {"2,5", std::nullopt},
                 {"gün", std::nullopt}};
    for (const auto& c : cases) {
        GunSayisiDialog dialog(QStringLiteral("Kaç gün önce?"), 5);
        dialog.findChild<QLineEdit*>(QStringLiteral("gunField"))
            ->setText(QString::fromUtf8(c.typed));
        dialog.accept();
        // Accepted comes for unusable text as well, so a caller can tell the two apart only by
        // value(). For "0" that is nullopt, not the 5 the dialog was made with.
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(dialog.value(), c.days) << c.typed;
    }
}

}  // namespace
