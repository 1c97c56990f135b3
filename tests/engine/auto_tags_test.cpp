/*
 * Checks the tags AutoTags::tagsFor() derives from a document record: its type, a year, then
 * topics found in title and text. Each case builds one DocumentRecord and compares the whole list,
 * so order and duplicates count too.
 */
#include <gtest/gtest.h>

#include "engine/auto_tags.h"

namespace {

// Local midnight: east of Greenwich, 1 January 00:00 is still December in UTC, so a year read in
// UTC would be wrong there.
qint64 localMs(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0)).toMSecsSinceEpoch();
}

}  // namespace

TEST(AutoTags, TypeYearAndTopicsOnceEachInOrder)
{
    struct Case {
        const char* what;
        const char* type;
        const char* title;
        const char* text;
        std::optional<qint64> documentDate;
        qint64 createdAt;
        QStringList tags;
    };
    // Topics keep a fixed order, not that of the text: Teklif precedes KKD though KKD is in the
    // title. A topic equal to the type is not repeated, and Belirsiz or an empty type gives no
    // tag.
    const Case cases[] = {
        {"invoice",
         "Fatura",
         "Ahmet — fatura.pdf",
         "E-FATURA no 12",
         localMs(2025, 3, 1),
         localMs(2026, 1, 1),
         {"Fatura", "2025"}},
        {"unknown type, year of import",
         "Belirsiz",
         "tarama",
         "",
         std::nullopt,
         localMs(2024, 12, 31),
         {"2024"}},
        {"empty type", "", "x", "", std::nullopt, localMs(2023, 1, 1), {"2023"}},
        {"topics from text and title",
         "İSG Eğitimi",
         "Yüksekte Çalışma Sertifikası",
         "İş Güvenliği eğitimi, ilk yardım ve risk",
         localMs(2025, 5, 5),
         0,
         {"İSG Eğitimi", "2025", "Yüksekte Çalışma", "Sertifika", "Eğitim", "Risk", "İSG",
          "İlk Yardım"}},
        {"KKD and contract",
         "Sözleşme",
         "KKD teslim",
         "sözleşme ve teklif",
         localMs(2022, 7, 7),
         0,
         {"Sözleşme", "2022", "Teklif", "KKD"}},
    };
    for (const Case& c : cases) {
        DocumentRecord d(QString::fromUtf8(c.title), QStringLiteral("/x.pdf"),
                         QString::fromUtf8(c.type), QStringLiteral("x.pdf"),
                         QString::fromUtf8(c.text), 1, c.documentDate);
        // The year falls back on this when there is no document date.
        d.createdAt = c.createdAt;
        EXPECT_EQ(AutoTags::tagsFor(d), c.tags) << c.what;
    }
}
