/*
 * Turns persons and documents into one row per person, with a status for each tracked type. The
 * public methods differ in the kind of document they take and in whether the tracked types and the
 * moment are passed in or fetched; each ends in the same template, which first groups the
 * documents by person and then walks persons and types. The groups point into the caller's list,
 * so it must stay alive and unchanged during the run.
 */
#include "engine/compliance_engine.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

#include "engine/category_store.h"
#include "utils/clock.h"

namespace {

// The documents of each person, gathered in one pass over the list. Documents without a
// person are left out: a person not yet stored has no id and owns nothing.
template <class Document>
QHash<qint64, QList<const Document*>> byPerson(const QList<Document>& documents)
{
    QHash<qint64, QList<const Document*>> groups;
    for (const Document& document : documents) {
        if (document.employeeId) {
            // Stores the address of the list's own element, which is why the loop has to iterate
            // by reference and not over copies.
            groups[*document.employeeId].append(&document);
        }
    }
    return groups;
}

// Works for any document type with `employeeId`, `docType` and `expiryDate`; the latter must be an
// optional number of milliseconds since the epoch.
template <class Document>
QList<ComplianceRow> rate(const QList<Employee>& persons, const QList<Document>& documents,
                          const QStringList& tracked, qint64 now)
{
    const qint64 limit = now + ComplianceEngine::kWarningMs;
    const QHash<qint64, QList<const Document*>> groups = byPerson(documents);
    const QList<const Document*> none;
    QList<ComplianceRow> rows;
    rows.reserve(persons.size());
    for (const Employee& person : persons) {
        ComplianceRow row;
        row.employee = person;
        // value returns a list by value, so the conditional gives a temporary that the const
        // reference keeps alive until the end of this pass. A person without an id, or without
        // documents, gets an empty list and so "missing" for every tracked type.
        const QList<const Document*>& own = person.id ? groups.value(*person.id) : none;
        row.statuses.reserve(tracked.size());
        for (const QString& typeName : tracked) {
            TypeStatus status;
            status.typeName = typeName;
            bool any = false;
            std::optional<qint64> latest;
            for (const Document* document : own) {
                if (document->docType != typeName) {
                    continue;
                }
                any = true;
                // A document without an expiry sets `any` but does not compete for the latest
                // date, so noExpiry results only when no document of the type has a date.
                if (document->expiryDate) {
                    latest =
                        latest ? std::max(*latest, *document->expiryDate) : *document->expiryDate;
                }
            }
            if (!any) {
                status.status = DocStatus::missing;
            } else if (!latest) {
                status.status = DocStatus::noExpiry;
            } else {
                status.latestExpiry = QDateTime::fromMSecsSinceEpoch(*latest);
                // Both borders belong to the later state. With now at 1000, an expiry of 999 is
                // expired, 1000 is expiring soon, and 2592001000, exactly the window's length
                // ahead, is valid.
                if (*latest < now) {
                    status.status = DocStatus::expired;
                } else if (*latest < limit) {
                    status.status = DocStatus::expiringSoon;
                } else {
                    status.status = DocStatus::valid;
                }
            }
            row.statuses.append(status);
        }
        rows.append(row);
    }
    return rows;
}

}  // namespace

QList<ComplianceRow> ComplianceEngine::compute(const QList<Employee>& persons,
                                               const QList<DocumentRecord>& documents)
{
    // Types and time are read once per call, so all rows are rated against the same list and the
    // same moment.
    return rate(persons, documents, CategoryStore::trackedNames(), Clock::nowMs());
}

QList<ComplianceRow> ComplianceEngine::compute(const QList<Employee>& persons,
                                               const QList<DocumentRecord>& documents,
                                               const QStringList& tracked, qint64 nowMs)
{
    return rate(persons, documents, tracked, nowMs);
}

QList<ComplianceRow> ComplianceEngine::computeFromFacts(const QList<Employee>& persons,
                                                        const QList<DocumentFacts>& documents,
                                                        const QStringList& tracked, qint64 nowMs)
{
    return rate(persons, documents, tracked, nowMs);
}
