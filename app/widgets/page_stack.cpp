/*
 * Keeps pages in a QStackedWidget whose last index is the top one. Pushing and popping both make
 * that index current, and the static helpers find the stack by walking up a widget's parents.
 */
#include "widgets/page_stack.h"

PageStack::PageStack(QWidget* parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("pageStack"));
}

void PageStack::push(QWidget* page)
{
    setCurrentIndex(addWidget(page));
}

bool PageStack::pop()
{
    if (count() <= 1) {
        return false;
    }
    QWidget* page = widget(count() - 1);
    removeWidget(page);
    page->hide();
    // removeWidget leaves the page a child of the stack, so it is unparented here. deleteLater
    // rather than delete lets a slot of the page that asked for the pop finish first.
    page->setParent(nullptr);
    page->deleteLater();
    setCurrentIndex(count() - 1);
    emit popped();
    return true;
}

bool PageStack::closePage(QWidget* widget)
{
    QWidget* page = top();
    if (!page || !widget || (widget != page && !page->isAncestorOf(widget))) {
        return false;
    }
    return pop();
}

QWidget* PageStack::top() const
{
    return count() > 0 ? widget(count() - 1) : nullptr;
}

PageStack* PageStack::of(QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* stack = qobject_cast<PageStack*>(w)) {
            return stack;
        }
    }
    return nullptr;
}

bool PageStack::closeOwn(QWidget* page)
{
    PageStack* stack = of(page);
    return stack && stack->closePage(page);
}

void PageStack::pushOver(QWidget* from, QWidget* page)
{
    if (PageStack* stack = of(from)) {
        stack->push(page);
    } else {
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->show();
    }
}
