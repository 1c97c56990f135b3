#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/project.h"
#include "models/receipt.h"
#include "models/template_column.h"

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
    // person's role and the entry's type; a person deleted meanwhile refuses the whole entry.
    // A changed entry keeps its movement's amount, time and note in step. Lines: "Kasa
    // geliri/gideri eklendi" (from the store) and "Gelir/Gider eklendi" for a new entry, then
    // the movement's own; "Kasa hareketi güncellendi" for a change.
    static QCoro::Task<qint64> saveEntry(CashEntry entry, std::optional<qint64> personId = {});
    // The entry, the other half of its transfer and, on this machine, its movements; logs
    // "Kasa hareketi silindi".
    static QCoro::Task<> deleteEntry(qint64 entryId);
    // Both halves of a transfer between two books of this machine, in one transaction.
    static QCoro::Task<> transfer(qint64 sourceBookId, qint64 targetBookId, double amount,
                                  QString note, qint64 ts);

    // The projects an entry may be linked to.
    static QCoro::Task<QList<Project>> projects();

    // The book's receipts, newest first: the office's on a client.
    static QCoro::Task<QList<Receipt>> receipts(qint64 bookId);
    // A local copy of the receipt's picture: the stored path here, a file fetched once from the
    // office into the download cache on a client.
    static QCoro::Task<QString> receiptPhotoPath(Receipt receipt);
    // Copies the picked picture into the receipts folder ("fis_<ms><ext>") and files it under
    // the book, taken now, with no note; a store that fails removes the copy. Yields the id.
    // Receipts are kept on this machine only: refused on a client.
    static QCoro::Task<qint64> addReceipt(qint64 bookId, QString sourcePath);
    // The note and time of a receipt; refused on a client.
    static QCoro::Task<> updateReceipt(Receipt receipt);
    // The row, then its picture file; a picture already gone does not stop the row's deletion.
    // Refused on a client.
    static QCoro::Task<> deleteReceipt(qint64 receiptId);

    // The book's cash report over `entries` (the default columns without `columns`), built off
    // the UI thread and saved in the outputs folder as pdfFileName; yields the saved path.
    static QCoro::Task<QString> savePdf(QString bookName, QList<CashEntry> entries,
                                        std::optional<QList<TemplateColumn>> columns);
    // "Kasa_<book>_<ms>.pdf", each run of the characters a file name may not hold as one "_".
    static QString pdfFileName(const QString& bookName, qint64 ms);
    // The entries as a CSV file with a running balance in the private temporary folder; yields
    // its path.
    static QCoro::Task<QString> saveCsv(QList<CashEntry> entries);
};
