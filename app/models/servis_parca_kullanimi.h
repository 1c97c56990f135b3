#pragma once

#include <QList>

#include <optional>

#include "models/record_fields.h"

// One stock part used on a service request (table `servis_parca_kullanimlari`). Stock moves
// only when the request is completed: every part then becomes one exit.
class ServisParcaKullanimi {
public:
    // `createdAt` is the time of construction.
    ServisParcaKullanimi(qint64 servisTalebiId = 0, qint64 malzemeId = 0, double miktar = 0,
                         double birimFiyat = 0);

    std::optional<qint64> id;
    qint64 servisTalebiId = 0;
    qint64 malzemeId = 0;
    double miktar = 0;
    double birimFiyat = 0;  // charged to the customer
    qint64 createdAt = 0;

    // In lira, rounded to the kuruş once.
    double lineTotal() const;
    // The total of a completion: the labour fee plus every part's line, in list order. Here so
    // that the database's completion and the rules above it add up the same way.
    static double completionTotal(const QList<ServisParcaKullanimi>& parts, double iscilikUcreti);

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<ServisParcaKullanimi>& fields();
    static ServisParcaKullanimi fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const ServisParcaKullanimi& other) const = default;

private:
    struct Blank {};
    explicit ServisParcaKullanimi(Blank) {}
};
