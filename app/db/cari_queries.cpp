/*
 * Keeps the account movements of people, their reconciliations, the cheques and notes (cek_senet)
 * and the recurring cash rules. Writes that name other records check them through LinkedRecords
 * and commit after the last row is written. Where an operation also writes to the activity log, an
 * inner block ends the transaction first, and the values the log line needs are declared outside
 * that block. Balances are summed in whole kuruş and turned back into lira at the end.
 */
#include "db/cari_queries.h"

#include "db/database_helper.h"
#include "db/linked_records.h"
#include "db/record_table.h"
#include "utils/app_error.h"
#include "utils/money.h"
#include "utils/turkish_format.h"

namespace {

// The book a recurring rule posts into.
void ruleBook(const LinkedRecords& links, const RecurringRule& rule)
{
    // Has the shape passHeld expects, so editRecurringRule can apply it first to the stored rule
    // and then to the edited one.
    links.require(LinkedRecords::Kind::cashBook, rule.bookId);
}

// The person a movement is booked for and, when it has one, its project.
void requireMovementLinks(const LinkedRecords& links, const CariHareket& hareket)
{
    // The person is mandatory, while a movement without a project passes.
    links.require(LinkedRecords::Kind::person, hareket.employeeId);
    links.requireIfSet(LinkedRecords::Kind::project, hareket.projectId);
}

}  // namespace

// The id settles the order of movements with the same ts, so a running balance comes out the same
// on each read.
QList<CariHareket> CariQueries::getCariHareketler(qint64 employeeId)
{
    return m_helper.database().query<CariHareket>(
        QStringLiteral(
            "SELECT * FROM cari_hareketleri WHERE employeeId = ? ORDER BY ts ASC, id ASC"),
        {employeeId});
}

QList<CariHareket> CariQueries::getCariHareketlerByProject(qint64 projectId)
{
    return m_helper.database().query<CariHareket>(
        QStringLiteral(
            "SELECT * FROM cari_hareketleri WHERE projectId = ? ORDER BY ts ASC, id ASC"),
        {projectId});
}

// Reads two columns instead of whole rows and leaves the sign to signedAmount, so the rule for it
// is not repeated in SQL. The order is that of getCariHareketlerByProject.
QList<double> CariQueries::getProjectSignedAmounts(qint64 projectId)
{
    QList<double> amounts;
    m_helper.database().forEachRow(
        QStringLiteral("SELECT tur, amount FROM cari_hareketleri WHERE projectId = ? "
                       "ORDER BY ts ASC, id ASC"),
        {projectId}, [&amounts](const MapReader& row) {
            CariHareket movement;
            movement.tur = row.enumeration<CariHareketTuru>("tur", kCariHareketTuruCount);
            movement.amount = row.real("amount");
            amounts.append(movement.signedAmount());
        });
    return amounts;
}

// Without an ORDER BY the order of the rows is not defined; a caller that depends on one has to
// sort.
QList<CariHareket> CariQueries::getAllCariHareketler()
{
    return m_helper.database().query<CariHareket>(QStringLiteral("SELECT * FROM cari_hareketleri"));
}

namespace {

// Fills only the selected columns. The other fields, the id among them, keep their defaults, so
// these movements are for calculation and must not be written back with updateCariHareket.
QList<CariHareket> readLeanMovements(SqliteDatabase& db, bool withNote)
{
    QList<CariHareket> movements;
    db.forEachRow(withNote ? QStringLiteral("SELECT employeeId, ts, tur, amount, dueDate, note "
                                            "FROM cari_hareketleri")
                           : QStringLiteral("SELECT employeeId, ts, tur, amount, dueDate "
                                            "FROM cari_hareketleri"),
                  {}, [&movements, withNote](const MapReader& row) {
                      // The reference is used only within this row; the next emplace_back may move
                      // the list's elements.
                      CariHareket& movement = movements.emplace_back();
                      movement.employeeId = row.requiredInt("employeeId");
                      movement.ts = row.integer("ts");
                      movement.tur = row.enumeration<CariHareketTuru>("tur", kCariHareketTuruCount);
                      movement.amount = row.real("amount");
                      movement.dueDate = row.optInt("dueDate");
                      // The column exists in the result only when the longer SELECT ran, so this
                      // condition has to follow the same flag.
                      if (withNote) {
                          movement.note = row.text("note");
                      }
                  });
    return movements;
}

}  // namespace

// Leaves the notes out, which spares reading text for each movement in the table.
QList<CariHareket> CariQueries::getAllCariHareketlerForNetting()
{
    return readLeanMovements(m_helper.database(), false);
}

