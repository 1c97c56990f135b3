#pragma once

#include <optional>

#include "models/employee.h"
#include "models/performance_auto_metrics.h"
#include "models/performance_review.h"
#include "widgets/worker_records_page.h"

class QLabel;

// One worker's reviews: the header of the current quarter (the latest review's stars and the
// quarter's absence, task completion and leave days), the reviews newest first,
// "Değerlendirme Ekle" and a swipe that deletes a review with "Geri Al". The year and quarter
// are those of the moment the page opened.
class PerformanceScreen : public WorkerRecordsOf<PerformanceReview> {
    Q_OBJECT
public:
    explicit PerformanceScreen(Employee person, QWidget* parent = nullptr);

    int year() const { return m_year; }
    int quarter() const { return m_quarter; }
    const std::optional<PerformanceAutoMetrics>& metrics() const { return m_metrics; }
    // The latest of the reviews shown.
    std::optional<PerformanceReview> latest() const;
    QColor headerColor() const override;

protected:
    QCoro::Task<Store> readRecords() override;
    void fillHeader() override;
    NewRecord askNew() override;

private:
    int m_year;
    int m_quarter;
    std::optional<PerformanceAutoMetrics> m_metrics;
    QLabel* m_period;
    QLabel* m_stars;
    QLabel* m_absence;
    QLabel* m_tasks;
    QLabel* m_leaveDays;
};
