/*
 * Reads and writes cash books, their entries, transfers between books and receipts, and keeps the
 * movement in cari_hareketleri that points at an entry in step with it. A write that touches
 * several rows checks the linked records and changes the rows inside one transaction, commits, and
 * only then logs. New and edited entry rows go through insertEntryRow or updateEntryRow, which
 * check the book's totals after writing, so a refusal throws and counts on the open transaction to
 * undo the row. Balances and limits are added in whole kuruş, not in doubles, so that rounding
 * does not build up over many entries.
 */
#include "db/cash_queries.h"

#include "db/announced_writes.h"
#include "db/database_helper.h"
#include "db/linked_records.h"
#include "utils/app_error.h"
#include "utils/money.h"
#include "utils/refused_input.h"
#include "utils/turkish_format.h"

namespace {

const QString kIncomeAdded = QStringLiteral("Kasa geliri eklendi");
const QString kExpenseAdded = QStringLiteral("Kasa gideri eklendi");
const QString kEntryDeleted = QStringLiteral("Kasa hareketi silindi");
const QString kBookingLinkRefused = QStringLiteral(
    "Yeni kasa hareketi bir virmana, satışa ya da servis talebine bağlanamaz; bu "
    "bağlantıları program kendisi kurar.");
const QString kBookPastMoney = QStringLiteral(
    "Bu kayıtla kasanın gelir ya da gider toplamı programın tutabileceği en büyük "
    "tutarı aşar.");

// Returning a reference is sound because both strings are constants of this file and outlive every
// caller.
const QString& addedAction(bool isIncome)
{
    return isIncome ? kIncomeAdded : kExpenseAdded;
}

// The records an entry names: its book and, when it has one, its project.
void requireEntryLinks(const LinkedRecords& links, const CashEntry& entry)
{
    links.require(LinkedRecords::Kind::cashBook, entry.bookId);
    links.requireIfSet(LinkedRecords::Kind::project, entry.projectId);
}

// A typed or sent entry never names a transfer's other leg, a sale or a service request: a
// deletion follows those links.
void requireNoBookingLinks(const CashEntry& entry)
{
    if (entry.hasBookingLinks()) {
        throw InvalidInputError(kBookingLinkRefused);
    }
}

// The row an edit changes, read inside its transaction; gone (RecordGoneError) when there is
// none.
CashEntry storedEntry(SqliteDatabase& db, const std::optional<qint64>& id)
{
    std::optional<CashEntry> stored;
    if (id) {
        stored = db.queryOne<CashEntry>(
            QStringLiteral("SELECT * FROM cash_entries WHERE id = ? LIMIT 1"), {*id});
    }
    // An entry without an id ends here as well, so an edit can never turn into an insert.
    if (!stored) {
        throw RecordGoneError();
    }
    return *stored;
}

}  // namespace

QList<CashBook> CashQueries::getCashBooks()
{
    return m_helper.database().query<CashBook>(
        QStringLiteral("SELECT * FROM cash_books ORDER BY createdAt ASC"));
}

qint64 CashQueries::insertCashBook(const CashBook& book)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    return m_helper.database().insert(QStringLiteral("cash_books"), book.toMap());
}

void CashQueries::updateCashBook(const CashBook& book)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().update(QStringLiteral("cash_books"), book.toMap());
}

void CashQueries::deleteCashBook(qint64 bookId)
{
    // Declared before the transaction, so it is destroyed after it: the scope still stands when
    // the rows are committed or rolled back.
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    SqlTransaction transaction(db);
    // Entries and receipts go before their book, so at no step does a row of this book name a book
    // that is already gone. Should a later statement throw, commit is not reached and the earlier
    // deletions do not stand.
    db.execute(QStringLiteral("DELETE FROM cash_entries WHERE bookId = ?"), {bookId});
    db.execute(QStringLiteral("DELETE FROM receipts WHERE bookId = ?"), {bookId});
    db.deleteById(QStringLiteral("cash_books"), bookId);
    transaction.commit();
}

