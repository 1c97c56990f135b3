#pragma once

#include <QList>
#include <QString>

#include <span>

#include <QCoroTask>

#include "providers/risk_center_service.h"
#include "services/kpi_service.h"

class AppState;

struct HealthFactor {
    QString title;
    int score = 0;
    QString explanation;

    bool operator==(const HealthFactor& other) const = default;
};

struct HealthScore {
    int score = 0;
    // Cash, collection, stock, profitability and risk, in this order.
    QList<HealthFactor> factors;
};

// Which colour a score is shown in.
enum class HealthBand { good, fair, poor };

// The firm in one number from 0 to 100: the mean of five factors, each made from real figures
// of the KPI snapshot and the risk center's critical items.
class BusinessHealthService {
public:
    static constexpr int kFactorCount = 5;
    // Three months of average expenses in hand give the full cash score.
    static constexpr double kCashMonthsForFull = 3;
    static constexpr int kStockPenalty = 15;
    static constexpr int kRiskPenalty = 12;
    static constexpr int kGoodFrom = 75;
    static constexpr int kFairFrom = 50;

    // The KPI snapshot and the risk list, each leaving out what its scope says, read in one
    // read (a fact both use once) and scored on the database reader. Failures pass on.
    static QCoro::Task<HealthScore> load(AppState& state, KpiService::Scope kpiScope,
                                         RiskCenterService::Scope riskScope);
    // The reads and the scoring alone, on the connection's thread.
    static HealthScore read(RiskCenterService::Request request, KpiService::Scope kpiScope);
    // Pure.
    static HealthScore evaluate(int criticalCount, const KpiSnapshot& snapshot);

    // The factors alone; the month lists are the oldest first and the current month last.
    static HealthFactor cashFactor(double cashAndBank, std::span<const double> monthlyExpense);
    static HealthFactor collectionFactor(double receivables, double overdueTotal, int overdueCount);
    static HealthFactor stockFactor(int criticalStockCount);
    static HealthFactor profitFactor(std::span<const double> monthlyIncome,
                                     std::span<const double> monthlyExpense);
    static HealthFactor riskFactor(int criticalCount);

    // The mean of the factor scores, to the nearest whole number, halves away from zero.
    static int overall(const QList<HealthFactor>& factors);
    static HealthBand bandOf(int score);
};
