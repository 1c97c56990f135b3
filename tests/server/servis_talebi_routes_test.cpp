/*
 * Posts changes of state, parts and photos to service requests, reads the request list under
 * several accounts, and then looks into the database and the photo folder to see what was really
 * stored. The fixture seeds one customer, two technicians, a priced material and a request
 * assigned to the first technician. Most tests log in as an account linked to that technician. A
 * refusal is judged by the reply and also by its traces: no new part, no photo file and, where the
 * request exists, an unchanged row.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/servis_parca_kullanimi.h"
#include "models/text_limits.h"
#include "server/server_fixture.h"
#include "utils/app_paths.h"

namespace {

// These expected texts hold Turkish letters in UTF-8, so they are compared through
// QString::fromUtf8; a Latin-1 conversion would garble them.
const char* const kNotAssigned = "Bu talep size atanmadı";
const char* const kOnlyTwoStates =
    "Ağdan sadece \"devamEdiyor\" veya \"sahaTamamlandi\" durumuna geçilebilir";
const char* const kBadPart = "Geçersiz malzeme/miktar";
const char* const kNoPhoto = "Fotoğraf verisi eksik";
const char* const kClosedAdd = "Tamamlanmış/iptal edilmiş bir talebe eklenemez";
const char* const kClosedDurum = "Tamamlanmış/iptal edilmiş bir talebin durumu değiştirilemez";

// A missing folder lists as empty, so this also works before the first photo is written. The photo
// path seeded by addRequest() has no file behind it and does not show up here.
QStringList storedPhotoFiles()
{
    return QDir(AppPaths::programDir() + QStringLiteral("/servis_photos")).entryList(QDir::Files);
}

}  // namespace

class ServisTalebiRoutesTest : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        customer = addPerson(QStringLiteral("Ayşe Kaya"));
        technician = addPerson(QStringLiteral("Usta Ali"));
        otherTechnician = addPerson(QStringLiteral("Usta Veli"));
        StokMalzeme filter(QStringLiteral("Filtre"));
        // The part request carries no price, so this is the value the test of a successful part
        // expects as its birimFiyat.
        filter.salePrice = 120;
        filtre = *db().stock().insertStokMalzeme(filter).id;
        // Comes last because addRequest() reads the customer member set above.
        request = addRequest(technician, ServisDurumu::atandi);
    }

    DatabaseHelper& db() { return DatabaseHelper::instance(); }

    // Writes straight to the database, past the routes, so a test can start from any state, also a
    // closed one. Without a teknisyen the request is assigned to nobody. The one photo path gives
    // the upload tests an entry that must survive.
    qint64 addRequest(std::optional<qint64> teknisyen, ServisDurumu durum)
    {
        ServisTalebi talep(customer);
        talep.teknisyenId = teknisyen;
        talep.durum = durum;
        talep.note = QStringLiteral("Kombi ses yapıyor");
        talep.photos = {QStringLiteral("servis_photos/ilk.jpg")};
        return *db().service().insertServisTalebi(talep).id;
    }

    // Reads the row anew on each call, so a copy taken before a request can be compared with one
    // taken after it. The id must exist, as the result is dereferenced unchecked.
    ServisTalebi stored(qint64 id) { return *db().service().getServisTalebi(id); }
    // For example path(7, "foto") gives "/servis-talepleri/7/foto".
    QString path(qint64 id, const char* change) const
    {
        return QStringLiteral("/servis-talepleri/%1/%2").arg(id).arg(QLatin1String(change));
    }

    // GoogleTest builds a new fixture object for each test, and SetUp() fills these ids again
    // before the body runs.
    qint64 customer = 0;
    qint64 technician = 0;
    qint64 otherTechnician = 0;
    qint64 filtre = 0;
    qint64 request = 0;
};

TEST_F(ServisTalebiRoutesTest, EachAccountReadsTheRequestsItMayWorkOn)
{
    // With the request from SetUp() there are now three: one for Ali, one for Veli and one for
    // nobody. The counts below follow from that.
    const qint64 others = addRequest(otherTechnician, ServisDurumu::atandi);
    addRequest(std::nullopt, ServisDurumu::beklemede);

    const QString mine = loginAs(QStringLiteral("ali"), QStringLiteral("personel"), technician);
    const QJsonArray assigned = client().get("/servis-talepleri", mine).array();
    ASSERT_EQ(assigned.size(), 1);
    EXPECT_EQ(assigned[0]["id"].toInteger(), request);
    const QString veli =
        loginAs(QStringLiteral("veli"), QStringLiteral("personel"), otherTechnician);
    EXPECT_EQ(client().get("/servis-talepleri", veli).array().at(0)["id"].toInteger(), others);
    // This account has no person and one request has no technician. The two missing values must
    // not count as a match, so the list is empty.
    const QString unlinked = loginAs(QStringLiteral("bos"), QStringLiteral("personel"));
    EXPECT_EQ(client().get("/servis-talepleri", unlinked).array().size(), 0);
    const QString owner = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
    EXPECT_EQ(client().get("/servis-talepleri", owner).array().size(), 3);
}

TEST_F(ServisTalebiRoutesTest, TheTechnicianMovesTheStateAddsAPricedPartAndAPhoto)
{
    const QString token = loginAs(QStringLiteral("ali"), QStringLiteral("personel"), technician);

    // The calls build on each other: atandi becomes devamEdiyor here and sahaTamamlandi next, and
    // the second call relies on the note written by this one.
    auto answer = client().call("POST", path(request, "durum"), token,
                                {{"durum", "devamEdiyor"}, {"not", "Parça bekleniyor"}});
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    EXPECT_EQ(answer.object(), (QJsonObject{{"ok", true}}));
    EXPECT_EQ(stored(request).durum, ServisDurumu::devamEdiyor);
    EXPECT_EQ(stored(request).note, QStringLiteral("Parça bekleniyor"));
    // Without "not" the note stays as it is.
    answer = client().call("POST", path(request, "durum"), token, {{"durum", "sahaTamamlandi"}});
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    EXPECT_EQ(stored(request).durum, ServisDurumu::sahaTamamlandi);
    EXPECT_EQ(stored(request).note, QStringLiteral("Parça bekleniyor"));

    // The request is sahaTamamlandi by now, and parts and photos are still taken. Only tamamlandi
    // and iptal are treated as closed in these tests.
    answer = client().call("POST", path(request, "parca"), token,
                           {{"malzemeId", filtre}, {"miktar", 2.5}});
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    const QList<ServisParcaKullanimi> parts = db().service().getServisParcaKullanimlari(request);
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts.at(0).malzemeId, filtre);
    EXPECT_EQ(parts.at(0).miktar, 2.5);
    // The price comes from the material's salePrice, as the body named only the material and the
    // quantity.
    EXPECT_EQ(parts.at(0).birimFiyat, 120);

    // A photo without an extension is a ".jpg", added after the photos already there.
    answer =
        client().call("POST", path(request, "foto"), token,
                      {{"dataBase64", QString::fromLatin1(QByteArray("jpeg-bytes").toBase64())}});
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    const QStringList photos = stored(request).photos;
    ASSERT_EQ(photos.size(), 2);
    EXPECT_EQ(photos.at(0), QStringLiteral("servis_photos/ilk.jpg"));
    // Only the start and the ending of the generated file name are fixed; the test leaves the
    // middle open.
    EXPECT_TRUE(QFileInfo(photos.at(1)).fileName().startsWith(QLatin1String("servis_")));
    EXPECT_TRUE(photos.at(1).endsWith(QLatin1String(".jpg")));
    QFile photo(photos.at(1));
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    EXPECT_EQ(photo.readAll(), QByteArray("jpeg-bytes"));
}

// A photo travels as text too, and is bounded by the body's size, not by a text's limit.
TEST_F(ServisTalebiRoutesTest, APhotoLongerThanAnyTypedTextIsTaken)
{
    const QString token = loginAs(QStringLiteral("ali"), QStringLiteral("personel"), technician);
    // Base64 makes four characters of every three bytes, so the text sent is about a third longer
    // than kNote. A run of 0xD8 is not valid UTF-8, so content handled as text on the way would
    // fail the comparison below.
    const QByteArray bytes(TextLimits::kNote, '\xD8');
    const auto answer = client().call("POST", path(request, "foto"), token,
                                      {{"dataBase64", QString::fromLatin1(bytes.toBase64())}});
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    const QStringList photos = stored(request).photos;
    ASSERT_EQ(photos.size(), 2);
    QFile photo(photos.at(1));
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    EXPECT_EQ(photo.readAll(), bytes);
}

// One change that must be refused. For a 500 the error stays empty, because the test does not
// compare its text.
struct RefusalCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    bool ownRequest;  // false: another technician's request
    const char* change;
    QJsonObject body;
    int status;
    const char* error;
};

class ServisTalebiRefusalTest : public ServisTalebiRoutesTest,
                                public ::testing::WithParamInterface<RefusalCase> {};

// Runs each row as Ali and checks the reply first, then that the request, the parts and the photo
// folder are as before. The state of the request is read before the call, or there would be
// nothing to compare with.
TEST_P(ServisTalebiRefusalTest, ChangesNothing)
{
    const RefusalCase& c = GetParam();
    // Both possible targets are in the state atandi, so the technician is what sets them apart.
    const qint64 target =
        c.ownRequest ? request : addRequest(otherTechnician, ServisDurumu::atandi);
    const ServisTalebi before = stored(target);
    const QString token = loginAs(QStringLiteral("ali"), QStringLiteral("personel"), technician);

    const auto answer = client().call("POST", path(target, c.change), token, c.body);
    EXPECT_EQ(answer.status, c.status) << answer.body.constData();
    if (c.status != 500) {
        EXPECT_EQ(answer.error(), QString::fromUtf8(c.error));
    }
    EXPECT_EQ(stored(target), before);
    EXPECT_TRUE(db().service().getAllServisParcaKullanimlari().isEmpty());
    EXPECT_TRUE(storedPhotoFiles().isEmpty());
}

// Valid Base64, so a refused photo that carries it is refused for its request or its id and not
// for its data.
const QString kPhotoData = QString::fromLatin1(QByteArray("jpeg").toBase64());

// The rows fall into groups. Another technician's request gives 403 for each of the three changes,
// with bodies of the right shape. A missing value or one outside the allowed range gives 400, such
// as a miktar of 0 or -1. A value of the wrong JSON type, or text that is not Base64, gives 500.
// In "noteAsNumber" the state alone would be accepted, so the row also shows that the state is not
// stored when the note fails.
INSTANTIATE_TEST_SUITE_P(
    Server, ServisTalebiRefusalTest,
    ::testing::Values(
        RefusalCase{"anotherTechniciansState",
                    false,
                    "durum",
                    {{"durum", "devamEdiyor"}},
                    403,
                    kNotAssigned},
        RefusalCase{"anotherTechniciansPart",
                    false,
                    "parca",
                    {{"malzemeId", 1}, {"miktar", 1}},
                    403,
                    kNotAssigned},
        RefusalCase{"anotherTechniciansPhoto",
                    false,
                    "foto",
                    {{"dataBase64", kPhotoData}},
                    403,
                    kNotAssigned},
        RefusalCase{
            "completedByTheNetwork", true, "durum", {{"durum", "tamamlandi"}}, 400, kOnlyTwoStates},
        RefusalCase{"stateMissing", true, "durum", {{"not", "x"}}, 400, kOnlyTwoStates},
        RefusalCase{"stateAsIndex", true, "durum", {{"durum", 2}}, 500, ""},
        RefusalCase{"noteAsNumber", true, "durum", {{"durum", "devamEdiyor"}, {"not", 1}}, 500, ""},
        RefusalCase{
            "quantityZero", true, "parca", {{"malzemeId", 1}, {"miktar", 0}}, 400, kBadPart},
        RefusalCase{
            "quantityNegative", true, "parca", {{"malzemeId", 1}, {"miktar", -1}}, 400, kBadPart},
        RefusalCase{"materialMissing", true, "parca", {{"miktar", 1}}, 400, kBadPart},
        RefusalCase{"materialUnknown",
                    true,
                    "parca",
                    {{"malzemeId", 999}, {"miktar", 1}},
                    404,
                    "Malzeme bulunamadı"},
        RefusalCase{"quantityAsText", true, "parca", {{"malzemeId", 1}, {"miktar", "2"}}, 500, ""},
        RefusalCase{"photoWithoutData", true, "foto", {{"extension", ".png"}}, 400, kNoPhoto},
        RefusalCase{"photoEmpty", true, "foto", {{"dataBase64", ""}}, 400, kNoPhoto},
        RefusalCase{"photoNotBase64", true, "foto", {{"dataBase64", "***"}}, 500, ""},
        RefusalCase{"unknownChange", true, "sil", {}, 404, "Bulunamadı"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bodies for durum, parca and foto would be fine for a real request, so the id alone decides:
// 999 is a number without a request and gives 404, while "x" is no number and gives 400. A path
// that ends at the id names no change and is not found, for POST and GET alike.
TEST_F(ServisTalebiRoutesTest, AMissingOrMalformedRequestIdIsRefusedBeforeAnythingIsStored)
{
    const QString token = loginAs(QStringLiteral("ali"), QStringLiteral("personel"), technician);
    const struct {
        QString path;
        QJsonObject body;
        int status;
        const char* error;
    } cases[] = {
        {"/servis-talepleri/999/durum", {{"durum", "devamEdiyor"}}, 404, "Bulunamadı"},
        {"/servis-talepleri/999/parca", {{"malzemeId", filtre}, {"miktar", 1}}, 404, "Bulunamadı"},
        {"/servis-talepleri/999/foto", {{"dataBase64", kPhotoData}}, 404, "Bulunamadı"},
        {"/servis-talepleri/x/foto", {{"dataBase64", kPhotoData}}, 400, "Geçersiz id"},
        {QStringLiteral("/servis-talepleri/%1").arg(request), {}, 404, "Bulunamadı"},
    };
    for (const auto& c : cases) {
        const auto answer = client().call("POST", c.path, token, c.body);
        EXPECT_EQ(answer.status, c.status) << c.path.toStdString();
        EXPECT_EQ(answer.error(), QString::fromUtf8(c.error)) << c.path.toStdString();
    }
    EXPECT_EQ(client().get(QStringLiteral("/servis-talepleri/%1").arg(request), token).status, 404);
    EXPECT_TRUE(storedPhotoFiles().isEmpty());
    EXPECT_TRUE(db().service().getAllServisParcaKullanimlari().isEmpty());
}

TEST_F(ServisTalebiRoutesTest, AClosedRequestKeepsItsStateAndTakesNoPartOrPhoto)
{
    // Even the owner cannot reopen a request that is billed or cancelled.
    const QString owner = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
    for (const ServisDurumu closed : {ServisDurumu::tamamlandi, ServisDurumu::iptal}) {
        // Each closed state gets its own request, and it is the owner who calls, so a refusal
        // cannot come from the request belonging to someone else.
        const qint64 id = addRequest(technician, closed);
        const ServisTalebi before = stored(id);
        // On an open request a miktar of 0 would be answered with kBadPart and an empty photo body
        // with kNoPhoto. Getting kClosedAdd instead shows that the closed state is tested first.
        const struct {
            const char* change;
            QJsonObject body;
            const char* error;
        } cases[] = {
            {"durum", {{"durum", "devamEdiyor"}}, kClosedDurum},
            // Refused before the body is looked at.
            {"parca", {{"miktar", 0}}, kClosedAdd},
            {"foto", {}, kClosedAdd},
        };
        for (const auto& c : cases) {
            const auto answer = client().call("POST", path(id, c.change), owner, c.body);
            EXPECT_EQ(answer.status, 400) << c.change;
            EXPECT_EQ(answer.error(), QString::fromUtf8(c.error)) << c.change;
        }
        // Compared once after all three attempts, so a trace left by any of them would show.
        EXPECT_EQ(stored(id), before);
    }
    EXPECT_TRUE(db().service().getAllServisParcaKullanimlari().isEmpty());
    EXPECT_TRUE(storedPhotoFiles().isEmpty());
}
