/*
 * Collects the firm's raw records and sums them into key figures in two steps that share nothing
 * but a KpiInputs value. load() sends one job to the database reader; there read() fills the
 * inputs from the database, or from facts the caller already holds, and evaluate() turns them into
 * a KpiSnapshot. One moment, taken before the job starts, fixes both the 30-day window and the
 * month borders, so the figures agree with each other.
 */
#include "services/kpi_service.h"

#include <QHash>

#include <QCoroFuture>

#include <algorithm>
#include <cmath>

#include "db/database_helper.h"
#include "services/cari_aging_service.h"
#include "utils/clock.h"
#include "utils/money.h"

namespace {

// Roles are compared as exact text in evaluate(). A person with any other role counts neither as a
// debtor nor as a creditor.
const QString kCustomerRole = QStringLiteral("musteri");
const QString kSupplierRole = QStringLiteral("tedarikci");

// (income, expense as a positive number) of signed amounts.
std::pair<double, double> splitSigned(const QList<double>& amounts)
{
    // For {100, -40, -10} the result is {100, 50}. A zero goes to the income side and changes
    // nothing.
    double income = 0;
    double expense = 0;
    for (const double amount : amounts) {
        if (amount >= 0) {
            income += amount;
        } else {
            expense += -amount;
        }
    }
    return {income, expense};
}

}  // namespace

KpiInputs KpiService::read(QList<Employee> persons, const QDateTime& now, Scope scope, Known known)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    KpiInputs in;
    in.now = now;
    in.persons = std::move(persons);
    const qint64 cutoff = now.toMSecsSinceEpoch() - kWindowMs;

    // The local starts of the six months and of the next one, so that no entry's time is
    // converted on its own (100,000 local-time conversions were most of a load).
    const QDate thisMonth(now.date().year(), now.date().month(), 1);
    // With now in March 2025, starts[0] is 1 October 2024, starts[5] is 1 March and starts[6] is 1
    // April. The extra seventh start is the exclusive end of the current month.
    std::array<qint64, kMonths + 1> starts{};
    for (int i = 0; i <= kMonths; ++i) {
        starts[std::size_t(i)] =
            thisMonth.addMonths(i - (kMonths - 1)).startOfDay().toMSecsSinceEpoch();
    }
    in.books = db.cash().getCashBooks();
    in.bookBalances = db.cash().cashBookBalances();
    // Older entries fall in neither the 30 days nor the months: they stay unread.
    const qint64 oldest = std::min(cutoff, starts.front());
    // Each book is read once, and one entry may land in both last30Days and a month bucket.
    for (const CashBook& book : in.books) {
        // Without an id there are no entries to look up. evaluate() still visits such a book, with
        // a balance of 0.
        if (!book.id) {
            continue;
        }
        for (const CashQueries::TimedAmount& entry :
             db.cash().getSignedAmountsSince(*book.id, oldest)) {
            // An entry dated ahead counts in the 30 days but in no month.
            if (entry.ts >= cutoff) {
                in.last30Days.append(entry.signedAmount);
            }
            if (entry.ts >= starts.front() && entry.ts < starts.back()) {
                // The bucket whose month holds the entry: the last start at or before it.
                const auto next = std::upper_bound(starts.begin(), starts.end(), entry.ts);
                // An entry dated exactly at starts[2] makes upper_bound return position 3, so it
                // goes to bucket 2. The range check above keeps the index between 0 and 5.
                in.monthBuckets[std::size_t(next - starts.begin() - 1)].append(entry.signedAmount);
            }
        }
    }
    // When this is skipped cariBalances stays empty, and evaluate() then leaves receivables,
    // payables and topDebtors at their defaults.
    if (scope.accountBalances) {
        in.cariBalances = db.cari().cariBalances();
    }
    const QList<NettedDebt> overdue = known.overdueDebts
                                          ? std::move(*known.overdueDebts)
                                          : CariAgingService::loadNettedOverdueAcrossAll(now);
    for (const NettedDebt& debt : overdue) {
        in.dueAmounts.append(debt.remaining);
    }
    in.cheques = known.cheques ? std::move(*known.cheques) : db.cari().getCekSenetler();
    in.projects = db.projects().getProjects();
    in.quotes = db.trade().getTeklifler();
    in.criticalStockCount =
        known.criticalStockCount ? *known.criticalStockCount : db.stock().countBelowCriticalLevel();
    // A given value of 0 is still a given value: the test is whether the optional holds something,
    // so the records are not read again.
    if (known.lostCount) {
        in.lostCount = *known.lostCount;
    } else {
        for (const ZimmetKaydi& record : db.tasks().getAllZimmetKayitlari()) {
            in.lostCount += record.status == ZimmetDurumu::kayip ? 1 : 0;
        }
    }
    return in;
}

