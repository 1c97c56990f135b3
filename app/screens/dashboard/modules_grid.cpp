/*
 * Fills the dashboard's module grid from a fixed table of sections and tiles. rebuild filters the
 * table for the current session, turns what remains into ModuleSection and ModuleTile widgets and
 * marks switched-off modules as locked. A tap goes through open, which runs the report action or
 * pushes a page. Each change of the local session clears the column and builds it again, so tiles
 * live only until the next rebuild; the agenda count, which arrives later, has to allow for that.
 */
#include "screens/dashboard/modules_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "models/user_role.h"
#include "modules/feature_registry.h"
#include "modules/module_settings_service.h"
#include "operations/client_offers.h"
#include "operations/dashboard_operations.h"
#include "providers/app_state.h"
#include "screens/dashboard/dashboard_card.h"
#include "screens/dashboard/dashboard_navigation.h"
#include "screens/dashboard/module_section.h"
#include "screens/dashboard/module_tile.h"
#include "screens/settings/local_profile_screen.h"
#include "screens/shell/destination_pages.h"
#include "screens/shell/switched_off_page.h"
#include "services/local_session_service.h"
#include "services/navigation_table.h"
#include "theme/material_shades.h"
#include "utils/clock.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/tap_card.h"

namespace {

constexpr int kSectionGap = 18;
// Compared with a tile's label to find the agenda, both for its count and in open. It must match
// the text in the table of orderedSections, or the count silently disappears.
const QString kAgendaLabel = QStringLiteral("Ajanda");

// Shortens the table's rows. An empty module means the tile can't be switched off; an empty
// destination means a tap runs the report action instead of opening a page.
ModulesGrid::Tile tile(const char* label, const char* module, QRgb color, const char* symbol,
                       const char* destination, bool hiddenWhenRestricted = false)
{
    return {QString::fromUtf8(label),  QString::fromUtf8(module),      QColor::fromRgb(color),
            QString::fromUtf8(symbol), QString::fromUtf8(destination), hiddenWhenRestricted};
}

}  // namespace

