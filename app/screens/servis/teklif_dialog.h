#pragma once

#include <optional>

#include "widgets/cut_corner_dialog.h"

class MoneyField;
class QLabel;
class QLineEdit;

// "Ön Teklif Gönder": the estimate told to the customer, an amount above zero.
class TeklifDialog : public CutCornerDialog {
    Q_OBJECT
public:
    explicit TeklifDialog(QWidget* parent = nullptr);

    std::optional<double> amount() const { return m_amount; }
    void accept() override;

private:
    MoneyField* m_field;
    QLabel* m_error;
    std::optional<double> m_amount;
};
