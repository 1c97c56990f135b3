#include "widgets/reason_page.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "widgets/hint_label.h"

ReasonPage reasonPage(QWidget* parent, const QString& reasonName, QWidget* button)
{
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    // The stretches hold the reason and its button together in the page's middle.
    column->addStretch();
    QLabel* reason = centredLabel({}, reasonName, page);
    reason->setWordWrap(true);
    column->addWidget(reason);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch();
    return {page, reason};
}
