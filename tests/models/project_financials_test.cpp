/*
 * Checks the financial summary of a project as it travels in JSON. ProjectFinancials turns itself
 * into a QJsonObject with toMap or into exact text with toJsonText, and fromMap reads an object
 * back. Reading is strict, with no defaults for missing fields, while a whole number is accepted
 * wherever a real is expected.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "models/project_financials.h"
#include "utils/app_error.h"

TEST(ProjectFinancials, EmptyProjectMapAndBack)
{
    const ProjectFinancials empty(0, 0, 0, false, false, {});
    const QJsonObject map = empty.toMap();
    EXPECT_EQ(map, QJsonDocument::fromJson(R"({"income": 0.0, "expense": 0.0,
        "cariBalance": 0.0, "hasCash": false, "hasCari": false, "costByCategory": {}})")
                       .object());
    // The flags are true JSON booleans here, unlike record columns, which hold 0 or 1.
    EXPECT_TRUE(map.value("hasCash").isBool());
    EXPECT_EQ(ProjectFinancials::fromMap(map), empty);
}

TEST(ProjectFinancials, WholeNumbersReadAsReals)
{
    // JSON writers may drop the fraction of a whole number, so 1500 and -3 must read as 1500.0 and
    // -3.0.
    const ProjectFinancials f = ProjectFinancials::fromMap(
        QJsonDocument::fromJson(
            R"({"income": 1500, "expense": 20.5, "cariBalance": -3, "hasCash": true,
            "hasCari": true, "costByCategory": {"Malzeme": 20, "İşçilik": 0.5}})")
            .object());
    EXPECT_EQ(f.income, 1500.0);
    EXPECT_EQ(f.cariBalance, -3.0);
    EXPECT_EQ(f.costOf(QStringLiteral("Malzeme")), 20.0);
    EXPECT_EQ(f.costOf(QStringLiteral("İşçilik")), 0.5);
    // Asking for a category without any cost gives 0 and no error.
    EXPECT_EQ(f.costOf(QStringLiteral("Yok")), 0.0);
}

TEST(ProjectFinancials, MalformedRepliesFailToRead)
{
    // Each reply breaks one thing: hasCari missing, income as text, hasCash as a number, the costs
    // as an array, a single cost as text, and income missing. A defaulted field would pass off a
    // damaged reply as a project with zero income.
    const char* replies[] = {
        R"({"income": 1, "expense": 0, "cariBalance": 0, "hasCash": false,
            "costByCategory": {}})",
        R"({"income": "1", "expense": 0, "cariBalance": 0, "hasCash": false, "hasCari": false,
            "costByCategory": {}})",
        R"({"income": 1, "expense": 0, "cariBalance": 0, "hasCash": 0, "hasCari": false,
            "costByCategory": {}})",
        R"({"income": 1, "expense": 0, "cariBalance": 0, "hasCash": false, "hasCari": false,
            "costByCategory": []})",
        R"({"income": 1, "expense": 0, "cariBalance": 0, "hasCash": false, "hasCari": false,
            "costByCategory": {"Malzeme": "5"}})",
        R"({"expense": 0, "cariBalance": 0, "hasCash": false, "hasCari": false,
            "costByCategory": {}})",
    };
    for (const char* reply : replies) {
        EXPECT_THROW(ProjectFinancials::fromMap(QJsonDocument::fromJson(reply).object()),
                     RecordTypeError)
            << reply;
    }
}

TEST(ProjectFinancials, JsonTextKeepsFieldAndCategoryOrder)
{
    // Compared as bytes because QJsonDocument would sort the keys and write 0.0 as 0, and neither
    // would show once the text is parsed.
    EXPECT_EQ(ProjectFinancials(0, 0, 0, false, false, {}).toJsonText(),
              QByteArray(R"({"income":0.0,"expense":0.0,"cariBalance":0.0,"hasCash":false,)"
                         R"("hasCari":false,"costByCategory":{}})"));

    // Categories stay in the order of their first expense, not sorted by name.
    const ProjectFinancials f(1500, 320.5, -75, true, true,
                              {{QStringLiteral("Malzeme"), 300},
                               {QStringLiteral("İşçilik"), 20.5},
                               {QStringLiteral("Akaryakıt \"Şantiye\""), 0}});
    // Whole amounts keep their .0, quotes inside a category name are escaped, letters outside
    // ASCII stay as UTF-8, and a category with cost 0 is still written.
    const QByteArray text = f.toJsonText();
    EXPECT_EQ(text, QByteArray(R"({"income":1500.0,"expense":320.5,"cariBalance":-75.0,)"
                               R"("hasCash":true,"hasCari":true,"costByCategory":{"Malzeme":300.0,)"
                               R"("İşçilik":20.5,"Akaryakıt \"Şantiye\"":0.0}})"));
    const QJsonObject object = QJsonDocument::fromJson(text).object();
    // Parsing sorts the keys, so from here on values are looked up by name and the category order
    // no longer counts.
    EXPECT_EQ(object, f.toMap());
    const ProjectFinancials back = ProjectFinancials::fromMap(object);
    EXPECT_EQ(back.income, f.income);
    EXPECT_EQ(back.costOf(QStringLiteral("İşçilik")), 20.5);
}
