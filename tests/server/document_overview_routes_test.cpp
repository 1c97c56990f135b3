/*
 * Compares the JSON of the due, overview and glance routes with what DocumentQueries returns when
 * asked directly. SetUp stores nine documents, two of them trashed, and logs in three accounts
 * whose tokens the tests send. The first test turns each answer back into records or facts and
 * matches it with the local reads, then repeats the main results as literal values. The second
 * covers moments that do not parse, other path shapes and methods, an unknown token and type names
 * with SQL in them. The literals are worked out from the rows in SetUp, so a changed row changes
 * them too.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

#include "db/database_helper.h"
#include "models/due_document.h"
#include "server/server_fixture.h"

namespace {

// A day is 86'400'000 ms. The 64-bit type matters for the multiples: 400 * kDayMs is
// 34'560'000'000, past the range of a 32-bit int.
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
// A fixed moment, sent to the server in the path, so that the expected counts do not depend on the
// clock.
constexpr qint64 kNow = 1'780'000'000'000;

const QString kTraining = QStringLiteral("İSG Eğitimi");
// The slash and the blanks must be percent-encoded for this type to travel as one path segment.
const QString kEscaped = QStringLiteral("Yüksekte Çalışma / Kişisel");

// Makes a type fit one path segment: a slash becomes %2F, a blank %20, and İ its two UTF-8 bytes
// %C4%B0. The result is plain ASCII, so fromLatin1 loses nothing.
QString encoded(const QString& type)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(type));
}

// Keeps the order of the array, so comparing the result with a local read checks the order of the
// answer as well.
QList<DueDocument> dueOf(const QJsonArray& items)
{
    QList<DueDocument> documents;
    for (const QJsonValue& item : items) {
        documents.append(readRecord<DueDocument>(item.toObject()));
    }
    return documents;
}

using Fact = std::tuple<std::optional<qint64>, QString, std::optional<qint64>>;

// Turns the route's facts into tuples that compare with those of the other overload. Sorting goes
// by person, then type, then expiry, with an empty optional before any value; pass false where the
// order itself is under test.
QList<Fact> factsOf(const QJsonArray& items, bool sorted = true)
{
    QList<Fact> facts;
    for (const QJsonValue& item : items) {
        const QJsonObject object = item.toObject();
        // keys() comes back sorted, so this pins the exact set of names whatever their order in
        // the body. EXPECT is needed here because ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_EQ(object.keys(), (QStringList{"docType", "employeeId", "expiryDate"}));
        const QJsonValue person = object.value(QLatin1String("employeeId"));
        const QJsonValue expiry = object.value(QLatin1String("expiryDate"));
        // JSON null becomes an empty optional, not 0. A missing key is undefined rather than null
        // and would read as 0, which the check of the keys reports. toInteger keeps the full 64
        // bits that these moments need.
        facts.append({person.isNull() ? std::nullopt : std::optional(person.toInteger()),
                      object.value(QLatin1String("docType")).toString(),
                      expiry.isNull() ? std::nullopt : std::optional(expiry.toInteger())});
    }
    if (sorted) {
        std::sort(facts.begin(), facts.end());
    }
    return facts;
}

// Brings the local read into the same tuples, so that both sides are sorted by the same rule
// before they are compared.
QList<Fact> factsOf(const QList<DocumentQueries::ComplianceFact>& read, bool sorted = true)
{
    QList<Fact> facts;
    for (const DocumentQueries::ComplianceFact& fact : read) {
        facts.append({fact.employeeId, fact.docType, fact.expiryDate});
    }
    if (sorted) {
        std::sort(facts.begin(), facts.end());
    }
    return facts;
}

}  // namespace

// The office's narrow reads of its archive for the dashboard and the agenda, asked of the real
// server on 127.0.0.1.
class DocumentOverviewRoutesTest : public ServerFixture {
protected:
    DocumentQueries& documents() { return DatabaseHelper::instance().documents(); }

    void SetUp() override
    {
        ServerFixture::SetUp();
        p3 = addPerson(QStringLiteral("Üç"));
        p7 = addPerson(QStringLiteral("Yedi"));
        // The trashed rows are chosen to show up if they were counted: the fourth would become the
        // latest training of p3, and the ninth would add a second expired document.
        const struct {
            std::optional<qint64> person;
            QString type;
            std::optional<qint64> expiry;
            bool trashed;
        } rows[] = {
            {p3, kTraining, kNow - 3 * kDayMs, false},
            {p3, kTraining, kNow + 90 * kDayMs, false},
            {p3, kEscaped, kNow + 2 * kDayMs, false},
            {p3, kTraining, kNow + 400 * kDayMs, true},
            {p7, kTraining, kNow + 10 * kDayMs, false},
            {p7, QStringLiteral("Fatura"), std::nullopt, false},
            {std::nullopt, kTraining, kNow, false},
            {std::nullopt, QStringLiteral("Rapor"), kNow + 40 * kDayMs, false},
            {p7, kEscaped, kNow - kDayMs, true},
        };
        int i = 0;
        for (const auto& row : rows) {
            // Counts from 1, so the eighth row is "Belge 8" in /arsiv/8.pdf, which the check of
            // the raw body relies on together with its id.
            ++i;
            DocumentRecord document(QStringLiteral("Belge %1").arg(i),
                                    QStringLiteral("/arsiv/%1.pdf").arg(i), row.type,
                                    QStringLiteral("kaynak.pdf"), QStringLiteral("metin"), 1,
                                    std::nullopt, row.expiry, row.person);
            // Each row is created one second after the one before it, so no two share a creation
            // time.
            document.createdAt = kNow - 100 * kDayMs + i * 1000;
            const qint64 id = *documents().insertDocument(document).id;
            if (row.trashed) {
                documents().moveToTrash(id);
            }
        }
        owner = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
        // Needs p3 to exist already: this account is tied to that person, while the other two are
        // tied to none.
        own = loginAs(QStringLiteral("uc"), QStringLiteral("personel"), p3);
        nobody = loginAs(QStringLiteral("kimse"), QStringLiteral("sef"));
    }

    qint64 p3 = 0;
    qint64 p7 = 0;
    QString owner;
    QString own;
    QString nobody;
};

// Each account reads what DocumentQueries reads of the documents it may see: the owner the whole
// archive, another account its own person's (the owner's answer narrowed to that person), an
// account without a person nothing.
TEST_F(DocumentOverviewRoutesTest, EachAccountReadsTheQueriesAnswersOverItsOwnDocuments)
{
    const qint64 soonEnd = kNow + 30 * kDayMs;
    const qint64 dueBefore = kNow + 60 * kDayMs;
    const QStringList types = {kTraining, kEscaped};
    // Both encoded types go in through a single arg() call, which replaces the two markers in one
    // pass. Percent sequences inside the first type, such as %20, are therefore not taken for
    // markers when the second is put in.
    const QString overviewPath = QStringLiteral("/documents/overview/%1/%2/%3/%4/%5")
                                     .arg(kNow)
                                     .arg(soonEnd)
                                     .arg(dueBefore)
                                     .arg(encoded(kTraining), encoded(kEscaped));
    const QString duePath = QStringLiteral("/documents/due/%1").arg(dueBefore);
    const QString glancePath = QStringLiteral("/documents/glance");
    const QString glanceDuePath = QStringLiteral("/documents/glance/%1").arg(dueBefore);

    const auto wholeDue = client().get(duePath, owner);
    ASSERT_EQ(wholeDue.status, 200) << wholeDue.body.constData();
    EXPECT_EQ(dueOf(wholeDue.array()), documents().dueDocuments(dueBefore));
    // The due documents' columns, in the record's order and under its names.
    EXPECT_TRUE(wholeDue.body.startsWith(
        R"([{"id":8,"employeeId":null,"title":"Belge 8","filePath":"/arsiv/8.pdf","docType":")"))
        << wholeDue.body.left(120).constData();

    // The owner and the account without a person both have an empty person, which the queries take
    // as the whole archive. The reads flag tells them apart: where it is false, empty lists and
    // zeros are expected and no query is asked.
    const struct {
        const char* account;
        QString token;
        std::optional<qint64> person;
        bool reads;
    } accounts[] = {
        {"owner", owner, std::nullopt, true},
        {"own person", own, p3, true},
        {"no person", nobody, std::nullopt, false},
    };
    for (const auto& a : accounts) {
        SCOPED_TRACE(a.account);
        const auto due = client().get(duePath, a.token);
        ASSERT_EQ(due.status, 200);
        const auto overview = client().get(overviewPath, a.token);
        ASSERT_EQ(overview.status, 200) << overview.body.constData();
        const QJsonObject answer = overview.object();
        EXPECT_EQ(answer.keys(),
                  (QStringList{"archiveSize", "due", "expired", "expiring", "facts"}));

        QList<DueDocument> expectedDue;
        if (a.reads) {
            expectedDue = documents().dueDocuments(dueBefore, a.person);
        }
        EXPECT_EQ(dueOf(due.array()), expectedDue);
        EXPECT_EQ(dueOf(answer.value("due").toArray()), expectedDue);
        EXPECT_EQ(answer.value("archiveSize").toInteger(),
                  a.reads ? documents().archiveSize(a.person) : 0);
        const std::pair<int, int> counts =
            a.reads ? documents().expiryCounts(kNow, soonEnd, a.person) : std::pair(0, 0);
        EXPECT_EQ(answer.value("expired").toInteger(), counts.first);
        EXPECT_EQ(answer.value("expiring").toInteger(), counts.second);
        // Both sides are sorted, so the order of the overview's facts is left open, unlike that of
        // the glance below.
        EXPECT_EQ(factsOf(answer.value("facts").toArray()),
                  factsOf(a.reads ? documents().complianceFactsOf(types, a.person)
                                  : QList<DocumentQueries::ComplianceFact>()));

        // The glance: every document's own fact in the order of the local read, and the due
        // documents only when a moment is given.
        const QList<Fact> expectedFacts =
            factsOf(a.reads ? documents().documentFacts(a.person)
                            : QList<DocumentQueries::ComplianceFact>(),
                    false);
        const auto glance = client().get(glancePath, a.token);
        ASSERT_EQ(glance.status, 200) << glance.body.constData();
        EXPECT_EQ(glance.object().keys(), QStringList{"facts"});
        EXPECT_EQ(factsOf(glance.object().value("facts").toArray(), false), expectedFacts);
        const auto glanceDue = client().get(glanceDuePath, a.token);
        ASSERT_EQ(glanceDue.status, 200) << glanceDue.body.constData();
        EXPECT_EQ(glanceDue.object().keys(), (QStringList{"due", "facts"}));
        EXPECT_EQ(factsOf(glanceDue.object().value("facts").toArray(), false), expectedFacts);
        EXPECT_EQ(dueOf(glanceDue.object().value("due").toArray()), expectedDue);
    }

    // The person's answer is the owner's narrowed to the person, counted apart.
    QList<DueDocument> ofP3;
    for (const DueDocument& document : documents().dueDocuments(dueBefore)) {
        // An empty employeeId never equals p3, so documents without a person drop out here.
        if (document.employeeId == p3) {
            ofP3.append(document);
        }
    }
    // The rows at -3 and +2 days; the one at +90 lies past the limit of +60. Asserting the size
    // first keeps the next comparison from passing on two empty lists.
    ASSERT_EQ(ofP3.size(), 2);
    EXPECT_EQ(dueOf(client().get(duePath, own).array()), ofP3);
    const QJsonObject mine = client().get(overviewPath, own).object();
    // Rows one to three; the fourth is in the trash.
    EXPECT_EQ(mine.value("archiveSize").toInteger(), 3);
    EXPECT_EQ(mine.value("expired").toInteger(), 1);
    EXPECT_EQ(mine.value("expiring").toInteger(), 1);
    // Only the latest expiry of each type is expected, so the training at -3 days gives way to the
    // one at +90. The literal must be in sorted order: Y (U+0059) comes before İ (U+0130).
    EXPECT_EQ(
        factsOf(mine.value("facts").toArray()),
        (QList<Fact>{{p3, kEscaped, kNow + 2 * kDayMs}, {p3, kTraining, kNow + 90 * kDayMs}}));
    // Every document of the person outside the trash, with its own expiry, none left out for
    // a later one of its type.
    EXPECT_EQ(factsOf(client().get(glancePath, own).object().value("facts").toArray()),
              (QList<Fact>{{p3, kEscaped, kNow + 2 * kDayMs},
                           {p3, kTraining, kNow - 3 * kDayMs},
                           {p3, kTraining, kNow + 90 * kDayMs}}));
    // Nine rows less the two in the trash, including those without a person or an expiry.
    EXPECT_EQ(client().get(glancePath, owner).object().value("facts").toArray().size(), 7);
    const QJsonObject whole = client().get(overviewPath, owner).object();
    EXPECT_EQ(whole.value("archiveSize").toInteger(), 7);
    EXPECT_EQ(whole.value("expired").toInteger(), 1);
    // The rows at +2, +10 and 0 days. An expiry exactly at kNow counts as expiring, not as
    // expired, and +40 lies past the 30-day end.
    EXPECT_EQ(whole.value("expiring").toInteger(), 3);
}

// Moments are whole decimal numbers in the path, and the types are only ever values: a bad
// number is refused in Turkish, a path of another shape or method is unknown, a type that reads
// like SQL is a type no document has.
TEST_F(DocumentOverviewRoutesTest, BadMomentsAreRefusedAndTypesAreOnlyValues)
{
    const QString badMoment = QStringLiteral("Geçersiz tarih");
    // A trailing slash leaves an empty moment and gives 400, while the path without it has another
    // shape and gives 404. The number of twenty nines exceeds 64 bits, and %205 is a blank before
    // a 5. A sign is accepted, as in -5 and +1, and an overview may name no type at all.
    expectAnswers(owner, {
                             {"GET", "/documents/due/abc", 400, badMoment},
                             {"GET", "/documents/due/1.5", 400, badMoment},
                             {"GET", "/documents/due/", 400, badMoment},
                             {"GET", "/documents/due/%205", 400, badMoment},
                             {"GET", "/documents/due/0x10", 400, badMoment},
                             {"GET", "/documents/due/99999999999999999999", 400, badMoment},
                             {"GET", "/documents/overview/x/2/3", 400, badMoment},
                             {"GET", "/documents/overview/1/2e3/3", 400, badMoment},
                             {"GET", "/documents/overview/1/2/-", 400, badMoment},
                             {"GET", "/documents/glance/abc", 400, badMoment},
                             {"GET", "/documents/glance/", 400, badMoment},
                             {"GET", "/documents/glance/1e3", 400, badMoment},
                             {"GET", "/documents/due", 404, "Bulunamadı"},
                             {"GET", "/documents/due/1/2", 404, "Bulunamadı"},
                             {"GET", "/documents/overview/1/2", 404, "Bulunamadı"},
                             {"POST", "/documents/due/1", 404, "Bulunamadı"},
                             {"DELETE", "/documents/overview/1/2/3", 404, "Bulunamadı"},
                             {"GET", "/documents/glance/1/2", 404, "Bulunamadı"},
                             {"POST", "/documents/glance", 404, "Bulunamadı"},
                             {"PUT", "/documents/glance/1", 404, "Bulunamadı"},
                             {"GET", "/documents/glance", 200, {}},
                             {"GET", "/documents/glance/-5", 200, {}},
                             {"GET", "/documents/due/-5", 200, {}},
                             {"GET", "/documents/overview/+1/2/3", 200, {}},
                         });
    // These paths are well formed, so the 401 comes from the token alone.
    expectAnswers(QStringLiteral("gecersiz"),
                  {{"GET", "/documents/due/5", 401, "Giriş gerekli"},
                   {"GET", "/documents/overview/1/2/3", 401, "Giriş gerekli"},
                   {"GET", "/documents/glance", 401, "Giriş gerekli"},
                   {"GET", "/documents/glance/5", 401, "Giriş gerekli"}});

    // Counts the facts the owner gets for one type. arg() fills all three %1 markers with kNow,
    // and the type is appended afterwards so that its percent signs are not read as markers.
    const auto factsFor = [this](const QString& type) {
        const auto result = client().get(
            QStringLiteral("/documents/overview/%1/%1/%1/").arg(kNow) + encoded(type), owner);
        EXPECT_EQ(result.status, 200) << type.toStdString();
        return result.object().value("facts").toArray().size();
    };
    // Four documents outside the trash have this type, but p3's two yield one fact, p7's one
    // yields another, and the one without a person yields none.
    EXPECT_EQ(factsFor(kTraining), 2);
    // Pasted into the text of a query this would match every row; as a value it matches no type.
    EXPECT_EQ(factsFor(QStringLiteral("x') OR 1=1 OR docType IN ('")), 0);
    // A lone percent sign would match everything as a LIKE pattern.
    EXPECT_EQ(factsFor(QStringLiteral("%")), 0);
    EXPECT_EQ(documents().archiveSize(), 7);
}
