/*
 * Builds a bold 28-pixel label from a copy of its own font, keeping the family.
 */
#include "widgets/figure_label.h"

#include <QLabel>

QLabel* figureLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont big = label->font();
    big.setPixelSize(28);
    big.setBold(true);
    label->setFont(big);
    return label;
}
