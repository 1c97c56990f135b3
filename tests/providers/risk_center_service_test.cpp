#include <QStringList>

#include <memory>

#include <gtest/gtest.h>

#include "data/local_data_repository.h"
#include "data/task_result.h"
#include "db/database_helper.h"
#include "providers/app_state.h"
#include "providers/risk_center_service.h"
#include "providers/tracked_types.h"
#include "services/notification_service.h"
#include "support/fake_clock.h"
#include "support/local_time_zone.h"
#include "support/recording_notifier.h"
#include "support/test_environment.h"

namespace {

constexpr qint64 kRiskDay = 86400000;
const QString kRiskTracked = QStringLiteral("Periyodik Muayene");

Employee riskPerson(qint64 id, const QString& name, const char* role = "calisan")
{
    Employee e(name, QString::fromLatin1(role));
    e.id = id;
    return e;
}

QStringList lines(const QList<RiskItem>& items)
{
    QStringList out;
    for (const RiskItem& item : items) {
        out.append(item.title + QStringLiteral(" | ") + item.reason +
                   (item.severity == RiskSeverity::critical ? QStringLiteral(" !") : QString()));
    }
    return out;
}

class RiskCenterServiceTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        clock = std::make_unique<FakeClock>(now);
        trackOnly(kRiskTracked);
    }
    void TearDown() override
    {
        trackOnly(std::nullopt);
        clock.reset();
        TestEnvironment::TearDown();
    }

    qint64 ms(qint64 offset = 0) const { return now.toMSecsSinceEpoch() + offset; }
    static qint64 ymd(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }

    // One firm where every family fires once at least, with each family's boundary beside it.
    RiskInputs everyFamily() const
    {
        RiskInputs in;
        const Employee ali = riskPerson(1, QStringLiteral("Ali Kaya"));
        Employee veli = riskPerson(2, QStringLiteral("Veli Demir"));
        // 4 years and 11 months: 14 days, of which 16 were taken this year.
        veli.startDate =
            QDateTime(now.date().addYears(-4).addMonths(-11), QTime(0, 0)).toMSecsSinceEpoch();
        const Employee firm = riskPerson(3, QStringLiteral("Usta Yapı"), "taseron");
        in.persons = {ali, veli, firm};

        // Ali's document expired, Veli has none of the tracked type, the firm's is valid.
        in.documents = {{1, kRiskTracked, ms(-kRiskDay)}, {3, kRiskTracked, ms(400 * kRiskDay)}};
        in.overdueDebts = {
            {1, 100, now.addDays(-3)}, {1, 50, now.addDays(-2)}, {77, 10, now.addDays(-1)}};

        CekSenet dueToday(CekSenetYon::alinan, CekSenetTuru::cek, 2, 500,
                          QDateTime(now.date(), QTime(0, 0)).toMSecsSinceEpoch(), {}, {});
        CekSenet notYet = dueToday;
        notYet.dueDate = ms(kRiskDay);
        CekSenet given = dueToday;
        given.yon = CekSenetYon::verilen;
        given.employeeId = 99;
        CekSenet collected = dueToday;
        collected.status = CekSenetDurumu::tahsilEdildi;
        in.cheques = {dueToday, notYet, given, collected};

        Vehicle truck(QStringLiteral("Kamyon"));
        truck.inspectionExpiry = ms(-kRiskDay);
        truck.insuranceExpiry = ms(10 * kRiskDay);
        Vehicle van(QStringLiteral("Panelvan"));
        van.inspectionExpiry = ms(RiskCenterService::kSoonMs);  // exactly now + 30 days
        van.insuranceExpiry = ms(RiskCenterService::kSoonMs - 1000);
        in.vehicles = {truck, van};

        StokMalzeme iron(QStringLiteral("Demir"));
        iron.id = 1;
        iron.criticalLevel = 5;
        StokMalzeme sand(QStringLiteral("Kum"));
        sand.id = 2;
        sand.criticalLevel = 0;
        StokMalzeme cement(QStringLiteral("Çimento"));
        cement.id = 3;
        cement.criticalLevel = 10;
        in.materials = {iron, sand, cement};
        in.stockBalances = {{3, 10}};

        ZimmetKaydi lost(1, QStringLiteral("Matkap"), 1, ms(), {});
        lost.status = ZimmetDurumu::kayip;
        ZimmetKaydi lostByNobody = lost;
        lostByNobody.employeeId = 55;
        in.assignments = {lost, ZimmetKaydi(1, QStringLiteral("Baret"), 1, ms(), {}), lostByNobody};

        const QDate today = now.date();
        // Ali has no start date: any annual leave overdraws. A leave begun last year is last
        // year's, whatever days it runs into.
        in.leaveByPerson.insert(1,
                                {LeaveRecord(1, LeaveType::yillik, ymd(QDate(today.year(), 1, 6)),
                                             ymd(QDate(today.year(), 1, 7))),
                                 LeaveRecord(1, LeaveType::mazeret, ymd(QDate(today.year(), 2, 3)),
                                             ymd(QDate(today.year(), 2, 9)))});
        in.leaveByPerson.insert(
            2, {LeaveRecord(2, LeaveType::yillik, ymd(QDate(today.year() - 1, 12, 28)),
                            ymd(QDate(today.year(), 1, 10))),
                LeaveRecord(2, LeaveType::yillik, ymd(QDate(today.year(), 3, 1)),
                            ymd(QDate(today.year(), 3, 16)))});
        // Ali's latest review scores 2; Veli's latest 3 beats an earlier 1.
        in.reviewsByPerson.insert(
            1, {PerformanceReview(1, 2025, 2, 4), PerformanceReview(1, 2025, 3, 2)});
        in.reviewsByPerson.insert(
            2, {PerformanceReview(2, 2025, 1, 1), PerformanceReview(2, 2025, 2, 3)});

        Sozlesme past(QStringLiteral("Kira"), SozlesmeTuru::kira);
        past.endDate = ms(-kRiskDay);
        Sozlesme renewed(QStringLiteral("Bakım"), SozlesmeTuru::bakim);
        renewed.endDate = ms(-kRiskDay);
        renewed.renewalDate = ms(60 * kRiskDay);
        Sozlesme edge(QStringLiteral("Hizmet"), SozlesmeTuru::hizmet);
        edge.endDate = ms(RiskCenterService::kSoonMs);
        Sozlesme soon(QStringLiteral("Araç"), SozlesmeTuru::arac);
        soon.endDate = ms(RiskCenterService::kSoonMs - 1000);
        Sozlesme open(QStringLiteral("Süresiz"), SozlesmeTuru::diger);
        in.contracts = {past, renewed, edge, soon, open};

        in.crewMembers = {
            TaseronCalisani(3, QStringLiteral("Hasan"), QStringLiteral("Usta")),
            TaseronCalisani(3, QStringLiteral("Hüseyin"), QStringLiteral("Usta"), true),
            TaseronCalisani(42, QStringLiteral("Kemal"), QStringLiteral("Çırak"))};

        SatinAlmaTalebi waiting(QStringLiteral("Kablo"), 10, QStringLiteral("m"));
        waiting.createdAt = ms(-RiskCenterService::kPurchaseWaitMs - 1);
        SatinAlmaTalebi justSeven = waiting;
        justSeven.malzemeAdi = QStringLiteral("Boya");
        justSeven.createdAt = ms(-RiskCenterService::kPurchaseWaitMs);
        SatinAlmaTalebi ordered = waiting;
        ordered.malzemeAdi = QStringLiteral("Vida");
        ordered.durum = SatinAlmaDurumu::siparis;
        in.purchaseRequests = {waiting, justSeven, ordered};

        Project working(QStringLiteral("Okul"), {});
        working.id = 1;
        Project billing(QStringLiteral("Hastane"), {});
        billing.id = 2;
        Project balanced(QStringLiteral("Köprü"), {});
        balanced.id = 3;
        Project onHold(QStringLiteral("Park"), {});
        onHold.id = 4;
        onHold.status = ProjectStatus::beklemede;
        in.activeProjects = {working, billing, balanced, onHold};
        in.latestReportByProject = {{1, ms(-3 * kRiskDay)},
                                    {2, ms(-20 * kRiskDay)},
                                    {3, ms(-kRiskDay)},
                                    {4, ms(-kRiskDay)}};
        in.latestPaymentByProject = {
            {1, ms(-40 * kRiskDay)}, {2, ms(-20 * kRiskDay)}, {3, ms(-kRiskDay)}};
        return in;
    }

    const LocalTimeZone zone{"Europe/Istanbul"};
    const QDateTime now{QDate(2025, 10, 15), QTime(14, 30)};
    std::unique_ptr<FakeClock> clock;
};

