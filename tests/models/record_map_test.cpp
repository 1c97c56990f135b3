/*
 * Pins the exact JSON text that RecordMap writes, since the key order and number forms would be
 * lost in a comparison of parsed objects.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "models/record_map.h"

TEST(RecordMapJson, TextKeepsMapOrderAndTheRowEncodings)
{
    // The keys are deliberately not in alphabetical order, so sorted output would fail.
    RecordMap map;
    map.putInt(QStringLiteral("id"), std::optional<qint64>());
    map.putText(QStringLiteral("title"), QStringLiteral("\"Kat 2\"\nİskele\\"));
    map.putReal(QStringLiteral("amount"), 1500.0);
    map.putReal(QStringLiteral("rate"), 0.18);
    map.putInt(QStringLiteral("createdAt"), qint64(1700000000000));
    map.putBool(QStringLiteral("active"), true);
    map.putText(QStringLiteral("department"), std::optional<QString>());
    map.putList(QStringLiteral("aliases"), {QStringLiteral("A"), QStringLiteral("B")});

    const QByteArray text = map.toJsonText();
    // A whole real keeps its decimal as 1500.0, true becomes 1, absent values become null, and the
    // list is one text joined by a newline.
    EXPECT_EQ(text, QByteArray(R"({"id":null,"title":"\"Kat 2\"\nİskele\\","amount":1500.0,)"
                               R"("rate":0.18,"createdAt":1700000000000,"active":1,)"
                               R"("department":null,"aliases":"A\nB"})"));
    // The same values as the sorted QJsonObject form.
    EXPECT_EQ(QJsonDocument::fromJson(text).object(), map.toJson());
}

TEST(RecordMapJson, EmptyMapIsAnEmptyObject)
{
    EXPECT_EQ(RecordMap().toJsonText(), QByteArray("{}"));
}
