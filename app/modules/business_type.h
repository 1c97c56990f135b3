#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "modules/sector_checklist_seed.h"

// The firm's sector. Stored by NAME (preference "business_type", project templates'
// `businessType`), never by index; keep the declared order for the sector choice.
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

QString label(BusinessType type);
QString description(BusinessType type);

// Module ids that choosing the sector switches off; choosing never switches one on.
QStringList hiddenModules(BusinessType type);

// Starter service checklists of the sector; empty for `insaat` and `perakende`.
std::vector<SectorChecklistSeed> starterChecklists(BusinessType type);

}  // namespace BusinessTypes
