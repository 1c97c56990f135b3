#include "screens/cari/cari_list_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "screens/cari/cari_badge.h"
#include "screens/cari/cari_list_model.h"
#include "theme/app_theme.h"

namespace {

constexpr int kPadding = 14;
constexpr int kBadgeRadius = 20;
constexpr int kDot = 10;

}  // namespace

CariListDelegate::CariListDelegate(SelectedId selected, QObject* parent)
    : QStyledItemDelegate(parent), m_selected(std::move(selected))
{}

QSize CariListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The card takes the view's width, whatever it is now.
    return {1, kCardHeight + 2 * kGap};
}

void CariListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const auto& theme = AppTheme::current();
    const auto& scheme = theme.scheme;
    const std::optional<qint64> selected = m_selected ? m_selected() : std::nullopt;
    const bool highlighted =
        selected && *selected == index.data(CariListModel::IdRole).toLongLong();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(option.rect).adjusted(0, kGap, 0, -kGap);
    QPainterPath outline;
    outline.addRoundedRect(card, 12, 12);
    const bool hovered = option.state & QStyle::State_MouseOver;
    QColor fill = hovered ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow;
    if (highlighted) {
        fill = scheme.secondaryContainer;
    }
    painter->fillPath(outline, fill);
    if (highlighted) {
        painter->setPen(QPen(scheme.primary, 1.5));
        painter->drawPath(outline);
    }

    const QString name = index.data(Qt::DisplayRole).toString();
    const QRectF badge(card.left() + kPadding, card.center().y() - kBadgeRadius, 2 * kBadgeRadius,
                       2 * kBadgeRadius);
    CariBadge::paint(painter, badge, index.data(CariListModel::ColorRole).value<QColor>(), name);

    qreal textRight = card.right() - kPadding;
    const QColor dot = index.data(CariListModel::DotRole).value<QColor>();
    if (dot.isValid()) {
        const QRectF mark(card.right() - kPadding - kDot, card.center().y() - kDot / 2.0, kDot,
                          kDot);
        painter->setPen(Qt::NoPen);
        painter->setBrush(dot);
        painter->drawEllipse(mark);
        textRight = mark.left() - 12;
    }

    const qreal textLeft = badge.right() + 14;
    const int textWidth = int(textRight - textLeft);
    const QFont titleFont = theme.font(16, 700);
    const QFontMetrics titleMetrics(titleFont);
    const QFont subtitleFont = theme.font(13);
    const QFontMetrics subtitleMetrics(subtitleFont);
    painter->setFont(titleFont);
    painter->setPen(scheme.onSurface);
    painter->drawText(QRectF(textLeft, card.top() + 12, textWidth, titleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(name, Qt::ElideRight, textWidth));
    painter->setFont(subtitleFont);
    painter->setPen(scheme.onSurfaceVariant);
    painter->drawText(QRectF(textLeft, card.top() + 14 + titleMetrics.height(), textWidth,
                             subtitleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      subtitleMetrics.elidedText(index.data(CariListModel::SubtitleRole).toString(),
                                                 Qt::ElideRight, textWidth));
    painter->restore();
}
