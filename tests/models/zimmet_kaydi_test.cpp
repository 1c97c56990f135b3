/*
 * Checks the records of items handed to employees and of subcontractor workers. Both need the id
 * of the employee or firm they belong to, and fall back to defaults for other fields their row
 * lacks. Both are also written to a map and read back for a full comparison.
 */
#include <gtest/gtest.h>

#include "models/taseron_calisani.h"
#include "models/zimmet_kaydi.h"
#include "support/fake_clock.h"
#include "utils/app_error.h"

TEST(ZimmetKaydi, RowWithoutQuantityAndStatusIsOneItemStillHeld)
{
    // A row without a quantity stands for one item, not zero. The stored id 3 becomes the last
    // part of the QR text.
    const ZimmetKaydi z = readRecord<ZimmetKaydi>(
        QVariantMap{{"id", 3}, {"employeeId", 8}, {"itemName", "Baret"}, {"assignedDate", 5}});
    EXPECT_EQ(z.quantity, 1);
    EXPECT_EQ(z.status, ZimmetDurumu::zimmette);
    EXPECT_FALSE(z.returnDate.has_value());
    EXPECT_EQ(z.qrText(), QStringLiteral("orvo:zimmet:3"));
}

TEST(ZimmetKaydi, StatusOutOfRangeAndMissingHolderFail)
{
    // The holder is given, so only the status can fail; the next row has no status and fails on
    // the missing holder.
    EXPECT_THROW(readRecord<ZimmetKaydi>(QVariantMap{{"employeeId", 8}, {"status", 3}}),
                 RecordRangeError);
    EXPECT_THROW(readRecord<ZimmetKaydi>(QVariantMap{{"itemName", "Eldiven"}}), RecordTypeError);
}

TEST(ZimmetKaydi, MapRoundTripKeepsEveryField)
{
    FakeClock clock(1700000000000);
    // Quantity 2 differs from the default of 1, so losing it on the way would be noticed.
    ZimmetKaydi z(8, QStringLiteral("İş ayakkabısı"), 2, 1690000000000,
                  QStringLiteral("42 numara"));
    EXPECT_EQ(z.createdAt, 1700000000000);
    z.status = ZimmetDurumu::iadeEdildi;
    z.returnDate = 1695000000000;
    const RecordMap map = z.toMap();
    EXPECT_EQ(map.value(u"status").toLongLong(), 1);
    EXPECT_EQ(readRecord<ZimmetKaydi>(map), z);
    EXPECT_EQ(ZimmetDurumlari::label(ZimmetDurumu::iadeEdildi), QStringLiteral("İade Edildi"));
    EXPECT_EQ(ZimmetDurumlari::label(ZimmetDurumu::kayip), QStringLiteral("Kayıp"));
}

TEST(TaseronCalisani, RequiredFirmAndPapersIncompleteByDefault)
{
    // The name alone is not enough; taseronEmployeeId is required.
    EXPECT_THROW(readRecord<TaseronCalisani>(QVariantMap{{"fullName", "Hasan"}}), RecordTypeError);
    const TaseronCalisani t = readRecord<TaseronCalisani>(
        QVariantMap{{"taseronEmployeeId", 5}, {"fullName", "Hasan"}, {"gorev", "Kalıpçı"}});
    EXPECT_FALSE(t.belgelerTam);
    EXPECT_EQ(t.papersLabel(), QStringLiteral("Evrakı eksik"));

    // The last argument marks the papers as complete, which changes the label and is stored as 1.
    TaseronCalisani full(5, QStringLiteral("Hüseyin"), QStringLiteral("Demirci"), true);
    EXPECT_EQ(full.papersLabel(), QStringLiteral("Evrakları tam"));
    const RecordMap map = full.toMap();
    EXPECT_EQ(map.value(u"belgelerTam").toLongLong(), 1);
    EXPECT_EQ(readRecord<TaseronCalisani>(map), full);
}
