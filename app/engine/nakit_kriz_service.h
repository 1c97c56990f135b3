#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "models/cari_hareket.h"
#include "models/cek_senet.h"
#include "models/employee.h"

// One dated item of the cash projection: positive comes in, negative goes out.
struct CashFlowEvent {
    QDateTime date;
    double amount = 0;
    QString label;
};

struct CashFlowPoint {
    QDateTime date;
    double balance = 0;
};

struct CashCrisisResult {
    double startBalance = 0;
    QList<CashFlowEvent> events;
    // The start (now, startBalance), then one point per event.
    QList<CashFlowPoint> points;
    // The first moment the balance is below zero: when the cash is already below zero, the
    // moment it went there (now, or earlier); else the first event after which it is.
    std::optional<QDateTime> crisisDate;
    std::optional<double> crisisBalance;

    // The cash is below zero already: the crisis is today's.
    bool isCrisisNow() const
    {
        return crisisDate && !points.isEmpty() && *crisisDate <= points.first().date;
    }
};

// Projects the cash of all books over the 90 days after `now` from the dated account debts of
// customers and suppliers and the cheques and notes still in the portfolio, and names the
// first moment the balance is below zero: today when it already is, else the first item after
// which it is. Reads this machine's database only. The moment is the caller's, so that the
// projection may run off the UI thread.
class NakitKrizService {
public:
    static constexpr qint64 kHorizonMs = 7776000000;

    static CashCrisisResult load(const QDateTime& now);
    // The projection over account movements and papers the caller has already read; the
    // persons (unless the caller has read this machine's already) and the start balance come
    // from this machine's database.
    static CashCrisisResult load(const QList<CariHareket>& hareketler,
                                 const QList<CekSenet>& cekSenetler, const QDateTime& now,
                                 std::optional<QList<Employee>> localPersons = {});
    // `negativeSince`: when a start balance below zero went below zero (now when not given).
    static CashCrisisResult evaluate(const QList<CariHareket>& hareketler,
                                     const QList<CekSenet>& cekSenetler,
                                     const QList<EmployeeRole>& persons, double startBalance,
                                     const QDateTime& now,
                                     std::optional<QDateTime> negativeSince = std::nullopt);
};
