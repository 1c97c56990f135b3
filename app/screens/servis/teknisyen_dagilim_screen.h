#pragma once

#include <QCoroTask>

#include "screens/shell/shell_page.h"
#include "widgets/queued_call.h"

class AppState;
class LoadingStack;
class QListView;
class QStackedWidget;
class TeknisyenDagilimModel;

// "Bugün Kim Nerede": each worker's requests of today (and the started ones without a date),
// and in an amber box today's requests nobody has been given. A tap opens the request's page;
// the page reads again when it closes, and after committed changes to requests or persons.
// Offered only on the machine that holds the data.
class TeknisyenDagilimScreen : public ShellPage {
    Q_OBJECT
public:
    explicit TeknisyenDagilimScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    TeknisyenDagilimModel* model() const { return m_model; }

    QCoro::Task<> load();
    void openRequest(qint64 id);

signals:
    void loaded();

private:
    void requestLoad();

    AppState& m_state;
    LoadingStack* m_body;
    QWidget* m_content;
    QStackedWidget* m_results;
    QListView* m_list;
    QWidget* m_empty;
    TeknisyenDagilimModel* m_model;
    bool m_loading = true;
    QueuedCall m_loadCall{this, [this] { load(); }};
};
