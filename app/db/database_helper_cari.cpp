/*
 * Keeps the current-account movements, their reconciliations, the cheques and the recurring rules,
 * mostly with one statement per method. Where two steps belong together, such as a cheque and its
 * cash entry, a transaction makes them succeed or fail as one. Adding or deleting a movement, and
 * saving a reconciliation, also writes an activity line once the data is stored, with its text
 * built by employeeName and cariDetail. Failures leave as exceptions, so a write that fails is not
 * logged.
 */
#include "db/database_helper.h"

#include "utils/turkish_format.h"

QList<CariHareket> DatabaseHelper::getCariHareketler(qint64 employeeId)
{
    // The id decides between movements with the same ts, so they come in the same order on every
    // read.
    return database().query<CariHareket>(
        QStringLiteral(
            "SELECT * FROM cari_hareketleri WHERE employeeId = ? ORDER BY ts ASC, id ASC"),
        {employeeId});
}

QList<CariHareket> DatabaseHelper::getCariHareketlerByProject(qint64 projectId)
{
    return database().query<CariHareket>(
        QStringLiteral(
            "SELECT * FROM cari_hareketleri WHERE projectId = ? ORDER BY ts ASC, id ASC"),
        {projectId});
}

QList<CariHareket> DatabaseHelper::getAllCariHareketler()
{
    return database().query<CariHareket>(QStringLiteral("SELECT * FROM cari_hareketleri"));
}

std::optional<CariHareket> DatabaseHelper::getCariHareketByCashEntryId(qint64 cashEntryId)
{
    return database().queryOne<CariHareket>(
        QStringLiteral("SELECT * FROM cari_hareketleri WHERE cashEntryId = ? LIMIT 1"),
        {cashEntryId});
}

qint64 DatabaseHelper::insertCariHareket(const CariHareket& hareket)
{
    const qint64 id = database().insert(QStringLiteral("cari_hareketleri"), hareket.toMap());
    const QString action = hareket.tur == CariHareketTuru::borc
                               ? QStringLiteral("Cari borç eklendi")
                               : QStringLiteral("Cari tahsilat/ödeme eklendi");
    // The line is a separate statement after the insert, because it should describe only a row
    // that is really there.
    logActivity(action, cariDetail(employeeName(hareket.employeeId), hareket.amount));
    return id;
}

void DatabaseHelper::updateCariHareket(const CariHareket& hareket)
{
    database().update(QStringLiteral("cari_hareketleri"), hareket.toMap());
}

// Deletes one movement inside the caller's transaction and returns the row as it was, so that the
// caller can log it after its own commit. Nothing is final until the caller commits, and this
// method writes no log line itself.
std::optional<CariHareket> DatabaseHelper::deleteCariRow(const SqlTransaction& open,
                                                         qint64 hareketId)
{
    Q_ASSERT(open.isActive());
    SqliteDatabase& db = database();
    // Read before the delete, since the person and the amount for the log line are gone
    // afterwards.
    const auto hareket = db.queryOne<CariHareket>(
        QStringLiteral("SELECT * FROM cari_hareketleri WHERE id = ? LIMIT 1"), {hareketId});
    db.deleteById(QStringLiteral("cari_hareketleri"), hareketId);
    return hareket;
}

void DatabaseHelper::logCariDeleted(const CariHareket& hareket)
{
    // The name is looked up now, not when the movement was deleted; a person no longer in
    // employees appears under the fallback name.
    logActivity(QStringLiteral("Cari hareket silindi"),
                cariDetail(employeeName(hareket.employeeId), hareket.amount));
}

void DatabaseHelper::deleteCariHareket(qint64 hareketId)
{
    std::optional<CariHareket> hareket;
    {
        // The inner block ends the transaction before the log line is written, and hareket is
        // declared outside it to outlive it.
        SqlTransaction transaction(database());
        hareket = deleteCariRow(transaction, hareketId);
        transaction.commit();
    }
    if (hareket) {
        logCariDeleted(*hareket);
    }
}

// Removes every movement tied to the cash entry and, unlike deleteCariHareket, writes no activity
// line.
void DatabaseHelper::deleteCariHareketByCashEntryId(qint64 cashEntryId)
{
    database().execute(QStringLiteral("DELETE FROM cari_hareketleri WHERE cashEntryId = ?"),
                       {cashEntryId});
}

// Sums each person's movements in SQL: rows with tur 0 add their amount and the others subtract
// it. A person with 500 under tur 0 and 200 under another tur gets 500 - 200 = 300. Someone
// without movements has no key in the map, so a lookup must allow for that.
QMap<qint64, double> DatabaseHelper::cariBalances()
{
    SqlStatement statement = database().prepare(QStringLiteral(
        "SELECT employeeId, SUM(CASE WHEN tur=0 THEN amount ELSE -amount END) as bal "
        "FROM cari_hareketleri GROUP BY employeeId"));
    QMap<qint64, double> balances;
    while (statement.step()) {
        // SUM gives NULL when a person's amounts are all NULL; that counts as 0.
        balances.insert(statement.columnInt(0),
                        statement.isNull(1) ? 0.0 : statement.columnReal(1));
    }
    return balances;
}

