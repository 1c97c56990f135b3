#pragma once

#include <QDate>
#include <QHash>

#include <QCoroTask>

#include "models/employee.h"
#include "screens/shell/shell_page.h"

class AppState;
class MonthBar;
class QLabel;
class QListView;
class QStackedWidget;
template <typename T>
class RecordTableModel;

// "Puantaj": the workers of the firm for one month with the days already marked for each; a
// tap opens the worker's month. The counts come from the repository, so a client shows the
// office's.
class PuantajScreen : public ShellPage {
    Q_OBJECT
public:
    explicit PuantajScreen(AppState& state, QWidget* parent = nullptr);

    QDate month() const;
    MonthBar* monthBar() const { return m_monthBar; }
    RecordTableModel<Employee>* model() const { return m_model; }
    // What a worker's card says under the name.
    QString subtitleOf(const Employee& person) const;

    // Reads the counts of the shown month; a failed read keeps the old counts.
    QCoro::Task<> load();
    void openWorker(const Employee& person);

private:
    void refresh();

    AppState& m_state;
    MonthBar* m_monthBar;
    QStackedWidget* m_body;
    QListView* m_list;
    QLabel* m_hint;
    RecordTableModel<Employee>* m_model;
    QHash<qint64, int> m_counts;
};
