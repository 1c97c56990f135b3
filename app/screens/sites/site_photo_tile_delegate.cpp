/*
 * Paints one photo tile by filling a hidden label with the picture, rendering it to a pixmap and
 * drawing that into the cell. The geometry of the remove mark comes from one function, which
 * places the painted mark here and serves the grid's hit test.
 */
#include "screens/sites/site_photo_tile_delegate.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "screens/sites/site_photo_grid.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int kMark = 22;

}  // namespace

SitePhotoTileDelegate::SitePhotoTileDelegate(QWidget* view) : QStyledItemDelegate(view)
{
    const auto& scheme = AppTheme::current().scheme;
    m_placeholder = MaterialIcons::pixmap(QStringLiteral("photo"), scheme.onSurfaceVariant, 28);
    m_stamp = std::make_unique<QLabel>();
    m_stamp->setFixedSize(SitePhotoGrid::kTile, SitePhotoGrid::kTile);
    m_stamp->setAlignment(Qt::AlignCenter);
    m_stamp->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                               .arg(scheme.surfaceContainerHigh.name()));
    auto* mark = new QToolButton(m_stamp.get());
    mark->setIcon(MaterialIcons::icon(QStringLiteral("close"), Qt::white, 14));
    mark->setFixedSize(kMark, kMark);
    mark->setStyleSheet(
        QStringLiteral("QToolButton { background: rgba(0,0,0,150); border-radius: 11px; }"));
    // An empty rectangle starts at 0, 0, so this gives the mark's place inside the label: 84 - 22
    // - 2 = 60 across and 2 down.
    mark->move(removeRect(QRect()).topLeft());
}

// Defined here, where QLabel is a complete type: the header only declares it, and unique_ptr needs
// the whole type to delete the label.
SitePhotoTileDelegate::~SitePhotoTileDelegate() = default;

QRect SitePhotoTileDelegate::removeRect(const QRect& cell)
{
    // Measured from the tile's edge and not the cell's, which is 8 pixels wider because of the
    // gap.
    return QRect(cell.left() + SitePhotoGrid::kTile - kMark - 2, cell.top() + 2, kMark, kMark);
}

QSize SitePhotoTileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The gap after the tile belongs to its cell, so the tiles stand as far apart as chips.
    return {SitePhotoGrid::kTile + SitePhotoGrid::kGap, SitePhotoGrid::kTile + SitePhotoGrid::kGap};
}

void SitePhotoTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    if (index.data(SitePhotoGrid::PathRole).toString().isEmpty()) {
        return;
    }
    const QImage picture = index.data(SitePhotoGrid::PictureRole).value<QImage>();
    if (picture.isNull()) {
        // Both branches must set a pixmap, as the label still holds the one of the tile painted
        // before.
        m_stamp->setPixmap(m_placeholder);
    } else {
        // Read at twice the tile's edge, so it stays sharp on a dense screen.
        QPixmap pixmap = QPixmap::fromImage(picture);
        pixmap.setDevicePixelRatio(2);
        m_stamp->setPixmap(pixmap);
    }
    QPixmap tile(m_stamp->size());
    tile.fill(Qt::transparent);
    // Only the label and its children are rendered, without the window background, so the corners
    // outside the rounded ground stay transparent.
    m_stamp->render(&tile, QPoint(), QRegion(), QWidget::DrawChildren);
    painter->drawPixmap(option.rect.topLeft(), tile);
}
