#pragma once

#include <QList>
#include <QStringList>

#include <QCoroTask>

#include "engine/consistency_check_service.h"

// The consistency check: it scans and repairs this machine's own database, on a client too,
// where the linked cash entries, movements and invoices are the ones kept here.
class ConsistencyOperations {
public:
    // Every broken or disagreeing pair; on the database reader, off the window's thread.
    static QCoro::Task<QList<ConsistencyIssue>> scan();
    // One repair, announced after its commit; yields whether a row was changed (a row gone or
    // relinked since the scan is left as it is). Failures pass on.
    static QCoro::Task<bool> fix(ConsistencyFix fix);

    // The tables whose committed changes alter what the check finds.
    static const QStringList& sourceTables();
};
