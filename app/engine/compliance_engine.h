#pragma once

#include <QList>
#include <QStringList>
#include <QString>

#include <optional>

#include "db/document_queries.h"
#include "engine/compliance_row.h"
#include "models/document_record.h"
#include "models/employee.h"

// Rates each person's documents of the tracked types (CategoryStore::trackedNames): missing,
// without expiry, expired, expiring within 30 days or valid. Only the latest expiry of a type
// counts, so a renewed document makes the type valid again.
class ComplianceEngine {
public:
    // The warning window: 30 days as a fixed length, not a calendar month.
    static constexpr qint64 kWarningMs = 2592000000;

    // What the engine reads of a document. A caller may pass one per person and type with the
    // latest expiry already taken, as DocumentQueries::complianceFacts reads them: the rows
    // come out the same.
    using DocumentFacts = DocumentQueries::ComplianceFact;

    // One row per person, in the order of the persons, at the clock's current time; on the UI
    // thread alone, where the catalogue lives.
    static QList<ComplianceRow> compute(const QList<Employee>& persons,
                                        const QList<DocumentRecord>& documents);
    // The same with the tracked types and the moment given, for a run off the UI thread.
    static QList<ComplianceRow> compute(const QList<Employee>& persons,
                                        const QList<DocumentRecord>& documents,
                                        const QStringList& tracked, qint64 nowMs);
    // The same over facts. Reads neither the catalogue nor the clock, so it may run off the UI
    // thread: the caller takes both where they live.
    static QList<ComplianceRow> computeFromFacts(const QList<Employee>& persons,
                                                 const QList<DocumentFacts>& documents,
                                                 const QStringList& tracked, qint64 nowMs);
};
