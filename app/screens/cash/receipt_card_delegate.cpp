/*
 * Draws receipt cards and works out where their parts lie. The rectangles come from the grid cell
 * alone: cardRect() takes off the gap, and pictureRect() and menuRect() start from the card. The
 * grid view tests clicks with the same menuRect() that paint() draws by, so the button answers
 * where it is seen. The picture, note and time are read from the model's roles at each paint.
 */
#include "screens/cash/receipt_card_delegate.h"

#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPainterPath>

#include "screens/cash/receipt_grid_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "widgets/elided_text.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kMenuSize = 30;
constexpr int kMenuInset = 8;
constexpr int kTextPadding = 10;
constexpr int kBrokenMark = 40;

// The part of `image` that covers `target` without distortion, cut evenly from both sides.
QRectF coverSource(const QSize& image, const QSizeF& target)
{
    // The larger ratio wins, so both sides are covered. A 1000 x 500 image on a 200 x 200 target
    // has ratios 0.2 and 0.4; at 0.4 the part shown is 500 x 500, starting 250 from the left. The
    // image must not be null, as its sides are divisors.
    const double scale = std::max(target.width() / image.width(), target.height() / image.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    return {(image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2,
            shown.width(), shown.height()};
}

}  // namespace

ReceiptCardDelegate::ReceiptCardDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QRect ReceiptCardDelegate::cardRect(const QRect& cell)
{
    return cell.adjusted(kGap, kGap, -kGap, -kGap);
}

QRect ReceiptCardDelegate::pictureRect(const QRect& cell)
{
    const QRect card = cardRect(cell);
    // The caption's height comes off the bottom: a 200 x 300 cell has a 188 x 288 card and a 188 x
    // 238 picture.
    return card.adjusted(0, 0, 0, -kCaptionHeight);
}

QRect ReceiptCardDelegate::menuRect(const QRect& cell)
{
    const QRect card = cardRect(cell);
    // QRect::right() is the last column inside the card, hence the + 1. With a card ending at
    // column 193 the button covers 156 to 185, which leaves 8 columns free.
    return {card.right() - kMenuInset - kMenuSize + 1, card.top() + kMenuInset, kMenuSize,
            kMenuSize};
}

QSize ReceiptCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // A card fills its grid cell; the view sets the cell's size.
    if (const auto* view = qobject_cast<const QListView*>(option.widget)) {
        return view->gridSize();
    }
    return option.rect.size();
}

void ReceiptCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const QRect card = cardRect(option.rect);
    const QRect picture = pictureRect(option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QPainterPath outline = theme.cardBorder.outerPath(QRectF(card));
    painter->fillPath(outline, theme.cardBackground);

    // This inner save holds the clip, which cuts the picture to the card's outline. It is undone
    // before the border is painted, so the border is not clipped.
    painter->save();
    painter->setClipPath(outline);
    const QImage image = index.data(ReceiptGridModel::PictureRole).value<QImage>();
    // A picture still to be read and one that failed both arrive as a null image and get the same
    // grey box.
    if (!image.isNull()) {
        painter->drawImage(QRectF(picture), image, coverSource(image.size(), picture.size()));
    } else {
        painter->fillRect(picture, Shade::grey300);
        const QRect mark(picture.center().x() - kBrokenMark / 2,
                         picture.center().y() - kBrokenMark / 2, kBrokenMark, kBrokenMark);
        painter->drawPixmap(mark, MaterialIcons::pixmap(QStringLiteral("broken_image"),
                                                        Shade::grey600, kBrokenMark));
    }
    painter->restore();
    theme.cardBorder.paint(*painter, QRectF(card));

    const QRect menu = menuRect(option.rect);
    TilePainter::dot(painter, menu, QColor(0, 0, 0, 110));
    // Five pixels off each side of the 30 pixel button leave 20, the size the icon is asked for.
    painter->drawPixmap(menu.adjusted(5, 5, -5, -5),
                        MaterialIcons::pixmap(QStringLiteral("more_vert"), Qt::white, 20));

    // QRect::bottom() is the picture's last row, so the caption starts one below it.
    const QRect caption(card.left() + kTextPadding, picture.bottom() + 1,
                        card.width() - 2 * kTextPadding, kCaptionHeight);
    const QString note = index.data(Qt::DisplayRole).toString();
    QFont noteFont = theme.font(13, 600);
    QFont timeFont = theme.font(12);
    const QFontMetrics noteMetrics(noteFont);
    const QFontMetrics timeMetrics(timeFont);
    // `top` moves down only past a note, so without one the time takes the first line.
    int top = caption.top() + 6;
    if (!note.isEmpty()) {
        drawElidedText(painter, QRect(caption.left(), top, caption.width(), noteMetrics.height()),
                       note, noteFont, theme.scheme.onSurface);
        top += noteMetrics.height() + 2;
    }
    painter->setFont(timeFont);
    painter->setPen(theme.scheme.onSurfaceVariant);
    painter->drawText(QRect(caption.left(), top, caption.width(), timeMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(ReceiptGridModel::TimeTextRole).toString());
    painter->restore();
}
