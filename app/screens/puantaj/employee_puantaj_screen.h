#pragma once

#include <QDate>
#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>

#include "models/advance.h"
#include "models/attendance_entry.h"
#include "models/attendance_summary.h"
#include "models/employee.h"
#include "operations/attendance_operations.h"
#include "widgets/shell_page.h"

class AppState;
class AttendanceCalendar;
class CardListModel;
class CardListView;
class LoadingStack;
class MonthBar;
class QDialog;
class QLabel;

// One worker's month: the calendar of marked days, the counts by status, the advances and
// what the month pays. Every change goes to the store taken when the page opens (a client's
// to the office) and the month is read again after it.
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
    // "Ücret ayarla": the wage settings saved through AppState, then the month read again.
    QCoro::Task<> editWage();

    // "Çoklu seç": each switch empties the selection.
    void setMultiSelect(bool on);
    bool multiSelect() const { return m_multi; }
    // Adds the day to the selection, or takes it out; the order of selecting is kept.
    void toggleSelected(int day);
    const QList<int>& selectedDays() const { return m_selected; }
    // "Durum ata": the editor once, then the chosen status on each selected day in the order
    // they were selected.
    QCoro::Task<> applyToSelected();
    // "Hızlı doldur": weekdays full and weekends rest, every day full, or the month cleared.
    // Filling keeps the days already marked, and waits for the month to be read.
    enum class Fill { weekdays, all, clear };
    QCoro::Task<> bulkFill(Fill mode);
    QCoro::Task<> deleteAdvance(Advance advance);
    // Builds the month's payslip and saves it; the path, or empty when it failed or the month
    // is not read.
    QCoro::Task<QString> payslip();

    // "Bordro_<name>_<yyyy>_<MM>.pdf", each run of characters a file name cannot hold made one
    // underscore.
    static QString payslipFileName(const QString& fullName, const QDate& month);

private:
    qint64 keyOf(int day) const;
    // Awaits a started write, then reloads; a failed write shows its text and the reload what
    // was stored.
    QCoro::Task<> writeThenLoad(QCoro::Task<> write);
    // The same for what `dialog` holds: a failure shows the dialog again as typed, and the
    // month is read again once anything was written. Yields whether it was stored.
    template <typename Answer>
    QCoro::Task<bool> writeThenLoad(QDialog* dialog, std::function<std::optional<Answer>()> read,
                                    std::function<QCoro::Task<>(Answer)> write);
    void refreshSelection();
    void monthShown();
    void rebuild();

    AppState& m_state;
    Employee m_person;
    AttendanceOperations::Store m_store;
    MonthBar* m_monthBar;
    LoadingStack* m_body;
    QWidget* m_page;
    QLabel* m_hint;
    class QToolButton* m_multiButton;
    QWidget* m_multiBar;
    QLabel* m_selectedCount;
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
    // The month m_entries and m_advances were read for: after a switch of month whose read
    // failed, still the one shown before.
    QDate m_readMonth;
    int m_loads = 0;
    bool m_multi = false;
    QList<int> m_selected;
};
