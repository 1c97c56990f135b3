/*
 * Puts the radio button and its grey note into the column as two separate entries, and hands back
 * only the button.
 */
#include "widgets/radio_choice.h"

#include <QBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "widgets/hint_label.h"

QRadioButton* addRadioChoice(QBoxLayout* column, QWidget* parent, const QString& title,
                             const QString& explanation, const QString& name, int below)
{
    auto* radio = new QRadioButton(title, parent);
    radio->setObjectName(name);
    column->addWidget(radio);
    QLabel* note = hintLabel(explanation, parent);
    // The 24 px indent clears the mark.
    note->setContentsMargins(24, 0, 0, below);
    column->addWidget(note);
    return radio;
}
