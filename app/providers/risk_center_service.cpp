/*
 * Builds the list of records that need attention in three steps: gather, read, judge. The
 * gathering runs on the caller's side and copies persons, tracked types, the moment and the
 * families to skip into a request. The reading turns that request into plain inputs on the
 * database reader, querying just the wanted families. The judging passes those inputs through one
 * rule per family, without touching the database, and returns the critical items ahead of the
 * warnings. One moment, taken at the start, serves both the reading and the judging.
 */
#include "providers/risk_center_service.h"

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "engine/category_store.h"
#include "engine/leave_engine.h"
#include "engine/performance_engine.h"
#include "providers/app_state.h"
#include "services/cari_aging_service.h"
#include "utils/clock.h"

namespace {

// The leave and review rules look at persons with exactly this role and pass over the others.
const QString kRiskWorkerRole = QStringLiteral("calisan");
// Stands in the title when a record's person id matches nobody in the list, so the item is still
// shown.
const QString kUnknownPerson = QStringLiteral("Bilinmeyen kişi");
const QString kUnknownFirm = QStringLiteral("Bilinmeyen firma");
const QString kDash = QStringLiteral(" — ");

// One evaluation over borrowed inputs: the rules append to two lists, one per severity, which are
// joined at the end. The inputs and the tracked names are held by reference and must outlive the
// object.
class RiskRules {
public:
    RiskRules(const RiskInputs& in, const QStringList& tracked, const QDateTime& now)
        : m_in(in), m_tracked(tracked), m_now(now)
    {
        for (const Employee& person : in.persons) {
            if (person.id) {
                // Points into the input list, which must not change while the rules run. A person
                // without an id cannot be looked up but still passes through the document rule.
                m_byId.insert(*person.id, &person);
            }
        }
    }

    // Empties the two collected lists into its result, so an object is good for one run.
    QList<RiskItem> run()
    {
        // The order of these calls is the order of the families within a severity, and it matches
        // the order of the category enum; a new rule belongs at the place of its category. If
        // documents give a warning W1, debts a critical C1 and vehicles a critical C2 and a
        // warning W2, the result is C1, C2, W1, W2.
        documents();
        debts();
        cheques();
        vehicles();
        stock();
        assignments();
        leave();
        reviews();
        contracts();
        crews();
        purchases();
        projects();
        // Within a severity the families keep their order; gathered apart rather than sorted,
        // since moving thousands of lines with their records was most of the rules' time.
        QList<RiskItem> items = std::move(m_critical);
        items.append(std::move(m_warnings));
        return items;
    }

private:
    // The severity both picks the list and is stored in the item, so the two cannot disagree.
    void add(RiskCategory category, QString title, QString reason, RiskSeverity severity,
             RiskSource source)
    {
        (severity == RiskSeverity::critical ? m_critical : m_warnings)
            .emplaceBack(category, std::move(title), std::move(reason), severity,
                         std::move(source));
    }

    // Gives null for an unknown id; callers have to choose a substitute title then.
    const Employee* person(qint64 id) const { return m_byId.value(id); }
    static RiskSource sourceOf(const Employee* person)
    {
        return person ? RiskSource(*person) : RiskSource();
    }
    // Derived from the moment given at construction, not from the clock, so all the rules measure
    // against the same instant.
    qint64 nowMs() const { return m_now.toMSecsSinceEpoch(); }

    void documents()
    {
        // Without tracked types there is nothing to hold a person against.
        if (m_tracked.isEmpty()) {
            return;
        }
        for (const ComplianceRow& row :
             ComplianceEngine::computeFromFacts(m_in.persons, m_in.documents, m_tracked, nowMs())) {
            // One person can give several items, one for each type that is expired or missing.
            // Other statuses add nothing.
            for (const TypeStatus& status : row.statuses) {
                const QString title = row.employee.fullName + kDash + status.typeName;
                if (status.status == DocStatus::expired) {
                    add(RiskCategory::belge, title, QStringLiteral("Süresi doldu"),
                        RiskSeverity::critical, row.employee);
                } else if (status.status == DocStatus::missing) {
                    add(RiskCategory::belge, title, QStringLiteral("Belge eksik"),
                        RiskSeverity::warning, row.employee);
                }
            }
        }
    }

