#include "widgets/scroll_page.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

ScrollPage::Column ScrollPage::column(QWidget* parent, const QMargins& margins, int spacing)
{
    QScrollArea* scroll = area(parent, {});
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    scroll->setWidget(page);
    return {scroll, page, layout};
}

QScrollArea* ScrollPage::area(QWidget* parent, const QString& name)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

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