QList<CariHareket> CariQueries::getAllCariHareketlerForProjection()
{
    return readLeanMovements(m_helper.database(), true);
}

// Yields nothing when no movement names the entry.
std::optional<CariHareket> CariQueries::getCariHareketByCashEntryId(qint64 cashEntryId)
{
    return m_helper.database().queryOne<CariHareket>(
        QStringLiteral("SELECT * FROM cari_hareketleri WHERE cashEntryId = ? LIMIT 1"),
        {cashEntryId});
}

// The inner block ends the transaction before logCariAdded runs, because a log line must not be
// written inside it. The id is declared outside so that it outlives the block.
qint64 CariQueries::insertCariHareket(const CariHareket& hareket)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    qint64 id = 0;
    {
        LinkedRecords links(m_helper.database());
        requireMovementLinks(links, hareket);
        // A deleted invoice lets go of its collections; a new one must not name it again.
        links.requireIfSet(LinkedRecords::Kind::invoice, hareket.faturaId);
        id = m_helper.database().insert(QStringLiteral("cari_hareketleri"), hareket.toMap());
        links.commit();
    }
    logCariAdded(hareket);
    return id;
}

// Any movement that is not borc is logged with the collection/payment text. The person's name is
// looked up in the callback, so a failing lookup costs the log line and not the movement.
void CariQueries::logCariAdded(const CariHareket& hareket)
{
    const QString action = hareket.tur == CariHareketTuru::borc
                               ? QStringLiteral("Cari borç eklendi")
                               : QStringLiteral("Cari tahsilat/ödeme eklendi");
    m_helper.activity().logAfterCommit(action, [&]() -> QString {
        return cariDetail(employeeName(hareket.employeeId), hareket.amount);
    });
}

void CariQueries::updateCariHareket(const CariHareket& hareket)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    LinkedRecords links(m_helper.database());
    // Comes first, so that trouble with the edited row itself is reported before trouble with the
    // records it names.
    links.requireEdited(QStringLiteral("cari_hareketleri"), hareket.id);
    requireMovementLinks(links, hareket);
    m_helper.database().update(QStringLiteral("cari_hareketleri"), hareket.toMap());
    links.commit();
}

// Asking for the open transaction makes callers hold one; they also commit it. The row is returned
// as it was before the deletion, since the log line written afterwards needs its person and
// amount. An empty result means there was no such row and nothing was deleted.
std::optional<CariHareket> CariQueries::deleteCariRow(const SqlTransaction& open, qint64 hareketId)
{
    // Q_ASSERT does nothing in a build with QT_NO_DEBUG, so there the parameter alone reminds
    // callers of the rule.
    Q_ASSERT(open.isActive());
    SqliteDatabase& db = m_helper.database();
    const auto hareket = db.queryOne<CariHareket>(
        QStringLiteral("SELECT * FROM cari_hareketleri WHERE id = ? LIMIT 1"), {hareketId});
    if (hareket) {
        db.deleteById(QStringLiteral("cari_hareketleri"), hareketId);
    }
    return hareket;
}

void CariQueries::logCariDeleted(const CariHareket& hareket)
{
    m_helper.activity().logAfterCommit(QStringLiteral("Cari hareket silindi"), [&]() -> QString {
        return cariDetail(employeeName(hareket.employeeId), hareket.amount);
    });
}

// When the row is missing, the exception leaves before the commit and before the log line, so the
// log names only deletions that took place.
void CariQueries::deleteCariHareket(qint64 hareketId)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    std::optional<CariHareket> hareket;
    {
        SqlTransaction transaction(m_helper.database());
        hareket = deleteCariRow(transaction, hareketId);
        if (!hareket) {
            throw RecordGoneError();
        }
        transaction.commit();
    }
    logCariDeleted(*hareket);
}

bool CariQueries::repairCariHareketAmount(qint64 hareketId, double amount, std::optional<qint64> ts)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    // A movement deleted since the scan needs no repair.
    const QString table = QStringLiteral("cari_hareketleri");
    // Tests whether a time was given, not its value: a ts of 0 is written too. Without one, the
    // movement keeps its stored time and only the amount changes.
    if (ts) {
        return db.updateColumnsIfPresent(table, hareketId, QStringLiteral("amount = ?, ts = ?"),
                                         {amount, *ts});
    }
    return db.updateColumnsIfPresent(table, hareketId, QStringLiteral("amount = ?"), {amount});
}

