#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include "models/employee.h"
#include "providers/business_health_service.h"
#include "providers/risk_center_service.h"
#include "services/kpi_service.h"

class AppState;

// The KPI panel's, the risk center's and the health score's reads. Both read this machine's
// database; the persons (and the risk center's documents) are the app state's, the office's on a
// client, where what would join a local row to an office id is left out as the client table rules.
class AnalyticsOperations {
public:
    static QCoro::Task<KpiSnapshot> kpi(QList<Employee> persons);
    // Over the state's persons; persons the state could not read are read here again, and
    // their failure is the panel's, rather than balances joined to nobody.
    static QCoro::Task<KpiSnapshot> kpi(AppState& state);
    // Both fail with the reason while the state could not read its persons: their lines and
    // factors would otherwise leave every person out as if the firm had none.
    static QCoro::Task<QList<RiskItem>> risks(AppState& state);
    // The business health score over the same figures and risks as the two screens.
    static QCoro::Task<HealthScore> health(AppState& state);

    // The client table's key of a risk family ("risk.cari").
    static QString riskKey(RiskCategory category);
    // The families this machine leaves out.
    static RiskCenterService::Scope riskScope();
};
