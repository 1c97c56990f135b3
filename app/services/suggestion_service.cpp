/*
 * Gathers quotes, projects, balances and reconciliations from the database into one value, then
 * runs four rules over it in a fixed order. The first rule that yields a suggestion ends the
 * evaluation: accepted quotes without a project, an active project without progress payments, an
 * open balance without a recent reconciliation, and last the quotes that wait too long. The rules
 * read only their arguments, so the same inputs and moment give the same advice without touching
 * the database.
 */
#include "services/suggestion_service.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "db/database_helper.h"
#include "utils/money.h"

namespace {

// A quote that already carries a project id has been converted and is not counted. A single match
// gets its own sentence, since the plural one begins with the number.
std::optional<Suggestion> acceptedQuotes(const QList<Teklif>& teklifler)
{
    const auto n = std::count_if(teklifler.begin(), teklifler.end(), [](const Teklif& t) {
        return t.status == TeklifDurumu::kabulEdildi && !t.projectId;
    });
    if (n == 0) {
        return std::nullopt;
    }
    return Suggestion{
        n == 1 ? QStringLiteral("Kabul edilen bir teklif henüz projeye dönüştürülmedi")
               : QString(QString::number(n) +
                         QStringLiteral(" kabul edilen teklif henüz projeye dönüştürülmedi")),
        QStringLiteral("Teklifler ekranından \"Projeye Dönüştür\" ile işe başlatabilirsin"),
        QStringLiteral("teklif")};
}

// Takes the first project in list order that passes all the tests, which need not be the oldest.
// The hint then depends on whether the project has any item list yet.
std::optional<Suggestion> projectWithoutHakedis(const SuggestionService::Inputs& in, qint64 nowMs)
{
    for (const Project& project : in.projects) {
        // Only full days count: the integer division turns 29 days and 23 hours into 29, which is
        // still below 30, so the project is skipped. A project with no entry in the map reads as
        // one with an empty list.
        if (!project.id || project.status != ProjectStatus::aktif ||
            !in.hakedisler.value(*project.id).isEmpty() ||
            (nowMs - project.createdAt) / SuggestionService::kDayMs <
                SuggestionService::kProjectAgeDays) {
            continue;
        }
        return Suggestion{
            project.name + QStringLiteral(" için hiç hakediş girilmedi"),
            in.pozlar.value(*project.id).isEmpty()
                ? QStringLiteral("Poz listesi eklersen hakediş otomatik hesaplanır")
                : QStringLiteral("Poz listesi hazır — ilk hakedişi hazırlayabilirsin"),
            QStringLiteral("proje")};
    }
    return std::nullopt;
}

// Goes through the open balances from the largest down, whichever way they point, and stops at the
// first person with no reconciliation or one at least 90 days old. Balances of 500, -2000 and
// 0.005 are visited as -2000, then 500; the third is left out.
std::optional<Suggestion> staleReconciliation(const SuggestionService::Inputs& in, qint64 nowMs)
{
    QList<std::pair<qint64, double>> open;
    for (auto it = in.balances.begin(); it != in.balances.end(); ++it) {
        // Balances are doubles, so a settled account may keep a tiny remainder; anything up to
        // 0.01 either way counts as settled.
        if (std::abs(it.value()) > SuggestionService::kBalanceEpsilon) {
            open.append({it.key(), it.value()});
        }
    }
    // Equal magnitudes keep the order of the person ids.
    std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) {
        return Money::compare(std::abs(a.second), std::abs(b.second)) > 0;
    });
    for (const auto& [personId, balance] : open) {
        const QList<CariMutabakat> done = in.mutabakatlar.value(personId);
        const bool never = done.isEmpty();
        // first() is the newest reconciliation and must not be called on an empty list, which the
        // test before it rules out.
        if (!never && (nowMs - done.first().date) / SuggestionService::kDayMs <
                          SuggestionService::kReconcileAgeDays) {
            continue;
        }
        const QString name = in.names.value(personId, QStringLiteral("Bilinmeyen kişi"));
        // Any other role, a missing one included, is worded as a customer.
        const bool supplier = in.roles.value(personId) == QStringLiteral("tedarikci");
        return Suggestion{
            never ? QString(name + QStringLiteral(" ile hiç mutabakat yapılmamış"))
                  : name + QStringLiteral(" ile son mutabakat ") +
                        QString::number(SuggestionService::kReconcileAgeDays) +
                        QStringLiteral("+ gün önce yapılmış"),
            QStringLiteral("Bakiyesi olan bir ") +
                (supplier ? QStringLiteral("tedarikçiyle") : QStringLiteral("müşteriyle")) +
                QStringLiteral(" güncel mutabakat almak işine yarayabilir"),
            QStringLiteral("cari")};
    }
    return std::nullopt;
}

std::optional<Suggestion> waitingQuotes(const QList<Teklif>& teklifler, qint64 nowMs)
{
    // A quote must be dated before this limit: one exactly 14 days old does not count yet, one a
    // millisecond older does.
    const qint64 limit = nowMs - SuggestionService::kQuoteWaitDays * SuggestionService::kDayMs;
    const auto n = std::count_if(teklifler.begin(), teklifler.end(), [limit](const Teklif& t) {
        return t.status == TeklifDurumu::beklemede && t.date < limit;
    });
    if (n == 0) {
        return std::nullopt;
    }
    return Suggestion{n == 1 ? QStringLiteral("Bir teklif 14+ gündür beklemede")
                             : QString(QString::number(n) + QStringLiteral(" teklif ") +
                                       QString::number(SuggestionService::kQuoteWaitDays) +
                                       QStringLiteral("+ gündür beklemede")),
                      QStringLiteral("Müşteriyle görüşüp karara bağlamak işine yarayabilir"),
                      QStringLiteral("teklif")};
}

}  // namespace

std::optional<Suggestion> SuggestionService::load(qint64 nowMs,
                                                  std::optional<QList<Employee>> persons)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    Inputs in;
    in.teklifler = db.trade().getTeklifler();
    in.projects = db.projects().getProjects();
    // Two reads per project: only for the active ones, the only ones the rule looks at.
    for (const Project& project : in.projects) {
        if (project.id && project.status == ProjectStatus::aktif) {
            in.pozlar.insert(*project.id, db.projects().getPozKalemleriByProject(*project.id));
            in.hakedisler.insert(*project.id, db.projects().getHakedislerByProject(*project.id));
        }
    }
    in.balances = db.cari().cariBalances();
    if (!persons) {
        persons = db.persons().getEmployees();
    }
    for (const Employee& person : *persons) {
        // Balances and reconciliations refer to people by id, so a person without one could not be
        // looked up.
        if (person.id) {
            in.roles.insert(*person.id, person.role);
            in.names.insert(*person.id, person.fullName);
        }
    }
    for (const CariMutabakat& mutabakat : db.cari().getAllMutabakatlar()) {
        // The list is created on a person's first entry. Appending keeps the order of the query,
        // and the reconciliation rule relies on it being newest first.
        in.mutabakatlar[mutabakat.employeeId].append(mutabakat);
    }
    return evaluate(in, nowMs);
}

std::optional<Suggestion> SuggestionService::evaluate(const Inputs& in, qint64 nowMs)
{
    if (auto s = acceptedQuotes(in.teklifler)) {
        return s;
    }
    if (auto s = projectWithoutHakedis(in, nowMs)) {
        return s;
    }
    if (auto s = staleReconciliation(in, nowMs)) {
        return s;
    }
    // The last rule's result is passed on as it is, so an empty one means that no rule fired.
    return waitingQuotes(in.teklifler, nowMs);
}
