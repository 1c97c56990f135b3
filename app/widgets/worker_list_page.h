#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "models/employee.h"
#include "widgets/shell_page.h"

class AppState;
class ListScreenFrame;
class QToolButton;
class QuickViewSplit;
class WorkerFigureModel;
class WorkerFigureProxy;

// Every worker (or firm) with one figure of an area (this year's leave, the latest review, the
// items held, the crew), filtered by chips where the area has them and sorted two ways. A tap
// opens the worker's page of the area, in a wide window the side panel first. The figures are
// read again after that page closes and whenever the area's table changes. A kind of list
// supplies its model, its side panel and its reads, and may export what it read.
class WorkerListPage : public ShellPage {
    Q_OBJECT
public:
    bool isLoading() const;
    std::optional<qint64> selectedId() const;
    // "Excel'e Aktar"; null for a list without an export.
    QToolButton* exportButton() const;

    QCoro::Task<> load();
    void chooseFilter(const QString& key);
    void chooseSort(int index);
    // The row's tap: the side panel in a wide window, else the worker's page.
    void tapWorker(const Employee& worker);
    void openWorker(const Employee& worker);
    void clearSelection();

signals:
    void loaded();

protected:
    struct Setup {
        QString title;
        // Names the page's parts: "<name>ListScreen", "<name>List", "<name>Filter_<key>", …
        QString name;
        QString subtitle;
        QStringList sortLabels;
        QString emptyIcon;
        QString emptyText;
        QString failureTitle;
        // The table whose change reads the figures again.
        QString table;
        // "Excel'e Aktar" at the head, shown while canExport() says so.
        bool exports = false;
        // A button under the empty view's message ("<name>EmptyAction"), with its icon.
        QString emptyActionText;
        QString emptyActionIcon;
    };
    // What a read hands back: it stores the figures into the model, once the page is known to
    // be still there.
    using Store = std::function<void()>;

    WorkerListPage(AppState& state, Setup setup, QWidget* parent);
    // The end of the kind's constructor: the list shows `proxy` over `model`, the side panel is
    // `panel`.
    void attach(WorkerFigureModel* model, WorkerFigureProxy* proxy, QWidget* panel);
    AppState& appState() const { return m_state; }

    virtual QCoro::Task<Store> readFigures() = 0;
    // Fills the side panel for the selected worker.
    virtual void showInPanel(const Employee& worker) = 0;
    virtual QWidget* pageFor(const Employee& worker) = 0;
    virtual bool canExport() const { return false; }
    virtual void exportList() {}
    virtual void emptyActionTriggered() {}

private:
    // readFigures(), failing with the reason when the workers could not be read.
    QCoro::Task<Store> readAll();
    // The failure page's "Tekrar Dene": workers that could not be read are read first.
    QCoro::Task<> retry();
    void takeWorkers();
    // The place of the chip `key` in the proxy's chips, -1 for none.
    int chipOf(const QString& key) const;

    AppState& m_state;
    Setup m_setup;
    ListScreenFrame* m_frame = nullptr;
    QuickViewSplit* m_split = nullptr;
    WorkerFigureProxy* m_proxy = nullptr;
};

// A kind of list made of its model M, its proxy P over M and its side panel V (a
// WorkerQuickView): the three made and joined to the list, the panel's close and open buttons
// acting on it.
template <typename M, typename P, typename V>
class WorkerListOf : public WorkerListPage {
public:
    M* model() const { return m_model; }
    P* proxy() const { return m_proxy; }
    V* quickView() const { return m_quickView; }

protected:
    WorkerListOf(AppState& state, Setup setup, QWidget* parent)
        : WorkerListPage(state, std::move(setup), parent),
          m_model(new M(this)),
          m_proxy(new P(m_model, this)),
          m_quickView(new V(this))
    {
        connect(m_quickView, &V::closeRequested, this, &WorkerListOf::clearSelection);
        connect(m_quickView, &V::openRequested, this, &WorkerListOf::openWorker);
        attach(m_model, m_proxy, m_quickView);
    }

private:
    M* m_model;
    P* m_proxy;
    V* m_quickView;
};
