/*
 * Lets a caller open a page without knowing whether a page stack surrounds it.
 */
#include "screens/projects/show_page.h"

#include <QWidget>

#include "widgets/page_stack.h"

void showPage(QWidget* from, QWidget* page)
{
    if (PageStack* stack = PageStack::of(from)) {
        stack->push(page);
    } else {
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->show();
    }
}
