#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "models/ekipman.h"
#include "models/servis_talebi.h"

// What an equipment card tells at a glance: the warranty over, the maintenance due.
struct EquipmentMark {
    // A warranty end is set and has passed.
    bool garantiDisi = false;
    // The next maintenance is now or earlier.
    bool bakimZamani = false;
    std::optional<QDateTime> sonrakiBakim;

    bool operator==(const EquipmentMark& other) const = default;
};

// The equipment list's marks. The maintenance rule is BakimTakibiService::nextDue; the
// requests are walked once for each piece's latest billed completion, so that the rule looks
// at that one request instead of the whole list for every piece.
class EquipmentMarks {
public:
    // Equipment id → mark.
    static QHash<qint64, EquipmentMark> evaluate(const QList<Ekipman>& ekipmanlar,
                                                 const QList<ServisTalebi>& talepler, qint64 nowMs);
    // One piece over `talepler`, which may hold any equipment's requests.
    static EquipmentMark of(const Ekipman& ekipman, const QList<ServisTalebi>& talepler,
                            qint64 nowMs);
    // The card's second line: the owner (or "Bilinmeyen müşteri"), "SN: …", the warranty and
    // "Bakım zamanı geldi", each where it applies.
    static QString subtitle(const Ekipman& ekipman, const std::optional<QString>& ownerName,
                            const EquipmentMark& mark);
    // "Sonraki bakım: 5 Mart 2024", with " — ZAMANI GELDİ" once due.
    static QString previewLine(const QDateTime& due, qint64 nowMs);
};
