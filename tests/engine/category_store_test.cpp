/*
 * Checks the catalogue of document types: finding a type from a text, and loading, changing and
 * saving the list. CategoryStore is used through static calls, so one catalogue in memory and one
 * store pointer are shared by the whole run, and the fixture resets the catalogue before each
 * test. init reads the stored JSON into memory, while addOrUpdate and remove change memory and
 * write the whole list back. Several tests look at both sides, the list in memory and the text in
 * the preferences, because the two can differ.
 */
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include "engine/category_store.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "utils/memory_preference_store.h"

namespace {

// An empty months value means that documents of this type have no validity period.
DocCategory category(const QString& name, QStringList keywords, std::optional<int> months,
                     bool tracked)
{
    DocCategory c;
    c.name = name;
    c.keywords = std::move(keywords);
    c.validityMonths = months;
    c.tracked = tracked;
    return c;
}

QStringList names(const QList<DocCategory>& list)
{
    QStringList result;
    for (const DocCategory& c : list) {
        result << c.name;
    }
    return result;
}

// A missing key or unreadable text gives an empty array, so a catalogue that was never saved shows
// up as size 0.
QJsonArray storedCatalogue(PreferenceStore& store)
{
    return QJsonDocument::fromJson(
               store.getString(CategoryStore::kCatalogueKey).value_or(QString()).toUtf8())
        .array();
}

}  // namespace

class CategoryStoreTest : public TestEnvironment {
protected:
    // The environment is set up first, then the catalogue goes back to the built-in types, since
    // changes made by an earlier test would otherwise still be in memory.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        CategoryStore::resetToBuiltIns();
    }
};

