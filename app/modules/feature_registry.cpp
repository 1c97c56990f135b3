/*
 * Keeps the list of switchable modules and finds entries in it by id. ModuleSettingsService walks
 * the list to load the switches and uses byId() to turn the ids of dependent modules into entries
 * with labels. The list is built once, on first use, and is constant from then on.
 */
#include "modules/feature_registry.h"

const std::vector<FeatureModule>& FeatureRegistry::modules()
{
    // The ids are part of the preference keys and are repeated in the sector, department and
    // dependency rules. With an id renamed here alone, the old "module_enabled_" key is no longer
    // read, and a module switched off comes back on.
    static const std::vector<FeatureModule> list = {
        {QStringLiteral("kasa"), QStringLiteral("Kasa")},
        {QStringLiteral("cari"), QStringLiteral("Cari Hesap")},
        {QStringLiteral("ceksenet"), QStringLiteral("Çek/Senet")},
        {QStringLiteral("izin"), QStringLiteral("İzin Yönetimi")},
        {QStringLiteral("performans"), QStringLiteral("Performans Değerlendirme")},
        {QStringLiteral("proje"), QStringLiteral("Proje/Saha")},
        {QStringLiteral("teklif"), QStringLiteral("Teklif-Hakediş-Fatura")},
        {QStringLiteral("zimmet"), QStringLiteral("Zimmet")},
        {QStringLiteral("filo"), QStringLiteral("Araç/Makine (Filo)")},
        {QStringLiteral("stok"), QStringLiteral("Stok/Malzeme")},
        {QStringLiteral("satis"), QStringLiteral("Hızlı Satış (Kasa)")},
        {QStringLiteral("teknikservis"), QStringLiteral("Teknik Servis")},
        {QStringLiteral("kpi"), QStringLiteral("KPI Paneli")},
        {QStringLiteral("saglikskoru"), QStringLiteral("İşletme Sağlık Skoru")},
        {QStringLiteral("risk"), QStringLiteral("Risk Merkezi")},
        {QStringLiteral("onay"), QStringLiteral("Onay Talepleri")},
        {QStringLiteral("paranerede"), QStringLiteral("Para Nerede?")},
        {QStringLiteral("nakitkriz"), QStringLiteral("Nakit Kriz Erken Uyarısı")},
        {QStringLiteral("taseron"), QStringLiteral("Taşeron")},
        {QStringLiteral("sozlesme"), QStringLiteral("Sözleşmeler")},
        {QStringLiteral("irsaliye"), QStringLiteral("İrsaliyeler")},
        {QStringLiteral("alisfatura"), QStringLiteral("Alış Faturaları")},
        {QStringLiteral("satinalma"), QStringLiteral("Satın Alma")},
        {QStringLiteral("eposta"), QStringLiteral("E-posta İçe Aktarma")},
    };
    return list;
}

std::optional<FeatureModule> FeatureRegistry::byId(const QString& id)
{
    // Scans in list order and returns a copy, so the caller holds no reference into the list.
    for (const FeatureModule& module : modules()) {
        if (module.id == id) {
            return module;
        }
    }
    return std::nullopt;
}
