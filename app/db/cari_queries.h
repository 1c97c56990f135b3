#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include "models/cari_hareket.h"
#include "models/cari_mutabakat.h"
#include "models/cek_senet.h"
#include "models/recurring_rule.h"

class DatabaseHelper;
class SqlTransaction;

// Current accounts (debts and payments of persons), their reconciliations, cheques and
// promissory notes, and the recurring rules.
class CariQueries {
public:
    explicit CariQueries(DatabaseHelper& helper) : m_helper(helper) {}
    CariQueries(const CariQueries&) = delete;
    CariQueries& operator=(const CariQueries&) = delete;

    QList<CariHareket> getCariHareketler(qint64 employeeId);
    QList<CariHareket> getCariHareketlerByProject(qint64 projectId);
    // The project's movements in the same order as signed amounts (debts add, payments
    // subtract), read from two columns.
    QList<double> getProjectSignedAmounts(qint64 projectId);
    QList<CariHareket> getAllCariHareketler();
    // Every movement in table order with only what netting reads: the person, time stamp,
    // kind, amount and due date; the other fields keep their defaults.
    QList<CariHareket> getAllCariHareketlerForNetting();
    // The same with the note, which the cash projection shows: all the briefing reads.
    QList<CariHareket> getAllCariHareketlerForProjection();
    std::optional<CariHareket> getCariHareketByCashEntryId(qint64 cashEntryId);
    // Inserts the movement, then logs "Cari borç eklendi" or "Cari tahsilat/ödeme eklendi".
    qint64 insertCariHareket(const CariHareket& hareket);
    // That line for a movement already committed by a write of several rows.
    void logCariAdded(const CariHareket& hareket);
    // The movement alone: no log line, a linked cash entry is not touched.
    void updateCariHareket(const CariHareket& hareket);
    // Logs "Cari hareket silindi" when the movement existed; its cash entry stays.
    void deleteCariHareket(qint64 hareketId);
    // Repairs only the amount (and, when given, the time) of the movement by its id, so the
    // other columns keep whatever was written since they were read; no log line. Yields
    // whether the movement was still there.
    bool repairCariHareketAmount(qint64 hareketId, double amount, std::optional<qint64> ts);
    // Deletes the movement only while it still points at `cashEntryId` and no cash entry has
    // that id, then logs "Cari hareket silindi"; yields whether it deleted.
    bool deleteOrphanCashMovement(qint64 hareketId, qint64 cashEntryId);
    // Every movement that points at the entry; no log line.
    void deleteCariHareketByCashEntryId(qint64 cashEntryId);
    // Person id → debts less payments; a person without movements has no key.
    QMap<qint64, double> cariBalances();
    // The time of the project's latest payment or collection; none without one.
    std::optional<QDateTime> getSonTahsilatTarihi(qint64 projectId);
    QList<CariMutabakat> getMutabakatlar(qint64 employeeId);
    QList<CariMutabakat> getAllMutabakatlar();
    // Yields the record with its new id; logs "Cari mutabakat kaydedildi".
    CariMutabakat insertMutabakat(CariMutabakat mutabakat);
    void deleteMutabakat(qint64 mutabakatId);
    QList<CekSenet> getCekSenetler();
    CekSenet insertCekSenet(CekSenet cekSenet);
    void updateCekSenet(const CekSenet& cekSenet);
    // Sets the stored paper's status and book. The first change into collected (or paid) with
    // a book also books the paper's amount into that book, and the paper keeps the entry's id;
    // both in one transaction, then the entry's line "Kasa geliri/gideri eklendi". Yields the
    // stored paper and the entry booked, if any; throws RecordGoneError when the paper is gone.
    struct CekSenetChange {
        CekSenet paper;
        std::optional<CashEntry> booked;
    };
    CekSenetChange changeCekSenetStatus(qint64 cekSenetId, CekSenetDurumu status,
                                        std::optional<qint64> bookId);
    // The paper and the cash entry of its collection or payment, in one transaction; an entry
    // already deleted from its book does not hold the paper back.
    void deleteCekSenet(qint64 cekSenetId);
    QList<RecurringRule> getRecurringRules();
    RecurringRule insertRecurringRule(RecurringRule rule);
    int updateRecurringRule(const RecurringRule& rule);
    // What the editor changes of a stored rule: its id, active flag, month mark and creation
    // time stay as stored, so a posting made meanwhile is never undone. The book the rule holds
    // passes even when deleted since; a book chosen anew must be there.
    int editRecurringRule(const RecurringRule& edited);
    int setRecurringRuleActive(qint64 ruleId, bool active);
    void deleteRecurringRule(qint64 ruleId);
    // A person's name for log lines; "Bilinmeyen kişi" when there is none.
    QString employeeName(qint64 employeeId);
    // "<person> · 1250.50 ₺".
    static QString cariDetail(const QString& personName, double amount);

private:
    // Purchase invoices and quick sales remove their movement with the same row work.
    friend class TradeQueries;

    // Row work of the deleting operations: runs inside the caller's open transaction `open`
    // and yields the deleted movement, none when there was none (a linked debt may have been
    // deleted on its own); the caller commits, then logs it with logCariDeleted.
    std::optional<CariHareket> deleteCariRow(const SqlTransaction& open, qint64 hareketId);
    // "Cari hareket silindi" for a deleted movement.
    void logCariDeleted(const CariHareket& hareket);

    DatabaseHelper& m_helper;
};
