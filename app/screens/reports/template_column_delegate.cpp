/*
 * Paints a row of the column editor and turns clicks and key presses on it into writes of the
 * check state. The delegate keeps no state of its own: the tick is read from the model for each
 * paint and each toggle. The static rectangles are shared, so the handle that is painted is also
 * the area that editorEvent leaves out.
 */
#include "screens/reports/template_column_delegate.h"

#include <QKeyEvent>
#include <QPainter>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/elided_text.h"
#include "widgets/row_click.h"

namespace {

constexpr int kIcon = 24;
constexpr int kInset = 12;
constexpr int kRowRadius = 12;

QRect iconIn(const QRect& area)
{
    // QRect::center() rounds down for even sizes: in a 44 by 48 area at the origin it is (21, 23),
    // which puts the icon at (9, 11).
    return QRect(area.center().x() - kIcon / 2, area.center().y() - kIcon / 2, kIcon, kIcon);
}

}  // namespace

TemplateColumnDelegate::TemplateColumnDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QRect TemplateColumnDelegate::boxRect(const QRect& itemRect)
{
    return QRect(itemRect.left() + kInset, itemRect.center().y() - kIcon / 2, kIcon, kIcon);
}

QRect TemplateColumnDelegate::handleRect(const QRect& itemRect)
{
    // QRect::right() is the last pixel inside, hence the + 1. In a row from 0 to 299 the handle
    // covers 256 to 299, which is 44 pixels.
    return QRect(itemRect.right() - kHandleWidth + 1, itemRect.top(), kHandleWidth,
                 itemRect.height());
}

void TemplateColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    // The highlight leaves two pixels free above and below, so the fills of neighbouring rows do
    // not touch: 44 pixels in a row of 48.
    const QRect row = option.rect.adjusted(0, 2, 0, -2);
    const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor fill = Qt::transparent;
    // Selection wins over hover; a row with neither stays transparent and no background is drawn.
    if (option.state & QStyle::State_Selected) {
        fill = theme.scheme.secondaryContainer;
    } else if (option.state & QStyle::State_MouseOver) {
        fill = theme.scheme.surfaceContainerHigh;
    }
    if (fill.alpha() > 0) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(row, kRowRadius, kRowRadius);
    }

    const QRect box = boxRect(option.rect);
    painter->drawPixmap(
        box, MaterialIcons::pixmap(
                 ticked ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
                 ticked ? theme.scheme.primary : theme.scheme.onSurfaceVariant, kIcon));

    const QRect handle = handleRect(option.rect);
    // The width makes the label end just before the handle. In a row from 0 to 299 the box ends at
    // 35, so the label starts at 51, is 205 wide and ends at 255.
    const QRect label(box.right() + 16, row.top(), handle.left() - box.right() - 16, row.height());
    drawElidedText(painter, label, index.data().toString(), theme.bodyMedium(),
                   ticked ? theme.scheme.onSurface : theme.scheme.onSurfaceVariant);

    painter->drawPixmap(
        iconIn(handle),
        MaterialIcons::pixmap(QStringLiteral("drag_handle"), theme.scheme.onSurfaceVariant, kIcon));
    painter->restore();
}

QSize TemplateColumnDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), kRowHeight);
}

bool TemplateColumnDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                         const QStyleOptionViewItem& option,
                                         const QModelIndex& index)
{
    // The row before its drag handle.
    QRect tickArea = option.rect;
    // The right edge is inclusive, so the area must stop one pixel before the handle, or a release
    // on its first pixel would toggle the row.
    tickArea.setRight(handleRect(option.rect).left() - 1);
    bool toggle = leftReleaseIn(event, tickArea) != nullptr;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
    }
    // Answering false leaves the event to the view, which can then use it for its own handling.
    if (!toggle || !(model->flags(index) & Qt::ItemIsUserCheckable)) {
        return false;
    }
    const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
