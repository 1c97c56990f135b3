#include "screens/shell/sidebar_model.h"

#include <algorithm>

#include "modules/module_settings_service.h"
#include "services/navigation_table.h"
#include "services/recents_service.h"

SidebarModel::SidebarModel(QObject* parent) : QAbstractListModel(parent) {}

void SidebarModel::setGroups(const QList<SidebarGroup>& groups, const QString& currentId)
{
    QList<Row> rows;
    bool recents = false;
    for (const SidebarGroup& group : groups) {
        const bool extra = group.title == NavigationTable::kFavoritesTitle ||
                           group.title == NavigationTable::kRecentsTitle;
        if (!extra && !recents) {
            appendGroup(rows, {NavigationTable::kRecentsTitle, {}});
            recents = true;
        }
        appendGroup(rows, group);
        recents = recents || group.title == NavigationTable::kRecentsTitle;
    }
    m_currentId = currentId;
    const bool sameKinds = std::equal(rows.begin(), rows.end(), m_rows.begin(), m_rows.end(),
                                      [](const Row& a, const Row& b) { return a.kind == b.kind; });
    if (sameKinds && !rows.isEmpty()) {
        m_rows = std::move(rows);
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void SidebarModel::appendGroup(QList<Row>& rows, const SidebarGroup& group) const
{
    rows.append({Kind::Header, headerText(group.title), {}, false});
    for (const SidebarDestination& destination : group.destinations) {
        const bool locked = !destination.moduleId.isEmpty() &&
                            !ModuleSettingsService::isEnabled(destination.moduleId);
        rows.append({Kind::Tile, destination.label, destination, locked});
    }
    if (group.title == NavigationTable::kRecentsTitle) {
        for (auto n = group.destinations.size(); n < RecentsService::kLimit; ++n) {
            rows.append({Kind::Blank, {}, {}, false});
        }
    }
}

int SidebarModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SidebarModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.text;
    case KindRole:
        return int(row.kind);
    case IdRole:
        return row.destination.id;
    case IconRole:
        return row.destination.icon;
    case SelectedRole:
        return row.kind == Kind::Tile && row.destination.id == m_currentId;
    case LockedRole:
        return row.locked;
    default:
        return {};
    }
}

Qt::ItemFlags SidebarModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || m_rows.at(index.row()).kind != Kind::Tile) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled;
}

QHash<int, QByteArray> SidebarModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(KindRole, QByteArrayLiteral("kind"));
    names.insert(IdRole, QByteArrayLiteral("id"));
    return names;
}

QString SidebarModel::headerText(const QString& title)
{
    // QString::toUpper maps by the Unicode default, which keeps "i" → "I" and "İ" as is.
    return title.toUpper();
}
