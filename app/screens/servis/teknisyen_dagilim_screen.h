#pragma once

#include <QCoroTask>

#include "screens/servis/servis_report_page.h"

class AppState;
class TeknisyenDagilimModel;

// "Bugün Kim Nerede": each worker's requests of today (and the started ones without a date),
// and in an amber box today's requests nobody has been given. A tap opens the request's page;
// the page reads again when it closes, and after committed changes to requests or persons.
// Offered only on the machine that holds the data.
class TeknisyenDagilimScreen : public ServisReportPage {
    Q_OBJECT
public:
    explicit TeknisyenDagilimScreen(AppState& state, QWidget* parent = nullptr);

    TeknisyenDagilimModel* model() const { return m_model; }

    QCoro::Task<> load() override;
    void openRequest(qint64 id);

private:
    AppState& m_state;
    TeknisyenDagilimModel* m_model;
};