// Nets each book in kuruş and converts to lira only at the end. For a book with an income of
// 100.50 and an expense of 40.25 the sum is 10050 - 4025 = 6025, which gives 60.25. The query does
// not consult cash_books, so an entry counts under its bookId whether or not that book exists.
QMap<qint64, double> CashQueries::cashBookBalances()
{
    // Read straight off the statement: the balance list is asked for on every book screen. Each
    // entry counts in kuruş as its line shows it, so a book's balance here is the one its
    // ledger, PDF and CSV end with.
    SqlStatement statement = m_helper.database().prepare(
        QStringLiteral("SELECT bookId, isIncome, amount FROM cash_entries"));
    QMap<qint64, qint64> kurus;
    while (statement.step()) {
        const qint64 line = Money::kurus(statement.columnReal(2));
        // QMap's operator[] inserts 0 for a book seen for the first time, so the running balance
        // needs no separate start.
        qint64& balance = kurus[statement.columnInt(0)];
        // Held at its end rather than wrapped, for a file written before books were bounded.
        balance = Money::add(balance, statement.columnInt(1) == 1 ? line : -line);
    }
    QMap<qint64, double> balances;
    for (auto it = kurus.cbegin(); it != kurus.cend(); ++it) {
        balances.insert(it.key(), Money::lira(it.value()));
    }
    return balances;
}

// Remembers the time of each crossing from zero or above to below zero and keeps the latest. With
// +100, -150, +80 and -50 the running total is 100, -50, 30, -20: the second and fourth entries
// cross, and the fourth's time is returned. All books share one total, so the two halves of a
// transfer, equal in amount and time, cancel out.
std::optional<qint64> CashQueries::negativeSince()
{
    SqlStatement statement = m_helper.database().prepare(
        QStringLiteral("SELECT ts, isIncome, amount FROM cash_entries WHERE bookId IN "
                       "(SELECT id FROM cash_books) ORDER BY ts, id"));
    qint64 running = 0;
    std::optional<qint64> since;
    while (statement.step()) {
        const qint64 line = Money::kurus(statement.columnReal(2));
        const bool wasNegative = running < 0;
        running += statement.columnInt(1) == 1 ? line : -line;
        // Only the crossing counts. An entry that pushes an already negative total further down
        // leaves the earlier time in place.
        if (running < 0 && !wasNegative) {
            since = statement.columnInt(0);
        }
    }
    // A crossing may have been recorded and made good later, so the final total decides whether it
    // is reported.
    return running < 0 ? since : std::nullopt;
}

double CashQueries::expenseTotal(qint64 fromMs, qint64 toMs)
{
    // Book by book over the book index, which holds the time, the direction and the amount.
    SqlStatement statement = m_helper.database().prepare(QStringLiteral(
        "SELECT SUM(amount) FROM cash_entries WHERE bookId IN (SELECT id FROM cash_books) "
        "AND ts >= ? AND ts <= ? AND isIncome = 0"));
    statement.bindAll({fromMs, toMs});
    // SUM over no rows is NULL in SQLite, not 0, so a period without expenses needs the null check
    // to yield 0.0.
    return statement.step() && !statement.isNull(0) ? statement.columnReal(0) : 0.0;
}

// The inner join drops entries whose book does not exist. As the end is excluded, two periods that
// meet at the same moment never both contain an entry. Ordering by b.id after createdAt keeps the
// entries of two books created at the same moment from mixing.
QList<CashEntry> CashQueries::getCashEntriesBetween(qint64 fromMs, qint64 toMs)
{
    return m_helper.database().query<CashEntry>(
        QStringLiteral("SELECT e.* FROM cash_entries e JOIN cash_books b ON b.id = e.bookId "
                       "WHERE e.ts >= ? AND e.ts < ? ORDER BY b.createdAt ASC, b.id ASC, "
                       "e.ts ASC, e.id ASC"),
        {fromMs, toMs});
}

QList<CashEntry> CashQueries::getCashEntries(qint64 bookId)
{
    return m_helper.database().query<CashEntry>(
        QStringLiteral("SELECT * FROM cash_entries WHERE bookId = ? ORDER BY ts ASC, id ASC"),
        {bookId});
}

QList<CashEntry> CashQueries::getCashEntriesByProject(qint64 projectId)
{
    return m_helper.database().query<CashEntry>(
        QStringLiteral("SELECT * FROM cash_entries WHERE projectId = ? ORDER BY ts ASC, id ASC"),
        {projectId});
}

QList<CashQueries::ProjectCashFigure> CashQueries::getProjectCashFigures(qint64 projectId)
{
    // Read as the record reads its fields, so the sums match those over whole entries.
    QList<ProjectCashFigure> figures;
    m_helper.database().forEachRow(
        QStringLiteral("SELECT isIncome, amount, category FROM cash_entries WHERE projectId = ? "
                       "ORDER BY ts ASC, id ASC"),
        {projectId}, [&figures](const MapReader& row) {
            // The braces fill ProjectCashFigure by position, so the values must follow the order
            // in which its fields are declared.
            figures.append({row.truth("isIncome"), row.real("amount"), row.text("category")});
        });
    return figures;
}

