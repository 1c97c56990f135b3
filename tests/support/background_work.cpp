/*
 * Blocks the calling thread on the global pool, the search pool and then the database's reads.
 */
#include "support/background_work.h"

#include <QThreadPool>

#include "db/database_helper.h"
#include "operations/search_operations.h"

void waitForBackgroundWork()
{
    QThreadPool::globalInstance()->waitForDone();
    SearchOperations::searchPool().waitForDone();
    DatabaseHelper::instance().waitForReads();
}
