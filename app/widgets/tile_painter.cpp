#include "widgets/tile_painter.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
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

QRectF TilePainter::ground(QPainter* painter, const QStyleOptionViewItem& option)
{
    const auto& scheme = AppTheme::current().scheme;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(option.rect).adjusted(0, kGap, 0, -kGap);
    QPainterPath outline;
    outline.addRoundedRect(card, kTileCorner, kTileCorner);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillPath(outline, hovered ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow);
    return card;
}

QRectF TilePainter::leadRect(const QRectF& card)
{
    return {card.left() + kPadding, card.center().y() - kLeadRadius, 2.0 * kLeadRadius,
            2.0 * kLeadRadius};
}

void TilePainter::lead(QPainter* painter, const QRectF& lead, const QString& icon,
                       const QColor& color, bool selecting, bool selected)
{
    if (selecting) {
        QStyleOptionButton box;
        box.rect = QRect(int(lead.center().x()) - 10, int(lead.center().y()) - 10, 20, 20);
        box.state = QStyle::State_Enabled | (selected ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, painter);
        return;
    }
    QColor tint = color;
    tint.setAlphaF(0.15);
    painter->setPen(Qt::NoPen);
    painter->setBrush(tint);
    painter->drawEllipse(lead);
    painter->drawPixmap(lead.center() - QPointF(kIconSize / 2.0, kIconSize / 2.0),
                        MaterialIcons::pixmap(icon, color, kIconSize));
}

QPixmap TilePainter::leadBadge(const QString& icon, const QColor& color, int size, int iconSize,
                               qreal dpr)
{
    if (iconSize <= 0) {
        iconSize = size / 2;
    }
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = color;
    tint.setAlphaF(0.15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(QRectF(0, 0, size, size));
    const qreal inset = (size - iconSize) / 2.0;
    painter.drawPixmap(QPointF(inset, inset), MaterialIcons::pixmap(icon, color, iconSize));
    return pixmap;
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
    if (!text.isEmpty()) {
        painter.setPen(ink);
        painter.setFont(font);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    }
    return pixmap;
}

QRectF TilePainter::badge(QPainter* painter, const QRectF& card, qreal right, const QString& label,
                          const QColor& color, const QFont& font, qreal tint)
{
    const QFontMetrics metrics(font);
    const qreal width = metrics.horizontalAdvance(label) + 16;
    const QRectF badge(right - width, card.center().y() - metrics.height() / 2.0 - 3, width,
                       metrics.height() + 6);
    QColor ground = color;
    ground.setAlphaF(tint);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ground);
    painter->drawRoundedRect(badge, 6, 6);
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(badge, Qt::AlignCenter, label);
    return badge;
}

void TilePainter::texts(QPainter* painter, const QRectF& card, qreal left, qreal right,
                        const QString& title, const QString& subtitle, int titleWeight)
{
    const auto& theme = AppTheme::current();
    const qreal width = right - left;
    const QFont titleFont = theme.font(kTitleSize, titleWeight);
    const QFontMetrics titleMetrics(titleFont);
    const QFont subtitleFont = theme.font(kSubtitleSize);
    const QFontMetrics subtitleMetrics(subtitleFont);
    const qreal block = subtitle.isEmpty()
                            ? titleMetrics.height()
                            : titleMetrics.height() + kLineGap + subtitleMetrics.height();
    const qreal top = card.center().y() - block / 2.0;
    painter->setFont(titleFont);
    painter->setPen(theme.scheme.onSurface);
    painter->drawText(QRectF(left, top, width, titleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(title, Qt::ElideRight, int(width)));
    if (subtitle.isEmpty()) {
        return;
    }
    painter->setFont(subtitleFont);
    painter->setPen(theme.scheme.onSurfaceVariant);
    painter->drawText(
        QRectF(left, top + titleMetrics.height() + kLineGap, width, subtitleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        subtitleMetrics.elidedText(subtitle, Qt::ElideRight, int(width)));
}

qreal TilePainter::figure(QPainter* painter, const QRectF& card, qreal right, const QString& text)
{
    const QFont font = AppTheme::current().font(14, 600);
    const int width = QFontMetrics(font).horizontalAdvance(text);
    painter->setFont(font);
    painter->setPen(AppTheme::current().scheme.onSurface);
    painter->drawText(QRectF(right - width, card.top(), width, card.height()),
                      Qt::AlignRight | Qt::AlignVCenter, text);
    return right - width;
}
