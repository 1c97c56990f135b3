#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>

#include "services/picked_file.h"
#include "widgets/row_list_model.h"

// The files a tools page works on, in the order the user gave them; the same file may be
// listed more than once. Rows move with moveRows (the reorderable list) and go with
// removeRows (a card's close button). For images it also gives a small picture, read off the
// UI thread the first time a card asks for it.
class ToolFilesModel : public RowListModel<PickedFile> {
    Q_OBJECT
public:
    enum Role {
        PathRole = Qt::UserRole + 1,
        // The picture of an image file, null until it is read (or when it cannot be).
        ThumbnailRole,
    };
    static constexpr int kThumbnailSize = 96;

    explicit ToolFilesModel(QObject* parent = nullptr);

    const QList<PickedFile>& files() const { return rows(); }
    QStringList paths() const;
    void append(const QList<PickedFile>& files);

    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

signals:
    // Rows were added, moved or removed.
    void filesChanged();

private:
    QImage thumbnail(const QString& path) const;
    void readThumbnail(const QString& path) const;
    void renumber();

    mutable QHash<QString, QImage> m_thumbnails;
    mutable QSet<QString> m_reading;
};