QList<CashQueries::TimedAmount> CashQueries::getSignedAmountsSince(qint64 bookId, qint64 fromMs)
{
    // From the book index alone; read as the record reads its fields.
    QList<TimedAmount> amounts;
    m_helper.database().forEachRow(
        QStringLiteral("SELECT ts, isIncome, amount FROM cash_entries WHERE bookId = ? AND ts >= ? "
                       "ORDER BY ts ASC, id ASC"),
        {bookId, fromMs}, [&amounts](const MapReader& row) {
            // The sign comes from the direction column alone: an expense stored as 80 is appended
            // as -80.
            const double amount = row.real("amount");
            amounts.append({row.integer("ts"), row.truth("isIncome") ? amount : -amount});
        });
    return amounts;
}

qint64 CashQueries::insertCash(const CashEntry& entry)
{
    // Refused before the transaction opens, so nothing has been written when this throws.
    requireNoBookingLinks(entry);
    const DataChangeHub::Scope scope(m_helper.changes());
    qint64 id = 0;
    {
        // The LinkedRecords object carries the transaction that its commit ends. The inner block
        // closes it before the log line is written, so an entry that fails a check leaves no log
        // line.
        LinkedRecords links(m_helper.database());
        requireEntryLinks(links, entry);
        id = insertEntryRow(m_helper.database(), entry);
        links.commit();
    }
    // The lambda captures by reference and so depends on locals of this function; it must not be
    // kept beyond the call.
    m_helper.activity().logAfterCommit(addedAction(entry.isIncome), [&]() -> QString {
        return cashDetail(cashBookName(entry.bookId), entry.amount, entry.note);
    });
    return id;
}

void CashQueries::updateCash(const CashEntry& entry)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    LinkedRecords links(db);
    // Read inside the transaction, so the booking links copied below are those the row holds now,
    // not those the caller read earlier. This is why an edit, unlike an insert, need not refuse
    // links: whatever the entry carries is replaced.
    const CashEntry stored = storedEntry(db, entry.id);
    requireEntryLinks(links, entry);
    updateEntryRow(db, entry.withBookingLinksOf(stored));
    links.commit();
}

// The stored entry has to be read before the row is updated, since the old direction is needed to
// tell whether the edit turned it. If an income stays an income, a given kind is ignored; if an
// expense becomes an income, the movement takes the given kind. Without a kind the movement keeps
// its own even when the direction changes.
void CashQueries::updateCashWithCariLink(const CashEntry& entry, std::optional<CariHareketTuru> tur)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    LinkedRecords links(db);
    const CashEntry stored = storedEntry(db, entry.id);
    requireEntryLinks(links, entry);
    // A movement booked by hand against the entry's direction keeps its kind until the
    // direction itself changes.
    const bool turned = tur && stored.isIncome != entry.isIncome;
    updateEntryRow(db, entry.withBookingLinksOf(stored));
    if (entry.id) {
        std::optional<CariHareket> hareket = db.queryOne<CariHareket>(
            QStringLiteral("SELECT * FROM cari_hareketleri WHERE cashEntryId = ? LIMIT 1"),
            {*entry.id});
        if (hareket) {
            // The movement is read whole, changed in these fields and written back whole, so its
            // person, project, document and invoice stay as stored, even when the entry's project
            // was edited.
            hareket->amount = entry.amount;
            hareket->ts = entry.ts;
            hareket->note = entry.note;
            if (turned) {
                hareket->tur = *tur;
            }
            db.update(QStringLiteral("cari_hareketleri"), hareket->toMap());
        }
    }
    links.commit();
}

std::optional<CashEntry> CashQueries::deleteCashRows(const SqlTransaction& open, qint64 entryId,
                                                     bool withCariLink)
{
    // The parameter serves only as proof that the caller holds an open transaction; the statements
    // below run on the helper's database.
    Q_ASSERT(open.isActive());
    SqliteDatabase& db = m_helper.database();
    const std::optional<CashEntry> entry = db.queryOne<CashEntry>(
        QStringLiteral("SELECT * FROM cash_entries WHERE id = ? LIMIT 1"), {entryId});
    if (!entry) {
        return std::nullopt;
    }
    // The entry was read first because its link is needed after the row is gone, and the caller
    // needs the copy for the log line.
    db.deleteById(QStringLiteral("cash_entries"), entryId);
    // A cash entry that is half of a transfer never stands alone; an older file may hold one
    // whose other half is gone already. Only the entry that points back is the other half: a
    // link to any other entry is never followed.
    if (entry->linkedTransferId) {
        // If entry 7 names 8 and 8 names 7, deleting 7 removes both. If 8 names 9, the condition
        // matches no row and 8 stays.
        db.execute(QStringLiteral("DELETE FROM cash_entries WHERE id = ? AND linkedTransferId = ?"),
                   {*entry->linkedTransferId, entryId});
    }
    // Only movements that point at the named entry go; one that points at the other half of the
    // transfer is not looked for.
    if (withCariLink) {
        db.execute(QStringLiteral("DELETE FROM cari_hareketleri WHERE cashEntryId = ?"), {entryId});
    }
    return entry;
}

