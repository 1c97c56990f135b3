/*
 * Turns the firm's figures into a single score from 0 to 100, the average of factor scores that
 * each carry a Turkish explanation. The work starts in load, which prepares the risk request from
 * the app state and passes it to the database reader. There read lists the risks first, then reads
 * the figures, handing over what the risk read already holds, and evaluate scores both. From
 * evaluate down the code works on plain numbers and touches no database. Missing data gives a
 * neutral 50 rather than a bad score.
 */
#include "providers/business_health_service.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <QCoroFuture>

#include "db/database_helper.h"
#include "providers/app_state.h"
#include "utils/money.h"

namespace {

const QString kNotEnoughData = QStringLiteral("Henüz yeterli veri yok");
const QString kNoCash = QStringLiteral("Nakit yok");

int count(const QList<RiskItem>& items, RiskCategory category)
{
    return int(std::count_if(items.cbegin(), items.cend(), [category](const RiskItem& item) {
        return item.category == category;
    }));
}

// Halves away from zero, then into 0 … 100.
int wholeScore(double value)
{
    // The clamp comes before the rounding, so an extreme ratio never reaches the cast to int. 62.5
    // becomes 63, and -50 becomes 0.
    return int(std::lround(std::clamp(value, 0.0, 100.0)));
}

}  // namespace

QCoro::Task<HealthScore> BusinessHealthService::load(AppState& state, KpiService::Scope kpiScope,
                                                     RiskCenterService::Scope riskScope)
{
    RiskCenterService::Request asked = co_await RiskCenterService::request(state, riskScope);
    // The lambda owns the request and holds no reference to the app state, since it runs on the
    // reader. It is mutable so that the request can be moved out, which makes it good for one run.
    QFuture<HealthScore> reading =
        DatabaseHelper::instance().reader().run([asked = std::move(asked), kpiScope]() mutable {
            return read(std::move(asked), kpiScope);
        });
    co_return co_await reading;
}

HealthScore BusinessHealthService::read(RiskCenterService::Request request,
                                        KpiService::Scope kpiScope)
{
    // These copies must be taken before the request is moved into the risk read below; afterwards
    // its fields can no longer be relied on.
    const QList<Employee> persons = request.persons;
    const QStringList tracked = request.tracked;
    const QDateTime now = request.now;
    const RiskCenterService::Scope skip = request.skip;
    const RiskInputs facts = RiskCenterService::read(std::move(request));
    const QList<RiskItem> risks = RiskCenterService::evaluate(facts, tracked, now);
    // What the risk read holds already is not read again for the figures. Each stock line is
    // a material below its level, each assignment line a lost item.
    KpiService::Known known;
    // A skipped category leaves its field in known unset. Passing it on would present a list
    // nobody read as a true zero.
    if (!skip.contains(RiskCategory::cari)) {
        known.overdueDebts = facts.overdueDebts;
    }
    if (!skip.contains(RiskCategory::ceksenet)) {
        known.cheques = facts.cheques;
    }
    if (!skip.contains(RiskCategory::stok)) {
        known.criticalStockCount = count(risks, RiskCategory::stok);
    }
    if (!skip.contains(RiskCategory::zimmet)) {
        known.lostCount = count(risks, RiskCategory::zimmet);
    }
    // The same `now` serves the risks and the figures, so both describe one moment.
    const KpiSnapshot snapshot =
        KpiService::evaluate(KpiService::read(persons, now, kpiScope, std::move(known)));
    // Counted across all categories: a stock item rated critical lowers the risk factor as well as
    // the stock factor.
    const int critical = int(std::count_if(risks.cbegin(), risks.cend(), [](const RiskItem& item) {
        return item.severity == RiskSeverity::critical;
    }));
    return evaluate(critical, snapshot);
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
    // Cash below zero lasts no month at all: there is none to count months of.
    if (Money::kurus(cashAndBank) < 0 || (average > 0 && Money::kurus(cashAndBank) == 0)) {
        return {title, 0, kNoCash};
    }
    if (average > 0) {
        // 60,000 in hand against an average of 40,000 lasts 1.5 months, half of the three needed,
        // and scores 50. Beyond three months the score stays at 100, while the text still names
        // the real number of months.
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
    // Also keeps a zero divisor out of the ratio below.
    if (receivables <= 0) {
        return {title, 100, QStringLiteral("Gecikmiş alacak yok")};
    }
    // Overdue debts count every person, so they can exceed the customers' receivables.
    return {title, wholeScore(100 - overdueTotal / receivables * 100),
            QString::number(overdueCount) + QStringLiteral(" carinin tahsilatı gecikti")};
}

HealthFactor BusinessHealthService::stockFactor(int criticalStockCount)
{
    // Three materials score 55; from the seventh on the score stays at 0.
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
    // The last entries are the current month, so both lists must end on the same month.
    const double income = monthlyIncome.back();
    const double expense = monthlyExpense.back();
    if (income <= 0 && expense <= 0) {
        return {title, 50, QStringLiteral("Bu ay hareket yok")};
    }
    // Income of 100 and expenses of 80 give a margin of 0.2 and a score of 60; breaking even gives
    // 50. Expenses of twice the income or more, or expenses without income, count as -1 and score
    // 0.
    const double margin = income > 0 ? std::clamp((income - expense) / income, -1.0, 1.0) : -1.0;
    return {title, wholeScore((margin + 1) / 2 * 100),
            QStringLiteral("Bu ay kâr marjı %") + QString::number(std::lround(margin * 100))};
}

HealthFactor BusinessHealthService::riskFactor(int criticalCount)
{
    // Eight critical items leave 4 points, nine leave none.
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
    // The division is done in double to keep the fraction for rounding: scores adding up to 318
    // over five factors give 63.6, hence 64.
    return int(std::lround(double(sum) / double(factors.size())));
}

HealthBand BusinessHealthService::bandOf(int score)
{
    if (score >= kGoodFrom) {
        return HealthBand::good;
    }
    return score >= kFairFrom ? HealthBand::fair : HealthBand::poor;
}
