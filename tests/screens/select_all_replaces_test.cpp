// In every list with bulk selection and a filter, "Tümünü seç" ticks just the rows shown: a row
// ticked earlier and then hidden by the filter is not deleted with them.
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "db/database_helper.h"
#include "models/cash_book.h"
#include "models/cek_senet.h"
#include "models/employee.h"
#include "models/irsaliye.h"
#include "models/project.h"
#include "models/satin_alma_talebi.h"
#include "models/teklif.h"
#include "models/vehicle.h"
#include "screens/ceksenet/cek_senet_screen.h"
#include "screens/filo/vehicles_screen.h"
#include "screens/irsaliye/irsaliyeler_screen.h"
#include "screens/projects/projects_screen.h"
#include "screens/purchasing/satin_alma_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "screens/teklif/teklif_screen.h"
#include "services/undo_service.h"
#include "support/db_probe.h"
#include "widgets/record_table_model_base.h"

namespace {

// Milliseconds since the epoch: 1772323200 seconds is midnight UTC on that day. A fixed date keeps
// the seeded records the same on each run.
constexpr qint64 kMarch1 = 1772323200000;  // 1 March 2026

// Two stored records: the one the narrow filter hides, and the one it shows.
struct Seeded {
    // The order of the two fields matters, because the seeds fill them by position: the hidden
    // record first, then the shown one.
    qint64 hidden = 0;
    qint64 shown = 0;
};

// One bulk-selection list described as data. The test body knows the screens only through these
// names and functions, so a further list needs a new row in kCases and no new test code.
struct SelectAllCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores, as GoogleTest requires.
    const char* label;
    const char* listName;
    // The chip that shows both records, and the one that shows only `Seeded::shown`.
    const char* allChip;
    const char* narrowChip;
    // Runs before the app state is loaded and the page is built, so both records are already
    // stored when the list first reads.
    std::function<Seeded(DatabaseHelper&)> seed;
    std::function<QWidget*(AppState&)> open;
    // Reads the database and not the list's model, so a row that merely vanished from the view
    // does not pass for a deleted one.
    std::function<QSet<qint64>(DatabaseHelper&)> storedIds;
    // Rows of other tables that belong to the hidden record and must stay with it.
    const char* dependentTable = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SelectAllCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SelectAllCase& c, std::ostream* out)
{
    *out << c.label;
}

// The record types share no base here; the template only needs an optional `id` member in each. A
// record without an id is entered as 0 instead of throwing.
template <typename Record>
QSet<qint64> idsOf(const QList<Record>& records)
{
    QSet<qint64> ids;
    for (const Record& record : records) {
        ids.insert(record.id.value_or(0));
    }
    return ids;
}

// The id is dereferenced unchecked, so the insert has to hand back a stored employee. The role
// decides what the person can stand for: a customer for cheques and quotes, a supplier for
// waybills.
qint64 person(DatabaseHelper& db, const QString& role)
{
    return *db.persons().insertEmployee(Employee(QStringLiteral("Ayşe Yılmaz"), role)).id;
}

