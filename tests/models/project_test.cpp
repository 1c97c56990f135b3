/*
 * Checks how Project and PozKalemi records are read from rows, written to maps and read back. Rows
 * go through readRecord, and a record built in code must equal what is read from its own toMap
 * output, for Project by way of JSON text. A table covers the status labels and which statuses
 * count as live.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "models/poz_kalemi.h"
#include "models/project.h"
#include "support/fake_clock.h"

TEST(Project, RowFromBeforeMarginAndRemindersReadsThemAbsentAndWritesNull)
{
    // Status index 1 must read as beklemede, and the four keys left out of the row must read as
    // empty, not as zero.
    const Project p = readRecord<Project>(
        QVariantMap{{"id", 2}, {"name", "Villa"}, {"customerId", 5}, {"status", 1}});
    EXPECT_EQ(p.status, ProjectStatus::beklemede);
    EXPECT_FALSE(p.karMarjiYuzde.has_value());
    EXPECT_FALSE(p.kdvYuzde.has_value());
    EXPECT_FALSE(p.hatirlatmaGunOnce.has_value());
    EXPECT_FALSE(p.tahsilatUyariGunEsigi.has_value());
    const RecordMap map = p.toMap();
    // contains is checked beside isNull, so a key dropped from the map fails even if value gives
    // null for it.
    for (const char* key :
         {"karMarjiYuzde", "kdvYuzde", "hatirlatmaGunOnce", "tahsilatUyariGunEsigi"}) {
        EXPECT_TRUE(map.contains(QLatin1StringView(key))) << key;
        EXPECT_TRUE(map.value(QLatin1StringView(key)).isNull()) << key;
    }
}

TEST(Project, ZeroDaysStaysZeroAndIntegerVatReadsAsReal)
{
    // A stored 0 is a value and must not turn into an absent one, while a null customerId must
    // read as absent.
    const Project p = readRecord<Project>(
        QVariantMap{{"hatirlatmaGunOnce", 0}, {"kdvYuzde", 18}, {"customerId", QVariant()}});
    EXPECT_EQ(p.hatirlatmaGunOnce, 0);
    EXPECT_EQ(p.kdvYuzde, 18.0);
    EXPECT_FALSE(p.customerId.has_value());
}

TEST(Project, StatusOutsideTheFourValuesIsARangeError)
{
    EXPECT_THROW(readRecord<Project>(QVariantMap{{"status", 4}}), RecordRangeError);
}

TEST(Project, NewProjectDefaultsAndRoundTrip)
{
    // The fake clock has to exist before the Project, whose constructor takes createdAt from it.
    FakeClock clock(1700000000000);
    Project p(QStringLiteral("Ali Yılmaz Projesi"), 7);
    EXPECT_EQ(p.status, ProjectStatus::aktif);
    EXPECT_EQ(p.createdAt, 1700000000000);
    const RecordMap map = p.toMap();
    p.karMarjiYuzde = 12.5;
    p.tahsilatUyariGunEsigi = 14;
    const QByteArray wire = QJsonDocument(p.toMap().toJson()).toJson();
    EXPECT_EQ(readRecord<Project>(QJsonDocument::fromJson(wire).object()), p);
}

TEST(Project, LiveStatusesAndLabels)
{
    const struct {
        ProjectStatus status;
        const char* label;
        bool live;
    } cases[] = {{ProjectStatus::aktif, "Aktif", true},
                 {ProjectStatus::beklemede, "Beklemede", true},
                 {ProjectStatus::tamamlandi, "Tamamlandı", false},
                 {ProjectStatus::iptal, "İptal", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(projectStatusLabel(c.status), QString::fromUtf8(c.label)) << c.label;
        EXPECT_EQ(isLiveProjectStatus(c.status), c.live) << c.label;
    }
}

TEST(PozKalemi, MissingProjectIsRefusedAndMapRoundTrips)
{
    // An absent project is a type error, unlike an out-of-range index such as status 4 above,
    // which is a range error.
    EXPECT_THROW(readRecord<PozKalemi>(QVariantMap{{"sira", 1}}), RecordTypeError);
    PozKalemi p(3, 1, QStringLiteral("Sıva"), QStringLiteral("m²"), 3, 150);
    EXPECT_EQ(p.kod, QString());
    EXPECT_EQ(readRecord<PozKalemi>(p.toMap()), p);
}
