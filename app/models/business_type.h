#pragma once

#include <QString>

#include <optional>
#include <vector>

// The firm's sector. Stored by NAME (preference "business_type", project templates'
// `businessType`), never by index; keep the declared order for the sector choice. The labels
// and what each sector switches off are in modules/business_type.h.
enum class BusinessType {
    insaat,
    perakende,
    teknikServis,
    elektrikMekanik,
    yanginGuvenlik,
    tesisYonetimi,
    asansor,
};

namespace BusinessTypes {

// Every sector in declared order.
const std::vector<BusinessType>& all();

// The stored name: "insaat", "teknikServis", ...
QString name(BusinessType type);
// The sector whose name equals the text exactly; none for any other text (case included).
std::optional<BusinessType> fromName(const QString& text);

}  // namespace BusinessTypes
