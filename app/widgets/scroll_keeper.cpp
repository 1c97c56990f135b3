#include "widgets/scroll_keeper.h"

#include <QAbstractItemView>
#include <QScrollBar>

namespace {

const char* const kFollowerName = "keptScrollFollower";
const char* const kPlaceProperty = "keptScrollPlace";

// Whether the last row has its place: a list laid out in batches places it last.
bool lastRowPlaced(const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    const int rows = model ? model->rowCount(view->rootIndex()) : 0;
    return rows == 0 || !view->visualRect(model->index(rows - 1, 0, view->rootIndex())).isEmpty();
}

// Takes `place` again each time the range grows, while the scroll is still where it was put.
void follow(QAbstractItemView* view, QScrollBar* bar, int place)
{
    auto* follower = new QObject(bar);
    follower->setObjectName(QString::fromLatin1(kFollowerName));
    follower->setProperty(kPlaceProperty, place);
    QObject::connect(bar, &QScrollBar::rangeChanged, follower,
                     [view, bar, follower, place, shown = bar->value()]() mutable {
                         // Unless the user scrolled meanwhile: the place is theirs then.
                         if (bar->value() == shown) {
                             bar->setValue(place);
                             shown = bar->value();
                             if (shown != place && !lastRowPlaced(view)) {
                                 return;
                             }
                         }
                         // Done: a later change keeps the scroll it finds.
                         follower->setObjectName(QString());
                         follower->deleteLater();
                     });
}

}  // namespace

void keepScrollThrough(QAbstractItemView* view, const std::function<void()>& change)
{
    QScrollBar* bar = view->verticalScrollBar();
    int place = bar->value();
    // A change while an earlier one is still being followed keeps that one's place.
    if (QObject* earlier = bar->findChild<QObject*>(QString::fromLatin1(kFollowerName),
                                                    Qt::FindDirectChildrenOnly)) {
        place = earlier->property(kPlaceProperty).toInt();
        delete earlier;
    }
    change();
    view->doItemsLayout();
    bar->setValue(place);
    if (bar->value() != place && !lastRowPlaced(view)) {
        follow(view, bar, place);
    }
}
