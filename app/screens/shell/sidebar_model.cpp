#include "screens/shell/sidebar_model.h"

#include "modules/module_settings_service.h"

SidebarModel::SidebarModel(QObject* parent) : QAbstractListModel(parent) {}

void SidebarModel::setGroups(const QList<SidebarGroup>& groups, const QString& currentId)
{
    beginResetModel();
    m_rows.clear();
    m_currentId = currentId;
    for (const SidebarGroup& group : groups) {
        m_rows.append({Kind::Header, headerText(group.title), {}, false});
        for (const SidebarDestination& destination : group.destinations) {
            const bool locked = !destination.moduleId.isEmpty() &&
                                !ModuleSettingsService::isEnabled(destination.moduleId);
            m_rows.append({Kind::Tile, destination.label, destination, locked});
        }
    }
    endResetModel();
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
    if (!index.isValid() || m_rows.at(index.row()).kind == Kind::Header) {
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
