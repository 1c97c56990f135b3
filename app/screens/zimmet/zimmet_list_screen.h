#pragma once

#include <QCoroTask>

#include "widgets/worker_list_page.h"

class ZimmetListModel;
class ZimmetListProxy;
class ZimmetQuickView;

// "Zimmet": every worker with the number of items they hold, filtered by "Tümü", "Zimmetlisi
// olanlar" and "Kayıp içerenler" and sorted two ways; a red mark for a lost item. A tap opens
// the worker's items (in a wide window the side panel first). "Excel'e Aktar" writes every item
// read, whatever the filter. The items are read again after a worker's page closes and whenever
// an item changes.
class ZimmetListScreen : public WorkerListOf<ZimmetListModel, ZimmetListProxy, ZimmetQuickView> {
    Q_OBJECT
public:
    explicit ZimmetListScreen(AppState& state, QWidget* parent = nullptr);

    // Writes "Orvanta_Zimmet_<ms>.csv" and keeps it where the user chooses; the file's path,
    // empty when cancelled or when it could not be written (the reason shows).
    QCoro::Task<QString> exportCsv();

protected:
    QCoro::Task<Store> readFigures() override;
    void showInPanel(const Employee& worker) override;
    QWidget* pageFor(const Employee& worker) override;
    bool canExport() const override;
    void exportList() override;
};
