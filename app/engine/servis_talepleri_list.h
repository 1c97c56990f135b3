#pragma once

#include <QList>

#include <optional>

#include "engine/sla_service.h"
#include "models/servis_talebi.h"

// The cards the service request list shows, rebuilt on every change of its requests or filter.
class ServisTalepleriList {
public:
    struct Card {
        // Position in the loaded requests.
        qsizetype index = 0;
        std::optional<SlaStatus> sla;
    };

    // The requests in `filter`'s state (all without one), urgent ones first; each group keeps
    // the loaded order (newest first), so it is a partition and not a sort.
    static QList<Card> build(const QList<ServisTalebi>& requests,
                             std::optional<ServisDurumu> filter, qint64 nowMs);
};
