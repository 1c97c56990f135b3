#pragma once

#include "models/employee.h"
#include "widgets/cut_corner_dialog.h"

class QLabel;
class QLineEdit;

// "Ücret ayarla": monthly salary, daily wage and overtime rate. The fields reopen with every
// decimal of the stored amount, so saving untouched keeps 850,25 as it is; an empty field is 0
// and a text that is no amount keeps the dialog open with the field's message.
class WageDialog : public CutCornerDialog {
    Q_OBJECT
public:
    explicit WageDialog(const Employee& person, QWidget* parent = nullptr);

    // The person with the entered amounts; valid after the dialog was accepted.
    Employee result() const { return m_result; }

private:
    struct AmountField {
        QLineEdit* edit = nullptr;
        QLabel* error = nullptr;
    };
    AmountField addField(const QString& objectName, const QString& label, const QString& help,
                         double value);
    // The field's amount, or nothing after showing its message.
    std::optional<double> read(const AmountField& field) const;
    void accept() override;

    Employee m_result;
    AmountField m_salary;
    AmountField m_daily;
    AmountField m_overtime;
};
