// Pictures of more list screens at a desktop's 1280×720, on fixed rows and a fixed clock, for
// comparing a change of their code pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_more_screen_shots
// Not a test of behaviour: each case only checks that its screen came up whole.
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTest>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/employee.h"
#include "models/onay_talebi.h"
#include "models/project.h"
#include "models/site_report.h"
#include "models/teklif.h"
#include "providers/app_state.h"
#include "screens/onay/onay_talepleri_screen.h"
#include "screens/projects/project_editor.h"
#include "screens/sites/site_report_editor.h"
#include "screens/sites/site_reports_screen.h"
#include "screens/teklif/teklif_filter_proxy.h"
#include "screens/teklif/teklif_screen.h"
#include "widgets/record_table_model_base.h"
#include "shots/shot_fixture.h"
#include "widgets/selection_state.h"

namespace {

// Pictures the quote, site report and approval lists and two editors, one PageShot for each case:
// a seed that writes the rows, a maker that builds the page, a test for readiness and, where
// needed, a last step before the picture. The fixture's take runs the whole case. The two editors
// on stored records seed nothing; their makers insert the record themselves, because the editor
// has to be given it together with its new id.
qint64 seedCustomer(DatabaseHelper& db)
{
    return *db.persons()
                .insertEmployee(Employee(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri")))
                .id;
}

// Three quotes for one customer, one in each of three states: the first keeps the status its
// constructor gives, the others are set to accepted and rejected. The customer goes in first, as
// each quote carries its id.
void seedQuotes(DatabaseHelper& db)
{
    const qint64 customer = seedCustomer(db);
    Teklif open(customer, 48'500.25, ShotFixture::inDays(-2));
    // Dated two days back and valid for twelve more, a span of 14 days. The other two quotes get
    // no such date, so the list also shows rows without one.
    open.validUntil = ShotFixture::inDays(12);
    db.trade().insertTeklif(open);
    Teklif won(customer, 125'000, ShotFixture::inDays(-20));
    won.status = TeklifDurumu::kabulEdildi;
    db.trade().insertTeklif(won);
    Teklif lost(customer, 9'900, ShotFixture::inDays(-40));
    lost.status = TeklifDurumu::reddedildi;
    db.trade().insertTeklif(lost);
}

SiteReport storedReport(DatabaseHelper& db)
{
    SiteReport report(QStringLiteral("Villa Projesi"), ShotFixture::inDays(-1),
                      QStringLiteral("Güneşli"), {QStringLiteral("Mehmet Usta")},
                      QStringLiteral("Temel betonu döküldü."));
    report.note = QStringLiteral("Kalıp yarın sökülecek.");
    // This insert returns only the id, so it is put into the local copy before the report is
    // handed to the editor.
    report.id = db.site().insertSiteReport(report);
    return report;
}

Project storedProject(DatabaseHelper& db)
{
    Project project(QStringLiteral("Villa Projesi"), seedCustomer(db));
    project.startDate = ShotFixture::inDays(-30);
    project.endDate = ShotFixture::inDays(90);
    project.note = QStringLiteral("Anahtar teslim.");
    // The stored project is returned as the insert gives it, so no id has to be copied here,
    // unlike in storedReport.
    return db.projects().insertProject(project);
}

void seedSiteReports(DatabaseHelper& db)
{
    SiteReport villa(QStringLiteral("Villa Projesi"), ShotFixture::inDays(-1),
                     QStringLiteral("Güneşli"),
                     {QStringLiteral("Mehmet Usta"), QStringLiteral("Ali Kaya")},
                     QStringLiteral("Temel betonu döküldü."));
    villa.note = QStringLiteral("Kalıp yarın sökülecek.");
    db.site().insertSiteReport(villa);
    // No workers and no note, so the list also draws a row with those parts missing.
    db.site().insertSiteReport(SiteReport(QStringLiteral("Okul Tadilatı"), ShotFixture::inDays(-3),
                                          QStringLiteral("Yağmurlu"), {},
                                          QStringLiteral("Çatı izolasyonu.")));
}

void seedApprovals(DatabaseHelper& db)
{
    const qint64 worker =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Mehmet Usta"), QStringLiteral("calisan")))
             .id;
    // Left undecided: neither a state nor a decision time is set, so it stands beside the approved
    // expense below.
    OnayTalebi advance(QStringLiteral("Kira için avans"), worker, OnayTuru::avans);
    advance.amount = 5'000;
    advance.requestedAt = ShotFixture::inDays(-1);
    db.approvals().insertOnayTalebi(advance);
    OnayTalebi expense(QStringLiteral("Yakıt"), worker, OnayTuru::harcama);
    expense.amount = 1'250.5;
    expense.durum = OnayDurumu::onaylandi;
    expense.requestedAt = ShotFixture::inDays(-4);
    // One day after the request, which was made four days ago. Keep the decision later than the
    // request.
    expense.decidedAt = ShotFixture::inDays(-3);
    db.approvals().insertOnayTalebi(expense);
}

// Selection on, with the first row shown ticked.
template <typename Screen>
void selectFirst(QWidget* page)
{
    // Unchecked cast: Screen must be the type the row's maker builds.
    auto* screen = static_cast<Screen*>(page);
    screen->selection()->setActive(true);
    // Row 0 of the proxy is the first row as shown, after sorting and filtering, not the first one
    // inserted. The selection works by record id, so the id is read from the row. On an empty list
    // there would be no such row, so this step belongs only with a seed that writes rows.
    screen->selection()->toggle(
        screen->proxy()->index(0, 0).data(RecordTableModelBase::IdRole).toLongLong());
}

// Fills the seed's place both for the empty lists and for the editors that need no rows
// beforehand.
void none(DatabaseHelper&) {}

// The editor fills its choices after it is built; a picture taken earlier could catch them
// missing.
template <typename Editor>
std::function<bool(QWidget*)> choicesRead()
{
    return [](QWidget* page) { return static_cast<Editor*>(page)->choicesLoaded(); };
}

// Gives each screen that needs only the app state a plain function whose address fits the table.
template <typename Screen>
QWidget* make(AppState& state)
{
    return new Screen(state);
}

// Rows are filled by position: name, seed, maker, readiness, last step. The project editor cases
// count as ready at once, while the report editor cases wait for their choices.
const PageShot kShots[] = {
    {"quotes_list", &seedQuotes, &make<TeklifScreen>, pageLoaded<TeklifScreen>()},
    {"quotes_list_selecting", &seedQuotes, &make<TeklifScreen>, pageLoaded<TeklifScreen>(),
     &selectFirst<TeklifScreen>},
    {"quotes_list_empty", &none, &make<TeklifScreen>, pageLoaded<TeklifScreen>()},
    {"site_reports_list", &seedSiteReports, &make<SiteReportsScreen>,
     pageLoaded<SiteReportsScreen>()},
    {"site_reports_list_empty", &none, &make<SiteReportsScreen>, pageLoaded<SiteReportsScreen>()},
    {"site_report_editor_new", &none,
     [](AppState& s) { return new SiteReportEditor(s, std::nullopt); },
     choicesRead<SiteReportEditor>()},
    {"site_report_editor_stored", &none,
     [](AppState& s) { return new SiteReportEditor(s, storedReport(DatabaseHelper::instance())); },
     choicesRead<SiteReportEditor>()},
    {"project_editor_new", &none, [](AppState& s) { return new ProjectEditor(s, std::nullopt); },
     [](QWidget*) { return true; }},
    {"project_editor_stored", &none,
     [](AppState& s) { return new ProjectEditor(s, storedProject(DatabaseHelper::instance())); },
     [](QWidget*) { return true; }},
    {"approvals_list", &seedApprovals, &make<OnayTalepleriScreen>,
     pageLoaded<OnayTalepleriScreen>()},
    {"approvals_list_empty", &none, &make<OnayTalepleriScreen>, pageLoaded<OnayTalepleriScreen>()},
};

class MoreScreenShots : public ShotFixture, public ::testing::WithParamInterface<PageShot> {};

TEST_P(MoreScreenShots, Take)
{
    take(GetParam());
}

// GoogleTest joins these names to the suite's, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, MoreScreenShots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
