/*
 * Paints one person as a rounded card whose text takes the room left between the avatar and the
 * role badge. The person and the subtitle come from the two functions given at construction, so
 * the delegate keeps no data about the rows. paint() places the badge before the name, since the
 * badge's left edge decides where the name is cut.
 */
#include "screens/persons/person_tile_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "models/employee.h"
#include "screens/persons/person_avatar.h"
#include "screens/persons/person_role_style.h"
#include "theme/app_theme.h"

namespace {

constexpr int kGap = 4;
constexpr int kPadding = 14;

}  // namespace

PersonTileDelegate::PersonTileDelegate(PersonAt personAt, Subtitle subtitle, QObject* parent)
    : QStyledItemDelegate(parent), m_personAt(std::move(personAt)), m_subtitle(std::move(subtitle))
{}

QSize PersonTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // 72 for the card and 4 above and below it make a row 80 high; paint() takes the same gap off
    // again, which leaves 8 between two cards.
    return {option.rect.width(), kTileHeight + 2 * kGap};
}

void PersonTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const Employee* found = m_personAt(index);
    if (!found) {
        return;
    }
    const Employee& person = *found;
    const QString subtitle = m_subtitle(person);
    const QString& role = person.role;
    const auto& scheme = AppTheme::current().scheme;

    // The view paints its other rows with the same painter, so the pen, brush and font set from
    // here on are put back by restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(option.rect).adjusted(0, kGap, 0, -kGap);
    QPainterPath outline;
    outline.addRoundedRect(card, 12, 12);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillPath(outline, hovered ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow);

    const int radius = kAvatarRadius;
    const QPointF avatarAt(card.left() + kPadding, card.center().y() - radius);
    painter->drawPixmap(
        avatarAt, PersonAvatar::pixmap(person, radius, painter->device()->devicePixelRatioF()));

    // The badge at the end.
    QFont badgeFont = option.font;
    badgeFont.setPointSizeF(11);
    badgeFont.setWeight(QFont::DemiBold);
    const QString label = PersonRoleStyle::label(role);
    const QFontMetrics badgeMetrics(badgeFont);
    const QColor color = PersonRoleStyle::color(role);
    // Laid out from the right: with the card ending at 400 and a label 50 wide, the badge is 66
    // wide and runs from 320 to 386, with 8 of padding on both sides of the text.
    const QRectF badge(card.right() - kPadding - badgeMetrics.horizontalAdvance(label) - 16,
                       card.center().y() - badgeMetrics.height() / 2.0 - 3,
                       badgeMetrics.horizontalAdvance(label) + 16, badgeMetrics.height() + 6);
    QColor tint = color;
    tint.setAlphaF(0.14);
    painter->setPen(Qt::NoPen);
    painter->setBrush(tint);
    painter->drawRoundedRect(badge, 6, 6);
    painter->setFont(badgeFont);
    painter->setPen(color);
    painter->drawText(badge, Qt::AlignCenter, label);

    const qreal textLeft = avatarAt.x() + 2 * radius + 14;
    // The text starts 68 from the card's left edge (14 + 40 + 14) and stops 12 before the badge;
    // on a card from 0 to 400 with a badge at 320 it gets 320 - 12 - 68 = 240.
    const qreal textWidth = badge.left() - 12 - textLeft;
    const QFont titleFont = AppTheme::current().font(16, 500);
    const QFontMetrics titleMetrics(titleFont);
    painter->setFont(titleFont);
    painter->setPen(scheme.onSurface);
    const QString title = titleMetrics.elidedText(person.fullName, Qt::ElideRight, int(textWidth));
    if (subtitle.isEmpty()) {
        painter->drawText(QRectF(textLeft, card.top(), textWidth, card.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, title);
    } else {
        painter->drawText(QRectF(textLeft, card.top() + 14, textWidth, titleMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, title);
        const QFont subtitleFont = AppTheme::current().font(13);
        painter->setFont(subtitleFont);
        painter->setPen(scheme.onSurfaceVariant);
        const QFontMetrics metrics(subtitleFont);
        painter->drawText(
            QRectF(textLeft, card.top() + 16 + titleMetrics.height(), textWidth, metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(subtitle, Qt::ElideRight, int(textWidth)));
    }
    painter->restore();
}
