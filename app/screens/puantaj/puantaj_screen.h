#pragma once

#include <QDate>
#include <QHash>
#include <QPointer>

#include <QCoroTask>

#include "models/employee.h"
#include "widgets/shell_page.h"

class AppState;
class MonthBar;
class QLabel;
class QListView;
class QPushButton;
class SnackBar;
class QStackedWidget;
class QToolButton;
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

    // Reads the counts of the shown month; after a failed read the cards say so instead of a
    // count, and the reason shows.
    QCoro::Task<> load();
    void openWorker(const Employee& person);
    // "Aylık özet / Excel": the month summary of the shown month; off without workers.
    void openSummary();
    // "Excel'den İçe Aktar": the attendance import.
    void openImport();
    QToolButton* summaryButton() const { return m_summaryButton; }

private:
    void refresh();
    // Pushes a page; the counts are read again when it closes.
    void openPage(QWidget* page);

    AppState& m_state;
    MonthBar* m_monthBar;
    QStackedWidget* m_body;
    QListView* m_list;
    // The hint, with "Tekrar Dene" under it while the persons could not be read.
    QWidget* m_hintPage;
    QLabel* m_hint;
    QPushButton* m_personsRetry;
    // The failed count read's message, dismissed once a read works.
    QPointer<SnackBar> m_countsFailure;
    QToolButton* m_summaryButton;
    RecordTableModel<Employee>* m_model;
    QHash<qint64, int> m_counts;
    bool m_countsUnread = false;
};