    void debts()
    {
        // No date is compared here: each entry is taken as overdue already, so whoever fills the
        // list must have filtered it.
        for (const NettedDebt& debt : m_in.overdueDebts) {
            const Employee* owner = person(debt.employeeId);
            add(RiskCategory::cari, owner ? owner->fullName : kUnknownPerson,
                QStringLiteral("Vadesi geçmiş borç"), RiskSeverity::critical, sourceOf(owner));
        }
    }

    void cheques()
    {
        for (const CekSenet& paper : m_in.cheques) {
            // Only papers still in the portfolio state and due strictly before now are reported;
            // one due at this very millisecond is passed over.
            if (paper.status != CekSenetDurumu::portfoyde || paper.dueDate >= nowMs()) {
                continue;
            }
            const Employee* owner = person(paper.employeeId);
            // The source is the paper itself and not its person, so the line has a record to open
            // even when the person is unknown.
            add(RiskCategory::ceksenet, owner ? owner->fullName : kUnknownPerson,
                paper.yon == CekSenetYon::alinan ? QStringLiteral("Tahsil edilmedi")
                                                 : QStringLiteral("Ödenmedi"),
                RiskSeverity::warning, paper);
        }
    }

    // Critical when the date has passed, a warning when it comes within 30 days.
    void dated(RiskCategory category, const QString& title, qint64 date, const QString& past,
               const QString& soon, const RiskSource& source)
    {
        // Both comparisons are strict. With now at 1000000000000, a date of 999999999999 is
        // critical, now itself is a warning, and so is everything up to 1002591999999; at
        // 1002592000000, exactly 30 days ahead, nothing is added.
        if (date < nowMs()) {
            add(category, title, past, RiskSeverity::critical, source);
        } else if (date < nowMs() + RiskCenterService::kSoonMs) {
            add(category, title, soon, RiskSeverity::warning, source);
        }
    }

    void vehicles()
    {
        for (const Vehicle& vehicle : m_in.vehicles) {
            // The two dates are judged apart, so one vehicle can give two items, even of different
            // severity. A date that is not set is skipped and not treated as expired.
            const std::pair<const char*, std::optional<qint64>> papers[] = {
                {"Muayene", vehicle.inspectionExpiry}, {"Sigorta", vehicle.insuranceExpiry}};
            for (const auto& [label, date] : papers) {
                if (date) {
                    dated(RiskCategory::arac, vehicle.name + kDash + QString::fromUtf8(label),
                          *date, QStringLiteral("Süresi doldu"), QStringLiteral("Yakında doluyor"),
                          vehicle);
                }
            }
        }
    }

    void stock()
    {
        for (const StokMalzeme& material : m_in.materials) {
            // A material without an id, or without an entry in the balances, counts as having
            // nothing on hand.
            const double onHand = material.id ? m_in.stockBalances.value(*material.id, 0) : 0;
            // A critical level of zero or less switches the check off. With a level of 10, a
            // balance of 10 adds nothing and 9.5 adds a warning.
            if (material.criticalLevel > 0 && onHand < material.criticalLevel) {
                add(RiskCategory::stok, material.name, QStringLiteral("Kritik seviyenin altında"),
                    RiskSeverity::warning, material);
            }
        }
    }

    void assignments()
    {
        for (const ZimmetKaydi& record : m_in.assignments) {
            // Only the lost state matters. The item opens the holder, since the source variant has
            // no alternative for the assignment itself.
            if (record.status != ZimmetDurumu::kayip) {
                continue;
            }
            const Employee* holder = person(record.employeeId);
            add(RiskCategory::zimmet,
                (holder ? holder->fullName : kUnknownPerson) + kDash + record.itemName,
                QStringLiteral("Kayıp"), RiskSeverity::critical, sourceOf(holder));
        }
    }

    void leave()
    {
        // The year comes from the evaluation's moment, so the set of counted leaves changes at the
        // turn of the year.
        const int year = m_now.date().year();
        for (const Employee& worker : m_in.persons) {
            if (worker.role != kRiskWorkerRole || !worker.id) {
                continue;
            }
            QList<LeaveRecord> thisYear;
            // A person without records gets an empty list here and still goes through the balance
            // computation.
            for (const LeaveRecord& record : m_in.leaveByPerson.value(*worker.id)) {
                // A leave begun last year counts there, whatever days it runs into.
                if (record.startYmd / 10000 == year) {
                    // The start is a number of the form year, month, day, and integer division
                    // drops the last four digits: 20241230 gives 2024 and is left out in 2025,
                    // while 20250102 gives 2025 and is kept.
                    thisYear.append(record);
                }
            }
            const LeaveBalance balance =
                LeaveEngine::computeBalance(thisYear, worker.startDate, m_now);
            if (balance.isOverdrawn()) {
                add(RiskCategory::izin, worker.fullName,
                    QString::number(balance.remainingDays()) +
                        QStringLiteral(" gün (negatif bakiye)"),
                    RiskSeverity::warning, worker);
            }
        }
    }