// Matching ignores case and punctuation, with Turkish letters handled, as in "PERİYODİK". The
// first text holds both "teklif" and the much longer "iş sağlığı ve güvenliği eğitim", and the
// longer one wins. "zimmet" and "fatura" both have six letters; that tie goes to KKD Zimmet, which
// stands before Fatura in the catalogue, whichever word comes first in the text.
TEST_F(CategoryStoreTest, DetectsTheTypeOfTheLongestKeyword)
{
    struct Case {
        const char* text;
        const char* type;
    };
    const Case cases[] = {
        {"İş Sağlığı ve Güvenliği Eğitimi katılım belgesi, teklif no 7", "İSG Eğitimi"},
        {"zimmet, fatura", "KKD Zimmet"},
        {"zimmet ve fatura", "Fatura"},  // "e fatura" of "e-fatura" is inside "ve fatura"
        {"fatura ve zimmet", "KKD Zimmet"},
        {"Teklifimiz ektedir", "İş Teklifi"},
        {"FİYAT TEKLİFİ", "İş Teklifi"},
        {"E-FATURA", "Fatura"},
        {"PERİYODİK MUAYENE FORMU", "Periyodik Muayene"},
        {"İşe giriş muayenesi", "İşe Giriş Muayenesi"},
        {"Kişisel koruyucu donanım teslim tutanağı", "KKD Zimmet"},
        {"sözleşme", "Sözleşme"},
        {"", "Belirsiz"},
        {"banka dekontu", "Belirsiz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CategoryStore::detectType(QString::fromUtf8(c.text)), QString::fromUtf8(c.type))
            << c.text;
    }
}

TEST_F(CategoryStoreTest, BuiltInCatalogueHoldsTheEightUntrackedTypes)
{
    struct Type {
        const char* name;
        QStringList keywords;
        std::optional<int> months;
    };
    const Type expected[] = {
        {"İşe Giriş Muayenesi", {"işe giriş", "ise giris", "işe başlama"}, std::nullopt},
        {"Periyodik Muayene", {"periyodik", "periyodik muayene", "sağlık raporu"}, 12},
        {"İSG Eğitimi",
         {"iş sağlığı ve güvenliği eğitim", "isg eğitim", "eğitim katılım", "temel isg"},
         12},
        {"KKD Zimmet", {"kişisel koruyucu", "kkd", "zimmet", "teslim tutanağ"}, std::nullopt},
        {"Risk Değerlendirme", {"risk değerlendirme", "risk analiz"}, std::nullopt},
        {"İş Teklifi", {"teklif", "fiyat teklifi"}, std::nullopt},
        {"Fatura", {"fatura", "e-fatura"}, std::nullopt},
        {"Sözleşme", {"sözleşme", "sozlesme", "kontrat"}, std::nullopt},
    };
    const QList<DocCategory>& catalogue = CategoryStore::categories();
    // The loop reads expected by the catalogue's index, so a longer catalogue must stop the test
    // here.
    ASSERT_EQ(catalogue.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < catalogue.size(); ++i) {
        const Type& want = expected[i];
        EXPECT_EQ(catalogue[i].name, QString::fromUtf8(want.name)) << i;
        EXPECT_EQ(catalogue[i].keywords, want.keywords) << want.name;
        EXPECT_EQ(catalogue[i].validityMonths, want.months) << want.name;
        // Looks the months up by name as well, so the list and the lookup cannot drift apart.
        EXPECT_EQ(CategoryStore::monthsFor(QString::fromUtf8(want.name)), want.months) << want.name;
        EXPECT_FALSE(catalogue[i].tracked) << want.name;
    }
    EXPECT_TRUE(CategoryStore::trackedNames().isEmpty());
}

// An empty string is found inside any text, so a keyword left empty after normalising could make
// its type a candidate for every document. The text here even contains the raw "--".
TEST_F(CategoryStoreTest, KeywordsThatNormaliseToNothingAreSkipped)
{
    CategoryStore::addOrUpdate(
        category(QStringLiteral("Boş"), {QStringLiteral("--"), QString()}, std::nullopt, false));
    EXPECT_EQ(CategoryStore::detectType(QStringLiteral("-- herhangi bir metin")),
              QStringLiteral("Belirsiz"));
}

TEST_F(CategoryStoreTest, EmptyStoredListKeepsBuiltInsAndFirstStartUntracksOnce)
{
    // An empty list counts as nothing stored: the eight built-in types stay and are then written
    // out, together with the flag that the one-time untracking is done.
    preferences().setString(CategoryStore::kCatalogueKey, QStringLiteral("[]"));
    CategoryStore::init();
    EXPECT_EQ(CategoryStore::categories().size(), 8);
    EXPECT_TRUE(CategoryStore::trackedNames().isEmpty());
    EXPECT_EQ(preferences().getBool(CategoryStore::kUntrackedKey), true);
    EXPECT_EQ(storedCatalogue(preferences()).size(), 8);

    // After the one-time reset the user's flags survive later starts.
    DocCategory isg = CategoryStore::categories()[2];
    // Changes a copy of the third type; nothing reaches the catalogue or the store until
    // addOrUpdate is called.
    isg.tracked = true;
    CategoryStore::addOrUpdate(isg);
    // Resetting touches only memory. The tracked flag seen after init can therefore only have come
    // from the stored text.
    CategoryStore::resetToBuiltIns();
    CategoryStore::init();
    EXPECT_EQ(CategoryStore::trackedNames(), QStringList{QStringLiteral("İSG Eğitimi")});
}

// Reading is lenient about details: the number 5 becomes the keyword "5", null keywords become an
// empty list, and a missing tracked means false.
TEST_F(CategoryStoreTest, StoredCatalogueReplacesTheBuiltIns)
{
    preferences().setString(
        CategoryStore::kCatalogueKey,
        QStringLiteral(
            R"([{"name":"Ehliyet","keywords":["sürücü belgesi",5],"validityMonths":120,"tracked":true},
                          {"name":"Diploma","keywords":null,"validityMonths":null}])"));
    // Without this flag init would treat the run as a first start and clear the tracked mark of
    // Ehliyet.
    preferences().setBool(CategoryStore::kUntrackedKey, true);
    CategoryStore::init();
    EXPECT_EQ(names(CategoryStore::categories()), (QStringList{"Ehliyet", "Diploma"}));
    EXPECT_EQ(CategoryStore::categories()[0].keywords,
              (QStringList{QStringLiteral("sürücü belgesi"), QStringLiteral("5")}));
    EXPECT_TRUE(CategoryStore::categories()[1].keywords.isEmpty());
    EXPECT_FALSE(CategoryStore::categories()[1].tracked);
    EXPECT_EQ(CategoryStore::monthsFor(QStringLiteral("Ehliyet")), 120);
    EXPECT_EQ(CategoryStore::monthsFor(QStringLiteral("Diploma")), std::nullopt);
    // The lookup by name is exact, so a lower-case "ehliyet" finds nothing, although detectType
    // ignores case.
    EXPECT_EQ(CategoryStore::monthsFor(QStringLiteral("ehliyet")), std::nullopt);
    EXPECT_EQ(CategoryStore::trackedNames(), QStringList{QStringLiteral("Ehliyet")});
    EXPECT_EQ(CategoryStore::detectType(QStringLiteral("SÜRÜCÜ BELGESİ")),
              QStringLiteral("Ehliyet"));
    // The stored list replaces the built-in types instead of adding to them, so the keyword
    // "fatura" is no longer known.
    EXPECT_EQ(CategoryStore::detectType(QStringLiteral("fatura")), QStringLiteral("Belirsiz"));
}

// The four texts fail in different ways: not JSON, an object where a list is expected, an entry
// without a name, and a fractional number of months. One bad entry is enough to reject the list.
TEST_F(CategoryStoreTest, UnreadableStoredTextKeepsBuiltInsAndIsNotOverwritten)
{
    for (const char* stored : {"kayıt", R"({"name":"x"})", R"([{"keywords":[]}])",
                               R"([{"name":"x","validityMonths":1.5}])"}) {
        CategoryStore::resetToBuiltIns();
        // Makes each round a first start again, the situation in which init would otherwise save
        // the catalogue and so replace the user's unreadable text.
        preferences().remove(CategoryStore::kUntrackedKey);
        preferences().setString(CategoryStore::kCatalogueKey, QString::fromUtf8(stored));
        CategoryStore::init();
        EXPECT_EQ(CategoryStore::categories().size(), 8) << stored;
        EXPECT_EQ(preferences().getString(CategoryStore::kCatalogueKey), QString::fromUtf8(stored));
    }
}

// The count goes from 8 to 9 with Ehliyet added at the end, stays at 9 through the rename, and
// returns to 8 once Fatura is removed.
TEST_F(CategoryStoreTest, AddUpdateRenameAndRemoveSaveTheWholeCatalogue)
{
    CategoryStore::addOrUpdate(
        category(QStringLiteral("Ehliyet"), {QStringLiteral("sürücü")}, 120, true));
    EXPECT_EQ(CategoryStore::categories().size(), 9);
    EXPECT_EQ(CategoryStore::categories().last().name, QStringLiteral("Ehliyet"));

    // Renaming keeps the place in the catalogue.
    CategoryStore::addOrUpdate(
        category(QStringLiteral("Sağlık Kontrolü"), {QStringLiteral("periyodik")}, 6, false),
        QStringLiteral("Periyodik Muayene"));
    EXPECT_EQ(CategoryStore::categories()[1].name, QStringLiteral("Sağlık Kontrolü"));
    EXPECT_EQ(CategoryStore::monthsFor(QStringLiteral("Periyodik Muayene")), std::nullopt);

    CategoryStore::remove(QStringLiteral("Fatura"));
    // Removing a name that is not in the catalogue changes nothing and raises no error.
    CategoryStore::remove(QStringLiteral("yok"));
    const QJsonArray stored = storedCatalogue(preferences());
    ASSERT_EQ(stored.size(), 8);
    EXPECT_EQ(stored[1].toObject().value("name").toString(), QStringLiteral("Sağlık Kontrolü"));
    // With Fatura gone, Ehliyet has moved from position 8 to 7.
    EXPECT_EQ(stored[7].toObject().value("validityMonths").toInt(), 120);
    // The key must be written with a null value; a missing key would read as undefined, for which
    // isNull is false.
    EXPECT_TRUE(stored[0].toObject().value("validityMonths").isNull());

    // The raw text is compared because the order of keys is part of the format. QJsonObject keeps
    // its keys sorted, so a parsed copy could not show that name comes first.
    const QString text = *preferences().getString(CategoryStore::kCatalogueKey);
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        R"([{"name":"İşe Giriş Muayenesi","keywords":["işe giriş","ise giris","işe başlama"],"validityMonths":null,"tracked":false},)")))
        << text.toStdString();
}

