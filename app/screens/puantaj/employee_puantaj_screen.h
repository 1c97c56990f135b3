#pragma once

#include <QDate>
#include <QHash>
#include <QList>

#include <memory>

#include <QCoroTask>

#include "models/advance.h"
#include "models/attendance_entry.h"
#include "models/attendance_summary.h"
#include "models/employee.h"
#include "screens/shell/shell_page.h"

class AppState;
class AttendanceCalendar;
class CardListModel;
class DataRepository;
class CardListView;
class LoadingStack;
class MonthBar;
class QLabel;

// One worker's month: the calendar of marked days, the counts by status, the advances and
// what the month pays. Every change is written through the repository taken when the page
// opens (a client's go to the office) and the month is read again after it.
class EmployeePuantajScreen : public ShellPage {
    Q_OBJECT
public:
    EmployeePuantajScreen(AppState& state, Employee person, const QDate& month,
                          QWidget* parent = nullptr);

    QDate month() const;
    MonthBar* monthBar() const { return m_monthBar; }
    AttendanceCalendar* calendar() const { return m_calendar; }
    const QHash<int, AttendanceEntry>& entries() const { return m_entries; }
    const QList<Advance>& advances() const { return m_advances; }
    // The month's pay as shown, for the person as AppState now holds them.
    AttendanceSummary summary() const;
    // The person for the figures: AppState's copy, so a saved wage shows at once.
    Employee emp() const;

    QCoro::Task<> load();
    // A tap: an unmarked or not-full day becomes a full day (keeping its overtime), a full day
    // is cleared.
    QCoro::Task<> quickToggle(int day);
    // A long press: the day editor.
    QCoro::Task<> editDay(int day);
    QCoro::Task<> addAdvance();
    QCoro::Task<> deleteAdvance(Advance advance);
    // Builds the month's payslip and saves it; the path, or empty when it failed.
    QCoro::Task<QString> payslip();

    // "Bordro_<name>_<yyyy>_<MM>.pdf", each run of characters a file name cannot hold made one
    // underscore.
    static QString payslipFileName(const QString& fullName, const QDate& month);

private:
    qint64 keyOf(int day) const;
    // Awaits a started write, then reloads; a failed write shows its text and the reload what
    // was stored.
    QCoro::Task<> writeThenLoad(QCoro::Task<> write);
    void rebuild();

    AppState& m_state;
    Employee m_person;
    std::shared_ptr<DataRepository> m_repository;
    MonthBar* m_monthBar;
    LoadingStack* m_body;
    QWidget* m_page;
    QLabel* m_wageTitle;
    QLabel* m_wageSubtitle;
    AttendanceCalendar* m_calendar;
    QLabel* m_counts;
    QLabel* m_credited;
    QLabel* m_advanceTotal;
    CardListModel* m_advanceModel;
    CardListView* m_advanceList;
    QLabel* m_netLines;
    QLabel* m_net;
    QHash<int, AttendanceEntry> m_entries;
    QList<Advance> m_advances;
    int m_loads = 0;
};
