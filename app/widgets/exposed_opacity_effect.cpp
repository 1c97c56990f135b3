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
    QPixmap picture(exposed.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    m_widget->render(&picture, QPoint(), QRegion(exposed), QWidget::DrawChildren);
    painter->save();
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->drawPixmap(exposed.topLeft(), picture);
    painter->restore();
}
