#include "providers/project_page_loader.h"

#include <algorithm>

#include "data/data_repository.h"
#include "db/database_helper.h"
#include "engine/project_page_rules.h"

QCoro::Task<ProjectPageData> ProjectPageLoader::load(qint64 projectId, bool officeOnly)
{
    ProjectPageData data;
    const std::shared_ptr<DataRepository> repository = DataRepository::instance();
    QList<SiteReport> reports = co_await repository->getSiteReports();
    reports.removeIf(
        [projectId](const SiteReport& report) { return report.projectId != projectId; });
    std::stable_sort(reports.begin(), reports.end(),
                     [](const SiteReport& a, const SiteReport& b) { return a.date > b.date; });
    data.siteReports = std::move(reports);
    data.financials =
        (co_await repository->getProjectFinancials(projectId)).value_or(ProjectFinancials());
    if (officeOnly) {
        co_return data;
    }
    DatabaseHelper& db = DatabaseHelper::instance();
    data.cariHareketler = db.cari().getCariHareketlerByProject(projectId);
    data.hakedisler = db.projects().getHakedislerByProject(projectId);
    data.pozKalemleri = db.projects().getPozKalemleriByProject(projectId);
    data.faturalar = db.trade().getFaturalarByProject(projectId);
    data.kabulEdilenTeklif = acceptedQuote(db.trade().getTeklifler(), projectId);
    for (StokMalzeme& malzeme : db.stock().getStokMalzemeleri()) {
        const qint64 id = malzeme.id.value_or(0);
        data.stokMalzemeleri.insert(id, std::move(malzeme));
    }
    data.malzemeKullanimi =
        ProjectPageRules::materialUsage(db.stock().getStokHareketleriByProject(projectId));
    data.butceKalemleri = db.projects().getProjeButceKalemleriByProject(projectId);
    data.sonTahsilat = db.cari().getSonTahsilatTarihi(projectId);
    co_return data;
}

std::optional<Teklif> ProjectPageLoader::acceptedQuote(const QList<Teklif>& quotes,
                                                       qint64 projectId)
{
    const auto it = std::find_if(quotes.begin(), quotes.end(), [projectId](const Teklif& quote) {
        return quote.projectId == projectId && quote.status == TeklifDurumu::kabulEdildi;
    });
    return it == quotes.end() ? std::nullopt : std::optional<Teklif>(*it);
}
