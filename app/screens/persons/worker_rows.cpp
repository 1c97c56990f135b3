/*
 * Paints a row as a rounded card with a badge on the left, optional trailing text and icon on the
 * right, and a title over a subtitle in between. The content comes from the index's roles, while
 * the highlighted row is found by asking a callback for the selected id at paint time. paint()
 * works inwards from the right edge, moving textRight past each trailing part, so the title and
 * subtitle have to be measured last. A separate helper turns a score into a row of stars.
 */
#include "screens/persons/worker_rows.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "screens/cari/cari_badge.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kWorkerRowPadding = 14;
constexpr int kWorkerBadgeRadius = 20;
constexpr int kMaxStars = 5;
constexpr int kWorkerTrailingIcon = 22;

}  // namespace

namespace WorkerRows {

// The result has five characters whatever the score, because it is clamped first: 3 gives three
// filled and two hollow stars, 7 gives five filled, and -2 gives five hollow. Without the clamp a
// score above five would make the second count negative.
QString stars(int score)
{
    const int filled = std::clamp(score, 0, kMaxStars);
    return QString(filled, QChar(0x2605)) + QString(kMaxStars - filled, QChar(0x2606));
}

}  // namespace WorkerRows

WorkerRowDelegate::WorkerRowDelegate(SelectedId selected, QObject* parent)
    : QStyledItemDelegate(parent), m_selected(std::move(selected))
{}

// The height includes a gap above and below the card, which paint() takes off again; the two must
// change together. The width is nominal, as paint() uses the width of option.rect.
QSize WorkerRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {1, kCardHeight + 2 * kGap};
}

void WorkerRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const auto& theme = AppTheme::current();
    const auto& scheme = theme.scheme;
    // The callback may be unset, which counts as nothing selected.
    const std::optional<qint64> selected = m_selected ? m_selected() : std::nullopt;
    const bool highlighted = selected && *selected == index.data(WorkerRows::IdRole).toLongLong();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(option.rect).adjusted(0, kGap, 0, -kGap);
    QPainterPath outline;
    outline.addRoundedRect(card, 12, 12);
    const bool hovered = option.state & QStyle::State_MouseOver;
    QColor fill = hovered ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow;
    // Checked after the hover colour, so a highlighted row keeps its fill under the mouse.
    if (highlighted) {
        fill = scheme.primaryContainer;
    }
    painter->fillPath(outline, fill);

    const QString name = index.data(Qt::DisplayRole).toString();
    const QRectF badge(card.left() + kWorkerRowPadding, card.center().y() - kWorkerBadgeRadius,
                       2 * kWorkerBadgeRadius, 2 * kWorkerBadgeRadius);
    const QColor own = index.data(WorkerRows::ColorRole).value<QColor>();
    const QString leadIcon = index.data(WorkerRows::LeadIconRole).toString();
    // Without a lead icon the badge is painted from the row's name and colour instead.
    if (leadIcon.isEmpty()) {
        CariBadge::paint(painter, badge, own, name);
    } else {
        TilePainter::lead(painter, badge, leadIcon, own, false, false);
    }

    // textRight is the right limit for whatever is drawn next. On a card from 0 to 400 it starts
    // at 386; a plain trailing text 60 wide moves it to 314, and an icon then spans 292 to 314 and
    // moves it to 280. The title starts at 68, which leaves it 212.
    qreal textRight = card.right() - kWorkerRowPadding;
    const QString trailing = index.data(WorkerRows::TrailingRole).toString();
    const QColor trailingTone = index.data(WorkerRows::TrailingColorRole).value<QColor>();
    // As a badge, the text's width is known only from the rectangle that the painter helper
    // returns, so the limit is taken from its left edge.
    if (!trailing.isEmpty() && index.data(WorkerRows::TrailingBadgeRole).toBool()) {
        const QRectF label = TilePainter::badge(
            painter, card, textRight, trailing,
            trailingTone.isValid() ? trailingTone : scheme.onSurface, theme.font(12, 700));
        textRight = label.left() - 10;
    } else if (!trailing.isEmpty()) {
        const QFont font = theme.font(15, 700);
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(trailing);
        painter->setFont(font);
        const QColor tone = index.data(WorkerRows::TrailingColorRole).value<QColor>();
        painter->setPen(tone.isValid() ? tone : scheme.onSurface);
        painter->drawText(QRectF(textRight - width, card.top(), width, card.height()),
                          Qt::AlignRight | Qt::AlignVCenter, trailing);
        textRight -= width + 12;
    }
    // The icon stands left of the trailing text when there is one, otherwise at the card's
    // padding, and shares the text's colour.
    const QString trailingIcon = index.data(WorkerRows::TrailingIconRole).toString();
    if (!trailingIcon.isEmpty()) {
        const QRectF mark(textRight - kWorkerTrailingIcon,
                          card.center().y() - kWorkerTrailingIcon / 2.0, kWorkerTrailingIcon,
                          kWorkerTrailingIcon);
        painter->drawPixmap(
            mark.topLeft(),
            MaterialIcons::pixmap(trailingIcon,
                                  trailingTone.isValid() ? trailingTone : scheme.onSurface,
                                  kWorkerTrailingIcon));
        textRight = mark.left() - 12;
    }

    const qreal textLeft = badge.right() + 14;
    // Both lines are elided to this width, so a long name ends in an ellipsis before it reaches
    // the trailing parts.
    const int textWidth = int(textRight - textLeft);
    const QFont titleFont = theme.font(16, 700);
    const QFontMetrics titleMetrics(titleFont);
    const QFont subtitleFont = theme.font(13);
    const QFontMetrics subtitleMetrics(subtitleFont);
    painter->setFont(titleFont);
    painter->setPen(highlighted ? scheme.onPrimaryContainer : scheme.onSurface);
    painter->drawText(QRectF(textLeft, card.top() + 12, textWidth, titleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(name, Qt::ElideRight, textWidth));
    painter->setFont(subtitleFont);
    painter->setPen(scheme.onSurfaceVariant);
    // Placed from the title font's height, 2 pixels below the title's box, so a change of the
    // title font moves the subtitle with it.
    painter->drawText(QRectF(textLeft, card.top() + 14 + titleMetrics.height(), textWidth,
                             subtitleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      subtitleMetrics.elidedText(index.data(WorkerRows::SubtitleRole).toString(),
                                                 Qt::ElideRight, textWidth));
    // Pairs with the save() above and gives the painter back without this row's font, pen and
    // render hint. An early return added in between would have to restore too.
    painter->restore();
}
