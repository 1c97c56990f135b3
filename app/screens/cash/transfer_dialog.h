#pragma once

#include <QList>

#include "models/cash_book.h"
#include "widgets/form_dialog.h"

class MoneyField;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// "Virman (Kasalar Arası Transfer)": source, target, amount, day and note of a transfer. The
// same book on both sides cannot be confirmed.
class TransferDialog : public FormDialog {
    Q_OBJECT
public:
    struct Transfer {
        qint64 sourceBookId = 0;
        qint64 targetBookId = 0;
        double amount = 0;
        qint64 ts = 0;
        QString note;
    };

    explicit TransferDialog(const QList<CashBook>& books, QWidget* parent = nullptr);

    Transfer transfer() const;

protected:
    void check() override;

private:
    void checkBooks();

    QComboBox* m_source;
    QComboBox* m_target;
    MoneyField* m_amount;
    QDateEdit* m_date;
    QLineEdit* m_note;
    QLabel* m_sameBook;
    QPushButton* m_confirm;
    qint64 m_openedAt;
};
