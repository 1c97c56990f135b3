#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>

#include <optional>

#include "models/cari_hareket.h"
#include "models/cek_senet.h"
#include "models/fatura.h"
#include "models/hakedis.h"
#include "models/project.h"
#include "models/teklif.h"
#include "services/cari_summary.h"

// The summary figures of one person's current account. Stateless.
class CariSummaryService {
public:
    // Reads the person's movements, cheques, quotes and projects with their progress payments
    // and invoices from the local database; database errors pass on.
    static CariSummary load(qint64 employeeId, std::optional<QDateTime> now = std::nullopt);
    // The same with the person's movements already read by the caller.
    static CariSummary load(qint64 employeeId, const QList<CariHareket>& movements,
                            std::optional<QDateTime> now = std::nullopt);

    // Everything already narrowed to the person; the maps are keyed by project id, a project
    // missing from one has none of those. `now` defaults to the program clock, read once.
    static CariSummary evaluate(const QList<CekSenet>& cheques,
                                const QHash<qint64, QList<Fatura>>& invoicesByProject,
                                const QHash<qint64, QList<Hakedis>>& hakedisByProject,
                                const QList<CariHareket>& movements, const QList<Project>& projects,
                                const QList<Teklif>& quotes,
                                std::optional<QDateTime> now = std::nullopt);
};
