/*
 * Paints the common parts of a person's card in two steps. paintGround draws the background and
 * returns a Card with the rectangles and the highlight state; paintTexts needs that Card to place
 * and colour the two lines. The selected id is asked from a callback at each painting, so a new
 * selection shows once the view repaints.
 */
#include "widgets/person_card_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "theme/app_theme.h"
#include "widgets/elided_text.h"
#include "widgets/tile_painter.h"

PersonCardDelegate::PersonCardDelegate(SelectedId selected, int idRole, Highlight highlight,
                                       QObject* parent)
    : QStyledItemDelegate(parent),
      m_selected(std::move(selected)),
      m_idRole(idRole),
      m_highlight(highlight)
{}

QSize PersonCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // 68 + 2 * 4 = 76 pixels high; the width of 1 keeps the hint from asking for more than the
    // view has.
    return {1, kCardHeight + 2 * kGap};
}

PersonCardDelegate::Card PersonCardDelegate::paintGround(QPainter* painter,
                                                         const QStyleOptionViewItem& option,
                                                         const QModelIndex& index) const
{
    const auto& scheme = AppTheme::current().scheme;
    // A missing callback, or one that answers nothing, leaves every card unmarked.
    const std::optional<qint64> selected = m_selected ? m_selected() : std::nullopt;
    Card card;
    card.highlighted = selected && *selected == index.data(m_idRole).toLongLong();
    const bool outlined = card.highlighted && m_highlight == Highlight::outlined;
    if (!card.highlighted) {
        card.rect = TilePainter::ground(painter, option);
    } else {
        card.rect = TilePainter::ground(
            painter, option, outlined ? scheme.secondaryContainer : scheme.primaryContainer);
    }
    card.badge = TilePainter::leadRect(card.rect);
    if (outlined) {
        QPainterPath outline;
        outline.addRoundedRect(card.rect, 12, 12);
        // The pen is not restored, so a subclass that goes on painting sets its own.
        painter->setPen(QPen(scheme.primary, 1.5));
        painter->drawPath(outline);
    }
    return card;
}

void PersonCardDelegate::paintTexts(QPainter* painter, const Card& card, qreal textRight,
                                    const QString& name, const QString& subtitle) const
{
    const auto& theme = AppTheme::current();
    const auto& scheme = theme.scheme;
    const qreal textLeft = card.badge.right() + 14;
    // With the badge ending at 70 and textRight at 300, the text starts at 84 and is 216 wide.
    const int textWidth = int(textRight - textLeft);
    const QFont titleFont = theme.font(16, 700);
    const QFontMetrics titleMetrics(titleFont);
    const QFont subtitleFont = theme.font(13);
    const QFontMetrics subtitleMetrics(subtitleFont);
    // Only the tinted style recolours the name; the subtitle keeps its muted colour in both.
    const bool tinted = card.highlighted && m_highlight == Highlight::tinted;
    drawElidedText(painter,
                   QRectF(textLeft, card.rect.top() + 12, textWidth, titleMetrics.height()), name,
                   titleFont, tinted ? scheme.onPrimaryContainer : scheme.onSurface);
    // The name starts 12 below the card's top, so 14 plus its height leaves 2 pixels between the
    // lines.
    drawElidedText(painter,
                   QRectF(textLeft, card.rect.top() + 14 + titleMetrics.height(), textWidth,
                          subtitleMetrics.height()),
                   subtitle, subtitleFont, scheme.onSurfaceVariant);
}
