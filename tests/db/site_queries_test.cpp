/*
 * Runs site reports, contracts and purchase requests through the site queries and reads them back
 * after each kind of write. The tests rely on the order of the lists: the newest date comes first,
 * so rows are stored with chosen dates and compared with whole lists. The ids come from the
 * inserts, and later updates and deletions use them to find their rows.
 */
#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "support/change_recorder.h"
#include "support/test_environment.h"

class SiteQueriesTest : public TestEnvironment {
protected:
    SiteQueries& site() { return DatabaseHelper::instance().site(); }

    // Stores a report that differs from the others in name and date alone, and returns the new
    // row's id.
    qint64 report(const QString& siteName, qint64 date)
    {
        return site().insertSiteReport(
            SiteReport(siteName, date, QStringLiteral("Güneşli"), {QStringLiteral("Ali")}, {}));
    }
};

TEST_F(SiteQueriesTest, SiteNamesByLatestReport)
{
    EXPECT_TRUE(site().getSiteNames().isEmpty());
    const struct {
        const char* site;
        qint64 date;
    } reports[] = {
        {"A", 20240303}, {"B", 20240302}, {"A", 20240301},
        {"", 20240305},  {"a", 20240228}, {"A ", 20240227},  // other names: case and blanks count
    };
    // A's later row, 20240301, must not pull it behind B: its latest date, 20240303, decides. The
    // empty name has the newest date of the table, 20240305, and still must not appear in the
    // list.
    for (const auto& r : reports)
        report(QString::fromUtf8(r.site), r.date);
    EXPECT_EQ(site().getSiteNames(), (QStringList{"A", "B", "a", "A "}));
}

TEST_F(SiteQueriesTest, ReportsNewestFirstWithTheHigherIdFirstOnOneDay)
{
    const qint64 older = report(QStringLiteral("A"), 1000);
    const qint64 first = report(QStringLiteral("A"), 2000);
    const qint64 second = report(QStringLiteral("B"), 2000);
    QList<qint64> ids;
    for (const SiteReport& r : site().getSiteReports())
        ids.append(*r.id);
    EXPECT_EQ(ids, (QList<qint64>{second, first, older}));

    // The insert hands back only the id: the caller sets it before an update.
    std::optional<SiteReport> stored = site().getSiteReport(first);
    ASSERT_TRUE(stored.has_value());
    stored->photos = {QStringLiteral("/foto/1.jpg"), QStringLiteral("/foto/2.jpg")};
    stored->latitude = 41.01;
    site().updateSiteReport(*stored);
    // Whole records are compared, so a field lost on the way in or out fails here, as does a
    // missing row.
    EXPECT_EQ(site().getSiteReport(first), stored);
    site().deleteSiteReport(first);
    EXPECT_FALSE(site().getSiteReport(first).has_value());
    EXPECT_EQ(site().getSiteReports().size(), 2);
}

TEST_F(SiteQueriesTest, ContractsAndPurchaseRequestsAreStoredUpdatedAndDeleted)
{
    // Created before the first write so that it hears them all. Contracts and purchase requests
    // each make two inserts, one update and one deletion, which gives the 8 announcements expected
    // at the end.
    const ChangeRecorder recorder;
    Sozlesme older(QStringLiteral("Kira"), SozlesmeTuru::kira);
    older.startDate = 1000;
    older = site().insertSozlesme(older);
    Sozlesme newer(QStringLiteral("Bakım"), SozlesmeTuru::bakim);
    newer.startDate = 2000;
    newer = site().insertSozlesme(newer);
    EXPECT_EQ(site().getSozlesmeler(), (QList<Sozlesme>{newer, older}));
    older.renewalDate = 5000;
    site().updateSozlesme(older);
    EXPECT_EQ(site().getSozlesmeler().last(), older);
    site().deleteSozlesme(*newer.id);
    EXPECT_EQ(site().getSozlesmeler(), QList<Sozlesme>{older});

    SatinAlmaTalebi first(QStringLiteral("Demir"), 2, QStringLiteral("t"));
    first.createdAt = 1000;
    first = site().insertSatinAlmaTalebi(first);
    SatinAlmaTalebi second(QStringLiteral("Çimento"), 50, QStringLiteral("torba"));
    second.createdAt = 2000;
    second = site().insertSatinAlmaTalebi(second);
    EXPECT_EQ(site().getSatinAlmaTalepleri(), (QList<SatinAlmaTalebi>{second, first}));
    first.durum = SatinAlmaDurumu::siparis;
    first.unitPrice = 21500;
    site().updateSatinAlmaTalebi(first);
    site().deleteSatinAlmaTalebi(*second.id);
    EXPECT_EQ(site().getSatinAlmaTalepleri(), QList<SatinAlmaTalebi>{first});

    // Every write was announced once.
    EXPECT_EQ(recorder.announcements().size(), 8);
}
