#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

#include "models/project.h"
#include "models/teklif.h"

// What needs attention on one person's current account.
struct CariSummary {
    // Debts less payments.
    double balance = 0;
    // Netted overdue debt.
    double overdue = 0;
    // Full amounts of dated debts not yet overdue that fall due within seven days; not netted.
    double dueThisWeek = 0;
    // Cheques and notes of the person still in the portfolio, either direction.
    double chequeTotal = 0;
    int chequeCount = 0;
    std::optional<QDateTime> lastPayment;
    int openQuoteCount = 0;
    int liveProjectCount = 0;
    // Progress payments of all the person's projects that no invoice of the project points to.
    double pendingHakedis = 0;
    QList<Project> liveProjects;
    QList<Teklif> openQuotes;
};
