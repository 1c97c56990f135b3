#pragma once

#include <QMap>

#include "widgets/row_list_model.h"

struct ArchiveFolder {
    QString type;
    int count = 0;
    bool operator==(const ArchiveFolder&) const = default;
};

// The archive's folders: one per document type with its count, the largest first; equal
// counts keep the order in which the counts were read.
class FolderGridModel : public RowListModel<ArchiveFolder> {
public:
    enum Role { CountRole = Qt::UserRole + 1 };
    using Folder = ArchiveFolder;

    explicit FolderGridModel(QObject* parent = nullptr);

    // Sorts the counts into folders; nothing changes when they are the same as shown.
    void setCounts(const QMap<QString, int>& counts);

    static QList<Folder> foldersOf(const QMap<QString, int>& counts);
};
