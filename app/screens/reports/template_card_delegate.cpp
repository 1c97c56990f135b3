/*
 * Draws one template row as a card and defines the geometry that goes with it. cardRect() cuts the
 * card out of the item, menuRect() places the button inside that card, and paint() lays out icon,
 * texts and button from these two. sizeHint() asks for the height that cardRect() later divides
 * into card and gap. The sizes therefore hang together and should be changed as a set.
 */
#include "screens/reports/template_card_delegate.h"

#include <QPainter>

#include "screens/reports/template_card_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/elided_text.h"

namespace {

constexpr int kIconSize = 24;
constexpr int kMenuSize = 40;
constexpr int kPadding = 18;

}  // namespace

TemplateCardDelegate::TemplateCardDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Half the gap goes above the card and half below, so neighbouring cards stand a full gap apart.
// An item of 400 by 82 at the origin gives a card at (16, 5) of 368 by 72. Keep kGap even, or the
// halves lose a pixel.
QRect TemplateCardDelegate::cardRect(const QRect& itemRect)
{
    return itemRect.adjusted(kSideMargin, kGap / 2, -kSideMargin, -kGap / 2);
}

// For that card, right() is 383 and the centre is at y 40, so the button is a 40 pixel square at
// (335, 20). Hit tests have to use this same rectangle to agree with what paint() draws.
QRect TemplateCardDelegate::menuRect(const QRect& itemRect)
{
    const QRect card = cardRect(itemRect);
    return QRect(card.right() - 8 - kMenuSize, card.center().y() - kMenuSize / 2, kMenuSize,
                 kMenuSize);
}

void TemplateCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const QRect card = cardRect(option.rect);
    const bool isDefault = index.data(TemplateCardModel::IsDefaultRole).toBool();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor fill = theme.cardBackground;
    if (option.state & QStyle::State_MouseOver) {
        fill = theme.scheme.surfaceContainerHigh;
    }
    // Filled along the border's own outline, so the colour does not spill past the cut corners.
    painter->fillPath(theme.cardBorder.outerPath(QRectF(card)), fill);
    // Keyboard focus shows as the primary colour on the outline.
    if (option.state & QStyle::State_HasFocus) {
        theme.cardBorder.copyWith(BorderSide{theme.scheme.primary, 2.0})
            .paint(*painter, QRectF(card));
    } else {
        theme.cardBorder.paint(*painter, QRectF(card));
    }

    const QRect icon(card.left() + kPadding, card.center().y() - kIconSize / 2, kIconSize,
                     kIconSize);
    painter->drawPixmap(icon, MaterialIcons::pixmap(isDefault ? QStringLiteral("table_chart")
                                                              : QStringLiteral("view_column"),
                                                    theme.scheme.primary, kIconSize));

    const int textLeft = icon.right() + 16;
    // The default card has no button, so its text may run on to the padding. In a 400 wide item
    // the text goes from 73 to 365 there, and to 331 on a saved template.
    const int textRight = isDefault ? card.right() - kPadding : menuRect(option.rect).left() - 4;
    const int width = textRight - textLeft;
    const QFont titleFont = theme.titleMedium();
    const QFont subtitleFont = theme.font(13);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int subtitleHeight = QFontMetrics(subtitleFont).height();
    // Centres title, a gap of 2 and subtitle as one block. Heights of 20 and 16 make 38, so with
    // the centre at y 40 the title starts at 21 and the subtitle at 43.
    const int top = card.center().y() - (titleHeight + 2 + subtitleHeight) / 2;

    drawElidedText(painter, QRect(textLeft, top, width, titleHeight),
                   index.data(Qt::DisplayRole).toString(), titleFont, theme.scheme.onSurface);
    drawElidedText(painter, QRect(textLeft, top + titleHeight + 2, width, subtitleHeight),
                   index.data(TemplateCardModel::SubtitleRole).toString(), subtitleFont,
                   theme.scheme.onSurfaceVariant);

    if (!isDefault) {
        const QRect menu = menuRect(option.rect);
        // Taking 8 off each side of the 40 pixel button leaves 24, which is kIconSize, so the icon
        // fills its rectangle exactly.
        painter->drawPixmap(menu.adjusted(8, 8, -8, -8),
                            MaterialIcons::pixmap(QStringLiteral("more_vert"),
                                                  theme.scheme.onSurfaceVariant, kIconSize));
    }
    // Pairs with save() above; the view uses the same painter for the next items.
    painter->restore();
}

// 72 + 10 = 82 high; cardRect() takes the 10 off again.
QSize TemplateCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), kCardHeight + kGap);
}