TEST_F(RiskCenterServiceTest, EveryFamilyFiresAtItsBoundariesCriticalFirstInFamilyOrder)
{
    const QList<RiskItem> items = RiskCenterService::evaluate(everyFamily());
    EXPECT_EQ(lines(items),
              QStringList({
                  "Ali Kaya — Periyodik Muayene | Süresi doldu !",
                  "Ali Kaya | Vadesi geçmiş borç !",
                  "Ali Kaya | Vadesi geçmiş borç !",
                  "Bilinmeyen kişi | Vadesi geçmiş borç !",
                  "Kamyon — Muayene | Süresi doldu !",
                  "Ali Kaya — Matkap | Kayıp !",
                  "Bilinmeyen kişi — Matkap | Kayıp !",
                  "Kira | Yenileme/bitiş tarihi geçti !",
                  "Veli Demir — Periyodik Muayene | Belge eksik",
                  "Veli Demir | Tahsil edilmedi",
                  "Bilinmeyen kişi | Ödenmedi",
                  "Kamyon — Sigorta | Yakında doluyor",
                  "Panelvan — Sigorta | Yakında doluyor",
                  "Demir | Kritik seviyenin altında",
                  "Ali Kaya | -2 gün (negatif bakiye)",
                  "Veli Demir | -2 gün (negatif bakiye)",
                  "Ali Kaya | Ç3 2025: 2 yıldız",
                  "Araç | Yenileme/bitiş tarihi yakında",
                  "Usta Yapı — Hasan | Evrak eksik",
                  "Bilinmeyen firma — Kemal | Evrak eksik",
                  "Kablo | 7+ gündür beklemede",
                  "Okul | Sahada aktif çalışma var, uzun süredir hakediş kesilmedi",
                  "Hastane | Hakediş kesiliyor ama uzun süredir saha raporu girilmedi",
              }));
}

