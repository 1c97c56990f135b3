#include "engine/nakit_kriz_service.h"

#include <QHash>

#include <algorithm>

#include "db/database_helper.h"
#include "utils/money.h"

CashCrisisResult NakitKrizService::load(const QDateTime& now)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    // The movements with only what the projection reads (the note names an event), not every
    // column of each.
    return load(db.cari().getAllCariHareketlerForProjection(), db.cari().getCekSenetler(), now);
}

CashCrisisResult NakitKrizService::load(const QList<CariHareket>& hareketler,
                                        const QList<CekSenet>& cekSenetler, const QDateTime& now,
                                        std::optional<QList<Employee>> localPersons)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    const QList<CashBook> books = db.cash().getCashBooks();
    const QMap<qint64, double> balances = db.cash().cashBookBalances();
    double start = 0;
    for (const CashBook& book : books) {
        if (book.id) {
            start += balances.value(*book.id, 0);
        }
    }
    // Of the persons only the roles count: read alone, unless the caller holds the persons.
    const QList<EmployeeRole> roles =
        localPersons ? EmployeeRole::of(*localPersons) : db.persons().getEmployeeRoles();
    // Only a cash already below zero needs the day it went there, read over every entry.
    std::optional<QDateTime> negativeSince;
    if (Money::kurus(start) < 0) {
        if (const std::optional<qint64> since = db.cash().negativeSince()) {
            negativeSince = QDateTime::fromMSecsSinceEpoch(*since);
        }
    }
    return evaluate(hareketler, cekSenetler, roles, start, now, negativeSince);
}

CashCrisisResult NakitKrizService::evaluate(const QList<CariHareket>& hareketler,
                                            const QList<CekSenet>& cekSenetler,
                                            const QList<EmployeeRole>& persons, double startBalance,
                                            const QDateTime& now,
                                            std::optional<QDateTime> negativeSince)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const qint64 horizonMs = nowMs + kHorizonMs;
    const auto inWindow = [&](qint64 ms) { return ms >= nowMs && ms <= horizonMs; };

    QHash<qint64, QString> roles;
    roles.reserve(persons.size());
    for (const EmployeeRole& person : persons) {
        roles.insert(person.id, person.role);
    }

    QList<CashFlowEvent> events;
    for (const CariHareket& hareket : hareketler) {
        if (hareket.tur != CariHareketTuru::borc || !hareket.dueDate ||
            !inWindow(*hareket.dueDate)) {
            continue;
        }
        const QString role = roles.value(hareket.employeeId);
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(*hareket.dueDate);
        if (role == QStringLiteral("musteri")) {
            events.append(
                {date, hareket.amount,
                 hareket.note.isEmpty() ? QStringLiteral("Beklenen tahsilat") : hareket.note});
        } else if (role == QStringLiteral("tedarikci")) {
            events.append(
                {date, -hareket.amount,
                 hareket.note.isEmpty() ? QStringLiteral("Beklenen ödeme") : hareket.note});
        }
    }
    for (const CekSenet& paper : cekSenetler) {
        if (paper.status != CekSenetDurumu::portfoyde || !inWindow(paper.dueDate)) {
            continue;
        }
        const QString kind =
            paper.tur == CekSenetTuru::cek ? QStringLiteral("çek") : QStringLiteral("senet");
        const bool incoming = paper.yon == CekSenetYon::alinan;
        events.append(
            {paper.due(), incoming ? paper.amount : -paper.amount,
             (incoming ? QStringLiteral("Tahsil edilecek ") : QStringLiteral("Ödenecek ")) + kind});
    }
    std::stable_sort(
        events.begin(), events.end(),
        [](const CashFlowEvent& a, const CashFlowEvent& b) { return a.date < b.date; });

    CashCrisisResult result;
    result.startBalance = startBalance;
    result.points.append({now, startBalance});
    // In whole kuruş: a balance that comes to exactly zero is no crisis, however the lira
    // amounts were added up.
    qint64 running = Money::kurus(startBalance);
    // Cash already below zero is no warning of things to come: the crisis is on, since the day
    // the books went below zero.
    if (running < 0) {
        result.crisisDate = negativeSince && *negativeSince < now ? *negativeSince : now;
        result.crisisBalance = Money::lira(running);
    }
    for (const CashFlowEvent& event : events) {
        running = Money::add(running, Money::kurus(event.amount));
        result.points.append({event.date, Money::lira(running)});
        if (running < 0 && !result.crisisDate) {
            result.crisisDate = event.date;
            result.crisisBalance = Money::lira(running);
        }
    }
    result.events = events;
    return result;
}
