#include "operations/cash_analytics_operations.h"

QCoro::Task<CashCrisisResult> CashAnalyticsOperations::crisis()
{
    co_return NakitKrizService::load();
}

QCoro::Task<ParaNeredeSnapshot> CashAnalyticsOperations::paraNerede()
{
    co_return ParaNeredeService::load();
}

const QStringList& CashAnalyticsOperations::sourceTables()
{
    static const QStringList tables = {QStringLiteral("cari_hareketleri"),
                                       QStringLiteral("cash_books"), QStringLiteral("cash_entries"),
                                       QStringLiteral("cek_senet"), QStringLiteral("employees")};
    return tables;
}
