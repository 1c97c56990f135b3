#pragma once

#include "widgets/worker_list_page.h"

class LeaveListModel;
class LeaveListProxy;
class LeaveQuickView;

// "İzinler": every worker with this year's annual-leave balance, filtered by what is left and
// sorted two ways. A tap opens the worker's leave page (in a wide window the side panel
// first). The balances are read again after a leave page closes and whenever leave changes.
class LeaveListScreen : public WorkerListOf<LeaveListModel, LeaveListProxy, LeaveQuickView> {
    Q_OBJECT
public:
    explicit LeaveListScreen(AppState& state, QWidget* parent = nullptr);

protected:
    QCoro::Task<Store> readFigures() override;
    void showInPanel(const Employee& worker) override;
    QWidget* pageFor(const Employee& worker) override;
};