TEST_F(CategoryStoreTest, KeepsTheCatalogueInTheStoreItIsGiven)
{
    MemoryPreferenceStore own;
    CategoryStore::setStore(&own);
    CategoryStore::remove(QStringLiteral("Fatura"));
    // One of the eight built-in types was removed, and the seven left were written to the store
    // given here.
    EXPECT_EQ(storedCatalogue(own).size(), 7);
    // Also shows that the reset in SetUp saves nothing, or the shared preferences would hold a
    // catalogue by now.
    EXPECT_FALSE(preferences().contains(CategoryStore::kCatalogueKey));

    own.setString(CategoryStore::kCatalogueKey, QStringLiteral(R"([{"name":"Ehliyet"}])"));
    CategoryStore::init();
    EXPECT_EQ(names(CategoryStore::categories()), QStringList{QStringLiteral("Ehliyet")});
    EXPECT_EQ(own.getBool(CategoryStore::kUntrackedKey), true);
    // No key at all was written to the shared preferences, so the one-time flag follows the given
    // store too.
    EXPECT_TRUE(preferences().keys().isEmpty());
}

// Every call that needs the store throws StateError when there is none.
TEST_F(CategoryStoreTest, WithoutAStoreNothingIsLoadedOrChanged)
{
    CategoryStore::setStore(nullptr);
    EXPECT_THROW(CategoryStore::init(), StateError);
    EXPECT_THROW(CategoryStore::save(), StateError);
    EXPECT_THROW(CategoryStore::addOrUpdate(category(QStringLiteral("Ehliyet"), {}, 120, true)),
                 StateError);
    EXPECT_THROW(CategoryStore::remove(QStringLiteral("Fatura")), StateError);
    // The failed add and remove must leave the list in memory as it was, so a change that cannot
    // be saved does not remain visible.
    EXPECT_EQ(names(CategoryStore::categories()), names(CategoryStore::builtIns()));
}

// Only the name is given in the first object; the other fields take their defaults. The full
// category is then read back along two paths, from the JSON object and from the encoded text,
// because the two are written separately from the caller's view and must both lose nothing.
TEST(DocCategory, JsonRoundTripAndDefaults)
{
    const DocCategory read = DocCategory::fromJson(QJsonObject{{"name", "Ehliyet"}});
    EXPECT_TRUE(read.keywords.isEmpty());
    EXPECT_FALSE(read.validityMonths.has_value());
    EXPECT_FALSE(read.tracked);
    const DocCategory full = category(QStringLiteral("İSG"), {QStringLiteral("eğitim")}, 12, true);
    EXPECT_EQ(DocCategory::fromJson(full.toJson()), full);
    EXPECT_EQ(DocCategory::fromJson(QJsonDocument::fromJson(full.encoded()).object()), full);
}
