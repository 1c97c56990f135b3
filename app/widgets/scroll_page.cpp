#include "widgets/scroll_page.h"

#include <QApplication>
#include <QScrollArea>
#include <QWidget>

void ScrollPage::replace(QScrollArea* scroll, QWidget* page)
{
    QWidget* old = scroll->takeWidget();
    scroll->setWidget(page);
    if (!old) {
        return;
    }
    // The outermost dialog open now: its loop ends first, then the click that opened it.
    QWidget* dialog = QApplication::activeModalWidget();
    while (dialog && dialog->parentWidget() && dialog->parentWidget()->window()->isModal()) {
        dialog = dialog->parentWidget()->window();
    }
    if (dialog) {
        QObject::connect(dialog, &QObject::destroyed, old, &QObject::deleteLater);
    } else {
        old->deleteLater();
    }
}
