#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>

#include <optional>
#include <utility>

#include <QCoroTask>

#include "models/cari_hareket.h"
#include "models/fatura.h"
#include "models/hakedis.h"
#include "models/poz_kalemi.h"
#include "models/proje_butce_kalemi.h"
#include "models/project_financials.h"
#include "models/site_report.h"
#include "models/stok_malzeme.h"
#include "models/teklif.h"

// Everything the page of one project shows besides the project itself.
struct ProjectPageData {
    // Newest first; none when the office refuses them to this login (a client outside the site
    // department), which leaves their section out.
    std::optional<QList<SiteReport>> siteReports = QList<SiteReport>();
    // Zero with both flags off when the office refuses it.
    ProjectFinancials financials;
    QList<CariHareket> cariHareketler;
    QList<Hakedis> hakedisler;
    QList<PozKalemi> pozKalemleri;
    QList<Fatura> faturalar;
    std::optional<Teklif> kabulEdilenTeklif;
    QHash<qint64, StokMalzeme> stokMalzemeleri;
    // Material id and used quantity, in the order of each material's newest movement.
    QList<std::pair<qint64, double>> malzemeKullanimi;
    QList<ProjeButceKalemi> butceKalemleri;
    std::optional<QDateTime> sonTahsilat;
};

// Reads a project's page. The site reports and the financial summary come through the data
// repository; the rest from this machine's database. On a client (`officeOnly`) only the two
// office reads run: this machine's rows under an office project's id belong to another project.
// On this machine all of them run on the database reader.
class ProjectPageLoader {
public:
    static QCoro::Task<ProjectPageData> load(qint64 projectId, bool officeOnly);
    // The first accepted quote of the project in the quotes' stored order.
    static std::optional<Teklif> acceptedQuote(const QList<Teklif>& quotes, qint64 projectId);
};
