#pragma once

#include <QtGlobal>

#include <optional>

#include "engine/stok_rezervasyon_sonucu.h"

// The sufficiency test of a material that a project plans to use.
class StokRezervasyonService {
public:
    // Holds the three values as given.
    static StokRezervasyonSonucu hesapla(double requested, double plannedElsewhere, double onHand);
    // Reads the valued quantity on hand and what the live projects other than `projectId` plan.
    static StokRezervasyonSonucu load(qint64 malzemeId, std::optional<qint64> projectId,
                                      double requested);
};
