/*
 * Paints the pieces of tiles and cards: grounds, lead icons or check boxes, texts, badges and
 * figures, mostly in the current theme's colours and fonts. A ground call hands back the card's
 * rectangle, and the lead, text, badge and figure calls place themselves against it. badge()
 * returns its box and figure() its left edge, from which a caller can work out the room left for
 * texts. Pen, brush, font and render hints are changed and not put back, so a caller that needs
 * its own must save the painter around these calls.
 */
#include "widgets/tile_painter.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>

#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int kTileCorner = 12;
constexpr int kTitleSize = 16;
constexpr int kSubtitleSize = 13;
constexpr int kLineGap = 2;
constexpr int kIconSize = 22;

}  // namespace

QRectF TilePainter::ground(QPainter* painter, const QStyleOptionViewItem& option, qreal gap)
{
    const auto& scheme = AppTheme::current().scheme;
    const bool hovered = option.state & QStyle::State_MouseOver;
    return ground(painter, option,
                  hovered ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow, gap);
}

QRectF TilePainter::ground(QPainter* painter, const QStyleOptionViewItem& option,
                           const QColor& fill, qreal gap)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // The gap comes off both top and bottom: a row 64 high with a gap of 4 gives a card 56 high,
    // and neighbouring cards stand at least 8 apart.
    const QRectF card = QRectF(option.rect).adjusted(0, gap, 0, -gap);
    QPainterPath outline;
    outline.addRoundedRect(card, kTileCorner, kTileCorner);
    painter->fillPath(outline, fill);
    return card;
}

// A square of twice kLeadRadius, kPadding in from the card's left edge and centred on its height.
QRectF TilePainter::leadRect(const QRectF& card)
{
    return {card.left() + kPadding, card.center().y() - kLeadRadius, 2.0 * kLeadRadius,
            2.0 * kLeadRadius};
}

void TilePainter::lead(QPainter* painter, const QRectF& lead, const QString& icon,
                       const QColor& color, bool selecting, bool selected, bool largeBox)
{
    // While selecting, the check box takes the icon's place, so `icon` and `color` go unused.
    if (selecting) {
        QStyleOptionButton box;
        // A box of 20 by 20 around the lead's centre: a centre of (36, 30) puts its corner at (26,
        // 20).
        box.rect = QRect(int(lead.center().x()) - 10, int(lead.center().y()) - 10, 20, 20);
        box.state = QStyle::State_Enabled | (selected ? QStyle::State_On : QStyle::State_Off);
        // The primitive is the bare indicator drawn into the whole box; the control lets the style
        // place its own indicator inside it.
        if (largeBox) {
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
        } else {
            QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, painter);
        }
        return;
    }
    tintedLead(painter, lead, icon, color, kIconSize, 0.15);
}

QPixmap TilePainter::leadBadge(const QString& icon, const QColor& color, int size, int iconSize,
                               qreal dpr)
{
    if (iconSize <= 0) {
        iconSize = size / 2;
    }
    // The pixmap holds device pixels but is painted in logical ones: size 40 at a ratio of 2 makes
    // 80 pixels a side, still drawn as 0 to 40. The ratio has to be set before the painter opens.
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    dot(&painter, QRectF(0, 0, size, size), withAlpha(color, 0.15));
    // Centres the icon: size 40 with no icon size given makes a 20 icon, 10 in from each side.
    const qreal inset = (size - iconSize) / 2.0;
    painter.drawPixmap(QPointF(inset, inset), MaterialIcons::pixmap(icon, color, iconSize));
    return pixmap;
}

QPixmap TilePainter::keptLeadBadge(const QString& icon, const QColor& color)
{
    // The look depends on the icon and the colour with its alpha, so both are in the key; size and
    // ratio stay at their defaults here. A theme with another colour gets its own entry. The cache
    // may drop an entry at any time, and the badge is then drawn again.
    const QString key = QStringLiteral("leadBadge/%1/%2").arg(icon).arg(color.rgba());
    QPixmap badge;
    if (!QPixmapCache::find(key, &badge)) {
        badge = leadBadge(icon, color);
        QPixmapCache::insert(key, badge);
    }
    return badge;
}

QPixmap TilePainter::roundBadge(int size, const QColor& color, const QString& text,
                                const QColor& ink, const QFont& font)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(pixmap.rect());
    // Without text the badge is a plain disc.
    if (!text.isEmpty()) {
        painter.setPen(ink);
        painter.setFont(font);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    }
    return pixmap;
}

