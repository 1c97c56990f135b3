#include "widgets/exposed_opacity_effect.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

ExposedOpacityEffect::ExposedOpacityEffect(QWidget* widget, QObject* parent)
    : QGraphicsEffect(parent), m_widget(widget)
{}

void ExposedOpacityEffect::setOpacity(double opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == m_opacity) {
        return;
    }
    m_opacity = opacity;
    if (m_opacity >= 1.0) {
        // Opaque for good: the picture is not needed any more.
        m_picture = QPixmap();
    }
    update();
}

void ExposedOpacityEffect::draw(QPainter* painter)
{
    if (!m_widget || m_opacity >= 1.0) {
        drawSource(painter);
        return;
    }
    if (m_opacity <= 0.0) {
        return;
    }
    // Qt clips the effect's painting to what is being painted, in device pixels; one pixel
    // more on each side covers the rounding of a fractional scale.
    QRect exposed = m_widget->rect();
    const QRegion clip = painter->paintEngine() ? painter->paintEngine()->systemClip() : QRegion();
    if (!clip.isEmpty()) {
        const QRect mapped = painter->deviceTransform().inverted().mapRect(clip.boundingRect());
        exposed &= mapped.adjusted(-1, -1, 1, 1);
    }
    if (exposed.isEmpty()) {
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    // One picture for every frame of a fade, grown as needed: a new one each frame cost a
    // page-sized allocation whose pages the kernel first had to clear.
    const QSize pixels = exposed.size() * ratio;
    if (m_picture.devicePixelRatio() != ratio || m_picture.width() < pixels.width() ||
        m_picture.height() < pixels.height()) {
        m_picture = QPixmap(pixels.expandedTo(m_picture.size()));
        m_picture.setDevicePixelRatio(ratio);
    }
    {
        QPainter clear(&m_picture);
        clear.setCompositionMode(QPainter::CompositionMode_Source);
        clear.fillRect(QRect(QPoint(0, 0), exposed.size()), Qt::transparent);
    }
    m_widget->render(&m_picture, QPoint(), QRegion(exposed), QWidget::DrawChildren);
    painter->save();
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->drawPixmap(QRectF(exposed), m_picture, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter->restore();
}
