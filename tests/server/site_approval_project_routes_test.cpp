/*
 * Tests who may read site reports, approval requests, projects, project financials and several
 * lists, and who may file or decide an approval request. Each test seeds rows directly through
 * DatabaseHelper, logs in with a role and, where needed, a linked person or a department, and then
 * calls the routes as a client. Rights that depend on the role are kept in tables, with one test
 * run per row. The expected names and counts in those tables follow from the rows seeded by the
 * test or its SetUp(), so the two must be changed together.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "modules/department.h"
#include "server/server_fixture.h"
#include "utils/app_paths.h"

namespace {

const char* const kOwnerOnly = "Bu bölüm sadece Patron içindir";
const char* const kNotLinked = "Bu hesap bir çalışana bağlı değil — Patron bağlamalı.";
const char* const kFinancialsRefused =
    "Bu bölüm sadece Patron veya bu projenin Proje Müdürü'ne açıktır";

// Keeps "no department" apart from an empty one: nullptr gives nullopt, while a QString made from
// nullptr would still fill the optional.
std::optional<QString> departmentOf(const char* department)
{
    return department ? std::optional<QString>(QString::fromLatin1(department)) : std::nullopt;
}

}  // namespace

class SiteApprovalProjectRoutesTest : public ServerFixture {
protected:
    DatabaseHelper& db() { return DatabaseHelper::instance(); }

    // Either post may be left open, and one person may hold both. The role tests use this to place
    // the same person differently in each project.
    qint64 addProject(const QString& name, std::optional<qint64> manager, std::optional<qint64> sef)
    {
        Project project(name, std::nullopt);
        project.managerId = manager;
        project.sefId = sef;
        return *db().projects().insertProject(project).id;
    }

    // An expense request of the person, pending.
    qint64 addExpenseRequest(qint64 person)
    {
        OnayTalebi talep(QStringLiteral("Yakıt"), person, OnayTuru::harcama);
        talep.amount = 250;
        return *db().approvals().insertOnayTalebi(talep).id;
    }
};

TEST_F(SiteApprovalProjectRoutesTest, SiteReportsAndTheirPhotosByIndex)
{
    const QString folder = AppPaths::programDir() + QStringLiteral("/site_photos");
    QDir().mkpath(folder);
    QFile photo(folder + QStringLiteral("/temel.png"));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write("png-bytes");
    // QFile buffers what is written, so without closing it the server could read an empty or
    // partial file.
    photo.close();
    SiteReport report(QStringLiteral("Merkez Şantiye"), 1000, QStringLiteral("Güneşli"), {},
                      QStringLiteral("Temel"));
    // Index 0 has a file on disk and index 1 names one that was never written. That separates a
    // photo the report does not list from one it lists but cannot deliver.
    report.photos = {photo.fileName(), folder + QStringLiteral("/silinmis.jpg")};
    const qint64 id = db().site().insertSiteReport(report);
    db().site().insertSiteReport(SiteReport(QStringLiteral("Başka Şantiye"), 2000, {}, {}, {}));

    // The site department sees every report, also of projects it does not run.
    const QString token = loginAs(QStringLiteral("saha"), QStringLiteral("personel"), std::nullopt,
                                  Department::santiye);
    EXPECT_EQ(client().get("/site-reports", token).array().size(), 2);

    const auto first = client().get(QStringLiteral("/site-reports/%1/photos/0").arg(id), token);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.contentType, QByteArray("image/png"));
    EXPECT_EQ(first.body, QByteArray("png-bytes"));

    const QString photos = QStringLiteral("/site-reports/%1/photos/").arg(id);
    // The report has two photos, so index 2 is the first one past the end. "-1" still reads as a
    // number and gives 404, while "x" gives 400. Index 1 is in the list, but its file is missing,
    // which has a text of its own. An unknown report is answered like an unknown index. The last
    // two rows show that reports can neither be posted nor read singly.
    expectAnswers(token, {
                             {"GET", photos + "2", 404, "Fotoğraf bulunamadı"},
                             {"GET", photos + "-1", 404, "Fotoğraf bulunamadı"},
                             {"GET", photos + "1", 404, "Dosya sunucuda bulunamadı"},
                             {"GET", photos + "x", 400, "Geçersiz parametre"},
                             {"GET", "/site-reports/x/photos/0", 400, "Geçersiz parametre"},
                             {"GET", "/site-reports/999/photos/0", 404, "Fotoğraf bulunamadı"},
                             {"POST", "/site-reports", 404, "Bulunamadı"},
                             {"GET", QStringLiteral("/site-reports/%1").arg(id), 404, "Bulunamadı"},
                         });
}

TEST_F(SiteApprovalProjectRoutesTest, ANonOwnersRequestIsFiledPendingUnderItsOwnPerson)
{
    const qint64 own = addPerson(QStringLiteral("Ali"));
    const qint64 other = addPerson(QStringLiteral("Veli"));
    // Gives the list something that this account must not see, and the owner a second request to
    // count.
    addExpenseRequest(other);
    const QString token = loginAs(QStringLiteral("ali"), QStringLiteral("personel"), own);

    // Whatever the body claims about the decision, it is not taken.
    const auto filed = client().call("POST", "/onay-talepleri", token,
                                     {{"id", 77},
                                      {"employeeId", other},
                                      {"tur", 1},
                                      {"amount", 120.5},
                                      {"aciklama", "Malzeme"},
                                      {"durum", 1},
                                      {"requestedAt", 5},
                                      {"createdAt", 5},
                                      {"decidedAt", 6},
                                      {"decidedBy", "ali"},
                                      {"redNotu", "yok"},
                                      {"bookId", 3},
                                      {"linkedRecordId", 9}});
    ASSERT_EQ(filed.status, 200) << filed.body.constData();
    const QJsonObject reply = filed.object();
    // Asserted because the search below goes by the id in the reply.
    ASSERT_NE(reply["id"].toInteger(), 77);
    // Searches by id because the other person's request is in the same table. Without a match it
    // gives nullopt, and the assertion after it stops the test before anything is dereferenced.
    const std::optional<OnayTalebi> stored = [&]() -> std::optional<OnayTalebi> {
        for (const OnayTalebi& t : db().approvals().getOnayTalepleri()) {
            if (t.id == reply["id"].toInteger()) return t;
        }
        return std::nullopt;
    }();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->employeeId, own);
    EXPECT_EQ(stored->tur, OnayTuru::harcama);
    EXPECT_EQ(stored->amount, 120.5);
    EXPECT_TRUE(stored->isPending());
    // The body claimed 5 for both timestamps. The server puts in its own time and uses the same
    // value for createdAt.
    EXPECT_GT(stored->requestedAt, 5);
    EXPECT_EQ(stored->createdAt, stored->requestedAt);
    // Tests whether the optionals are filled, not what they hold, so even a stored 0 or an empty
    // text would fail here.
    EXPECT_FALSE(stored->decidedAt || stored->decidedBy || stored->redNotu || stored->bookId ||
                 stored->linkedRecordId);
    EXPECT_EQ(reply["employeeId"].toInteger(), own);

    // The account reads only its own person's requests; the owner reads all.
    const QJsonArray mine = client().get("/onay-talepleri", token).array();
    ASSERT_EQ(mine.size(), 1);
    EXPECT_EQ(mine[0]["employeeId"].toInteger(), own);
    const QString owner = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
    EXPECT_EQ(client().get("/onay-talepleri", owner).array().size(), 2);

    // An account without a person reads an empty list and cannot file either, even when the body
    // names an existing employee: the person comes from the account.
    const QString unlinked = loginAs(QStringLiteral("bos"), QStringLiteral("personel"));
    EXPECT_EQ(client().get("/onay-talepleri", unlinked).array().size(), 0);
    const auto refused = client().call("POST", "/onay-talepleri", unlinked,
                                       {{"employeeId", own}, {"tur", 0}, {"amount", 10}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.error(), QString::fromUtf8(kNotLinked));
}

// The body leaves out employeeId, because that id exists only once the test has added the person.
struct RequestCheckCase {
    const char* name;
    QJsonObject body;
    int status;
    const char* error;
};

class RequestCheckTest : public ServerFixture,
                         public ::testing::WithParamInterface<RequestCheckCase> {};

TEST_P(RequestCheckTest, KindLeaveTypeAmountAndLeaveDaysAreChecked)
{
    const RequestCheckCase& c = GetParam();
    const qint64 person = addPerson(QStringLiteral("Ali"));
    const QString token = loginAs(QStringLiteral("ali"), QStringLiteral("personel"), person);
    QJsonObject body = c.body;
    body.insert(QStringLiteral("employeeId"), person);
    const auto result = client().call("POST", "/onay-talepleri", token, body);
    EXPECT_EQ(result.status, c.status) << result.body.constData();
    // Serves accepted rows as well: their reply has no error text, and the table holds "" for
    // them.
    EXPECT_EQ(result.error(), QString::fromUtf8(c.error));
    // A request that is turned down must leave no row behind, and an accepted one exactly one.
    EXPECT_EQ(DatabaseHelper::instance().approvals().getOnayTalepleri().size(),
              c.status == 200 ? 1 : 0);
}

const char* const kRangeInvalid = "İzin talebinde tarih aralığı geçersiz.";

// The rows sit on the edges of what is allowed. A tur of 2 and a leaveTypeIndex of 3 pass, while 3
// and 4 are past their lists, and 1.5 must not be cut down to 1. Days are written as year, month
// and day in one number: 20240229 exists because 2024 is a leap year, 20230229 does not, and
// 20241301 has month 13. Start and end may be the same day. A bad day is refused even when the
// other end of the range is not given.
INSTANTIATE_TEST_SUITE_P(
    Server, RequestCheckTest,
    ::testing::Values(
        RequestCheckCase{"leave",
                         {{"tur", 2},
                          {"leaveTypeIndex", 3},
                          {"leaveStartYmd", 20240501},
                          {"leaveEndYmd", 20240503}},
                         200,
                         ""},
        RequestCheckCase{"oneDayLeave",
                         {{"tur", 2}, {"leaveStartYmd", 20240229}, {"leaveEndYmd", 20240229}},
                         200,
                         ""},
        RequestCheckCase{"kindPastTheList", {{"tur", 3}}, 400, "Geçersiz talep türü"},
        RequestCheckCase{"kindAsText", {{"tur", "izin"}}, 400, "Geçersiz talep türü"},
        RequestCheckCase{"kindWithFraction", {{"tur", 1.5}}, 400, "Geçersiz talep türü"},
        RequestCheckCase{
            "leaveTypePastTheList", {{"tur", 2}, {"leaveTypeIndex", 4}}, 400, "Geçersiz izin türü"},
        RequestCheckCase{
            "leaveTypeNegative", {{"tur", 2}, {"leaveTypeIndex", -1}}, 400, "Geçersiz izin türü"},
        RequestCheckCase{"negativeAmount", {{"tur", 0}, {"amount", -0.01}}, 400, "Geçersiz tutar"},
        RequestCheckCase{
            "noCalendarDay", {{"tur", 2}, {"leaveStartYmd", 20230229}}, 400, kRangeInvalid},
        RequestCheckCase{
            "monthThirteen", {{"tur", 2}, {"leaveEndYmd", 20241301}}, 400, kRangeInvalid},
        RequestCheckCase{"endBeforeStart",
                         {{"tur", 2}, {"leaveStartYmd", 20240503}, {"leaveEndYmd", 20240501}},
                         400,
                         kRangeInvalid}),
    [](const auto& info) { return std::string(info.param.name); });

// The order of the steps matters: the refusals need a request that is still pending, then comes
// the one valid decision, and after it the late one. An earlier valid decision would turn the
// remaining refusals into 409.
TEST_F(SiteApprovalProjectRoutesTest, TheOwnersDecisionAndItsRefusals)
{
    const qint64 person = addPerson(QStringLiteral("Ali"));
    const qint64 request = addExpenseRequest(person);
    const QString path = QStringLiteral("/onay-talepleri/%1").arg(request);
    const QString staff = loginAs(QStringLiteral("ali"), QStringLiteral("personel"), person);
    const QString owner = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));

    // The owner's right is tested before the id.
    expectAnswers(staff,
                  {{"PUT", "/onay-talepleri/x", 403, kOwnerOnly}, {"PUT", path, 403, kOwnerOnly}});
    // The same malformed id that gave the staff account 403 gives the owner 400, since only the
    // owner gets as far as the id.
    expectAnswers(owner, {{"PUT", "/onay-talepleri/x", 400, "Geçersiz id"},
                          {"DELETE", path, 404, "Bulunamadı"}});

    // Without an error text only the status is compared.
    struct Refusal {
        QJsonObject body;
        int status;
        const char* error;
    };
    // The request is an expense, so approving it (durum 1) needs a bookId, and null counts as not
    // given. A body without durum is asked for a decision. A redNotu or bookId of the wrong type
    // gives 400 and names the field, while a durum of 3 or one sent as text gives 500. All rows go
    // to the same request, so each must leave it pending for the next.
    const Refusal refusals[] = {
        {{{"durum", 1}}, 400, "Harcama onayı için bir kasa seçilmeli."},
        {{{"durum", 1}, {"bookId", QJsonValue::Null}},
         400,
         "Harcama onayı için bir kasa seçilmeli."},
        {{{"redNotu", QJsonValue::Null}}, 400, "Karar olarak onay ya da ret seçilmeli."},
        {{{"durum", 2}, {"redNotu", 5}}, 400, "Geçersiz ret notu: redNotu bir metin olmalı"},
        {{{"durum", 1}, {"bookId", "kasa"}}, 400, "Geçersiz kasa: bookId bir tam sayı olmalı"},
        {{{"durum", 3}}, 500, nullptr},
        {{{"durum", "onaylandi"}}, 500, nullptr},
    };
    for (const Refusal& r : refusals) {
        const auto result = client().call("PUT", path, owner, r.body);
        EXPECT_EQ(result.status, r.status) << result.body.constData();
        if (r.error) {
            EXPECT_EQ(result.error(), QString::fromUtf8(r.error));
        }
    }
    // This test files a single request, so value(0) is the one being decided.
    EXPECT_TRUE(db().approvals().getOnayTalepleri().value(0).isPending());

    // Rejecting (durum 2) needs no cash book, so a null bookId is accepted here. The body names no
    // decider; decidedBy is filled in from the account.
    const auto rejected = client().call(
        "PUT", path, owner, {{"durum", 2}, {"bookId", QJsonValue::Null}, {"redNotu", "Bütçe yok"}});
    EXPECT_EQ(rejected.body, QByteArray("{\"ok\":true}"));
    const OnayTalebi decided = db().approvals().getOnayTalepleri().value(0);
    EXPECT_EQ(decided.durum, OnayDurumu::reddedildi);
    EXPECT_EQ(decided.redNotu, QStringLiteral("Bütçe yok"));
    EXPECT_EQ(decided.decidedBy, QStringLiteral("patron"));

    // A decided request stays as it is and the late decision is told so; an id without a
    // request is gone.
    const auto late = client().call("PUT", path, owner, {{"durum", 1}, {"bookId", 1}});
    EXPECT_EQ(late.status, 409);
    EXPECT_EQ(late.error(), QStringLiteral("Bu talep zaten karara bağlanmış."));
    EXPECT_EQ(db().approvals().getOnayTalepleri().value(0), decided);
    EXPECT_EQ(client().call("PUT", "/onay-talepleri/999", owner, {{"durum", 2}}).status, 404);
}

// The expected reply for one role. linked tells whether the account is tied to the person who
// holds posts in the seeded projects.
struct ProjectRoleCase {
    const char* role;
    bool linked;
    int status;
    QStringList names;  // in the order of the reply
};

class ProjectsByRoleTest : public SiteApprovalProjectRoutesTest,
                           public ::testing::WithParamInterface<ProjectRoleCase> {};

TEST_P(ProjectsByRoleTest, EachRoleSeesItsOwnProjects)
{
    const ProjectRoleCase& c = GetParam();
    const qint64 me = addPerson(QStringLiteral("Ben"));
    const qint64 other = addPerson(QStringLiteral("Başkası"));
    // Four projects cover each way to be placed: manager only, şef only, both, and a project where
    // both posts are open.
    addProject(QStringLiteral("A Blok"), me, other);
    addProject(QStringLiteral("B Blok"), other, me);
    addProject(QStringLiteral("C Blok"), me, me);
    addProject(QStringLiteral("D Blok"), std::nullopt, std::nullopt);
    const QString token = loginAs(QStringLiteral("kisi"), QString::fromLatin1(c.role),
                                  c.linked ? std::optional<qint64>(me) : std::nullopt);
    const auto result = client().get("/projects", token);
    ASSERT_EQ(result.status, c.status) << result.body.constData();
    // A refused role has no list to compare, so the run ends after the error text.
    if (c.status != 200) {
        EXPECT_EQ(result.error(),
                  QStringLiteral("Bu bölüm sadece Patron/Proje Müdürü/Şef içindir"));
        return;
    }
    QStringList names;
    for (const QJsonValue& project : result.array()) {
        names.append(project[QLatin1String("name")].toString());
    }
    EXPECT_EQ(names, c.names);
    // Reached only by roles that may read the list, so the 404 is about the method and not about
    // rights.
    EXPECT_EQ(client().call("POST", "/projects", token).status, 404);
}

// patron and yonetici see every project, also "D Blok", where both posts are open. A manager or
// şef sees only those where the linked person holds that very post. Without a linked person the
// list is empty and the status still 200: the missing person must not match the open posts of "D
// Blok". A personel account is refused although its person holds posts.
INSTANTIATE_TEST_SUITE_P(
    Server, ProjectsByRoleTest,
    ::testing::Values(
        ProjectRoleCase{"patron", false, 200, {"A Blok", "B Blok", "C Blok", "D Blok"}},
        ProjectRoleCase{"yonetici", true, 200, {"A Blok", "B Blok", "C Blok", "D Blok"}},
        ProjectRoleCase{"proje_muduru", true, 200, {"A Blok", "C Blok"}},
        ProjectRoleCase{"proje_muduru", false, 200, {}},
        ProjectRoleCase{"sef", true, 200, {"B Blok", "C Blok"}},
        ProjectRoleCase{"sef", false, 200, {}}, ProjectRoleCase{"personel", true, 403, {}}));

// One role asking for the money of one project, with the status it must get.
struct FinancialsCase {
    const char* role;
    bool linked;
    const char* project;  // "own", "other" or "none"
    int status;
};

class FinancialsRightsTest : public SiteApprovalProjectRoutesTest,
                             public ::testing::WithParamInterface<FinancialsCase> {};

TEST_P(FinancialsRightsTest, OnlyTheOwnerAndTheProjectsManagerSeeItsMoney)
{
    const FinancialsCase& c = GetParam();
    const qint64 me = addPerson(QStringLiteral("Ben"));
    const qint64 other = addPerson(QStringLiteral("Başkası"));
    // The logged-in person is şef of both projects but manager only of this one. So a manager
    // refused on the other project shows that being its şef does not open the financials.
    const qint64 own = addProject(QStringLiteral("Benim"), me, me);
    const qint64 foreign = addProject(QStringLiteral("Başkasının"), other, me);
    const std::string which(c.project);
    // No project with the id 999 is added, so it stands for one that does not exist.
    const qint64 id = which == "own" ? own : which == "other" ? foreign : 999;
    const QString token = loginAs(QStringLiteral("kisi"), QString::fromLatin1(c.role),
                                  c.linked ? std::optional<qint64>(me) : std::nullopt);

    // Every method is answered.
    for (const QByteArray& method : {QByteArray("GET"), QByteArray("POST")}) {
        const auto result =
            client().call(method, QStringLiteral("/projects/%1/financials").arg(id), token);
        ASSERT_EQ(result.status, c.status) << result.body.constData();
        if (c.status == 403) {
            EXPECT_EQ(result.error(), QString::fromUtf8(kFinancialsRefused));
        } else {
            const QJsonObject summary = result.object();
            // The fallbacks -1 and true differ from the expected values, so a missing income or
            // hasCash fails the test and does not pass as 0 or false.
            EXPECT_EQ(summary["income"].toDouble(-1), 0);
            EXPECT_EQ(summary["hasCash"].toBool(true), false);
            EXPECT_TRUE(summary["costByCategory"].toObject().isEmpty());
        }
    }
    // Holds for every row, also for roles refused above: here a malformed id is answered before
    // the rights are tested. For the owner's decision on a request it is the other way round.
    const auto invalid = client().get("/projects/x/financials", token);
    EXPECT_EQ(invalid.status, 400);
    EXPECT_EQ(invalid.error(), QStringLiteral("Geçersiz id"));
}

// The owner gets an empty summary even for a project that does not exist, while a manager gets 403
// there, the same answer as for someone else's project. A manager account without a linked person
// cannot be matched to managerId and is refused on its own project too. The şef is refused
// although the person holds that post in the project.
INSTANTIATE_TEST_SUITE_P(Server, FinancialsRightsTest,
                         ::testing::Values(FinancialsCase{"patron", false, "own", 200},
                                           FinancialsCase{"patron", false, "none", 200},
                                           FinancialsCase{"proje_muduru", true, "own", 200},
                                           FinancialsCase{"proje_muduru", true, "other", 403},
                                           FinancialsCase{"proje_muduru", true, "none", 403},
                                           FinancialsCase{"proje_muduru", false, "own", 403},
                                           FinancialsCase{"sef", true, "own", 403},
                                           FinancialsCase{"personel", true, "own", 403}));

// One call to a list: the account's role and department, the method and path, and the expected
// answer. count is looked at only for a 200 and is 0 in the refused rows.
struct ListCase {
    const char* role;
    const char* department;  // nullptr: none
    const char* method;
    const char* path;
    int status;
    const char* error;  // for 200: empty
    int count;          // items of a 200 reply
};

class ReadOnlyListTest : public SiteApprovalProjectRoutesTest,
                         public ::testing::WithParamInterface<ListCase> {
protected:
    // Seeds two purchase invoices, one purchase request, one offer and three materials, but no
    // sale, so "/satislar" must answer with an empty list and not with an error. The differing
    // counts help to notice a route that returns the wrong table.
    void SetUp() override
    {
        SiteApprovalProjectRoutesTest::SetUp();
        // Added first because the invoices and the offer refer to it by id.
        const qint64 firm = addPerson(QStringLiteral("Tedarikçi"));
        db().trade().insertAlisFaturasi(AlisFaturasi(firm, 1000, 1));
        db().trade().insertAlisFaturasi(AlisFaturasi(firm, 2000, 2));
        db().site().insertSatinAlmaTalebi(
            SatinAlmaTalebi(QStringLiteral("Demir"), 2, QStringLiteral("ton")));
        db().trade().insertTeklif(Teklif(firm, 5000, 3));
        db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Çimento")));
        db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Alçı")));
        db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Kum")));
    }
};

TEST_P(ReadOnlyListTest, EachListBehindItsGate)
{
    const ListCase& c = GetParam();
    // No person is linked, so access depends on role and department alone.
    const QString token = loginAs(QStringLiteral("kisi"), QString::fromLatin1(c.role), std::nullopt,
                                  departmentOf(c.department));
    const auto result = client().call(c.method, QString::fromLatin1(c.path), token);
    // Stops here on a wrong status, so the array is not counted in a reply of another kind.
    ASSERT_EQ(result.status, c.status) << result.body.constData();
    EXPECT_EQ(result.error(), QString::fromUtf8(c.error));
    if (c.status == 200) {
        EXPECT_EQ(result.array().size(), c.count);
    }
}

// Stock is open to a plain personel account. Sales need the owner or the muhasebe department, and
// the refusal says so in its own text. Purchase invoices, purchase requests and offers are for the
// owner only; neither muhasebe nor a project manager gets in where the table tries them. The 404
// rows use the owner's account, so they show that writing, deleting or asking for a single item is
// no route here, whatever the rights.
INSTANTIATE_TEST_SUITE_P(
    Server, ReadOnlyListTest,
    ::testing::Values(
        ListCase{"patron", nullptr, "GET", "/alis-faturalari", 200, "", 2},
        ListCase{"patron", nullptr, "GET", "/satin-alma", 200, "", 1},
        ListCase{"patron", nullptr, "GET", "/teklifler", 200, "", 1},
        ListCase{"patron", nullptr, "GET", "/satislar", 200, "", 0},
        ListCase{"personel", nullptr, "GET", "/stok-malzemeleri", 200, "", 3},
        ListCase{"personel", "muhasebe", "GET", "/satislar", 200, "", 0},
        ListCase{"personel", "muhasebe", "GET", "/teklifler", 403, kOwnerOnly, 0},
        ListCase{"personel", "muhasebe", "GET", "/alis-faturalari", 403, kOwnerOnly, 0},
        ListCase{"proje_muduru", nullptr, "GET", "/satin-alma", 403, kOwnerOnly, 0},
        ListCase{"personel", "ik", "GET", "/satislar", 403,
                 "Bu bölüm sadece Patron veya Muhasebe içindir", 0},
        ListCase{"patron", nullptr, "POST", "/alis-faturalari", 404, "Bulunamadı", 0},
        ListCase{"patron", nullptr, "GET", "/satin-alma/1", 404, "Bulunamadı", 0},
        ListCase{"patron", nullptr, "DELETE", "/satislar", 404, "Bulunamadı", 0},
        ListCase{"patron", nullptr, "POST", "/stok-malzemeleri", 404, "Bulunamadı", 0}));