TEST_F(RiskCenterServiceTest, EachLineCarriesTheRecordItOpensAndNoneForAMissingPerson)
{
    const QList<RiskItem> items = RiskCenterService::evaluate(everyFamily());
    const auto find = [&items](const QString& title, RiskCategory category) -> const RiskItem* {
        for (const RiskItem& item : items) {
            if (item.title == title && item.category == category) {
                return &item;
            }
        }
        return nullptr;
    };
    const RiskItem* debt = find(QStringLiteral("Ali Kaya"), RiskCategory::cari);
    ASSERT_NE(debt, nullptr);
    ASSERT_TRUE(std::holds_alternative<Employee>(debt->source));
    EXPECT_EQ(std::get<Employee>(debt->source).id, 1);
    const RiskItem* unknown = find(QStringLiteral("Bilinmeyen kişi"), RiskCategory::cari);
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(unknown->source));
    const RiskItem* truck = find(QStringLiteral("Kamyon — Muayene"), RiskCategory::arac);
    ASSERT_NE(truck, nullptr);
    EXPECT_TRUE(std::holds_alternative<Vehicle>(truck->source));
    const RiskItem* crew = find(QStringLiteral("Bilinmeyen firma — Kemal"), RiskCategory::taseron);
    ASSERT_NE(crew, nullptr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(crew->source));
    const RiskItem* project = find(QStringLiteral("Okul"), RiskCategory::proje);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(std::get<Project>(project->source).id, 1);
}

TEST_F(RiskCenterServiceTest, NoTrackedTypeGivesNoDocumentLines)
{
    trackOnly(std::nullopt);
    for (const RiskItem& item : RiskCenterService::evaluate(everyFamily())) {
        EXPECT_NE(item.category, RiskCategory::belge) << item.title.toStdString();
    }
}