// The viewer's department moves its own section to the front while the others keep their order.
// With "ik" the result is Personel, Saha ve Proje, Teknik Servis, Finans ve Muhasebe, Sistem.
// Without a department, or with one that matches no key, the order stays as written.
QList<ModulesGrid::Section> ModulesGrid::orderedSections(const std::optional<QString>& department)
{
    QList<Section> keyed = {
        {QStringLiteral("santiye"),
         QStringLiteral("Saha ve Proje"),
         {tile("Saha", "", 0xFF854F0B, "engineering", "santiye"),
          tile("Proje", "proje", 0xFF37474F, "work_outline", "proje"),
          tile("Filo", "filo", 0xFF6D4C41, "local_shipping", "filo"),
          tile("Stok", "stok", 0xFF827717, "inventory_2", "stok"),
          tile("Taşeron", "taseron", 0xFF993C1D, "engineering", "taseron"),
          tile("Satın Alma", "satinalma", 0xFF33691E, "shopping_cart", "satinalma", true)}},
        {QString(),
         QStringLiteral("Teknik Servis"),
         {tile("Servis Talepleri", "teknikservis", 0xFF00695C, "build_circle", "teknikservis"),
          tile("Ekipmanlar", "teknikservis", 0xFF5D4037, "handyman", "ekipman")}},
        {QStringLiteral("muhasebe"),
         QStringLiteral("Finans ve Muhasebe"),
         {tile("Para Nerede?", "paranerede", 0xFF1B8A5A, "payments", "paranerede"),
          tile("Nakit Kriz Uyarısı", "nakitkriz", 0xFFB71C1C, "warning_amber", "nakitkriz"),
          tile("Cari", "cari", 0xFF2C4A7C, "account_balance_wallet", "cari"),
          tile("Çek/Senet", "ceksenet", 0xFF00695C, "receipt_long", "ceksenet"),
          tile("Teklif", "teklif", 0xFFEF6C00, "request_quote", "teklif", true),
          tile("Rapor", "", 0xFF534AB7, "summarize", ""),
          tile("KPI", "kpi", 0xFF00838F, "bar_chart", "kpi"),
          tile("Sağlık Skoru", "saglikskoru", 0xFF2E7D32, "monitor_heart", "saglikskoru"),
          tile("Alış Faturası", "alisfatura", 0xFF8E24AA, "receipt_long", "alisfatura", true),
          tile("İrsaliye", "irsaliye", 0xFF5D4037, "local_shipping", "irsaliye"),
          tile("Sözleşme", "sozlesme", 0xFF455A64, "description", "sozlesme")}},
        {QStringLiteral("ik"),
         QStringLiteral("Personel"),
         {tile("Ajanda", "", 0xFF185FA5, "event_note", "ajanda"),
          tile("İzin", "izin", 0xFF0E7C86, "beach_access", "izin"),
          tile("Performans", "performans", 0xFF6A4C93, "insights", "performans"),
          tile("Zimmet", "zimmet", 0xFFAD1457, "checkroom", "zimmet"),
          tile("Onay Talepleri", "onay", 0xFF7B1FA2, "fact_check", "onay")}},
    };
    if (department) {
        // Starts at 1 because the first section is already in front.
        for (qsizetype i = 1; i < keyed.size(); ++i) {
            // A section without a key belongs to no department, so an empty department string must
            // not pull it forward.
            if (!keyed[i].key.isEmpty() && keyed[i].key == *department) {
                keyed.move(i, 0);
                break;
            }
        }
    }
    // Appended after the reordering, so this section stays last for every department.
    keyed.append({QString(),
                  QStringLiteral("Sistem"),
                  {tile("Denetim", "", 0xFF993C1D, "fact_check", "denetim"),
                   tile("Risk Merkezi", "risk", 0xFFC62828, "warning_amber", "risk"),
                   tile("Araçlar", "", 0xFF0F6E56, "handyman", "araclar"),
                   tile("Yedek", "", 0xFF5F5E5A, "backup", "ayarlar")}});
    return keyed;
}

ModulesGrid::ModulesGrid(AppState& state, std::function<void()> reportAction, QWidget* parent)
    : QWidget(parent), m_state(state), m_reportAction(std::move(reportAction))
{
    setObjectName(QStringLiteral("modulesGrid"));
    m_column = edgeColumn(this, kSectionGap);
    // The session can change while the page is open, and the banner, the section order and the set
    // of tiles depend on it. With this as context the connection ends with the grid.
    connect(&LocalSessionService::instance(), &LocalSessionService::changed, this,
            &ModulesGrid::rebuild);
    rebuild();
}

void ModulesGrid::rebuild()
{
    DashboardCard::clear(m_column);
    // Emptied together with the column, so the list holds only the sections of the current build.
    m_sections.clear();
    const bool restricted = LocalSessionService::instance().isRestricted();
    if (restricted) {
        m_column->addWidget(buildBanner());
    }
    for (const Section& section : orderedSections(ClientOffers::viewerDepartment())) {
        auto* view = new ModuleSection(section.caption, this);
        for (const Tile& spec : section.tiles) {
            if (restricted && spec.hiddenWhenRestricted) {
                // Left out altogether, unlike a tile of a switched-off module, which stays visible
                // with a padlock.
                continue;
            }
            // A destination the table hides on a client has no tile there.
            if (!spec.destination.isEmpty() && !ClientOffers::offers(spec.destination)) {
                continue;
            }
            // Created without a parent; addTile below makes the section its parent and so its
            // owner.
            auto* tileView = new ModuleTile(spec.color, spec.symbol, spec.label);
            const bool enabled =
                spec.module.isEmpty() || ModuleSettingsService::isEnabled(spec.module);
            tileView->setLocked(!enabled);
            // The spec is captured by value because the table is a temporary that ends with this
            // loop. The enabled flag is captured too, so padlock and tap agree until the next
            // rebuild, even if the module's setting changes in between.
            connect(tileView, &ModuleTile::tapped, this,
                    [this, spec, enabled] { open(spec, enabled); });
            view->addTile(tileView);
            if (spec.label == kAgendaLabel) {
                // Not awaited: the grid appears at once without a count, and the badge follows
                // when the tasks have been read.
                countAgenda(tileView);
            }
        }
        m_sections.append(view);
        m_column->addWidget(view);
    }
}

