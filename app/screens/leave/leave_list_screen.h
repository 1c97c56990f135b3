#pragma once

#include <QHash>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/employee.h"
#include "screens/shell/shell_page.h"

class AppState;
class LeaveListModel;
class LeaveListProxy;
class LeaveQuickView;
class LoadingStack;
class QAbstractButton;
class QListView;
class QStackedWidget;
class SortMenuButton;

// "İzinler": every worker with this year's annual-leave balance, filtered by what is left and
// sorted two ways. A tap opens the worker's leave page (in a wide window the side panel
// first). The balances are read again after a leave page closes and whenever leave changes.
class LeaveListScreen : public ShellPage {
    Q_OBJECT
public:
    // From this width on, a tap selects into the side panel instead of opening the page.
    static constexpr int kWideFrom = 700;

    explicit LeaveListScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    LeaveListModel* model() const { return m_model; }
    LeaveListProxy* proxy() const { return m_proxy; }
    LeaveQuickView* quickView() const { return m_quickView; }
    std::optional<qint64> selectedId() const { return m_selected; }
    bool isWide() const;

    QCoro::Task<> load();
    // "tumu", "azalan" or "negatif".
    void chooseFilter(const QString& key);
    void chooseSort(int index);
    // The row's tap: the side panel in a wide window, else the leave page.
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
    LeaveQuickView* m_quickView;
    LeaveListModel* m_model;
    LeaveListProxy* m_proxy;
    std::optional<qint64> m_selected;
    bool m_loading = true;
    bool m_loadQueued = false;
};
