/*
 * Adds up the books, the papers in the portfolio and the account movements into one snapshot of
 * the firm's money at a given moment. The loading step only reads the database and hands
 * everything to the evaluation, which works on its arguments alone. Amounts are turned into whole
 * kuruş before they are summed and back into lira at the end, so fractions of a lira do not drift
 * over many additions.
 */
#include "engine/para_nerede_service.h"

#include <QHash>

#include "db/database_helper.h"
#include "utils/money.h"

namespace {

const QString kCustomerRole = QStringLiteral("musteri");
const QString kSupplierRole = QStringLiteral("tedarikci");

}  // namespace

double ParaNeredeSnapshot::availableToday() const
{
    return Money::lira(Money::add(Money::kurus(cashTotal), Money::kurus(bankTotal)));
}

double ParaNeredeSnapshot::estimated30dCash() const
{
    // Starts from the same sum as availableToday(): with 1000 cash, 500 bank, 300 due in and 200
    // due out the result is 1600.
    qint64 kurus = Money::add(Money::kurus(cashTotal), Money::kurus(bankTotal));
    kurus = Money::add(kurus, Money::kurus(dueIn30d));
    kurus = Money::add(kurus, -Money::kurus(dueOut30d));
    return Money::lira(kurus);
}

ParaNeredeSnapshot ParaNeredeService::load(qint64 nowMs)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    const QList<CashBook> books = db.cash().getCashBooks();
    const QMap<qint64, double> balances = db.cash().cashBookBalances();
    const QList<CekSenet> cekSenetler = db.cari().getCekSenetler();
    // Only the columns the sums read: a big firm's movements and persons are read in a third
    // of the time.
    const QList<CariHareket> hareketler = db.cari().getAllCariHareketlerForNetting();
    const QList<EmployeeRole> persons = db.persons().getEmployeeRoles();
    return evaluate(hareketler, balances, books, cekSenetler, persons, nowMs);
}

ParaNeredeSnapshot ParaNeredeService::evaluate(const QList<CariHareket>& hareketler,
                                               const QMap<qint64, double>& balances,
                                               const QList<CashBook>& books,
                                               const QList<CekSenet>& cekSenetler,
                                               const QList<EmployeeRole>& persons, qint64 nowMs)
{
    const qint64 weekLimit = nowMs + kWeekMs;
    const qint64 monthLimit = nowMs + kMonthMs;

    qint64 cash = 0;
    qint64 bank = 0;
    for (const CashBook& book : books) {
        // Balances are keyed by book id, so a book without one has nothing to look up.
        if (!book.id) {
            continue;
        }
        qint64& total = book.isBank ? bank : cash;
        // A book missing from the balances counts as 0.
        total = Money::add(total, Money::kurus(balances.value(*book.id, 0)));
    }

    qint64 received = 0;
    qint64 given = 0;
    for (const CekSenet& paper : cekSenetler) {
        if (paper.status != CekSenetDurumu::portfoyde) {
            continue;
        }
        qint64& total = paper.yon == CekSenetYon::alinan ? received : given;
        total = Money::add(total, Money::kurus(paper.amount));
    }

    // Only customers and suppliers are looked at; the flag says which.
    QHash<qint64, bool> isCustomer;
    isCustomer.reserve(persons.size());
    for (const EmployeeRole& person : persons) {
        if (person.role == kCustomerRole) {
            isCustomer.insert(person.id, true);
        } else if (person.role == kSupplierRole) {
            isCustomer.insert(person.id, false);
        }
    }

    QHash<qint64, qint64> accountBalances;
    qint64 in7 = 0;
    qint64 out7 = 0;
    qint64 in30 = 0;
    qint64 out30 = 0;
    for (const CariHareket& hareket : hareketler) {
        const auto role = isCustomer.constFind(hareket.employeeId);
        if (role == isCustomer.constEnd()) {
            continue;
        }
        const qint64 amount = Money::kurus(hareket.amount);
        const bool debt = hareket.tur == CariHareketTuru::borc;
        qint64& balance = accountBalances[hareket.employeeId];
        // Debts raise the balance and other movements lower it, before the due date is looked at,
        // so undated and overdue debts still count in the balance.
        balance = Money::add(balance, debt ? amount : -amount);
        // The due sums take debts in full, without netting payments: a customer with a debt of
        // 1000 due in three days who has paid 400 adds 1000 to the due sums but 600 to the
        // receivables.
        if (!debt || !hareket.dueDate || *hareket.dueDate < nowMs ||
            *hareket.dueDate >= monthLimit) {
            continue;
        }
        const bool customer = role.value();
        qint64& month = customer ? in30 : out30;
        month = Money::add(month, amount);
        // The week lies inside the month, so a debt due in three days is in both sums; one due
        // exactly at the week limit is in the month only.
        if (*hareket.dueDate < weekLimit) {
            qint64& week = customer ? in7 : out7;
            week = Money::add(week, amount);
        }
    }

    qint64 receivables = 0;
    qint64 payables = 0;
    for (auto it = accountBalances.cbegin(); it != accountBalances.cend(); ++it) {
        // Netting is per person: a balance at or below zero is left out rather than reducing what
        // others owe.
        if (it.value() <= 0) {
            continue;
        }
        // Every key here passed the role lookup above, so the flag is always found.
        qint64& total = isCustomer.value(it.key()) ? receivables : payables;
        total = Money::add(total, it.value());
    }

    ParaNeredeSnapshot snapshot;
    snapshot.cashTotal = Money::lira(cash);
    snapshot.bankTotal = Money::lira(bank);
    snapshot.chequesReceived = Money::lira(received);
    snapshot.chequesGiven = Money::lira(given);
    snapshot.receivables = Money::lira(receivables);
    snapshot.payables = Money::lira(payables);
    snapshot.dueIn7d = Money::lira(in7);
    snapshot.dueOut7d = Money::lira(out7);
    snapshot.dueIn30d = Money::lira(in30);
    snapshot.dueOut30d = Money::lira(out30);
    return snapshot;
}
