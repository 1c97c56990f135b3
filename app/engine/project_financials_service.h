#pragma once

#include <QList>

#include "db/cash_queries.h"
#include "models/cari_hareket.h"
#include "models/cash_entry.h"
#include "models/project_financials.h"

// The money summary of a project from the cash entries and account movements that carry its
// id. Stateless; the project row itself is never read.
class ProjectFinancialsService {
public:
    using CashFigure = CashQueries::ProjectCashFigure;

    // Reads the columns it sums of the project's entries and movements from the database;
    // database errors pass on.
    static ProjectFinancials load(qint64 projectId);

    // The summary of entries in time order and of movements. Expenses go under their trimmed
    // category, "Diğer" when it is blank; amounts are added as stored.
    static ProjectFinancials summarize(const QList<CashEntry>& entries,
                                       const QList<CariHareket>& movements);
    // The same over what is read of them: entries in time order, movements as signed amounts.
    static ProjectFinancials summarize(const QList<CashFigure>& entries,
                                       const QList<double>& signedAmounts);
};
