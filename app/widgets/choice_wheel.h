#pragma once

#include <QObject>

class QApplication;
class QWidget;

// A choice box (a combo box, a spin box, a date or time field) takes the mouse wheel only while
// it has the keyboard focus: a wheel turned over it while the user scrolls a long form scrolls
// the form and changes nothing. Such a box takes the focus by a click or the Tab key, never by
// the wheel. Installed once for the whole application.
class ChoiceWheel : public QObject {
    Q_OBJECT
public:
    static void install(QApplication& application);

    // Whether `widget` is a choice box this rule covers.
    static bool isChoice(const QWidget* widget);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
