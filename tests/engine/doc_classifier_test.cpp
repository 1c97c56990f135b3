/*
 * Tests how a document's text is turned into a type, a date and an expiry. Date search and month
 * arithmetic are checked by themselves first, then classify(), which combines them with the
 * categories in CategoryStore. Days beyond the end of a month carry over into the next one
 * throughout, so the expected dates can look shifted.
 */
#include <gtest/gtest.h>

#include "engine/category_store.h"
#include "engine/doc_classifier.h"
#include "support/test_environment.h"

namespace {

// Local time, as findDate() also returns it.
QDateTime midnight(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

}  // namespace

TEST(DocClassifier, FindsDates)
{
    struct Case {
        const char* text;
        QDate date;  // invalid: none
    };
    // "31.04.2025" becomes 1 May, since April has 30 days, and "123.04.2025" is read from its
    // second digit. "12/31/2024" gives nothing because 31 is no month, but the search goes on to a
    // later date. 2030 is refused in the numeric form and accepted with a month name.
    const Case cases[] = {
        {"Tarih: 5.3.2025", QDate(2025, 3, 5)},
        {"31.04.2025", QDate(2025, 5, 1)},
        {"29/02/2025 düzenlendi", QDate(2025, 3, 1)},
        {"ref 123.04.2025", QDate(2025, 4, 23)},
        {"07-11-2023 tarihli", QDate(2023, 11, 7)},
        {"01.02.20251", QDate(2025, 2, 1)},
        {"12/31/2024", QDate()},
        {"12/31/2024 sonra 15 Şubat 2026", QDate(2026, 2, 15)},
        {"1.1.1999 ve 01.01.2030", QDate()},
        {"15 Şubat 2026", QDate(2026, 2, 15)},
        {"3 Mart 1999 ... 10 Nisan 2024", QDate(2024, 4, 10)},
        {"5 AĞUSTOS 2024", QDate(2024, 8, 5)},
        {"1 Eylül 2030", QDate(2030, 9, 1)},
        {"31 Şubat 2025", QDate(2025, 3, 3)},
        {"32 Mart 2025 ve 2 Aralık 2025", QDate(2025, 12, 2)},
        {"20 adet 2024 yılı", QDate()},
        {"Mart 2025", QDate()},
        {"", QDate()},
    };
    for (const Case& c : cases) {
        const auto found = DocClassifier::findDate(QString::fromUtf8(c.text));
        if (c.date.isValid()) {
            // Asserted so that the lines below do not dereference an empty result.
            ASSERT_TRUE(found.has_value()) << c.text;
            EXPECT_EQ(*found, midnight(c.date.year(), c.date.month(), c.date.day())) << c.text;
            EXPECT_EQ(found->timeSpec(), Qt::LocalTime) << c.text;
        } else {
            EXPECT_FALSE(found.has_value()) << c.text;
        }
    }
}

// 31 August plus 6 months is 31 February 2025, which has 28 days, so 3 days carry over to 3 March.
// QDate::addMonths would stop at 28 February instead.
TEST(DocClassifier, AddsMonthsCarryingDaysAndYears)
{
    struct Case {
        QDate from;
        int months;
        QDate to;
    };
    const Case cases[] = {
        {QDate(2024, 8, 31), 6, QDate(2025, 3, 3)},  {QDate(2024, 2, 29), 12, QDate(2025, 3, 1)},
        {QDate(2024, 1, 31), 1, QDate(2024, 3, 2)},  {QDate(2024, 11, 15), 14, QDate(2026, 1, 15)},
        {QDate(2024, 5, 10), 0, QDate(2024, 5, 10)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DocClassifier::addMonthsCarrying(c.from, c.months), c.to)
            << c.from.toString(Qt::ISODate).toStdString() << " + " << c.months;
    }
}

class DocClassifierTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // classify() depends on the stored categories, so each test starts from the built-in ones.
        CategoryStore::resetToBuiltIns();
    }
};

// An expiry needs both a date and a type that has a validity: 29.02.2024 plus a year carries to
// 01.03.2025, while an invoice, or an examination without a date, gets none. An unrecognised text
// keeps its date.
TEST_F(DocClassifierTest, ClassifiesTypeDateAndExpiry)
{
    struct Case {
        const char* text;
        const char* type;
        QDate date;
        QDate expiry;
    };
    const Case cases[] = {
        {"Periyodik Muayene Formu  Tarih: 29.02.2024", "Periyodik Muayene", QDate(2024, 2, 29),
         QDate(2025, 3, 1)},
        {"Temel İSG eğitimi 31 Ağustos 2024", "İSG Eğitimi", QDate(2024, 8, 31),
         QDate(2025, 8, 31)},
        {"E-fatura 12.06.2025", "Fatura", QDate(2025, 6, 12), QDate()},
        {"Periyodik muayene, tarih yok", "Periyodik Muayene", QDate(), QDate()},
        {"Açıklamasız belge 01.01.2025", "Belirsiz", QDate(2025, 1, 1), QDate()},
    };
    for (const Case& c : cases) {
        const DocClassification result = DocClassifier::classify(QString::fromUtf8(c.text));
        EXPECT_EQ(result.type, QString::fromUtf8(c.type)) << c.text;
        EXPECT_EQ(result.documentDate.has_value(), c.date.isValid()) << c.text;
        // A difference in presence is already reported above; this guard only avoids reading an
        // empty optional.
        if (c.date.isValid() && result.documentDate) {
            EXPECT_EQ(result.documentDate->date(), c.date) << c.text;
        }
        EXPECT_EQ(result.expiryDate.has_value(), c.expiry.isValid()) << c.text;
        if (c.expiry.isValid() && result.expiryDate) {
            EXPECT_EQ(*result.expiryDate,
                      midnight(c.expiry.year(), c.expiry.month(), c.expiry.day()))
                << c.text;
        }
    }
}
