#pragma once

#include <optional>

#include "models/performance_review.h"
#include "widgets/worker_quick_view.h"

// The performance list's side panel: the latest review's stars on a tinted box (red below 3,
// purple otherwise) with its period and note, or "Henüz değerlendirilmedi".
class PerformanceQuickView : public WorkerQuickView {
    Q_OBJECT
public:
    explicit PerformanceQuickView(QWidget* parent = nullptr);

    void setWorker(const Employee& worker, const std::optional<PerformanceReview>& latest);

private:
    QLabel* m_stars;
    QLabel* m_period;
    QLabel* m_note;
};
