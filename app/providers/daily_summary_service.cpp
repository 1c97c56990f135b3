/*
 * Composes the day's summary as plain Turkish text, one topic to a line. The gathering is done by
 * build: it fixes the moment, collects the workers, the attendance, the tasks, the cash entries
 * and the document counts, and narrows them to today. Cash always comes from this machine's
 * database, while attendance and tasks come from there or from the office through the repository.
 * The result goes to buildText, which reads nothing itself and only words what it is given. An
 * attendance sheet refused to this login costs its own line, not the whole summary.
 */
#include "providers/daily_summary_service.h"

#include <QDate>
#include <QStringList>

#include <algorithm>

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "data/remote_refusal.h"
#include "db/database_helper.h"
#include "models/company_info.h"
#include "providers/app_state.h"
#include "providers/briefing_service.h"
#include "utils/clock.h"
#include "utils/day_key.h"
#include "utils/turkish_format.h"
#include "utils/turkish_text.h"

namespace {

const QString kWorkerRole = QStringLiteral("calisan");

// What the day's summary reads of the database.
struct DayReads {
    // No value means the sheet was not read; an empty list means it was read and holds no rows.
    // The text treats the two differently.
    std::optional<QList<AttendanceEntry>> month;
    QList<TaskItem> tasks;
    QList<CashEntry> cash;
};

}  // namespace

QString DailySummaryService::statusWord(AttendanceStatus status)
{
    return TurkishText::toLower(AttendanceStatuses::label(status));
}

QCoro::Task<QString> DailySummaryService::build(AppState& state)
{
    // The clock is read once. The waits below may run past midnight, and a second reading could
    // then mix two days in one summary.
    const QDateTime now = Clock::now();
    const QDate today = now.date();
    const qint64 todayKey = DayKey::of(today);
    const QString company = CompanyInfo::getName();
    QList<Employee> workers;
    for (const Employee& person : state.employees()) {
        if (person.role == kWorkerRole) {
            workers.append(person);
        }
    }

    const std::shared_ptr<DataRepository> repo = DataRepository::instance();
    // This machine's tasks and sheet are read on the reader with its cash entries (kept here on
    // a client too); the office's are asked for over the network, which does not hold the window.
    const bool readsOwn = LocalDataRepository::readsThisMachine(repo);
    const qint64 dayStart = today.startOfDay().toMSecsSinceEpoch();
    // Taken from the next date rather than by adding 24 hours, because a day on which the clocks
    // change is shorter or longer.
    const qint64 dayEnd = today.addDays(1).startOfDay().toMSecsSinceEpoch();
    // Started before the wait: GCC 12 destroys a capturing lambda made inside a co_await twice.
    QFuture<DayReads> reading =
        DatabaseHelper::instance().reader().run([readsOwn, today, dayStart, dayEnd] {
            // Captures plain values only, as it runs on the reader while this coroutine goes on.
            // On a client it fills just the cash, and the other two fields are set after the wait.
            DatabaseHelper& db = DatabaseHelper::instance();
            DayReads read;
            read.cash = db.cash().getCashEntriesBetween(dayStart, dayEnd);
            if (readsOwn) {
                read.month = db.persons().getAttendanceMonth(today.year(), today.month());
                read.tasks = db.tasks().getTasks();
            }
            return read;
        });
    // These requests go out one after the other while the local read is already under way, so the
    // cash is not held up by the network.
    std::optional<QList<AttendanceEntry>> officeMonth;
    QList<TaskItem> officeTasks;
    if (!readsOwn) {
        // Refused to a login outside the departments that keep it: the rest is summed up.
        officeMonth = co_await RemoteRefusal::orNoneWhenRefused(
            repo->getAttendanceMonth(today.year(), today.month()));
        officeTasks = co_await repo->getTasks();
    }
    DayReads read = co_await reading;
    // Replaces the fields the reader left unfilled, so the code below need not know where the rows
    // came from.
    if (!readsOwn) {
        read.month = std::move(officeMonth);
        read.tasks = std::move(officeTasks);
    }
    const std::optional<QList<AttendanceEntry>>& month = read.month;
    QList<AttendanceEntry> attendance;
    // The sheet is read by the month, so today's rows are picked out by their day key. A refused
    // sheet gives an empty list here too; only month.has_value(), passed on below, tells it from a
    // day without entries.
    for (const AttendanceEntry& entry : month.value_or(QList<AttendanceEntry>())) {
        if (entry.ymd == todayKey) {
            attendance.append(entry);
        }
    }
    const QList<CashEntry>& cash = read.cash;

    QList<TaskItem> doneToday;
    QList<TaskItem> dueToday;
    // A finished task counts on the day it was done, whatever its due date, and one without a
    // completion stamp is left out. An open task counts only when due today, so one overdue since
    // yesterday appears in neither list.
    for (const TaskItem& task : read.tasks) {
        if (task.done) {
            if (task.doneAt && DayKey::dateOfStamp(*task.doneAt) == today) {
                doneToday.append(task);
            }
        } else if (DayKey::dateOfStamp(task.due) == today) {
            dueToday.append(task);
        }
    }

    // Counted at the moment fixed above, not at the time the archive's facts arrive.
    const auto [expired, expiring] = BriefingService::countDocuments(
        (co_await state.archiveGlance()).facts, now.toMSecsSinceEpoch());
    co_return buildText(company, now, expired, expiring, doneToday, dueToday, attendance, cash,
                        workers, month.has_value());
}

