/*
 * Checks the quote, invoice, waybill and sale records together, since they share the same reading
 * and writing rules. New records write a null id, absent links stay null, required ids must be
 * whole numbers, and enumerations are stored as checked indexes. expectRoundTrip does the full
 * comparison for each filled record, first through the map and then through JSON text. Tests that
 * look at time stamps set a FakeClock before building a record.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

#include "models/alis_faturasi.h"
#include "models/alis_faturasi_kalemi.h"
#include "models/fatura.h"
#include "models/irsaliye.h"
#include "models/satis.h"
#include "models/satis_kalemi.h"
#include "models/teklif.h"
#include "models/teklif_kalemi.h"
#include "support/fake_clock.h"

namespace {

// Writes a record to its map, through JSON and back, and compares.
template <class R>
void expectRoundTrip(const R& record)
{
    // The map is compared first, so a failure only in the second comparison points at the JSON
    // step. JSON has a single number type, so a real amount such as 5000.0 may come back as a
    // whole number, and the read has to accept it.
    const RecordMap map = record.toMap();
    EXPECT_EQ(readRecord<R>(map), record);
    const QByteArray wire = QJsonDocument(map.toJson()).toJson();
    EXPECT_EQ(readRecord<R>(QJsonDocument::fromJson(wire).object()), record);
}

}  // namespace

TEST(TradeRecords, NewRecordsWriteANullId)
{
    // The maps are built while this table is set up, so the loop only looks at finished results.
    const struct {
        const char* name;
        RecordMap map;
    } cases[] = {
        {"Teklif", Teklif(1, 100, 2).toMap()},
        {"TeklifKalemi", TeklifKalemi(1, 0, "a", "m", 1, 2).toMap()},
        {"Fatura", Fatura(1, 100, 2).toMap()},
        {"AlisFaturasi", AlisFaturasi(1, 100, 2).toMap()},
        {"AlisFaturasiKalemi", AlisFaturasiKalemi(1, "a", 1, 2).toMap()},
        {"Irsaliye", Irsaliye(IrsaliyeYon::satis, 1, 2).toMap()},
        {"Satis", Satis().toMap()},
        {"SatisKalemi", SatisKalemi(4, 2, 3).toMap()},
    };
    for (const auto& c : cases) {
        // The key itself must be present; a null value alone would not tell a written null from a
        // field left out. ASSERT ends the whole test, so records after a missing key are not
        // checked.
        ASSERT_TRUE(c.map.contains(u"id")) << c.name;
        EXPECT_TRUE(c.map.value(u"id").isNull()) << c.name;
    }
}

TEST(TradeRecords, MissingRequiredIdIsRefused)
{
    // The reads are wrapped in functions so that each one runs inside EXPECT_THROW and not while
    // the table is built. Each row holds one valid field, which leaves the id named in the first
    // column as the reason for the error.
    const struct {
        const char* name;
        std::function<void()> read;
    } cases[] = {
        {"Teklif.customerId",
         [] {
             readRecord<Teklif>(QVariantMap{{"amount", 1.0}});
         }},
        {"TeklifKalemi.teklifId",
         [] {
             readRecord<TeklifKalemi>(QVariantMap{{"sira", 1}});
         }},
        {"Fatura.projectId",
         [] {
             readRecord<Fatura>(QVariantMap{{"amount", 1.0}});
         }},
        {"AlisFaturasi.employeeId",
         [] {
             readRecord<AlisFaturasi>(QVariantMap{{"amount", 1.0}});
         }},
        {"AlisFaturasiKalemi.alisFaturasiId",
         [] {
             readRecord<AlisFaturasiKalemi>(QVariantMap{{"miktar", 1.0}});
         }},
        {"Irsaliye.employeeId",
         [] {
             readRecord<Irsaliye>(QVariantMap{{"yon", 1}});
         }},
        // A real number is not an id.
        {"Teklif.customerId real",
         [] {
             readRecord<Teklif>(QVariantMap{{"customerId", 1.5}});
         }},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.read(), RecordTypeError) << c.name;
    }
}

TEST(TradeRecords, EnumerationIndexOutOfRangeFailsTheRead)
{
    // The required id is given in the first two rows, so the index alone can fail: status accepts
    // 0 to 2 and yon 0 to 1. A sale has no required id, so its row needs only the index.
    EXPECT_THROW(readRecord<Teklif>(QVariantMap{{"customerId", 1}, {"status", 3}}),
                 RecordRangeError);
    EXPECT_THROW(readRecord<Irsaliye>(QVariantMap{{"employeeId", 1}, {"yon", 2}}),
                 RecordRangeError);
    EXPECT_THROW(readRecord<Satis>(QVariantMap{{"odemeTuru", -1}}), RecordRangeError);
}

TEST(TradeRecords, MissingEnumerationsReadAsTheFirstValue)
{
    // Absent is treated differently from out of range: a missing key gives the first value, a
    // wrong index throws.
    EXPECT_EQ(readRecord<Teklif>(QVariantMap{{"customerId", 1}}).status, TeklifDurumu::beklemede);
    EXPECT_EQ(readRecord<Satis>(QVariantMap{}).odemeTuru, SatisOdemeTuru::nakit);
    EXPECT_EQ(readRecord<Irsaliye>(QVariantMap{{"employeeId", 1}}).yon, IrsaliyeYon::alis);
}

TEST(TradeRecords, SaleReadWithoutStampsHasZeroNotNow)
{
    // A new sale takes both stamps from the clock. A row without them must read as 0, or an old
    // sale would seem to have been made at the moment it was loaded.
    FakeClock clock(1700000000000);
    const Satis s = readRecord<Satis>(QVariantMap{{"id", 1}});
    EXPECT_EQ(s.ts, 0);
    EXPECT_EQ(s.createdAt, 0);
    EXPECT_EQ(Satis().ts, 1700000000000);
    EXPECT_EQ(Satis().createdAt, 1700000000000);
}

TEST(TradeRecords, WaybillIsInvoicedOnlyWhenStoredAsOne)
{
    // Unlike the enumeration indexes, a value such as 2 is not refused here; it counts as not
    // invoiced, and so does null.
    const struct {
        QVariant stored;
        bool invoiced;
    } cases[] = {{1, true}, {0, false}, {2, false}, {QVariant(), false}};
    for (const auto& c : cases) {
        const Irsaliye i =
            readRecord<Irsaliye>(QVariantMap{{"employeeId", 1}, {"faturalandi", c.stored}});
        EXPECT_EQ(i.faturalandi, c.invoiced) << c.stored.toString().toStdString();
        // Writing gives only 1 or 0, so a stored 2 reads as false and goes back as 0.
        EXPECT_EQ(i.toMap().value(u"faturalandi").toLongLong(), c.invoiced ? 1 : 0);
    }
}

TEST(TradeRecords, AbsentOptionalLinksAreWrittenAsNull)
{
    // Links left unset are written as explicit nulls, so the map has the same keys whether or not
    // a link exists.
    const RecordMap quote = Teklif(1, 10, 2).toMap();
    EXPECT_TRUE(quote.contains(u"validUntil"));
    EXPECT_TRUE(quote.value(u"validUntil").isNull());
    EXPECT_TRUE(quote.value(u"projectId").isNull());
    const RecordMap sale = Satis().toMap();
    EXPECT_TRUE(sale.value(u"cashEntryId").isNull());
    EXPECT_TRUE(sale.value(u"cariHareketId").isNull());
}

TEST(TradeRecords, EveryRecordSurvivesTheMapAndTheWire)
{
    // The fixed clock gives each new record a known createdAt to carry through the comparison. The
    // first two records get an id and the later ones leave it unset, so both a number and a null
    // have to survive.
    FakeClock clock(1700000000000);
    Teklif t(3, 1250.5, 1690000000000);
    t.id = 8;
    t.projectId = 4;
    t.validUntil = 1695000000000;
    // The value is not the default, so a status lost on the way would show up as beklemede and
    // fail the comparison.
    t.status = TeklifDurumu::reddedildi;
    t.note = QStringLiteral("İskele dahil");
    expectRoundTrip(t);

    TeklifKalemi k(8, 2, QStringLiteral("Boya"), QStringLiteral("m²"), 3, 150.25);
    k.id = 1;
    expectRoundTrip(k);

    Fatura f(4, 5000, 1690000000000);
    f.hakedisId = 2;
    f.documentId = 11;
    f.note = QStringLiteral("1. hakediş");
    expectRoundTrip(f);

    AlisFaturasi a(6, 990.9, 1690000000000);
    a.faturaNo = QStringLiteral("ABC-1");
    a.dueDate = 1699000000000;
    a.cariHareketId = 12;
    a.irsaliyeId = 3;
    expectRoundTrip(a);

    AlisFaturasiKalemi ak(5, QStringLiteral("Çimento"), 10, 120.5);
    ak.stokMalzemeId = 2;
    ak.unit = QStringLiteral("torba");
    expectRoundTrip(ak);

    Irsaliye i(IrsaliyeYon::satis, 6, 1690000000000);
    i.faturalandi = true;
    i.icerik = QStringLiteral("10 torba çimento");
    expectRoundTrip(i);

    Satis s;
    // veresiye is chosen for the same reason: a dropped payment type would read back as nakit.
    s.odemeTuru = SatisOdemeTuru::veresiye;
    s.customerId = 6;
    s.cariHareketId = 9;
    s.totalAmount = 7.5;
    expectRoundTrip(s);
}

TEST(TradeRecords, LabelsOfTheEnumerations)
{
    // These are display texts and are compared letter for letter; the stored form is the index.
    EXPECT_EQ(teklifDurumuLabel(TeklifDurumu::beklemede), QStringLiteral("Beklemede"));
    EXPECT_EQ(teklifDurumuLabel(TeklifDurumu::kabulEdildi), QStringLiteral("Kabul Edildi"));
    EXPECT_EQ(teklifDurumuLabel(TeklifDurumu::reddedildi), QStringLiteral("Reddedildi"));
    EXPECT_EQ(irsaliyeYonLabel(IrsaliyeYon::alis), QStringLiteral("Alış"));
    EXPECT_EQ(irsaliyeYonLabel(IrsaliyeYon::satis), QStringLiteral("Satış"));
    EXPECT_EQ(satisOdemeTuruLabel(SatisOdemeTuru::nakit), QStringLiteral("Nakit"));
    EXPECT_EQ(satisOdemeTuruLabel(SatisOdemeTuru::veresiye), QStringLiteral("Veresiye"));
}