KpiSnapshot KpiService::evaluate(const KpiInputs& in)
{
    KpiSnapshot s;
    std::tie(s.income30d, s.expense30d) = splitSigned(in.last30Days);

    for (const CashBook& book : in.books) {
        const double balance = book.id ? in.bookBalances.value(*book.id, 0) : 0;
        (book.isBank ? s.bankTotal : s.cashTotal) += balance;
    }

    // The pointers lead into in.persons, which must stay unchanged while the map is used. If two
    // persons share an id, the later one wins.
    QHash<qint64, const Employee*> byId;
    for (const Employee& person : in.persons) {
        if (person.id) {
            byId.insert(*person.id, &person);
        }
    }
    QList<std::pair<Employee, double>> debtors;
    for (auto it = in.cariBalances.cbegin(); it != in.cariBalances.cend(); ++it) {
        const Employee* person = byId.value(it.key());
        const double balance = it.value();
        // Balances of persons not in the list are skipped. A balance of 0.01 passes while 0.009
        // and anything negative do not, so a negative supplier balance never lowers payables.
        if (!person || std::abs(balance) < kBalanceFloor || balance <= 0) {
            continue;
        }
        if (person->role == kCustomerRole) {
            s.receivables += balance;
            debtors.append({*person, balance});
        } else if (person->role == kSupplierRole) {
            s.payables += balance;
        }
    }
    // The balances are visited by ascending person id and the sort is stable, so debtors whose
    // amounts compare equal stay in id order.
    std::stable_sort(debtors.begin(), debtors.end(), [](const auto& a, const auto& b) {
        return Money::compare(a.second, b.second) > 0;
    });
    s.topDebtors = debtors.mid(0, kTopDebtors);

    for (const double due : in.dueAmounts) {
        s.overdueTotal += due;
    }
    s.overdueCount = int(in.dueAmounts.size());

    const qint64 nowMs = in.now.toMSecsSinceEpoch();
    for (const CekSenet& paper : in.cheques) {
        // Papers with another status add neither to the sums nor to the overdue count, which
        // covers both directions together.
        if (paper.status != CekSenetDurumu::portfoyde) {
            continue;
        }
        (paper.yon == CekSenetYon::alinan ? s.chequesReceived : s.chequesGiven) += paper.amount;
        s.chequesOverdueCount += paper.dueDate < nowMs ? 1 : 0;
    }

    for (const ProjectStatus status : {ProjectStatus::aktif, ProjectStatus::beklemede,
                                       ProjectStatus::tamamlandi, ProjectStatus::iptal}) {
        s.projectsByStatus.insert(status, 0);
    }
    for (const Project& project : in.projects) {
        ++s.projectsByStatus[project.status];
    }

    int accepted = 0;
    int decided = 0;
    for (const Teklif& quote : in.quotes) {
        accepted += quote.status == TeklifDurumu::kabulEdildi ? 1 : 0;
        decided += quote.status != TeklifDurumu::beklemede ? 1 : 0;
    }
    // With 3 accepted, 1 otherwise decided and 2 waiting quotes the share is 3 of 4. The check
    // keeps a share with a zero total from being made.
    if (decided > 0) {
        s.quoteAcceptanceRate = CountShare{accepted, decided};
    }

    s.criticalStockCount = in.criticalStockCount;
    s.lostZimmetCount = in.lostCount;
    for (std::size_t i = 0; i < in.monthBuckets.size(); ++i) {
        std::tie(s.monthlyIncome[i], s.monthlyExpense[i]) = splitSigned(in.monthBuckets[i]);
    }
    return s;
}

QCoro::Task<KpiSnapshot> KpiService::load(QList<Employee> persons, Scope scope)
{
    // Read and summed on the database reader: a big firm's entries kept the window still for
    // most of a second on its own thread.
    QFuture<KpiSnapshot> reading = DatabaseHelper::instance().reader().run(
        [persons = std::move(persons), now = Clock::now(), scope]() mutable {
            // The persons are moved through the job, which is why the lambda is mutable; it can
            // therefore run only once with its full list.
            return evaluate(read(std::move(persons), now, scope));
        });
    co_return co_await reading;
}
