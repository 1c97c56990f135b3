#include "screens/documents/folder_grid_model.h"

#include <algorithm>

QList<FolderGridModel::Folder> FolderGridModel::foldersOf(const QMap<QString, int>& counts)
{
    QList<Folder> folders;
    folders.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        folders.append({it.key(), it.value()});
    }
    std::stable_sort(folders.begin(), folders.end(),
                     [](const Folder& a, const Folder& b) { return a.count > b.count; });
    return folders;
}

void FolderGridModel::setCounts(const QMap<QString, int>& counts)
{
    QList<Folder> folders = foldersOf(counts);
    if (folders == m_folders) {
        return;
    }
    beginResetModel();
    m_folders = std::move(folders);
    endResetModel();
}

int FolderGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_folders.size());
}

QVariant FolderGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_folders.size()) {
        return {};
    }
    const Folder& folder = m_folders.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return folder.type;
    case CountRole:
        return folder.count;
    default:
        return {};
    }
}
