/*
 * Makes checkable chips, adds them to a layout and ties them into one button group. The counting
 * form only turns its ids and labels into a list and leaves the building to the list form.
 */
#include "widgets/choice_chips.h"

#include <QButtonGroup>
#include <QLayout>
#include <QPushButton>

#include "theme/plain_text_style.h"

QButtonGroup* addChoiceChips(QLayout* row, QWidget* parent, int count,
                             const std::function<QString(int)>& labelOf, const QString& namePrefix)
{
    QList<std::pair<int, QString>> chips;
    for (int id = 0; id < count; ++id) {
        chips.append({id, labelOf(id)});
    }
    return addChoiceChips(row, parent, chips, namePrefix);
}

QButtonGroup* addChoiceChips(QLayout* row, QWidget* parent,
                             const QList<std::pair<int, QString>>& chips, const QString& namePrefix)
{
    // A QButtonGroup is exclusive from the start, so checking one chip unchecks the other; no chip
    // is checked here, which leaves the first choice to the caller.
    auto* group = new QButtonGroup(parent);
    for (const auto& [id, label] : chips) {
        auto* chip = new QPushButton(PlainTextStyle::buttonText(label), parent);
        chip->setObjectName(namePrefix + QString::number(id));
        chip->setCheckable(true);
        chip->setProperty("variant", QStringLiteral("chip"));
        group->addButton(chip, id);
        row->addWidget(chip);
    }
    return group;
}
