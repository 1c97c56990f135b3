#include <gtest/gtest.h>

#include "providers/daily_summary_service.h"

namespace {

const QDateTime kNow(QDate(2025, 3, 31), QTime(10, 0));

Employee worker()
{
    return Employee(QStringLiteral("Ali"), QStringLiteral("calisan"));
}

AttendanceEntry row(AttendanceStatus status)
{
    AttendanceEntry e;
    e.employeeId = 1;
    e.ymd = 20250331;
    e.status = status;
    return e;
}

CashEntry cash(double amount, bool income)
{
    CashEntry e;
    e.amount = amount;
    e.isIncome = income;
    return e;
}

}  // namespace

TEST(DailySummaryText, ThreeWorkersTwoRowsAndEqualMoneyInAndOut)
{
    const QString text = DailySummaryService::buildText(
        QStringLiteral("  Yıldız İnşaat "), kNow, 1, 2, {TaskItem{}}, {TaskItem{}, TaskItem{}},
        {row(AttendanceStatus::tamGun), row(AttendanceStatus::izinli)},
        {cash(1250.5, true), cash(1000, false), cash(250.5, false)},
        {worker(), worker(), worker()});
    EXPECT_EQ(text, QStringLiteral(
                        "📋 Orvanta Günlük Özet — 31 Mart 2025\n"
                        "Yıldız İnşaat\n"
                        "\n"
                        "👷 Puantaj: 2 kişi işlendi (1 tam gün, 1 izinli) · 1 kişi henüz işlenmedi\n"
                        "💰 Kasa: +₺1.250,50 gelir, \u2212₺1.250,50 gider (net +₺0,00)\n"
                        "📅 Ajanda: bugün 1 görev tamamlandı, 2 görev bekliyor\n"
                        "📄 Belgeler: 1 belgenin süresi doldu, 2 belge yakında dolacak\n"
                        "\n"
                        "Orvanta ile oluşturuldu"));
}

TEST(DailySummaryText, QuietDayWithoutWorkersOrCompany)
{
    const QString text = DailySummaryService::buildText(QStringLiteral("   "), kNow, 0, 0, {}, {},
                                                        {row(AttendanceStatus::gelmedi)}, {}, {});
    EXPECT_EQ(text, QStringLiteral("📋 Orvanta Günlük Özet — 31 Mart 2025\n"
                                   "\n"
                                   "💰 Kasa: bugün hareket yok\n"
                                   "\n"
                                   "Orvanta ile oluşturuldu"));
}

TEST(DailySummaryText, NobodyEnteredYetAndMoreRowsThanWorkersAndANegativeNet)
{
    const QString waiting = DailySummaryService::buildText(
        {}, kNow, 0, 0, {}, {}, {}, {cash(100, false)}, {worker(), worker()});
    EXPECT_TRUE(waiting.contains(
        QStringLiteral("👷 Puantaj: bugün henüz kimse işlenmedi (2 çalışan bekliyor)\n")));
    EXPECT_TRUE(waiting.contains(
        QStringLiteral("💰 Kasa: +₺0,00 gelir, \u2212₺100,00 gider (net -₺100,00)\n")));

    const QString surplus = DailySummaryService::buildText(
        {}, kNow, 0, 0, {}, {},
        {row(AttendanceStatus::raporlu), row(AttendanceStatus::resmiTatil),
         row(AttendanceStatus::raporlu)},
        {}, {worker()});
    EXPECT_TRUE(
        surplus.contains(QStringLiteral("👷 Puantaj: 3 kişi işlendi (2 raporlu, 1 resmi tatil)\n")));
}

TEST(DailySummaryText, StatusWordsAreLowerCaseWithAPlainI)
{
    EXPECT_EQ(DailySummaryService::statusWord(AttendanceStatus::izinli), QStringLiteral("izinli"));
    EXPECT_EQ(DailySummaryService::statusWord(AttendanceStatus::haftaTatili),
              QStringLiteral("hafta tatili"));
    EXPECT_EQ(DailySummaryService::statusWord(AttendanceStatus::yarimGun),
              QStringLiteral("yarım gün"));
}
