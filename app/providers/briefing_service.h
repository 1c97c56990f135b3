#pragma once

#include <QDateTime>
#include <QList>

#include <optional>
#include <utility>

#include <QCoroTask>

#include "engine/compliance_engine.h"
#include "models/attendance_entry.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "models/sozlesme.h"
#include "models/task_item.h"
#include "models/vehicle.h"
#include "providers/briefing_item.h"

class AppState;

// Everything the briefing rules look at, counted at one moment.
struct BriefingInputs {
    QDateTime now;
    // One per document outside the trash.
    QList<ComplianceEngine::DocumentFacts> documents;
    // (expired, expiring) as countDocuments gives them at `now`, when the caller counted the
    // documents where it read them; evaluate counts `documents` otherwise.
    std::optional<std::pair<int, int>> documentCounts;
    QList<TaskItem> tasks;
    // The rows of now's month; none when this login may not read them (a client whose
    // department does not keep the attendance), which leaves the attendance rule out.
    std::optional<QList<AttendanceEntry>> attendance = QList<AttendanceEntry>();
    QList<Employee> persons;
    std::optional<qint64> authPersonId;
    double expenseThisMonth = 0;
    double expenseLastMonth = 0;
    int overdueAccountCount = 0;
    double overdueAccountTotal = 0;
    std::optional<QDateTime> cashCrisisDate;
    int negativeLeaveCount = 0;
    int lowReviewCount = 0;
    int vehiclesExpired = 0;
    int vehiclesDueSoon = 0;
    int lostAssignments = 0;
    int lowStock = 0;
    int overdueCheques = 0;
    int contractsPast = 0;
    int contractsDueSoon = 0;
    int taseronMissingPapers = 0;
    int waitingPurchaseRequests = 0;
    int maintenanceDue = 0;
    // None when no full backup was ever made.
    std::optional<qint64> daysSinceBackup;
    // The missing mandatory documents, when the caller has rated compliance already over the
    // same persons and documents; evaluate rates it otherwise.
    std::optional<int> missingDocuments;
};

// The daily briefing: a short list of what needs attention today, worst first. Nothing is
// stored; every call reads afresh.
class BriefingService {
public:
    static constexpr qint64 kDayMs = 86400000;
    // Documents, vehicles and contracts: the same 30-day window as the compliance rating.
    static constexpr qint64 kSoonMs = ComplianceEngine::kWarningMs;
    static constexpr double kExpenseRiseFactor = 1.3;
    static constexpr qint64 kBackupAgeDays = 14;
    static constexpr int kAttendanceGapDays = 2;
    static constexpr qint64 kPurchaseWaitMs = 7 * kDayMs;
    static constexpr int kLowReviewScore = 3;

    // Documents through the app state's repository, the persons from the app state, tasks and
    // attendance through the current repository (the office's on a client), the rest from
    // this machine's database, read off the UI thread. Fails whole when any read fails. A
    // caller that has just read the archive's facts (AppState::archiveGlance) passes them
    // instead of a second read, and the missing count when it rated compliance over them.
    static QCoro::Task<QList<BriefingItem>> load(
        AppState& state, std::optional<QList<ComplianceEngine::DocumentFacts>> documents = {},
        std::optional<int> missingDocuments = {});
    // Everything but the documents and the missing count. The local reads are asked of the
    // reader before the task first waits, so a caller that reads the archive meanwhile finds
    // them under way (or next in line) when its own read is done.
    // `nowMs`: the moment the caller counted its documents at, when it did.
    static QCoro::Task<BriefingInputs> readInputs(AppState& state,
                                                  std::optional<qint64> nowMs = {});
    // The items over inputs begun by readInputs and what the caller read of the archive: its
    // facts, or their counts (countDocuments at the inputs' moment).
    static QCoro::Task<QList<BriefingItem>> finish(
        QCoro::Task<BriefingInputs> inputs, QList<ComplianceEngine::DocumentFacts> documents,
        std::optional<std::pair<int, int>> documentCounts, std::optional<int> missingDocuments);

    // The items of the rules that fire, stably sorted by severity; the one all-clear item when
    // none fires. Reads the document-type catalogue but never the clock.
    static QList<BriefingItem> evaluate(const BriefingInputs& in);

    // The expense spans compared by the cash rule: from the 1st of now's month to now, and
    // from the 1st of the previous month to the day of that month bearing today's number
    // (counting on into this month past its end), both at 00:00; ends included.
    static std::pair<qint64, qint64> thisMonthSpan(const QDateTime& now);
    static std::pair<qint64, qint64> lastMonthSpan(const QDateTime& now);
    // Documents expired before `nowMs`, and expiring from then to kSoonMs later.
    static std::pair<int, int> countDocuments(
        const QList<ComplianceEngine::DocumentFacts>& documents, qint64 nowMs);

    // (expired, due soon) by inspection and insurance; a vehicle may count in both.
    static std::pair<int, int> countVehicles(const QList<Vehicle>& vehicles, const QDateTime& now);
    // (past, due soon) by renewal date, else end date.
    static std::pair<int, int> countContracts(const QList<Sozlesme>& contracts,
                                              const QDateTime& now);
};
