#include "operations/dashboard_operations.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include "data/data_repository.h"
#include "db/database_helper.h"
#include "engine/category_store.h"
#include "engine/compliance_engine.h"
#include "providers/app_state.h"
#include "utils/clock.h"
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

QCoro::Task<DashboardOperations::Overview> DashboardOperations::overview(AppState& state,
                                                                         qint64 dueBeforeMs)
{
    Overview overview;
    overview.glance = co_await state.archiveGlance(dueBeforeMs);
    const QStringList tracked = CategoryStore::trackedNames();
    overview.tracking = !tracked.isEmpty();
    if (overview.tracking) {
        // Started before the wait: GCC 12 destroys a capturing lambda made inside a co_await
        // twice.
        QFuture<QList<ComplianceRow>> rating = QtConcurrent::run(
            [persons = state.employees(), facts = overview.glance.facts, tracked,
             now = Clock::nowMs()] {
                return ComplianceEngine::computeFromFacts(persons, facts, tracked, now);
            });
        overview.rows = co_await rating;
    }
    for (const ComplianceRow& row : overview.rows) {
        overview.missing += row.missingCount();
    }
    co_return overview;
}

QCoro::Task<std::optional<Suggestion>> DashboardOperations::suggestion()
{
    // The rules look at this machine's records, persons among them, all read on the reader's
    // own connection.
    QFuture<std::optional<Suggestion>> reading =
        DatabaseHelper::instance().reader().run([] { return SuggestionService::load(); });
    co_return co_await reading;
}
