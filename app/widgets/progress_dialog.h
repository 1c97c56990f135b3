#pragma once

#include <QPointer>

#include "widgets/cut_corner_dialog.h"

class QLabel;
class TextNotifier;

// The modal "please wait" of long work: a spinner and the caller's message, which it follows.
// No title and no buttons; only the caller closes it, with finish().
class ProgressDialog : public CutCornerDialog {
    Q_OBJECT
public:
    explicit ProgressDialog(TextNotifier* message, QWidget* parent = nullptr);

    QString text() const;
    void finish() { QDialog::done(QDialog::Accepted); }

    void reject() override;  // Esc does not dismiss it

private:
    QLabel* m_label;
    QPointer<TextNotifier> m_message;
};
