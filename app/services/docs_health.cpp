/*
 * Builds a person's document health card and the texts shown for it. summarize() counts expiries
 * against a single clock reading, takes the missing types and the checklist from ComplianceEngine
 * when types are tracked, and derives completion and risk from those figures, so the risk is set
 * last. riskLabel() and statusText() depend on their argument alone.
 */
#include "services/docs_health.h"

#include "engine/category_store.h"
#include "engine/compliance_engine.h"
#include "utils/clock.h"
#include "utils/percent.h"
#include "utils/turkish_format.h"

DocsHealth DocsHealth::summarize(const Employee& person, const QList<DocumentRecord>& documents)
{
    DocsHealth health;
    const qint64 now = Clock::nowMs();
    const qint64 soonLimit = now + ComplianceEngine::kWarningMs;
    health.documentCount = int(documents.size());
    for (const DocumentRecord& document : documents) {
        if (document.expiryDate) {
            // An expiry equal to now counts as soon, one equal to soonLimit as neither.
            if (*document.expiryDate < now) {
                ++health.expiredCount;
            } else if (*document.expiryDate < soonLimit) {
                ++health.soonCount;
            }
        }
        if (!health.lastAction || document.createdAt > *health.lastAction) {
            health.lastAction = document.createdAt;
        }
    }

    health.tracksTypes = !CategoryStore::trackedNames().isEmpty();
    if (health.tracksTypes) {
        // One person goes in, so the first row is theirs.
        const QList<ComplianceRow> rows = ComplianceEngine::compute({person}, documents);
        if (!rows.isEmpty()) {
            health.missingCount = rows.constFirst().missingCount();
            health.checklist = rows.constFirst().statuses;
        }
    }
    // Without a checklist the completion stays none. With 8 types and 3 missing, 5 of 8 is 62.5
    // percent, stored as 63.
    if (!health.checklist.isEmpty()) {
        const int present = int(health.checklist.size()) - health.missingCount;
        health.completion = int(Percent::ofCounts(present, health.checklist.size()));
    }

    // expiredCount covers documents, not types: an expired one gives high risk even when a newer
    // one of its type is valid.
    if (health.missingCount > 0 || health.expiredCount > 0) {
        health.risk = Risk::high;
    } else if (health.soonCount == 0) {
        health.risk = Risk::low;
    } else {
        health.risk = Risk::medium;
    }
    return health;
}

QString DocsHealth::riskLabel(Risk risk)
{
    switch (risk) {
    case Risk::high:
        return QStringLiteral("Yüksek");
    case Risk::medium:
        return QStringLiteral("Orta");
    case Risk::low:
        break;
    }
    return QStringLiteral("Düşük");
}

QString DocsHealth::statusText(const TypeStatus& status)
{
    switch (status.status) {
    case DocStatus::valid:
        return status.latestExpiry ? TurkishFormat::formatDate(*status.latestExpiry)
                                   : QStringLiteral("var");
    case DocStatus::expiringSoon:
        // Without a date only the note is left.
        return (status.latestExpiry ? TurkishFormat::formatDate(*status.latestExpiry) : QString()) +
               QStringLiteral(" — yakında");
    case DocStatus::expired:
        return (status.latestExpiry ? TurkishFormat::formatDate(*status.latestExpiry) : QString()) +
               QStringLiteral(" — doldu");
    case DocStatus::missing:
        return QStringLiteral("EKSİK");
    case DocStatus::noExpiry:
        break;
    }
    return QStringLiteral("var");
}