// Works from the copy taken before the deletion, as the row no longer exists. Call it after the
// commit; the book itself is still there to give its name.
void CashQueries::logCashDeleted(const CashEntry& entry)
{
    m_helper.activity().logAfterCommit(kEntryDeleted, [&]() -> QString {
        return cashDetail(cashBookName(entry.bookId), entry.amount);
    });
}

void CashQueries::deleteCash(qint64 entryId)
{
    deleteEntry(entryId, false);
}

void CashQueries::deleteCashWithCariLink(qint64 entryId)
{
    deleteEntry(entryId, true);
}

void CashQueries::deleteEntry(qint64 entryId, bool withCariLink)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    std::optional<CashEntry> entry;
    {
        SqlTransaction transaction(m_helper.database());
        entry = deleteCashRows(transaction, entryId, withCariLink);
        if (!entry) {
            // Thrown before the commit and before any deletion, so a missing entry changes nothing
            // and logs nothing.
            throw RecordGoneError();
        }
        transaction.commit();
    }
    if (entry) {
        logCashDeleted(*entry);
    }
}

qint64 CashQueries::insertCashWithCariLink(CariHareketTuru tur, const CashEntry& entry,
                                           qint64 employeeId, std::optional<qint64> documentId,
                                           std::optional<qint64> faturaId)
{
    requireNoBookingLinks(entry);
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    qint64 cashId = 0;
    {
        LinkedRecords links(db);
        requireEntryLinks(links, entry);
        links.require(LinkedRecords::Kind::person, employeeId);
        links.requireIfSet(LinkedRecords::Kind::invoice, faturaId);
        // The entry goes in first because the movement stores its new id. The link runs one way:
        // the entry row holds nothing about the movement, which is found again by cashEntryId.
        cashId = insertEntryRow(db, entry);
        // Amount, note, time and project are copied from the entry, not shared with it, so a later
        // edit reaches the movement only through updateCashWithCariLink.
        CariHareket hareket(employeeId, tur, entry.amount, entry.note);
        hareket.ts = entry.ts;
        hareket.projectId = entry.projectId;
        hareket.cashEntryId = cashId;
        hareket.documentId = documentId;
        hareket.faturaId = faturaId;
        db.insert(QStringLiteral("cari_hareketleri"), hareket.toMap());
        links.commit();
    }
    m_helper.activity().logAfterCommit(addedAction(entry.isIncome), [&]() -> QString {
        return cashDetail(cashBookName(entry.bookId), entry.amount, entry.note);
    });
    return cashId;
}

void CashQueries::insertVirman(qint64 sourceBookId, const QString& note, qint64 targetBookId,
                               qint64 ts, double amount)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    // The names are read up front because each half's default note names the opposite book and
    // both log lines need them too. An unknown book yields a placeholder here; the link checks
    // inside the transaction deal with it.
    const QString sourceName = cashBookName(sourceBookId);
    const QString targetName = cashBookName(targetBookId);
    SqliteDatabase& db = m_helper.database();
    {
        LinkedRecords links(db);
        links.require(LinkedRecords::Kind::cashBook, sourceBookId);
        links.require(LinkedRecords::Kind::cashBook, targetBookId);
        CashEntry out(sourceBookId, amount, false,
                      note.isEmpty() ? targetName + QStringLiteral(" kasasına virman") : note);
        out.ts = ts;
        out.category = CashEntry::kCategoryTransfer;
        const qint64 outId = insertEntryRow(db, out);

        CashEntry in(targetBookId, amount, true,
                     note.isEmpty() ? sourceName + QStringLiteral(" kasasından virman") : note);
        in.ts = ts;
        in.category = CashEntry::kCategoryTransfer;
        const qint64 inId = insertEntryRow(db, in);

        const QString table = QStringLiteral("cash_entries");
        const QString link = QStringLiteral("linkedTransferId = ?");
        // Neither half can name the other when inserted, since the second id does not exist yet,
        // so both links are set once both ids are known. Only the link column changes, so the
        // books' totals need no second check. Both directions matter: deleteCashRows removes the
        // other half only when it points back.
        db.updateColumns(table, outId, link, {inId});
        db.updateColumns(table, inId, link, {outId});
        links.commit();
    }
    // The default notes stay on the entries; the log lines name only a note the user gave.
    ActivityQueries& log = m_helper.activity();
    log.logAfterCommit(kExpenseAdded,
                       [&]() -> QString { return cashDetail(sourceName, amount, note); });
    log.logAfterCommit(kIncomeAdded,
                       [&]() -> QString { return cashDetail(targetName, amount, note); });
}

