/*
 * Relays the database hub's change signal through one object, built and connected when instance()
 * is first called.
 */
#include "operations/data_changes.h"

#include "db/data_change_hub.h"
#include "db/database_helper.h"

DataChanges& DataChanges::instance()
{
    static DataChanges changes;
    return changes;
}

DataChanges::DataChanges()
{
    connect(&DatabaseHelper::instance().changes(), &DataChangeHub::changed, this,
            &DataChanges::changed);
}
