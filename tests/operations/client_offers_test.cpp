/*
 * Pins what a machine working as a client of an office may show and change, by holding the
 * ClientOffers table against a hand-written list of rulings. Tests switch roles by replacing the
 * process-wide repository: a remote one makes a client, a local one a machine on its own. List and
 * table are compared in both directions, so a key added to just one of them fails. Access to
 * modules is a separate question, answered from the office identity on a client and from the local
 * session otherwise.
 */
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

#include "data/local_data_repository.h"
#include "data/remote_data_repository.h"
#include "db/database_helper.h"
#include "models/app_user.h"
#include "operations/client_offers.h"
#include "services/local_session_service.h"
#include "services/navigation_table.h"
#include "support/test_environment.h"

namespace {

using V = ClientOffers::Verdict;

// The three verdicts form steps: offered can be seen and written, readOnly can be seen, hidden is
// neither.
struct Ruling {
    const char* key;
    V onClient;
};

// Every sidebar destination and every client-sensitive action, with what a client offers.
const Ruling kRulings[] = {
    {"bugun", V::offered},
    {"risk", V::offered},
    {"denetim", V::offered},
    {"belgeler", V::offered},
    {"eposta", V::hidden},
    {"kisiler", V::offered},
    {"ajanda", V::offered},
    {"santiye", V::readOnly},
    {"proje", V::readOnly},
    {"stok", V::offered},
    {"filo", V::offered},
    {"taseron", V::hidden},
    {"satinalma", V::readOnly},
    {"kasa", V::offered},
    {"satis", V::offered},
    {"cari", V::hidden},
    {"ceksenet", V::hidden},
    {"teklif", V::readOnly},
    {"alisfatura", V::readOnly},
    {"irsaliye", V::hidden},
    {"sozlesme", V::offered},
    {"sozlesme.cari", V::hidden},
    {"paranerede", V::offered},
    {"nakitkriz", V::offered},
    {"teknikservis", V::readOnly},
    {"ekipman", V::offered},
    {"puantaj", V::offered},
    {"izin", V::hidden},
    {"performans", V::hidden},
    {"zimmet", V::hidden},
    {"onay", V::offered},
    {"kpi", V::offered},
    {"saglikskoru", V::offered},
    {"araclar", V::offered},
    {"ayarlar", V::offered},
    {"kasa.virman", V::hidden},
    {"kasa.kisiBaglantisi", V::hidden},
    {"kasa.fisler", V::readOnly},
    {"kasa.tekrarlayanIslemler", V::hidden},
    {"cari.hesap", V::hidden},
    {"cari.yaslandirma", V::hidden},
    {"cari.iceAktar", V::hidden},
    {"belgeler.aktar", V::hidden},
    {"belgeler.ata", V::hidden},
    {"belgeler.cop", V::hidden},
    {"belgeler.yeniSurum", V::hidden},
    {"belgeler.surumler", V::hidden},
    {"belgeler.tasi", V::hidden},
    {"belgeler.siniflandir", V::hidden},
    {"belgeler.turler", V::offered},
    {"belgeler.istatistik", V::offered},
    {"denetim.rapor", V::offered},
    {"teklif.excelAktar", V::offered},
    {"satinalma.karsilastirma", V::hidden},
    {"proje.yerelBolumler", V::hidden},
    {"proje.musteriCarisi", V::hidden},
    {"proje.butce", V::hidden},
    {"proje.faturalar", V::hidden},
    {"proje.hatirlatma", V::hidden},
    {"proje.hakedis", V::hidden},
    {"proje.pozListesi", V::hidden},
    {"proje.sablonlar", V::hidden},
    {"projeSablonlari", V::offered},
    {"teknikservis.talepSayfasi", V::hidden},
    {"teknikservis.raporlar", V::hidden},
    {"filo.surucu", V::hidden},
    {"ajanda.talepSayfasi", V::hidden},
    {"santiye.pdf", V::offered},
    {"santiye.harita", V::offered},
    {"araclar.arsiveEkle", V::hidden},
    {"arama.yerelKayitlar", V::hidden},
    {"onay.yeniTalep", V::offered},
    {"onay.karar", V::offered},
    {"kpi.cariBakiyeleri", V::hidden},
    {"risk.cari", V::hidden},
    {"risk.ceksenet", V::hidden},
    {"risk.zimmet", V::hidden},
    {"risk.izin", V::hidden},
    {"risk.performans", V::hidden},
    {"risk.taseron", V::hidden},
    {"risk.proje", V::hidden},
    {"ayarlar.tutarlilik", V::offered},
};

// Turns a verdict into text so that a failed comparison prints words. The hidden case leaves the
// switch to reach the final return, which gives the function a result on every path; without a
// default label, compilers can warn when an enumerator is added.
const char* nameOf(V verdict)
{
    switch (verdict) {
    case V::offered:
        return "offered";
    case V::readOnly:
        return "readOnly";
    case V::hidden:
        break;
    }
    return "hidden";
}

// The helpers choose the machine's role by swapping the repository, and may be called several
// times within one test.
class ClientOffersTest : public TestEnvironment {
protected:
    void TearDown() override
    {
        // Repository and session are process-wide, so a role or profile left set would decide the
        // verdicts of the next test.
        DataRepository::setInstance(nullptr);
        LocalSessionService::instance().clear();
        TestEnvironment::TearDown();
    }
    // No test here starts a server at this address, so the questions asked must be answerable
    // without a connection. The default identity carries no role or department.
    static void beClient(RemoteDataRepository::Identity identity = {})
    {
        DataRepository::setInstance(std::make_shared<RemoteDataRepository>(
            QStringLiteral("http://127.0.0.1:9"), std::move(identity)));
    }
    static void beAlone()
    {
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
    }
};

TEST_F(ClientOffersTest, EachRulingIsTheTablesOnAClientAndEverythingIsOfferedAlone)
{
    for (const Ruling& ruling : kRulings) {
        const QString key = QString::fromLatin1(ruling.key);
        SCOPED_TRACE(ruling.key);
        // The role is switched twice for each key, so both answers are for the same key. For
        // "santiye", readOnly on a client, offers is true and writable false; alone its verdict is
        // offered.
        beClient();
        EXPECT_STREQ(nameOf(ClientOffers::verdict(key)), nameOf(ruling.onClient));
        EXPECT_EQ(ClientOffers::offers(key), ruling.onClient != V::hidden);
        EXPECT_EQ(ClientOffers::writable(key), ruling.onClient == V::offered);
        beAlone();
        EXPECT_STREQ(nameOf(ClientOffers::verdict(key)), "offered");
    }
}

TEST_F(ClientOffersTest, TheTableMarksEveryDestinationAndEveryRulingOnceAndNothingElse)
{
    // Sets are enough here because order does not matter; repeats in the table are caught
    // separately.
    QSet<QString> expected;
    for (const Ruling& ruling : kRulings) {
        expected.insert(QString::fromLatin1(ruling.key));
    }
    QSet<QString> marked;
    for (const ClientOffers::Entry& entry : ClientOffers::table()) {
        // Must be asked before the insert, since a set silently swallows a second copy of the key.
        EXPECT_FALSE(marked.contains(entry.key)) << "twice: " << entry.key.toStdString();
        marked.insert(entry.key);
        EXPECT_TRUE(expected.contains(entry.key)) << "not listed: " << entry.key.toStdString();
        // A hidden action that a write refuses says why in the table.
        if (entry.key.contains(QLatin1Char('.')) && entry.onClient == V::hidden &&
            (entry.key.startsWith(QLatin1String("kasa.")) ||
             entry.key.startsWith(QLatin1String("belgeler.")))) {
            EXPECT_FALSE(entry.why.isEmpty()) << entry.key.toStdString();
        }
    }
    // The loop finds table keys that the list lacks; this also finds listed keys that the table
    // lacks.
    EXPECT_EQ(marked, expected);
    // The destinations come from the navigation itself, so a new sidebar page without a ruling
    // fails even when list and table agree.
    for (const SidebarGroup& group : NavigationTable::sidebarGroups(true, true)) {
        for (const SidebarDestination& destination : group.destinations) {
            EXPECT_TRUE(marked.contains(destination.id)) << destination.id.toStdString();
        }
    }
}

TEST_F(ClientOffersTest, AKeyTheTableDoesNotNameIsOfferedOnAClient)
{
    // A missing entry means offered, not hidden. A page or action left out of the table is
    // therefore open on a client, which is why the test above insists on completeness.
    beClient();
    EXPECT_EQ(ClientOffers::verdict(QStringLiteral("yok.boyle")), V::offered);
    EXPECT_TRUE(ClientOffers::why(QStringLiteral("yok.boyle")).isEmpty());
}

TEST_F(ClientOffersTest, AModuleFollowsTheOfficeLoginOnAClientAndTheLocalProfileAlone)
{
    // Holds an identity and the answers expected for it; leading is the department that
    // viewerDepartment should return.
    struct Case {
        const char* name;
        std::optional<QString> role;
        std::optional<QString> department;
        bool kasa;
        bool cari;
        std::optional<QString> leading;
    };
    // The owner may access "cari" although the table hides it on a client: canAccessModule looks
    // at the person, the verdict at the machine. Accounting reaches kasa but not cari, the site
    // chief neither, and the owner has no department to bring forward.
    const Case cases[] = {
        {"owner", QStringLiteral("patron"), std::nullopt, true, true, std::nullopt},
        {"accounting", QStringLiteral("personel"), QStringLiteral("muhasebe"), true, false,
         QStringLiteral("muhasebe")},
        {"site", QStringLiteral("sef"), QStringLiteral("santiye"), false, false,
         QStringLiteral("santiye")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteDataRepository::Identity identity;
        identity.role = c.role;
        identity.department = c.department;
        beClient(identity);
        EXPECT_EQ(ClientOffers::canAccessModule(QStringLiteral("kasa")), c.kasa);
        EXPECT_EQ(ClientOffers::canAccessModule(QStringLiteral("cari")), c.cari);
        EXPECT_EQ(ClientOffers::viewerDepartment(), c.leading);
    }

    // Alone, the local profile decides; a restricted one brings its own department forward.
    beAlone();
    // No profile has been set yet; without one, kasa is open and no department leads.
    EXPECT_TRUE(ClientOffers::canAccessModule(QStringLiteral("kasa")));
    EXPECT_EQ(ClientOffers::viewerDepartment(), std::nullopt);
    // The role equals that of the accounting case but the department differs: kasa is now closed
    // and puantaj open.
    LocalSessionService::instance().setCurrent(AppUser(QStringLiteral("ayse"), QString(),
                                                       QStringLiteral("personel"), std::nullopt,
                                                       QStringLiteral("ik")));
    EXPECT_FALSE(ClientOffers::canAccessModule(QStringLiteral("kasa")));
    EXPECT_TRUE(ClientOffers::canAccessModule(QStringLiteral("puantaj")));
    EXPECT_EQ(ClientOffers::viewerDepartment(), QStringLiteral("ik"));
}

TEST_F(ClientOffersTest, ATablePutInPlaceByATestRulesUntilItGoes)
{
    beClient();
    {
        // The scoped table replaces the whole table and is not merged with it: "kasa.virman",
        // normally hidden, is missing from it and so counts as offered. The inner braces end its
        // life, after which the normal rulings must be back.
        const ClientOffers::ScopedTable table(
            {{QStringLiteral("ajanda"), V::hidden, QStringLiteral("Yok")}});
        EXPECT_FALSE(ClientOffers::offers(QStringLiteral("ajanda")));
        EXPECT_EQ(ClientOffers::why(QStringLiteral("ajanda")), QStringLiteral("Yok"));
        EXPECT_TRUE(ClientOffers::offers(QStringLiteral("kasa.virman")));
    }
    EXPECT_TRUE(ClientOffers::offers(QStringLiteral("ajanda")));
    EXPECT_FALSE(ClientOffers::offers(QStringLiteral("kasa.virman")));
}

}  // namespace
