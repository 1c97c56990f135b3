/*
 * Draws one file as a rounded card and takes it off the model when its close button is released.
 * Painting and clicking both get the button's place from closeRect, so the cross and the area that
 * reacts stay together. The number on a card comes from its row, which is why the model must
 * announce changes after a move or removal. In the photo look, painting also asks the model for
 * the thumbnail, which starts its reading.
 */
#include "screens/tools/tool_file_card_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "screens/tools/tool_files_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "widgets/elided_text.h"
#include "widgets/reorderable_list_view.h"
#include "widgets/row_click.h"

namespace {

constexpr int kCardGap = 8;
constexpr int kCardPad = 10;
constexpr int kHandle = 20;
constexpr int kThumb = 48;
constexpr int kCloseSide = 32;

// The gap below a card belongs to the item, not the card: an item 76 high holds a card 68 high.
QRect cardOf(const QRect& itemRect)
{
    return itemRect.adjusted(0, 0, 0, -kCardGap);
}

}  // namespace

ToolFileCardDelegate::ToolFileCardDelegate(Look look, QObject* parent)
    : QStyledItemDelegate(parent), m_look(look)
{}

// For an item at (0, 0) of 400 × 76 the card's right() is 399 and its centre y is 33, so the
// button starts at (399 - 10 - 32, 33 - 16) = (357, 17).
QRect ToolFileCardDelegate::closeRect(const QRect& itemRect)
{
    const QRect card = cardOf(itemRect);
    return {card.right() - kCardPad - kCloseSide, card.center().y() - kCloseSide / 2, kCloseSide,
            kCloseSide};
}

QSize ToolFileCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // 10 + 48 + 10 for the card and 8 for the gap give 76. The gap must be counted here because
    // cardOf takes it off again.
    return {option.rect.width(), 2 * kCardPad + kThumb + kCardGap};
}

void ToolFileCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const int position = index.row() + 1;
    const bool dragged =
        option.widget &&
        option.widget->property(ReorderableListView::kDraggedRowProperty).toInt() == index.row();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardOf(option.rect);
    painter->setPen(QPen(dragged ? theme.scheme.primary : theme.edge, dragged ? 2 : 1));
    painter->setBrush(dragged ? theme.scheme.surfaceContainerHigh : theme.cardBackground);
    // Half a pixel inwards puts a one-pixel edge on pixel centres, which keeps it sharp and inside
    // the card.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    int left = card.left() + kCardPad;
    painter->drawPixmap(left, card.center().y() - kHandle / 2,
                        MaterialIcons::pixmap(QStringLiteral("drag_indicator"),
                                              theme.scheme.onSurfaceVariant, kHandle));
    left += kHandle + 8;

    const QRect leading(left, card.center().y() - kThumb / 2, kThumb, kThumb);
    if (m_look == Look::pdf) {
        painter->drawPixmap(
            leading.adjusted(6, 6, -6, -6),
            MaterialIcons::pixmap(QStringLiteral("picture_as_pdf"), Shade::red800, kThumb - 12));
    } else {
        // Null while the picture is being read and also when it could not be, so the placeholder
        // covers both cases.
        const QImage thumbnail = index.data(ToolFilesModel::ThumbnailRole).value<QImage>();
        QPainterPath clip;
        clip.addRoundedRect(leading, 6, 6);
        // An inner save keeps the rounded clip to the picture; without its restore the text and
        // the cross would be clipped away.
        painter->save();
        painter->setClipPath(clip);
        if (thumbnail.isNull()) {
            painter->fillRect(leading, theme.fieldFill);
            painter->drawPixmap(leading.adjusted(12, 12, -12, -12),
                                MaterialIcons::pixmap(QStringLiteral("image"),
                                                      theme.scheme.onSurfaceVariant, kThumb - 24));
        } else {
            painter->drawImage(leading, thumbnail);
        }
        painter->restore();
    }
    // right() is the last pixel inside, hence the + 1. From a card at x 0: 10 + 20 + 8 + 48 + 12 =
    // 98. In an item 400 wide the text then gets 357 - 8 - 98 = 251.
    left = leading.right() + 1 + 12;

    const QRect close = closeRect(option.rect);
    const int width = close.left() - 8 - left;
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    if (m_look == Look::pdf) {
        const int line = boldMetrics.height() + 2;
        // The two lines meet at the card's middle: the name ends there and the place begins there.
        const int top = card.center().y() - line;
        drawElidedText(painter, QRect(left, top, width, line), index.data().toString(), bold,
                       theme.scheme.onSurface);
        painter->setFont(option.font);
        painter->setPen(theme.scheme.onSurfaceVariant);
        painter->drawText(QRect(left, top + line, width, line), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("%1. sıra").arg(position));
    } else {
        painter->setFont(bold);
        painter->setPen(theme.scheme.onSurface);
        painter->drawText(QRect(left, card.top(), width, card.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Sayfa %1").arg(position));
    }

    painter->drawPixmap(close.adjusted(6, 6, -6, -6),
                        MaterialIcons::pixmap(QStringLiteral("close"),
                                              theme.scheme.onSurfaceVariant, kCloseSide - 12));
    painter->restore();
}

bool ToolFileCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                       const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (leftReleaseIn(event, closeRect(option.rect))) {
        model->removeRows(index.row(), 1);
        // Returns at once because the index no longer stands for this file after the removal, so
        // the base class must not get it.
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
