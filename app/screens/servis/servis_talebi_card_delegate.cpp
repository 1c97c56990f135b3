/*
 * Paints one request card from the model's roles, while sizeHint() sets the row height that
 * paint() fills. The badge is placed from the left edge and the timer from the right, and the
 * title and two lines share the width between them. Tags go in an extra strip below the fixed card
 * height. Both methods must treat the tag strip and the gap alike, or cards would overlap or be
 * cut.
 */
#include "screens/servis/servis_talebi_card_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "screens/servis/servis_talebi_card_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "widgets/elided_text.h"
#include "widgets/pill_badge.h"
#include "widgets/servis_style.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kPadding = 14;
constexpr int kBadgeSize = 40;
constexpr int kTimerSize = 22;
constexpr int kCardGap = 8;
constexpr qreal kUrgentRadius = 12;
constexpr qreal kUrgentOutline = 1.5;

}  // namespace

ServisTalebiCardDelegate::ServisTalebiCardDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// A row is 84 + 8 = 92 high without tags and 84 + 30 + 8 = 122 with them. Heights differ between
// rows, so a view using this delegate must not assume uniform sizes, and a change of tags needs a
// new layout.
QSize ServisTalebiCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const bool tags = !index.data(ServisTalebiCardModel::TagsRole).toStringList().isEmpty();
    return {option.rect.width(), kCardHeight + (tags ? kTagRowHeight : 0) + kCardGap};
}

void ServisTalebiCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    // The gap belongs to the row but not to the card; cutting it off here leaves the space between
    // two cards unpainted.
    const QRect card = option.rect.adjusted(0, 0, 0, -kCardGap);
    const auto durum = ServisDurumu(index.data(ServisTalebiCardModel::DurumRole).toInt());
    const bool urgent = index.data(ServisTalebiCardModel::UrgentRole).toBool();
    const QStringList tags = index.data(ServisTalebiCardModel::TagsRole).toStringList();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (urgent) {
        QPainterPath path;
        // A pen is centred on its path, so the path moves in by half the pen, 0.75. Otherwise the
        // outer half of the outline would fall outside the card.
        const QRectF outline = QRectF(card).adjusted(kUrgentOutline / 2, kUrgentOutline / 2,
                                                     -kUrgentOutline / 2, -kUrgentOutline / 2);
        path.addRoundedRect(outline, kUrgentRadius, kUrgentRadius);
        painter->fillPath(path, theme.cardBackground);
        painter->setPen(QPen(Shade::red700, kUrgentOutline));
        painter->drawPath(path);
    } else {
        TilePainter::cardGround(painter, card);
    }

    // Centred in kCardHeight rather than in the real card height, so the badge sits 22 below the
    // top with or without tags.
    const QRect badge(card.left() + kPadding, card.top() + (kCardHeight - kBadgeSize) / 2,
                      kBadgeSize, kBadgeSize);
    if (index.data(ServisTalebiCardModel::SelectingRole).toBool()) {
        const bool selected = index.data(ServisTalebiCardModel::SelectedRole).toBool();
        // The inset of 8 on each side turns the 40 badge into a 24 box, the same size as the
        // pixmap asked for, so the icon is not scaled.
        painter->drawPixmap(
            badge.adjusted(8, 8, -8, -8),
            MaterialIcons::pixmap(
                selected ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
                selected ? theme.scheme.primary : theme.scheme.onSurfaceVariant, kBadgeSize - 16));
    } else {
        TilePainter::lead(painter, badge, ServisStyle::durumIcon(durum),
                          ServisStyle::durumColor(durum), false, false);
    }

    const int slaLevel = index.data(ServisTalebiCardModel::SlaLevelRole).toInt();
    // Worked out even when no timer is drawn, because the text's right edge comes from it. The
    // text therefore keeps its width when the timer disappears during selection.
    const QRect timer(card.right() - kPadding - kTimerSize,
                      card.top() + (kCardHeight - kTimerSize) / 2, kTimerSize, kTimerSize);
    // The model gives -1 for a card without a level, and this test must come before the cast to
    // SlaLevel.
    if (slaLevel >= 0) {
        painter->drawPixmap(timer, MaterialIcons::pixmap(QStringLiteral("timer"),
                                                         slaColor(SlaLevel(slaLevel)), kTimerSize));
    }

    const int textLeft = badge.right() + kPadding;
    const int textRight = timer.left() - 8;
    const int textWidth = textRight - textLeft;
    QFont titleFont = theme.font(15, 600);
    const QFontMetrics titleMetrics(titleFont);
    const QFont badgeFont = theme.font(10, 700);
    const QFontMetrics badgeMetrics(badgeFont);
    const QString urgentText = QStringLiteral("ACİL");
    // Room for the badge: 12 for the space inside the pill and 8 for the gap before it. Text 30
    // wide reserves 50, of which the pill below takes 42. Taking this off before the title is
    // shortened keeps a long name from pushing the pill into the timer.
    const int urgentWidth = urgent ? badgeMetrics.horizontalAdvance(urgentText) + 12 + 8 : 0;
    const QString title = titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                  Qt::ElideRight, textWidth - urgentWidth);
    const int titleTop = card.top() + 12;
    painter->setFont(titleFont);
    painter->setPen(theme.scheme.onSurface);
    painter->drawText(QRect(textLeft, titleTop, textWidth, titleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, title);
    if (urgent) {
        // Starts from the width of the shortened title, so the pill follows the visible text and
        // not the full name.
        const QRect pill(textLeft + titleMetrics.horizontalAdvance(title) + 8,
                         titleTop + (titleMetrics.height() - 18) / 2, urgentWidth - 8, 18);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Shade::red700);
        painter->drawRoundedRect(pill, 4, 4);
        painter->setFont(badgeFont);
        painter->setPen(Qt::white);
        painter->drawText(pill, Qt::AlignCenter, urgentText);
    }

    const QFont lineFont = theme.font(12);
    const QFontMetrics lineMetrics(lineFont);
    int lineTop = titleTop + titleMetrics.height() + 4;
    for (const int role :
         {int(ServisTalebiCardModel::DeviceLineRole), int(ServisTalebiCardModel::InfoLineRole)}) {
        drawElidedText(painter, QRect(textLeft, lineTop, textWidth, lineMetrics.height()),
                       index.data(role).toString(), lineFont, theme.scheme.onSurfaceVariant);
        lineTop += lineMetrics.height() + 2;
    }

    if (!tags.isEmpty()) {
        const QFont tagFont = theme.font(11, 500);
        const QFontMetrics tagMetrics(tagFont);
        int left = textLeft;
        // The strip starts 80 below the card's top and a pill is 22 high, so it ends at 102 in a
        // card of 114, leaving 12 underneath.
        const int top = card.top() + kCardHeight - 4;
        for (const QString& tag : tags) {
            const int width = tagMetrics.horizontalAdvance(tag) + 16;
            // The first tag that does not fit ends the row, and later ones are left out even if
            // they are shorter. The limit is the card's padding, not textRight, since the strip
            // lies below the timer.
            if (left + width > card.right() - kPadding) {
                break;
            }
            paintPillBadge(painter, QRect(left, top, width, 22), tag, Shade::indigo50,
                           Shade::indigo800, tagFont);
            left += width + 6;
        }
    }
    // Undoes the pen, brush, font and antialiasing set above, so that they do not carry over to
    // whatever the view paints next.
    painter->restore();
}
