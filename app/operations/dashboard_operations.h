#pragma once

#include <QDate>

#include <QCoroTask>

// The dashboard's own reads beyond the briefing and the app state.
class DashboardOperations {
public:
    // The open tasks due on or before the day (the agenda tile's count), from the repository:
    // a client counts the office's tasks.
    static QCoro::Task<int> dueTaskCount(QDate day);
};
