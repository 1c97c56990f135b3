#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "engine/type_status.h"
#include "models/document_record.h"
#include "models/employee.h"

// How complete and how current one person's folder is: the figures and the checklist of the
// health card over the person's documents. The judgement of each tracked type comes from
// ComplianceEngine; the counts, the completion and the risk level are added here.
class DocsHealth {
public:
    enum class Risk { low, medium, high };

    int documentCount = 0;
    // Documents whose expiry lies before now, and from now to 30 days later.
    int expiredCount = 0;
    int soonCount = 0;
    // The latest creation time among the documents; none without documents.
    std::optional<qint64> lastAction;
    // True when at least one type is tracked; only then are "Eksik" and the checklist shown.
    bool tracksTypes = false;
    int missingCount = 0;
    // The share of tracked types that are not missing, in whole percent (a half goes up).
    std::optional<int> completion;
    Risk risk = Risk::low;
    // One line per tracked type in catalogue order.
    QList<TypeStatus> checklist;

    // The card of `person` over `documents` at the clock's time, with the tracked types of
    // CategoryStore.
    static DocsHealth summarize(const Employee& person, const QList<DocumentRecord>& documents);

    // "Yüksek", "Orta", "Düşük".
    static QString riskLabel(Risk risk);
    // The checklist line's text: the expiry as dd.MM.yyyy with its note, "var" or "EKSİK".
    static QString statusText(const TypeStatus& status);
};
