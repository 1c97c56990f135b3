/*
 * Draws a worker's row as a card from the model's role data, and turns a score into a string of
 * stars. Painting works inwards from both ends: ground and leading badge first, then the trailing
 * text, then the trailing icon, and the name and subtitle get the room left between. One right
 * edge runs through these steps and each moves it left by what it used, so their order decides the
 * layout.
 */
#include "widgets/worker_rows.h"

#include <QPainter>

#include <algorithm>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/cari_badge.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kMaxStars = 5;
constexpr int kWorkerTrailingIcon = 22;

}  // namespace

namespace WorkerRows {

QString stars(int score)
{
    // Clamping keeps both repeat counts from going negative: a score of 7 gives five filled stars
    // and none hollow, -2 gives none filled and five hollow.
    const int filled = std::clamp(score, 0, kMaxStars);
    return QString(filled, QChar(0x2605)) + QString(kMaxStars - filled, QChar(0x2606));
}

}  // namespace WorkerRows

WorkerRowDelegate::WorkerRowDelegate(SelectedId selected, QObject* parent)
    : PersonCardDelegate(std::move(selected), WorkerRows::IdRole, Highlight::tinted, parent)
{}

void WorkerRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const auto& theme = AppTheme::current();
    const auto& scheme = theme.scheme;

    // The font and pen set below are undone by the restore at the end, so they don't leak into
    // whatever the view paints next.
    painter->save();
    const Card card = paintGround(painter, option, index);
    const QString name = index.data(Qt::DisplayRole).toString();
    const QColor own = index.data(WorkerRows::ColorRole).value<QColor>();
    const QString leadIcon = index.data(WorkerRows::LeadIconRole).toString();
    if (leadIcon.isEmpty()) {
        CariBadge::paint(painter, card.badge, own, name);
    } else {
        TilePainter::lead(painter, card.badge, leadIcon, own, false, false);
    }

    qreal textRight = card.rect.right() - kPadding;
    const QString trailing = index.data(WorkerRows::TrailingRole).toString();
    const QColor trailingTone = index.data(WorkerRows::TrailingColorRole).value<QColor>();
    // A row that sets no trailing colour reads back as an invalid QColor; the theme's text colour
    // then serves both the text and the icon.
    const QColor tone = trailingTone.isValid() ? trailingTone : scheme.onSurface;
    if (!trailing.isEmpty() && index.data(WorkerRows::TrailingBadgeRole).toBool()) {
        const QRectF label =
            TilePainter::badge(painter, card.rect, textRight, trailing, tone, theme.font(12, 700));
        textRight = label.left() - 10;
    } else if (!trailing.isEmpty()) {
        const QFont font = theme.font(15, 700);
        const int width = QFontMetrics(font).horizontalAdvance(trailing);
        painter->setFont(font);
        painter->setPen(tone);
        painter->drawText(QRectF(textRight - width, card.rect.top(), width, card.rect.height()),
                          Qt::AlignRight | Qt::AlignVCenter, trailing);
        // A text 40 wide moves the edge 52 left, which leaves a gap of 12 before the icon or the
        // name.
        textRight -= width + 12;
    }
    const QString trailingIcon = index.data(WorkerRows::TrailingIconRole).toString();
    if (!trailingIcon.isEmpty()) {
        const QRectF mark(textRight - kWorkerTrailingIcon,
                          card.rect.center().y() - kWorkerTrailingIcon / 2.0, kWorkerTrailingIcon,
                          kWorkerTrailingIcon);
        painter->drawPixmap(mark.topLeft(),
                            MaterialIcons::pixmap(trailingIcon, tone, kWorkerTrailingIcon));
        textRight = mark.left() - 12;
    }

    paintTexts(painter, card, textRight, name, index.data(WorkerRows::SubtitleRole).toString());
    painter->restore();
}
