#pragma once

#include <QColor>
#include <QPixmap>

#include <optional>

#include <QCoroTask>

#include "models/employee.h"
#include "models/performance_auto_metrics.h"
#include "models/performance_review.h"
#include "screens/shell/shell_page.h"
#include "widgets/record_table_model.h"

class LoadingStack;
class QFrame;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class SwipeToDelete;

// One worker's reviews: the header of the current quarter (the latest review's stars and the
// quarter's absence, task completion and leave days), the reviews newest first,
// "Değerlendirme Ekle" and a swipe that deletes a review with "Geri Al". The year and quarter
// are those of the moment the page opened.
class PerformanceScreen : public ShellPage {
    Q_OBJECT
public:
    explicit PerformanceScreen(Employee person, QWidget* parent = nullptr);

    const Employee& person() const { return m_person; }
    int year() const { return m_year; }
    int quarter() const { return m_quarter; }
    bool isLoading() const { return m_loading; }
    RecordTableModel<PerformanceReview>* model() const { return m_model; }
    const std::optional<PerformanceAutoMetrics>& metrics() const { return m_metrics; }
    // The latest of the reviews shown.
    std::optional<PerformanceReview> latest() const;
    QColor headerColor() const;

    QCoro::Task<> load();
    QCoro::Task<> showAddDialog();
    QCoro::Task<> addReview(PerformanceReview review);
    void swipeDelete(qint64 reviewId);

signals:
    void loaded();

private:
    void refresh();
    void requestLoad();
    static void deleteStored(const PerformanceReview& review);

    Employee m_person;
    int m_year;
    int m_quarter;
    std::optional<PerformanceAutoMetrics> m_metrics;
    LoadingStack* m_body;
    QWidget* m_content;
    QFrame* m_header;
    QLabel* m_period;
    QLabel* m_stars;
    QLabel* m_absence;
    QLabel* m_tasks;
    QLabel* m_leaveDays;
    QPushButton* m_add;
    QStackedWidget* m_results;
    QListView* m_list;
    QWidget* m_empty;
    SwipeToDelete* m_swipe;
    RecordTableModel<PerformanceReview>* m_model;
    QPixmap m_badge;
    bool m_loading = true;
    bool m_loadQueued = false;
};