// Yields true only when this call removed the movement. A movement that is gone, names another
// entry or has its entry back yields false without an error.
bool CariQueries::deleteOrphanCashMovement(qint64 hareketId, qint64 cashEntryId)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    std::optional<CariHareket> hareket;
    {
        // Opened before the check, so that the check and the deletion belong to one transaction
        // and nothing can relink the movement between them.
        SqlTransaction transaction(m_helper.database());
        SqliteDatabase& db = m_helper.database();
        // The entry may have come back (a restore) or the movement been linked anew since the
        // scan: then the movement is no orphan and stays.
        const bool stillOrphan =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri WHERE id = ? AND "
                                     "cashEntryId = ? AND NOT EXISTS (SELECT 1 FROM cash_entries "
                                     "WHERE id = ?)"),
                      {hareketId, cashEntryId, cashEntryId})
                .toLongLong() > 0;
        // For movement 12 and entry 40 the count is 1 only while row 12 still names 40 and
        // cash_entries has no row 40. If either has changed it is 0, and the method leaves without
        // a commit.
        if (!stillOrphan) {
            return false;
        }
        hareket = deleteCariRow(transaction, hareketId);
        transaction.commit();
    }
    if (hareket) {
        logCariDeleted(*hareket);
    }
    return hareket.has_value();
}

// Removes each movement that names the entry, not just one. The number of deleted rows is not
// looked at, so an entry without a movement is no error.
void CariQueries::deleteCariHareketByCashEntryId(qint64 cashEntryId)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().execute(
        QStringLiteral("DELETE FROM cari_hareketleri WHERE cashEntryId = ?"), {cashEntryId});
}

// A person without movements has no key in the result, so callers must read a missing key as a
// zero balance.
QMap<qint64, double> CariQueries::cariBalances()
{
    // Each movement in kuruş as its line shows it: the balance the account and its statement
    // end with.
    SqlStatement statement = m_helper.database().prepare(
        QStringLiteral("SELECT employeeId, tur, amount FROM cari_hareketleri"));
    // Whole numbers keep the sum exact; adding many doubles would let small errors build up.
    QMap<qint64, qint64> kurus;
    while (statement.step()) {
        const qint64 line = Money::kurus(statement.columnReal(2));
        // The column numbers follow the order in the SELECT. A new key starts at 0, and tur 0 adds
        // while any other value subtracts: 150.00 with tur 0 and 40.50 with another tur give 15000
        // - 4050 = 10950 kuruş, that is 109.50.
        kurus[statement.columnInt(0)] += statement.columnInt(1) == 0 ? line : -line;
    }
    QMap<qint64, double> balances;
    for (auto it = kurus.cbegin(); it != kurus.cend(); ++it) {
        balances.insert(it.key(), Money::lira(it.value()));
    }
    return balances;
}

std::optional<QDateTime> CariQueries::getSonTahsilatTarihi(qint64 projectId)
{
    const QVariant maxTs = m_helper.database().scalar(
        QStringLiteral(
            "SELECT MAX(ts) as maxTs FROM cari_hareketleri WHERE projectId = ? AND tur = ?"),
        {projectId, qint64(CariHareketTuru::odeme)});
    // MAX over no rows still returns one row, holding NULL. Without this test a project with no
    // collection would show the start of 1970.
    if (!maxTs.isValid() || maxTs.isNull()) {
        return std::nullopt;
    }
    // ts counts milliseconds, and the resulting QDateTime is in local time.
    return QDateTime::fromMSecsSinceEpoch(maxTs.toLongLong());
}

// The newest comes first; of two with the same date, the one with the higher id leads.
QList<CariMutabakat> CariQueries::getMutabakatlar(qint64 employeeId)
{
    return m_helper.database().query<CariMutabakat>(
        QStringLiteral(
            "SELECT * FROM cari_mutabakat WHERE employeeId = ? ORDER BY date DESC, id DESC"),
        {employeeId});
}

QList<CariMutabakat> CariQueries::getAllMutabakatlar()
{
    return m_helper.database().query<CariMutabakat>(
        QStringLiteral("SELECT * FROM cari_mutabakat ORDER BY date DESC, id DESC"));
}

// Takes its argument by value, so the caller gets back a copy that carries the new id.
CariMutabakat CariQueries::insertMutabakat(CariMutabakat mutabakat)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    {
        LinkedRecords links(m_helper.database());
        links.require(LinkedRecords::Kind::person, mutabakat.employeeId);
        mutabakat.id =
            m_helper.database().insert(QStringLiteral("cari_mutabakat"), mutabakat.toMap());
        links.commit();
    }
    // Runs after the block above has closed its transaction. The detail joins the person, the
    // agreed balance and the method's label.
    m_helper.activity().logAfterCommit(
        QStringLiteral("Cari mutabakat kaydedildi"), [&]() -> QString {
            return cariDetail(employeeName(mutabakat.employeeId), mutabakat.balance) +
                   QStringLiteral(" · ") + mutabakat.methodLabel();
        });
    return mutabakat;
}

