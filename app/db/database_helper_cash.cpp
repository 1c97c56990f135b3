/*
 * Keeps the cash books, their entries and the receipts, and ties entries to current-account
 * movements or to the other half of a transfer. An entry stores its amount as given and its
 * direction in isIncome, from which the balances derive the sign. Operations that touch several
 * rows run in one transaction and write their activity lines only after the commit. The shared
 * delete, deleteCashRows, leaves committing and logging to its callers for that reason.
 */
#include "db/database_helper.h"

#include "utils/turkish_format.h"

namespace {

const QString kIncomeAdded = QStringLiteral("Kasa geliri eklendi");
const QString kExpenseAdded = QStringLiteral("Kasa gideri eklendi");
const QString kEntryDeleted = QStringLiteral("Kasa hareketi silindi");

const QString& addedAction(bool isIncome)
{
    return isIncome ? kIncomeAdded : kExpenseAdded;
}

}  // namespace

QList<CashBook> DatabaseHelper::getCashBooks()
{
    return database().query<CashBook>(
        QStringLiteral("SELECT * FROM cash_books ORDER BY createdAt ASC"));
}

qint64 DatabaseHelper::insertCashBook(const CashBook& book)
{
    return database().insert(QStringLiteral("cash_books"), book.toMap());
}

void DatabaseHelper::updateCashBook(const CashBook& book)
{
    database().update(QStringLiteral("cash_books"), book.toMap());
}

void DatabaseHelper::deleteCashBook(qint64 bookId)
{
    SqliteDatabase& db = database();
    // The entries, the receipts and the book go together: if one delete fails, the transaction is
    // not committed and all of them stay.
    SqlTransaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM cash_entries WHERE bookId = ?"), {bookId});
    db.execute(QStringLiteral("DELETE FROM receipts WHERE bookId = ?"), {bookId});
    db.deleteById(QStringLiteral("cash_books"), bookId);
    transaction.commit();
}

// Adds up each book's entries, income as plus and the rest as minus: 1000 in and 250 out give 750.
// A book without entries has no key in the map.
QMap<qint64, double> DatabaseHelper::cashBookBalances()
{
    // Read straight off the statement: the balance list is asked for on every book screen.
    SqlStatement statement = database().prepare(QStringLiteral(
        "SELECT bookId, SUM(CASE WHEN isIncome=1 THEN amount ELSE -amount END) as bal "
        "FROM cash_entries GROUP BY bookId"));
    QMap<qint64, double> balances;
    while (statement.step()) {
        // SUM is NULL when all amounts of a book are NULL; such a book is listed with 0.
        balances.insert(statement.columnInt(0),
                        statement.isNull(1) ? 0.0 : statement.columnReal(1));
    }
    return balances;
}

QList<CashEntry> DatabaseHelper::getCashEntries(qint64 bookId)
{
    return database().query<CashEntry>(
        QStringLiteral("SELECT * FROM cash_entries WHERE bookId = ? ORDER BY ts ASC, id ASC"),
        {bookId});
}

QList<CashEntry> DatabaseHelper::getCashEntriesByProject(qint64 projectId)
{
    return database().query<CashEntry>(
        QStringLiteral("SELECT * FROM cash_entries WHERE projectId = ? ORDER BY ts ASC, id ASC"),
        {projectId});
}

qint64 DatabaseHelper::insertCash(const CashEntry& entry)
{
    const qint64 id = database().insert(QStringLiteral("cash_entries"), entry.toMap());
    // Runs only when the insert has not thrown, so the log names no entry that was never stored.
    logActivity(addedAction(entry.isIncome),
                cashDetail(cashBookName(entry.bookId), entry.amount, entry.note));
    return id;
}

void DatabaseHelper::updateCash(const CashEntry& entry)
{
    database().update(QStringLiteral("cash_entries"), entry.toMap());
}

// Deletes an entry, its transfer partner and, on request, the movements linked to it, all inside
// the caller's transaction. It returns the entry as it was before the delete, for the log line, or
// nothing if the id was not found, in which case no row is touched.
std::optional<CashEntry> DatabaseHelper::deleteCashRows(const SqlTransaction& open, qint64 entryId,
                                                        bool withCariLink)
{
    Q_ASSERT(open.isActive());
    SqliteDatabase& db = database();
    const std::optional<CashEntry> entry = db.queryOne<CashEntry>(
        QStringLiteral("SELECT * FROM cash_entries WHERE id = ? LIMIT 1"), {entryId});
    if (!entry) {
        return std::nullopt;
    }
    db.deleteById(QStringLiteral("cash_entries"), entryId);
    // A cash entry that is half of a transfer never stands alone.
    if (entry->linkedTransferId) {
        // The two halves point at each other, so deleting either one reaches the other: with
        // entries 41 and 42 linked, a call for 42 removes 41 as well.
        db.deleteById(QStringLiteral("cash_entries"), *entry->linkedTransferId);
    }
    if (withCariLink) {
        // The movement holds the link, not the entry, so it is found by cashEntryId; no match is
        // not an error.
        db.execute(QStringLiteral("DELETE FROM cari_hareketleri WHERE cashEntryId = ?"), {entryId});
    }
    return entry;
}

void DatabaseHelper::logCashDeleted(const CashEntry& entry)
{
    logActivity(kEntryDeleted, cashDetail(cashBookName(entry.bookId), entry.amount));
}

void DatabaseHelper::deleteCash(qint64 entryId)
{
    std::optional<CashEntry> entry;
    {
        SqlTransaction transaction(database());
        // With false, movements that refer to the entry are left alone; deleteCashWithCariLink is
        // the variant that removes them.
        entry = deleteCashRows(transaction, entryId, false);
        transaction.commit();
    }
    // The transaction has ended by now, so the log line is written only for a committed delete,
    // and only if there was an entry.
    if (entry) {
        logCashDeleted(*entry);
    }
}

