// Pictures of the analytics, document, report and personal-document screens at a desktop's
// 1280×720, on fixed rows and a fixed clock, for comparing a change of their code pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_r_shots
// Not a test of behaviour: each case only checks that its screen came up whole.
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/cari_hareket.h"
#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/cek_senet.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "models/vehicle.h"
#include "models/zimmet_kaydi.h"
#include "providers/app_state.h"
#include "screens/analytics/business_health_screen.h"
#include "screens/analytics/kpi_screen.h"
#include "screens/analytics/risk_center_screen.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/documents/category_management_screen.h"
#include "screens/documents/denetim_screen.h"
#include "screens/documents/stats_screen.h"
#include "screens/personal_docs/employee_docs_screen.h"
#include "screens/personal_docs/timeline_screen.h"
#include "screens/reports/report_template_builder_screen.h"
#include "shots/shot_fixture.h"

namespace {

// Hands back the row as insertEmployee returned it, because the documents and the lost item are
// tied to its id. The name must stay the one firstWorker looks for, or the person pages would open
// on an empty Employee.
Employee seedWorker(DatabaseHelper& db)
{
    return db.persons().insertEmployee(
        Employee(QStringLiteral("Ali Kaya"), QStringLiteral("calisan")));
}

// Three papers of one worker that differ in their second date: 4 days past, 20 days ahead and none
// at all.
void seedDocuments(DatabaseHelper& db, const Employee& worker)
{
    db.documents().insertDocument(
        DocumentRecord(QStringLiteral("Sağlık Raporu"), QStringLiteral("saglik.pdf"),
                       QStringLiteral("Sağlık Raporu"), QStringLiteral("saglik.pdf"), {}, 1,
                       ShotFixture::inDays(-300), ShotFixture::inDays(-4), worker.id));
    db.documents().insertDocument(
        DocumentRecord(QStringLiteral("İş Güvenliği Eğitimi"), QStringLiteral("egitim.pdf"),
                       QStringLiteral("İSG Eğitim Sertifikası"), QStringLiteral("egitim.pdf"), {},
                       2, ShotFixture::inDays(-100), ShotFixture::inDays(20), worker.id));
    db.documents().insertDocument(DocumentRecord(
        QStringLiteral("Kimlik"), QStringLiteral("kimlik.pdf"), QStringLiteral("Kimlik"),
        QStringLiteral("kimlik.pdf"), {}, 1, ShotFixture::inDays(-50), std::nullopt, worker.id));
}

// A firm with money, a customer owing, a supplier owed, a vehicle, a lost item and papers.
void seedFirm(DatabaseHelper& db)
{
    const qint64 book = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez Kasa")));
    // The two entries share one book and differ in the flag. They lie 38 days apart, more than the
    // longest month, so they cannot fall in the same calendar month.
    CashEntry income(book, 15'000, true, QStringLiteral("Tahsilat"));
    income.ts = ShotFixture::inDays(-2);
    db.cash().insertCash(income);
    CashEntry expense(book, 4'250.5, false, QStringLiteral("Malzeme"));
    expense.ts = ShotFixture::inDays(-40);
    db.cash().insertCash(expense);
    const Employee customer = db.persons().insertEmployee(
        Employee(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri")));
    // The id is optional and dereferenced unchecked, so the customer has to be inserted before
    // anything is booked on it.
    CariHareket debt(*customer.id, CariHareketTuru::borc, 24'000, {});
    debt.ts = ShotFixture::inDays(-20);
    // Opened 20 days ago with 15 days to pay, so the debt is 5 days overdue on the fixed clock.
    debt.dueDate = ShotFixture::inDays(-5);
    db.cari().insertCariHareket(debt);
    const Employee supplier = db.persons().insertEmployee(
        Employee(QStringLiteral("Demir AŞ"), QStringLiteral("tedarikci")));
    db.cari().insertCariHareket(CariHareket(*supplier.id, CariHareketTuru::borc, 950, {}));
    Vehicle truck(QStringLiteral("Kamyon"));
    truck.inspectionExpiry = ShotFixture::inDays(-1);
    db.service().insertVehicle(truck);
    const Employee worker = seedWorker(db);
    // The item hangs on the worker's id, so the worker is seeded first. Its status is set
    // afterwards, as the constructor is not given one.
    ZimmetKaydi lost(*worker.id, QStringLiteral("Matkap"), 1, ShotFixture::inDays(-9), {});
    lost.status = ZimmetDurumu::kayip;
    db.tasks().insertZimmetKaydi(lost);
    db.cari().insertCekSenet(CekSenet(CekSenetYon::alinan, CekSenetTuru::cek, *customer.id, 4'000,
                                      ShotFixture::inDays(-1), {}, {}));
    seedDocuments(db, worker);
}

// Opens any screen built from the state alone. Pages that need a person or take no state have
// their own lambda in kShots.
template <typename Screen>
QWidget* make(AppState& state)
{
    return new Screen(state);
}

// Adds no rows. It serves the pictures of empty screens and the two pages that are opened without
// the state.
void none(DatabaseHelper&) {}

// The first person of the state's list, as a person's pages take them.
Employee firstWorker(AppState& state)
{
    // Matches by name and not by position, since seedFirm inserts the customer and the supplier
    // before the worker.
    for (const Employee& person : state.employees()) {
        if (person.fullName == QStringLiteral("Ali Kaya")) {
            return person;
        }
    }
    // Reached when no person has that name, so the two cases that call this must be seeded with
    // seedFirm.
    return {};
}

// The cast is unchecked, so this may only stand in rows that open a DashboardScreen.
bool dashboardComplete(QWidget* page)
{
    return static_cast<DashboardScreen*>(page)->isComplete();
}

// Each row gives the name, the rows to seed, how the page is opened and when it counts as
// complete. The document types page is taken as complete at once.
const PageShot kShots[] = {
    {"kpi_panel", &seedFirm, &make<KpiScreen>, loaded<KpiScreen>()},
    {"kpi_panel_empty", &none, &make<KpiScreen>, loaded<KpiScreen>()},
    {"risk_center", &seedFirm, &make<RiskCenterScreen>, loaded<RiskCenterScreen>()},
    {"risk_center_empty", &none, &make<RiskCenterScreen>, loaded<RiskCenterScreen>()},
    {"business_health", &seedFirm, &make<BusinessHealthScreen>, loaded<BusinessHealthScreen>()},
    {"audit_mode", &seedFirm, &make<DenetimScreen>, loaded<DenetimScreen>()},
    {"audit_mode_empty", &none, &make<DenetimScreen>, loaded<DenetimScreen>()},
    {"archive_stats", &seedFirm, &make<StatsScreen>, loaded<StatsScreen>()},
    {"document_types", &none, [](AppState&) { return new CategoryManagementScreen; },
     [](QWidget*) { return true; }},
    {"report_templates", &none, [](AppState&) { return new ReportTemplateBuilderScreen; },
     loaded<ReportTemplateBuilderScreen>()},
    {"person_documents", &seedFirm,
     [](AppState& s) { return new EmployeeDocsScreen(s, firstWorker(s)); },
     loaded<EmployeeDocsScreen>()},
    {"person_timeline", &seedFirm,
     [](AppState& s) { return new TimelineScreen(s, firstWorker(s)); }, loaded<TimelineScreen>()},
    {"dashboard", &seedFirm, &make<DashboardScreen>, &dashboardComplete},
    {"dashboard_empty", &none, &make<DashboardScreen>, &dashboardComplete},
};

// Adds nothing to PageShots. It gives this file's cases a suite name of their own.
class RShots : public PageShots {};

TEST_P(RShots, Take)
{
    takeShot();
}

// The row's name ends the test's name, as in Screens/RShots.Take/kpi_panel, so GoogleTest requires
// it to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, RShots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
