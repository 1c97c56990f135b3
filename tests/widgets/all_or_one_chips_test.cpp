// The chips of a list that shows all records or those of one kind, on a real database file:
// a small vehicle list reading through the real operations.
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "operations/vehicle_operations.h"
#include "screens/settings/app_state_page_fixture.h"
#include "widgets/all_or_one_chips.h"
#include "widgets/list_screen_frame.h"
#include "widgets/record_order_proxy.h"

namespace {

// Vehicles by name, all of them or one kind.
class KindList : public QWidget {
public:
    // Puts the list together in an order that matters: the proxy wraps the model, the frame takes
    // both, the chips go on the frame, and finish() comes last.
    KindList()
    {
        auto* layout = new QVBoxLayout(this);
        model = new RecordTableModel<Vehicle>(
            {{QStringLiteral("Ad"), [](const Vehicle& v) { return v.name; }}}, this);
        // The filter reads `kind` each time it runs, so it follows the chips without being
        // replaced. With no kind set every vehicle passes; otherwise only those whose type equals
        // it. The order is by name whatever the third argument is.
        proxy = new RecordOrderProxy<Vehicle>(
            model, 1, [](const Vehicle& a, const Vehicle& b, int) { return a.name < b.name; },
            [this](const Vehicle& v) { return !kind || v.type == *kind; }, this);
        // The load lambda captures `this` and looks up `frame` when it runs. The member is
        // assigned only after the frame's constructor returns, so a load must not run before then.
        frame =
            new ListScreenFrame(this, layout, model, proxy,
                                {.subtitle = QStringLiteral("Araçlar"),
                                 .head = ListScreenFrame::Head::subtitleOnly,
                                 .failure = {QStringLiteral("kindListError")},
                                 .load = [this] { frame->readRows(VehicleOperations::vehicles()); },
                                 .listName = QStringLiteral("kindList")});
        addAllOrOneChips(frame, QStringLiteral("kindChip_"),
                         {VehicleType::arac, VehicleType::makine}, &vehicleTypeLabel, &kind,
                         [this](std::optional<VehicleType> chosen) {
                             // Set before the refilter, because the proxy's filter reads this
                             // member; the other way round the list would be filtered by the
                             // previous kind.
                             kind = chosen;
                             told.append(chosen);
                             proxy->refilter();
                             frame->refresh();
                         });
        frame->finish();
    }
    // Names in the order and selection of the proxy, not of the model, so one comparison checks
    // both sorting and filtering.
    QStringList shown() const
    {
        QStringList names;
        for (const Vehicle& v : proxy->shown()) {
            names.append(v.name);
        }
        return names;
    }

    RecordTableModel<Vehicle>* model;
    RecordOrderProxy<Vehicle>* proxy;
    ListScreenFrame* frame;
    // Empty stands for all kinds.
    std::optional<VehicleType> kind;
    // What the chips reported at each choice, oldest first; an empty entry is the "all" chip.
    QList<std::optional<VehicleType>> told;
};

class AllOrOneChipsTest : public AppStatePageFixture {};

}  // namespace

TEST_F(AllOrOneChipsTest, EachChipShowsItsKindUnderItsLabelAndTheChosenOneIsChecked)
{
    // Stored out of name order, so the expected Binek, Ekskavatör, Kamyon can only come from the
    // sorting. Each save is waited for before the next begins.
    for (const auto& [name, type] :
         {std::pair{"Kamyon", VehicleType::arac}, std::pair{"Ekskavatör", VehicleType::makine},
          std::pair{"Binek", VehicleType::arac}}) {
        QCoro::waitFor(VehicleOperations::save(Vehicle(QString::fromUtf8(name), type)));
    }
    auto* page = new KindList;
    push(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->model->rowCount() == 3; }, 3000));
    EXPECT_TRUE(findIn<QPushButton>(page, "kindChip_all")->isChecked());
    EXPECT_EQ(findIn<QPushButton>(page, "kindChip_all")->text(), QStringLiteral("Tümü"));

    struct Case {
        const char* chip;
        std::optional<VehicleType> told;
        QString label;
        QStringList shown;
    };
    // The "all" chip comes last: it is checked from the start, so only after another kind was
    // chosen does clicking it show that the filter is lifted.
    const Case cases[] = {
        {"kindChip_1",
         VehicleType::makine,
         vehicleTypeLabel(VehicleType::makine),
         {QStringLiteral("Ekskavatör")}},
        {"kindChip_0",
         VehicleType::arac,
         vehicleTypeLabel(VehicleType::arac),
         {QStringLiteral("Binek"), QStringLiteral("Kamyon")}},
        {"kindChip_all",
         std::nullopt,
         QStringLiteral("Tümü"),
         {QStringLiteral("Binek"), QStringLiteral("Ekskavatör"), QStringLiteral("Kamyon")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chip);
        auto* chip = findIn<QPushButton>(page, c.chip);
        EXPECT_EQ(chip->text(), c.label);
        chip->click();
        // Must stop the test here when nothing was told, since last() may not be called on an
        // empty list.
        ASSERT_FALSE(page->told.isEmpty());
        EXPECT_EQ(page->told.last(), c.told);
        EXPECT_EQ(page->shown(), c.shown);
        EXPECT_TRUE(chip->isChecked());
    }
}
