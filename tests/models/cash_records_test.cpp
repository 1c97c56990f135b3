/*
 * Checks how cash entries, cash books and receipts are read from column maps and written back, and
 * which defaults a sparse row gets. Records enter through readRecord, from a QVariantMap, a
 * RecordMap or a JSON object, and leave through toMap. Where a constructor stamps the time, the
 * test installs a FakeClock first, so the expected milliseconds are fixed.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/receipt.h"
#include "support/fake_clock.h"

TEST(CashEntry, RowWithoutBookTimeAndDirectionIsAnExpenseOfBookZeroAtTimeZero)
{
    const CashEntry e =
        readRecord<CashEntry>(QVariantMap{{"id", 7}, {"amount", 12.5}, {"note", "Çay"}});
    EXPECT_EQ(e.id, 7);
    EXPECT_EQ(e.bookId, 0);
    EXPECT_EQ(e.ts, 0);
    EXPECT_FALSE(e.isIncome);
    EXPECT_EQ(e.signedAmount(), -12.5);
    EXPECT_EQ(e.category, QString());
    EXPECT_FALSE(e.photoPath.has_value());
}

TEST(CashEntry, DirectionGivesTheSignOfTheBalanceEffect)
{
    // isIncome is a number in the row, and only 1 means income. The case with 2 therefore counts
    // as an expense: an amount of 100 gives -100.
    struct Case {
        qint64 isIncome;
        double amount;
        double effect;
    };
    for (const Case& c :
         {Case{1, 100, 100}, Case{0, 100, -100}, Case{1, 0.35, 0.35}, Case{2, 100, -100}}) {
        const CashEntry e =
            readRecord<CashEntry>(QVariantMap{{"isIncome", c.isIncome}, {"amount", c.amount}});
        EXPECT_DOUBLE_EQ(e.signedAmount(), c.effect) << "isIncome " << c.isIncome;
    }
}

TEST(CashEntry, NewEntryMapHasNullIdAndNoCreatedAt)
{
    FakeClock clock(1700000000000);
    CashEntry e(3, 250, true, QStringLiteral("Tahsilat"));
    EXPECT_EQ(e.ts, 1700000000000);
    const RecordMap m = e.toMap();
    EXPECT_TRUE(m.value(u"id").isNull());
    EXPECT_FALSE(m.contains(u"createdAt"));
    EXPECT_EQ(m.value(u"isIncome").toLongLong(), 1);
    EXPECT_TRUE(m.value(u"photoPath").isNull());
    EXPECT_EQ(readRecord<CashEntry>(m), e);
}

TEST(CashEntry, JsonRoundTripKeepsLinks)
{
    CashEntry e(2, 99.99, false, QStringLiteral("Malzeme"));
    e.id = 11;
    e.category = QStringLiteral("Virman");
    // An optional that holds an empty path differs from one without a value, and the trip through
    // JSON must keep that difference.
    e.photoPath = QString();
    e.projectId = 4;
    e.linkedTransferId = 12;
    e.satisId = 5;
    e.servisTalebiId = 6;
    const QByteArray wire = QJsonDocument(e.toMap().toJson()).toJson();
    const CashEntry back = readRecord<CashEntry>(QJsonDocument::fromJson(wire).object());
    EXPECT_EQ(back, e);
    ASSERT_TRUE(back.photoPath.has_value());  // empty, not absent
}

TEST(CashBook, MapAndDefaults)
{
    FakeClock clock(1600000000000);
    CashBook b(QStringLiteral("Ziraat"));
    b.isBank = true;
    b.iban = QStringLiteral("TR00 0000");
    EXPECT_EQ(b.createdAt, 1600000000000);
    const RecordMap m = b.toMap();
    EXPECT_EQ(m.value(u"isBank").toLongLong(), 1);
    EXPECT_EQ(readRecord<CashBook>(m), b);

    // The fake clock is still installed here, yet createdAt reads as 0: reading a row never stamps
    // the current time, only constructing a new book does.
    const CashBook bare = readRecord<CashBook>(QVariantMap{{"name", "Merkez"}});
    EXPECT_FALSE(bare.isBank);
    EXPECT_EQ(bare.createdAt, 0);
}

TEST(Receipt, EmptyPhotoPathStaysEmptyAndDateIsLocal)
{
    const Receipt r = readRecord<Receipt>(
        QVariantMap{{"bookId", 2}, {"photoPath", ""}, {"capturedAt", 1700000000000LL}});
    EXPECT_EQ(r.photoPath, QString());
    EXPECT_EQ(r.date(), QDateTime::fromMSecsSinceEpoch(1700000000000));
    EXPECT_EQ(r.date().timeSpec(), Qt::LocalTime);
}