// Each seed stores one record in a state that the narrow chip leaves out and one that it keeps.
// Cases that end after `storedIds` leave `dependentTable` null and skip the check on dependent
// rows.
const SelectAllCase kCases[] = {
    {"cheques", "cekSenetList", "cekSenetFilter_tumu", "cekSenetFilter_portfoyde",
     [](DatabaseHelper& db) {
         const qint64 customer = person(db, QStringLiteral("musteri"));
         CashBook bank(QStringLiteral("Ziraat"));
         bank.isBank = true;
         const qint64 book = db.cash().insertCashBook(bank);
         const auto paper = [&](double amount) {
             return *db.cari()
                         .insertCekSenet(CekSenet(CekSenetYon::alinan, CekSenetTuru::cek, customer,
                                                  amount, kMarch1, {}, {}))
                         .id;
         };
         const qint64 collected = paper(900);
         // Collected into the bank: the paper carries its booked cash entry.
         db.cari().changeCekSenetStatus(collected, CekSenetDurumu::tahsilEdildi, book);
         // The second paper keeps the status it was inserted with, which the narrow chip shows,
         // while the collected one of 900 drops out of that filter.
         return Seeded{collected, paper(100)};
     },
     [](AppState& state) -> QWidget* { return new CekSenetScreen(state); },
     [](DatabaseHelper& db) { return idsOf(db.cari().getCekSenetler()); }, "cash_entries"},
    {"quotes", "teklifList", "teklifFilter_all", "teklifFilter_0",
     [](DatabaseHelper& db) {
         const qint64 customer = person(db, QStringLiteral("musteri"));
         const auto quote = [&](TeklifDurumu status) {
             Teklif made(customer, 250, kMarch1);
             made.status = status;
             return *db.trade().insertTeklif(made).id;
         };
         // Elements in a braced list are evaluated from left to right, so the hidden record is
         // inserted first here and in the seeds below.
         return Seeded{quote(TeklifDurumu::kabulEdildi), quote(TeklifDurumu::beklemede)};
     },
     [](AppState& state) -> QWidget* { return new TeklifScreen(state); },
     [](DatabaseHelper& db) { return idsOf(db.trade().getTeklifler()); }},
    {"projects", "projectList", "statusChip_all", "statusChip_0",
     [](DatabaseHelper& db) {
         const auto project = [&](const QString& name, ProjectStatus status) {
             Project made(name, std::nullopt);
             made.status = status;
             return *db.projects().insertProject(made).id;
         };
         return Seeded{project(QStringLiteral("Depo"), ProjectStatus::tamamlandi),
                       project(QStringLiteral("Bina"), ProjectStatus::aktif)};
     },
     [](AppState& state) -> QWidget* { return new ProjectsScreen(state); },
     [](DatabaseHelper& db) { return idsOf(db.projects().getProjects()); }},
    {"waybills", "irsaliyeList", "irsaliyeChip_all", "irsaliyeChip_1",
     [](DatabaseHelper& db) {
         const qint64 supplier = person(db, QStringLiteral("tedarikci"));
         const auto waybill = [&](IrsaliyeYon yon) {
             return *db.trade().insertIrsaliye(Irsaliye(yon, supplier, kMarch1)).id;
         };
         return Seeded{waybill(IrsaliyeYon::alis), waybill(IrsaliyeYon::satis)};
     },
     [](AppState& state) -> QWidget* { return new IrsaliyelerScreen(state); },
     [](DatabaseHelper& db) { return idsOf(db.trade().getIrsaliyeler()); }},
    {"vehicles", "vehicleList", "vehicleTypeChip_all", "vehicleTypeChip_1",
     [](DatabaseHelper& db) {
         const auto vehicle = [&](const QString& name, VehicleType type) {
             return *db.service().insertVehicle(Vehicle(name, type)).id;
         };
         return Seeded{vehicle(QStringLiteral("34 ABC 123"), VehicleType::arac),
                       vehicle(QStringLiteral("Kepçe"), VehicleType::makine)};
     },
     [](AppState& state) -> QWidget* { return new VehiclesScreen(state); },
     [](DatabaseHelper& db) { return idsOf(db.service().getVehicles()); }},
    {"purchaseRequests", "satinAlmaList", "satinAlmaFilter_tumu", "satinAlmaFilter_acik",
     [](DatabaseHelper& db) {
         const auto request = [&](const QString& name, SatinAlmaDurumu durum) {
             SatinAlmaTalebi made(name, 10, QStringLiteral("torba"));
             made.createdAt = kMarch1;
             made.durum = durum;
             return *db.site().insertSatinAlmaTalebi(made).id;
         };
         return Seeded{request(QStringLiteral("Kum"), SatinAlmaDurumu::tamamlandi),
                       request(QStringLiteral("Çimento"), SatinAlmaDurumu::talep)};
     },
     [](AppState& state) -> QWidget* { return new SatinAlmaScreen(state); },
     [](DatabaseHelper& db) { return idsOf(db.site().getSatinAlmaTalepleri()); }},
};

