/*
 * Fills one data record for a project's page from one of two sources. Against an office repository
 * the site reports and the financial summary are awaited one after the other; otherwise a single
 * function reads them on the database reader. Both ways share the filter and sort of the reports,
 * and both add this machine's own rows through the same helper unless the caller asks for the
 * office's part only.
 */
#include "providers/project_page_loader.h"

#include <algorithm>

#include "data/data_repository.h"
#include "data/reader_reads.h"
#include "data/remote_refusal.h"
#include "db/database_helper.h"
#include "engine/project_financials_service.h"
#include "engine/project_page_rules.h"

namespace {

// The project's reports, newest first.
QList<SiteReport> reportsOf(QList<SiteReport> reports, qint64 projectId)
{
    reports.removeIf(
        [projectId](const SiteReport& report) { return report.projectId != projectId; });
    // The stable sort keeps reports of the same date in the order they were read.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const SiteReport& a, const SiteReport& b) { return a.date > b.date; });
    return reports;
}

// What this machine's database keeps of the project, on the connection of the calling thread.
void readThisMachines(ProjectPageData& data, qint64 projectId)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    data.cariHareketler = db.cari().getCariHareketlerByProject(projectId);
    data.hakedisler = db.projects().getHakedislerByProject(projectId);
    data.pozKalemleri = db.projects().getPozKalemleriByProject(projectId);
    data.faturalar = db.trade().getFaturalarByProject(projectId);
    data.kabulEdilenTeklif = ProjectPageLoader::acceptedQuote(db.trade().getTeklifler(), projectId);
    for (StokMalzeme& malzeme : db.stock().getStokMalzemeleri()) {
        // The id is taken before the material is moved away. Materials without an id share the key
        // 0, where the last one stays.
        const qint64 id = malzeme.id.value_or(0);
        data.stokMalzemeleri.insert(id, std::move(malzeme));
    }
    data.malzemeKullanimi =
        ProjectPageRules::materialUsage(db.stock().getStokHareketleriByProject(projectId));
    data.butceKalemleri = db.projects().getProjeButceKalemleriByProject(projectId);
    data.sonTahsilat = db.cari().getSonTahsilatTarihi(projectId);
}

// The repository is held by reference and must live until the task ends; the id and the flag are
// copied into the coroutine.
QCoro::Task<ProjectPageData> loadFromOffice(DataRepository& office, qint64 projectId,
                                            bool officeOnly)
{
    ProjectPageData data;
    std::optional<QList<SiteReport>> reports =
        co_await RemoteRefusal::orNoneWhenRefused(office.getSiteReports());
    // A refusal stays empty here, distinct from an empty list, which means that the project has no
    // reports.
    data.siteReports =
        reports ? std::optional(reportsOf(std::move(*reports), projectId)) : std::nullopt;
    data.financials =
        (co_await office.getProjectFinancials(projectId)).value_or(ProjectFinancials());
    if (!officeOnly) {
        readThisMachines(data, projectId);
    }
    co_return data;
}

}  // namespace

// Both functions capture by value, since they may run after this call has returned.
QCoro::Task<ProjectPageData> ProjectPageLoader::load(qint64 projectId, bool officeOnly)
{
    // On this machine every read, every quote and material among them, runs on the reader.
    return ReaderReads::orOffice(
        [projectId, officeOnly] {
            ProjectPageData data;
            data.siteReports =
                reportsOf(DatabaseHelper::instance().site().getSiteReports(), projectId);
            data.financials = ProjectFinancialsService::load(projectId);
            if (!officeOnly) {
                readThisMachines(data, projectId);
            }
            return data;
        },
        [projectId, officeOnly](DataRepository& office) {
            return loadFromOffice(office, projectId, officeOnly);
        });
}

std::optional<Teklif> ProjectPageLoader::acceptedQuote(const QList<Teklif>& quotes,
                                                       qint64 projectId)
{
    const auto it = std::find_if(quotes.begin(), quotes.end(), [projectId](const Teklif& quote) {
        return quote.projectId == projectId && quote.status == TeklifDurumu::kabulEdildi;
    });
    // Returns a copy, because the caller above passes a temporary list that is gone after the
    // statement.
    return it == quotes.end() ? std::nullopt : std::optional<Teklif>(*it);
}
