#include <gtest/gtest.h>

#include <QCoroTask>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/employee.h"
#include "providers/project_page_loader.h"
#include "support/test_environment.h"

namespace {

class ProjectPageLoaderTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        DataRepository::setInstance(std::make_shared<LocalDataRepository>(db()));
        customer =
            *db().persons()
                 .insertEmployee(Employee(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri")))
                 .id;
        project = *db().projects().insertProject(Project(QStringLiteral("Villa"), customer)).id;
        other = *db().projects().insertProject(Project(QStringLiteral("Depo"), customer)).id;
    }
    void TearDown() override
    {
        DataRepository::setInstance(nullptr);
        TestEnvironment::TearDown();
    }

    DatabaseHelper& db() { return DatabaseHelper::instance(); }

    void report(qint64 projectId, qint64 date, const QString& weather)
    {
        SiteReport r(QStringLiteral("Saha"), date, weather, {QStringLiteral("Ali")}, {});
        r.projectId = projectId;
        db().site().insertSiteReport(r);
    }
    qint64 quote(std::optional<qint64> projectId, TeklifDurumu status, qint64 date)
    {
        Teklif t(customer, 1000, date);
        t.projectId = projectId;
        t.status = status;
        return *db().trade().insertTeklif(t).id;
    }
    void stockOut(qint64 material, qint64 projectId, qint64 ts, double quantity)
    {
        StokHareket m(material, ts, StokHareketTuru::cikis, quantity, {});
        m.projectId = projectId;
        db().stock().insertStokHareket(m);
    }

    qint64 customer = 0;
    qint64 project = 0;
    qint64 other = 0;
};

TEST_F(ProjectPageLoaderTest, ReadsOnlyThisProjectsRowsInThePagesOrder)
{
    report(project, 1000, QStringLiteral("Güneşli"));
    report(other, 5000, QStringLiteral("Yağmurlu"));
    report(project, 3000, {});
    quote(project, TeklifDurumu::beklemede, 9000);
    const qint64 older = quote(project, TeklifDurumu::kabulEdildi, 2000);
    const qint64 newer = quote(project, TeklifDurumu::kabulEdildi, 4000);
    quote(other, TeklifDurumu::kabulEdildi, 8000);
    const qint64 cement =
        *db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Çimento"))).id;
    const qint64 sand = *db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Kum"))).id;
    stockOut(cement, project, 100, 2);
    stockOut(sand, project, 200, 1.5);
    stockOut(cement, project, 300, 3);
    stockOut(sand, other, 400, 50);
    db().trade().insertFatura(Fatura(project, 750, 500));
    db().trade().insertFatura(Fatura(other, 900, 500));
    const qint64 book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    CashEntry income(book, 1200, true, QStringLiteral("Hakediş"));
    income.projectId = project;
    db().cash().insertCash(income);

    const ProjectPageData data = QCoro::waitFor(ProjectPageLoader::load(project, false));

    ASSERT_TRUE(data.siteReports);
    ASSERT_EQ(data.siteReports->size(), 2);
    EXPECT_EQ((*data.siteReports)[0].date, 3000);
    EXPECT_EQ((*data.siteReports)[1].date, 1000);
    ASSERT_TRUE(data.kabulEdilenTeklif.has_value());
    // Quotes come by status, then newest first: the newer accepted one is the target.
    EXPECT_EQ(data.kabulEdilenTeklif->id, newer);
    EXPECT_NE(older, newer);
    const QList<std::pair<qint64, double>> usage{{cement, 5}, {sand, 1.5}};
    EXPECT_EQ(data.malzemeKullanimi, usage);
    EXPECT_EQ(data.stokMalzemeleri.value(cement).name, QStringLiteral("Çimento"));
    ASSERT_EQ(data.faturalar.size(), 1);
    EXPECT_EQ(data.faturalar[0].amount, 750);
    // The invoice's debt is a movement of the project.
    EXPECT_EQ(data.cariHareketler.size(), 1);
    EXPECT_TRUE(data.financials.hasCash);
    EXPECT_EQ(data.financials.income, 1200);
}

TEST_F(ProjectPageLoaderTest, OnAClientOnlyTheOfficeReadsRun)
{
    report(project, 1000, QStringLiteral("Güneşli"));
    quote(project, TeklifDurumu::kabulEdildi, 2000);
    const qint64 cement =
        *db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Çimento"))).id;
    stockOut(cement, project, 100, 2);
    db().trade().insertFatura(Fatura(project, 750, 500));

    const ProjectPageData data = QCoro::waitFor(ProjectPageLoader::load(project, true));

    ASSERT_TRUE(data.siteReports);
    EXPECT_EQ(data.siteReports->size(), 1);
    EXPECT_TRUE(data.financials.hasCari);
    EXPECT_FALSE(data.kabulEdilenTeklif.has_value());
    EXPECT_TRUE(data.malzemeKullanimi.isEmpty());
    EXPECT_TRUE(data.stokMalzemeleri.isEmpty());
    EXPECT_TRUE(data.faturalar.isEmpty());
    EXPECT_TRUE(data.cariHareketler.isEmpty());
}

}  // namespace