TEST_F(RiskCenterServiceTest, NothingWrongGivesAnEmptyList)
{
    RiskInputs in;
    in.persons = {riskPerson(1, QStringLiteral("Ali"))};
    in.documents = {{1, kRiskTracked, ms(400 * kRiskDay)}};
    EXPECT_TRUE(RiskCenterService::evaluate(in).isEmpty());
}

// The same families read from a real file through the app state, and on a client's scope
// the families that would join local rows to the office's ids are not even read.
class RiskCenterLoadTest : public RiskCenterServiceTest {
protected:
    void SetUp() override
    {
        RiskCenterServiceTest::SetUp();
        NotificationService::setInstance(
            std::make_unique<NotificationService>(std::make_unique<RecordingNotifier>()));
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
    }
    void TearDown() override
    {
        DataRepository::setInstance(nullptr);
        NotificationService::setInstance(nullptr);
        RiskCenterServiceTest::TearDown();
    }
};

TEST_F(RiskCenterLoadTest, ReadsEachFamilyFromTheFileAndSkipsWhatTheScopeLeavesOut)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    const Employee ali = db.persons().insertEmployee(
        Employee(QStringLiteral("Ali Kaya"), QStringLiteral("calisan")));
    const qint64 aliId = *ali.id;
    CariHareket debt(aliId, CariHareketTuru::borc, 500, {});
    debt.ts = ms(-20 * kRiskDay);
    debt.dueDate = ms(-10 * kRiskDay);
    db.cari().insertCariHareket(debt);
    db.cari().insertCekSenet(
        CekSenet(CekSenetYon::alinan, CekSenetTuru::senet, aliId, 300, ms(-kRiskDay), {}, {}));
    Vehicle truck(QStringLiteral("Kamyon"));
    truck.insuranceExpiry = ms(-kRiskDay);
    db.service().insertVehicle(truck);
    StokMalzeme iron(QStringLiteral("Demir"));
    iron.criticalLevel = 5;
    db.stock().insertStokMalzeme(iron);
    ZimmetKaydi lost(aliId, QStringLiteral("Matkap"), 1, ms(), {});
    lost.status = ZimmetDurumu::kayip;
    db.tasks().insertZimmetKaydi(lost);
    db.persons().insertLeaveRecord(
        LeaveRecord(aliId, LeaveType::yillik, ymd(now.date()), ymd(now.date())));
    db.persons().insertPerformanceReview(PerformanceReview(aliId, 2025, 3, 1));
    Sozlesme contract(QStringLiteral("Kira"), SozlesmeTuru::kira);
    contract.endDate = ms(-kRiskDay);
    db.site().insertSozlesme(contract);
    db.tasks().insertTaseronCalisani(
        TaseronCalisani(aliId, QStringLiteral("Hasan"), QStringLiteral("Usta")));
    SatinAlmaTalebi request(QStringLiteral("Kablo"), 10, QStringLiteral("m"));
    request.createdAt = ms(-8 * kRiskDay);
    db.site().insertSatinAlmaTalebi(request);
    const Project project = db.projects().insertProject(Project(QStringLiteral("Okul"), {}));
    SiteReport report(QStringLiteral("Okul"), ms(-2 * kRiskDay), {}, {}, QStringLiteral("Kalıp"));
    report.projectId = project.id;
    db.site().insertSiteReport(report);
    db.projects().insertHakedis(Hakedis(*project.id, ms(-50 * kRiskDay), 1000));

    AppState state;
    valueOf(state.load());
    const QList<RiskItem> all = valueOf(RiskCenterService::load(state, {}));
    QSet<RiskCategory> seen;
    for (const RiskItem& item : all) {
        seen.insert(item.category);
    }
    for (int i = 0; i < kRiskCategoryCount; ++i) {
        EXPECT_TRUE(seen.contains(RiskCategory(i)))
            << RiskCenterService::categoryLabel(RiskCategory(i)).toStdString();
    }

    const RiskCenterService::Scope client = {
        RiskCategory::cari,       RiskCategory::ceksenet, RiskCategory::zimmet, RiskCategory::izin,
        RiskCategory::performans, RiskCategory::taseron,  RiskCategory::proje};
    for (const RiskItem& item : valueOf(RiskCenterService::load(state, client))) {
        EXPECT_FALSE(client.contains(item.category)) << item.title.toStdString();
    }
}

}  // namespace
