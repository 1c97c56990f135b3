// The bottom sheets of the cash book and the current account, each drawn alone at the size it
// takes when shown.

#include <QDialog>

#include <functional>
#include <memory>

#include "models/cari_mutabakat.h"
#include "models/project.h"
#include "screens/cari/mutabakat_sheet.h"
#include "screens/cari/related_sheet.h"
#include "screens/cash/category_summary_sheet.h"
#include "shot_fixture.h"

namespace {

// Draws each sheet in kSheets on data built in memory, so no rows are seeded and no load is
// awaited. Each case builds its sheet under the fixture's window, and Take holds it and passes it
// to takeWindow.
struct SheetCase {
    const char* name;
    std::function<QDialog*(QWidget*)> open;
};

CariMutabakat confirmed(int daysAgo, double balance, MutabakatYontemi method, const char* note)
{
    CariMutabakat mutabakat(7, ShotFixture::inDays(-daysAgo), balance, method,
                            QString::fromUtf8(note));
    // The day count doubles as the id, so entries of one history need different days, here 3 and
    // 40.
    mutabakat.id = daysAgo;
    return mutabakat;
}

const SheetCase kSheets[] = {
    {"category_summary",
     [](QWidget* parent) {
         // The third value is the share of the largest amount, not of the sum: 420,050 / 1,250,000
         // ≈ 0.336 and 90,000 / 1,250,000 = 0.072. Change it together with the amounts.
         return new CategorySummarySheet({{QStringLiteral("Malzeme"), 1'250'000, 1.0},
                                          {QStringLiteral("Yakıt"), 420'050, 0.336},
                                          {CashCategorySummary::kUncategorised, 90'000, 0.072}},
                                         parent);
     }},
    {"category_summary_empty",
     [](QWidget* parent) { return new CategorySummarySheet({}, parent); }},
    {"cari_related_projects",
     [](QWidget* parent) {
         Project villa(QStringLiteral("Villa Çatı Yalıtımı"), 7);
         Project depo(QStringLiteral("Depo Zemin Betonu"), 7);
         return RelatedSheet::forProjects({villa, depo}, parent);
     }},
    {"cari_mutabakat_history",
     [](QWidget* parent) {
         // The second entry covers a negative balance and an empty note.
         return new MutabakatSheet(
             {confirmed(3, 12'500, MutabakatYontemi::telefon, "Ahmet Bey ile görüşüldü"),
              confirmed(40, -2'000, MutabakatYontemi::ePosta, "")},
             parent);
     }},
    {"cari_mutabakat_empty", [](QWidget* parent) { return new MutabakatSheet({}, parent); }},
};

class SheetShots : public ShotFixture, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(SheetShots, Take)
{
    const SheetCase& c = GetParam();
    // The sheet also has a parent, but deleting it here first takes it off the parent's list, so
    // it is deleted once.
    std::unique_ptr<QDialog> sheet(c.open(&window));
    // Closing deletes the sheets of the account; the picture owns this one.
    sheet->setAttribute(Qt::WA_DeleteOnClose, false);
    takeWindow(sheet.get(), QString::fromLatin1(c.name), {}, 500);
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetShots, ::testing::ValuesIn(kSheets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
