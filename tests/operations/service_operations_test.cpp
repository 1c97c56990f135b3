#include <QDir>

#include <gtest/gtest.h>

#include <functional>

#include "data/task_result.h"
#include "models/cash_book.h"
#include "models/ekipman.h"
#include "models/stok_malzeme.h"
#include "models/user_role.h"
#include "operations/client_records.h"
#include "operations/operations_fixture.h"
#include "operations/service_operations.h"
#include "utils/app_paths.h"

namespace {

class ServiceOperationsTest : public OperationsFixture {
protected:
    void SetUp() override
    {
        OperationsFixture::SetUp();
        customer = person(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri"));
        technician = person(QStringLiteral("Usta Ali"), QStringLiteral("calisan"));
        ekipman = *db().service().insertEkipman(Ekipman(customer, QStringLiteral("Kombi"))).id;
        malzeme = *db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Conta"))).id;
    }
    qint64 request(ServisDurumu durum = ServisDurumu::atandi)
    {
        ServisTalebi talep(customer);
        talep.ekipmanId = ekipman;
        talep.teknisyenId = technician;
        talep.durum = durum;
        return *db().service().insertServisTalebi(talep).id;
    }
    ServisTalebi stored(qint64 id) { return *db().service().getServisTalebi(id); }

    qint64 customer = 0;
    qint64 technician = 0;
    qint64 ekipman = 0;
    qint64 malzeme = 0;
};

TEST_F(ServiceOperationsTest, TheOfficePageReadsTheRequestWithItsPeopleDeviceAndParts)
{
    const qint64 id = request();
    valueOf(ServiceOperations::addPart(ServisParcaKullanimi(id, malzeme, 2, 15)));

    const ServiceOperations::Board board = valueOf(ServiceOperations::board());
    ASSERT_EQ(board.requests.size(), 1);
    EXPECT_EQ(board.equipmentNames.value(ekipman), QStringLiteral("Kombi"));

    const std::optional<ServiceOperations::RequestPage> page = valueOf(ServiceOperations::page(id));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->customer->fullName, QStringLiteral("Ayşe Kaya"));
    EXPECT_EQ(page->technician->fullName, QStringLiteral("Usta Ali"));
    EXPECT_EQ(page->equipment->name, QStringLiteral("Kombi"));
    ASSERT_EQ(page->parts.size(), 1);
    EXPECT_EQ(page->parts.first().miktar, 2);
    EXPECT_EQ(valueOf(ServiceOperations::page(id + 100)), std::nullopt);
}

TEST_F(ServiceOperationsTest, ACompletionBillsOnceAndASecondOneFindsItClosed)
{
    const qint64 id = request(ServisDurumu::devamEdiyor);
    const qint64 book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez Kasa")));
    valueOf(ServiceOperations::addPart(ServisParcaKullanimi(id, malzeme, 2, 15)));

    EXPECT_TRUE(valueOf(ServiceOperations::complete(id, book, SatisOdemeTuru::nakit, 100)));
    EXPECT_FALSE(valueOf(ServiceOperations::complete(id, book, SatisOdemeTuru::nakit, 100)));

    EXPECT_EQ(stored(id).durum, ServisDurumu::tamamlandi);
    EXPECT_EQ(db().cash().cashBookBalances().value(book), 130);
    EXPECT_EQ(count(QStringLiteral("stok_hareketleri")), 1);
}

TEST_F(ServiceOperationsTest, APhotoTheRequestCannotTakeLeavesNoFileBehind)
{
    const qint64 id = request(ServisDurumu::tamamlandi);
    EXPECT_FALSE(
        failureOf(ServiceOperations::addPhoto(id, QByteArray("jpeg"), QStringLiteral(".jpg")))
            .isEmpty());
    const QDir photos(AppPaths::programDir() + QStringLiteral("/servis_photos"));
    EXPECT_TRUE(photos.entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(stored(id).photos.isEmpty());
}

// A technician's client: the office's requests come and go through the office server, and
// nothing of the office's page reaches this machine's file under an office request's id.
TEST_F(ServiceOperationsTest, ATechniciansClientWorksThroughTheOfficeAndNeverWritesHere)
{
    const qint64 id = request();
    becomeClient(UserRole::personel, technician);

    const ServiceOperations::Board board = valueOf(ServiceOperations::board());
    ASSERT_EQ(board.requests.size(), 1);
    EXPECT_TRUE(board.equipmentNames.isEmpty());

    valueOf(ServiceOperations::technicianSetDurum(id, ServisDurumu::devamEdiyor,
                                                  QStringLiteral("Yoldayım")));
    valueOf(ServiceOperations::technicianAddPart(id, malzeme, 1.5));
    EXPECT_EQ(stored(id).durum, ServisDurumu::devamEdiyor);
    EXPECT_EQ(stored(id).note, QStringLiteral("Yoldayım"));
    EXPECT_EQ(count(QStringLiteral("servis_parca_kullanimlari")), 1);

    struct Write {
        const char* name;
        std::function<QString()> run;
    };
    const QList<Write> writes = {
        {"office page", [&] { return failureOf(ServiceOperations::page(id)); }},
        {"new request",
         [&] { return failureOf(ServiceOperations::saveRequest({}, ServisTalebi(customer))); }},
        {"bulk assignment",
         [&] { return failureOf(ServiceOperations::assignTeknisyen({id}, technician)); }},
        {"bulk priority",
         [&] { return failureOf(ServiceOperations::changeOncelik({id}, ServisOnceligi::acil)); }},
        {"state step",
         [&] { return failureOf(ServiceOperations::changeDurum(id, ServisDurumu::iptal, {})); }},
        {"quote", [&] { return failureOf(ServiceOperations::sendQuote(id, 500)); }},
        {"part",
         [&] {
             return failureOf(ServiceOperations::addPart(ServisParcaKullanimi(id, malzeme, 1, 1)));
         }},
        {"completion",
         [&] {
             return failureOf(ServiceOperations::complete(id, {}, SatisOdemeTuru::veresiye, 10));
         }},
    };
    for (const Write& write : writes) {
        EXPECT_EQ(write.run(), ClientRecords::kRefusal) << write.name;
    }
    EXPECT_EQ(stored(id).durum, ServisDurumu::devamEdiyor);
    EXPECT_EQ(stored(id).oncelik, ServisOnceligi::normal);
    EXPECT_EQ(count(QStringLiteral("servis_talepleri")), 1);
    EXPECT_EQ(count(QStringLiteral("servis_parca_kullanimlari")), 1);
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 0);
}

}  // namespace
