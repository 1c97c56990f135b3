#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/project.h"

// The cash books and their entries, one method per thing the user does on the cash screens.
// Books and entries go through the current repository, so a client works on the office's
// books; the movement linked to an entry and the transfer between books are this machine's
// own and are refused on a client with the table's sentence. The activity lines are written
// once, after the write they describe.
class CashOperations {
public:
    // Books oldest first.
    static QCoro::Task<QList<CashBook>> books();
    // Book id → incomes less expenses; a book without entries has no key.
    static QCoro::Task<QMap<qint64, double>> balances();
    // A new book from the typed fields, created now; yields its id.
    static QCoro::Task<qint64> addBook(CashBook typed);
    static QCoro::Task<> updateBook(CashBook book);
    // The book with its entries and receipts.
    static QCoro::Task<> deleteBook(qint64 bookId);

    // The book's entries by time, then id.
    static QCoro::Task<QList<CashEntry>> entries(qint64 bookId);
    // Saves an entry, new when it has no id; yields its id. A new entry with a person is
    // booked together with that person's movement, in one transaction; its kind follows the
    // person's role and the entry's type. A changed entry keeps its movement's amount, time
    // and note in step. Lines: "Kasa geliri/gideri eklendi" (from the store) and "Gelir/Gider
    // eklendi" for a new entry, then the movement's own; "Kasa hareketi güncellendi" for a
    // change.
    static QCoro::Task<qint64> saveEntry(CashEntry entry, std::optional<qint64> personId = {});
    // The entry, the other half of its transfer and, on this machine, its movements; logs
    // "Kasa hareketi silindi".
    static QCoro::Task<> deleteEntry(qint64 entryId);
    // Both halves of a transfer between two books of this machine, in one transaction.
    static QCoro::Task<> transfer(qint64 sourceBookId, qint64 targetBookId, double amount,
                                  QString note, qint64 ts);

    // The projects an entry may be linked to.
    static QCoro::Task<QList<Project>> projects();
};
