#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include "models/cari_hareket.h"
#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/receipt.h"

class DatabaseHelper;
class SqliteDatabase;
class SqlTransaction;

// Cash and bank books, their entries with transfers between books, and the receipts filed
// under a book.
class CashQueries {
public:
    explicit CashQueries(DatabaseHelper& helper) : m_helper(helper) {}
    CashQueries(const CashQueries&) = delete;
    CashQueries& operator=(const CashQueries&) = delete;

    QList<CashBook> getCashBooks();
    qint64 insertCashBook(const CashBook& book);
    void updateCashBook(const CashBook& book);
    // The book with its entries and receipts, in one transaction. Rows elsewhere that point
    // at them (transfer halves in other books, movements, cheques, rules) are left as they are.
    void deleteCashBook(qint64 bookId);
    // Book id → incomes less expenses over every entry; a book without entries has no key.
    QMap<qint64, double> cashBookBalances();
    // The entries of every existing book in time order (then by id), each in kuruş: when their
    // running total ends below zero, the time of the entry after which it went below zero the
    // last time; none while it ends at zero or above.
    std::optional<qint64> negativeSince();
    // The expenses of every book, times from `fromMs` to `toMs` included; entries of a book
    // that no longer exists are left out.
    double expenseTotal(qint64 fromMs, qint64 toMs);
    // The entries of every book with times from `fromMs` up to but not including `toMs`, book
    // by book in the books' order, each book's in time order (then by id).
    QList<CashEntry> getCashEntriesBetween(qint64 fromMs, qint64 toMs);
    QList<CashEntry> getCashEntries(qint64 bookId);
    QList<CashEntry> getCashEntriesByProject(qint64 projectId);
    // What a project's money summary reads of each of its entries.
    struct ProjectCashFigure {
        bool isIncome = false;
        double amount = 0;
        QString category;
    };
    // The project's entries in the order of getCashEntriesByProject, three columns each.
    QList<ProjectCashFigure> getProjectCashFigures(qint64 projectId);
    // What the key figures read of an entry: its time and its amount, income positive.
    struct TimedAmount {
        qint64 ts = 0;
        double signedAmount = 0;
    };
    // The book's entries dated at or after `fromMs`, in the order of getCashEntries.
    QList<TimedAmount> getSignedAmountsSince(qint64 bookId, qint64 fromMs);
    // Inserts the entry, then logs "Kasa geliri eklendi" or "Kasa gideri eklendi". An entry
    // that names a transfer's other leg, a sale or a service request is refused
    // (InvalidInputError): only the program's own bookings make those links.
    qint64 insertCash(const CashEntry& entry);
    // The entry alone: no log line, a linked movement is not touched. The stored row's transfer,
    // sale and service links stay whatever the entry says.
    void updateCash(const CashEntry& entry);
    // The entry and the movement that points at it (its amount, time and note follow the
    // entry's), in one transaction; no log line. An entry without a movement is updated alone.
    // A given `tur` becomes the movement's kind when the entry's direction changes. The stored
    // row's transfer, sale and service links stay, as in updateCash.
    void updateCashWithCariLink(const CashEntry& entry,
                                std::optional<CariHareketTuru> tur = std::nullopt);
    // The entry and the other half of its transfer (the entry its link names, only when that
    // one points back), in one transaction; then logs "Kasa hareketi silindi" for the named
    // entry. A missing entry fails with RecordGoneError; a missing other half does not.
    void deleteCash(qint64 entryId);
    // As deleteCash, and the movements that point at the entry go in the same transaction.
    void deleteCashWithCariLink(qint64 entryId);
    // The entry and a movement of `tur` for the person pointing back at it, in one
    // transaction; the entry's log line after the commit. Yields the entry's id. Booking links
    // are refused as in insertCash.
    qint64 insertCashWithCariLink(CariHareketTuru tur, const CashEntry& entry, qint64 employeeId,
                                  std::optional<qint64> documentId = {},
                                  std::optional<qint64> faturaId = {});
    // Both halves of a transfer ("Virman") and their links in one transaction, then the two
    // log lines. An empty note becomes "<target> kasasına virman" / "<source> kasasından
    // virman" on the entries only.
    void insertVirman(qint64 sourceBookId, const QString& note, qint64 targetBookId, qint64 ts,
                      double amount);
    QList<Receipt> getReceipts(qint64 bookId);
    std::optional<Receipt> getReceipt(qint64 receiptId);
    qint64 insertReceipt(const Receipt& receipt);
    void updateReceipt(const Receipt& receipt);
    void deleteReceipt(qint64 receiptId);
    // The one way an entry row is written, inside the caller's open transaction, by every
    // write of an entry (the program's own bookings of sales, service, cheques, approved
    // expenses and rules included): the row, then requireBookWithinMoney for its book.
    static qint64 insertEntryRow(SqliteDatabase& db, const CashEntry& entry);
    static void updateEntryRow(SqliteDatabase& db, const CashEntry& entry);
    // The book's incomes, and its expenses, each add up in whole kuruş to an amount Money holds
    // (Money::fits), so that no balance, ledger sum or report of the book wraps; otherwise
    // InvalidInputError, and the caller's transaction rolls back.
    static void requireBookWithinMoney(SqliteDatabase& db, qint64 bookId);
    // A book's name for log lines; "Bilinmeyen kasa" when there is none.
    QString cashBookName(qint64 bookId);
    // "<book> · 1500.00 ₺", then " · <note>" when the note is not empty.
    static QString cashDetail(const QString& bookName, double amount, const QString& note = {});

private:
    // A quick sale's deletion removes its cash income with the same row work.
    friend class TradeQueries;

    // Row work of the deleting operations. Transactions do not nest, so this runs inside the
    // caller's open transaction `open` and yields the deleted entry (none when there was
    // none: a sale's income may have been deleted on its own); the caller commits, then logs it
    // with logCashDeleted. Deletes the entry and the other half of its transfer; with
    // `withCariLink` also the movements that point at it.
    std::optional<CashEntry> deleteCashRows(const SqlTransaction& open, qint64 entryId,
                                            bool withCariLink);
    // "Kasa hareketi silindi" for a deleted entry.
    void logCashDeleted(const CashEntry& entry);
    // deleteCash and deleteCashWithCariLink.
    void deleteEntry(qint64 entryId, bool withCariLink);

    DatabaseHelper& m_helper;
};
