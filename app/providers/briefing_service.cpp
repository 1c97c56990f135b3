/*
 * Gathers the day's figures from the archive, tasks, accounts, fleet and other records and turns
 * them into a list of reminder lines, most severe first. load starts readInputs, obtains the
 * document facts and passes both to finish, which waits for the figures, adds the facts and calls
 * evaluate. readInputs copies what it needs from the application state before it waits, then does
 * the database counting as one job on the database reader, while tasks and attendance kept
 * elsewhere are awaited over the network. One BriefingInputs value carries everything between
 * these steps, and its `now` is set once, so the counts and the wording compare with the same
 * moment.
 */
#include "providers/briefing_service.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "data/remote_refusal.h"
#include "db/database_helper.h"
#include "engine/bakim_takibi_service.h"
#include "engine/category_store.h"
#include "engine/compliance_engine.h"
#include "engine/leave_engine.h"
#include "engine/nakit_kriz_service.h"
#include "engine/performance_engine.h"
#include "engine/stok_value_cache.h"
#include "providers/app_state.h"
#include "services/backup_service.h"
#include "services/cari_aging_service.h"
#include "services/network_settings_service.h"
#include "utils/clock.h"

namespace {

// Leave, review and attendance reminders look at persons with this role alone; the others are
// passed over.
const QString kWorkerRole = QStringLiteral("calisan");

qint64 midnightMs(const QDate& date)
{
    // Midnight in local time. On a day whose clock change skips midnight, startOfDay gives the
    // first moment that exists.
    return date.startOfDay().toMSecsSinceEpoch();
}

bool hasWorker(const QList<Employee>& persons)
{
    // False for an empty list, which keeps the attendance reminder silent where there is nobody to
    // keep a sheet for.
    return std::any_of(persons.begin(), persons.end(),
                       [](const Employee& p) { return p.role == kWorkerRole; });
}

void add(QList<BriefingItem>& items, const char* kind, const QString& title, const char* hint,
         BriefingSeverity severity, const char* target)
{
    // The literals hold Turkish letters, so they are read as UTF-8. Callers add in display order,
    // since the final sort keeps that order within a severity.
    items.append({QString::fromUtf8(kind), title, QString::fromUtf8(hint), severity,
                  QString::fromUtf8(target)});
}

void addCounted(QList<BriefingItem>& items, int n, const char* kind, const char* titleTail,
                const char* hint, BriefingSeverity severity, const char* target)
{
    // Zero or a negative count gives no line. The tail has to begin with its own space: 3 and "
    // görev gecikti" become "3 görev gecikti".
    if (n > 0) {
        add(items, kind, QString::number(n) + QString::fromUtf8(titleTail), hint, severity, target);
    }
}

// Persons whose annual leave of this year exceeds the entitlement, and persons whose latest
// review is low; both read by person id from this machine's database.
std::pair<int, int> countLeaveAndReviews(const QList<Employee>& persons, const QDateTime& now)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    // Two reads for everyone rather than two per person: a firm may have thousands.
    QHash<qint64, QList<LeaveRecord>> leaves;
    // The records are moved out of the result, which is not used again. insert replaces an earlier
    // value for the same id, so this relies on one group per person.
    for (auto& [id, records] : db.persons().getAllLeaveRecordsGrouped()) {
        leaves.insert(id, std::move(records));
    }
    QHash<qint64, QList<PerformanceReview>> reviews;
    for (auto& [id, records] : db.persons().getAllPerformanceReviewsGrouped()) {
        reviews.insert(id, std::move(records));
    }
    int negativeLeave = 0;
    int lowReview = 0;
    for (const Employee& person : persons) {
        // The id is the key into both hashes, so a person without one has nothing to look up, and
        // reading it below would be undefined.
        if (person.role != kWorkerRole || !person.id) {
            continue;
        }
        // Leave belongs to the year it starts in: startYmd 20241230 divided by 10000 is 2024, so a
        // leave running from then into January does not weigh on 2025.
        QList<LeaveRecord> thisYear;
        for (const LeaveRecord& record : leaves.value(*person.id)) {
            if (record.startYmd / 10000 == now.date().year()) {
                thisYear.append(record);
            }
        }
        // Also computed for a person with no leave this year; value() then gives an empty list.
        if (LeaveEngine::computeBalance(thisYear, person.startDate, now).isOverdrawn()) {
            ++negativeLeave;
        }
        // No review at all is not a low review, and a score equal to the limit is not counted
        // either.
        const auto latest = PerformanceEngine::latestReview(reviews.value(*person.id));
        if (latest && latest->score < BriefingService::kLowReviewScore) {
            ++lowReview;
        }
    }
    return {negativeLeave, lowReview};
}

