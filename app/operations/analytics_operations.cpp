/*
 * Loads the KPI figures, the health score and the risk list. Before a service loads, ClientOffers
 * is asked which account figures or risk families are on offer, and the answer is passed on as a
 * scope. Health and risks first make sure that the persons were read; kpi() fetches them itself
 * when the state could not. The coroutines hold the AppState by reference, so it has to outlive
 * the awaited task.
 */
#include "operations/analytics_operations.h"

#include "data/data_repository.h"
#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "utils/app_error.h"

namespace {

const char* familyName(RiskCategory category)
{
    switch (category) {
    case RiskCategory::belge:
        return "belge";
    case RiskCategory::cari:
        return "cari";
    case RiskCategory::ceksenet:
        return "ceksenet";
    case RiskCategory::arac:
        return "arac";
    case RiskCategory::stok:
        return "stok";
    case RiskCategory::zimmet:
        return "zimmet";
    case RiskCategory::izin:
        return "izin";
    case RiskCategory::performans:
        return "performans";
    case RiskCategory::sozlesme:
        return "sozlesme";
    case RiskCategory::taseron:
        return "taseron";
    case RiskCategory::satinalma:
        return "satinalma";
    case RiskCategory::proje:
        return "proje";
    }
    return "";
}

}  // namespace

// RiskCategory::cari gives "risk.cari"; a family renamed above would ask ClientOffers for a
// different key.
QString AnalyticsOperations::riskKey(RiskCategory category)
{
    return QStringLiteral("risk.") + QString::fromLatin1(familyName(category));
}

RiskCenterService::Scope AnalyticsOperations::riskScope()
{
    // Collects what to leave out, not what to show: a category goes in when it is not offered.
    RiskCenterService::Scope skip;
    for (int i = 0; i < kRiskCategoryCount; ++i) {
        // The cast needs the enum values to run from 0 to kRiskCategoryCount - 1 without gaps.
        const auto category = RiskCategory(i);
        if (!ClientOffers::offers(riskKey(category))) {
            skip.insert(category);
        }
    }
    return skip;
}

namespace {

KpiService::Scope analyticsKpiScope()
{
    KpiService::Scope scope;
    scope.accountBalances = ClientOffers::offers(QStringLiteral("kpi.cariBakiyeleri"));
    return scope;
}

// Persons missing because their read failed, not because there are none, are read again first
// (the state's load, as at start-up), so that reading the page again is a way on; still unread,
// they give no figures.
QCoro::Task<> requirePersons(AppState& state)
{
    if (const std::optional<QString> unread = co_await state.readUnreadPersons()) {
        throw AppError(*unread);
    }
}

}  // namespace

QCoro::Task<KpiSnapshot> AnalyticsOperations::kpi(QList<Employee> persons)
{
    co_return co_await KpiService::load(std::move(persons), analyticsKpiScope());
}

QCoro::Task<KpiSnapshot> AnalyticsOperations::kpi(AppState& state)
{
    QList<Employee> persons = state.employees();
    // After a failed read the state's list would pass for a firm without persons. The list fetched
    // instead serves this call and is not written back to the state.
    if (state.personsUnreadReason()) {
        persons = co_await DataRepository::instance()->getEmployees();
    }
    co_return co_await kpi(std::move(persons));
}

QCoro::Task<HealthScore> AnalyticsOperations::health(AppState& state)
{
    // The load receives the same state, so the persons must be in place first.
    co_await requirePersons(state);
    co_return co_await BusinessHealthService::load(state, analyticsKpiScope(), riskScope());
}

QCoro::Task<QList<RiskItem>> AnalyticsOperations::risks(AppState& state)
{
    co_await requirePersons(state);
    co_return co_await RiskCenterService::load(state, riskScope());
}
