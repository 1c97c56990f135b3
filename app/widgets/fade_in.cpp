/*
 * Wraps one child and plays its entrance: the first showEvent starts the animation, and each value
 * goes through setProgress to the opacity effect and to place, which offsets the child. The child
 * must not be null, as the constructor uses it at once.
 */
#include "widgets/fade_in.h"

#include <QEvent>
#include <QVariantAnimation>

#include <cmath>

#include "widgets/exposed_opacity_effect.h"

FadeIn::FadeIn(QWidget* child, int durationMs, QWidget* parent)
    : QWidget(parent),
      m_child(child),
      m_effect(new ExposedOpacityEffect(child, this)),
      m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("fadeIn"));
    m_child->setParent(this);
    // Transparent from the start, so that no paint before the first animation value shows the
    // child opaque.
    m_effect->setOpacity(0);
    m_child->setGraphicsEffect(m_effect);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setProgress(value.toDouble()); });
    // A scroll area asks the policy, not the widget, whether the height follows the width.
    QSizePolicy policy = m_child->sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize FadeIn::sizeHint() const
{
    return m_child->sizeHint();
}

QSize FadeIn::minimumSizeHint() const
{
    return m_child->minimumSizeHint();
}

bool FadeIn::hasHeightForWidth() const
{
    return true;
}

int FadeIn::heightForWidth(int width) const
{
    // This widget claims height-for-width even for a child without it; such a child gets its
    // hinted height at any width.
    return m_child->hasHeightForWidth() ? m_child->heightForWidth(width)
                                        : m_child->sizeHint().height();
}

bool FadeIn::event(QEvent* event)
{
    // The child's layout changed: whatever holds this one measures it again.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
    }
    return QWidget::event(event);
}

void FadeIn::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        m_animation->start();
    }
}

void FadeIn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void FadeIn::setProgress(double value)
{
    m_progress = value;
    m_effect->setOpacity(value);
    // Once opaque the child draws faster without the effect.
    m_effect->setEnabled(value < 1.0);
    place();
}

void FadeIn::place()
{
    // The shift falls from 14 to 0: at progress 0.5 it is (1 - 0.5) * 14 = 7 pixels. The child
    // keeps its full height, so its lowest pixels are clipped meanwhile.
    const int shift = static_cast<int>(std::lround((1.0 - m_progress) * 14.0));
    m_child->setGeometry(0, shift, width(), height());
}
