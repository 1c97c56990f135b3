/*
 * Drives the static module switches and the business type choice against the test preferences and
 * checks both sides: which registered modules are off, and which keys the store holds. The
 * switches are held apart from the store, so a value written straight into the preferences counts
 * only after load(), while the chosen type is read from the store at each call. The helpers turn
 * both states into plain string lists, so one comparison also catches an extra module or a
 * leftover key.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "modules/business_type_service.h"
#include "modules/feature_registry.h"
#include "modules/module_settings_service.h"
#include "support/test_environment.h"
#include "utils/memory_preference_store.h"

namespace {

// Keeps the order of the given list, so a comparison checks the order of the dependants as well as
// their names.
QStringList labels(const QList<FeatureModule>& modules)
{
    QStringList result;
    for (const FeatureModule& module : modules) {
        result.append(module.label);
    }
    return result;
}

// The ids of the registry's modules that are off, in registry order.
QStringList switchedOff()
{
    QStringList ids;
    for (const FeatureModule& module : FeatureRegistry::modules()) {
        if (!ModuleSettingsService::isEnabled(module.id)) {
            ids.append(module.id);
        }
    }
    return ids;
}

// Sorted, so the expected lists do not depend on the order in which the store gives its keys.
QStringList storedKeys(const PreferenceStore& store)
{
    QStringList keys = store.keys();
    keys.sort();
    return keys;
}

}  // namespace

class ModuleSettingsTest : public TestEnvironment {
protected:
    // Switches set by an earlier test in the same process would still count, so they are read
    // again once the base class has prepared the environment.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        ModuleSettingsService::load();
    }
};

TEST_F(ModuleSettingsTest, WithNothingStoredEveryModuleIsOnAndKasaNamesItsDependantsInOrder)
{
    EXPECT_TRUE(switchedOff().isEmpty());
    // An id that no module has counts as on, so asking for one blocks nothing.
    EXPECT_TRUE(ModuleSettingsService::isEnabled(QStringLiteral("bilinmeyen")));
    EXPECT_EQ(labels(ModuleSettingsService::affectedIfDisabled(QStringLiteral("kasa"))),
              (QStringList{"Onay Talepleri", "KPI Paneli", "İşletme Sağlık Skoru", "Para Nerede?",
                           "Nakit Kriz Erken Uyarısı", "Hızlı Satış (Kasa)", "Teknik Servis"}));
}

TEST_F(ModuleSettingsTest, DependantsLeaveOutModulesThatAreOffAndCountOnlyDirectOnes)
{
    struct Case {
        const char* id;
        QStringList labels;
    };
    // With kpi off, "teklif" has nothing left to name, and "KPI Paneli" must not appear in another
    // list. The "kpi" row shows that a module which is itself off still names its own dependants.
    ModuleSettingsService::setEnabled(QStringLiteral("kpi"), false);
    const Case cases[] = {
        {"teklif", {}},
        {"cari",
         {"Risk Merkezi", "İşletme Sağlık Skoru", "Para Nerede?", "Taşeron", "Alış Faturaları",
          "Nakit Kriz Erken Uyarısı", "Teknik Servis"}},
        // proje → teklif → kpi: the dependant of a dependant is not named.
        {"proje", {"Teklif-Hakediş-Fatura"}},
        {"kpi", {"İşletme Sağlık Skoru"}},
        {"eposta", {}},
        {"yok", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labels(ModuleSettingsService::affectedIfDisabled(QString::fromLatin1(c.id))),
                  c.labels)
            << c.id;
    }
}

TEST_F(ModuleSettingsTest, OnlyFalseIsStoredAndLoadReadsItBack)
{
    QSignalSpy changed(&ModuleSettingsService::instance(), &ModuleSettingsService::changed);
    ModuleSettingsService::setEnabled(QStringLiteral("stok"), false);
    ModuleSettingsService::setEnabled(QStringLiteral("izin"), false);
    EXPECT_EQ(preferences().getBool(QStringLiteral("module_enabled_stok")), false);
    ModuleSettingsService::setEnabled(QStringLiteral("stok"), true);
    ModuleSettingsService::setEnabled(QStringLiteral("kasa"), true);
    // Four calls give four signals: the last one switches on "kasa", which was never off, and is
    // still announced.
    EXPECT_EQ(changed.count(), 4);

    // Switching "stok" back on removes its key instead of storing true, and "kasa" never gets one,
    // so only the module still off is left.
    EXPECT_EQ(storedKeys(preferences()), QStringList{"module_enabled_izin"});
    EXPECT_EQ(switchedOff(), QStringList{"izin"});

    // Another run reads the same switches; a stored "true" (written by hand) counts as on.
    preferences().setBool(QStringLiteral("module_enabled_filo"), true);
    // No registered module has this id, so the stored false must have no effect after load().
    preferences().setBool(QStringLiteral("module_enabled_yabanci"), false);
    changed.clear();
    ModuleSettingsService::load();
    EXPECT_EQ(switchedOff(), QStringList{"izin"});
    EXPECT_TRUE(ModuleSettingsService::isEnabled(QStringLiteral("yabanci")));
    // One load gives one signal for the two new keys together, although the list of modules that
    // are off stayed the same.
    EXPECT_EQ(changed.count(), 1);
    ModuleSettingsService::load();
    EXPECT_EQ(changed.count(), 1);  // nothing new was read
}

TEST_F(ModuleSettingsTest, ChoosingABusinessTypeSwitchesOffExactlyItsModules)
{
    struct Case {
        BusinessType type;
        QStringList off;  // registry order
    };
    const Case cases[] = {
        {BusinessType::insaat, {}},
        {BusinessType::perakende, {"proje", "teklif", "filo", "taseron", "sozlesme"}},
        {BusinessType::teknikServis, {"proje", "satis", "taseron"}},
        {BusinessType::elektrikMekanik, {"satis"}},
        {BusinessType::yanginGuvenlik, {"proje", "satis", "taseron"}},
        {BusinessType::tesisYonetimi, {"proje", "satis", "taseron"}},
        {BusinessType::asansor, {"proje", "satis", "taseron"}},
    };
    for (const Case& c : cases) {
        const QString name = BusinessTypes::name(c.type);
        // Choosing a type never switches a module on, so without emptying the store and loading
        // again the modules of the previous case would stay off and spoil this one.
        for (const QString& key : preferences().keys()) {
            preferences().remove(key);
        }
        ModuleSettingsService::load();

        BusinessTypeService::select(c.type);

        EXPECT_EQ(BusinessTypeService::current(), c.type) << qPrintable(name);
        EXPECT_EQ(switchedOff(), c.off) << qPrintable(name);
        // The type has its own key, and each module that is off has one more: "perakende" gives 1
        // + 5 = 6 keys, "insaat" only the type's.
        QStringList keys = {QStringLiteral("business_type")};
        for (const QString& id : c.off) {
            keys.append(ModuleSettingsService::key(id));
        }
        keys.sort();
        EXPECT_EQ(storedKeys(preferences()), keys) << qPrintable(name);
    }
}

TEST_F(ModuleSettingsTest, ChoosingOnlyEverSwitchesOff)
{
    BusinessTypeService::select(BusinessType::teknikServis);
    BusinessTypeService::select(BusinessType::perakende);
    // The second choice adds to the first: proje, satis and taseron from "teknikServis", then
    // teklif, filo and sozlesme from "perakende", listed in registry order.
    EXPECT_EQ(switchedOff(),
              (QStringList{"proje", "teklif", "filo", "satis", "taseron", "sozlesme"}));

    // The user switches one back on; choosing the same type again switches it off again,
    // and "insaat" switches nothing on.
    ModuleSettingsService::setEnabled(QStringLiteral("filo"), true);
    // The type changes although no switch does, so current() cannot be worked out from the modules
    // that are off.
    BusinessTypeService::select(BusinessType::insaat);
    EXPECT_TRUE(ModuleSettingsService::isEnabled(QStringLiteral("filo")));
    EXPECT_EQ(BusinessTypeService::current(), BusinessType::insaat);
    BusinessTypeService::select(BusinessType::perakende);
    EXPECT_FALSE(ModuleSettingsService::isEnabled(QStringLiteral("filo")));
}

TEST_F(ModuleSettingsTest, AStoredTypeReadsOnlyByItsExactName)
{
    struct Case {
        const char* stored;
        std::optional<BusinessType> type;
    };
    // A different letter case, a leading space or an empty text gives no type at all; nothing is
    // trimmed or matched loosely.
    const Case cases[] = {
        {"teknikServis", BusinessType::teknikServis},
        {"asansor", BusinessType::asansor},
        {"teknikservis", std::nullopt},
        {" insaat", std::nullopt},
        {"", std::nullopt},
    };
    EXPECT_EQ(BusinessTypeService::current(), std::nullopt);
    for (const Case& c : cases) {
        // Written past the service and without a load(), so the next current() has to read the
        // store itself.
        preferences().setString(QStringLiteral("business_type"), QString::fromLatin1(c.stored));
        EXPECT_EQ(BusinessTypeService::current(), c.type) << c.stored;
        // An unknown text stays stored until the next choice.
        EXPECT_EQ(preferences().getString(QStringLiteral("business_type")),
                  QString::fromLatin1(c.stored));
    }
}
