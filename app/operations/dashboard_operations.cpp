#include "operations/dashboard_operations.h"

#include "data/data_repository.h"
#include "utils/day_key.h"

QCoro::Task<int> DashboardOperations::dueTaskCount(QDate day)
{
    const QList<TaskItem> tasks = co_await DataRepository::instance()->getTasks();
    int count = 0;
    for (const TaskItem& task : tasks) {
        count += !task.done && DayKey::dateOfStamp(task.due) <= day ? 1 : 0;
    }
    co_return count;
}
