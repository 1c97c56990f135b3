/*
 * Flattens the sidebar's groups into one list of header, tile and blank rows. setGroups builds the
 * whole list through appendGroup, adding an empty recents group where none has come yet, and hands
 * it to updateRows together with a test of which rows match. The selected mark is not stored in
 * the rows but worked out from m_currentId when asked for.
 */
#include "screens/shell/sidebar_model.h"

#include "modules/module_settings_service.h"
#include "services/navigation_table.h"
#include "services/recents_service.h"
#include "utils/turkish_text.h"

SidebarModel::SidebarModel(QObject* parent)
    : RowListModel({{Qt::DisplayRole, [](const SidebarRow& row) { return row.text; }},
                    {KindRole, [](const SidebarRow& row) { return int(row.kind); }},
                    {IdRole, [](const SidebarRow& row) { return row.destination.id; }},
                    {IconRole, [](const SidebarRow& row) { return row.destination.icon; }},
                    {SelectedRole,
                     [this](const SidebarRow& row) {
                         return row.kind == Kind::Tile && row.destination.id == m_currentId;
                     }},
                    {LockedRole, [](const SidebarRow& row) { return row.locked; }}},
                   parent)
{
    setFlags([](const SidebarRow& row) {
        // Tiles are enabled but not selectable: the highlight comes from SelectedRole, not from
        // the view's selection.
        return row.kind == Kind::Tile ? Qt::ItemFlags(Qt::ItemIsEnabled) : Qt::NoItemFlags;
    });
}

void SidebarModel::setGroups(const QList<SidebarGroup>& groups, const QString& currentId)
{
    QList<SidebarRow> rows;
    bool recents = false;
    for (const SidebarGroup& group : groups) {
        const bool extra = group.title == NavigationTable::kFavoritesTitle ||
                           group.title == NavigationTable::kRecentsTitle;
        // Favourites followed by "Finans" become favourites, empty recents, "Finans". A recents
        // group passed in must stand before the first ordinary group, or there would be two.
        if (!extra && !recents) {
            appendGroup(rows, {NavigationTable::kRecentsTitle, {}});
            recents = true;
        }
        appendGroup(rows, group);
        recents = recents || group.title == NavigationTable::kRecentsTitle;
    }
    // Set before updateRows, as a view may ask for SelectedRole while the rows change.
    m_currentId = currentId;
    updateRows(std::move(rows),
               [](const SidebarRow& a, const SidebarRow& b) { return a.kind == b.kind; });
}

void SidebarModel::appendGroup(QList<SidebarRow>& rows, const SidebarGroup& group) const
{
    rows.append({Kind::Header, headerText(group.title), {}, false});
    for (const SidebarDestination& destination : group.destinations) {
        // A destination without a module id is never locked.
        const bool locked = !destination.moduleId.isEmpty() &&
                            !ModuleSettingsService::isEnabled(destination.moduleId);
        rows.append({Kind::Tile, destination.label, destination, locked});
    }
    if (group.title == NavigationTable::kRecentsTitle) {
        // Two recents are followed by kLimit - 2 blanks; a full list gets none.
        for (auto n = group.destinations.size(); n < RecentsService::kLimit; ++n) {
            rows.append({Kind::Blank, {}, {}, false});
        }
    }
}

QHash<int, QByteArray> SidebarModel::roleNames() const
{
    QHash<int, QByteArray> names = RowListModel::roleNames();
    names.insert(KindRole, QByteArrayLiteral("kind"));
    names.insert(IdRole, QByteArrayLiteral("id"));
    return names;
}

QString SidebarModel::headerText(const QString& title)
{
    // Turkish capitals: "Finans" heads its group as "FİNANS", not "FINANS".
    return TurkishText::toUpper(title);
}
