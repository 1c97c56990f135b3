#pragma once

#include <QWidget>

#include <optional>

#include "models/employee.h"
#include "models/performance_review.h"

class QFrame;
class QLabel;

// The performance list's side panel in a wide window: the chosen worker's badge and name, the
// latest review's stars on a tinted box (red below 3, purple otherwise) with its period and
// note, or "Henüz değerlendirilmedi", and the way into the worker's performance page.
class PerformanceQuickView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    explicit PerformanceQuickView(QWidget* parent = nullptr);

    void setWorker(const Employee& worker, const std::optional<PerformanceReview>& latest);
    const Employee& worker() const { return m_worker; }

signals:
    void closeRequested();
    void openRequested(const Employee& worker);

private:
    Employee m_worker;
    QLabel* m_badge;
    QLabel* m_name;
    QLabel* m_none;
    QFrame* m_box;
    QLabel* m_stars;
    QLabel* m_period;
    QLabel* m_note;
};
