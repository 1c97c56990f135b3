/*
 * Holds what a choice of sector brings with it: the texts that present it, the modules it switches
 * off and the service checklists it starts with. The texts come from a table read by position, the
 * other two from switches over the sector. The functions keep no state and change nothing
 * themselves; BusinessTypeService applies the module list. A new sector needs a table row and a
 * case in both switches.
 */
#include "modules/business_type.h"

namespace BusinessTypes {

namespace {

struct Info {
    // Shows which sector the row is for; the lookup goes by position and does not compare it.
    BusinessType type;
    const char16_t* label;
    const char16_t* description;
};

// Row order has to match the enumerators' values, because info() uses the value as the index: a
// row out of place would show another sector's texts. The descriptions also tell the user what is
// hidden, so they change together with hiddenModules().
const Info kInfos[] = {
    {BusinessType::insaat, u"İnşaat / Saha İşletmesi",
     u"Proje, şantiye, hakediş, taşeron gibi tüm modüller açık kalır."},
    {BusinessType::perakende, u"Stok / Perakende Satış",
     u"Sadece stok/satışla ilgili modüller görünür — inşaata özgü olanlar (Proje/Saha, Taşeron, "
     u"Sözleşme, Hakediş, Filo) varsayılan olarak gizlenir. İstediğiniz zaman Program "
     u"Yönetimi'nden tek tek açabilirsiniz."},
    {BusinessType::teknikServis, u"Teknik Servis",
     u"Servis talebi, ekipman ve bakım takibi öne çıkar; inşaat projesi/taşeron ve kasadan hızlı "
     u"satış gizlenir."},
    {BusinessType::elektrikMekanik, u"Elektrik / Mekanik Taahhüt",
     u"Kurulum projeleri İLE arıza/bakım servisi birlikte yürütülür; sadece hızlı satış (POS) "
     u"gizlenir, geri kalan her şey açık."},
    {BusinessType::yanginGuvenlik, u"Yangın / Güvenlik Sistemleri",
     u"Periyodik bakım ve arıza servisi öne çıkar; inşaat projesi/taşeron ve hızlı satış "
     u"gizlenir."},
    {BusinessType::tesisYonetimi, u"Tesis Yönetimi",
     u"Çok sayıda ekipmanın bakım/arıza takibi öne çıkar; inşaat projesi/taşeron ve hızlı satış "
     u"gizlenir."},
    {BusinessType::asansor, u"Asansör Bakım",
     u"Periyodik bakım ve arıza servisi öne çıkar; inşaat projesi/taşeron ve hızlı satış "
     u"gizlenir."},
};

// The type must be an enumerator with a row in the table, as its value becomes the index directly.
const Info& info(BusinessType type)
{
    return kInfos[static_cast<int>(type)];
}

QStringList texts(std::initializer_list<const char16_t*> items)
{
    QStringList list;
    for (const char16_t* item : items) {
        list.append(QString::fromUtf16(item));
    }
    return list;
}

}  // namespace

QString label(BusinessType type)
{
    return QString::fromUtf16(info(type).label);
}

QString description(BusinessType type)
{
    return QString::fromUtf16(info(type).description);
}

// The ids must be spelled as in FeatureRegistry, since the switches are looked up by exact id and
// setEnabled() takes any text.
QStringList hiddenModules(BusinessType type)
{
    switch (type) {
    case BusinessType::insaat:
        return {};
    case BusinessType::perakende:
        return texts({u"proje", u"taseron", u"sozlesme", u"teklif", u"filo"});
    case BusinessType::teknikServis:
        return texts({u"proje", u"taseron", u"satis"});
    case BusinessType::elektrikMekanik:
        return texts({u"satis"});
    case BusinessType::yanginGuvenlik:
    case BusinessType::tesisYonetimi:
    case BusinessType::asansor:
        return texts({u"proje", u"taseron", u"satis"});
    }
    // Reached by a value outside the enum; without a default case, compilers can warn about an
    // enumerator left out.
    return {};
}

std::vector<SectorChecklistSeed> starterChecklists(BusinessType type)
{
    switch (type) {
    case BusinessType::insaat:
    case BusinessType::perakende:
        return {};
    case BusinessType::teknikServis:
        return {{QStringLiteral("Genel Servis Kontrolü"),
                 texts({u"Cihaz açılış testi", u"Kablo/bağlantı kontrolü", u"Temizlik",
                        u"Fonksiyon testi"})}};
    case BusinessType::elektrikMekanik:
        return {{QStringLiteral("Elektrik Pano Kontrolü"),
                 texts({u"Topraklama kontrolü", u"Kablo izolasyon kontrolü",
                        u"Sigorta değerleri kontrolü", u"Gerilim ölçümü"})}};
    case BusinessType::yanginGuvenlik:
        return {
            {QStringLiteral("Yangın Sistemi Kontrolü"),
             texts({u"Panel kontrol edildi", u"Akü kontrol edildi", u"Dedektörler kontrol edildi",
                    u"Siren testi yapıldı", u"Alarm testi yapıldı"})}};
    case BusinessType::tesisYonetimi:
        return {{QStringLiteral("Genel Tesis Kontrolü"),
                 texts({u"HVAC kontrolü", u"Jeneratör kontrolü", u"Pompa kontrolü",
                        u"Aydınlatma kontrolü"})}};
    case BusinessType::asansor:
        return {{QStringLiteral("Asansör Periyodik Bakım"),
                 texts({u"Kabin kontrolü", u"Kapı kontrolü", u"Fren kontrolü", u"Halat kontrolü",
                        u"Elektrik kontrolü"})}};
    }
    return {};
}

}  // namespace BusinessTypes