// The cash line is always written, even for a day without entries. The attendance line needs at
// least one worker and a sheet that was read, and the agenda and document lines appear only when
// they have something to count.
QString DailySummaryService::buildText(const QString& companyName, const QDateTime& now,
                                       int expiredCount, int expiringCount,
                                       const QList<TaskItem>& doneToday,
                                       const QList<TaskItem>& dueToday,
                                       const QList<AttendanceEntry>& todayAttendance,
                                       const QList<CashEntry>& todayCash,
                                       const QList<Employee>& workers, bool attendanceRead)
{
    QStringList lines;
    lines.append(QStringLiteral("📋 Orvanta Günlük Özet — ") + TurkishFormat::formatLongDate(now));
    // Trimmed first, so a name made only of spaces adds no line.
    const QString company = companyName.trimmed();
    if (!company.isEmpty()) {
        lines.append(company);
    }
    lines.append(QString());

    if (!workers.isEmpty() && attendanceRead) {
        if (todayAttendance.isEmpty()) {
            lines.append(QStringLiteral("👷 Puantaj: bugün henüz kimse işlenmedi (") +
                         QString::number(workers.size()) + QStringLiteral(" çalışan bekliyor)"));
        } else {
            // Each status once, in the order it first occurs.
            QList<AttendanceStatus> order;
            // Runs parallel to order: counts[i] belongs to order[i], so both must grow together.
            // Statuses A, B, A give the counts 2 and 1.
            QList<int> counts;
            for (const AttendanceEntry& entry : todayAttendance) {
                const qsizetype at = order.indexOf(entry.status);
                if (at < 0) {
                    order.append(entry.status);
                    counts.append(1);
                } else {
                    ++counts[at];
                }
            }
            QStringList parts;
            for (qsizetype i = 0; i < order.size(); ++i) {
                parts.append(QString::number(counts[i]) + QLatin1Char(' ') + statusWord(order[i]));
            }
            QString line = QStringLiteral("👷 Puantaj: ") + QString::number(todayAttendance.size()) +
                           QStringLiteral(" kişi işlendi (") + parts.join(QStringLiteral(", ")) +
                           QLatin1Char(')');
            // Eight entries for ten workers leave two to enter. Entries are filtered by day and
            // not by role, so they can equal or outnumber the workers; the test keeps a zero or
            // negative remainder out of the text.
            if (todayAttendance.size() < workers.size()) {
                line += QStringLiteral(" · ") +
                        QString::number(workers.size() - todayAttendance.size()) +
                        QStringLiteral(" kişi henüz işlenmedi");
            }
            lines.append(line);
        }
    }

    if (todayCash.isEmpty()) {
        lines.append(QStringLiteral("💰 Kasa: bugün hareket yok"));
    } else {
        // Each amount goes to one of two totals by its flag, and the signs are put in by the text
        // below. Income of 500 and expenses of 300 give a net of 200 with a plus in front; a
        // negative net gets no sign added here.
        double income = 0;
        double expense = 0;
        for (const CashEntry& entry : todayCash) {
            (entry.isIncome ? income : expense) += entry.amount;
        }
        const double net = income - expense;
        lines.append(QStringLiteral("💰 Kasa: +") + TurkishFormat::formatMoney(income) +
                     QStringLiteral(" gelir, \u2212") + TurkishFormat::formatMoney(expense) +
                     QStringLiteral(" gider (net ") + (net >= 0 ? QStringLiteral("+") : QString()) +
                     TurkishFormat::formatMoney(net) + QLatin1Char(')'));
    }

    // Tested together first, so that the heading is never written with nothing after it.
    if (!doneToday.isEmpty() || !dueToday.isEmpty()) {
        QStringList parts;
        if (!doneToday.isEmpty()) {
            parts.append(QString::number(doneToday.size()) + QStringLiteral(" görev tamamlandı"));
        }
        if (!dueToday.isEmpty()) {
            parts.append(QString::number(dueToday.size()) + QStringLiteral(" görev bekliyor"));
        }
        lines.append(QStringLiteral("📅 Ajanda: bugün ") + parts.join(QStringLiteral(", ")));
    }

    // Either count may be zero alone; only the parts above zero are joined, so no stray comma
    // appears.
    if (expiredCount > 0 || expiringCount > 0) {
        QStringList parts;
        if (expiredCount > 0) {
            parts.append(TurkishFormat::formatCount(expiredCount) +
                         QStringLiteral(" belgenin süresi doldu"));
        }
        if (expiringCount > 0) {
            parts.append(TurkishFormat::formatCount(expiringCount) +
                         QStringLiteral(" belge yakında dolacak"));
        }
        lines.append(QStringLiteral("📄 Belgeler: ") + parts.join(QStringLiteral(", ")));
    }

    lines.append(QString());
    lines.append(QStringLiteral("Orvanta ile oluşturuldu"));
    return lines.join(QLatin1Char('\n'));
}
