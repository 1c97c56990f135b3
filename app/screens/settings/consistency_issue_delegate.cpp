/*
 * Paints issue cards, measures their height and turns clicks on the painted button into
 * fixRequested. The button is no widget: paint draws it where fixRect says and editorEvent tests
 * clicks against the same rectangle, so the two can't drift apart. Likewise sizeHint and paint
 * share textWidth and the font sizes, since a detail wrapped at another width would not fit the
 * height measured for it. The card's content comes from the model's roles; the delegate's own
 * changing state is the ring angle, moved from outside by advanceRing.
 */
#include "screens/settings/consistency_issue_delegate.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

#include "screens/settings/consistency_issue_model.h"
#include "theme/app_theme.h"
#include "widgets/elided_text.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kIssuePadding = 14;
constexpr int kIssueDot = 10;
constexpr int kIssueDotGap = 12;
constexpr int kIssueLineGap = 4;
constexpr int kIssueTitleSize = 15;
constexpr int kIssueDetailSize = 13;
// A detail longer than this gets up to three lines, a shorter one a single line.
constexpr int kIssueShortDetail = 50;
constexpr int kIssueLongLines = 3;

// Goes by the number of characters, not by pixels: a detail of up to 50 is cut with an ellipsis if
// the card is too narrow, a longer one is returned whole for paint to wrap. sizeHint has to use
// the same limit.
QString detailShown(const QString& detail, const QFontMetrics& metrics, int width)
{
    if (detail.size() <= kIssueShortDetail) {
        return metrics.elidedText(detail, Qt::ElideRight, width);
    }
    return detail;
}

}  // namespace

ConsistencyIssueDelegate::ConsistencyIssueDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), m_view(view)
{}

// QRect::right() is left + width - 1, hence the + 1. In a 400×80 row at the origin the button
// covers x 298 to 385, leaving exactly 14 pixels on the right, and y 23 to 54.
QRect ConsistencyIssueDelegate::fixRect(const QRect& rowRect)
{
    return {rowRect.right() - kIssuePadding - kFixWidth + 1, rowRect.center().y() - kFixHeight / 2,
            kFixWidth, kFixHeight};
}

// A 400 wide card leaves 400 - 28 - 10 - 12 = 350 for text, and 254 with a button, which takes its
// 88 plus a gap of 8. The floor of 80 keeps the width positive in narrow views: 200 with a button
// would give 54.
int ConsistencyIssueDelegate::textWidth(int width, bool hasFix) const
{
    int text = width - 2 * kIssuePadding - kIssueDot - kIssueDotGap;
    if (hasFix) {
        text -= kFixWidth + 8;
    }
    return std::max(text, 80);
}

QSize ConsistencyIssueDelegate::sizeHint(const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    // The detail's height depends on the wrap width, so the viewport's real width is used where
    // there is a view.
    const int width = m_view ? m_view->viewport()->width() : option.rect.width();
    const int text = textWidth(width, index.data(ConsistencyIssueModel::HasFixRole).toBool());
    const QFontMetrics titleMetrics(theme.font(kIssueTitleSize, 600));
    const QFontMetrics detailMetrics(theme.font(kIssueDetailSize));
    const QString detail = index.data(ConsistencyIssueModel::DetailRole).toString();
    int detailHeight = detailMetrics.height();
    if (detail.size() > kIssueShortDetail) {
        // The rectangle's height of 10000 only leaves room for the text to wrap freely. The result
        // is the wrapped height, raised to three lines when the text needs fewer.
        detailHeight = std::max(
            detailMetrics.boundingRect(QRect(0, 0, text, 10000), Qt::TextWordWrap, detail).height(),
            detailMetrics.height() * kIssueLongLines);
    }
    const int height = 2 * kIssuePadding + titleMetrics.height() + kIssueLineGap + detailHeight +
                       2 * TilePainter::kGap;
    // Never below 60, the button's 32 plus padding above and below.
    return {width, std::max(height, kFixHeight + 2 * kIssuePadding)};
}

void ConsistencyIssueDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    painter->save();
    const QRectF card = TilePainter::ground(painter, option);
    const bool hasFix = index.data(ConsistencyIssueModel::HasFixRole).toBool();
    const auto severity =
        ConsistencyIssueSeverity(index.data(ConsistencyIssueModel::SeverityRole).toInt());
    const QFont titleFont = theme.font(kIssueTitleSize, 600);
    const QFont detailFont = theme.font(kIssueDetailSize);
    const QFontMetrics titleMetrics(titleFont);
    const int left = int(card.left()) + kIssuePadding;
    const int top = int(card.top()) + kIssuePadding;

    // Centred on the title line, not on the card: with a title 20 high the dot starts 5 below its
    // top.
    TilePainter::dot(
        painter,
        QRectF(left, top + (titleMetrics.height() - kIssueDot) / 2.0, kIssueDot, kIssueDot),
        ConsistencyIssueModel::severityColor(severity));

    const int textLeft = left + kIssueDot + kIssueDotGap;
    const int width = textWidth(option.rect.width(), hasFix);
    drawElidedText(painter, QRect(textLeft, top, width, titleMetrics.height()),
                   index.data().toString(), titleFont, theme.scheme.onSurface);
    painter->setFont(detailFont);
    painter->setPen(theme.scheme.onSurfaceVariant);
    const QFontMetrics detailMetrics(detailFont);
    const int detailTop = top + titleMetrics.height() + kIssueLineGap;
    const QString detail = index.data(ConsistencyIssueModel::DetailRole).toString();
    // The rectangle ends at the card's bottom edge, so text that doesn't fit is clipped there and
    // can't run into the next card.
    painter->drawText(QRect(textLeft, detailTop, width, int(card.bottom()) - detailTop),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      detailShown(detail, detailMetrics, width));

    if (hasFix) {
        const QRect button = fixRect(option.rect);
        if (index.data(ConsistencyIssueModel::RunningRole).toBool()) {
            const QRectF ring(button.center().x() - kRingSize / 2.0,
                              button.center().y() - kRingSize / 2.0, kRingSize, kRingSize);
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(theme.scheme.primary, 2, Qt::SolidLine, Qt::RoundCap));
            // drawArc counts in sixteenths of a degree, anticlockwise. The negated start makes the
            // ring turn clockwise as the angle grows, and a span of 270 leaves a quarter open.
            painter->drawArc(ring, -m_ringAngle * 16, 270 * 16);
        } else {
            // The hover state belongs to the whole row, so the tint appears wherever the pointer
            // is over it.
            if (option.state & QStyle::State_MouseOver) {
                painter->setBrush(withAlpha(theme.scheme.primary, 0.08));
                painter->setPen(Qt::NoPen);
                painter->drawRoundedRect(button, kFixHeight / 2.0, kFixHeight / 2.0);
            }
            painter->setFont(theme.font(14, 600));
            painter->setPen(theme.scheme.primary);
            painter->drawText(button, Qt::AlignCenter, QStringLiteral("Düzelt"));
        }
    }
    painter->restore();
}

bool ConsistencyIssueDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                           const QStyleOptionViewItem& option,
                                           const QModelIndex& index)
{
    // The press is consumed as well, so the view doesn't go on to select the row; the signal waits
    // for the release. While a fix runs, clicks on the button are still swallowed but emit
    // nothing. Other mouse buttons and clicks elsewhere on the card go to the base class.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (index.data(ConsistencyIssueModel::HasFixRole).toBool() &&
            mouse->button() == Qt::LeftButton &&
            fixRect(option.rect).contains(mouse->position().toPoint())) {
            if (event->type() == QEvent::MouseButtonRelease &&
                !index.data(ConsistencyIssueModel::RunningRole).toBool()) {
                emit fixRequested(index.row());
            }
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
