#include <gtest/gtest.h>

#include <QSet>

#include "modules/business_type.h"
#include "modules/feature_registry.h"

TEST(FeatureRegistry, ListsTheModulesInScreenOrderWithUniqueIds)
{
    const auto& modules = FeatureRegistry::modules();
    ASSERT_FALSE(modules.empty());
    EXPECT_EQ(modules.front(), (FeatureModule{QStringLiteral("kasa"), QStringLiteral("Kasa")}));
    EXPECT_EQ(modules.back(),
              (FeatureModule{QStringLiteral("eposta"), QStringLiteral("E-posta İçe Aktarma")}));
    QSet<QString> ids;
    for (const FeatureModule& module : modules) {
        EXPECT_FALSE(ids.contains(module.id)) << module.id.toStdString();
        ids.insert(module.id);
    }
}

TEST(FeatureRegistry, ByIdComparesExactly)
{
    struct Case {
        const char16_t* id;
        const char16_t* label;  // null: no module
    };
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
            ASSERT_TRUE(module.has_value()) << QString::fromUtf16(c.id).toStdString();
            EXPECT_EQ(module->label, QString::fromUtf16(c.label));
        } else {
            EXPECT_FALSE(module.has_value()) << QString::fromUtf16(c.id).toStdString();
        }
    }
}

TEST(BusinessType, NamesRoundTripAndOtherTextsMeanNoSector)
{
    for (BusinessType type : BusinessTypes::all()) {
        EXPECT_EQ(BusinessTypes::fromName(BusinessTypes::name(type)), type);
    }
    EXPECT_EQ(BusinessTypes::name(BusinessType::teknikServis), QStringLiteral("teknikServis"));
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
        for (const QString& id : c.hidden) {
            EXPECT_TRUE(FeatureRegistry::byId(id).has_value()) << id.toStdString();
        }
        EXPECT_FALSE(BusinessTypes::label(c.type).isEmpty());
        EXPECT_FALSE(BusinessTypes::description(c.type).isEmpty());
    }
    EXPECT_EQ(BusinessTypes::label(BusinessType::asansor), QStringLiteral("Asansör Bakım"));
}

TEST(BusinessType, StarterChecklistsPerSector)
{
    EXPECT_TRUE(BusinessTypes::starterChecklists(BusinessType::insaat).empty());
    EXPECT_TRUE(BusinessTypes::starterChecklists(BusinessType::perakende).empty());

    const auto fire = BusinessTypes::starterChecklists(BusinessType::yanginGuvenlik);
    ASSERT_EQ(fire.size(), 1u);
    EXPECT_EQ(fire[0].name, QStringLiteral("Yangın Sistemi Kontrolü"));
    EXPECT_EQ(fire[0].items, (QStringList{"Panel kontrol edildi", "Akü kontrol edildi",
                                          "Dedektörler kontrol edildi", "Siren testi yapıldı",
                                          "Alarm testi yapıldı"}));

    const auto lift = BusinessTypes::starterChecklists(BusinessType::asansor);
    ASSERT_EQ(lift.size(), 1u);
    EXPECT_EQ(lift[0].name, QStringLiteral("Asansör Periyodik Bakım"));
    EXPECT_EQ(lift[0].items.last(), QStringLiteral("Elektrik kontrolü"));

    for (BusinessType type :
         {BusinessType::teknikServis, BusinessType::elektrikMekanik, BusinessType::tesisYonetimi}) {
        const auto seeds = BusinessTypes::starterChecklists(type);
        ASSERT_EQ(seeds.size(), 1u);
        EXPECT_EQ(seeds[0].items.size(), 4);
    }
}
