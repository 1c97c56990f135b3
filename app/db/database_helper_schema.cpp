#include "db/database_helper.h"
#include "db/schema_migrations.h"
#include "db/schema_tables.h"
#include "db/stock_balances.h"

// A new file starts with every table empty: no cash book, no user account, no template.
void DatabaseHelper::onCreate(SqliteDatabase& db, int /*newVersion*/)
{
    SchemaTables::createAll(db);
    StockBalances::create(db);
}

void DatabaseHelper::onUpgrade(SqliteDatabase& db, int oldVersion, int newVersion)
{
    SchemaMigrations::upgrade(db, oldVersion, newVersion);
}
