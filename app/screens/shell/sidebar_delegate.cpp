/*
 * Sizes and paints the sidebar's rows from the roles of SidebarModel and keeps no state of its
 * own. The row's kind decides both height and drawing. A header is a single line of text, while a
 * tile is laid out from both ends: the icon from the left, the lock from the right, and the label
 * in what remains between them.
 */
#include "screens/shell/sidebar_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "screens/shell/sidebar_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/elided_text.h"

namespace {

constexpr int kHeaderHeight = 34;
constexpr int kTileHeight = 38;
constexpr int kIconSize = 19;
constexpr int kLockSize = 14;
constexpr QRgb kLockGrey = 0xFF757575;

}  // namespace

SidebarDelegate::SidebarDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize SidebarDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Blank rows fall under the tile height, so a blank turning into a tile moves nothing below
    // it.
    const bool header =
        index.data(SidebarModel::KindRole).toInt() == int(SidebarModel::Kind::Header);
    return {option.rect.width(), header ? kHeaderHeight : kTileHeight};
}

void SidebarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const ColorScheme& scheme = theme.scheme;
    const QColor muted = scheme.onSurfaceVariant;
    const QString text = index.data(Qt::DisplayRole).toString();
    // Leaves before save, so there is no restore to match; the header branch below returns later
    // and must call restore itself.
    if (index.data(SidebarModel::KindRole).toInt() == int(SidebarModel::Kind::Blank)) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    if (index.data(SidebarModel::KindRole).toInt() == int(SidebarModel::Kind::Header)) {
        painter->setFont(theme.font(11, 700, 0.6));
        painter->setPen(withAlpha(muted, 0.7));
        const QRect area = option.rect.adjusted(14, 12, -12, -4);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
        return;
    }

    const bool selected = index.data(SidebarModel::SelectedRole).toBool();
    const bool locked = index.data(SidebarModel::LockedRole).toBool();
    const QRect tile = option.rect.adjusted(8, 2, -8, -2);
    // Selection wins over hover: a selected tile keeps its own fill under the mouse.
    if (selected || option.state & QStyle::State_MouseOver) {
        QPainterPath shape;
        shape.addRoundedRect(tile, 10, 10);
        painter->fillPath(shape, selected ? withAlpha(scheme.primaryContainer, 0.55)
                                          : withAlpha(scheme.onSurface, 0.05));
    }
    // A locked tile keeps the usual ink; only the lock sets it apart.
    const QColor ink = selected ? scheme.primary : muted;
    const QRect icon(tile.left() + 10, tile.center().y() - kIconSize / 2, kIconSize, kIconSize);
    painter->drawPixmap(
        icon, MaterialIcons::pixmap(index.data(SidebarModel::IconRole).toString(), ink, kIconSize));
    // The right limit of the label, moved left when a lock is drawn.
    int right = tile.right() - 8;
    if (locked) {
        const QRect lock(right - kLockSize, tile.center().y() - kLockSize / 2, kLockSize,
                         kLockSize);
        painter->drawPixmap(lock, MaterialIcons::pixmap(QStringLiteral("lock"),
                                                        QColor::fromRgb(kLockGrey), kLockSize));
        right = lock.left() - 6;
    }
    // In a row 240 px wide starting at 0, the icon ends at 36 and the label starts at 48. It gets
    // 223 - 36 - 12 = 175 px, or 155 px beside a lock.
    const QRect label(icon.right() + 12, tile.top(), right - icon.right() - 12, tile.height());
    drawElidedText(painter, label, text, theme.font(14, selected ? 700 : 500), ink);
    painter->restore();
}