QRectF TilePainter::badge(QPainter* painter, const QRectF& card, qreal right, const QString& label,
                          const QColor& color, const QFont& font, qreal tint, bool pill)
{
    const QFontMetrics metrics(font);
    // The label's size plus padding, grown leftwards from `right`. A label 40 wide and 16 high
    // gives a pill of 60 by 24 with corners of 12, or else a box of 56 by 22 with corners of 6.
    const qreal width = metrics.horizontalAdvance(label) + (pill ? 20 : 16);
    const qreal height = metrics.height() + (pill ? 8 : 6);
    const QRectF badge(right - width, card.center().y() - height / 2, width, height);
    const qreal corner = pill ? height / 2 : 6;
    painter->setPen(Qt::NoPen);
    painter->setBrush(withAlpha(color, tint));
    painter->drawRoundedRect(badge, corner, corner);
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(badge, Qt::AlignCenter, label);
    return badge;
}

void TilePainter::texts(QPainter* painter, const QRectF& card, qreal left, qreal right,
                        const QString& title, const QString& subtitle, int titleWeight,
                        std::optional<qreal> top)
{
    const auto& theme = AppTheme::current();
    const qreal width = right - left;
    const QFont titleFont = theme.font(kTitleSize, titleWeight);
    const QFontMetrics titleMetrics(titleFont);
    const QFont subtitleFont = theme.font(kSubtitleSize);
    const QFontMetrics subtitleMetrics(subtitleFont);
    // The line gap counts only when there is a subtitle, so a lone title sits in the middle.
    const qreal block = subtitle.isEmpty()
                            ? titleMetrics.height()
                            : titleMetrics.height() + kLineGap + subtitleMetrics.height();
    // `top` is measured from the card's upper edge; without it the block is centred. With a title
    // 20 high and a subtitle of 16 the block is 38, so in a card centred at 50 the title starts at
    // 31 and the subtitle at 53.
    const qreal titleTop = top ? card.top() + *top : card.center().y() - block / 2.0;
    painter->setFont(titleFont);
    painter->setPen(theme.scheme.onSurface);
    painter->drawText(QRectF(left, titleTop, width, titleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(title, Qt::ElideRight, int(width)));
    if (subtitle.isEmpty()) {
        return;
    }
    painter->setFont(subtitleFont);
    painter->setPen(theme.scheme.onSurfaceVariant);
    painter->drawText(
        QRectF(left, titleTop + titleMetrics.height() + kLineGap, width, subtitleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        subtitleMetrics.elidedText(subtitle, Qt::ElideRight, int(width)));
}

void TilePainter::dot(QPainter* painter, const QRectF& place, const QColor& color)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawEllipse(place);
}

// One colour serves twice: faint in the disc, as given in the icon centred on it.
void TilePainter::tintedLead(QPainter* painter, const QRectF& lead, const QString& icon,
                             const QColor& color, int iconSize, qreal tint)
{
    dot(painter, lead, withAlpha(color, tint));
    painter->drawPixmap(lead.center() - QPointF(iconSize / 2.0, iconSize / 2.0),
                        MaterialIcons::pixmap(icon, color, iconSize));
}

void TilePainter::cardGround(QPainter* painter, const QRectF& card)
{
    const AppThemeData& theme = AppTheme::current();
    painter->setRenderHint(QPainter::Antialiasing);
    // The fill follows the border's own outline so that their corners agree, and comes first so
    // that it doesn't cover the border.
    painter->fillPath(theme.cardBorder.outerPath(card), theme.cardBackground);
    theme.cardBorder.paint(*painter, card);
}

void TilePainter::pinnedTexts(QPainter* painter, const QRect& box, const QString& title,
                              const QFont& titleFont, const QString& subtitle)
{
    const AppThemeData& theme = AppTheme::current();
    painter->setFont(titleFont);
    painter->setPen(theme.scheme.onSurface);
    // Both lines share one box, the title held to its top and the subtitle to its bottom, so a box
    // lower than the two lines together makes them overlap.
    painter->drawText(box, Qt::AlignLeft | Qt::AlignTop,
                      QFontMetrics(titleFont).elidedText(title, Qt::ElideRight, box.width()));
    const QFont subtitleFont = theme.font(12);
    painter->setFont(subtitleFont);
    painter->setPen(theme.scheme.onSurfaceVariant);
    painter->drawText(box, Qt::AlignLeft | Qt::AlignBottom,
                      QFontMetrics(subtitleFont).elidedText(subtitle, Qt::ElideRight, box.width()));
}

qreal TilePainter::figure(QPainter* painter, const QRectF& card, qreal right, const QString& text,
                          const QColor& color)
{
    const QFont font = AppTheme::current().font(14, 600);
    // Measured in fractions of a pixel, as the result is a position: `right` at 300 and a text
    // 62.5 wide return 237.5. An empty text returns `right` itself.
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(QRectF(right - width, card.top(), width, card.height()),
                      Qt::AlignRight | Qt::AlignVCenter, text);
    return right - width;
}
