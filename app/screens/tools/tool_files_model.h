#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>

#include "services/picked_file.h"

// The files a tools page works on, in the order the user gave them; the same file may be
// listed more than once. Rows move with moveRows (the reorderable list) and go with
// removeRows (a card's close button). For images it also gives a small picture, read off the
// UI thread the first time a card asks for it.
class ToolFilesModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        PathRole = Qt::UserRole + 1,
        // The picture of an image file, null until it is read (or when it cannot be).
        ThumbnailRole,
    };
    static constexpr int kThumbnailSize = 96;

    explicit ToolFilesModel(QObject* parent = nullptr);

    const QList<PickedFile>& files() const { return m_files; }
    QStringList paths() const;
    void append(const QList<PickedFile>& files);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                  const QModelIndex& destinationParent, int destinationChild) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

signals:
    // Rows were added, moved or removed.
    void filesChanged();

private:
    void readThumbnail(const QString& path) const;
    void renumber();

    QList<PickedFile> m_files;
    mutable QHash<QString, QImage> m_thumbnails;
    mutable QSet<QString> m_reading;
};
