#pragma once

#include <optional>

#include "operations/cari_operations.h"
#include "widgets/form_dialog.h"

class DayRow;
class LinkChoice;
class MoneyField;
class QLineEdit;

// "Yeni Borç", "Tahsilat" or "Ödeme" on one current account: the amount, a note, a project,
// for a debt its due date and invoice, for a payment the book it went through.
class CariEntryDialog : public FormDialog {
    Q_OBJECT
public:
    // Invoices for a debt, books for a payment, projects for both; an empty list hides its field.
    using Choices = CariOperations::EntryChoices;

    CariEntryDialog(CariHareketTuru tur, bool customer, const Choices& choices,
                    QWidget* parent = nullptr);

    double amount() const;
    QString note() const;
    // A debt's due day, its local midnight.
    std::optional<qint64> due() const;
    std::optional<qint64> invoiceId() const;
    std::optional<qint64> projectId() const;
    std::optional<qint64> bookId() const;

    static QString title(CariHareketTuru tur, bool customer);

private:
    // Refuses an amount that is missing, no number, 0 or below; the message shows under it.
    void check() override;

    MoneyField* m_amount;
    QLineEdit* m_note;
    LinkChoice* m_project = nullptr;
    LinkChoice* m_book = nullptr;
    LinkChoice* m_invoice = nullptr;
    DayRow* m_due = nullptr;
};
