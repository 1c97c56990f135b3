#pragma once

#include "widgets/worker_list_page.h"

class TaseronListModel;
class TaseronListProxy;
class TaseronQuickView;

// "Taşeron": the suppliers marked as subcontractor firms, each with its crew size and a red
// badge for members with missing papers, sorted by name or by crew size. A tap opens the firm's
// crew (in a wide window the side panel first). Without firms, "Kişiler'e git" opens the person
// directory. The crews are read again after a firm's page closes and whenever a member changes.
class TaseronListScreen
    : public WorkerListOf<TaseronListModel, TaseronListProxy, TaseronQuickView> {
    Q_OBJECT
public:
    explicit TaseronListScreen(AppState& state, QWidget* parent = nullptr);

protected:
    QCoro::Task<Store> readFigures() override;
    void showInPanel(const Employee& worker) override;
    QWidget* pageFor(const Employee& worker) override;
    void emptyActionTriggered() override;
};
