#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

#include <memory>

class QLabel;

// A photo tile of the site report: its picture, or the photo mark until the picture is there,
// on a rounded ground, with a dark round mark at its corner that removes it. A row without a
// path is the room of an add tile and is left empty.
class SitePhotoTileDelegate : public QStyledItemDelegate {
public:
    explicit SitePhotoTileDelegate(QWidget* view);
    ~SitePhotoTileDelegate() override;

    // The remove mark within the tile's cell.
    static QRect removeRect(const QRect& cell);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    // One tile, never shown, that every photo is drawn through, so each looks as a label would.
    std::unique_ptr<QLabel> m_stamp;
    QPixmap m_placeholder;
};
