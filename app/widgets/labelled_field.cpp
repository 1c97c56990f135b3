/*
 * Adds a caption and then its input to the caller's column and returns the input, so the order of
 * calls is the order on the form. The caption gets no object name and is not handed back.
 * typedNumberOrZero() reads such a line's number again.
 */
#include "widgets/labelled_field.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "utils/turkish_format.h"
#include "widgets/link_choice.h"

QLineEdit* addLabelledLine(QBoxLayout* column, QWidget* parent, const QString& label,
                           const char* name)
{
    column->addWidget(new QLabel(label, parent));
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    column->addWidget(field);
    return field;
}

LinkChoice* addLabelledChoice(QBoxLayout* column, QWidget* parent, const QString& label,
                              const char* name)
{
    column->addWidget(new QLabel(label, parent));
    auto* choice = new LinkChoice(QLatin1String(name), parent);
    column->addWidget(choice);
    return choice;
}

LinkChoice* addOptionalChoice(QBoxLayout* column, QWidget* parent, const QString& label,
                              const char* name)
{
    LinkChoice* choice = addLabelledChoice(column, parent, label, name);
    choice->setNoneText(QStringLiteral("—"));
    return choice;
}

QPlainTextEdit* addLabelledText(QBoxLayout* column, QWidget* parent, const QString& label,
                                const char* name, int lines)
{
    column->addWidget(new QLabel(label, parent));
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    // The height is worked out once, from the font the box has now: with a line spacing of 17,
    // three lines give 3 * 17 + 16 = 67 px.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 16);
    column->addWidget(box);
    return box;
}

double typedNumberOrZero(const QLineEdit* field)
{
    // A typed 0 and an unreadable text give the same result, so the caller cannot tell them apart
    // here.
    return TurkishFormat::parseAmount(field->text()).value_or(0);
}
