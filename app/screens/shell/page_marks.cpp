/*
 * Draws a row of page marks and animates the change from one to another. setCurrent records the
 * old and the new index and restarts an animation from 0 to 1, whose ticks store the progress and
 * ask for a repaint. paintEvent works out widths and colours from that progress and the two
 * indexes alone.
 */
#include "screens/shell/page_marks.h"

#include <QPainter>
#include <QVariantAnimation>

#include "theme/app_theme.h"
#include "theme/material_shades.h"

namespace {

constexpr int kDot = 8;
constexpr int kBar = 24;
constexpr int kGap = 8;
constexpr int kAnimationMs = 200;

QColor mix(const QColor& from, const QColor& to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

}  // namespace

PageMarks::PageMarks(int count, QWidget* parent)
    : QWidget(parent), m_count(count), m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("pageMarks"));
    // One bar plus a dot and a gap for each other page: three pages need 24 + 2 * 16 = 56 px. The
    // width can stay fixed because the two moving shares add up to 1.
    setFixedSize(kBar + (count - 1) * (kDot + kGap), kDot);
    m_animation->setDuration(kAnimationMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
}

void PageMarks::setCurrent(int index)
{
    if (index == m_current) {
        return;
    }
    // Saved before m_current is overwritten, as paintEvent needs both.
    m_previous = m_current;
    m_current = index;
    m_progress = 0;
    m_animation->stop();
    m_animation->start();
    update();
}

void PageMarks::paintEvent(QPaintEvent*)
{
    const QColor primary = AppTheme::current().scheme.primary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    double x = 0;
    for (int i = 0; i < m_count; ++i) {
        // How much of the bar this mark has: growing for the new page, shrinking for the old.
        double share = 0;
        // Tested before m_previous: at first both are 0 and the mark must get the full share.
        if (i == m_current) {
            share = m_progress;
        } else if (i == m_previous) {
            share = 1 - m_progress;
        }
        // A share of 0.25 gives 8 + 16 * 0.25 = 12 px.
        const double width = kDot + (kBar - kDot) * share;
        painter.setBrush(mix(Shade::grey400, primary, share));
        painter.drawRoundedRect(QRectF(x, 0, width, kDot), kDot / 2.0, kDot / 2.0);
        x += width + kGap;
    }
}
