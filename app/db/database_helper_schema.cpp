#include "db/database_helper.h"
#include "db/schema_tables.h"

// A new file starts with every table empty: no cash book, no user account, no template.
void DatabaseHelper::onCreate(SqliteDatabase& db, int /*newVersion*/)
{
    SchemaTables::createAll(db);
}

void DatabaseHelper::onUpgrade(SqliteDatabase& /*db*/, int /*oldVersion*/, int /*newVersion*/)
{
}
