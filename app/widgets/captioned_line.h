#pragma once

class QBoxLayout;
class QLineEdit;
class QString;
class QWidget;

// A line field under its caption, the caption its buddy, 4 px apart in a column of their own
// added to `into` with `stretch`; the field, named `name`, shows `hint` while empty.
QLineEdit* addCaptionedLine(QBoxLayout* into, QWidget* parent, const char* name,
                            const QString& caption, const QString& hint, int stretch = 0);
