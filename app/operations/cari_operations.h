#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <QCoroTask>

#include "models/cari_hareket.h"
#include "models/cari_mutabakat.h"
#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "models/project.h"
#include "services/cari_aging.h"
#include "services/cari_summary.h"

// One person's current account, which lives in this machine's database on every machine:
// its movements, summary and reconciliations, and what the user records on it. The writes
// log their own lines ("Cari borç eklendi", "Cari tahsilat/ödeme eklendi", "Cari hareket
// silindi", "Cari mutabakat kaydedildi"; a payment into a book logs its cash line).
class CariOperations {
public:
    // Person id → debts less payments, for every person with movements.
    static QCoro::Task<QMap<qint64, double>> balances();
    // Every person's netted overdue debt by age, largest total first.
    static QCoro::Task<QList<CariAging>> aging();

    struct Account {
        QList<CariHareket> movements;  // oldest first
        CariSummary summary;
        QList<CariMutabakat> mutabakatlar;  // newest first
    };
    static QCoro::Task<Account> account(qint64 personId);

    // What the movement dialog offers: the person's invoices for a debt, the projects, and the
    // books for a payment.
    struct EntryChoices {
        QList<DocumentRecord> invoices;
        QList<Project> projects;
        QList<CashBook> books;
    };
    static QCoro::Task<EntryChoices> entryChoices(qint64 personId, CariHareketTuru tur);

    // A debt, or a payment without a book; yields its id.
    static QCoro::Task<qint64> addMovement(CariHareket movement);
    // A payment into a book: the cash entry and the payment pointing at it, in one
    // transaction; yields the entry's id.
    static QCoro::Task<qint64> addPaymentIntoBook(CashEntry entry, qint64 personId);
    // The movement alone; a cash entry it points at stays.
    static QCoro::Task<> deleteMovement(qint64 movementId);

    static QCoro::Task<CariMutabakat> addMutabakat(CariMutabakat mutabakat);
    static QCoro::Task<> deleteMutabakat(qint64 mutabakatId);

    // The statement of the person's movements (oldest first) saved as `fileName` in the tools
    // folder, laid out and written off the window's thread; yields its path.
    static QCoro::Task<QString> saveStatement(Employee person, QList<CariHareket> movements,
                                              QString fileName);
};
