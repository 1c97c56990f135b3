/*
 * Stores approval requests and turns the decision on one into its consequences. decideOnayTalebi
 * first reads the request and refuses whatever cannot be decided, then changes its state and
 * writes the resulting record and the decision fields through one LinkedRecords transaction. The
 * leave helpers run before that transaction, so a bad range or type stops an approval while
 * nothing has been written. The log line for an expense waits until the transaction block has
 * closed.
 */
#include "db/approval_queries.h"

#include "db/announced_writes.h"
#include "models/advance.h"
#include "models/attendance_entry.h"
#include "models/cash_entry.h"
#include "models/leave_record.h"
#include "utils/app_error.h"
#include "utils/clock.h"
#include "utils/day_key.h"
#include "utils/moved_on_error.h"

namespace {

const QString kPendingDecision = QStringLiteral("Karar olarak onay ya da ret seçilmeli.");
const QString kExpenseNeedsBook = QStringLiteral("Harcama onayı için bir kasa seçilmeli.");
const QString kLeaveRangeMissing = QStringLiteral("İzin talebinde tarih aralığı eksik.");
const QString kLeaveRangeInvalid = QStringLiteral("İzin talebinde tarih aralığı geçersiz.");

// The days of an approved leave, both ends included; refuses a range that the day walk could
// not finish.
QList<qint64> leaveDays(const OnayTalebi& talep)
{
    // Both ends are dereferenced below and again when the leave record is built, so a missing one
    // has to stop here.
    if (!talep.leaveStartYmd || !talep.leaveEndYmd) {
        throw StateError(kLeaveRangeMissing);
    }
    const QDate start = DayKey::toDate(*talep.leaveStartYmd);
    const QDate end = DayKey::toDate(*talep.leaveEndYmd);
    // daysTo leaves out the first day, hence the + 1: a one-day leave gives 0 + 1 = 1, and 1
    // January to 31 December of a leap year gives 365 + 1 = 366, which just passes. The validity
    // tests come first so that the count is taken only from real dates.
    if (!start.isValid() || !end.isValid() || start > end ||
        start.daysTo(end) + 1 > ApprovalQueries::kMaxLeaveDays) {
        throw StateError(kLeaveRangeInvalid);
    }
    return DayKey::daysFromTo(*talep.leaveStartYmd, *talep.leaveEndYmd);
}

// The leave type a request names; yillik when it names none.
LeaveType leaveTypeOf(const OnayTalebi& talep)
{
    const qint64 index = talep.leaveTypeIndex.value_or(0);
    // The index comes from the stored request. Without this check the cast below would yield a
    // LeaveType that matches none of the known types.
    if (index < 0 || index >= LeaveTypes::kCount) {
        throw RecordRangeError(QStringLiteral("Geçersiz izin türü: %1").arg(index));
    }
    return static_cast<LeaveType>(index);
}

}  // namespace

OnayTalebi ApprovalQueries::insertOnayTalebi(const OnayTalebi& talep)
{
    // insertLinked runs this check before it inserts the row. The person is mandatory; a project
    // is looked up only when the request names one.
    return insertLinked(m_helper, talep, [](const LinkedRecords& links, const OnayTalebi& talep) {
        links.require(LinkedRecords::Kind::person, talep.employeeId);
        links.requireIfSet(LinkedRecords::Kind::project, talep.projectId);
    });
}

QList<OnayTalebi> ApprovalQueries::getOnayTalepleri()
{
    // The order rests on the stored numbers of OnayDurumu, where pending is 0. Renumbering the
    // enum would reorder this list and also break the guarded update in decideOnayTalebi.
    return m_helper.database().query<OnayTalebi>(
        QStringLiteral("SELECT * FROM onay_talepleri ORDER BY durum ASC, requestedAt DESC"));
}

QList<OnayTalebi> ApprovalQueries::getOnayTalepleriByEmployee(qint64 employeeId)
{
    return loadRecords<OnayTalebi>(m_helper.database(),
                                   QStringLiteral("employeeId = ? ORDER BY requestedAt DESC"),
                                   {employeeId});
}