    void reviews()
    {
        for (const Employee& worker : m_in.persons) {
            if (worker.role != kRiskWorkerRole || !worker.id) {
                continue;
            }
            const auto latest =
                PerformanceEngine::latestReview(m_in.reviewsByPerson.value(*worker.id));
            // A worker without a latest review is passed over. The limit is inclusive: a score of
            // 2 in the third quarter of 2024 gives "Ç3 2024: 2 yıldız", and a score of 3 gives
            // nothing.
            if (latest && latest->score <= RiskCenterService::kLowScore) {
                add(RiskCategory::performans, worker.fullName,
                    QStringLiteral("Ç%1 %2: %3 yıldız")
                        .arg(latest->quarter)
                        .arg(latest->year)
                        .arg(latest->score),
                    RiskSeverity::warning, worker);
            }
        }
    }

    void contracts()
    {
        for (const Sozlesme& contract : m_in.contracts) {
            // The renewal date wins over an end already past.
            if (const std::optional<qint64> date = contract.keyDate()) {
                dated(RiskCategory::sozlesme, contract.title, *date,
                      QStringLiteral("Yenileme/bitiş tarihi geçti"),
                      QStringLiteral("Yenileme/bitiş tarihi yakında"), contract);
            }
        }
    }

    void crews()
    {
        for (const TaseronCalisani& member : m_in.crewMembers) {
            if (member.belgelerTam) {
                continue;
            }
            // The id is the firm's, looked up among the persons, so the item opens the firm and
            // the member appears only in the title.
            const Employee* firm = person(member.taseronEmployeeId);
            add(RiskCategory::taseron,
                (firm ? firm->fullName : kUnknownFirm) + kDash + member.fullName,
                QStringLiteral("Evrak eksik"), RiskSeverity::warning, sourceOf(firm));
        }
    }

    void purchases()
    {
        for (const SatinAlmaTalebi& request : m_in.purchaseRequests) {
            // Only requests still in the first state count, and only when older than seven full
            // days; one created exactly 604800000 ms ago is not yet reported.
            if (request.durum == SatinAlmaDurumu::talep &&
                request.createdAt < nowMs() - RiskCenterService::kPurchaseWaitMs) {
                add(RiskCategory::satinalma, request.malzemeAdi,
                    QStringLiteral("7+ gündür beklemede"), RiskSeverity::warning, request);
            }
        }
    }

    void projects()
    {
        for (const Project& project : m_in.activeProjects) {
            // The status is tested here as well, so the rule holds for inputs that did not come
            // from the reading step. The id is needed for the two lookups below.
            if (!project.id || project.status != ProjectStatus::aktif) {
                continue;
            }
            const auto report = m_in.latestReportByProject.constFind(*project.id);
            const auto payment = m_in.latestPaymentByProject.constFind(*project.id);
            // A project without an entry counts as having no recent report, and likewise no recent
            // payment below.
            const bool siteWork = report != m_in.latestReportByProject.cend() &&
                                  *report > nowMs() - RiskCenterService::kSiteWorkMs;
            const bool paid = payment != m_in.latestPaymentByProject.cend() &&
                              *payment > nowMs() - RiskCenterService::kPaymentMs;
            // Only a mismatch is reported. A report 5 days old with a payment 45 days old gives
            // this warning; a report 20 days old with a payment 10 days old gives the other one.
            // When both are recent, or neither is, the project adds nothing.
            if (siteWork && !paid) {
                add(RiskCategory::proje, project.name,
                    QStringLiteral("Sahada aktif çalışma var, uzun süredir hakediş kesilmedi"),
                    RiskSeverity::warning, project);
            } else if (paid && !siteWork) {
                add(RiskCategory::proje, project.name,
                    QStringLiteral("Hakediş kesiliyor ama uzun süredir saha raporu girilmedi"),
                    RiskSeverity::warning, project);
            }
        }
    }

