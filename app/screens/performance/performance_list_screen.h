#pragma once

#include <QHash>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/employee.h"
#include "screens/shell/shell_page.h"

class AppState;
class PerformanceListModel;
class PerformanceListProxy;
class PerformanceQuickView;
class LoadingStack;
class QAbstractButton;
class QListView;
class QStackedWidget;
class SortMenuButton;

// "Performans": every worker with the latest quarterly review, filtered by what the review says
// and sorted two ways. A tap opens the worker's performance page (in a wide window the side
// panel first). The reviews are read again after that page closes and whenever reviews change.
class PerformanceListScreen : public ShellPage {
    Q_OBJECT
public:
    // From this width on, a tap selects into the side panel instead of opening the page.
    static constexpr int kWideFrom = 700;

    explicit PerformanceListScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    PerformanceListModel* model() const { return m_model; }
    PerformanceListProxy* proxy() const { return m_proxy; }
    PerformanceQuickView* quickView() const { return m_quickView; }
    std::optional<qint64> selectedId() const { return m_selected; }
    bool isWide() const;

    QCoro::Task<> load();
    // "tumu", "degerlendirilmemis" or "dusuk".
    void chooseFilter(const QString& key);
    void chooseSort(int index);
    // The row's tap: the side panel in a wide window, else the performance page.
    void tapWorker(const Employee& worker);
    void openWorker(const Employee& worker);
    void clearSelection();

signals:
    void loaded();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void takeWorkers();
    // A read once the current event is done; several requests in a row read once.
    void requestLoad();

    AppState& m_state;
    LoadingStack* m_body;
    QWidget* m_content;
    SortMenuButton* m_sort;
    QHash<QString, QAbstractButton*> m_chips;
    QStackedWidget* m_results;
    QListView* m_list;
    QWidget* m_empty;
    QWidget* m_divider;
    PerformanceQuickView* m_quickView;
    PerformanceListModel* m_model;
    PerformanceListProxy* m_proxy;
    std::optional<qint64> m_selected;
    bool m_loading = true;
    bool m_loadQueued = false;
};