// Works in two phases: checks on the request as read, then the writes in a transaction. The read
// alone cannot rule out a competing decision, so the state is tested again by the UPDATE itself.
void ApprovalQueries::decideOnayTalebi(qint64 id, OnayDurumu durum, std::optional<qint64> bookId,
                                       std::optional<QString> note,
                                       std::optional<QString> decidedBy)
{
    // A decision that leaves the request pending would stamp a decider on an open request.
    if (durum == OnayDurumu::beklemede) {
        throw StateError(kPendingDecision);
    }
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    const std::optional<OnayTalebi> talep = loadRecord<OnayTalebi>(db, id);
    if (!talep) {
        throw RecordGoneError();
    }
    // A second decision, here or from another machine, is told that it changed nothing.
    if (!talep->isPending()) {
        throw MovedOnError(OnayTalebi::kAlreadyDecided);
    }
    const bool approved = durum == OnayDurumu::onaylandi;
    // Filled only for an approved leave. Working them out here lets leaveDays and leaveTypeOf
    // throw before the transaction opens.
    QList<qint64> days;
    LeaveType leaveType = LeaveType::yillik;
    if (approved && talep->tur == OnayTuru::harcama && !bookId) {
        throw StateError(kExpenseNeedsBook);
    }
    if (approved && talep->tur == OnayTuru::izin) {
        days = leaveDays(*talep);
        leaveType = leaveTypeOf(*talep);
    }

    // Declared outside the block because the log line needs the entry after the transaction has
    // ended.
    std::optional<CashEntry> expense;
    {
        LinkedRecords links(db);
        // Only the first of two decisions that both read the request as pending changes it.
        if (db.execute(
                QStringLiteral("UPDATE onay_talepleri SET durum = ? WHERE id = ? AND durum = 0"),
                {qint64(durum), id}) == 0) {
            // The UPDATE matches only while durum is still 0, so zero changed rows means that
            // another decision got in after the read above.
            throw MovedOnError(OnayTalebi::kAlreadyDecided);
        }
        // Stays empty for a rejection and for an advance; an expense or a leave puts the id of its
        // new row here.
        std::optional<qint64> linkedRecordId;
        if (approved) {
            // The decision stays undecided when what it would write into is gone.
            if (talep->tur == OnayTuru::harcama) {
                // The dereference relies on the earlier refusal of an approved expense without a
                // book.
                links.require(LinkedRecords::Kind::cashBook, *bookId);
                links.requireIfSet(LinkedRecords::Kind::project, talep->projectId);
            } else {
                links.require(LinkedRecords::Kind::person, talep->employeeId);
            }
            switch (talep->tur) {
            case OnayTuru::avans:
                // The advance carries the day of the decision, not the day of the request. An
                // empty description is replaced by a fixed text.
                insertRecord(
                    db, Advance(talep->employeeId, DayKey::of(Clock::now().date()), talep->amount,
                                talep->aciklama.isEmpty() ? QStringLiteral("Onaylanan avans talebi")
                                                          : talep->aciklama));
                break;
            case OnayTuru::harcama: {
                CashEntry entry(*bookId, talep->amount, false,
                                talep->aciklama.isEmpty()
                                    ? QStringLiteral("Onaylanan harcama talebi")
                                    : QStringLiteral("Harcama talebi: ") + talep->aciklama);
                // A request without a category falls back to the one for approved expenses.
                entry.category = talep->category.isEmpty() ? CashEntry::kCategoryApprovedExpense
                                                           : talep->category;
                entry.projectId = talep->projectId;
                linkedRecordId = CashQueries::insertEntryRow(db, entry);
                expense = entry;
                break;
            }
            case OnayTuru::izin: {
                // Both dates are known to be set, because leaveDays has already refused a request
                // that lacks one.
                LeaveRecord leave(talep->employeeId, leaveType, *talep->leaveStartYmd,
                                  *talep->leaveEndYmd, talep->aciklama);
                leave.createdAt = Clock::nowMs();
                linkedRecordId = insertRecord(db, leave);
                for (qint64 ymd : days) {
                    // With Replace, a row that conflicts with the new one gives way to the leave
                    // status instead of making the whole approval fail. A leave of three days
                    // writes three rows.
                    db.insert(
                        AttendanceEntry::fields().table(),
                        AttendanceEntry(talep->employeeId, ymd, leave.attendanceStatus()).toMap(),
                        SqliteDatabase::OnConflict::Replace);
                }
                break;
            }
            }
        }
        // Runs for approvals and rejections alike. The bookId is stored as the caller passed it,
        // whatever the kind of request.
        db.updateColumns(OnayTalebi::fields().table(), id,
                         QStringLiteral("durum = ?, decidedAt = ?, decidedBy = ?, redNotu = ?, "
                                        "bookId = ?, linkedRecordId = ?"),
                         {qint64(durum), Clock::nowMs(), RecordMap::optionalValue(decidedBy),
                          RecordMap::optionalValue(note), RecordMap::optionalValue(bookId),
                          RecordMap::optionalValue(linkedRecordId)});
        // Every write above depends on this call. An exception before it leaves the request
        // pending and without a resulting record.
        links.commit();
    }
    if (expense) {
        // The book's name is read inside the callback, so a failure of that read cannot make the
        // stored decision look failed.
        m_helper.activity().logAfterCommit(QStringLiteral("Kasa gideri eklendi"), [&]() {
            return CashQueries::cashDetail(m_helper.cash().cashBookName(expense->bookId),
                                           expense->amount);
        });
    }
}
