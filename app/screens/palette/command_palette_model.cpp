#include "screens/palette/command_palette_model.h"

#include "content/help_search_service.h"
#include "engine/name_matcher.h"

CommandPaletteModel::CommandPaletteModel(const QList<SidebarGroup>& groups,
                                         const QStringList& favorites, QObject* parent)
    : QAbstractListModel(parent), m_favorites(favorites.begin(), favorites.end())
{
    for (const SidebarGroup& group : groups) {
        for (const SidebarDestination& destination : group.destinations) {
            m_navigation.append({group.title, destination, std::nullopt});
        }
    }
    m_visible = m_navigation;
}

int CommandPaletteModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_visible.size());
}

QVariant CommandPaletteModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_visible.size()) {
        return {};
    }
    const PaletteEntry& row = m_visible.at(index.row());
    const bool help = row.topic.has_value();
    switch (role) {
    case Qt::DisplayRole:
        return help ? row.topic->title : row.destination->label;
    case GroupRole:
        return row.group;
    case IdRole:
        return help ? row.topic->id : row.destination->id;
    case IconRole:
        return help ? QStringLiteral("help_outline") : row.destination->icon;
    case IsHelpRole:
        return help;
    case FavoriteRole:
        return !help && m_favorites.contains(row.destination->id);
    case Qt::ToolTipRole:
        if (help) {
            return {};
        }
        return m_favorites.contains(row.destination->id) ? QStringLiteral("Favorilerden çıkar")
                                                         : QStringLiteral("Favorilere ekle");
    default:
        return {};
    }
}

void CommandPaletteModel::setQuery(const QString& text)
{
    beginResetModel();
    const QString query = NameMatcher::normalize(text);
    if (query.isEmpty()) {
        m_visible = m_navigation;
    } else {
        m_visible.clear();
        for (const PaletteEntry& row : m_navigation) {
            if (NameMatcher::normalize(row.destination->label).contains(query) ||
                NameMatcher::normalize(row.group).contains(query)) {
                m_visible.append(row);
            }
        }
        for (const HelpTopic& topic : HelpSearchService::search(text)) {
            m_visible.append({QStringLiteral("Yardım"), std::nullopt, topic});
        }
    }
    endResetModel();
}

QString CommandPaletteModel::toggleFavorite(int row)
{
    const PaletteEntry& chosen = m_visible.at(row);
    if (!chosen.destination) {
        return {};
    }
    const QString id = chosen.destination->id;
    if (!m_favorites.remove(id)) {
        m_favorites.insert(id);
    }
    emit dataChanged(index(row), index(row), {FavoriteRole, Qt::ToolTipRole});
    return id;
}
