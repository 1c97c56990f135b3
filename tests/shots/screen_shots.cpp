// Pictures of the list screens and editors at a desktop's 1280×720, on fixed rows and a fixed
// clock, for comparing a change of their code by eye or pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_screen_shots
// Not a test of behaviour: each case only checks that its screen came up whole.
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "db/database_helper.h"
#include "models/ekipman.h"
#include "models/employee.h"
#include "models/alis_faturasi.h"
#include "models/alis_faturasi_kalemi.h"
#include "models/cek_senet.h"
#include "models/irsaliye.h"
#include "models/satin_alma_talebi.h"
#include "models/project.h"
#include "models/sozlesme.h"
#include "models/vehicle.h"
#include "providers/app_state.h"
#include "screens/ceksenet/cek_senet_screen.h"
#include "screens/ekipman/ekipman_editor.h"
#include "screens/ekipman/ekipman_list_screen.h"
#include "screens/filo/vehicle_editor.h"
#include "screens/filo/vehicles_screen.h"
#include "screens/irsaliye/irsaliye_editor.h"
#include "screens/irsaliye/irsaliyeler_screen.h"
#include "screens/purchasing/alis_faturalari_screen.h"
#include "screens/purchasing/alis_faturasi_kalemleri_screen.h"
#include "screens/purchasing/satin_alma_screen.h"
#include "screens/sozlesme/sozlesme_editor.h"
#include "screens/sozlesme/sozlesmeler_screen.h"
#include "widgets/record_table_model_base.h"
#include "shots/shot_fixture.h"
#include "widgets/selection_state.h"

