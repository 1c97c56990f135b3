#include "widgets/choice_wheel.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QWheelEvent>

namespace {

// Hands the wheel to the nearest scroll area around `choice` that still scrolls that way.
void scrollAround(QWidget* choice, const QWheelEvent& wheel)
{
    for (QWidget* up = choice->parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(up);
        if (!area) {
            if (up->isWindow()) {
                return;
            }
            continue;
        }
        QWidget* viewport = area->viewport();
        const QPointF at = viewport->mapFromGlobal(wheel.globalPosition());
        QWheelEvent passed(at, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(),
                           wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted(),
                           wheel.source(), wheel.pointingDevice());
        // A scroll bar at its end leaves the wheel to the area around it.
        passed.ignore();
        QCoreApplication::sendEvent(viewport, &passed);
        if (passed.isAccepted() || area->isWindow()) {
            return;
        }
    }
}

}  // namespace

void ChoiceWheel::install(QApplication& application)
{
    static QPointer<ChoiceWheel> installed;
    if (!installed) {
        installed = new ChoiceWheel(&application);
        application.installEventFilter(installed);
    }
}

bool ChoiceWheel::isChoice(const QWidget* widget)
{
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

bool ChoiceWheel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::Polish) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !isChoice(widget)) {
        return false;
    }
    if (type == QEvent::Polish) {
        // The wheel gives no focus; a focus policy the screen chose otherwise stays.
        if (widget->focusPolicy() == Qt::WheelFocus) {
            widget->setFocusPolicy(Qt::StrongFocus);
        }
        return false;
    }
    if (widget->hasFocus()) {
        return false;
    }
    scrollAround(widget, *static_cast<QWheelEvent*>(event));
    // The choice never sees it, nor does anything under the area that took it.
    return true;
}
