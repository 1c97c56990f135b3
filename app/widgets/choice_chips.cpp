#include "widgets/choice_chips.h"

#include <QButtonGroup>
#include <QLayout>
#include <QPushButton>

QButtonGroup* addChoiceChips(QLayout* row, QWidget* parent, int count,
                             const std::function<QString(int)>& labelOf, const QString& namePrefix)
{
    auto* group = new QButtonGroup(parent);
    for (int id = 0; id < count; ++id) {
        auto* chip = new QPushButton(labelOf(id), parent);
        chip->setObjectName(namePrefix + QString::number(id));
        chip->setCheckable(true);
        chip->setProperty("variant", QStringLiteral("chip"));
        group->addButton(chip, id);
        row->addWidget(chip);
    }
    return group;
}
