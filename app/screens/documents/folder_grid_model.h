#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMap>

// The archive's folders: one per document type with its count, the largest first; equal
// counts keep the order in which the counts were read.
class FolderGridModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { CountRole = Qt::UserRole + 1 };
    struct Folder {
        QString type;
        int count = 0;
        bool operator==(const Folder&) const = default;
    };

    using QAbstractListModel::QAbstractListModel;

    // Sorts the counts into folders; nothing changes when they are the same as shown.
    void setCounts(const QMap<QString, int>& counts);
    const QList<Folder>& folders() const { return m_folders; }

    static QList<Folder> foldersOf(const QMap<QString, int>& counts);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Folder> m_folders;
};