// The row is written before the check so that the total read back already includes it. A refusal
// therefore leaves the row in place until the transaction rolls back, and a caller must not catch
// the error and commit.
qint64 CashQueries::insertEntryRow(SqliteDatabase& db, const CashEntry& entry)
{
    const qint64 id = db.insert(QStringLiteral("cash_entries"), entry.toMap());
    requireBookWithinMoney(db, entry.bookId);
    return id;
}

void CashQueries::updateEntryRow(SqliteDatabase& db, const CashEntry& entry)
{
    db.update(QStringLiteral("cash_entries"), entry.toMap());
    requireBookWithinMoney(db, entry.bookId);
}

// Reads every entry of the book on each write, so the cost grows with the book. Incomes and
// expenses are bounded separately because opposite amounts would hide each other in a balance: an
// income and an expense of 100 net to 0, yet each side counts 10000 kuruş.
void CashQueries::requireBookWithinMoney(SqliteDatabase& db, qint64 bookId)
{
    Q_ASSERT(db.inTransaction());
    // Every entry in kuruş as its ledger line shows it, added without wrapping: a sum past
    // qint64 is held at its end, and so past Money's range too.
    SqlStatement statement =
        db.prepare(QStringLiteral("SELECT isIncome, amount FROM cash_entries WHERE bookId = ?"));
    statement.bindAll({bookId});
    qint64 incomes = 0;
    qint64 expenses = 0;
    while (statement.step()) {
        // The reference picks the side this row belongs to, so a single addition serves both
        // totals.
        qint64& total = statement.columnInt(0) == 1 ? incomes : expenses;
        total = Money::add(total, Money::kurus(statement.columnReal(1)));
    }
    if (!Money::fits(incomes) || !Money::fits(expenses)) {
        throw InvalidInputError(kBookPastMoney);
    }
}

// Newest first, the reverse of the order in which a book's entries are listed.
QList<Receipt> CashQueries::getReceipts(qint64 bookId)
{
    return m_helper.database().query<Receipt>(
        QStringLiteral("SELECT * FROM receipts WHERE bookId = ? ORDER BY capturedAt DESC"),
        {bookId});
}

std::optional<Receipt> CashQueries::getReceipt(qint64 receiptId)
{
    return m_helper.database().queryOne<Receipt>(
        QStringLiteral("SELECT * FROM receipts WHERE id = ? LIMIT 1"), {receiptId});
}

qint64 CashQueries::insertReceipt(const Receipt& receipt)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    // The book is checked and the receipt inserted under the same transaction, so the book cannot
    // be deleted between the two steps.
    LinkedRecords links(m_helper.database());
    links.require(LinkedRecords::Kind::cashBook, receipt.bookId);
    const qint64 id = m_helper.database().insert(QStringLiteral("receipts"), receipt.toMap());
    links.commit();
    return id;
}

void CashQueries::updateReceipt(const Receipt& receipt)
{
    // The pairing of record kind and member pointer tells the shared update which field of the
    // receipt holds the book to check.
    updateLinked(m_helper, receipt, naming(LinkedRecords::Kind::cashBook, &Receipt::bookId));
}

void CashQueries::deleteReceipt(qint64 receiptId)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("receipts"), receiptId);
}

QString CashQueries::cashBookName(qint64 bookId)
{
    const QVariant name = m_helper.database().scalar(
        QStringLiteral("SELECT name FROM cash_books WHERE id = ? LIMIT 1"), {bookId});
    // Covers both a lookup that yields no value and a stored NULL. An empty name is neither and is
    // returned as it is.
    if (!name.isValid() || name.isNull()) {
        return QStringLiteral("Bilinmeyen kasa");
    }
    return name.toString();
}

// For a book named Kasa, an amount of 1500 and the note kira this gives "Kasa · 1500.00 ₺ · kira";
// without a note the text ends after the amount, with no trailing separator.
QString CashQueries::cashDetail(const QString& bookName, double amount, const QString& note)
{
    QString detail = bookName + QStringLiteral(" · ") + TurkishFormat::formatLogAmount(amount);
    if (!note.isEmpty()) {
        detail += QStringLiteral(" · ") + note;
    }
    return detail;
}
