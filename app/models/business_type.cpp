/*
 * Links each sector to its stored name in both directions: name() indexes a fixed array, and
 * fromName() searches all() by comparing those names.
 */
#include "models/business_type.h"

namespace BusinessTypes {

namespace {

// In declared order: a sector's index is its position here.
const char16_t* const kNames[] = {
    u"insaat",         u"perakende",     u"teknikServis", u"elektrikMekanik",
    u"yanginGuvenlik", u"tesisYonetimi", u"asansor",
};

}  // namespace

const std::vector<BusinessType>& all()
{
    static const std::vector<BusinessType> types = {
        BusinessType::insaat,          BusinessType::perakende,      BusinessType::teknikServis,
        BusinessType::elektrikMekanik, BusinessType::yanginGuvenlik, BusinessType::tesisYonetimi,
        BusinessType::asansor,
    };
    return types;
}

QString name(BusinessType type)
{
    // The enumerator's value is the array index, so kNames must keep the declared order;
    // teknikServis, value 2, gives "teknikServis".
    return QString::fromUtf16(kNames[static_cast<int>(type)]);
}

std::optional<BusinessType> fromName(const QString& text)
{
    // Goes through name(), so no second list of texts can drift apart.
    for (BusinessType type : all()) {
        if (text == name(type)) {
            return type;
        }
    }
    return std::nullopt;
}

}  // namespace BusinessTypes