std::optional<QDateTime> DatabaseHelper::getSonTahsilatTarihi(qint64 projectId)
{
    const QVariant maxTs = database().scalar(
        QStringLiteral(
            "SELECT MAX(ts) as maxTs FROM cari_hareketleri WHERE projectId = ? AND tur = ?"),
        {projectId, qint64(CariHareketTuru::odeme)});
    // MAX over no rows still returns one row, holding NULL, so a project without payments ends
    // here rather than with a date in 1970.
    if (!maxTs.isValid() || maxTs.isNull()) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(maxTs.toLongLong());
}

QList<CariMutabakat> DatabaseHelper::getMutabakatlar(qint64 employeeId)
{
    return database().query<CariMutabakat>(
        QStringLiteral(
            "SELECT * FROM cari_mutabakat WHERE employeeId = ? ORDER BY date DESC, id DESC"),
        {employeeId});
}

QList<CariMutabakat> DatabaseHelper::getAllMutabakatlar()
{
    return database().query<CariMutabakat>(
        QStringLiteral("SELECT * FROM cari_mutabakat ORDER BY date DESC, id DESC"));
}

CariMutabakat DatabaseHelper::insertMutabakat(CariMutabakat mutabakat)
{
    mutabakat.id = database().insert(QStringLiteral("cari_mutabakat"), mutabakat.toMap());
    logActivity(QStringLiteral("Cari mutabakat kaydedildi"),
                cariDetail(employeeName(mutabakat.employeeId), mutabakat.balance) +
                    QStringLiteral(" · ") + mutabakat.methodLabel());
    return mutabakat;
}

void DatabaseHelper::deleteMutabakat(qint64 mutabakatId)
{
    database().deleteById(QStringLiteral("cari_mutabakat"), mutabakatId);
}

QList<CekSenet> DatabaseHelper::getCekSenetler()
{
    return database().query<CekSenet>(
        QStringLiteral("SELECT * FROM cek_senet ORDER BY dueDate ASC"));
}

CekSenet DatabaseHelper::insertCekSenet(CekSenet cekSenet)
{
    cekSenet.id = database().insert(QStringLiteral("cek_senet"), cekSenet.toMap());
    return cekSenet;
}

void DatabaseHelper::updateCekSenet(const CekSenet& cekSenet)
{
    database().update(QStringLiteral("cek_senet"), cekSenet.toMap());
}

// Deletes a cheque together with the cash entry it points to, if there is one. The link is read
// first because it is stored only in the row about to go, and the shared transaction keeps one
// from disappearing without the other.
void DatabaseHelper::deleteCekSenet(qint64 cekSenetId)
{
    SqliteDatabase& db = database();
    SqlTransaction transaction(db);
    // Read the link itself: a row whose other columns no longer read still loses its entry.
    const QVariant cashEntryId = db.scalar(
        QStringLiteral("SELECT cashEntryId FROM cek_senet WHERE id = ? LIMIT 1"), {cekSenetId});
    // A NULL link means that no cash entry belongs to the cheque, and only the cheque is deleted.
    if (cashEntryId.isValid() && !cashEntryId.isNull()) {
        db.deleteById(QStringLiteral("cash_entries"), cashEntryId.toLongLong());
    }
    db.deleteById(QStringLiteral("cek_senet"), cekSenetId);
    transaction.commit();
}

QList<RecurringRule> DatabaseHelper::getRecurringRules()
{
    return database().query<RecurringRule>(
        QStringLiteral("SELECT * FROM recurring_rules ORDER BY description ASC"));
}

RecurringRule DatabaseHelper::insertRecurringRule(RecurringRule rule)
{
    rule.id = database().insert(QStringLiteral("recurring_rules"), rule.toMap());
    return rule;
}

int DatabaseHelper::updateRecurringRule(const RecurringRule& rule)
{
    // The result of the update is passed on here, while the other updates in this group drop it.
    return database().update(QStringLiteral("recurring_rules"), rule.toMap());
}

void DatabaseHelper::deleteRecurringRule(qint64 ruleId)
{
    database().deleteById(QStringLiteral("recurring_rules"), ruleId);
}

QString DatabaseHelper::employeeName(qint64 employeeId)
{
    const QVariant name = database().scalar(
        QStringLiteral("SELECT fullName FROM employees WHERE id = ? LIMIT 1"), {employeeId});
    // A missing person or a NULL name must not stop the log line, so a fixed text stands in. An
    // empty name is returned as it is.
    if (!name.isValid() || name.isNull()) {
        return QStringLiteral("Bilinmeyen kişi");
    }
    return name.toString();
}

QString DatabaseHelper::cariDetail(const QString& personName, double amount)
{
    return personName + QStringLiteral(" · ") + TurkishFormat::formatLogAmount(amount);
}
