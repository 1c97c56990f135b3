#pragma once

#include <QSet>

#include "screens/palette/palette_entry.h"
#include "services/sidebar_group.h"
#include "widgets/row_list_model.h"

// The command palette's rows: every destination in sidebar order while nothing is typed;
// else the destinations whose label or group title holds the folded query, then the
// matching help topics in the help search's order. No scoring: the orders are kept.
class CommandPaletteModel : public RowListModel<PaletteEntry> {
public:
    enum Role {
        GroupRole = Qt::UserRole + 1,
        IdRole,
        IconRole,
        IsHelpRole,
        FavoriteRole,
    };

    CommandPaletteModel(const QList<SidebarGroup>& groups, const QStringList& favorites,
                        QObject* parent = nullptr);

    void setQuery(const QString& text);
    // Flips the star of a destination row here at once; returns the destination's id.
    QString toggleFavorite(int row);

private:
    bool isFavorite(const PaletteEntry& row) const;

    QList<PaletteEntry> m_navigation;
    QSet<QString> m_favorites;
};
