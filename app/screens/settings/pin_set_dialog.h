#pragma once

#include <optional>

#include "widgets/cut_corner_dialog.h"

class QLabel;
class QLineEdit;

// "4 haneli PIN belirle": the new PIN twice, digits only. "Kaydet" closes only on a PIN of
// four characters typed the same twice; otherwise the reason stays on the dialog in red.
class PinSetDialog : public CutCornerDialog {
    Q_OBJECT
public:
    explicit PinSetDialog(QWidget* parent = nullptr);

    QString pin() const;
    QString error() const;

private:
    void save();

    QLineEdit* m_pin;
    QLineEdit* m_repeat;
    QLabel* m_error;
};
