#include "widgets/push_then_reload.h"

#include <QPointer>

#include "widgets/page_stack.h"
#include "widgets/still_shown.h"

void pushThenReload(QWidget* from, QWidget* page, std::function<void()> reload)
{
    const QPointer<QWidget> self(from);
    QObject::connect(page, &QObject::destroyed, from, [self, reload = std::move(reload)] {
        // A read only refreshes `from`: it is due in a window kept in the tray as well.
        if (isStillPlaced(self)) {
            reload();
        }
    });
    PageStack::pushOver(from, page);
}
