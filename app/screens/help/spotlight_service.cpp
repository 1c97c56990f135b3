#include "screens/help/spotlight_service.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

#include "screens/help/spotlight_overlay.h"
#include "services/timer_source.h"
#include "widgets/spotlight_registry.h"
#include "widgets/spotlight_target.h"

namespace {

struct Search {
    QPointer<QWidget> context;
    QString message;
    QString key;
    int attempts = 0;
};

struct Scroll {
    QPointer<QScrollBar> bar;
    int to;
    QPointer<QPropertyAnimation> slide;
};

// Where each scroll bar round `control` has to go for the control to sit in the middle of
// every scroll area that holds it, innermost first.
QList<Scroll> centringScrolls(QWidget* control)
{
    QList<Scroll> scrolls;
    QList<std::pair<QScrollBar*, int>> from;
    for (QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(control)) {
            continue;
        }
        // The inner areas already stand where they go, so the outer ones measure the control
        // where it will be.
        const QPoint centre =
            control->mapTo(area->widget(), QPoint(control->width() / 2, control->height() / 2));
        const QSize view = area->viewport()->size();
        for (auto [bar, value] :
             {std::pair{area->horizontalScrollBar(), centre.x() - view.width() / 2},
              std::pair{area->verticalScrollBar(), centre.y() - view.height() / 2}}) {
            const int to = std::clamp(value, bar->minimum(), bar->maximum());
            if (to != bar->value()) {
                from.append({bar, bar->value()});
                bar->setValue(to);
                scrolls.append({bar, to});
            }
        }
    }
    for (const auto& [bar, value] : from) {
        bar->setValue(value);
    }
    return scrolls;
}

void spotlight(const std::shared_ptr<Search>& search, const QPointer<SpotlightTarget>& target)
{
    if (!target || !target->isMounted()) {
        return;
    }
    QWidget* control = target->control();
    QWidget* window = control->window();
    new SpotlightOverlay(QRect(control->mapTo(window, QPoint(0, 0)), control->size()),
                         search->message, window);
}

void attempt(const std::shared_ptr<Search>& search)
{
    SpotlightTarget* found = SpotlightRegistry::find(search->key);
    if (!found) {
        if (++search->attempts < SpotlightService::kAttempts) {
            TimerSource::instance().start(SpotlightService::kRetryMs,
                                          [search] { attempt(search); });
        }
        return;
    }
    if (!search->context) {
        return;
    }
    const QPointer<SpotlightTarget> target(found);
    // A page shown a moment ago may still wait for its layout; measure it laid out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (!target || !target->isMounted()) {
        return;
    }
    QList<Scroll> scrolls = centringScrolls(found->control());
    if (scrolls.isEmpty()) {
        spotlight(search, target);
        return;
    }
    for (Scroll& scroll : scrolls) {
        scroll.slide = new QPropertyAnimation(scroll.bar, "value", scroll.bar);
        scroll.slide->setDuration(SpotlightService::kScrollMs);
        scroll.slide->setEndValue(scroll.to);
        scroll.slide->setEasingCurve(QEasingCurve::InOutCubic);
        scroll.slide->start(QAbstractAnimation::DeleteWhenStopped);
    }
    TimerSource::instance().start(SpotlightService::kScrollMs, [search, target, scrolls] {
        // The slide may lag its clock by a frame; it ends here, at its final place.
        for (const Scroll& scroll : scrolls) {
            if (scroll.slide) {
                scroll.slide->stop();
            }
            if (scroll.bar) {
                scroll.bar->setValue(scroll.to);
            }
        }
        spotlight(search, target);
    });
}

}  // namespace

void SpotlightService::show(QWidget* context, const QString& message, const QString& key)
{
    attempt(std::make_shared<Search>(Search{context, message, key}));
}