// The local counts of steps that need no repository; on the database reader's thread.
// `persons` are this machine's when `localPersons` is true.
void countLocal(BriefingInputs& in, bool localPersons, int openCount)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    const qint64 nowMs = in.now.toMSecsSinceEpoch();

    // The two spans are compared with each other in evaluate, so both must come from the same
    // `now`.
    const auto [thisFrom, thisTo] = BriefingService::thisMonthSpan(in.now);
    const auto [lastFrom, lastTo] = BriefingService::lastMonthSpan(in.now);
    in.expenseThisMonth = db.cash().expenseTotal(thisFrom, thisTo);
    in.expenseLastMonth = db.cash().expenseTotal(lastFrom, lastTo);

    // Read once, with only the fields the overdue accounts and the crisis date look at: the
    // notes name the projection's events, which the briefing does not show.
    const QList<CariHareket> hareketler = db.cari().getAllCariHareketlerForNetting();
    const QList<CekSenet> cekSenetler = db.cari().getCekSenetler();
    // One account can have several overdue debts. The set counts it once while the total adds each
    // debt: 100 and 50 on the same account give one account and a total of 150.
    QSet<qint64> overdueAccounts;
    for (const NettedDebt& debt : CariAgingService::nettedOverdueAcrossAll(hareketler, in.now)) {
        overdueAccounts.insert(debt.employeeId);
        in.overdueAccountTotal += debt.remaining;
    }
    in.overdueAccountCount = int(overdueAccounts.size());

    std::tie(in.vehiclesExpired, in.vehiclesDueSoon) =
        BriefingService::countVehicles(db.service().getVehicles(), in.now);
    for (const ZimmetKaydi& kayit : db.tasks().getAllZimmetKayitlari()) {
        in.lostAssignments += kayit.status == ZimmetDurumu::kayip ? 1 : 0;
    }
    // The stock list's kept balances, when current, spare a pass over every movement.
    in.lowStock = StokValueCache::instance().countBelowCriticalLevel(openCount).value_or(-1);
    // -1 stands for "the cache has no answer". Zero could not serve, because it is a valid answer
    // meaning that nothing is below its level.
    if (in.lowStock < 0) {
        in.lowStock = db.stock().countBelowCriticalLevel();
    }
    // Only papers still in the portfolio count; one with another status is ignored however old its
    // due date is.
    for (const CekSenet& paper : cekSenetler) {
        in.overdueCheques +=
            paper.status == CekSenetDurumu::portfoyde && paper.dueDate < nowMs ? 1 : 0;
    }
    std::tie(in.contractsPast, in.contractsDueSoon) =
        BriefingService::countContracts(db.site().getSozlesmeler(), in.now);
    for (const TaseronCalisani& calisan : db.tasks().getAllTaseronCalisanlari()) {
        in.taseronMissingPapers += calisan.belgelerTam ? 0 : 1;
    }
    // A request counts while it is still in the first state and was created more than
    // kPurchaseWaitMs before now; one that has moved on drops out whatever its age.
    for (const SatinAlmaTalebi& talep : db.site().getSatinAlmaTalepleri()) {
        in.waitingPurchaseRequests +=
            talep.durum == SatinAlmaDurumu::talep &&
                    talep.createdAt < nowMs - BriefingService::kPurchaseWaitMs
                ? 1
                : 0;
    }
    // Uses the two lists read above instead of reading them again. On a client the persons are
    // withheld, because their ids belong to the office and would be matched against local records.
    in.cashCrisisDate =
        NakitKrizService::load(hareketler, cekSenetler, in.now,
                               localPersons ? std::optional(in.persons) : std::nullopt)
            .crisisDate;
    in.maintenanceDue = int(BakimTakibiService::load(nowMs).size());
}

