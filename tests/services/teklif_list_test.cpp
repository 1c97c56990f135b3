/*
 * Checks what the quote list shows and exports: its sort orders, the colour and label of a status,
 * the words used for a customer, and the CSV. Sorting and labels are tested on plain values, and
 * csvRows is called directly for the number format. Only the export writes a file, so it alone
 * runs in a TestEnvironment, with a fixed time zone and clock that make the dates and the file
 * name predictable.
 */
#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>

#include "models/onay_talebi.h"
#include "services/teklif_list.h"
#include "support/fake_clock.h"
#include "support/file_fixture.h"
#include "support/local_time_zone.h"
#include "support/test_environment.h"

namespace {

// The id is set by hand because idsSorted dereferences it for each quote.
Teklif quote(qint64 id, qint64 customer, double amount, qint64 date, qint64 createdAt,
             TeklifDurumu status = TeklifDurumu::beklemede)
{
    Teklif t(customer, amount, date);
    t.id = id;
    t.createdAt = createdAt;
    t.status = status;
    return t;
}

// Takes the list by value, so one set of quotes can be sorted several ways. The comparison has to
// be a strict ordering, as std::stable_sort requires: before must return false for two equal
// quotes.
QList<qint64> idsSorted(QList<Teklif> quotes, int sort)
{
    std::stable_sort(quotes.begin(), quotes.end(), [sort](const Teklif& a, const Teklif& b) {
        return TeklifList::before(a, b, sort);
    });
    QList<qint64> ids;
    for (const Teklif& t : quotes) {
        ids.append(*t.id);
    }
    return ids;
}

TEST(TeklifListTest, EachSortPutsItsLargestKeyFirst)
{
    // id: date, amount, createdAt all ordered differently.
    const QList<Teklif> quotes{quote(1, 1, 500, 300, 10), quote(2, 1, 900, 100, 30),
                               quote(3, 1, 100, 200, 20)};
    EXPECT_EQ(TeklifList::sortLabels().size(), 3);
    EXPECT_EQ(idsSorted(quotes, TeklifList::byDate), (QList<qint64>{1, 3, 2}));
    EXPECT_EQ(idsSorted(quotes, TeklifList::byAmount), (QList<qint64>{2, 1, 3}));
    EXPECT_EQ(idsSorted(quotes, TeklifList::byCreated), (QList<qint64>{2, 3, 1}));
}

TEST(TeklifListTest, StatusColourAndLabelGoByIndexAlone)
{
    const QColor amber(0xFF, 0x8F, 0x00);
    const QColor green(0x38, 0x8E, 0x3C);
    const QColor red(0xF4, 0x43, 0x36);
    // Indexes below the range fall to the waiting look and those above it to the rejected one, so
    // -1 acts like 0 and 7 like 2.
    const struct {
        int index;
        QColor color;
        const char* label;
    } cases[] = {{-1, amber, "Beklemede"},
                 {0, amber, "Beklemede"},
                 {1, green, "Kabul Edildi"},
                 {2, red, "Reddedildi"},
                 {7, red, "Reddedildi"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TeklifList::statusColor(c.index), c.color) << c.index;
        EXPECT_EQ(TeklifList::statusLabel(c.index), QString::fromUtf8(c.label)) << c.index;
    }
    EXPECT_EQ(teklifDurumuColor(TeklifDurumu::kabulEdildi), green);
    // Another three-valued status takes the same colours.
    EXPECT_EQ(teklifDurumuColor(OnayDurumu::reddedildi), red);
}

TEST(TeklifListTest, AnUnknownCustomerHasItsOwnWordEverywhere)
{
    const Employee ayse(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri"));
    EXPECT_EQ(TeklifList::pdfCustomer(ayse), QStringLiteral("Ayşe Yılmaz"));
    EXPECT_EQ(TeklifList::proposedProjectName(ayse), QStringLiteral("Ayşe Yılmaz Projesi"));
    EXPECT_EQ(TeklifList::pdfCustomer(std::nullopt), QStringLiteral("Müşteri"));
    // The PDF falls back to a general word, but a project name gets no made-up start: it stays
    // empty.
    EXPECT_EQ(TeklifList::proposedProjectName(std::nullopt), QString());
}

// The CSV's one number form: kuruş after a decimal comma, no grouping, as a Turkish
// spreadsheet writes them.
TEST(TeklifListTest, CsvAmountsAreKurusWithADecimalCommaAndNoGrouping)
{
    // Sums are rounded to two places before printing: 0.1 + 0.2 gives 0,30, the half kuruş in
    // 15.255 goes up to 15,26, and -0.0001 becomes 0,00 without a minus sign.
    const struct {
        double amount;
        const char* text;
    } cases[] = {{1234.5, "1234,50"}, {1500, "1500,00"}, {0.1 + 0.2, "0,30"},
                 {12.34567, "12,35"}, {999, "999,00"},   {1234567.25, "1234567,25"},
                 {15.255, "15,26"},   {-0.0001, "0,00"}, {8710, "8710,00"}};
    for (const auto& c : cases) {
        const QList<QStringList> rows =
            TeklifList::csvRows({Teklif(1, c.amount, 0)}, [](qint64) { return QString(); });
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().value(1), QString::fromUtf8(c.text)) << c.amount;
    }
}

class TeklifCsvTest : public TestEnvironment {
protected:
    // Held as a member so that the zone is in force before the test body builds its local
    // QDateTime values.
    LocalTimeZone m_zone{"Europe/Istanbul"};
};

TEST_F(TeklifCsvTest, WritesTheLoadedOrderWithAMarkAndTheHeader)
{
    // The export puts the clock's milliseconds into the file name.
    const FakeClock clock(1709280000000);
    const qint64 march5 = QDateTime(QDate(2024, 3, 5), QTime(10, 0)).toMSecsSinceEpoch();
    const qint64 jan2 = QDateTime(QDate(2024, 1, 2), QTime(0, 0)).toMSecsSinceEpoch();
    const QList<Teklif> quotes{quote(1, 7, 1234.5, march5, 1),
                               quote(2, 99, 80, jan2, 2, TeklifDurumu::reddedildi)};
    // Customer 99 is not in the map of names, so the second row starts with an empty cell.
    const QString path = TeklifList::exportCsv(quotes, {{7, QStringLiteral("Ayşe Yılmaz")}});
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Orvanta_Teklifler_1709280000000.csv")))
        << path.toStdString();
    // The file opens with the UTF-8 byte order mark. Cells are split by semicolons, which leaves
    // the comma free for the decimals.
    EXPECT_EQ(FileFixture::read(path), QByteArray("\xEF\xBB\xBF"
                                                  "Müşteri;Tutar;Tarih;Durum\n"
                                                  "Ayşe Yılmaz;1234,50;05.03.2024;Beklemede\n"
                                                  ";80,00;02.01.2024;Reddedildi\n"));
}

}  // namespace
