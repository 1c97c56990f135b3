/*
 * Checks two static helpers of ServerReply without starting a server or a database: the JSON text
 * written for a RecordMap, and the content type picked from an image path.
 */
#include <QJsonDocument>

#include <gtest/gtest.h>

#include "server/server_reply.h"

TEST(ServerReply, RecordJsonKeepsKeyOrderAndReadsBackAsTheMap)
{
    RecordMap map;
    map.insert(QStringLiteral("zeta"), qint64(1700000000123));
    map.insert(QStringLiteral("alpha"), QVariant());
    map.insert(QStringLiteral("amount"), 150.5);
    map.insert(QStringLiteral("tiny"), 0.1);
    map.insert(QStringLiteral("whole"), -40.0);
    map.insert(QStringLiteral("huge"), 1e21);
    map.insert(QStringLiteral("text"), QStringLiteral("\"Şirket\" \\ yol\n\tç\x01 😀"));
    map.insert(QStringLiteral("empty"), QString());
    map.insert(QStringLiteral("flag"), qint64(1));

    const QByteArray json = ServerReply::recordJson(map);
    // QJsonObject sorts its keys, so the parsed comparison below cannot see a wrong order. Only
    // this raw prefix shows "zeta" still ahead of "alpha".
    EXPECT_TRUE(json.startsWith(R"({"zeta":1700000000123,"alpha":null,"amount":150.5,)"))
        << json.constData();
    QJsonParseError error;
    const QJsonDocument back = QJsonDocument::fromJson(json, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.constData();
    EXPECT_EQ(back.object(), map.toJson());
}

TEST(ServerReply, ImageTypesByTheEndOfThePath)
{
    // Case is ignored and only the last ending counts: "a.png.gif" is no PNG and gets image/jpeg,
    // as "a.jpeg" does.
    const std::pair<const char*, const char*> cases[] = {
        {"a.png", "image/png"},   {"a.WEBP", "image/webp"}, {"a.Heic", "image/heic"},
        {"a.heif", "image/heic"}, {"a.jpeg", "image/jpeg"}, {"a.png.gif", "image/jpeg"}};
    for (const auto& [path, type] : cases) {
        EXPECT_EQ(ServerReply::imageType(QString::fromLatin1(path)), QByteArray(type)) << path;
    }
}
