#pragma once

#include "widgets/cut_corner_dialog.h"

class QLabel;

// "Kurtarma Kodunuz": the recovery code, shown once, to copy or write down. It closes only
// through its button (or Esc), never by a click beside it.
class RecoveryCodeDialog : public CutCornerDialog {
    Q_OBJECT
public:
    explicit RecoveryCodeDialog(const QString& code, QWidget* parent = nullptr);

    // Shows the dialog and waits until it is closed.
    static void showCode(const QString& code, QWidget* parent);

    QString code() const;

private:
    QLabel* m_code;
};
