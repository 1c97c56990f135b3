/*
 * Paints the three kinds of row in the risk list: a summary card, a category heading and an item
 * card. sizeHint and paint both read the kind from the model's KindRole, and the fixed offsets in
 * paint rely on the height sizeHint gave for that kind. Texts, counts, category and severity come
 * from the index's roles, so the delegate keeps no state between rows.
 */
#include "screens/analytics/risk_list_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "screens/analytics/risk_list_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "widgets/elided_text.h"
#include "widgets/tile_painter.h"

namespace {

// Taken off the bottom of the card inside its own row, so the row heights already include the gap.
constexpr int kRiskCardGap = 8;
constexpr int kDotSize = 10;
// Room between the cards and the scroll bar.
constexpr int kRiskRightInset = 8;

// Fills a path instead of drawing a rounded rectangle, so no outline appears and the painter's pen
// and brush stay as they were.
void fillCard(QPainter* painter, const QRect& rect, const QColor& color)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), 12, 12);
    painter->fillPath(path, color);
}

}  // namespace

RiskListDelegate::RiskListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Whatever is neither summary nor heading gets the item height, matching the final else in paint.
QSize RiskListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto kind = RiskListModel::Kind(index.data(RiskListModel::KindRole).toInt());
    const int height = kind == RiskListModel::Kind::summary   ? kSummaryHeight
                       : kind == RiskListModel::Kind::heading ? kHeadingHeight
                                                              : kItemHeight;
    // The list lays its rows over the viewport's width; the width asked here is only a floor.
    return {1, height};
}

void RiskListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const auto kind = RiskListModel::Kind(index.data(RiskListModel::KindRole).toInt());
    const QString title = index.data(Qt::DisplayRole).toString();
    const QString reason = index.data(RiskListModel::ReasonRole).toString();
    // Paired with the restore at the end. No branch returns early, so pen, font and render hints
    // do not leak into the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect rect = option.rect;

    if (kind == RiskListModel::Kind::summary) {
        // A single critical item is enough to turn the whole summary card red; with none it takes
        // the theme's container colours.
        const bool critical = index.data(RiskListModel::CriticalRole).toInt() > 0;
        // A row 400 wide gives a card 392 wide, the other 8 staying free beside the scroll bar.
        const QRect cardRect = rect.adjusted(0, 0, -kRiskRightInset, -kRiskCardGap);
        fillCard(painter, cardRect, critical ? Shade::red50 : theme.scheme.primaryContainer);
        const QColor iconColor = critical ? Shade::red700 : theme.scheme.onPrimaryContainer;
        painter->drawPixmap(cardRect.left() + 16, cardRect.center().y() - 16,
                            MaterialIcons::pixmap(QStringLiteral("warning_amber"), iconColor, 32));
        // 16 margin, 32 icon and 16 gap make 64.
        const int textLeft = cardRect.left() + 64;
        const int textWidth = cardRect.right() - 16 - textLeft;
        const QColor ink = critical ? Shade::grey900 : theme.scheme.onPrimaryContainer;
        painter->setPen(ink);
        painter->setFont(theme.titleMedium());
        // Without a reason the title is centred over the full card height. With one, the title
        // takes 12 to 36 below the card's top and the reason 36 to 58.
        if (reason.isEmpty()) {
            painter->drawText(QRect(textLeft, cardRect.top(), textWidth, cardRect.height()),
                              Qt::AlignVCenter | Qt::AlignLeft, title);
        } else {
            painter->drawText(QRect(textLeft, cardRect.top() + 12, textWidth, 24),
                              Qt::AlignVCenter | Qt::AlignLeft, title);
            painter->setPen(Shade::red700);
            painter->setFont(theme.font(14, 600));
            painter->drawText(QRect(textLeft, cardRect.top() + 36, textWidth, 22),
                              Qt::AlignVCenter | Qt::AlignLeft, reason);
        }
    } else if (kind == RiskListModel::Kind::heading) {
        const auto category = RiskCategory(index.data(RiskListModel::CategoryRole).toInt());
        // The heading's content sits 8 lower than its row, which sets it apart from the card
        // above.
        const QRect line = rect.adjusted(4, 8, 0, 0);
        painter->drawPixmap(line.left(), line.center().y() - 10,
                            MaterialIcons::pixmap(RiskCenterService::categoryIcon(category),
                                                  theme.scheme.onSurface, 20));
        QFont bold = theme.font(15, 700);
        painter->setFont(bold);
        painter->setPen(theme.scheme.onSurface);
        const int labelLeft = line.left() + 28;
        // Measured with the same bold font that draws the title, because the second text is placed
        // right after it. A title 100 wide gets a box of 102, and the next text starts at 106,
        // leaving 4 between them.
        const int labelWidth = QFontMetrics(bold).horizontalAdvance(title);
        painter->drawText(QRect(labelLeft, line.top(), labelWidth + 2, line.height()),
                          Qt::AlignVCenter | Qt::AlignLeft, title);
        painter->setFont(theme.font(14));
        painter->setPen(theme.scheme.onSurfaceVariant);
        painter->drawText(QRect(labelLeft + labelWidth + 6, line.top(), 80, line.height()),
                          Qt::AlignVCenter | Qt::AlignLeft, reason);
    } else {
        const auto severity = RiskSeverity(index.data(RiskListModel::SeverityRole).toInt());
        // One colour serves both the dot and the reason line, so the two agree on the severity.
        const QColor color = RiskListModel::severityColor(severity);
        const QRect cardRect = rect.adjusted(0, 0, -kRiskRightInset, -kRiskCardGap);
        QColor background = theme.cardBackground;
        if (option.state & QStyle::State_MouseOver) {
            background = theme.scheme.surfaceContainerHigh;
        }
        fillCard(painter, cardRect, background);
        TilePainter::dot(
            painter,
            QRect(cardRect.left() + 16, cardRect.center().y() - kDotSize / 2, kDotSize, kDotSize),
            color);
        // 16 margin, 10 dot and 14 gap put the text 40 from the card's left edge.
        const int textLeft = cardRect.left() + 16 + kDotSize + 14;
        // Worked out from the right edge, so the arrow keeps its place and the text absorbs
        // changes in width. QRect::right() is left + width - 1: a card 392 wide at 0 puts the
        // arrow at 355 and leaves 307 for the text.
        const int arrowLeft = cardRect.right() - 16 - 20;
        const int textWidth = arrowLeft - 8 - textLeft;
        // Title and reason stack without overlap, at 8 to 30 and 30 to 50 below the card's top.
        // Both are elided, so a long text stops before the arrow.
        drawElidedText(painter, QRect(textLeft, cardRect.top() + 8, textWidth, 22), title,
                       theme.font(14, 600), theme.scheme.onSurface);
        drawElidedText(painter, QRect(textLeft, cardRect.top() + 30, textWidth, 20), reason,
                       theme.font(13), color);
        painter->drawPixmap(arrowLeft, cardRect.center().y() - 10,
                            MaterialIcons::pixmap(QStringLiteral("chevron_right"),
                                                  theme.scheme.onSurfaceVariant, 20));
    }
    painter->restore();
}
