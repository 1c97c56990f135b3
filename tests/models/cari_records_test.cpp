/*
 * Checks the rules for account movements, cheques and notes, and balance confirmations. Whether
 * something is overdue depends on its kind or status and on a moment that is passed in or taken
 * from the clock, so the tests work from one fixed time and small offsets around it. Kinds,
 * statuses and methods are stored as indexes, and rows with an unknown index or no person are
 * refused. A settled cheque or note also yields a cash entry, whose direction and note follow from
 * who gave the paper.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "models/cari_hareket.h"
#include "models/cari_mutabakat.h"
#include "models/cek_senet.h"
#include "support/fake_clock.h"
#include "utils/app_error.h"

namespace {

// Built in local time, so its millisecond value differs between time zones; due dates are
// therefore written as offsets from kNowMs, not as absolute numbers.
const QDateTime kNow(QDate(2024, 3, 15), QTime(12, 0));
// Must stay below kNow, since constants in one file are initialised from top to bottom.
const qint64 kNowMs = kNow.toMSecsSinceEpoch();

}  // namespace

TEST(CariHareket, OverdueOnlyForADebtDueBeforeNow)
{
    struct Case {
        const char* name;
        CariHareketTuru tur;
        std::optional<qint64> dueDate;
        bool overdue;
    };
    // The comparison is strict: a debt due exactly now is not yet overdue. The LL suffix matters,
    // because 30 * 86400000 is 2592000000, which does not fit in a 32-bit int.
    const Case cases[] = {
        {"debt due one second before", CariHareketTuru::borc, kNowMs - 1000, true},
        {"debt due a month before", CariHareketTuru::borc, kNowMs - 30LL * 86400000, true},
        {"debt due exactly now", CariHareketTuru::borc, kNowMs, false},
        {"debt due tomorrow", CariHareketTuru::borc, kNowMs + 86400000, false},
        {"debt without due date", CariHareketTuru::borc, std::nullopt, false},
        {"payment with a past due date", CariHareketTuru::odeme, kNowMs - 86400000, false},
    };
    for (const Case& c : cases) {
        CariHareket h(1, c.tur, 100, QString());
        h.dueDate = c.dueDate;
        EXPECT_EQ(h.isOverdue(kNow), c.overdue) << c.name;
        EXPECT_EQ(h.due().has_value(), c.dueDate.has_value()) << c.name;
    }
}

TEST(CariHareket, OverdueWithoutArgumentUsesTheClock)
{
    FakeClock clock(kNow);
    CariHareket h(1, CariHareketTuru::borc, 100, QString());
    h.dueDate = kNowMs - 1;
    EXPECT_TRUE(h.isOverdue());
    // Moving the clock back to one millisecond before the due date turns the same debt from
    // overdue to not overdue, so the clock is read at each call and the answer is not kept.
    clock.set(kNowMs - 2);
    EXPECT_FALSE(h.isOverdue());
}

TEST(CariHareket, ReadRules)
{
    // Type index 2 is outside the enumeration.
    EXPECT_THROW(readRecord<CariHareket>(QVariantMap{{"employeeId", 1}, {"tur", 2}}),
                 RecordRangeError);
    // The person is required.
    EXPECT_THROW(readRecord<CariHareket>(QVariantMap{{"tur", 0}, {"amount", 5}}), RecordTypeError);
    // The person alone is enough: the type falls back to index 0, and a missing creation time
    // reads as 0 rather than the current time.
    const CariHareket bare = readRecord<CariHareket>(QVariantMap{{"employeeId", 3}});
    EXPECT_EQ(bare.tur, CariHareketTuru::borc);
    EXPECT_EQ(bare.createdAt, 0);
    EXPECT_FALSE(bare.cashEntryId.has_value());
}

TEST(CariHareket, PaymentIsIndexOneAndRoundTrips)
{
    FakeClock clock(1700000000000);
    CariHareket h(5, CariHareketTuru::odeme, 400, QStringLiteral("Tahsilat"));
    h.dueDate = 1700100000000;
    h.cashEntryId = 9;
    h.faturaId = 2;
    const RecordMap m = h.toMap();
    EXPECT_EQ(m.value(u"tur").toLongLong(), 1);
    EXPECT_EQ(readRecord<CariHareket>(m), h);
    // The second trip passes through JSON text, where the due date in milliseconds has to come
    // back without losing digits.
    EXPECT_EQ(readRecord<CariHareket>(
                  QJsonDocument::fromJson(QJsonDocument(m.toJson()).toJson()).object()),
              h);
}

TEST(CekSenet, OverdueOnlyWhileInThePortfolio)
{
    struct Case {
        CekSenetDurumu status;
        qint64 dueDate;
        bool overdue;
    };
    const qint64 past = kNowMs - 86400000;
    const qint64 future = kNowMs + 86400000;
    // A past due date counts only while the status is portfoyde; collected, bounced and returned
    // papers are closed matters. The pair kNowMs - 1 and kNowMs pins the boundary to the
    // millisecond.
    const Case cases[] = {
        {CekSenetDurumu::portfoyde, past, true},     {CekSenetDurumu::portfoyde, kNowMs - 1, true},
        {CekSenetDurumu::portfoyde, future, false},  {CekSenetDurumu::portfoyde, kNowMs, false},
        {CekSenetDurumu::tahsilEdildi, past, false}, {CekSenetDurumu::karsiliksiz, past, false},
        {CekSenetDurumu::iadeEdildi, past, false},
    };
    for (const Case& c : cases) {
        CekSenet p(CekSenetYon::alinan, CekSenetTuru::cek, 1, 1000, c.dueDate, {}, {});
        p.status = c.status;
        // The offset from kNowMs is printed because it reads more easily than an absolute
        // timestamp when a case fails.
        EXPECT_EQ(p.isOverdue(kNow), c.overdue)
            << "status " << int(c.status) << " due " << c.dueDate - kNowMs;
    }
}

TEST(CekSenet, RowWithoutKindsIsAReceivedChequeInThePortfolio)
{
    const CekSenet p = readRecord<CekSenet>(
        QVariantMap{{"employeeId", 4}, {"amount", 500}, {"dueDate", 1700000000000LL}});
    EXPECT_EQ(p.yon, CekSenetYon::alinan);
    EXPECT_EQ(p.tur, CekSenetTuru::cek);
    EXPECT_EQ(p.status, CekSenetDurumu::portfoyde);
    EXPECT_EQ(p.durumLabel(), QStringLiteral("Portföyde"));
    // The statuses must stay below index 4; adding a fifth one would make this row readable and
    // the test would have to move on.
    EXPECT_THROW(readRecord<CekSenet>(QVariantMap{{"employeeId", 4}, {"status", 4}}),
                 RecordRangeError);
    EXPECT_THROW(readRecord<CekSenet>(QVariantMap{{"amount", 5}}), RecordTypeError);
}

// The same status, tahsilEdildi, reads as collected for a received paper and as paid for a given
// one, so the label cannot be chosen from the status alone.
TEST(CekSenet, LabelsFollowTheDirection)
{
    EXPECT_EQ(CekSenet::durumLabel(CekSenetDurumu::tahsilEdildi, CekSenetYon::alinan),
              QStringLiteral("Tahsil Edildi"));
    EXPECT_EQ(CekSenet::durumLabel(CekSenetDurumu::tahsilEdildi, CekSenetYon::verilen),
              QStringLiteral("Ödendi"));
    EXPECT_EQ(CekSenet::durumLabel(CekSenetDurumu::karsiliksiz, CekSenetYon::verilen),
              QStringLiteral("Karşılıksız"));
    EXPECT_EQ(CekSenet::durumLabel(CekSenetDurumu::iadeEdildi, CekSenetYon::alinan),
              QStringLiteral("İade Edildi"));
    EXPECT_EQ(CekSenet::turLabel(CekSenetTuru::senet), QStringLiteral("Senet"));
    EXPECT_EQ(CekSenet::yonLabel(CekSenetYon::verilen), QStringLiteral("Verilen"));
}

// A cash entry is due only when the paper is settled, a book is chosen and no entry is linked yet.
// The test meets these conditions one at a time, then links an entry to show that the same
// settlement is not posted twice.
TEST(CekSenet, SettlementEntryOnlyOnceWithABook)
{
    CekSenet p(CekSenetYon::verilen, CekSenetTuru::senet, 2, 750, kNowMs, {}, {});
    p.status = CekSenetDurumu::tahsilEdildi;
    EXPECT_FALSE(p.needsSettlementEntry());  // no book chosen
    p.bookId = 3;
    ASSERT_TRUE(p.needsSettlementEntry());
    const CashEntry paid = p.settlementEntry();
    EXPECT_EQ(paid.bookId, 3);
    EXPECT_EQ(paid.amount, 750);
    EXPECT_FALSE(paid.isIncome);
    EXPECT_EQ(paid.note, QStringLiteral("Çek/senet ödemesi"));
    EXPECT_EQ(paid.category, QStringLiteral("Çek/Senet"));
    // settlementEntry() builds its result from the current fields on each call, so switching the
    // direction turns the same 750 from an expense into income.
    p.yon = CekSenetYon::alinan;
    EXPECT_TRUE(p.settlementEntry().isIncome);
    EXPECT_EQ(p.settlementEntry().note, QStringLiteral("Çek/senet tahsilatı"));
    p.cashEntryId = 8;
    EXPECT_FALSE(p.needsSettlementEntry());
}

TEST(CariMutabakat, MethodLabelsAndMap)
{
    EXPECT_EQ(CariMutabakat::methodLabel(MutabakatYontemi::telefon), QStringLiteral("Telefon"));
    EXPECT_EQ(CariMutabakat::methodLabel(MutabakatYontemi::ePosta), QStringLiteral("E-posta"));
    EXPECT_EQ(CariMutabakat::methodLabel(MutabakatYontemi::yazili),
              QStringLiteral("Yazılı (imzalı)"));
    EXPECT_EQ(CariMutabakat::methodLabel(MutabakatYontemi::diger), QStringLiteral("Diğer"));

    FakeClock clock(1700000000000);
    // The negative balance checks that the sign survives the round trip.
    const CariMutabakat m(6, 1699000000000, -250.75, MutabakatYontemi::yazili,
                          QStringLiteral("İmzalı form"));
    const RecordMap map = m.toMap();
    // The written form has index 2, and that number is what saved rows contain.
    EXPECT_EQ(map.value(u"method").toLongLong(), 2);
    EXPECT_EQ(readRecord<CariMutabakat>(map), m);
    EXPECT_THROW(readRecord<CariMutabakat>(QVariantMap{{"date", 1}}), RecordTypeError);
}