// (before `nowMs`, from then to kSoonMs later) over the items' dates; an item without a date
// counts in neither.
template <class Item, class DateOf>
std::pair<int, int> countDue(const QList<Item>& items, qint64 nowMs, DateOf dateOf)
{
    // The two counts never share an item. A date equal to nowMs is soon, not past, and one exactly
    // kSoonMs later is in neither, as the window excludes its end.
    int past = 0;
    int soon = 0;
    for (const Item& item : items) {
        const std::optional<qint64> date = dateOf(item);
        if (!date) {
            continue;
        }
        past += *date < nowMs ? 1 : 0;
        soon += *date >= nowMs && *date < nowMs + BriefingService::kSoonMs ? 1 : 0;
    }
    return {past, soon};
}

}  // namespace

// Facts given by the caller spare the archive read, and a given missingDocuments spares the
// comparison in evaluate. A QCoro task runs at once up to its first real wait, so readInputs has
// already copied from `state` when the archive is asked for.
QCoro::Task<QList<BriefingItem>> BriefingService::load(
    AppState& state, std::optional<QList<ComplianceEngine::DocumentFacts>> documents,
    std::optional<int> missingDocuments)
{
    // Begun first: the archive is read after the counts on the same reader.
    QCoro::Task<BriefingInputs> inputs = readInputs(state);
    // Not `?:` around the await: GCC 12 would run the read even when the facts were given.
    QList<ComplianceEngine::DocumentFacts> facts;
    if (documents) {
        facts = std::move(*documents);
    } else {
        ArchiveGlance glance = co_await state.archiveGlance();
        facts = std::move(glance.facts);
    }
    // No ready counts are passed, so evaluate works out the expired and expiring documents from
    // the facts.
    co_return co_await finish(std::move(inputs), std::move(facts), std::nullopt, missingDocuments);
}

// Joins figures already being read with document data obtained separately. A caller that has the
// expired and expiring counts passes them as documentCounts, and they are then used instead of
// counting the facts again.
QCoro::Task<QList<BriefingItem>> BriefingService::finish(
    QCoro::Task<BriefingInputs> inputs, QList<ComplianceEngine::DocumentFacts> documents,
    std::optional<std::pair<int, int>> documentCounts, std::optional<int> missingDocuments)
{
    // The task is moved from and can be awaited once. The document fields are set after it, since
    // the awaited value replaces nothing but `in`.
    BriefingInputs in = co_await std::move(inputs);
    in.documents = std::move(documents);
    in.documentCounts = documentCounts;
    in.missingDocuments = missingDocuments;
    co_return evaluate(in);
}

