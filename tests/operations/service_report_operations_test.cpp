/*
 * Checks the service reports and the equipment operations against rows written straight into the
 * test database. The first fixture stores a customer and a worker, and its request helper inserts
 * requests in a chosen state; the tests wait for the coroutine results and compare money in kuruş,
 * names and the rows left behind. The second, parameterised fixture blocks the database reader
 * with a semaphore and starts one of four reads, which has to stay pending while the event loop
 * ticks and finish after the release.
 */
#include <QSemaphore>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <QCoroTask>

#include "data/task_result.h"
#include "models/user_role.h"
#include "operations/equipment_operations.h"
#include "operations/client_records.h"
#include "operations/operations_fixture.h"
#include "operations/service_report_operations.h"
#include "support/event_loop_probe.h"
#include "utils/clock.h"

namespace {

class ServiceReportOperationsTest : public OperationsFixture {
protected:
    void SetUp() override
    {
        OperationsFixture::SetUp();
        ayse = person(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri"));
        usta = person(QStringLiteral("Usta Ali"), QStringLiteral("calisan"));
    }
    // Inserts a request that belongs to ayse and is planned for the present moment, then returns
    // its new id. Labour is given in lira, while the reports answer in kuruş.
    qint64 request(ServisDurumu durum, std::optional<qint64> teknisyen, double labour = 0,
                   std::optional<qint64> ekipman = std::nullopt)
    {
        ServisTalebi t(ayse);
        t.durum = durum;
        t.teknisyenId = teknisyen;
        t.iscilikUcreti = labour;
        t.ekipmanId = ekipman;
        t.planlanmaTs = Clock::nowMs();
        // Only tamamlandi gets a completion time, one hour after creation; a sahaTamamlandi
        // request stays without one.
        if (durum == ServisDurumu::tamamlandi) {
            t.tamamlanmaTs = t.olusturmaTs + 3600 * 1000;
        }
        return *db().service().insertServisTalebi(t).id;
    }

    qint64 ayse = 0;
    qint64 usta = 0;
};

TEST_F(ServiceReportOperationsTest, TheRevenueReadsTheStoredRequestsPartsAndNames)
{
    const qint64 billed = request(ServisDurumu::tamamlandi, usta, 500);
    request(ServisDurumu::sahaTamamlandi, usta, 900);
    // Quantity times unit price: 2 × 100 + 1 × 50 gives 250 of parts on the billed request.
    db().service().insertServisParcaKullanimi(ServisParcaKullanimi(billed, 1, 2, 100));
    db().service().insertServisParcaKullanimi(ServisParcaKullanimi(billed, 1, 1, 50));

    const ServiceReportOperations::Revenue revenue =
        QCoro::waitFor(ServiceReportOperations::revenue());
    // 500 labour + 250 parts = 750.00, which is 75'000 kuruş. The 900 of the sahaTamamlandi
    // request is left out.
    EXPECT_EQ(revenue.ozet.toplamGelir(), 75'000);
    // Comparing the whole list also shows that there is no second share beside the expected one.
    EXPECT_EQ(revenue.ozet.teknisyenGeliri, (QList<GelirPayi>{{usta, 75'000}}));
    EXPECT_EQ(revenue.ozet.musteriGeliri, (QList<GelirPayi>{{ayse, 75'000}}));
    // Two requests name usta, yet the count is 1: sahaTamamlandi does not count as finished work
    // either.
    EXPECT_EQ(revenue.performans.value(usta).tamamlanan, 1);
    EXPECT_EQ(revenue.names.value(usta), QStringLiteral("Usta Ali"));
}

TEST_F(ServiceReportOperationsTest, TheDistributionListsWorkersByNameOnly)
{
    // Stored out of alphabetical order, so the sorted list below cannot come from insertion order.
    person(QStringLiteral("Zeki Usta"), QStringLiteral("calisan"));
    person(QStringLiteral("Bora Usta"), QStringLiteral("calisan"));
    const qint64 today = request(ServisDurumu::atandi, usta);
    // This request names the customer as its technician. She must still stay out of the
    // technicians list, though her name can be looked up.
    request(ServisDurumu::atandi, ayse);
    const ServiceReportOperations::Distribution distribution =
        QCoro::waitFor(ServiceReportOperations::distribution());
    QStringList names;
    for (const Employee& worker : distribution.technicians) {
        names.append(worker.fullName);
    }
    EXPECT_EQ(names, (QStringList{"Bora Usta", "Usta Ali", "Zeki Usta"}));
    ASSERT_EQ(distribution.ozet.teknisyenIsleri.value(usta).size(), 1);
    EXPECT_EQ(distribution.ozet.teknisyenIsleri.value(usta).first().id, today);
    EXPECT_EQ(distribution.names.value(ayse), QStringLiteral("Ayşe Kaya"));
}

TEST_F(ServiceReportOperationsTest, AClientOfTheOfficeIsRefusedBothReports)
{
    // Stored before the switch to a client, so the refusal is not a matter of having nothing to
    // report.
    request(ServisDurumu::tamamlandi, usta, 500);
    becomeClient(UserRole::patron);
    EXPECT_EQ(failureOf(ServiceReportOperations::revenue()), ClientRecords::kRefusal);
    EXPECT_EQ(failureOf(ServiceReportOperations::distribution()), ClientRecords::kRefusal);
}

TEST_F(ServiceReportOperationsTest, EquipmentIsStoredRewrittenAndDeletedWithoutTouchingRequests)
{
    Ekipman e(ayse, QStringLiteral("Split Klima"));
    e.bakimPeriyoduGun = 90;
    const Ekipman stored = QCoro::waitFor(EquipmentOperations::save(e));
    ASSERT_TRUE(stored.id);
    const qint64 talep = request(ServisDurumu::tamamlandi, usta, 100, stored.id);

    // The copy keeps the stored id, so saving it rewrites the row; the emptied period must reach
    // the database as null instead of leaving the old 90.
    Ekipman changed = stored;
    changed.bakimPeriyoduGun.reset();
    QCoro::waitFor(EquipmentOperations::save(changed));
    EXPECT_EQ(db().service().getEkipman(*stored.id)->bakimPeriyoduGun, std::nullopt);

    QCoro::waitFor(EquipmentOperations::deleteEquipment(*stored.id));
    EXPECT_FALSE(db().service().getEkipman(*stored.id));
    // The request keeps the id of the deleted piece: deletion neither clears the link nor removes
    // the request.
    EXPECT_EQ(db().service().getServisTalebi(talep)->ekipmanId, stored.id);
    // A piece deleted meanwhile is not written back.
    EXPECT_EQ(failureOf(EquipmentOperations::save(changed)),
              QStringLiteral("Kayıt bulunamadı; silinmiş olabilir."));
    // Still zero after the refused save, so a rewrite of a missing id does not turn into an
    // insert.
    EXPECT_EQ(count(QStringLiteral("ekipmanlar")), 0);
}

TEST_F(ServiceReportOperationsTest, TheEditorsTotalsAreTheBilledRequestsInKurus)
{
    const Ekipman stored =
        QCoro::waitFor(EquipmentOperations::save(Ekipman(ayse, QStringLiteral("Jeneratör"))));
    const qint64 billed = request(ServisDurumu::tamamlandi, usta, 500, stored.id);
    const qint64 field = request(ServisDurumu::sahaTamamlandi, usta, 300, stored.id);
    // 1.5 × 10.17 = 15.255, chosen to land on half a kuruş and so exercise the rounding.
    db().service().insertServisParcaKullanimi(ServisParcaKullanimi(billed, 1, 1.5, 10.17));
    db().service().insertServisParcaKullanimi(ServisParcaKullanimi(field, 1, 1, 99));

    const EquipmentOperations::EditorData data =
        QCoro::waitFor(EquipmentOperations::editorData(stored.id));
    EXPECT_EQ(data.requests.size(), 2);
    // 500 + 15.255 = 515.255, or 51'525.5 kuruş, rounded to 51'526. The sahaTamamlandi request is
    // among the two listed above but has no entry in the totals.
    EXPECT_EQ(data.totals, (QHash<qint64, qint64>{{billed, 51'526}}));
    EXPECT_EQ(data.totalKurus(), 51'526);
    EXPECT_EQ(data.people.size(), 2);
}

// The reads of every request run on the database reader: while it is busy they wait and the
// event loop runs on.
struct ServiceRead {
    // Becomes the suffix of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Starts the read and reduces its result to a size, which has to be 1 for the rows the test
    // stores.
    std::function<QCoro::Task<int>()> read;
};

class ServiceReaderReadsTest : public OperationsFixture,
                               public ::testing::WithParamInterface<ServiceRead> {};

TEST_P(ServiceReaderReadsTest, WaitForTheReaderWhileTheLoopRuns)
{
    // One person and one piece of equipment: whichever of the two a case counts, the answer is 1.
    const qint64 customer = person(QStringLiteral("Veli Demir"), QStringLiteral("musteri"));
    db().service().insertEkipman(Ekipman(customer, QStringLiteral("Klima")));
    QSemaphore release;
    // This job occupies the reader until the semaphore is released, so reads handed over later
    // have to queue behind it.
    QFuture<int> holder = db().reader().run([&release] {
        release.acquire();
        return 0;
    });
    const int readsBefore = db().reader().readCount();

    EventLoopProbe probe;
    // A QCoro task runs at once up to its first suspension. A read that waited for the reader
    // synchronously would hang here, because the release comes further down.
    QCoro::Task<int> reading = GetParam().read();
    // Ten ticks while the reader is held show that the calling thread is still serving its event
    // loop.
    ASSERT_TRUE(QTest::qWaitFor([&probe] { return probe.ticks() >= 10; }));
    EXPECT_FALSE(reading.isReady());
    // The count has already risen although the read is unfinished, which shows that it was handed
    // to the reader and not done elsewhere.
    EXPECT_GT(db().reader().readCount(), readsBefore);

    release.release();
    // Waits with a ten second limit, so a read that never finishes fails the test; the waitFor
    // below then merely collects the result.
    ASSERT_TRUE(QTest::qWaitFor([&reading] { return reading.isReady(); }, 10000));
    EXPECT_EQ(QCoro::waitFor(std::move(reading)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ServiceReaderReadsTest,
    ::testing::Values(
        ServiceRead{"Distribution",
                    []() -> QCoro::Task<int> {
                        co_return int(
                            (co_await ServiceReportOperations::distribution()).names.size());
                    }},
        ServiceRead{"Revenue",
                    []() -> QCoro::Task<int> {
                        co_return int((co_await ServiceReportOperations::revenue()).names.size());
                    }},
        ServiceRead{"EquipmentBoard",
                    []() -> QCoro::Task<int> {
                        co_return int((co_await EquipmentOperations::board()).ekipmanlar.size());
                    }},
        ServiceRead{"EquipmentEditor",
                    []() -> QCoro::Task<int> {
                        // No id is passed, as for a piece not stored yet; the people to choose
                        // from must be loaded all the same.
                        co_return int(
                            (co_await EquipmentOperations::editorData(std::nullopt)).people.size());
                    }}),
    [](const ::testing::TestParamInfo<ServiceRead>& info) { return std::string(info.param.name); });

}  // namespace
