#pragma once

#include <QStringList>

#include <QCoroTask>

#include "engine/nakit_kriz_service.h"
#include "engine/para_nerede_service.h"

// The read-only cash views: the 90-day crisis projection and where the money is. Both read
// this machine's database, on a client too: its books, accounts and papers are the ones these
// views speak of.
class CashAnalyticsOperations {
public:
    static QCoro::Task<CashCrisisResult> crisis();
    static QCoro::Task<ParaNeredeSnapshot> paraNerede();

    // The tables whose committed changes alter what the two views show.
    static const QStringList& sourceTables();
};