// A given nowMs fixes the moment for the whole briefing; otherwise the clock is read once, here.
QCoro::Task<BriefingInputs> BriefingService::readInputs(AppState& state,
                                                        std::optional<qint64> nowMs)
{
    BriefingInputs in;
    in.now = nowMs ? QDateTime::fromMSecsSinceEpoch(*nowMs) : Clock::now();
    // Taken before the first wait: the state is not touched once the reads have begun, so a
    // screen closed meanwhile leaves nothing reaching into it.
    in.persons = state.employees();
    const std::shared_ptr<DataRepository> repo = DataRepository::instance();
    // On a client the persons carry the office's ids, which mean nothing to local records.
    const bool local = !repo->isRemote();
    // This machine's tasks and sheet are read on the reader with the rest; the office's are
    // asked for over the network, which does not hold the window.
    const bool readsOwnTasks = LocalDataRepository::readsThisMachine(repo);
    // With no signed-in person known, authPersonId is left alone and evaluate skips the line about
    // one's own tasks.
    if (const auto authId = NetworkSettingsService::getAuthEmployeeId()) {
        in.authPersonId = *authId;
    }
    in.daysSinceBackup = BackupService::daysSinceLastBackup();
    // Opened first, so that the count is that of the file the read will see.
    DatabaseHelper::instance().database();
    const int openCount = DatabaseHelper::instance().openCount();
    // Kept apart because `in` is moved into the job below and must not be read here afterwards,
    // while the network request still needs the year and month.
    const QDate month = in.now.date();
    // Started before the wait: GCC 12 destroys a capturing lambda made inside a co_await twice.
    // On the reader, after whatever was asked of it first (the dashboard's archive): two
    // readers at once only share the cores with the window's thread, each taking longer.
    QFuture<BriefingInputs> counting = DatabaseHelper::instance().reader().run(
        [in = std::move(in), local, readsOwnTasks, openCount]() mutable {
            // These reads share the job with the counts, so the caller's thread does not wait on
            // the database for them.
            if (readsOwnTasks) {
                DatabaseHelper& db = DatabaseHelper::instance();
                in.tasks = db.tasks().getTasks();
                in.attendance =
                    db.persons().getAttendanceMonth(in.now.date().year(), in.now.date().month());
            }
            countLocal(in, local, openCount);
            // Leave and reviews are looked up by person id in this machine's database, so the
            // office's ids could hit the wrong people. On a client both counts are left untouched.
            if (local) {
                std::tie(in.negativeLeaveCount, in.lowReviewCount) =
                    countLeaveAndReviews(in.persons, in.now);
            }
            // The move is needed: a captured variable is not moved by a plain return, and the
            // lists inside would be copied. It also requires the lambda to be mutable.
            return std::move(in);
        });
    // Held apart while the job owns `in`, and merged once it is back. The requests are awaited
    // while the counting goes on, so neither waits for the other to begin.
    QList<TaskItem> tasks;
    std::optional<QList<AttendanceEntry>> attendance;
    if (!readsOwnTasks) {
        tasks = co_await repo->getTasks();
        // Refused to a login outside the departments that keep it: the rest is briefed.
        attendance = co_await RemoteRefusal::orNoneWhenRefused(
            repo->getAttendanceMonth(month.year(), month.month()));
    }
    BriefingInputs read = co_await counting;
    // The condition matters: without it the empty lists above would overwrite the tasks and
    // attendance the job has just read.
    if (!readsOwnTasks) {
        read.tasks = std::move(tasks);
        read.attendance = std::move(attendance);
    }
    co_return read;
}

// From midnight of the first to the present moment: at 10:00 on 15 March, 1 March 00:00 to 15
// March 10:00.
std::pair<qint64, qint64> BriefingService::thisMonthSpan(const QDateTime& now)
{
    const QDate today = now.date();
    return {midnightMs(QDate(today.year(), today.month(), 1)), now.toMSecsSinceEpoch()};
}

// On 15 March this gives midnight of 1 February to midnight of 15 February. addMonths crosses the
// year by itself: in January 2025 the span begins on 1 December 2024.
std::pair<qint64, qint64> BriefingService::lastMonthSpan(const QDateTime& now)
{
    const QDate today = now.date();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    return {midnightMs(first), midnightMs(first.addDays(today.day() - 1))};
}

std::pair<int, int> BriefingService::countDocuments(
    const QList<ComplianceEngine::DocumentFacts>& documents, qint64 nowMs)
{
    return countDue(documents, nowMs, [](const ComplianceEngine::DocumentFacts& document) {
        return document.expiryDate;
    });
}

