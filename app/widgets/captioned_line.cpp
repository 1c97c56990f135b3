/*
 * Builds a caption and its line field as one column and hands back the field for the caller to
 * read.
 */
#include "widgets/captioned_line.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

QLineEdit* addCaptionedLine(QBoxLayout* into, QWidget* parent, const char* name,
                            const QString& caption, const QString& hint, int stretch)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* label = new QLabel(caption, parent);
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(hint);
    label->setBuddy(field);
    column->addWidget(label);
    column->addWidget(field);
    // `into` takes over the column, while the label and the field belong to `parent`.
    into->addLayout(column, stretch);
    return field;
}
