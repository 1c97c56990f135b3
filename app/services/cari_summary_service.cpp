/*
 * Gathers one person's account records and folds them into a CariSummary. The load overloads fetch
 * the cheques, quotes and projects unfiltered, cut them down to the person in memory, then query
 * invoices and progress payments project by project. They end in evaluate, which takes those
 * records as arguments and does the arithmetic. It fixes the moment once, so the coming week and
 * the overdue debts are measured from the same instant.
 */
#include "services/cari_summary_service.h"

#include <QSet>

#include "db/database_helper.h"
#include "models/signed_kurus.h"
#include "services/cari_aging_service.h"
#include "utils/clock.h"

namespace {

constexpr qint64 kWeekMs = 7LL * 86'400'000;

}  // namespace

CariSummary CariSummaryService::load(qint64 employeeId, std::optional<QDateTime> now)
{
    return load(employeeId, DatabaseHelper::instance().cari().getCariHareketler(employeeId), now);
}

CariSummary CariSummaryService::load(qint64 employeeId, const QList<CariHareket>& movements,
                                     std::optional<QDateTime> now)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    QList<CekSenet> cheques = db.cari().getCekSenetler();
    // Cheques name the person in employeeId, quotes and projects in customerId; the same id is
    // compared with both.
    cheques.removeIf([employeeId](const CekSenet& c) { return c.employeeId != employeeId; });
    QList<Teklif> quotes = db.trade().getTeklifler();
    quotes.removeIf([employeeId](const Teklif& t) { return t.customerId != employeeId; });
    QList<Project> projects = db.projects().getProjects();
    projects.removeIf([employeeId](const Project& p) { return p.customerId != employeeId; });
    QHash<qint64, QList<Hakedis>> hakedisByProject;
    QHash<qint64, QList<Fatura>> invoicesByProject;
    for (const Project& project : projects) {
        // A project without an id gets no map entry, and evaluate skips its progress payments for
        // the same reason.
        if (project.id) {
            hakedisByProject.insert(*project.id, db.projects().getHakedislerByProject(*project.id));
            invoicesByProject.insert(*project.id, db.trade().getFaturalarByProject(*project.id));
        }
    }
    return evaluate(cheques, invoicesByProject, hakedisByProject, movements, projects, quotes, now);
}

CariSummary CariSummaryService::evaluate(const QList<CekSenet>& cheques,
                                         const QHash<qint64, QList<Fatura>>& invoicesByProject,
                                         const QHash<qint64, QList<Hakedis>>& hakedisByProject,
                                         const QList<CariHareket>& movements,
                                         const QList<Project>& projects,
                                         const QList<Teklif>& quotes, std::optional<QDateTime> now)
{
    const QDateTime moment = now ? *now : Clock::now();
    const qint64 nowMs = moment.toMSecsSinceEpoch();
    const qint64 weekEnd = nowMs + kWeekMs;
    CariSummary summary;
    std::optional<qint64> lastPaymentMs;
    // The balance the account's lines add up to, each line in kuruş.
    qint64 balance = 0;
    for (const CariHareket& movement : movements) {
        balance += signedKurus(movement);
        // A payment moves the last payment date and does not reach the due test. For other lines
        // the window is half open: a due date equal to now counts, one exactly seven days later
        // does not.
        if (movement.tur == CariHareketTuru::odeme) {
            // value_or lets the first payment compare with itself, so the order of the lines does
            // not matter: times 300 then 100 leave 300.
            lastPaymentMs = std::max(lastPaymentMs.value_or(movement.ts), movement.ts);
        } else if (movement.dueDate && *movement.dueDate >= nowMs && *movement.dueDate < weekEnd) {
            summary.dueThisWeek += movement.amount;
        }
    }
    summary.balance = Money::lira(balance);
    // What is added is the remaining part of a debt, not its original amount.
    for (const NettedDebt& debt : CariAgingService::nettedOverdueDebts(movements, moment)) {
        summary.overdue += debt.remaining;
    }
    if (lastPaymentMs) {
        summary.lastPayment = QDateTime::fromMSecsSinceEpoch(*lastPaymentMs);
    }
    for (const CekSenet& cheque : cheques) {
        if (cheque.status == CekSenetDurumu::portfoyde) {
            summary.chequeTotal += cheque.amount;
            ++summary.chequeCount;
        }
    }
    for (const Teklif& quote : quotes) {
        if (quote.status == TeklifDurumu::beklemede) {
            summary.openQuotes.append(quote);
        }
    }
    for (const Project& project : projects) {
        if (project.status == ProjectStatus::aktif || project.status == ProjectStatus::beklemede) {
            summary.liveProjects.append(project);
        }
        // This comes after the live test, so a project without an id is still listed. Projects
        // that are not live go on from here too, and their uninvoiced work counts.
        if (!project.id) {
            continue;
        }
        // First collect the progress payments an invoice points at, then add up the rest. With
        // payments 1 (100) and 2 (250) and an invoice for 1, 250 is pending.
        QSet<qint64> invoiced;
        for (const Fatura& invoice : invoicesByProject.value(*project.id)) {
            if (invoice.hakedisId) {
                invoiced.insert(*invoice.hakedisId);
            }
        }
        for (const Hakedis& hakedis : hakedisByProject.value(*project.id)) {
            // Without an id no invoice can be matched to it, so it counts as pending.
            if (!hakedis.id || !invoiced.contains(*hakedis.id)) {
                summary.pendingHakedis += hakedis.amount;
            }
        }
    }
    summary.openQuoteCount = static_cast<int>(summary.openQuotes.size());
    summary.liveProjectCount = static_cast<int>(summary.liveProjects.size());
    return summary;
}
