// A list under a floating add button keeps room under its last row: scrolled to its end, the
// last row's badge and menu stand clear of the button on every page with one.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"
#include "models/teklif.h"
#include "screens/persons/employees_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "screens/stock/stok_screen.h"
#include "screens/teklif/teklif_screen.h"

namespace {

class FabRoomFixture;

// One page to check: how to fill and open it, and the object names by which the test finds its
// list and its button.
struct FabRoomCase {
    const char* name;
    // Stores enough rows to scroll and opens the page.
    std::function<QWidget*(FabRoomFixture&)> open;
    const char* list;
    const char* button;
};

// The using lines make these members public, because the cases' lambdas stand outside the class
// and could not reach them if protected.
class FabRoomFixture : public AppStatePageFixture {
public:
    using AppStatePageFixture::db;
    using AppStatePageFixture::push;
    using AppStatePageFixture::state;

    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        window.resize(1280, 720);
        stack->resize(1280, 720);
    }
    qint64 person(const QString& name, const QString& role)
    {
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
};

class FabRoomTest : public FabRoomFixture, public ::testing::WithParamInterface<FabRoomCase> {};

TEST_P(FabRoomTest, TheLastRowScrollsClearOfTheAddButton)
{
    const FabRoomCase& c = GetParam();
    QWidget* page = c.open(*this);
    ASSERT_NE(page, nullptr);
    QListView* list = nullptr;
    // The list is looked up again on each try, as it may appear late. A maximum above 0 proves
    // that the rows overflow; otherwise scrolling to the end would move nothing and the check
    // would say little. The 40 rows of each case clear the minimum of 30.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        list = page->findChild<QListView*>(QString::fromLatin1(c.list));
        return list && list->isVisible() && list->model()->rowCount() >= 30 &&
               list->verticalScrollBar()->maximum() > 0;
    }));
    auto* button = page->findChild<QAbstractButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    // Lets queued layout work finish, so that the maximum read next is the settled one.
    QCoreApplication::processEvents();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
    // visualRect counts from the viewport and the button's geometry from its parent, so the row is
    // moved into the parent's coordinates. A bottom of 500 in a viewport starting at 80 becomes
    // 580. It is read after the scroll, which changes it.
    const QRect row = list->visualRect(last).translated(
        list->viewport()->mapTo(button->parentWidget(), QPoint()));
    // Being an EXPECT, a failure still lets the picture below be kept.
    EXPECT_LT(row.bottom(), button->geometry().top())
        << "row ends at " << row.bottom() << ", the button starts at " << button->geometry().top();
    keepPicture((std::string("fab_room_") + c.name + ".png").c_str());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pages, FabRoomTest, ::testing::Values(
    FabRoomCase{"teklifler", [](FabRoomFixture& f) -> QWidget* {
        const qint64 customer = f.person(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri"));
        for (int i = 0; i < 40; ++i) {
            // The offers lie one day apart. The LL matters: 39 * 86'400'000 is about 3.37 billion,
            // too large for a 32-bit int.
            f.db().trade().insertTeklif(Teklif(customer, 100 + i, 1709280000000 + i * 86'400'000LL));
        }
        QCoro::waitFor(f.state->load());
        auto* page = new TeklifScreen(*f.state);
        f.push(page);
        return page;
    }, "teklifList", "teklif-add-fab"},
    FabRoomCase{"kisiler", [](FabRoomFixture& f) -> QWidget* {
        for (int i = 0; i < 40; ++i) {
            // Padding to two digits gives Kişi 00 to Kişi 39, so the names sort as text in number
            // order.
            f.person(QStringLiteral("Kişi %1").arg(i, 2, 10, QLatin1Char('0')),
                     QStringLiteral("calisan"));
        }
        QCoro::waitFor(f.state->load());
        auto* page = new EmployeesScreen(*f.state);
        f.push(page);
        return page;
    }, "personList", "kisiler-add-fab"},
    FabRoomCase{"stokHareketleri", [](FabRoomFixture& f) -> QWidget* {
        StokMalzeme cement(QStringLiteral("Çimento"));
        cement.unit = QStringLiteral("torba");
        // Takes back the stored record, whose id the movements and the screen need.
        cement = f.db().stock().insertStokMalzeme(cement);
        for (int i = 0; i < 40; ++i) {
            f.db().stock().insertStokHareket(StokHareket(
                *cement.id, 1'700'000'000'000 + i * 3'600'000LL, StokHareketTuru::giris, 5, {}));
        }
        // No state is loaded here; the test's wait for 30 rows covers the page's read.
        auto* page = new StokScreen(cement, false);
        f.push(page);
        return page;
    }, "stokMovementList", "stokGirisButton"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
