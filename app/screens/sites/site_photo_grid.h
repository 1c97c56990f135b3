#pragma once

#include <QHash>
#include <QImage>
#include <QListView>
#include <QStringList>

#include "widgets/row_list_model.h"

class QToolButton;

// A report's photos as tiles that wrap with the width, each with its picture (drawn off the UI
// thread) and a mark at its corner that removes it; after them the tiles "Çek" and "Galeri",
// which both add a photo. The view is as high as its tiles.
class SitePhotoGrid : public QListView {
    Q_OBJECT
public:
    static constexpr int kTile = 84;
    static constexpr int kGap = 8;
    enum Role {
        PathRole = Qt::UserRole + 1,
        // The photo's picture; a null image until it has been read, or when it cannot be.
        PictureRole,
    };

    explicit SitePhotoGrid(QWidget* parent = nullptr);

    void setPhotos(const QStringList& paths);
    int photoCount() const;
    // The remove mark of the photo in `row`, in the viewport's coordinates.
    QRect removeRect(int row) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void addRequested();
    void removeRequested(const QString& path);

protected:
    void updateGeometries() override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void readPicture(const QString& path);

    RowListModel<QString>* m_model;
    QHash<QString, QImage> m_pictures;
    QToolButton* m_camera = nullptr;
    QToolButton* m_gallery = nullptr;
};