    const RiskInputs& m_in;
    const QStringList& m_tracked;
    // A copy, unlike the two references above.
    const QDateTime m_now;
    QHash<qint64, const Employee*> m_byId;
    QList<RiskItem> m_critical;
    QList<RiskItem> m_warnings;
};

// Takes the groups by value so that their record lists can be moved instead of copied. Should an
// id come twice, the later group replaces the earlier one.
template <class Record>
QHash<qint64, QList<Record>> toHash(QList<std::pair<qint64, QList<Record>>> groups)
{
    QHash<qint64, QList<Record>> byPerson;
    byPerson.reserve(groups.size());
    for (auto& [id, records] : groups) {
        byPerson.insert(id, std::move(records));
    }
    return byPerson;
}

}  // namespace

QList<RiskItem> RiskCenterService::evaluate(const RiskInputs& in, const QStringList& tracked,
                                            const QDateTime& now)
{
    // The rules object lives for this one expression, so its references never outlast the
    // arguments.
    return RiskRules(in, tracked, now).run();
}

QList<RiskItem> RiskCenterService::evaluate(const RiskInputs& in)
{
    // The temporary list of names lives until the inner call returns, which is long enough for the
    // rules that refer to it.
    return evaluate(in, CategoryStore::trackedNames(), Clock::now());
}

// Owns its request, so the persons and the document facts can be moved out of it. A skipped family
// keeps its input at the empty default.
RiskInputs RiskCenterService::read(Request request)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    const Scope& skip = request.skip;
    const auto wanted = [&skip](RiskCategory category) { return !skip.contains(category); };
    RiskInputs in;
    in.persons = std::move(request.persons);
    // Facts already carried by the request are used as they are; this machine's index is asked
    // only when the request has none.
    if (wanted(RiskCategory::belge)) {
        // Locally each person's latest expiry per tracked type, from the compliance index.
        in.documents = request.documents ? std::move(*request.documents)
                                         : db.documents().complianceFactsOf(request.tracked);
    }
    if (wanted(RiskCategory::cari)) {
        // Uses the request's moment, so the debts are cut off at the same instant the rules later
        // use.
        in.overdueDebts = CariAgingService::loadNettedOverdueAcrossAll(request.now);
    }
    if (wanted(RiskCategory::ceksenet)) {
        in.cheques = db.cari().getCekSenetler();
    }
    if (wanted(RiskCategory::arac)) {
        in.vehicles = db.service().getVehicles();
    }
    if (wanted(RiskCategory::stok)) {
        // The query hands over only materials under their level, each with its balance. The id is
        // read before the material is moved into the list, and the rule then compares the two
        // again.
        for (StockQueries::MaterialOnHand& low : db.stock().getBelowCriticalLevel()) {
            if (low.material.id) {
                in.stockBalances.insert(*low.material.id, low.onHand);
            }
            in.materials.append(std::move(low.material));
        }
    }
    if (wanted(RiskCategory::zimmet)) {
        in.assignments = db.tasks().getAllZimmetKayitlari();
    }
    if (wanted(RiskCategory::izin)) {
        in.leaveByPerson = toHash(db.persons().getAllLeaveRecordsGrouped());
    }
    if (wanted(RiskCategory::performans)) {
        in.reviewsByPerson = toHash(db.persons().getAllPerformanceReviewsGrouped());
    }
    if (wanted(RiskCategory::sozlesme)) {
        in.contracts = db.site().getSozlesmeler();
    }
    if (wanted(RiskCategory::taseron)) {
        in.crewMembers = db.tasks().getAllTaseronCalisanlari();
    }
    if (wanted(RiskCategory::satinalma)) {
        in.purchaseRequests = db.site().getSatinAlmaTalepleri();
    }
    if (wanted(RiskCategory::proje)) {
        for (const Project& project : db.projects().getProjects()) {
            if (project.status == ProjectStatus::aktif) {
                in.activeProjects.append(project);
            }
        }
        // Without an active project the two date queries are saved.
        if (!in.activeProjects.isEmpty()) {
            const QHash<qint64, qint64> reports = db.site().latestReportDates();
            const QHash<qint64, qint64> payments = db.projects().latestHakedisDates();
            for (const Project& project : in.activeProjects) {
                if (!project.id) {
                    continue;
                }
                // Only dates of active projects are carried over; a project with no report gets no
                // entry, which the rule reads as no recent site work.
                if (const auto it = reports.constFind(*project.id); it != reports.cend()) {
                    in.latestReportByProject.insert(*project.id, *it);
                }
                if (const auto it = payments.constFind(*project.id); it != payments.cend()) {
                    in.latestPaymentByProject.insert(*project.id, *it);
                }
            }
        }
    }
    return in;
}

