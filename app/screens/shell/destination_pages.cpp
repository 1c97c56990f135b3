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
#include "screens/purchasing/alis_faturalari_screen.h"
#include "screens/purchasing/satin_alma_screen.h"
#include "screens/puantaj/puantaj_screen.h"
#include "screens/satis/hizli_satis_screen.h"
#include "screens/servis/servis_talepleri_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/shell/breadcrumb.h"
#include "screens/shell/destination_placeholder.h"
#include "screens/shell/switched_off_page.h"
#include "screens/sites/site_reports_screen.h"
#include "screens/sozlesme/sozlesmeler_screen.h"
#include "screens/stock/stok_list_screen.h"
#include "screens/taseron/taseron_list_screen.h"
#include "screens/teklif/teklif_screen.h"
#include "screens/tools/tools_screen.h"
#include "screens/zimmet/zimmet_list_screen.h"
#include "services/navigation_table.h"

QWidget* DestinationPages::build(const SidebarDestination& destination, AppState* state)
{
    QWidget* page = nullptr;
    if (!destination.moduleId.isEmpty() &&
        !ModuleSettingsService::isEnabled(destination.moduleId)) {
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
    if (destination.id == QStringLiteral("bugun") && state) {
        return new DashboardScreen(*state);
    }
    if (destination.id == QStringLiteral("kisiler") && state) {
        return new EmployeesScreen(*state);
    }
    if (destination.id == QStringLiteral("puantaj") && state) {
        return new PuantajScreen(*state);
    }
    if (destination.id == QStringLiteral("ayarlar") && state) {
        return new SettingsScreen(*state);
    }
    if (destination.id == QStringLiteral("araclar")) {
        return new ToolsScreen(state);
    }
    if (destination.id == QStringLiteral("belgeler") && state) {
        return new ArchiveScreen(*state);
    }
    if (destination.id == QStringLiteral("denetim") && state) {
        return new DenetimScreen(*state);
    }
    if (destination.id == QStringLiteral("proje") && state) {
        return new ProjectsScreen(*state);
    }
    if (destination.id == QStringLiteral("kasa") && state) {
        return new CashBooksScreen(*state);
    }
    if (destination.id == QStringLiteral("ceksenet") && state) {
        return new CekSenetScreen(*state);
    }
    if (destination.id == QStringLiteral("cari") && state && ClientOffers::offers(destination.id)) {
        return new CariListScreen(*state);
    }
    if (destination.id == QStringLiteral("teklif") && state) {
        return new TeklifScreen(*state);
    }
    if (destination.id == QStringLiteral("alisfatura") && state) {
        return new AlisFaturalariScreen(*state);
    }
    if (destination.id == QStringLiteral("satinalma") && state) {
        return new SatinAlmaScreen(*state);
    }
    if (destination.id == QStringLiteral("satis") && state) {
        return new HizliSatisScreen(*state);
    }
    if (destination.id == QStringLiteral("teknikservis") && state) {
        return new ServisTalepleriScreen(*state);
    }
    if (destination.id == QStringLiteral("ekipman")) {
        return new EkipmanListScreen;
    }
    if (destination.id == QStringLiteral("filo") && state) {
        return new VehiclesScreen(*state);
    }
    if (destination.id == QStringLiteral("ajanda") && state) {
        return new AgendaScreen(*state);
    }
    if (destination.id == QStringLiteral("santiye") && state) {
        return new SiteReportsScreen(*state);
    }
    if (destination.id == QStringLiteral("onay") && state) {
        return new OnayTalepleriScreen(*state);
    }
    if (destination.id == QStringLiteral("stok")) {
        return new StokListScreen;
    }
    if (destination.id == QStringLiteral("eposta") && state &&
        ClientOffers::offers(destination.id)) {
        return new EmailImportScreen(*state);
    }
    // Leave and reviews live on each machine: a client never builds them.
    if (destination.id == QStringLiteral("izin") && state && ClientOffers::offers(destination.id)) {
        return new LeaveListScreen(*state);
    }
    if (destination.id == QStringLiteral("performans") && state &&
        ClientOffers::offers(destination.id)) {
        return new PerformanceListScreen(*state);
    }
    // Items and crews live on each machine: a client never builds them.
    if (destination.id == QStringLiteral("zimmet") && state &&
        ClientOffers::offers(destination.id)) {
        return new ZimmetListScreen(*state);
    }
    if (destination.id == QStringLiteral("taseron") && state &&
        ClientOffers::offers(destination.id)) {
        return new TaseronListScreen(*state);
    }
    if (destination.id == QStringLiteral("kpi") && state) {
        return new KpiScreen(*state);
    }
    if (destination.id == QStringLiteral("risk") && state) {
        return new RiskCenterScreen(*state);
    }
    if (destination.id == QStringLiteral("saglikskoru") && state) {
        return new BusinessHealthScreen(*state);
    }
    if (destination.id == QStringLiteral("nakitkriz")) {
        return new NakitKrizScreen;
    }
    if (destination.id == QStringLiteral("paranerede")) {
        return new ParaNeredeScreen;
    }
    // Waybills are titled by persons that on a client are the office's: not built there.
    if (destination.id == QStringLiteral("irsaliye") && state &&
        ClientOffers::offers(destination.id)) {
        return new IrsaliyelerScreen(*state);
    }
    if (destination.id == QStringLiteral("sozlesme") && state) {
        return new SozlesmelerScreen(*state);
    }
    return new DestinationPlaceholder(destination.label);
}
