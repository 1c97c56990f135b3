#pragma once

#include "widgets/cut_corner_dialog.h"

class MoneyField;
class QLabel;
class QLineEdit;

// "Avans ekle": the amount (read by the shared amount rule, above 0) and an optional note.
class AdvanceDialog : public CutCornerDialog {
    Q_OBJECT
public:
    explicit AdvanceDialog(QWidget* parent = nullptr);

    double amount() const { return m_amount; }
    QString note() const;

private:
    void accept() override;

    MoneyField* m_amountField;
    QLineEdit* m_noteField;
    QLabel* m_error;
    double m_amount = 0;
};
