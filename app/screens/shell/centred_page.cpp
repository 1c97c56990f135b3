#include "screens/shell/centred_page.h"

#include <QHBoxLayout>
#include <QWidget>

QWidget* centredPage(QWidget* content, int maxWidth)
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    content->setMaximumWidth(maxWidth);
    layout->addStretch();
    layout->addWidget(content, 1);
    layout->addStretch();
    return page;
}
