#pragma once

#include <QDate>
#include <QList>

#include <QCoroTask>

#include "models/attendance_summary.h"
#include "widgets/shell_page.h"

class AppState;
class LoadingStack;
class QLabel;
class QListView;
class QPushButton;
template <typename T>
class RecordTableModel;

// "Özet · <month>": every worker's counts and pay for one month side by side, the month's
// estimated total and the CSV export. Reads through the repository, so a client sums the
// office's attendance and advances; it writes nothing but the exported file.
class PuantajSummaryScreen : public ShellPage {
    Q_OBJECT
public:
    PuantajSummaryScreen(AppState& state, const QDate& month, QWidget* parent = nullptr);

    QDate month() const { return m_month; }
    const QList<AttendanceSummary>& summaries() const { return m_summaries; }
    bool loading() const { return m_loading; }
    // Sum of every worker's net pay; negative nets count against it.
    double monthTotal() const;
    QPushButton* exportButton() const { return m_export; }
    RecordTableModel<AttendanceSummary>* model() const { return m_model; }

    // Reads the month once; a failed read shows its reason instead of the list.
    QCoro::Task<> load();
    // Writes "Puantaj_<yyyy>_<MM>.csv" and keeps it where the user chooses; the path, empty
    // when cancelled or when it failed.
    QCoro::Task<QString> exportCsv();

    // The texts of one card.
    static QString countsLine(const AttendanceSummary& summary);
    static QString payLine(const AttendanceSummary& summary);
    // The people kept as workers (not customers or suppliers), in the state's order.
    static QList<Employee> workersOf(const AppState& state);

private:
    AppState& m_state;
    QDate m_month;
    bool m_loading = true;
    QList<AttendanceSummary> m_summaries;
    QPushButton* m_export;
    LoadingStack* m_stack;
    QWidget* m_content;
    QLabel* m_total;
    // The failed read's reason over its "Tekrar Dene".
    QWidget* m_failure;
    QLabel* m_error;
    QListView* m_list;
    RecordTableModel<AttendanceSummary>* m_model;
};
