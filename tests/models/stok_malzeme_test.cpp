/*
 * Checks how stock materials and stock movements are read from loose rows and written back. Absent
 * optional fields take defaults, while a missing material id, text in a numeric field or an
 * unknown direction makes readRecord throw. Full records are compared after a pass through their
 * map and again after a pass through JSON text.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"
#include "support/fake_clock.h"

TEST(StokMalzeme, RowFromBeforePricesAndBarcodeReadsZeroAndEmpty)
{
    const StokMalzeme m = readRecord<StokMalzeme>(
        QVariantMap{{"id", 3}, {"name", "Çimento"}, {"unit", "torba"}, {"criticalLevel", 5}});
    EXPECT_EQ(m.salePrice, 0.0);
    EXPECT_EQ(m.costPrice, 0.0);
    EXPECT_EQ(m.barkod, QString());
    EXPECT_EQ(m.createdAt, 0);
    // A stored integer level reads as the same real number.
    EXPECT_EQ(m.criticalLevel, 5.0);
}

TEST(StokMalzeme, NewMaterialMapRoundTrips)
{
    // The clock has to exist before the material, because the constructor takes createdAt from it.
    FakeClock clock(1700000000000);
    StokMalzeme m(QStringLiteral("Kablo 3x2,5"));
    m.unit = QStringLiteral("m");
    m.salePrice = 12.5;
    m.barkod = QStringLiteral("8690000000001");
    EXPECT_EQ(m.createdAt, 1700000000000);
    const RecordMap map = m.toMap();
    // An unsaved material still writes its id, as null.
    EXPECT_TRUE(map.value(u"id").isNull());
    EXPECT_EQ(readRecord<StokMalzeme>(map), m);
    // Going through bytes shows that the values survive JSON, which keeps fewer types than a
    // QVariant does.
    const QByteArray wire = QJsonDocument(map.toJson()).toJson();
    EXPECT_EQ(readRecord<StokMalzeme>(QJsonDocument::fromJson(wire).object()), m);
}

TEST(StokMalzeme, TextInARealFieldFailsTheRead)
{
    // A decimal comma is not converted: the text 12,5 throws and does not read as 12.5 or 0.
    EXPECT_THROW(readRecord<StokMalzeme>(QVariantMap{{"name", "X"}, {"salePrice", "12,5"}}),
                 RecordTypeError);
}

TEST(StokMalzeme, InternalBarcodePadsTheIdToSixDigits)
{
    // Six digits is a minimum width, not a limit: 42 gains four zeros, while 1234567 keeps all
    // seven digits.
    const struct {
        qint64 id;
        const char* code;
    } cases[] = {
        {42, "ORV000042"}, {1, "ORV000001"}, {123456, "ORV123456"}, {1234567, "ORV1234567"}};
    for (const auto& c : cases) {
        EXPECT_EQ(StokMalzeme::internalBarcode(c.id), QString::fromLatin1(c.code)) << c.id;
    }
}

TEST(StokHareket, MissingMaterialIsRefused)
{
    // malzemeId is the absent key here; a movement must belong to a material.
    EXPECT_THROW(readRecord<StokHareket>(QVariantMap{{"ts", 1}, {"miktar", 2.0}}), RecordTypeError);
}

TEST(StokHareket, DirectionOutsideEntryAndExitIsARangeError)
{
    for (int tur : {-1, 2, 5}) {
        EXPECT_THROW(readRecord<StokHareket>(QVariantMap{{"malzemeId", 1}, {"tur", tur}}),
                     RecordRangeError)
            << tur;
    }
    // An absent direction is not an error, unlike a wrong one: it reads as giris.
    EXPECT_EQ(readRecord<StokHareket>(QVariantMap{{"malzemeId", 1}}).tur, StokHareketTuru::giris);
}

TEST(StokHareket, NullUnitCostStaysAbsentAndIsWrittenAsNull)
{
    // The explicit null cost must not turn into 0, which would be a real cost.
    const StokHareket h = readRecord<StokHareket>(
        QVariantMap{{"malzemeId", 7}, {"tur", 1}, {"miktar", 3}, {"unitCost", QVariant()}});
    EXPECT_FALSE(h.unitCost.has_value());
    EXPECT_EQ(h.miktar, 3.0);
    const RecordMap map = h.toMap();
    EXPECT_TRUE(map.contains(u"unitCost"));
    EXPECT_TRUE(map.value(u"unitCost").isNull());
}

TEST(StokHareket, MapKeysInRecordOrderAndRoundTrip)
{
    FakeClock clock(1700000000000);
    StokHareket h(5, 1690000000000, StokHareketTuru::cikis, 2.5, QStringLiteral("Hızlı Satış"));
    h.satisId = 9;
    h.unitCost = 14.0;
    EXPECT_EQ(h.createdAt, 1700000000000);
    const RecordMap map = h.toMap();
    // keys() has to give the record's own field order, so a new field needs its place in this list
    // too.
    EXPECT_EQ(map.keys(),
              (QStringList{"id", "malzemeId", "ts", "tur", "miktar", "projectId", "note",
                           "unitCost", "satisId", "servisTalebiId", "createdAt"}));
    EXPECT_EQ(map.value(u"tur").toLongLong(), 1);
    EXPECT_EQ(readRecord<StokHareket>(map), h);
    const QByteArray wire = QJsonDocument(map.toJson()).toJson();
    EXPECT_EQ(readRecord<StokHareket>(QJsonDocument::fromJson(wire).object()), h);
}