void DatabaseHelper::deleteCashWithCariLink(qint64 entryId)
{
    std::optional<CashEntry> entry;
    {
        SqlTransaction transaction(database());
        entry = deleteCashRows(transaction, entryId, true);
        transaction.commit();
    }
    if (entry) {
        logCashDeleted(*entry);
    }
}

// Stores a payment twice, as a cash entry and as the person's movement, in one transaction so that
// neither ledger gets it without the other. tur and entry.isIncome are independent inputs and are
// not compared here, so the caller has to pass a pair that fits. The return value is the id of the
// cash entry.
qint64 DatabaseHelper::insertCashWithCariLink(CariHareketTuru tur, const CashEntry& entry,
                                              qint64 employeeId, std::optional<qint64> documentId,
                                              std::optional<qint64> faturaId)
{
    SqliteDatabase& db = database();
    qint64 cashId = 0;
    {
        SqlTransaction transaction(db);
        // The cash entry goes first because the movement needs its new id.
        cashId = db.insert(QStringLiteral("cash_entries"), entry.toMap());
        CariHareket hareket(employeeId, tur, entry.amount, entry.note);
        // Time and project are copied from the entry so that both ledgers show the payment at the
        // same moment and under the same project.
        hareket.ts = entry.ts;
        hareket.projectId = entry.projectId;
        hareket.cashEntryId = cashId;
        hareket.documentId = documentId;
        hareket.faturaId = faturaId;
        db.insert(QStringLiteral("cari_hareketleri"), hareket.toMap());
        transaction.commit();
    }
    logActivity(addedAction(entry.isIncome),
                cashDetail(cashBookName(entry.bookId), entry.amount, entry.note));
    return cashId;
}

// Moves an amount between two books as a pair of entries: 500 from one book lowers its balance by
// 500 and raises the target's by 500, leaving the total unchanged. Both entries carry the same ts
// and the transfer category.
void DatabaseHelper::insertVirman(qint64 sourceBookId, const QString& note, qint64 targetBookId,
                                  qint64 ts, double amount)
{
    // Both names are needed twice, in the default notes and in the log lines after the commit.
    const QString sourceName = cashBookName(sourceBookId);
    const QString targetName = cashBookName(targetBookId);
    SqliteDatabase& db = database();
    {
        SqlTransaction transaction(db);
        CashEntry out(sourceBookId, amount, false,
                      note.isEmpty() ? targetName + QStringLiteral(" kasasına virman") : note);
        out.ts = ts;
        out.category = CashEntry::kCategoryTransfer;
        const qint64 outId = db.insert(QStringLiteral("cash_entries"), out.toMap());

        CashEntry in(targetBookId, amount, true,
                     note.isEmpty() ? sourceName + QStringLiteral(" kasasından virman") : note);
        in.ts = ts;
        in.category = CashEntry::kCategoryTransfer;
        const qint64 inId = db.insert(QStringLiteral("cash_entries"), in.toMap());

        // Neither id is known until both rows exist, so the links are set afterwards. If the ids
        // are 41 and 42, row 41 gets 42 and row 42 gets 41; deleteCashRows relies on both
        // directions.
        const QString link =
            QStringLiteral("UPDATE cash_entries SET linkedTransferId = ? WHERE id = ?");
        db.execute(link, {inId, outId});
        db.execute(link, {outId, inId});
        transaction.commit();
    }
    // The default notes stay on the entries; the log lines name only a note the user gave.
    logActivity(kExpenseAdded, cashDetail(sourceName, amount, note));
    logActivity(kIncomeAdded, cashDetail(targetName, amount, note));
}

QList<Receipt> DatabaseHelper::getReceipts(qint64 bookId)
{
    // Newest receipts first, while the cash entries of a book are listed oldest first.
    return database().query<Receipt>(
        QStringLiteral("SELECT * FROM receipts WHERE bookId = ? ORDER BY capturedAt DESC"),
        {bookId});
}

std::optional<Receipt> DatabaseHelper::getReceipt(qint64 receiptId)
{
    return database().queryOne<Receipt>(
        QStringLiteral("SELECT * FROM receipts WHERE id = ? LIMIT 1"), {receiptId});
}

qint64 DatabaseHelper::insertReceipt(const Receipt& receipt)
{
    return database().insert(QStringLiteral("receipts"), receipt.toMap());
}

void DatabaseHelper::updateReceipt(const Receipt& receipt)
{
    database().update(QStringLiteral("receipts"), receipt.toMap());
}

void DatabaseHelper::deleteReceipt(qint64 receiptId)
{
    database().deleteById(QStringLiteral("receipts"), receiptId);
}

QString DatabaseHelper::cashBookName(qint64 bookId)
{
    const QVariant name = database().scalar(
        QStringLiteral("SELECT name FROM cash_books WHERE id = ? LIMIT 1"), {bookId});
    // A missing book or a NULL name still yields a text, so that logging and default notes can go
    // on.
    if (!name.isValid() || name.isNull()) {
        return QStringLiteral("Bilinmeyen kasa");
    }
    return name.toString();
}

// Builds the text of a log line as book, amount and note, separated by dots. Without a note the
// line ends after the amount, with no separator left hanging.
QString DatabaseHelper::cashDetail(const QString& bookName, double amount, const QString& note)
{
    QString detail = bookName + QStringLiteral(" · ") + TurkishFormat::formatLogAmount(amount);
    if (!note.isEmpty()) {
        detail += QStringLiteral(" · ") + note;
    }
    return detail;
}
