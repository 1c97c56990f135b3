/*
 * Checks the fixed list of feature modules and the business sectors that hide some of them. The
 * two are tied together by module id: each id a sector hides must be found by
 * FeatureRegistry::byId, or hiding it would have no effect. Order matters for both lists, so
 * modules and sectors are compared position by position. The sectors also carry stored names,
 * display texts and starter checklists.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "modules/business_type.h"
#include "modules/feature_registry.h"

TEST(FeatureRegistry, ListsTheModulesInScreenOrderWithUniqueIds)
{
    const auto& modules = FeatureRegistry::modules();
    // front() and back() are undefined on an empty vector, so the test has to stop here if there
    // are no modules.
    ASSERT_FALSE(modules.empty());
    EXPECT_EQ(modules.front(), (FeatureModule{QStringLiteral("kasa"), QStringLiteral("Kasa")}));
    EXPECT_EQ(modules.back(),
              (FeatureModule{QStringLiteral("eposta"), QStringLiteral("E-posta İçe Aktarma")}));
    // Ids are collected as the loop goes, so the message names the second module that uses an id.
    QSet<QString> ids;
    for (const FeatureModule& module : modules) {
        EXPECT_FALSE(ids.contains(module.id)) << module.id.toStdString();
        ids.insert(module.id);
    }
}

TEST(FeatureRegistry, HoldsTheTwentyFourModulesInScreenOrder)
{
    // Each inner list is an id followed by its label. Adding, removing or moving a module means
    // changing this table too.
    const QStringList expected[] = {
        {"kasa", "Kasa"},
        {"cari", "Cari Hesap"},
        {"ceksenet", "Çek/Senet"},
        {"izin", "İzin Yönetimi"},
        {"performans", "Performans Değerlendirme"},
        {"proje", "Proje/Saha"},
        {"teklif", "Teklif-Hakediş-Fatura"},
        {"zimmet", "Zimmet"},
        {"filo", "Araç/Makine (Filo)"},
        {"stok", "Stok/Malzeme"},
        {"satis", "Hızlı Satış (Kasa)"},
        {"teknikservis", "Teknik Servis"},
        {"kpi", "KPI Paneli"},
        {"saglikskoru", "İşletme Sağlık Skoru"},
        {"risk", "Risk Merkezi"},
        {"onay", "Onay Talepleri"},
        {"paranerede", "Para Nerede?"},
        {"nakitkriz", "Nakit Kriz Erken Uyarısı"},
        {"taseron", "Taşeron"},
        {"sozlesme", "Sözleşmeler"},
        {"irsaliye", "İrsaliyeler"},
        {"alisfatura", "Alış Faturaları"},
        {"satinalma", "Satın Alma"},
        {"eposta", "E-posta İçe Aktarma"},
    };
    const auto& modules = FeatureRegistry::modules();
    // Equal sizes are required before the loop, which uses one index for both; a longer module
    // list would read past the end of the table.
    ASSERT_EQ(modules.size(), std::size(expected));
    for (size_t i = 0; i < modules.size(); ++i) {
        EXPECT_EQ(modules[i], (FeatureModule{expected[i][0], expected[i][1]})) << i;
    }
}

TEST(FeatureRegistry, ByIdComparesExactly)
{
    // The texts are UTF-16 literals, so Turkish letters reach QString without a conversion from
    // bytes, and a null label can mark ids that must not be found.
    struct Case {
        const char16_t* id;
        const char16_t* label;  // null: no module
    };
    // The lookup neither folds case nor trims: KASA and the id with a leading space find nothing.
    // puantaj is a module id in the department rules but is not registered here.
    const Case cases[] = {
        {u"kasa", u"Kasa"},
        {u"paranerede", u"Para Nerede?"},
        {u"filo", u"Araç/Makine (Filo)"},
        {u"KASA", nullptr},
        {u"", nullptr},
        {u"puantaj", nullptr},
        {u" kasa", nullptr},
    };
    for (const Case& c : cases) {
        const auto module = FeatureRegistry::byId(QString::fromUtf16(c.id));
        if (c.label) {
            // ASSERT is needed because the next line reads through the optional, which must not be
            // empty.
            ASSERT_TRUE(module.has_value()) << QString::fromUtf16(c.id).toStdString();
            EXPECT_EQ(module->label, QString::fromUtf16(c.label));
        } else {
            EXPECT_FALSE(module.has_value()) << QString::fromUtf16(c.id).toStdString();
        }
    }
}

TEST(BusinessType, NamesRoundTripAndOtherTextsMeanNoSector)
{
    // Going over all() covers a newly added sector without a change here. An empty optional never
    // equals a type, so a name that cannot be read back fails.
    for (BusinessType type : BusinessTypes::all()) {
        EXPECT_EQ(BusinessTypes::fromName(BusinessTypes::name(type)), type);
    }
    EXPECT_EQ(BusinessTypes::name(BusinessType::teknikServis), QStringLiteral("teknikServis"));
    // Names match by exact case. A number is not accepted either, so the position of a sector
    // cannot stand in for its name.
    EXPECT_FALSE(BusinessTypes::fromName(QStringLiteral("teknikservis")).has_value());
    EXPECT_FALSE(BusinessTypes::fromName(QStringLiteral("TeknikServis")).has_value());
    EXPECT_FALSE(BusinessTypes::fromName(QString()).has_value());
    EXPECT_FALSE(BusinessTypes::fromName(QStringLiteral("2")).has_value());
}

TEST(BusinessType, HiddenModulesAreRegisteredAndSectorsHaveLabels)
{
    struct Case {
        BusinessType type;
        QStringList hidden;
    };
    // insaat hides nothing. The lists are compared in order, so the same ids in another order
    // would fail.
    const Case cases[] = {
        {BusinessType::insaat, {}},
        {BusinessType::perakende, {"proje", "taseron", "sozlesme", "teklif", "filo"}},
        {BusinessType::teknikServis, {"proje", "taseron", "satis"}},
        {BusinessType::elektrikMekanik, {"satis"}},
        {BusinessType::yanginGuvenlik, {"proje", "taseron", "satis"}},
        {BusinessType::tesisYonetimi, {"proje", "taseron", "satis"}},
        {BusinessType::asansor, {"proje", "taseron", "satis"}},
    };
    for (const Case& c : cases) {
        const QString name = BusinessTypes::name(c.type);
        EXPECT_EQ(BusinessTypes::hiddenModules(c.type), c.hidden) << name.toStdString();
        // A misspelled id would hide nothing and raise no error elsewhere in this test; looking it
        // up in the registry catches that.
        for (const QString& id : c.hidden) {
            EXPECT_TRUE(FeatureRegistry::byId(id).has_value()) << id.toStdString();
        }
        EXPECT_FALSE(BusinessTypes::label(c.type).isEmpty());
        EXPECT_FALSE(BusinessTypes::description(c.type).isEmpty());
    }
    EXPECT_EQ(BusinessTypes::label(BusinessType::asansor), QStringLiteral("Asansör Bakım"));
}

TEST(BusinessType, LabelsAndDescriptionsOfTheSectorChoice)
{
    struct Case {
        BusinessType type;
        const char* label;
        const char* description;
    };
    // The rows follow the order of all(), which the loop below checks as well, and adjacent string
    // literals join into one description.
    const Case cases[] = {
        {BusinessType::insaat, "İnşaat / Saha İşletmesi",
         "Proje, şantiye, hakediş, taşeron gibi tüm modüller açık kalır."},
        {BusinessType::perakende, "Stok / Perakende Satış",
         "Sadece stok/satışla ilgili modüller görünür — inşaata özgü olanlar (Proje/Saha, "
         "Taşeron, Sözleşme, Hakediş, Filo) varsayılan olarak gizlenir. İstediğiniz zaman Program "
         "Yönetimi'nden tek tek açabilirsiniz."},
        {BusinessType::teknikServis, "Teknik Servis",
         "Servis talebi, ekipman ve bakım takibi öne çıkar; inşaat projesi/taşeron ve kasadan "
         "hızlı satış gizlenir."},
        {BusinessType::elektrikMekanik, "Elektrik / Mekanik Taahhüt",
         "Kurulum projeleri İLE arıza/bakım servisi birlikte yürütülür; sadece hızlı satış (POS) "
         "gizlenir, geri kalan her şey açık."},
        {BusinessType::yanginGuvenlik, "Yangın / Güvenlik Sistemleri",
         "Periyodik bakım ve arıza servisi öne çıkar; inşaat projesi/taşeron ve hızlı satış "
         "gizlenir."},
        {BusinessType::tesisYonetimi, "Tesis Yönetimi",
         "Çok sayıda ekipmanın bakım/arıza takibi öne çıkar; inşaat projesi/taşeron ve hızlı "
         "satış gizlenir."},
        {BusinessType::asansor, "Asansör Bakım",
         "Periyodik bakım ve arıza servisi öne çıkar; inşaat projesi/taşeron ve hızlı satış "
         "gizlenir."},
    };
    // The loop takes its limit from this table, so without the size check a sector added to all()
    // would go untested, and a missing one would be read past the end.
    ASSERT_EQ(BusinessTypes::all().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(BusinessTypes::all()[i], c.type) << c.label;
        EXPECT_EQ(BusinessTypes::label(c.type), QString::fromUtf8(c.label));
        EXPECT_EQ(BusinessTypes::description(c.type), QString::fromUtf8(c.description)) << c.label;
    }
}

TEST(BusinessType, StarterChecklistsPerSector)
{
    // These two sectors start with no checklist, which is an empty result and not an error.
    EXPECT_TRUE(BusinessTypes::starterChecklists(BusinessType::insaat).empty());
    EXPECT_TRUE(BusinessTypes::starterChecklists(BusinessType::perakende).empty());

    const auto fire = BusinessTypes::starterChecklists(BusinessType::yanginGuvenlik);
    // The size has to be confirmed before fire[0] is read.
    ASSERT_EQ(fire.size(), 1u);
    EXPECT_EQ(fire[0].name, QStringLiteral("Yangın Sistemi Kontrolü"));
    EXPECT_EQ(fire[0].items, (QStringList{"Panel kontrol edildi", "Akü kontrol edildi",
                                          "Dedektörler kontrol edildi", "Siren testi yapıldı",
                                          "Alarm testi yapıldı"}));

    const auto lift = BusinessTypes::starterChecklists(BusinessType::asansor);
    ASSERT_EQ(lift.size(), 1u);
    EXPECT_EQ(lift[0].name, QStringLiteral("Asansör Periyodik Bakım"));
    EXPECT_EQ(lift[0].items.last(), QStringLiteral("Elektrik kontrolü"));

    // Comparing whole vectors checks the number of checklists, their names and the order of their
    // items in one step.
    const std::vector<SectorChecklistSeed> service = {
        {"Genel Servis Kontrolü",
         {"Cihaz açılış testi", "Kablo/bağlantı kontrolü", "Temizlik", "Fonksiyon testi"}}};
    EXPECT_EQ(BusinessTypes::starterChecklists(BusinessType::teknikServis), service);
    const std::vector<SectorChecklistSeed> electric = {
        {"Elektrik Pano Kontrolü",
         {"Topraklama kontrolü", "Kablo izolasyon kontrolü", "Sigorta değerleri kontrolü",
          "Gerilim ölçümü"}}};
    EXPECT_EQ(BusinessTypes::starterChecklists(BusinessType::elektrikMekanik), electric);
    const std::vector<SectorChecklistSeed> facility = {
        {"Genel Tesis Kontrolü",
         {"HVAC kontrolü", "Jeneratör kontrolü", "Pompa kontrolü", "Aydınlatma kontrolü"}}};
    EXPECT_EQ(BusinessTypes::starterChecklists(BusinessType::tesisYonetimi), facility);
    // The full list is compared here, so a change in the middle is caught too, not just one in the
    // last item.
    EXPECT_EQ(lift[0].items, (QStringList{"Kabin kontrolü", "Kapı kontrolü", "Fren kontrolü",
                                          "Halat kontrolü", "Elektrik kontrolü"}));

    // The texts of these three are compared above; this adds only the shape they share, one
    // checklist of four items, while the fire and lift lists have five.
    for (BusinessType type :
         {BusinessType::teknikServis, BusinessType::elektrikMekanik, BusinessType::tesisYonetimi}) {
        const auto seeds = BusinessTypes::starterChecklists(type);
        ASSERT_EQ(seeds.size(), 1u);
        EXPECT_EQ(seeds[0].items.size(), 4);
    }
}
