#include "widgets/form_errors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QWidget>

#include "theme/app_theme.h"
#include "widgets/snack_bar.h"
#include "widgets/text_colour.h"

namespace {

// A label's line above the field and a message's line under it stay in sight with it.
int marginFor(const QWidget* field)
{
    return 2 * field->fontMetrics().height() + 8;
}

// Where the field stands in its window: the highest first, then the leftmost.
bool standsBefore(const QWidget* a, const QWidget* b)
{
    const QPoint pa = a->mapTo(a->window(), QPoint(0, 0));
    const QPoint pb = b->mapTo(b->window(), QPoint(0, 0));
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
}

}  // namespace

namespace FormErrors {

QWidget* revealFirst(const QList<QWidget*>& fieldsInError)
{
    // A message just shown above a field moves it: the pages are laid out before measuring.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget* first = nullptr;
    for (QWidget* field : fieldsInError) {
        if (field && field->isVisibleTo(field->window()) &&
            (!first || standsBefore(field, first))) {
            first = field;
        }
    }
    if (!first) {
        return nullptr;
    }
    // Inner scroll areas first, so that the outer one sees where the field has come to.
    for (QWidget* w = first->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (area && area->widget() && area->widget()->isAncestorOf(first)) {
            const int margin = marginFor(first);
            area->ensureWidgetVisible(first, margin, margin);
        }
    }
    first->setFocus(Qt::OtherFocusReason);
    return first;
}

QLabel* message(const char* name, QWidget* parent, bool wraps, const QColor& color, int pixelSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(wraps);
    setTextColour(label, color.isValid() ? color : AppTheme::current().scheme.error, pixelSize);
    label->hide();
    return label;
}

bool refuse(QWidget* page, const QString& message, const QList<QWidget*>& fieldsInError)
{
    SnackBar::show(page, message);
    revealFirst(fieldsInError);
    return false;
}

}  // namespace FormErrors
