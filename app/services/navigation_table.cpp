/*
 * Builds the sidebar's groups as plain values and looks destinations up in them by id.
 * sidebarGroups makes the base list, groupsWithExtras puts copies of favourite and recent entries
 * in front of it, and the two lookups walk whichever list they are given. No state is kept between
 * calls, so a change in what is shown needs a new list.
 */
#include "services/navigation_table.h"

const QString NavigationTable::kFavoritesTitle = QStringLiteral("Favoriler");
const QString NavigationTable::kRecentsTitle = QStringLiteral("Son Kullanılanlar");

namespace {

// The module id comes before the icon in the parameters but after it in the initialiser. All four
// are texts, so a swap would compile unnoticed.
SidebarDestination destination(const char* id, const char* label, const char* moduleId,
                               const char* icon)
{
    return {QString::fromUtf8(id), QString::fromUtf8(label), QString::fromUtf8(icon),
            QString::fromUtf8(moduleId)};
}

// The result follows the order of ids, not of the groups, and ids that are not listed are dropped.
// With "kasa" hidden, the ids "stok", "kasa", "cari" give "stok" and "cari". An id given twice is
// picked twice.
QList<SidebarDestination> pick(const QList<SidebarGroup>& groups, const QStringList& ids)
{
    QList<SidebarDestination> picked;
    for (const QString& id : ids) {
        if (const auto found = NavigationTable::find(groups, id)) {
            picked.append(*found);
        }
    }
    return picked;
}

}  // namespace

QList<SidebarGroup> NavigationTable::sidebarGroups(bool showCash, bool showSatis)
{
    // Built ahead of the other groups because its first two entries are conditional: with both
    // flags set it has ten entries starting with "kasa", with neither it has eight starting with
    // "cari".
    QList<SidebarDestination> finance;
    if (showCash) {
        finance.append(destination("kasa", "Kasa ve Banka", "kasa", "account_balance_wallet"));
    }
    if (showSatis) {
        finance.append(destination("satis", "Hızlı Satış", "satis", "point_of_sale"));
    }
    finance += {
        destination("cari", "Cari Hesaplar", "cari", "account_balance"),
        destination("ceksenet", "Çek ve Senet", "ceksenet", "receipt_long"),
        destination("teklif", "Teklifler", "teklif", "request_quote"),
        destination("alisfatura", "Alış Faturaları", "alisfatura", "description"),
        destination("irsaliye", "İrsaliyeler", "irsaliye", "assignment"),
        destination("sozlesme", "Sözleşmeler", "sozlesme", "gavel"),
        destination("paranerede", "Para Nerede?", "paranerede", "payments"),
        destination("nakitkriz", "Nakit Kriz Uyarısı", "nakitkriz", "warning_amber"),
    };
    // An empty third argument means the destination names no module. A module may serve several
    // destinations, as "teknikservis" does here, but ids must stay unique because the lookups stop
    // at the first match. "Genel" being first also matters: groupTitleOf falls back to it.
    return {
        {QStringLiteral("Genel"),
         {destination("bugun", "Bugün", "", "dashboard"),
          destination("risk", "Risk Merkezi", "risk", "warning_amber"),
          destination("denetim", "Denetim", "", "fact_check")}},
        {QStringLiteral("İşletme"),
         {destination("belgeler", "Belgeler", "", "folder"),
          destination("eposta", "E-posta", "eposta", "mail"),
          destination("kisiler", "Kişiler", "", "people"),
          destination("ajanda", "Ajanda", "", "event_note")}},
        {QStringLiteral("Saha ve Proje"),
         {destination("santiye", "Proje Günlüğü", "", "engineering"),
          destination("proje", "Projeler", "proje", "work"),
          destination("stok", "Stok ve Malzeme", "stok", "inventory_2"),
          destination("filo", "Araç ve Makine", "filo", "local_shipping"),
          destination("taseron", "Taşeron", "taseron", "groups"),
          destination("satinalma", "Satın Alma", "satinalma", "shopping_cart")}},
        {QStringLiteral("Finans"), finance},
        {QStringLiteral("Teknik Servis"),
         {destination("teknikservis", "Servis Talepleri", "teknikservis", "build_circle"),
          destination("ekipman", "Ekipmanlar", "teknikservis", "handyman")}},
        {QStringLiteral("Personel"),
         {destination("puantaj", "Puantaj", "", "calendar_month"),
          destination("izin", "İzinler", "izin", "beach_access"),
          destination("performans", "Performans", "performans", "insights"),
          destination("zimmet", "Zimmet", "zimmet", "checkroom"),
          destination("onay", "Onay Talepleri", "onay", "fact_check")}},
        {QStringLiteral("Raporlama"),
         {destination("kpi", "KPI", "kpi", "bar_chart"),
          destination("saglikskoru", "İşletme Sağlık Skoru", "saglikskoru", "monitor_heart")}},
        {QStringLiteral("Sistem"),
         {destination("araclar", "Araçlar", "", "handyman"),
          destination("ayarlar", "Ayarlar", "", "settings")}},
    };
}

QList<SidebarGroup> NavigationTable::groupsWithExtras(const QList<SidebarGroup>& groups,
                                                      const QStringList& favoriteIds,
                                                      const QStringList& recentIds)
{
    QList<SidebarGroup> all;
    if (auto favorites = pick(groups, favoriteIds); !favorites.isEmpty()) {
        all.append({kFavoritesTitle, std::move(favorites)});
    }
    if (auto recents = pick(groups, recentIds); !recents.isEmpty()) {
        all.append({kRecentsTitle, std::move(recents)});
    }
    // The full groups follow the extras, so a favourite is in the combined list twice.
    // groupTitleOf for a favourite "stok" then gives "Favoriler"; pass the plain groups to get
    // "Saha ve Proje".
    all += groups;
    return all;
}

std::optional<SidebarDestination> NavigationTable::find(const QList<SidebarGroup>& groups,
                                                        const QString& id)
{
    for (const SidebarGroup& group : groups) {
        for (const SidebarDestination& candidate : group.destinations) {
            if (candidate.id == id) {
                // A copy is returned, so the result stays valid after the groups are gone.
                return candidate;
            }
        }
    }
    return std::nullopt;
}

QString NavigationTable::groupTitleOf(const QList<SidebarGroup>& groups, const QString& id)
{
    for (const SidebarGroup& group : groups) {
        for (const SidebarDestination& candidate : group.destinations) {
            if (candidate.id == id) {
                return group.title;
            }
        }
    }
    // An unlisted id, such as "kasa" while cash is hidden, gets the title "Genel" from the base
    // list. The empty test is needed because first() requires at least one element.
    return groups.isEmpty() ? QString() : groups.first().title;
}
