/*
 * Holds the palette's rows and answers the view's questions about them by role. The sidebar groups
 * are flattened once into a list that stays unchanged, and each query builds the visible rows from
 * it, so clearing the text restores the full order. A row carries either a destination or a help
 * topic. The starred ids are kept in a set apart from the rows, so a star survives every change of
 * the query.
 */
#include "screens/palette/command_palette_model.h"

#include "content/help_search_service.h"
#include "engine/name_matcher.h"

// The base class is constructed before m_favorites, so the role functions that read the set must
// not run until that member exists; the first setRows() is therefore in the body.
CommandPaletteModel::CommandPaletteModel(const QList<SidebarGroup>& groups,
                                         const QStringList& favorites, QObject* parent)
    : RowListModel({{Qt::DisplayRole,
                     [](const PaletteEntry& row) {
                         return row.topic ? row.topic->title : row.destination->label;
                     }},
                    {GroupRole, [](const PaletteEntry& row) { return row.group; }},
                    {IdRole,
                     [](const PaletteEntry& row) {
                         return row.topic ? row.topic->id : row.destination->id;
                     }},
                    {IconRole,
                     [](const PaletteEntry& row) {
                         return row.topic ? QStringLiteral("help_outline") : row.destination->icon;
                     }},
                    {IsHelpRole, [](const PaletteEntry& row) { return row.topic.has_value(); }},
                    {FavoriteRole, [this](const PaletteEntry& row) { return isFavorite(row); }},
                    {Qt::ToolTipRole,
                     [this](const PaletteEntry& row) -> QVariant {
                         if (row.topic) {
                             return {};
                         }
                         return isFavorite(row) ? QStringLiteral("Favorilerden çıkar")
                                                : QStringLiteral("Favorilere ekle");
                     }}},
                   parent),
      m_favorites(favorites.begin(), favorites.end())
{
    for (const SidebarGroup& group : groups) {
        for (const SidebarDestination& destination : group.destinations) {
            m_navigation.append({group.title, destination, std::nullopt});
        }
    }
    setRows(m_navigation);
}

bool CommandPaletteModel::isFavorite(const PaletteEntry& row) const
{
    // The topic is tested first because a help row has no destination to dereference.
    return !row.topic && m_favorites.contains(row.destination->id);
}

void CommandPaletteModel::setQuery(const QString& text)
{
    // Labels and group titles are folded the same way below, so both sides compare in one form.
    // Text that folds to nothing counts as no query.
    const QString query = NameMatcher::normalize(text);
    if (query.isEmpty()) {
        setRows(m_navigation);
        return;
    }
    QList<PaletteEntry> visible;
    for (const PaletteEntry& row : m_navigation) {
        // A match in the group title keeps all destinations of that group, whatever their labels.
        if (NameMatcher::normalize(row.destination->label).contains(query) ||
            NameMatcher::normalize(row.group).contains(query)) {
            visible.append(row);
        }
    }
    for (const HelpTopic& topic : HelpSearchService::search(text)) {
        visible.append({QStringLiteral("Yardım"), std::nullopt, topic});
    }
    setRows(std::move(visible));
}

QString CommandPaletteModel::toggleFavorite(int row)
{
    const PaletteEntry& chosen = at(row);
    if (!chosen.destination) {
        // A help row cannot be starred: nothing changes, and the returned id is empty.
        return {};
    }
    const QString id = chosen.destination->id;
    // remove() tells whether the id was there, so a starred row loses its star here and any other
    // gains one.
    if (!m_favorites.remove(id)) {
        m_favorites.insert(id);
    }
    emit dataChanged(index(row), index(row), {FavoriteRole, Qt::ToolTipRole});
    return id;
}
