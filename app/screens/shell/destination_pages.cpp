/*
 * Turns a sidebar destination into the widget shown for it. build() first looks whether the
 * destination's module is switched off and then gives a page saying so; otherwise buildScreen()
 * finds the id in kScreens and calls the factory stored there. An id that yields no screen falls
 * back to a placeholder, so the caller gets a page either way, and build() marks it with its
 * breadcrumb path. The pages are made without a parent: the caller takes ownership.
 */
#include "screens/shell/destination_pages.h"

#include "modules/feature_registry.h"
#include "modules/module_settings_service.h"
#include "operations/client_offers.h"
#include "screens/agenda/agenda_screen.h"
#include "screens/analytics/business_health_screen.h"
#include "screens/analytics/kpi_screen.h"
#include "screens/analytics/risk_center_screen.h"
#include "screens/cari/cari_list_screen.h"
#include "screens/cash/cash_books_screen.h"
#include "screens/ceksenet/cek_senet_screen.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/documents/archive_screen.h"
#include "screens/documents/denetim_screen.h"
#include "screens/ekipman/ekipman_list_screen.h"
#include "screens/filo/vehicles_screen.h"
#include "screens/irsaliye/irsaliyeler_screen.h"
#include "screens/leave/leave_list_screen.h"
#include "screens/mail/email_import_screen.h"
#include "screens/nakit/nakit_kriz_screen.h"
#include "screens/nakit/para_nerede_screen.h"
#include "screens/onay/onay_talepleri_screen.h"
#include "screens/performance/performance_list_screen.h"
#include "screens/persons/employees_screen.h"
#include "screens/projects/projects_screen.h"
#include "screens/puantaj/puantaj_screen.h"
#include "screens/purchasing/alis_faturalari_screen.h"
#include "screens/purchasing/satin_alma_screen.h"
#include "screens/satis/hizli_satis_screen.h"
#include "screens/servis/servis_talepleri_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/shell/breadcrumb.h"
#include "screens/shell/switched_off_page.h"
#include "screens/sites/site_reports_screen.h"
#include "screens/sozlesme/sozlesmeler_screen.h"
#include "screens/stock/stok_list_screen.h"
#include "screens/taseron/taseron_list_screen.h"
#include "screens/teklif/teklif_screen.h"
#include "screens/tools/tools_screen.h"
#include "screens/zimmet/zimmet_list_screen.h"
#include "services/navigation_table.h"
#include "widgets/destination_placeholder.h"

namespace {

// A screen that needs the app-wide state: without it the destination opens its placeholder.
template <typename Screen>
QWidget* withState(AppState* state)
{
    // The screen takes the state by reference, so a null state cannot be passed on; nullptr tells
    // buildScreen() to use the placeholder.
    return state ? new Screen(*state) : nullptr;
}

// For screens that need no state: the parameter is there only to fit the signature of
// DestinationScreen::make.
template <typename Screen>
QWidget* alone(AppState*)
{
    return new Screen;
}

struct DestinationScreen {
    const char* id;
    // A plain function pointer, so a lambda in the table must not capture anything.
    QWidget* (*make)(AppState* state);
    // Built only where the table offers the destination.
    bool offeredOnly = false;
};

// Each id stands once and the order has no meaning, since buildScreen() compares ids. "araclar"
// has its own lambda because ToolsScreen takes the pointer itself and is built even when the state
// is null.
const DestinationScreen kScreens[] = {
    {"bugun", &withState<DashboardScreen>},
    {"kisiler", &withState<EmployeesScreen>},
    {"puantaj", &withState<PuantajScreen>},
    {"ayarlar", &withState<SettingsScreen>},
    {"araclar", [](AppState* state) -> QWidget* { return new ToolsScreen(state); }},
    {"belgeler", &withState<ArchiveScreen>},
    {"denetim", &withState<DenetimScreen>},
    {"proje", &withState<ProjectsScreen>},
    {"kasa", &withState<CashBooksScreen>},
    {"ceksenet", &withState<CekSenetScreen>},
    {"cari", &withState<CariListScreen>, true},
    {"teklif", &withState<TeklifScreen>},
    {"alisfatura", &withState<AlisFaturalariScreen>},
    {"satinalma", &withState<SatinAlmaScreen>},
    {"satis", &withState<HizliSatisScreen>},
    {"teknikservis", &withState<ServisTalepleriScreen>},
    {"ekipman", &alone<EkipmanListScreen>},
    {"filo", &withState<VehiclesScreen>},
    {"ajanda", &withState<AgendaScreen>},
    {"santiye", &withState<SiteReportsScreen>},
    {"onay", &withState<OnayTalepleriScreen>},
    {"stok", &alone<StokListScreen>},
    {"eposta", &withState<EmailImportScreen>, true},
    // Leave and reviews live on each machine: a client never builds them.
    {"izin", &withState<LeaveListScreen>, true},
    {"performans", &withState<PerformanceListScreen>, true},
    // Items and crews live on each machine: a client never builds them.
    {"zimmet", &withState<ZimmetListScreen>, true},
    {"taseron", &withState<TaseronListScreen>, true},
    {"kpi", &withState<KpiScreen>},
    {"risk", &withState<RiskCenterScreen>},
    {"saglikskoru", &withState<BusinessHealthScreen>},
    {"nakitkriz", &alone<NakitKrizScreen>},
    {"paranerede", &alone<ParaNeredeScreen>},
    // Waybills are titled by persons that on a client are the office's: not built there.
    {"irsaliye", &withState<IrsaliyelerScreen>, true},
    {"sozlesme", &withState<SozlesmelerScreen>},
};

}  // namespace

QWidget* DestinationPages::build(const SidebarDestination& destination, AppState* state)
{
    QWidget* page = nullptr;
    // A destination without a module id has no switch to ask and skips this.
    if (!destination.moduleId.isEmpty() &&
        !ModuleSettingsService::isEnabled(destination.moduleId)) {
        // A module id the registry does not know gives no label, so the page stays null and the
        // screen is built as usual.
        if (const auto module = FeatureRegistry::byId(destination.moduleId)) {
            page = new SwitchedOffPage(module->label);
        }
    }
    if (!page) {
        page = buildScreen(destination, state);
    }
    // Opened from the sidebar or from another page, the strip names it the same way.
    Breadcrumb::setPathOf(
        page,
        NavigationTable::groupTitleOf(NavigationTable::sidebarGroups(true, true), destination.id),
        destination.label);
    return page;
}

QWidget* DestinationPages::buildScreen(const SidebarDestination& destination, AppState* state)
{
    for (const DestinationScreen& screen : kScreens) {
        if (destination.id != QLatin1String(screen.id)) {
            continue;
        }
        // Asked before make() runs, so an offered-only screen is not even constructed where it is
        // not offered: "cari" then ends in the placeholder, while "kasa" is built without this
        // question.
        if (!screen.offeredOnly || ClientOffers::offers(destination.id)) {
            if (QWidget* page = screen.make(state)) {
                return page;
            }
        }
        // The id was found but gave no page; no later row can match, so the search ends.
        break;
    }
    // Reached for an id that is not in the table, for one not offered and for a screen that needs
    // the state when it is null.
    return new DestinationPlaceholder(destination.label);
}