// Copies everything it needs from the state before its single wait, which comes last, and does not
// use the state again after it.
QCoro::Task<RiskCenterService::Request> RiskCenterService::request(AppState& state, Scope skip)
{
    Request request;
    request.persons = state.employees();
    request.tracked = CategoryStore::trackedNames();
    request.now = Clock::now();
    // The parameter is moved away here, so the test below has to ask the request.
    request.skip = std::move(skip);
    // On a client the office's documents; locally the reader takes the facts with the rest.
    if (!request.skip.contains(RiskCategory::belge) &&
        !LocalDataRepository::readsThisMachine(DataRepository::instance())) {
        request.documents = (co_await state.archiveGlance()).facts;
    }
    co_return request;
}

QCoro::Task<QList<RiskItem>> RiskCenterService::load(AppState& state, Scope skip)
{
    Request asked = co_await request(state, std::move(skip));
    // Read and judged on the database reader: at 5,000 persons the rules alone kept the
    // window still for tens of milliseconds.
    QFuture<QList<RiskItem>> reading =
        DatabaseHelper::instance().reader().run([asked = std::move(asked)]() mutable {
            // Copied out before the request is moved: the order in which call arguments are
            // evaluated is not fixed, so reading these inside the call could find them already
            // emptied.
            const QStringList tracked = asked.tracked;
            const QDateTime now = asked.now;
            // Reading and judging share one job, so the large inputs stay on the reader and only
            // the finished items come back.
            return evaluate(read(std::move(asked)), tracked, now);
        });
    co_return co_await reading;
}

// The switch has no default, which lets the compiler point out a category added without a label.
QString RiskCenterService::categoryLabel(RiskCategory category)
{
    switch (category) {
    case RiskCategory::belge:
        return QStringLiteral("Belge");
    case RiskCategory::cari:
        return QStringLiteral("Cari");
    case RiskCategory::ceksenet:
        return QStringLiteral("Çek/Senet");
    case RiskCategory::arac:
        return QStringLiteral("Araç/Makine");
    case RiskCategory::stok:
        return QStringLiteral("Stok");
    case RiskCategory::zimmet:
        return QStringLiteral("Zimmet");
    case RiskCategory::izin:
        return QStringLiteral("İzin");
    case RiskCategory::performans:
        return QStringLiteral("Performans");
    case RiskCategory::sozlesme:
        return QStringLiteral("Sözleşme");
    case RiskCategory::taseron:
        return QStringLiteral("Taşeron");
    case RiskCategory::satinalma:
        return QStringLiteral("Satın Alma");
    case RiskCategory::proje:
        return QStringLiteral("Proje");
    }
    // Reached only by a value outside the enum; the result is then an empty string.
    return {};
}

// Gives the icon's name as text, which the caller has to resolve. A new category needs a case here
// as well as a label above.
QString RiskCenterService::categoryIcon(RiskCategory category)
{
    switch (category) {
    case RiskCategory::belge:
        return QStringLiteral("description");
    case RiskCategory::cari:
        return QStringLiteral("account_balance_wallet");
    case RiskCategory::ceksenet:
        return QStringLiteral("receipt_long");
    case RiskCategory::arac:
        return QStringLiteral("local_shipping");
    case RiskCategory::stok:
        return QStringLiteral("inventory_2");
    case RiskCategory::zimmet:
        return QStringLiteral("checkroom");
    case RiskCategory::izin:
        return QStringLiteral("beach_access");
    case RiskCategory::performans:
        return QStringLiteral("insights");
    case RiskCategory::sozlesme:
        return QStringLiteral("handshake");
    case RiskCategory::taseron:
        return QStringLiteral("engineering");
    case RiskCategory::satinalma:
        return QStringLiteral("shopping_cart");
    case RiskCategory::proje:
        return QStringLiteral("business_center");
    }
    return {};
}
