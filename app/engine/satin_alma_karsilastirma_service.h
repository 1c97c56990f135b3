#pragma once

#include <QList>

#include "models/satin_alma_talebi.h"

// One supplier's prices for one material, over the requests that name both with a unit price.
struct TedarikciFiyat {
    qint64 supplierId = 0;
    // The unit price of the supplier's newest request (by `createdAt`).
    double lastPrice = 0;
    double averagePrice = 0;
    int count = 0;

    bool operator==(const TedarikciFiyat& other) const = default;
};

// The suppliers of one stock material, cheapest latest price first.
struct MalzemeFiyatlari {
    qint64 malzemeId = 0;
    QList<TedarikciFiyat> suppliers;

    bool operator==(const MalzemeFiyatlari& other) const = default;
};

// The supplier price table of the purchase requests: per stock material (in the order of their
// first request) the suppliers that priced it. A request without a material link, a supplier or
// a unit price takes no part.
class SatinAlmaKarsilastirmaService {
public:
    static QList<MalzemeFiyatlari> compare(const QList<SatinAlmaTalebi>& requests);
};
