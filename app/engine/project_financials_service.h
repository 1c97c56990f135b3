#pragma once

#include <QList>

#include "models/cari_hareket.h"
#include "models/cash_entry.h"
#include "models/project_financials.h"

// The money summary of a project from the cash entries and account movements that carry its
// id. Stateless; the project row itself is never read.
class ProjectFinancialsService {
public:
    // Reads the project's entries and movements from the database; database errors pass on.
    static ProjectFinancials load(qint64 projectId);

    // The summary of entries in time order and of movements. Expenses go under their trimmed
    // category, "Diğer" when it is blank; amounts are added as stored.
    static ProjectFinancials summarize(const QList<CashEntry>& entries,
                                       const QList<CariHareket>& movements);
};