void CariQueries::deleteMutabakat(qint64 mutabakatId)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("cari_mutabakat"), mutabakatId);
}

QList<CekSenet> CariQueries::getCekSenetler()
{
    return m_helper.database().query<CekSenet>(
        QStringLiteral("SELECT * FROM cek_senet ORDER BY dueDate ASC"));
}

// The person is checked in the same transaction as the insert, so a paper cannot be stored for
// someone who is already gone.
CekSenet CariQueries::insertCekSenet(CekSenet cekSenet)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    LinkedRecords links(m_helper.database());
    links.require(LinkedRecords::Kind::person, cekSenet.employeeId);
    cekSenet.id = m_helper.database().insert(QStringLiteral("cek_senet"), cekSenet.toMap());
    links.commit();
    return cekSenet;
}

void CariQueries::updateCekSenet(const CekSenet& cekSenet)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    LinkedRecords links(m_helper.database());
    // The row being edited is checked before its person, as in updateCariHareket.
    links.requireEdited(QStringLiteral("cek_senet"), cekSenet.id);
    links.require(LinkedRecords::Kind::person, cekSenet.employeeId);
    m_helper.database().update(QStringLiteral("cek_senet"), cekSenet.toMap());
    links.commit();
}

// Sets the status and book of a paper and, when booksOnChangeTo calls for it, adds the matching
// cash entry in the same transaction. The result holds the paper as stored and, only if money was
// booked, the new entry.
CariQueries::CekSenetChange CariQueries::changeCekSenetStatus(qint64 cekSenetId,
                                                              CekSenetDurumu status,
                                                              std::optional<qint64> bookId)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    CekSenetChange change;
    {
        LinkedRecords links(db);
        // The stored paper decides, not the caller's copy: a second save never books twice.
        const std::optional<CekSenet> stored = db.queryOne<CekSenet>(
            QStringLiteral("SELECT * FROM cek_senet WHERE id = ? LIMIT 1"), {cekSenetId});
        if (!stored) {
            throw RecordGoneError(QStringLiteral("Çek/senet bulunamadı; silinmiş olabilir."));
        }
        change.paper = *stored;
        // A paper is collected into, or paid from, a bank account that is still there; the book
        // it holds already stays, even one no longer offered, but money goes only into a book
        // that is there.
        const bool books = stored->booksOnChangeTo(status, bookId);
        // With book 3 stored, collecting into book 5 demands that 5 is a bank book. Keeping book 3
        // skips that demand, and its existence is checked only when this change books money. The
        // second branch dereferences bookId, so booksOnChangeTo must be true only when a book is
        // given.
        if (status == CekSenetDurumu::tahsilEdildi && bookId && bookId != stored->bookId) {
            links.requireBankBook(*bookId);
        } else if (books) {
            links.require(LinkedRecords::Kind::cashBook, *bookId);
        }
        // Both fields are set before settlementEntry is called, because the entry is built from
        // the changed paper. The given bookId replaces the stored one even when it is empty, so a
        // caller that wants to keep the book has to pass it again.
        change.paper.status = status;
        change.paper.bookId = bookId;
        if (books) {
            CashEntry entry = change.paper.settlementEntry();
            // The entry goes in before the paper is updated, since the paper stores the entry's id
            // as its link. Committing both together keeps one from existing without the other.
            entry.id = CashQueries::insertEntryRow(db, entry);
            change.paper.cashEntryId = entry.id;
            change.booked = entry;
        }
        db.update(QStringLiteral("cek_senet"), change.paper.toMap());
        links.commit();
    }
    // Empty when the change moved no money; then nothing is logged.
    if (change.booked) {
        const CashEntry& entry = *change.booked;
        m_helper.activity().logAfterCommit(entry.isIncome ? QStringLiteral("Kasa geliri eklendi")
                                                          : QStringLiteral("Kasa gideri eklendi"),
                                           [&]() -> QString {
                                               return CashQueries::cashDetail(
                                                   m_helper.cash().cashBookName(entry.bookId),
                                                   entry.amount, entry.note);
                                           });
    }
    return change;
}

