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
    EXPECT_TRUE(map.value("hasCash").isBool());
    EXPECT_EQ(ProjectFinancials::fromMap(map), empty);
}

TEST(ProjectFinancials, WholeNumbersReadAsReals)
{
    const ProjectFinancials f = ProjectFinancials::fromMap(
        QJsonDocument::fromJson(
            R"({"income": 1500, "expense": 20.5, "cariBalance": -3, "hasCash": true,
            "hasCari": true, "costByCategory": {"Malzeme": 20, "İşçilik": 0.5}})")
            .object());
    EXPECT_EQ(f.income, 1500.0);
    EXPECT_EQ(f.cariBalance, -3.0);
    EXPECT_EQ(f.costOf(QStringLiteral("Malzeme")), 20.0);
    EXPECT_EQ(f.costOf(QStringLiteral("İşçilik")), 0.5);
    EXPECT_EQ(f.costOf(QStringLiteral("Yok")), 0.0);
}

TEST(ProjectFinancials, MalformedRepliesFailToRead)
{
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
