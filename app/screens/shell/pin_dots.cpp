/*
 * Paints a fixed row of round marks from one stored count, which setFilled limits to the number of
 * marks before asking for a repaint.
 */
#include "screens/shell/pin_dots.h"

#include <QPainter>

#include <algorithm>

#include "theme/app_theme.h"

namespace {

constexpr int kDot = 16;
constexpr int kGap = 16;

}  // namespace

PinDots::PinDots(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pinDots"));
    // The extra 4 px leave 2 px on each side for the outline, which straddles the circle's edge:
    // 64 + 48 + 4 = 116 px wide.
    setFixedSize(kCount * kDot + (kCount - 1) * kGap + 4, kDot + 4);
}

void PinDots::setFilled(int filled)
{
    m_filled = std::clamp(filled, 0, int(kCount));
    update();
}

void PinDots::paintEvent(QPaintEvent*)
{
    const QColor primary = AppTheme::current().scheme.primary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < kCount; ++i) {
        const QRectF dot(2 + i * (kDot + kGap), 2, kDot, kDot);
        painter.setPen(QPen(primary, 2));
        painter.setBrush(i < m_filled ? QBrush(primary) : QBrush(Qt::NoBrush));
        painter.drawEllipse(dot);
    }
}
