/*
 * Turns the chosen sector's built-in checklists into template records and hands them to the
 * service queries in a single call.
 */
#include "services/servis_checklist_seeder.h"

#include "db/database_helper.h"

namespace ServisChecklistSeeder {

void seedSectorChecklistTemplates(BusinessType type)
{
    QList<ServisChecklistSablonu> starters;
    for (const SectorChecklistSeed& seed : BusinessTypes::starterChecklists(type)) {
        starters.append(ServisChecklistSablonu(seed.name, seed.items));
    }
    DatabaseHelper::instance().service().seedChecklistTemplates(starters);
}

}  // namespace ServisChecklistSeeder
