#pragma once

#include <optional>

#include "models/employee.h"
#include "widgets/form_dialog.h"

class DayRow;
class MoneyField;
class QLabel;

// "Ücret ayarla": monthly salary, daily wage and overtime rate, and the start and end of
// employment that limit a salaried month. The fields reopen with every decimal of the stored
// amount, so saving untouched keeps 850,25 as it is; an empty field is 0 and a text that is no
// amount keeps the dialog open with the field's message. A date is cleared only when its row
// was emptied.
class WageDialog : public FormDialog {
    Q_OBJECT
public:
    explicit WageDialog(const Employee& person, QWidget* parent = nullptr);

    // The person with the entered amounts and dates; valid after the dialog was accepted.
    Employee result() const;

protected:
    void check() override;

private:
    struct AmountField {
        MoneyField* edit = nullptr;
        QLabel* error = nullptr;
    };
    AmountField addField(const QString& objectName, const QString& label, const QString& help,
                         double value);
    // The row named `objectName` + "Row", its cross `objectName` + "Clear".
    DayRow* addDateRow(const QString& objectName, const QString& emptyText,
                       const std::optional<qint64>& ms);

    Employee m_person;
    AmountField m_salary;
    AmountField m_daily;
    AmountField m_overtime;
    DayRow* m_start;
    DayRow* m_end;
};
