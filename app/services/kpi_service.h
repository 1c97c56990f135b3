#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>

#include <array>
#include <optional>
#include <utility>

#include <QCoroTask>

#include "models/cash_book.h"
#include "models/cek_senet.h"
#include "models/employee.h"
#include "models/project.h"
#include "models/teklif.h"
#include "services/netted_debt.h"
#include "utils/percent.h"

// The firm's key figures at one moment, as the KPI panel and the health score show them.
// Money is lira at full double precision.
struct KpiSnapshot {
    double income30d = 0;
    // Positive.
    double expense30d = 0;
    double cashTotal = 0;
    double bankTotal = 0;
    double receivables = 0;
    double payables = 0;
    int overdueCount = 0;
    double overdueTotal = 0;
    double chequesReceived = 0;
    double chequesGiven = 0;
    int chequesOverdueCount = 0;
    // Every status present, 0 when it has no project.
    QMap<ProjectStatus, int> projectsByStatus;
    // Accepted among the decided quotes; none when no quote is decided.
    std::optional<CountShare> quoteAcceptanceRate;
    int criticalStockCount = 0;
    int lostZimmetCount = 0;
    // At most five customers with the largest positive balances, largest first.
    QList<std::pair<Employee, double>> topDebtors;
    // Per calendar month, the oldest first and the current month last; expenses positive.
    std::array<double, 6> monthlyIncome{};
    std::array<double, 6> monthlyExpense{};
};

// What the figures are made of, read at one moment.
struct KpiInputs {
    // Book id to incomes minus expenses.
    QMap<qint64, double> bookBalances;
    QList<CashBook> books;
    // Person id to debts minus payments.
    QMap<qint64, double> cariBalances;
    // Signed amounts (income positive) of the entries dated at or after now − 30 days.
    QList<double> last30Days;
    QList<CekSenet> cheques;
    QList<Employee> persons;
    int lostCount = 0;
    int criticalStockCount = 0;
    // Signed amounts per calendar month; bucket 5 is now's month, bucket 0 five months back.
    std::array<QList<double>, 6> monthBuckets;
    QDateTime now;
    // What remains of each overdue debt after netting.
    QList<double> dueAmounts;
    QList<Project> projects;
    QList<Teklif> quotes;
};

// The key figures of the firm from this machine's database; only the persons come from the
// caller (the app state's list, the office's on a client).
class KpiService {
public:
    static constexpr qint64 kWindowMs = 2592000000;  // 30 days
    static constexpr double kBalanceFloor = 0.01;
    static constexpr int kTopDebtors = 5;
    static constexpr int kMonths = 6;

    // What the caller leaves out. On a client the persons are the office's, whose ids name
    // other persons in this machine's current accounts.
    struct Scope {
        bool accountBalances = true;
    };
    // Facts another reader took in the same read at the same moment (the health score's risk
    // list); what is given is not read again.
    struct Known {
        std::optional<QList<NettedDebt>> overdueDebts;
        std::optional<QList<CekSenet>> cheques;
        std::optional<int> criticalStockCount;
        std::optional<int> lostCount;
    };

    // Reads everything at the clock's now and computes on the database reader. Database
    // failures pass on.
    static QCoro::Task<KpiSnapshot> load(QList<Employee> persons, Scope scope);
    // The reads alone, on the connection's thread.
    static KpiInputs read(QList<Employee> persons, const QDateTime& now, Scope scope,
                          Known known = {});
    // Pure: reads no clock and no database.
    static KpiSnapshot evaluate(const KpiInputs& in);
};
