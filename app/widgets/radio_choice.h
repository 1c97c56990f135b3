#pragma once

class QBoxLayout;
class QRadioButton;
class QString;
class QWidget;

// One answer of a group of radio buttons: the button named `name` showing `title`, and under it
// `explanation` in the small grey type, set in to start under the title rather than the mark,
// `below` px over what follows; both added to `column`.
QRadioButton* addRadioChoice(QBoxLayout* column, QWidget* parent, const QString& title,
                             const QString& explanation, const QString& name, int below = 0);
