#pragma once

#include "modules/business_type.h"

namespace ServisChecklistSeeder {

// Adds the sector's starter checklists whose names no template bears yet; run whenever a
// business type is chosen.
void seedSectorChecklistTemplates(BusinessType type);

}  // namespace ServisChecklistSeeder
