/*
 * Draws each list row as a slice of a larger box, so that a head and the tiles under it look like
 * one continuous card. `sizeHint` and `paint` read the same kind and last-in-group roles and share
 * the height constants: the gap or foot that one adds to a row, the other leaves free around the
 * head or tile. Changing a height in only one of them shifts the contents or breaks the joins
 * between rows.
 */
#include "screens/servis/teknisyen_dagilim_delegate.h"

#include <QFontMetricsF>
#include <QPainter>

#include "screens/servis/teknisyen_dagilim_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "widgets/pill_badge.h"
#include "widgets/tile_painter.h"

namespace {

using Kind = TeknisyenDagilimModel::Kind;

constexpr qreal kRadius = 12;
constexpr int kInset = 10;
constexpr int kBadge = 32;
const QColor kTileGrey(0xF3, 0xF4, 0xF6);
const QColor kOutlineGrey(0xD0, 0xD4, 0xD9);

// An index without the role yields 0, which is `unassignedHead`, the first enumerator.
Kind kindOf(const QModelIndex& index)
{
    return static_cast<Kind>(index.data(TeknisyenDagilimModel::KindRole).toInt());
}

// The part of a box or card that falls in `row`: rounded only where the group begins or ends.
void drawGroupGround(QPainter* painter, const QRectF& row, bool first, bool last,
                     const QColor& fill, const QColor& edge)
{
    // An open side is pushed 24 px past the row, beyond the 12 px corner radius, and the clip cuts
    // it off there. A middle row from y 100 to 160 draws a shape from 76 to 184, so only its
    // straight side edges show and join those of the neighbouring rows.
    QRectF shape = row;
    if (!first) {
        shape.setTop(row.top() - 2 * kRadius);
    }
    if (!last) {
        shape.setBottom(row.bottom() + 2 * kRadius);
    }
    painter->save();
    painter->setClipRect(row);
    painter->setPen(QPen(edge, 1));
    painter->setBrush(fill);
    // The half-pixel inset keeps the 1 px outline wholly inside the clip; without it the outer
    // half of the line would be cut away.
    painter->drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter->restore();
}

}  // namespace

QSize TeknisyenDagilimDelegate::sizeHint(const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const Kind kind = kindOf(index);
    const bool last = index.data(TeknisyenDagilimModel::LastInGroupRole).toBool();
    int height = 0;
    switch (kind) {
    case Kind::unassignedHead:
        height = kHeadHeight;
        break;
    case Kind::workerHead:
        // The gap belongs to the head's own row, above the card: 12 + 48 = 60 px.
        height = kGroupGap + kHeadHeight;
        break;
    case Kind::unassignedTile:
    case Kind::workerTile:
        // The last tile's row also holds the bottom margin of its card, 60 + 8 = 68 px.
        height = kTileHeight + (last ? kGroupFoot : 0);
        break;
    }
    return {option.rect.width(), height};
}

void TeknisyenDagilimDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const Kind kind = kindOf(index);
    const bool last = index.data(TeknisyenDagilimModel::LastInGroupRole).toBool();
    const QString title = index.data().toString();
    const QString subtitle = index.data(TeknisyenDagilimModel::SubtitleRole).toString();
    // The painter is shared with the rows drawn afterwards, so each of the three exits below has
    // to restore it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QRectF row = option.rect;

    if (kind == Kind::unassignedHead) {
        // The bottom is left open because the model adds this head only when at least one tile
        // follows.
        drawGroupGround(painter, row, true, false, Shade::amber50, Shade::amber500);
        const QRectF icon(row.left() + 14, row.center().y() - 11, 22, 22);
        painter->drawPixmap(icon.toRect(), MaterialIcons::pixmap(QStringLiteral("warning_amber"),
                                                                 Shade::amber900, 22));
        painter->setFont(theme.font(14, 600));
        painter->setPen(Shade::amber900);
        // The text starts 14 + 22 + 10 = 46 px from the row's left edge, just past the icon.
        painter->drawText(row.adjusted(icon.right() - row.left() + 10, 0, -14, 0),
                          Qt::AlignLeft | Qt::AlignVCenter, title);
        painter->restore();
        return;
    }

    if (kind == Kind::workerHead) {
        // Leaves the gap unpainted; from here on `row` is only the 48 px head, and everything is
        // centred on that.
        row.setTop(row.top() + kGroupGap);
        // Idleness is recognised by the subtitle text, so this literal must match the one in the
        // model. An idle worker has no tiles, so the head closes its own card at the bottom.
        const bool idle = subtitle == QStringLiteral("Boşta");
        drawGroupGround(painter, row, true, idle, theme.cardBackground, theme.edge);
        const QRectF badge(row.left() + 14, row.center().y() - kBadge / 2.0, kBadge, kBadge);
        TilePainter::dot(painter, badge,
                         QColor::fromRgba(static_cast<QRgb>(
                             index.data(TeknisyenDagilimModel::ColorRole).toLongLong())));
        painter->setPen(Qt::white);
        painter->setFont(theme.font(14, 700));
        painter->drawText(badge, Qt::AlignCenter,
                          index.data(TeknisyenDagilimModel::InitialRole).toString());

        const QFont loadFont = theme.font(12, 600);
        // The load is measured first because the name gets the room that is left: a text 30 px
        // wide makes a box 50 px wide.
        const qreal loadWidth = QFontMetricsF(loadFont).horizontalAdvance(subtitle) + 20;
        const QRectF load(row.right() - 14 - loadWidth, row.center().y() - 12, loadWidth, 24);
        if (idle) {
            painter->setFont(loadFont);
            painter->setPen(theme.scheme.onSurfaceVariant);
            painter->drawText(load, Qt::AlignRight | Qt::AlignVCenter, subtitle);
        } else {
            paintPillBadge(painter, load, subtitle, Shade::teal600, Qt::white, loadFont);
        }
        painter->setPen(option.palette.text().color());
        painter->setFont(theme.font(15, 600));
        // Keeps 12 px after the badge and 8 px before the load. With the badge ending at 46 and
        // the load starting at 246, the name gets 180 px, from 58 to 238, and is elided beyond
        // that.
        const QRectF name(badge.right() + 12, row.top(), load.left() - badge.right() - 20,
                          row.height());
        painter->drawText(
            name, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(painter->font()).elidedText(title, Qt::ElideRight, name.width()));
        // The line separates the head from its tiles, so an idle card goes without it.
        if (!idle) {
            painter->setPen(QPen(theme.edge, 1));
            painter->drawLine(QPointF(row.left() + 1, row.bottom() - 0.5),
                              QPointF(row.right() - 1, row.bottom() - 0.5));
        }
        painter->restore();
        return;
    }

    // A request tile, white in the amber box, light grey in a worker's card.
    const bool unassigned = kind == Kind::unassignedTile;
    drawGroupGround(painter, row, false, last, unassigned ? Shade::amber50 : theme.cardBackground,
                    unassigned ? Shade::amber500 : theme.edge);
    // Taking the foot off again keeps the tiles equal: 60 - 8 = 52 px for an ordinary one, 68 - 16
    // = 52 px for the last.
    QRectF tile = row.adjusted(kInset, 4, -kInset, -4 - (last ? kGroupFoot : 0));
    const bool urgent = index.data(TeknisyenDagilimModel::UrgentRole).toBool();
    const bool hovered = option.state & QStyle::State_MouseOver;
    QColor ground = unassigned ? QColor(Qt::white) : kTileGrey;
    if (hovered) {
        ground = ground.darker(104);
    }
    painter->setPen(QPen(urgent ? Shade::red700 : kOutlineGrey, urgent ? 1.4 : 1));
    painter->setBrush(ground);
    painter->drawRoundedRect(tile, 10, 10);

    const QRectF wrench(tile.left() + 12, tile.center().y() - 11, 22, 22);
    painter->drawPixmap(wrench.toRect(),
                        MaterialIcons::pixmap(QStringLiteral("build"),
                                              urgent ? Shade::red700 : Shade::teal600, 22));
    const QRectF chevron(tile.right() - 30, tile.center().y() - 10, 20, 20);
    painter->drawPixmap(chevron.toRect(), MaterialIcons::pixmap(QStringLiteral("chevron_right"),
                                                                theme.scheme.onSurfaceVariant, 20));
    const qreal left = wrench.right() + 12;
    // Both text lines end 8 px before the chevron and are elided to this width.
    const qreal width = chevron.left() - 8 - left;
    const QFont titleFont = theme.font(14, 600);
    const QFont subtitleFont = theme.font(12);
    painter->setFont(titleFont);
    painter->setPen(Shade::grey900);
    // The two lines take 8 to 30 and 30 to 50 px of the 52 px tile, so a larger font or a third
    // line needs a higher `kTileHeight`.
    painter->drawText(QRectF(left, tile.top() + 8, width, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetricsF(titleFont).elidedText(title, Qt::ElideRight, width));
    painter->setFont(subtitleFont);
    painter->setPen(Shade::grey700);
    painter->drawText(QRectF(left, tile.top() + 30, width, 20), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetricsF(subtitleFont).elidedText(subtitle, Qt::ElideRight, width));
    painter->restore();
}
