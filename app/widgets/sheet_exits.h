#pragma once

#include <QObject>
#include <QPointer>

class QBoxLayout;
class QDialog;
class QToolButton;
class QWidget;

// The ways out of a sheet of choices (a PDF or a report ready, a tool's result) besides its
// choices: a close button ("Kapat"), Esc, and a click beside the sheet. The sheet takes the
// keyboard when it opens, so that Esc works at once, and it never holds its window: the window
// may be closed while the sheet is up, and the sheet goes with it.
class SheetExits : public QObject {
    Q_OBJECT
public:
    // The sheet's close button, named "sheetClose", for the sheet to place; the other exits are
    // watched from now on.
    static QToolButton* closeButton(QDialog* sheet);
    // The same at the right end of `row`.
    static QToolButton* addTo(QDialog* sheet, QBoxLayout* row);
    // Shows `sheet` over its window without blocking it; it deletes itself when closed.
    static void show(QDialog* sheet);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SheetExits(QDialog* sheet);
    void watchWindow();
    void takeKeyboard();

    QDialog* m_sheet;
    QPointer<QWidget> m_window;
};
