/*
 * Turns a map of counts by document type into sorted rows and serves them through roles. setCounts
 * builds the list with foldersOf and hands it on only when it differs from the rows held, so a
 * repeated call with the same counts leaves the view alone.
 */
#include "screens/documents/folder_grid_model.h"

#include <algorithm>

#include "utils/turkish_text.h"

FolderGridModel::FolderGridModel(QObject* parent)
    : RowListModel({{Qt::DisplayRole, [](const Folder& folder) { return folder.type; }},
                    {Qt::ToolTipRole, [](const Folder& folder) { return folder.type; }},
                    {CountRole, [](const Folder& folder) { return folder.count; }}},
                   parent)
{}

QList<FolderGridModel::Folder> FolderGridModel::foldersOf(const QMap<QString, int>& counts)
{
    QList<Folder> folders;
    folders.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        folders.append({it.key(), it.value()});
    }
    // Largest first; folders of one size by name.
    std::stable_sort(folders.begin(), folders.end(), [](const Folder& a, const Folder& b) {
        // Counts of 3, 5 and 3 come out as 5 first, then the two 3s by Turkish name order.
        return a.count != b.count ? a.count > b.count : TurkishText::lessThan(a.type, b.type);
    });
    return folders;
}

void FolderGridModel::setCounts(const QMap<QString, int>& counts)
{
    QList<Folder> folders = foldersOf(counts);
    if (folders != rows()) {
        setRows(std::move(folders));
    }
}
