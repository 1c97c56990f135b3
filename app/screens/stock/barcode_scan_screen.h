#pragma once

#include <functional>

#include "widgets/shell_page.h"

class QLineEdit;

// Reads one barcode. This desktop has no camera, so the page keeps its notice and takes a
// code typed, or typed by a USB hand scanner, into its field: Enter answers the trimmed code
// and closes the page. Going back answers nothing.
class BarcodeScanScreen : public ShellPage {
    Q_OBJECT
public:
    explicit BarcodeScanScreen(const QString& title, QWidget* parent = nullptr);

    QLineEdit* codeField() const { return m_field; }

    // Pushes the page over `context`'s page stack; `onCode` runs with the code read once the
    // page has closed, while `context` is still there. Returns the page, or null without a
    // stack.
    static BarcodeScanScreen* open(QWidget* context, const QString& title,
                                   std::function<void(const QString&)> onCode);

signals:
    // The code read, after the page has been taken off its stack and from inside the field's
    // key press: a handler that opens a dialog connects queued (as open() does).
    void codeRead(const QString& code);

private:
    void answer();

    QLineEdit* m_field;
};
