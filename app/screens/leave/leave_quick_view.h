#pragma once

#include <QWidget>

#include <optional>

#include "models/employee.h"
#include "models/leave_balance.h"

class QFrame;
class QLabel;

// The leave list's side panel in a wide window: the chosen worker's badge and name, the
// remaining days on a tinted box (red below 0, teal otherwise) with the entitled and used days,
// or "Bakiye yok", and the way into the worker's leave page.
class LeaveQuickView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    explicit LeaveQuickView(QWidget* parent = nullptr);

    void setWorker(const Employee& worker, const std::optional<LeaveBalance>& balance);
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
    QLabel* m_remaining;
    QLabel* m_entitled;
    QLabel* m_used;
};
