#pragma once

class LinkChoice;
class QBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;

// A form's field under its plain label, both added to `column`: the label, then the field
// named `name`.
QLineEdit* addLabelledLine(QBoxLayout* column, QWidget* parent, const QString& label,
                           const char* name);
// The same for the choice of a linked record.
LinkChoice* addLabelledChoice(QBoxLayout* column, QWidget* parent, const QString& label,
                              const char* name);
// A choice that may be left empty, shown as "—".
LinkChoice* addOptionalChoice(QBoxLayout* column, QWidget* parent, const QString& label,
                              const char* name);
// The same for a plain text box `lines` lines high.
QPlainTextEdit* addLabelledText(QBoxLayout* column, QWidget* parent, const QString& label,
                                const char* name, int lines);
// The number typed in `field` as parseAmount reads it, checked before saving; an empty or
// unreadable field is 0.
double typedNumberOrZero(const QLineEdit* field);
