#pragma once

#include <QList>
#include <QMap>

#include "models/cari_hareket.h"
#include "models/cash_book.h"
#include "models/cek_senet.h"
#include "models/employee.h"

// The cash position at a glance, in lira; every figure is a sum of whole kuruş.
struct ParaNeredeSnapshot {
    // Balances of the cash boxes and of the bank accounts.
    double cashTotal = 0;
    double bankTotal = 0;
    // Received and given papers still in the portfolio, whatever their due dates.
    double chequesReceived = 0;
    double chequesGiven = 0;
    // The positive account balances of customers and of suppliers.
    double receivables = 0;
    double payables = 0;
    // Customer and supplier debts due from now to before now + 7 days, and + 30 days.
    double dueIn7d = 0;
    double dueOut7d = 0;
    double dueIn30d = 0;
    double dueOut30d = 0;

    // The books' money: cash boxes and bank accounts together.
    double availableToday() const;
    // The books' money plus the debts due within 30 days in, less those due out; papers and
    // anything undated stay out.
    double estimated30dCash() const;

    bool operator==(const ParaNeredeSnapshot& other) const = default;
};

// Where the firm's money is: books, papers, account balances and the debts falling due soon.
// Reads this machine's database, also on a client.
class ParaNeredeService {
public:
    static constexpr qint64 kWeekMs = 604'800'000;
    static constexpr qint64 kMonthMs = 2'592'000'000;

    // Reads the books, their balances, the papers, the account movements and the persons, and
    // evaluates them at `nowMs`, the caller's moment, so that it may run off the UI thread;
    // database errors pass on.
    static ParaNeredeSnapshot load(qint64 nowMs);
    // The snapshot at `nowMs`. Entries under a book id no book has, movements of a
    // person no longer stored and balances of persons other than customers and suppliers
    // count nowhere.
    static ParaNeredeSnapshot evaluate(const QList<CariHareket>& hareketler,
                                       const QMap<qint64, double>& balances,
                                       const QList<CashBook>& books,
                                       const QList<CekSenet>& cekSenetler,
                                       const QList<EmployeeRole>& persons, qint64 nowMs);
};
