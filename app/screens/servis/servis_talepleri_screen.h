#pragma once

#include <QHash>

#include <optional>

#include <QCoroTask>

#include "models/servis_talebi.h"
#include "widgets/list_page_body.h"
#include "widgets/shell_page.h"

class AppState;
class EmptyState;
class FloatingActionButton;
class QAbstractButton;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class SelectionState;
class ServisTalebiCardModel;

// "Teknik Servis": the service requests with state chips, urgent ones first, each card with
// its response-time timer and tags. The office opens, assigns and re-prioritises requests here;
// a client sees what the office lets it see and only opens them.
class ServisTalepleriScreen : public ShellPage {
    Q_OBJECT
public:
    explicit ServisTalepleriScreen(AppState& state, QWidget* parent = nullptr);
    ~ServisTalepleriScreen() override;

    bool isLoading() const { return m_body->isLoading(); }
    ServisTalebiCardModel* model() const { return m_model; }
    bool isSelecting() const;

    QCoro::Task<> load();
    void openDetail(const ServisTalebi& talep);
    void openNew();
    void toggleSelectionMode();
    QCoro::Task<> bulkAssignTeknisyen();
    QCoro::Task<> bulkChangeOncelik();

private:
    // Leaves selection mode, reloads, then tells what the bulk action did.
    QCoro::Task<> finishBulk(QString message);
    void chooseFilter(std::optional<ServisDurumu> filter);
    void onCardClicked(const QModelIndex& index);
    void syncSelection();
    void showBody();

    AppState& m_state;
    // On a client the requests are the office's: no new request or bulk change, and a request
    // opens as the technician's task view.
    bool m_writable;
    bool m_officePage;
    SelectionState* m_selection;
    ServisTalebiCardModel* m_model;
    ListPageBody* m_body;
    QHash<int, QAbstractButton*> m_chipByDurum;
    QStackedWidget* m_emptyPages;
    EmptyState* m_noRequests;
    EmptyState* m_filterEmpty;
    QWidget* m_selectionBar;
    QLabel* m_selectedCount;
    QPushButton* m_bulkAssign;
    QPushButton* m_bulkPriority;
    QToolButton* m_selectToggle = nullptr;
    FloatingActionButton* m_fab = nullptr;
};
