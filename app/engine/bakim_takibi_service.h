#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

#include "models/ekipman.h"
#include "models/servis_talebi.h"

// A piece of equipment whose periodic maintenance has come due.
struct BakimDurumu {
    qint64 ekipmanId = 0;
    QDateTime dueDate;
};

// Periodic maintenance of customer equipment, counted from the last completed (invoiced)
// service, else the installation, else the record's creation. Nothing is stored.
class BakimTakibiService {
public:
    static constexpr qint64 kDayMs = 86400000;

    // None when the equipment has no period; `talepler` may hold any equipment's requests.
    static std::optional<QDateTime> nextDue(const Ekipman& ekipman,
                                            const QList<ServisTalebi>& talepler);
    // The equipment due at `nowMs` (a due date equal to now is due), oldest first.
    static QList<BakimDurumu> evaluate(const QList<Ekipman>& ekipmanlar,
                                       const QList<ServisTalebi>& talepler, qint64 nowMs);
    // Over this machine's own equipment and requests; database errors pass on. The moment is
    // the caller's, so that it may run off the UI thread.
    static QList<BakimDurumu> load(qint64 nowMs);
};
