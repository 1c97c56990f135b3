#pragma once

#include "widgets/form_dialog.h"

class MoneyField;
class QLineEdit;

// "Avans ekle": the amount (read by the shared amount rule, above 0) and an optional note.
class AdvanceDialog : public FormDialog {
    Q_OBJECT
public:
    explicit AdvanceDialog(QWidget* parent = nullptr);

    double amount() const;
    QString note() const;

protected:
    void check() override;

private:
    MoneyField* m_amountField;
    QLineEdit* m_noteField;
};
