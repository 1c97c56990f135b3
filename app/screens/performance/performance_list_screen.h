#pragma once

#include "widgets/worker_list_page.h"

class PerformanceListModel;
class PerformanceListProxy;
class PerformanceQuickView;

// "Performans": every worker with the latest quarterly review, filtered by what the review says
// and sorted two ways. A tap opens the worker's performance page (in a wide window the side
// panel first). The reviews are read again after that page closes and whenever reviews change.
class PerformanceListScreen
    : public WorkerListOf<PerformanceListModel, PerformanceListProxy, PerformanceQuickView> {
    Q_OBJECT
public:
    explicit PerformanceListScreen(AppState& state, QWidget* parent = nullptr);

protected:
    QCoro::Task<Store> readFigures() override;
    void showInPanel(const Employee& worker) override;
    QWidget* pageFor(const Employee& worker) override;
};
