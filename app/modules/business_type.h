#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "models/business_type.h"
#include "modules/sector_checklist_seed.h"

// What each sector means to the user and switches off; the names are in
// models/business_type.h.
namespace BusinessTypes {

QString label(BusinessType type);
QString description(BusinessType type);

// Module ids that choosing the sector switches off; choosing never switches one on.
QStringList hiddenModules(BusinessType type);

// Starter service checklists of the sector; empty for `insaat` and `perakende`.
std::vector<SectorChecklistSeed> starterChecklists(BusinessType type);

}  // namespace BusinessTypes
