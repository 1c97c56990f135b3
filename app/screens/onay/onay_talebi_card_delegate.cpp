#include "screens/onay/onay_talebi_card_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "models/onay_talebi.h"
#include "screens/onay/onay_talebi_texts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/elided_lines.h"

namespace {

constexpr int kOnayPadding = 14;
constexpr int kOnayBadge = 40;

QRectF onayCardOf(const QRect& rowRect)
{
    return QRectF(rowRect).adjusted(0, OnayTalebiCardDelegate::kGap, 0,
                                    -OnayTalebiCardDelegate::kGap);
}

}  // namespace

OnayTalebiCardDelegate::OnayTalebiCardDelegate(RequestAt requestAt, QObject* parent)
    : QStyledItemDelegate(parent), m_requestAt(std::move(requestAt))
{}

QSize OnayTalebiCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const OnayTalebi* talep = m_requestAt(index);
    const bool tall = talep && !talep->aciklama.isEmpty();
    return {option.rect.width(), (tall ? kTallCardHeight : kCardHeight) + 2 * kGap};
}

void OnayTalebiCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const OnayTalebi* talep = m_requestAt(index);
    if (!talep) {
        return;
    }
    const auto& theme = AppTheme::current();
    const auto& scheme = theme.scheme;
    const QColor color = OnayTalebiTexts::stateColor(talep->durum);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = onayCardOf(option.rect);
    QPainterPath outline;
    outline.addRoundedRect(card, 12, 12);
    const bool hovered =
        (option.state & QStyle::State_MouseOver) && (index.flags() & Qt::ItemIsEnabled);
    painter->fillPath(outline, hovered ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow);

    const QRectF badge(card.left() + kOnayPadding, card.center().y() - kOnayBadge / 2.0, kOnayBadge,
                       kOnayBadge);
    QColor badgeFill = color;
    badgeFill.setAlphaF(0.15);
    painter->setPen(Qt::NoPen);
    painter->setBrush(badgeFill);
    painter->drawEllipse(badge);
    const int iconSize = 22;
    painter->drawPixmap(
        QRectF(badge.center().x() - iconSize / 2.0, badge.center().y() - iconSize / 2.0, iconSize,
               iconSize)
            .toRect(),
        MaterialIcons::pixmap(OnayTalebiTexts::kindIcon(talep->tur), color, iconSize));

    // The state pill at the end.
    const QFont pillFont = theme.font(11, 700);
    const QFontMetrics pillMetrics(pillFont);
    const QString stateText = onayDurumuLabel(talep->durum);
    const qreal pillWidth = pillMetrics.horizontalAdvance(stateText) + 20;
    const qreal pillHeight = pillMetrics.height() + 8;
    const QRectF pill(card.right() - kOnayPadding - pillWidth, card.center().y() - pillHeight / 2,
                      pillWidth, pillHeight);
    QColor pillFill = color;
    pillFill.setAlphaF(0.12);
    QPainterPath pillPath;
    pillPath.addRoundedRect(pill, pillHeight / 2, pillHeight / 2);
    painter->fillPath(pillPath, pillFill);
    painter->setFont(pillFont);
    painter->setPen(color);
    painter->drawText(pill, Qt::AlignCenter, stateText);

    const qreal textLeft = badge.right() + 14;
    const qreal textWidth = pill.left() - 12 - textLeft;
    const QFont titleFont = theme.font(15, 600);
    const QFontMetrics titleMetrics(titleFont);
    const QFont subtitleFont = theme.font(13);
    const QFontMetrics subtitleMetrics(subtitleFont);
    const int subtitleLines = talep->aciklama.isEmpty() ? 1 : 2;
    const qreal block = titleMetrics.height() + 4 + subtitleLines * subtitleMetrics.height();
    qreal top = card.center().y() - block / 2;
    painter->setFont(titleFont);
    painter->setPen(scheme.onSurface);
    painter->drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(index.siblingAtColumn(0).data().toString(),
                                              Qt::ElideRight, int(textWidth)));
    top += titleMetrics.height() + 4;
    painter->setFont(subtitleFont);
    painter->setPen(scheme.onSurfaceVariant);
    for (const QString& line : elidedLines(index.siblingAtColumn(1).data().toString(), subtitleFont,
                                           int(textWidth), subtitleLines)) {
        painter->drawText(QRectF(textLeft, top, textWidth, subtitleMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, line);
        top += subtitleMetrics.height();
    }
    painter->restore();
}
