#include "providers/business_health_service.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "providers/app_state.h"

namespace {

const QString kNotEnoughData = QStringLiteral("Henüz yeterli veri yok");

// Halves away from zero, then into 0 … 100.
int wholeScore(double value)
{
    return int(std::lround(std::clamp(value, 0.0, 100.0)));
}

}  // namespace

QCoro::Task<HealthScore> BusinessHealthService::load(AppState& state, KpiService::Scope kpiScope,
                                                     RiskCenterService::Scope riskScope)
{
    // The persons are taken before the first wait; the risk load takes its own.
    const KpiSnapshot snapshot = co_await KpiService::load(state.employees(), kpiScope);
    const QList<RiskItem> risks = co_await RiskCenterService::load(state, riskScope);
    const int critical = int(std::count_if(risks.cbegin(), risks.cend(), [](const RiskItem& item) {
        return item.severity == RiskSeverity::critical;
    }));
    co_return evaluate(critical, snapshot);
}

HealthScore BusinessHealthService::evaluate(int criticalCount, const KpiSnapshot& s)
{
    HealthScore result;
    result.factors = {
        cashFactor(s.cashTotal + s.bankTotal, s.monthlyExpense),
        collectionFactor(s.receivables, s.overdueTotal, s.overdueCount),
        stockFactor(s.criticalStockCount),
        profitFactor(s.monthlyIncome, s.monthlyExpense),
        riskFactor(criticalCount),
    };
    result.score = overall(result.factors);
    return result;
}

HealthFactor BusinessHealthService::cashFactor(double cashAndBank,
                                               std::span<const double> monthlyExpense)
{
    const QString title = QStringLiteral("Nakit Durumu");
    if (monthlyExpense.empty()) {
        return {title, 50, kNotEnoughData};
    }
    const double average = std::accumulate(monthlyExpense.begin(), monthlyExpense.end(), 0.0) /
                           double(monthlyExpense.size());
    if (average > 0) {
        const double months = cashAndBank / average;
        return {title, wholeScore(months / kCashMonthsForFull * 100),
                QStringLiteral("Mevcut nakit, ortalama giderle ") +
                    QString::number(months, 'f', 1) + QStringLiteral(" ay yeter")};
    }
    return {title, cashAndBank > 0 ? 100 : 50, QStringLiteral("Aylık ortalama gider kaydı yok")};
}

HealthFactor BusinessHealthService::collectionFactor(double receivables, double overdueTotal,
                                                     int overdueCount)
{
    const QString title = QStringLiteral("Tahsilat");
    if (receivables <= 0) {
        return {title, 100, QStringLiteral("Gecikmiş alacak yok")};
    }
    // Overdue debts count every person, so they can exceed the customers' receivables.
    return {title, wholeScore(100 - overdueTotal / receivables * 100),
            QString::number(overdueCount) + QStringLiteral(" carinin tahsilatı gecikti")};
}

HealthFactor BusinessHealthService::stockFactor(int criticalStockCount)
{
    return {QStringLiteral("Stok"), std::clamp(100 - kStockPenalty * criticalStockCount, 0, 100),
            criticalStockCount > 0 ? QString::number(criticalStockCount) +
                                         QStringLiteral(" malzeme kritik seviyenin altında")
                                   : QStringLiteral("Kritik seviyede malzeme yok")};
}

HealthFactor BusinessHealthService::profitFactor(std::span<const double> monthlyIncome,
                                                 std::span<const double> monthlyExpense)
{
    const QString title = QStringLiteral("Kârlılık");
    if (monthlyIncome.empty() || monthlyExpense.empty()) {
        return {title, 50, kNotEnoughData};
    }
    const double income = monthlyIncome.back();
    const double expense = monthlyExpense.back();
    if (income <= 0 && expense <= 0) {
        return {title, 50, QStringLiteral("Bu ay hareket yok")};
    }
    const double margin = income > 0 ? std::clamp((income - expense) / income, -1.0, 1.0) : -1.0;
    return {title, wholeScore((margin + 1) / 2 * 100),
            QStringLiteral("Bu ay kâr marjı %") + QString::number(std::lround(margin * 100))};
}

HealthFactor BusinessHealthService::riskFactor(int criticalCount)
{
    return {QStringLiteral("Genel Risk"), std::clamp(100 - kRiskPenalty * criticalCount, 0, 100),
            criticalCount > 0
                ? QString::number(criticalCount) + QStringLiteral(" kritik risk kaydı")
                : QStringLiteral("Kritik risk kaydı yok")};
}

int BusinessHealthService::overall(const QList<HealthFactor>& factors)
{
    if (factors.isEmpty()) {
        return 0;
    }
    int sum = 0;
    for (const HealthFactor& factor : factors) {
        sum += factor.score;
    }
    return int(std::lround(double(sum) / double(factors.size())));
}

HealthBand BusinessHealthService::bandOf(int score)
{
    if (score >= kGoodFrom) {
        return HealthBand::good;
    }
    return score >= kFairFrom ? HealthBand::fair : HealthBand::poor;
}
