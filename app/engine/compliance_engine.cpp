#include "engine/compliance_engine.h"

#include <algorithm>

#include "engine/category_store.h"
#include "utils/clock.h"

QList<ComplianceRow> ComplianceEngine::compute(const QList<Employee>& persons,
                                               const QList<DocumentRecord>& documents)
{
    const qint64 now = Clock::nowMs();
    const qint64 limit = now + kWarningMs;
    QList<ComplianceRow> rows;
    rows.reserve(persons.size());
    for (const Employee& person : persons) {
        ComplianceRow row;
        row.employee = person;
        // A person not yet stored owns no documents; unassigned documents have no person
        // either, and must not be taken as theirs.
        QList<const DocumentRecord*> own;
        if (person.id) {
            for (const DocumentRecord& document : documents) {
                if (document.employeeId == person.id) {
                    own.append(&document);
                }
            }
        }
        for (const QString& typeName : CategoryStore::trackedNames()) {
            TypeStatus status;
            status.typeName = typeName;
            bool any = false;
            std::optional<qint64> latest;
            for (const DocumentRecord* document : own) {
                if (document->docType != typeName) {
                    continue;
                }
                any = true;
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