// The link lives in the paper's row, so it has to be read, and the cash entry deleted, before the
// paper goes. One transaction covers both deletions.
void CariQueries::deleteCekSenet(qint64 cekSenetId)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    SqlTransaction transaction(db);
    // Read the link itself: a row whose other columns no longer read still loses its entry.
    const QVariant cashEntryId = db.scalar(
        QStringLiteral("SELECT cashEntryId FROM cek_senet WHERE id = ? LIMIT 1"), {cekSenetId});
    // An invalid or NULL value means there is no cash entry to remove, and the paper alone is
    // deleted.
    if (cashEntryId.isValid() && !cashEntryId.isNull()) {
        db.deleteIfPresent(QStringLiteral("cash_entries"), cashEntryId.toLongLong());
    }
    db.deleteById(QStringLiteral("cek_senet"), cekSenetId);
    transaction.commit();
}

QList<RecurringRule> CariQueries::getRecurringRules()
{
    return m_helper.database().query<RecurringRule>(
        QStringLiteral("SELECT * FROM recurring_rules ORDER BY description COLLATE TURKCE ASC"));
}

// The book has to exist when the rule is created. Later edits are more lenient and accept the book
// the rule already holds.
RecurringRule CariQueries::insertRecurringRule(RecurringRule rule)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    LinkedRecords links(m_helper.database());
    links.require(LinkedRecords::Kind::cashBook, rule.bookId);
    rule.id = m_helper.database().insert(QStringLiteral("recurring_rules"), rule.toMap());
    links.commit();
    return rule;
}

// Writes the rule's whole map, so a stale copy would overwrite newer values. Edits made by a user
// go through editRecurringRule instead.
int CariQueries::updateRecurringRule(const RecurringRule& rule)
{
    // The engine's month mark, written after it found the book; the user's edits check it.
    const DataChangeHub::Scope scope(m_helper.changes());
    return m_helper.database().update(QStringLiteral("recurring_rules"), rule.toMap());
}

// Updates only the columns listed below. The others, such as active, which setRecurringRuleActive
// writes, keep their stored values even if the edited copy is older.
int CariQueries::editRecurringRule(const RecurringRule& edited)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    const RecordMap map = edited.toMap();
    QVariantList values;
    QStringList sets;
    // Each turn adds one placeholder and one value, which keeps the two lists in step. The names
    // must match the keys of toMap, because a missing key would yield an invalid QVariant without
    // any error.
    for (const char* column : {"description", "amount", "isIncome", "bookId", "category",
                               "dayOfMonth", "startDate", "endDate", "note"}) {
        const QString name = QString::fromLatin1(column);
        sets.append(name + QStringLiteral(" = ?"));
        values.append(map.value(name));
    }
    LinkedRecords links(m_helper.database());
    const std::optional<RecurringRule> stored =
        edited.id ? loadRecord<RecurringRule>(m_helper.database(), *edited.id) : std::nullopt;
    // Covers both a rule without an id and one deleted in the meantime.
    if (!stored) {
        throw RecordGoneError();
    }
    // The book the rule holds stays, even one deleted since; a book chosen anew must be there.
    links.passHeld(*stored, ruleBook);
    ruleBook(links, edited);
    // A rule without an id has already been refused, so the fallback to 0 is never used.
    const int changed =
        m_helper.database().updateColumns(QStringLiteral("recurring_rules"), edited.id.value_or(0),
                                          sets.join(QStringLiteral(", ")), values);
    links.commit();
    return changed;
}

// Touches one column, so switching a rule on or off cannot undo an edit of its other fields.
int CariQueries::setRecurringRuleActive(qint64 ruleId, bool active)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    return m_helper.database().updateColumns(QStringLiteral("recurring_rules"), ruleId,
                                             QStringLiteral("active = ?"), {active ? 1 : 0});
}

void CariQueries::deleteRecurringRule(qint64 ruleId)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("recurring_rules"), ruleId);
}

// The fallback covers a deleted person as well as a row whose name is NULL, so a log line can
// still be written for a movement that outlived its person.
QString CariQueries::employeeName(qint64 employeeId)
{
    const QVariant name = m_helper.database().scalar(
        QStringLiteral("SELECT fullName FROM employees WHERE id = ? LIMIT 1"), {employeeId});
    if (!name.isValid() || name.isNull()) {
        return QStringLiteral("Bilinmeyen kişi");
    }
    return name.toString();
}

// Shared by the log lines for added and deleted movements and for reconciliations, which keeps
// their wording alike.
QString CariQueries::cariDetail(const QString& personName, double amount)
{
    return personName + QStringLiteral(" · ") + TurkishFormat::formatLogAmount(amount);
}
