#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "services/sidebar_group.h"

// The table of sidebar destinations, which is also the program's table of navigation ids:
// eight groups, each in a fixed order. "kasa" and "satis" are listed only while they are
// shown; every other destination is always listed.
class NavigationTable {
public:
    static const QString kFavoritesTitle;
    static const QString kRecentsTitle;

    // The eight groups, built anew.
    static QList<SidebarGroup> sidebarGroups(bool showCash, bool showSatis);

    // "Favoriler" and "Son Kullanılanlar" in front of the groups, each only when at least one
    // of its ids names a listed destination.
    static QList<SidebarGroup> groupsWithExtras(const QList<SidebarGroup>& groups,
                                                const QStringList& favoriteIds,
                                                const QStringList& recentIds);

    // The first listed destination with the id.
    static std::optional<SidebarDestination> find(const QList<SidebarGroup>& groups,
                                                  const QString& id);
    // The title of the first group that lists the id, else the first group's title.
    static QString groupTitleOf(const QList<SidebarGroup>& groups, const QString& id);
};