// Counts vehicles, not dates: one with both dates expired adds 1. It can still appear in both
// results, when one date has passed and the other falls within the window, which is why countDue
// does not fit here.
std::pair<int, int> BriefingService::countVehicles(const QList<Vehicle>& vehicles,
                                                   const QDateTime& now)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    int expired = 0;
    int soon = 0;
    for (const Vehicle& vehicle : vehicles) {
        bool isExpired = false;
        bool isSoon = false;
        for (const auto& date : {vehicle.inspectionExpiry, vehicle.insuranceExpiry}) {
            if (!date) {
                continue;
            }
            isExpired = isExpired || *date < nowMs;
            isSoon = isSoon || (*date >= nowMs && *date < nowMs + kSoonMs);
        }
        expired += isExpired ? 1 : 0;
        soon += isSoon ? 1 : 0;
    }
    return {expired, soon};
}

// A contract is judged by its keyDate alone, and one without such a date counts in neither result.
std::pair<int, int> BriefingService::countContracts(const QList<Sozlesme>& contracts,
                                                    const QDateTime& now)
{
    return countDue(contracts, now.toMSecsSinceEpoch(),
                    [](const Sozlesme& contract) { return contract.keyDate(); });
}

// Works from the given inputs, apart from the tracked type names, which it reads from
// CategoryStore. It must therefore run on the UI thread, after the reads are finished.
QList<BriefingItem> BriefingService::evaluate(const BriefingInputs& in)
{
    using S = BriefingSeverity;
    const qint64 nowMs = in.now.toMSecsSinceEpoch();
    // Tasks are compared with the day's limits and documents with the moment: a task due at 09:00
    // today is still "today" at noon, not late.
    const qint64 todayMs = midnightMs(in.now.date());
    const qint64 tomorrowMs = todayMs + kDayMs;
    QList<BriefingItem> items;

    const auto [expired, expiring] =
        in.documentCounts ? *in.documentCounts : countDocuments(in.documents, nowMs);
    addCounted(items, expired, "expired", " belgenin süresi doldu", "Hemen yenilenmesi gerekiyor",
               S::critical, "denetim");
    // The 30 days in the hint are fixed text while the window is kSoonMs, so a change to one needs
    // a change to the other. The vehicle and contract lines share this tie.
    addCounted(items, expiring, "expiring", " belge yakında dolacak",
               "30 gün içinde süresi bitiyor", S::warning, "denetim");
    // Evaluated on the UI thread, where the catalogue lives.
    if (const QStringList tracked = CategoryStore::trackedNames(); !tracked.isEmpty()) {
        // The test is on whether a number was given, not on its value, so a given 0 is believed
        // and nothing is computed. The sum counts missing documents, not people: rows with 2 and 1
        // give 3.
        int missing = in.missingDocuments.value_or(0);
        if (!in.missingDocuments) {
            for (const ComplianceRow& row :
                 ComplianceEngine::computeFromFacts(in.persons, in.documents, tracked, nowMs)) {
                missing += row.missingCount();
            }
        }
        addCounted(items, missing, "missing", " eksik zorunlu belge var",
                   "Denetim ekranında kimde ne eksik görebilirsin", S::warning, "denetim");
    }

    // Overdue and due today exclude each other, but a task assigned to the signed-in person is
    // counted again under `mine`, so it can show in two lines.
    int overdue = 0;
    int dueToday = 0;
    int mine = 0;
    int mineLate = 0;
    for (const TaskItem& task : in.tasks) {
        if (task.done) {
            continue;
        }
        overdue += task.due < todayMs ? 1 : 0;
        dueToday += task.due >= todayMs && task.due < tomorrowMs ? 1 : 0;
        if (in.authPersonId && task.assignedTo == in.authPersonId) {
            ++mine;
            mineLate += task.due < todayMs ? 1 : 0;
        }
    }
    addCounted(items, overdue, "overdue", " görev gecikti", "Ajanda'da bekliyor", S::critical,
               "ajanda");
    addCounted(items, dueToday, "today", " görev bugün bitiyor", "Ajanda'dan işaretleyebilirsin",
               S::info, "ajanda");
    // Five tasks of which two are late give "5 görev sana atanmış (2 gecikti)". A single late one
    // raises the line from info to critical.
    if (mine > 0) {
        QString title = QString::number(mine) + QStringLiteral(" görev sana atanmış");
        if (mineLate > 0) {
            title += QStringLiteral(" (") + QString::number(mineLate) + QStringLiteral(" gecikti)");
        }
        add(items, "mine", title, "Ajanda'da bekliyor", mineLate > 0 ? S::critical : S::info,
            "ajanda");
    }

    // An absent sheet and an empty one differ: absent means it could not be had, so nothing is
    // said, while empty means no entry was made this month.
    if (hasWorker(in.persons) && in.attendance) {
        const int day = in.now.date().day();
        if (!in.attendance->isEmpty()) {
            // The sheet covers the current month, so the day alone is enough: 20250312 % 100 is
            // 12. On the 18th the gap is 6. The latest entry of anyone counts, and an entry dated
            // ahead gives a negative gap and no line.
            qint64 last = 0;
            for (const AttendanceEntry& entry : *in.attendance) {
                last = std::max(last, entry.ymd % 100);
            }
            const qint64 gap = day - last;
            if (gap > kAttendanceGapDays) {
                add(items, "attendance",
                    QStringLiteral("Son ") + QString::number(gap) +
                        QStringLiteral(" gündür puantaj işlenmedi"),
                    "Unutmadan güncelle", S::warning, "puantaj");
            }
        } else if (day > kAttendanceGapDays) {
            // With no entry the day of the month itself is the gap, so the first
            // kAttendanceGapDays days of a month pass without a reminder.
            add(items, "attendance", QStringLiteral("Bu ay hiç puantaj işlenmedi"),
                "Unutmadan güncelle", S::warning, "puantaj");
        }
    }

    // The first test keeps the division below from a zero base; a month without expenses has
    // nothing to compare with. The title gives the rise, not the ratio: 1000 last month and 2000
    // now read as 100 percent.
    if (in.expenseLastMonth > 0 && in.expenseThisMonth > kExpenseRiseFactor * in.expenseLastMonth) {
        const long long p = std::llround((in.expenseThisMonth / in.expenseLastMonth - 1) * 100);
        add(items, "cash",
            QStringLiteral("Kasa giderleri geçen aya göre %") + QString::number(p) +
                QStringLiteral(" arttı"),
            "Bu ayın aynı gün aralığı karşılaştırıldı", S::warning, "kasa");
    }
    if (in.overdueAccountCount > 0) {
        // Whole lira, halves up, no grouping.
        const auto total = static_cast<long long>(std::floor(in.overdueAccountTotal + 0.5));
        // Appended directly because add takes its hint as a literal, and this one carries the
        // total.
        items.append({QStringLiteral("cari"),
                      QString::number(in.overdueAccountCount) +
                          QStringLiteral(" cari hesapta vadesi geçmiş borç var"),
                      QStringLiteral("Toplam ₺") + QString::number(total) +
                          QStringLiteral(" · Cari ekranından takip edebilirsin"),
                      S::warning, QStringLiteral("cari")});
    }
    if (in.cashCrisisDate) {
        // Whole days from today's midnight, with the remainder dropped: tomorrow at 18:00 is 42
        // hours away and gives 1. Any hour of today gives 0 and takes the wording without a
        // number.
        const qint64 d = (in.cashCrisisDate->toMSecsSinceEpoch() - todayMs) / kDayMs;
        add(items, "nakitkriz",
            d > 0 ? QString(QStringLiteral("Kasanız ") + QString::number(d) +
                            QStringLiteral(" gün içinde eksiye düşebilir"))
                  : QStringLiteral("Kasanız bugün/yakında eksiye düşebilir"),
            "Nakit Kriz Uyarısı ekranından detayları gör", S::critical, "nakitkriz");
    }
    addCounted(items, in.negativeLeaveCount, "leave", " çalışanın izin bakiyesi negatif",
               "İzin ekranından kontrol edebilirsin", S::warning, "izin");
    addCounted(items, in.lowReviewCount, "performance", " çalışanın son değerlendirme puanı düşük",
               "Performans ekranından kontrol edebilirsin", S::warning, "performans");
    addCounted(items, in.vehiclesExpired, "vehicle",
               " araç/makinede süresi geçmiş muayene/sigorta var",
               "Filo ekranından kontrol edebilirsin", S::critical, "araclar");
    // Shares its kind with the line above, as the two contract lines do, so kind alone does not
    // identify a line in the list.
    addCounted(items, in.vehiclesDueSoon, "vehicle",
               " araç/makinede muayene/sigorta yakında doluyor", "30 gün içinde süresi bitiyor",
               S::warning, "araclar");
    addCounted(items, in.lostAssignments, "zimmet", " zimmet kayıp olarak işaretli",
               "Zimmet ekranından kontrol edebilirsin", S::warning, "zimmet");
    addCounted(items, in.contractsPast, "sozlesme", " sözleşmenin yenileme/bitiş tarihi geçti",
               "Sözleşmeler ekranından kontrol edebilirsin", S::critical, "sozlesme");
    addCounted(items, in.contractsDueSoon, "sozlesme",
               " sözleşmenin yenileme/bitiş tarihi yakında geliyor", "30 gün içinde", S::warning,
               "sozlesme");
    addCounted(items, in.taseronMissingPapers, "taseron", " taşeron çalışanının evrakı eksik",
               "Taşeron ekranından kontrol edebilirsin", S::warning, "taseron");
    // The 7 days are part of the text, while the limit applied in countLocal is kPurchaseWaitMs;
    // the two have to be changed together.
    addCounted(items, in.waitingPurchaseRequests, "satinalma",
               " satın alma talebi 7 gündür beklemede", "Satın Alma ekranından kontrol edebilirsin",
               S::warning, "satinalma");
    addCounted(items, in.lowStock, "stok", " malzemede stok kritik seviyenin altında",
               "Stok ekranından kontrol edebilirsin", S::warning, "stok");
    addCounted(items, in.overdueCheques, "ceksenet", " çek/senetin vadesi geçti",
               "Çek/Senet ekranından kontrol edebilirsin", S::warning, "ceksenet");
    addCounted(items, in.maintenanceDue, "teknikservis", " ekipmanın periyodik bakım zamanı geldi",
               "Ekipmanlar ekranından kontrol edebilirsin", S::warning, "teknikservis");
    // A machine never backed up gets the line as well, with its own title. An age of exactly
    // kBackupAgeDays does not.
    if (!in.daysSinceBackup || *in.daysSinceBackup > kBackupAgeDays) {
        add(items, "backup",
            in.daysSinceBackup
                ? QString(QStringLiteral("Son yedek ") + QString::number(*in.daysSinceBackup) +
                          QStringLiteral(" gün önce"))
                : QStringLiteral("Henüz hiç yedek alınmadı"),
            "Ayarlar → Yedekle ile verini koru", S::warning, "ayarlar");
    }

    // The all-clear line therefore stands alone; even a backup reminder is enough to keep it away.
    if (items.isEmpty()) {
        add(items, "ok", QStringLiteral("Bugün için önemli bir şey yok"),
            "Her şey yolunda görünüyor", S::info, "");
        return items;
    }
    // Severities compare in the order they are declared, critical first. The sort has to be
    // stable, since lines of equal severity keep the order of the calls above: a warning, a
    // critical and an info line come out as critical, warning, info, and two warnings stay as
    // added.
    std::stable_sort(items.begin(), items.end(), [](const BriefingItem& a, const BriefingItem& b) {
        return a.severity < b.severity;
    });
    return items;
}
