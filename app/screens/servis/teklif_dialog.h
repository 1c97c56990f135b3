#pragma once

#include <optional>

#include "widgets/form_dialog.h"

class MoneyField;

// "Ön Teklif Gönder": the estimate told to the customer, an amount above zero.
class TeklifDialog : public FormDialog {
    Q_OBJECT
public:
    explicit TeklifDialog(QWidget* parent = nullptr);

    std::optional<double> amount() const { return m_amount; }

protected:
    void check() override;

private:
    MoneyField* m_field;
    std::optional<double> m_amount;
};
