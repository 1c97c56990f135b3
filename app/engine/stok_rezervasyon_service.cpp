/*
 * Gathers the figures for a sufficiency test: load reads the stock and the other projects' plans,
 * then hands them with the request to hesapla, which leaves the arithmetic to the result type.
 */
#include "engine/stok_rezervasyon_service.h"

#include "db/database_helper.h"
#include "engine/stok_value_service.h"

StokRezervasyonSonucu StokRezervasyonService::hesapla(double requested, double plannedElsewhere,
                                                      double onHand)
{
    // The values follow the order of the struct's fields, not of the parameters.
    return StokRezervasyonSonucu{onHand, plannedElsewhere, requested};
}

StokRezervasyonSonucu StokRezervasyonService::load(qint64 malzemeId,
                                                   std::optional<qint64> projectId,
                                                   double requested)
{
    const StokValue value = StokValueService::loadForMalzeme(malzemeId);
    const double planned =
        DatabaseHelper::instance().stock().getPlanlananMiktarDigerProjelerde(malzemeId, projectId);
    return hesapla(requested, planned, value.quantity);
}
