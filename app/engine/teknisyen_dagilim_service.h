#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>

#include "models/servis_talebi.h"

// Who is busy with what today: each technician's open requests, and today's requests nobody has
// been given yet.
struct TeknisyenDagilimOzet {
    // Technician id → requests, the planned ones first by time, then the unplanned ones.
    QHash<qint64, QList<ServisTalebi>> teknisyenIsleri;
    // Planned for today without a technician, in the order given.
    QList<ServisTalebi> atanmamisBugun;
};

class TeknisyenDagilimService {
public:
    // `reference`'s local calendar day is today. A request planned for another day, an
    // unplanned one still waiting (beklemede) and a closed one are left out.
    static TeknisyenDagilimOzet evaluate(const QList<ServisTalebi>& talepler,
                                         const QDateTime& reference);
};