// The page fixture is an ordinary one, so the parameter comes in through WithParamInterface, which
// is what provides GetParam() in the test.
class SelectAllReplaces : public AppStatePageFixture,
                          public ::testing::WithParamInterface<SelectAllCase> {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        // The test clicks a row at the place where the view draws it, so the window and the stack
        // get a fixed size before the page is opened.
        window.resize(1280, 900);
        stack->resize(1280, 900);
    }
    void TearDown() override
    {
        // Pending deletions are kept by static functions and not by the fixture. If an ASSERT ends
        // a case before its grace time has run, they would carry over into the next test, so they
        // are cancelled here.
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        AppStatePageFixture::TearDown();
    }

    QString countText() const { return findIn<QLabel>(page, "selectionCountLabel")->text(); }
    void click(const char* name) { findIn<QPushButton>(page, name)->click(); }

    // Set by the test once the page is built; countText() and click() search inside it and cannot
    // be used earlier.
    QWidget* page = nullptr;
};

// Ticks the row that is about to be hidden, narrows the filter, selects all and deletes. The
// seeded ids then tell which of the two records was removed.
TEST_P(SelectAllReplaces, AHiddenTickIsDroppedAndItsRecordSurvivesTheBulkDeletion)
{
    const SelectAllCase& c = GetParam();
    const Seeded seeded = c.seed(db());
    // Counted before the page exists, as the baseline for the last check. For cheques this
    // includes the cash entry booked by the collection.
    const int dependents =
        c.dependentTable ? DbProbe::count(QString::fromLatin1(c.dependentTable)) : 0;
    QCoro::waitFor(state->load());
    page = c.open(*state);
    push(page);
    auto* list = findIn<QListView>(page, c.listName);
    ASSERT_NE(list, nullptr);
    click(c.allChip);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 2; }));

    findIn<QToolButton>(page, "enterSelectionButton")->click();
    // The row is looked up by its id because the lists may sort in different ways; -1 means it was
    // not found and stops the test at the ASSERT below.
    int hiddenRow = -1;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (list->model()->index(row, 0).data(RecordTableModelBase::IdRole).toLongLong() ==
            seeded.hidden) {
            hiddenRow = row;
        }
    }
    ASSERT_GE(hiddenRow, 0);
    // In selection mode a click ticks the row. It goes to the viewport, since that is the widget
    // whose coordinates visualRect() uses.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(hiddenRow, 0)).center());
    EXPECT_EQ(countText(), QStringLiteral("1 seçili"));

    click(c.narrowChip);
    // Checked without waiting, so the chip has to filter the rows within the click itself.
    ASSERT_EQ(list->model()->rowCount(), 1);
    click("selectAllButton");
    // Still one and not two: had the earlier tick been kept, the hidden row and the shown row
    // would add up to "2 seçili".
    EXPECT_EQ(countText(), QStringLiteral("1 seçili"));
    click("deleteSelectedButton");
    // The deletion stays undoable for the grace time. Moving the test's timers past it carries the
    // deletion out without a real wait.
    timers->advance(UndoService::kGraceMs);

    // Comparing the whole set proves both halves at once: the shown record is gone and the hidden
    // one is still there.
    EXPECT_EQ(c.storedIds(db()), QSet<qint64>{seeded.hidden});
    if (c.dependentTable) {
        EXPECT_EQ(DbProbe::count(QString::fromLatin1(c.dependentTable)), dependents);
    }
}

// The label completes the test name, for example
// Lists/SelectAllReplaces.AHiddenTickIsDroppedAndItsRecordSurvivesTheBulkDeletion/cheques.
INSTANTIATE_TEST_SUITE_P(Lists, SelectAllReplaces, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
