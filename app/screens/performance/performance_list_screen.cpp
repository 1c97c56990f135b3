/*
 * Ties the shared worker list to performance reviews: it gives the page its texts, reads the
 * latest reviews and opens a worker in the side panel or on a page. readFigures leaves the model
 * alone while it waits and returns a closure that fills it.
 */
#include "screens/performance/performance_list_screen.h"

#include "operations/performance_operations.h"
#include "providers/app_state.h"
#include "screens/performance/performance_list_model.h"
#include "screens/performance/performance_screen.h"
#include "screens/performance/performance_quick_view.h"

PerformanceListScreen::PerformanceListScreen(AppState& state, QWidget* parent)
    : WorkerListOf(
          state,
          {QStringLiteral("Performans"), QStringLiteral("performance"),
           QStringLiteral("Çeyreklik çalışan değerlendirmeleri"),
           PerformanceListProxy::sortLabels(), QStringLiteral("insights"),
           QStringLiteral("Kişiler sekmesinden çalışan ekleyip performans takibi başlatabilirsin."),
           QStringLiteral("Değerlendirmeler okunamadı"), QStringLiteral("performance_reviews")},
          parent)
{}

QCoro::Task<WorkerListPage::Store> PerformanceListScreen::readFigures()
{
    QHash<qint64, std::optional<PerformanceReview>> latest =
        co_await PerformanceOperations::latestReviews(appState().employees());
    // The closure owns the hash and moves it out, so it can fill the model once; a second call
    // would pass on a moved-from hash.
    Store store = [this, latest = std::move(latest)]() mutable {
        model()->setLatest(std::move(latest));
    };
    co_return store;
}

void PerformanceListScreen::showInPanel(const Employee& worker)
{
    // The worker must have an id here, as it is dereferenced directly.
    quickView()->setWorker(worker, model()->latestOf(*worker.id));
}

QWidget* PerformanceListScreen::pageFor(const Employee& worker)
{
    return new PerformanceScreen(worker);
}
