#pragma once

#include <QDate>
#include <QList>

#include <optional>

#include "models/cari_hareket.h"
#include "models/cash_book.h"
#include "models/document_record.h"
#include "models/project.h"
#include "widgets/form_dialog.h"

class LinkChoice;
class MoneyField;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Yeni Borç", "Tahsilat" or "Ödeme" on one current account: the amount, a note, a project,
// for a debt its due date and invoice, for a payment the book it went through.
class CariEntryDialog : public FormDialog {
    Q_OBJECT
public:
    struct Choices {
        QList<DocumentRecord> invoices;  // debts only; empty hides the field
        QList<Project> projects;         // empty hides the field
        QList<CashBook> books;           // payments only; empty hides the field
    };

    CariEntryDialog(CariHareketTuru tur, bool customer, const Choices& choices,
                    QWidget* parent = nullptr);

    double amount() const;
    QString note() const;
    std::optional<QDate> dueDay() const { return m_due; }
    std::optional<qint64> invoiceId() const;
    std::optional<qint64> projectId() const;
    std::optional<qint64> bookId() const;

    static QString title(CariHareketTuru tur, bool customer);

private:
    // Refuses an amount that is missing, no number, 0 or below; the message shows under it.
    void check() override;
    void pickDue();
    void showDue();

    std::optional<QDate> m_due;
    MoneyField* m_amount;
    QLineEdit* m_note;
    LinkChoice* m_project = nullptr;
    LinkChoice* m_book = nullptr;
    LinkChoice* m_invoice = nullptr;
    QPushButton* m_dueRow = nullptr;
    QLabel* m_dueAdd = nullptr;
    QToolButton* m_dueClear = nullptr;
};