namespace {

// The rows every picture stands on: persons of each role and two projects.
struct Firm {
    // The ids stay 0 until seedFirm fills all four. The other seeds take them from here instead of
    // looking persons up.
    qint64 worker = 0;
    qint64 customer = 0;
    qint64 supplier = 0;
    qint64 project = 0;
};

// Runs before every case, the empty ones too, so an empty list still has persons and projects
// behind it. The customer has to be inserted before the first project, which stores the customer's
// id.
Firm seedFirm(DatabaseHelper& db)
{
    Firm firm;
    firm.worker =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Mehmet Usta"), QStringLiteral("calisan")))
             .id;
    // His id is not kept, so no other seeded row points to him. He is there as a second person of
    // the worker's role.
    db.persons().insertEmployee(Employee(QStringLiteral("Ali Kaya"), QStringLiteral("calisan")));
    firm.customer =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri")))
             .id;
    firm.supplier = *db.persons()
                         .insertEmployee(Employee(QStringLiteral("Demir Yapı Ltd."),
                                                  QStringLiteral("tedarikci")))
                         .id;
    firm.project =
        *db.projects().insertProject(Project(QStringLiteral("Villa Projesi"), firm.customer)).id;
    // The counterpart of the first project: it has no customer.
    db.projects().insertProject(Project(QStringLiteral("Okul Tadilatı"), std::nullopt));
    return firm;
}

// Three vehicles from fully to barely filled, so one list picture covers several row forms. The
// fullest comes back for the editor that opens on a stored vehicle.
Vehicle seedVehicles(DatabaseHelper& db, const Firm& firm)
{
    Vehicle truck(QStringLiteral("34 ABC 123"), VehicleType::arac);
    truck.brandModel = QStringLiteral("Ford Transit");
    truck.assignedDriverId = firm.worker;
    truck.assignedProjectId = firm.project;
    // One vehicle carries both a lapsed date, 3 days ago, and one far ahead, 200 days from now.
    truck.inspectionExpiry = ShotFixture::inDays(-3);
    truck.insuranceExpiry = ShotFixture::inDays(200);
    truck.note = QStringLiteral("Yedek anahtar ofiste.");
    // The variable takes the inserted row, so the caller gets what the database layer handed back
    // and not the object built here.
    truck = db.service().insertVehicle(truck);
    Vehicle digger(QStringLiteral("Ekskavatör-1"), VehicleType::makine);
    digger.brandModel = QStringLiteral("Hitachi ZX130");
    // A date that is near but not yet past, between the truck's two cases. Its insurance date is
    // left unset.
    digger.inspectionExpiry = ShotFixture::inDays(12);
    db.service().insertVehicle(digger);
    // Only the insurance date is filled: no model, driver, project or note, which shows how a row
    // copes with the gaps.
    Vehicle van(QStringLiteral("06 XY 9"), VehicleType::arac);
    van.insuranceExpiry = ShotFixture::inDays(90);
    db.service().insertVehicle(van);
    return truck;
}

// Four contracts that differ in how they run out: an end 20 days ahead, a renewal date 2 days
// past, an end 400 days ahead, and no such date. The rent contract is the fullest and is returned
// for the editor.
Sozlesme seedContracts(DatabaseHelper& db, const Firm& firm)
{
    Sozlesme rent(QStringLiteral("Ofis Kira Sözleşmesi"), SozlesmeTuru::kira);
    rent.startDate = ShotFixture::inDays(-300);
    rent.endDate = ShotFixture::inDays(20);
    rent.amount = 25000;
    rent.increaseRate = 35;
    // The contract's other party is stored in employeeId whatever its role: the supplier here, the
    // customer in the third contract.
    rent.employeeId = firm.supplier;
    rent.projectId = firm.project;
    rent.responsiblePerson = QStringLiteral("Mehmet Bey");
    rent.note = QStringLiteral("Yıllık artış TÜFE oranında.");
    rent = db.site().insertSozlesme(rent);
    Sozlesme service(QStringLiteral("Asansör Bakım Anlaşması"), SozlesmeTuru::bakim);
    service.startDate = ShotFixture::inDays(-100);
    // This contract has a renewal date and no end date, the reverse of the rent contract.
    service.renewalDate = ShotFixture::inDays(-2);
    db.site().insertSozlesme(service);
    Sozlesme customer(QStringLiteral("Villa İnşaatı"), SozlesmeTuru::musteri);
    customer.startDate = ShotFixture::inDays(-30);
    customer.endDate = ShotFixture::inDays(400);
    // A seven-digit amount with a fraction, which tests the width and the number format of its
    // column.
    customer.amount = 1'250'000.5;
    customer.employeeId = firm.customer;
    db.site().insertSozlesme(customer);
    // Only a start date is set, so amount, party and both closing dates are missing from this row.
    Sozlesme open(QStringLiteral("Temizlik Hizmeti"), SozlesmeTuru::hizmet);
    open.startDate = ShotFixture::inDays(-10);
    db.site().insertSozlesme(open);
    return rent;
}

// One incoming and two outgoing waybills. The incoming one has its text fields and project filled
// and is returned for the editor.
Irsaliye seedWaybills(DatabaseHelper& db, const Firm& firm)
{
    Irsaliye in(IrsaliyeYon::alis, firm.supplier, ShotFixture::inDays(-5));
    in.irsaliyeNo = QStringLiteral("A-1042");
    // The line break is deliberate data: the content has two lines, which the list and the editor
    // each have to fit in.
    in.icerik = QStringLiteral("5 palet çimento\n200 metre kablo");
    in.projectId = firm.project;
    in.note = QStringLiteral("Şantiyeye teslim.");
    in = db.trade().insertIrsaliye(in);
    Irsaliye out(IrsaliyeYon::satis, firm.customer, ShotFixture::inDays(-1));
    out.irsaliyeNo = QStringLiteral("S-7");
    // The only waybill marked this way. The next one goes the same direction without the mark, so
    // the two can be compared in one picture.
    out.faturalandi = true;
    db.trade().insertIrsaliye(out);
    db.trade().insertIrsaliye(
        Irsaliye(IrsaliyeYon::satis, firm.customer, ShotFixture::inDays(-20)));
    return in;
}

// Three devices of the same customer: one past its warranty, one well within it, and one with
// nothing but a name. The first is returned for the editor.
Ekipman seedEquipment(DatabaseHelper& db, const Firm& firm)
{
    Ekipman klima(firm.customer, QStringLiteral("Split Klima"));
    klima.serialNo = QStringLiteral("SK-2231");
    klima.kurulumTarihi = ShotFixture::inDays(-400);
    // Installed 400 days ago with a warranty of 365 days, so it ended 35 days ago.
    klima.garantiBitis = ShotFixture::inDays(-35);
    // Counted from the installation alone, 400 days hold two full periods of 180 days and 40 days
    // of a third.
    klima.bakimPeriyoduGun = 180;
    klima.note = QStringLiteral("Dış ünite çatıda.");
    klima = db.service().insertEkipman(klima);
    Ekipman generator(firm.customer, QStringLiteral("Jeneratör"));
    generator.kurulumTarihi = ShotFixture::inDays(-30);
    generator.garantiBitis = ShotFixture::inDays(700);
    // With 30 days gone since the installation, the first period of 365 days still has 335 to run.
    generator.bakimPeriyoduGun = 365;
    db.service().insertEkipman(generator);
    // No installation date, warranty or period is set, so the list has to draw a device without
    // them.
    Ekipman pump(firm.customer, QStringLiteral("Hidrofor"));
    db.service().insertEkipman(pump);
    return klima;
}

// Stores two invoices and gives the first one two lines. That one is returned, because the page of
// invoice lines opens on it.
AlisFaturasi seedInvoices(DatabaseHelper& db, const Firm& firm)
{
    AlisFaturasi due(firm.supplier, 18'450.75, ShotFixture::inDays(-40));
    due.faturaNo = QStringLiteral("DY-2024-118");
    // The invoice is 40 days old and its due date 10 days past, so it had 30 days to pay.
    due.dueDate = ShotFixture::inDays(-10);
    due.createdAt = ShotFixture::inDays(-40);
    due = db.trade().insertAlisFaturasi(due);
    // This invoice has no number, no due date and no lines, next to the fully filled one above.
    AlisFaturasi paid(firm.supplier, 3'200, ShotFixture::inDays(-3));
    paid.createdAt = ShotFixture::inDays(-3);
    db.trade().insertAlisFaturasi(paid);
    // The lines need the id of the stored invoice, so they come after its insert. They add up to
    // 50 × 210.5 + 200 × 38.25 = 18,175; the invoice's 18,450.75 is a value of its own and is not
    // derived from them.
    AlisFaturasiKalemi cement(*due.id, QStringLiteral("Çimento"), 50, 210.5);
    cement.unit = QStringLiteral("torba");
    db.trade().insertAlisFaturasiKalemi(cement);
    db.trade().insertAlisFaturasiKalemi(
        AlisFaturasiKalemi(*due.id, QStringLiteral("Kablo NYM 3x2,5"), 200, 38.25));
    return due;
}

// Three requests in three states: ordered with every detail, untouched as the constructor leaves
// it, and cancelled. Nothing is returned, as no editor is pictured for them.
void seedRequests(DatabaseHelper& db, const Firm& firm)
{
    SatinAlmaTalebi steel(QStringLiteral("İnşaat Demiri"), 12, QStringLiteral("ton"));
    steel.projectId = firm.project;
    steel.supplierId = firm.supplier;
    steel.durum = SatinAlmaDurumu::siparis;
    steel.unitPrice = 24'500;
    steel.expectedDeliveryDate = ShotFixture::inDays(4);
    steel.requestedBy = QStringLiteral("Mehmet Usta");
    db.site().insertSatinAlmaTalebi(steel);
    SatinAlmaTalebi paint(QStringLiteral("İç Cephe Boyası"), 40, QStringLiteral("kova"));
    db.site().insertSatinAlmaTalebi(paint);
    SatinAlmaTalebi tiles(QStringLiteral("Seramik"), 180, QStringLiteral("m²"));
    tiles.durum = SatinAlmaDurumu::iptal;
    db.site().insertSatinAlmaTalebi(tiles);
}

// Covers both directions and both kinds of paper. The first has a bank and no note, the second a
// note and no bank, the third neither.
void seedPapers(DatabaseHelper& db, const Firm& firm)
{
    db.cari().insertCekSenet(CekSenet(CekSenetYon::alinan, CekSenetTuru::cek, firm.customer, 45'000,
                                      ShotFixture::inDays(5), QStringLiteral("Ziraat Bankası"),
                                      {}));
    CekSenet given(CekSenetYon::verilen, CekSenetTuru::senet, firm.supplier, 12'750.5,
                   ShotFixture::inDays(-4), {}, QStringLiteral("İkinci taksit"));
    db.cari().insertCekSenet(given);
    CekSenet paid(CekSenetYon::alinan, CekSenetTuru::cek, firm.customer, 8'000,
                  ShotFixture::inDays(-30), {}, {});
    // The date is 30 days past, but unlike the paper above, whose date has also passed, this one
    // has a status set. The picture shows both side by side.
    paid.status = CekSenetDurumu::tahsilEdildi;
    db.cari().insertCekSenet(paid);
}

// One picture: the rows it needs, the page it opens, and when that page is complete.
struct ShotCase {
    // Kept as a plain pointer, so it must be a string literal. It also becomes part of the test's
    // name, which GoogleTest restricts to letters, digits and underscores.
    const char* name;
    // Runs before the state is loaded, and gets the firm so that its rows can refer to the seeded
    // persons and project.
    std::function<void(DatabaseHelper&, const Firm&)> seed;
    // Runs after the state is loaded. It also gets the database, because the cases of stored
    // editors insert their row here and open the page on what comes back.
    std::function<QWidget*(AppState&, DatabaseHelper&, const Firm&)> open;
    // Receives the page as a plain QWidget, so each predicate has to know which class its own row
    // opens.
    std::function<bool(QWidget*)> ready;
    // What is done on the complete page before the picture, as entering selection.
    std::function<void(QWidget*)> prepare = {};
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes. It
// has to stay in the namespace of ShotCase for that.
void PrintTo(const ShotCase& c, std::ostream* out)
{
    *out << c.name;
}

// For the editors that report their project list as loaded, in place of the loaded predicate used
// by the other pages. Editor must be the class the row opens, as the cast is unchecked.
template <typename Editor>
std::function<bool(QWidget*)> projectsRead()
{
    return [](QWidget* page) { return static_cast<Editor*>(page)->projectsLoaded(); };
}

// Selection on, with the first row shown ticked.
template <typename Screen>
void selectFirst(QWidget* page)
{
    auto* screen = static_cast<Screen*>(page);
    screen->selection()->setActive(true);
    // Asks the proxy, so the first row is the first as shown, after sorting and filtering. The
    // selection is keyed by record id and not by row number. On an empty list the index would be
    // invalid and the id 0, so the case must seed rows.
    screen->selection()->toggle(
        screen->proxy()->index(0, 0).data(RecordTableModelBase::IdRole).toLongLong());
}

// Adds nothing to the firm. Stored editors and the invoice lines use it too, because they seed
// while opening.
void none(DatabaseHelper&, const Firm&) {}

// Lists come as a filled case, mostly with a selecting and an empty one beside it, while editors
// come as new and stored. A selecting case is the filled one plus selectFirst, so the two pictures
// differ only in the selection.
const ShotCase kShots[] = {
    {"vehicles_list", [](DatabaseHelper& db, const Firm& f) { seedVehicles(db, f); },
     [](AppState& s, DatabaseHelper&, const Firm&) { return new VehiclesScreen(s); },
     loaded<VehiclesScreen>()},
    {"vehicles_list_selecting", [](DatabaseHelper& db, const Firm& f) { seedVehicles(db, f); },
     [](AppState& s, DatabaseHelper&, const Firm&) { return new VehiclesScreen(s); },
     loaded<VehiclesScreen>(), &selectFirst<VehiclesScreen>},
    {"vehicles_list_empty", &none,
     [](AppState& s, DatabaseHelper&, const Firm&) { return new VehiclesScreen(s); },
     loaded<VehiclesScreen>()},
    {"vehicle_editor_new", &none,
     [](AppState& s, DatabaseHelper&, const Firm&) { return new VehicleEditor(s, std::nullopt); },
     projectsRead<VehicleEditor>()},
    {"vehicle_editor_stored", &none,
     [](AppState& s, DatabaseHelper& db, const Firm& f) {
         // The vehicles are inserted here and not in the seed step, because the editor needs the
         // returned truck. By now the state has been loaded, so the editor gets the row directly
         // and not through the state.
         return new VehicleEditor(s, seedVehicles(db, f));
     },
     projectsRead<VehicleEditor>()},

    {"contracts_list", [](DatabaseHelper& db, const Firm& f) { seedContracts(db, f); },
     [](AppState& s, DatabaseHelper&, const Firm&) { return new SozlesmelerScreen(s); },
     loaded<SozlesmelerScreen>()},
    {"contracts_list_selecting", [](DatabaseHelper& db, const Firm& f) { seedContracts(db, f); },
     [](AppState& s, DatabaseHelper&, const Firm&) { return new SozlesmelerScreen(s); },
     loaded<SozlesmelerScreen>(), &selectFirst<SozlesmelerScreen>},
    {"contracts_list_empty", &none,
     [](AppState& s, DatabaseHelper&, const Firm&) { return new SozlesmelerScreen(s); },
     loaded<SozlesmelerScreen>()},
    {"contract_editor_new", &none,
     [](AppState& s, DatabaseHelper&, const Firm&) { return new SozlesmeEditor(s, std::nullopt); },
     projectsRead<SozlesmeEditor>()},
    {"contract_editor_stored", &none,
     [](AppState& s, DatabaseHelper& db, const Firm& f) {
         // Opens on the rent contract, which has a party, a project, an amount and a note to show.
         return new SozlesmeEditor(s, seedContracts(db, f));
     },
     projectsRead<SozlesmeEditor>()},

    {"waybills_list", [](DatabaseHelper& db, const Firm& f) { seedWaybills(db, f); },
     [](AppState& s, DatabaseHelper&, const Firm&) { return new IrsaliyelerScreen(s); },
     loaded<IrsaliyelerScreen>()},
    {"waybills_list_selecting", [](DatabaseHelper& db, const Firm& f) { seedWaybills(db, f); },
     [](AppState& s, DatabaseHelper&, const Firm&) { return new IrsaliyelerScreen(s); },
     loaded<IrsaliyelerScreen>(), &selectFirst<IrsaliyelerScreen>},
    {"waybills_list_empty", &none,
     [](AppState& s, DatabaseHelper&, const Firm&) { return new IrsaliyelerScreen(s); },
     loaded<IrsaliyelerScreen>()},
    {"waybill_editor_new", &none,
     [](AppState& s, DatabaseHelper&, const Firm&) { return new IrsaliyeEditor(s, std::nullopt); },
     projectsRead<IrsaliyeEditor>()},
    {"waybill_editor_stored", &none,
     [](AppState& s, DatabaseHelper& db, const Firm& f) {
         // Opens on the incoming waybill, whose two-line content fills the editor's text.
         return new IrsaliyeEditor(s, seedWaybills(db, f));
     },
     projectsRead<IrsaliyeEditor>()},

    {"equipment_list", [](DatabaseHelper& db, const Firm& f) { seedEquipment(db, f); },
     [](AppState&, DatabaseHelper&, const Firm&) { return new EkipmanListScreen; },
     loaded<EkipmanListScreen>()},
    {"equipment_list_empty", &none,
     [](AppState&, DatabaseHelper&, const Firm&) { return new EkipmanListScreen; },
     loaded<EkipmanListScreen>()},
    {"equipment_editor_new", &none,
     [](AppState&, DatabaseHelper&, const Firm&) { return new EkipmanEditor(std::nullopt); },
     loaded<EkipmanEditor>()},
    {"equipment_editor_stored", &none,
     [](AppState&, DatabaseHelper& db, const Firm& f) {
         // The equipment editor takes only the record and no state, so the database argument
         // serves the seeding alone.
         return new EkipmanEditor(seedEquipment(db, f));
     },
     loaded<EkipmanEditor>()},

    {"invoices_list", [](DatabaseHelper& db, const Firm& f) { seedInvoices(db, f); },
     [](AppState& s, DatabaseHelper&, const Firm&) { return new AlisFaturalariScreen(s); },
     loaded<AlisFaturalariScreen>()},
    {"invoices_list_selecting", [](DatabaseHelper& db, const Firm& f) { seedInvoices(db, f); },
     [](AppState& s, DatabaseHelper&, const Firm&) { return new AlisFaturalariScreen(s); },
     loaded<AlisFaturalariScreen>(), &selectFirst<AlisFaturalariScreen>},
    {"invoices_list_empty", &none,
     [](AppState& s, DatabaseHelper&, const Firm&) { return new AlisFaturalariScreen(s); },
     loaded<AlisFaturalariScreen>()},
    {"invoice_lines", &none,
     [](AppState&, DatabaseHelper& db, const Firm& f) {
         // Both lines are already stored under the invoice's id when the page is built, since
         // seedInvoices inserts them before it returns.
         return new AlisFaturasiKalemleriScreen(seedInvoices(db, f));
     },
     loaded<AlisFaturasiKalemleriScreen>()},
    {"requests_list", [](DatabaseHelper& db, const Firm& f) { seedRequests(db, f); },
     [](AppState& s, DatabaseHelper&, const Firm&) { return new SatinAlmaScreen(s); },
     loaded<SatinAlmaScreen>()},
    {"requests_list_selecting", [](DatabaseHelper& db, const Firm& f) { seedRequests(db, f); },
     [](AppState& s, DatabaseHelper&, const Firm&) { return new SatinAlmaScreen(s); },
     loaded<SatinAlmaScreen>(), &selectFirst<SatinAlmaScreen>},
    {"cheques_list", [](DatabaseHelper& db, const Firm& f) { seedPapers(db, f); },
     [](AppState& s, DatabaseHelper&, const Firm&) { return new CekSenetScreen(s); },
     loaded<CekSenetScreen>()},
    {"cheques_list_selecting", [](DatabaseHelper& db, const Firm& f) { seedPapers(db, f); },
     [](AppState& s, DatabaseHelper&, const Firm&) { return new CekSenetScreen(s); },
     loaded<CekSenetScreen>(), &selectFirst<CekSenetScreen>},
    {"cheques_list_empty", &none,
     [](AppState& s, DatabaseHelper&, const Firm&) { return new CekSenetScreen(s); },
     loaded<CekSenetScreen>()},
};

// ShotFixture brings the database, the state and the taking of pictures. The second base adds
// GetParam, which makes a suite on a plain fixture run once per ShotCase.
class ScreenShots : public ShotFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ScreenShots, Take)
{
    const ShotCase& c = GetParam();
    // The firm comes first, because the case's own rows store its ids.
    const Firm firm = seedFirm(db());
    c.seed(db(), firm);
    // Blocks the test while the event loop runs until the load has finished. It has to follow the
    // seeding, or the state would be read before the rows exist.
    QCoro::waitFor(state->load());
    // The page is opened only now, on a loaded state. An empty prepare means that nothing is done
    // to the page before the picture.
    take(c.open(*state, db(), firm), c.name, c.ready, c.prepare);
}

// Turns each row into a test such as Screens/ScreenShots.Take/vehicles_list, so a single picture
// can be picked with a GoogleTest filter. Two rows with the same name would be rejected.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenShots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
