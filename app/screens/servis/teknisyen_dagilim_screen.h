#pragma once

#include <QCoroTask>

#include "widgets/shell_page.h"

class AppState;
class ReportFrame;
class TeknisyenDagilimModel;

// "Bugün Kim Nerede": each worker's requests of today (and the started ones without a date),
// and in an amber box today's requests nobody has been given. A tap opens the request's page;
// the page reads again when it closes, and after committed changes to requests or persons.
// Offered only on the machine that holds the data.
class TeknisyenDagilimScreen : public ShellPage {
    Q_OBJECT
public:
    explicit TeknisyenDagilimScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const;
    TeknisyenDagilimModel* model() const { return m_model; }

    QCoro::Task<> load();
    void openRequest(qint64 id);

signals:
    void loaded();

private:
    AppState& m_state;
    ReportFrame* m_frame;
    TeknisyenDagilimModel* m_model;
};
