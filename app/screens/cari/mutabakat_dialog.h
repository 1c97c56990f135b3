#pragma once

#include <QDateTime>

#include "models/cari_mutabakat.h"
#include "widgets/form_dialog.h"

class MoneyField;
class QComboBox;
class QLineEdit;

// "Mutabakat Kaydı Ekle": the balance the person confirmed, how, on which day, and a note.
class MutabakatDialog : public FormDialog {
    Q_OBJECT
public:
    // `balance` prefills the field; the date starts at `opened`.
    MutabakatDialog(qint64 employeeId, double balance, const QDateTime& opened,
                    QWidget* parent = nullptr);

    CariMutabakat record() const;

    // Two decimals after a point, a minus sign in front when negative: "600.00", "-50.00".
    static QString balanceText(double balance);

private:
    // Refuses a balance text that is empty or no number; the message shows under it.
    void check() override;

    qint64 m_employeeId;
    MoneyField* m_balance;
    QComboBox* m_method;
    DayRow* m_day;
    QLineEdit* m_note;
};