QWidget* ModulesGrid::buildBanner()
{
    // Needs a current user, as the optional is dereferenced directly; rebuild calls this only for
    // a restricted session.
    const AppUser user = *LocalSessionService::instance().current();
    auto* banner = new TapCard(this);
    connect(banner, &TapCard::tapped, this, [this] {
        DashboardNavigation::pushPage(this, new LocalProfileScreen(&m_state), nullptr);
    });
    banner->setObjectName(QStringLiteral("restrictedBanner"));
    banner->setStyleSheet(
        QStringLiteral("#restrictedBanner { background: #FFF3E0; border-radius: 10px; }"));
    auto* row = paddedRow(banner, {12, 8, 12, 8});
    row->addWidget(iconOnlyLabel(QStringLiteral("badge"), Shade::orange800, 20, banner));
    QLabel* text = DashboardCard::label(
        QStringLiteral("Kısıtlı görünüm: ") + user.username + QStringLiteral(" (") +
            UserRole::label(user.role) + QLatin1Char(')'),
        QStringLiteral("restrictedBannerText"), banner, 12.5, QFont::DemiBold);
    text->setStyleSheet(QStringLiteral("color: #E65100;"));
    row->addWidget(text, 1);
    row->addWidget(DashboardCard::label(QStringLiteral("Değiştir"), {}, banner, 0, QFont::Bold));
    return banner;
}

// The order of the checks matters: the report tile has no destination and would otherwise end at
// the failed lookup, and a locked tile must be caught before its real screen is built.
void ModulesGrid::open(const Tile& tile, bool enabled)
{
    if (tile.destination.isEmpty()) {
        // The action may be an empty std::function, and calling that would throw.
        if (m_reportAction) {
            m_reportAction();
        }
        return;
    }
    const auto destination =
        NavigationTable::find(NavigationTable::sidebarGroups(true, true), tile.destination);
    // A destination that the navigation table doesn't know makes the tap do nothing.
    if (!destination) {
        return;
    }
    if (!enabled) {
        // The page is titled with the module's registered label, or with the tile's own when the
        // registry has no such module.
        const auto module = FeatureRegistry::byId(tile.module);
        DashboardNavigation::pushPage(
            this, new SwitchedOffPage(module ? module->label : tile.label), &m_state);
        return;
    }
    // Pages of modules and the agenda recount the dashboard when they close.
    const bool notify = !tile.module.isEmpty() || tile.label == kAgendaLabel;
    // So "Cari" and "Ajanda" pass the app state on, while "Denetim", with neither a module nor the
    // agenda label, passes null.
    DashboardNavigation::pushPage(this, DestinationPages::buildScreen(*destination, &m_state),
                                  notify ? &m_state : nullptr);
}

QCoro::Task<> ModulesGrid::countAgenda(ModuleTile* tile)
{
    // A rebuild during the wait can delete the tile; the guarded pointer then turns null and the
    // count is dropped. After the wait the grid itself isn't touched either, as it may also be
    // gone.
    QPointer<ModuleTile> guard(tile);
    try {
        const int count = co_await DashboardOperations::dueTaskCount(Clock::now().date());
        if (guard) {
            guard->setCount(count);
        }
    } catch (const std::exception&) {
        // Until the tasks arrive the list counts as empty; a failed read leaves it so.
    }
}
