#pragma once

#include <optional>

#include "models/leave_balance.h"
#include "widgets/worker_quick_view.h"

// The leave list's side panel: the remaining days on a tinted box (red below 0, teal
// otherwise) with the entitled and used days, or "Bakiye yok".
class LeaveQuickView : public WorkerQuickView {
    Q_OBJECT
public:
    explicit LeaveQuickView(QWidget* parent = nullptr);

    void setWorker(const Employee& worker, const std::optional<LeaveBalance>& balance);

private:
    QLabel* m_remaining;
    QLabel* m_entitled;
    QLabel* m_used;
};
