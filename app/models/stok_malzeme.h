#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// One material of the stock store (table `stok_malzemeleri`). The quantity on hand is never
// stored: it is summed from the material's movements.
class StokMalzeme {
public:
    StokMalzeme() = default;
    explicit StokMalzeme(QString name);

    std::optional<qint64> id;
    QString name;
    QString unit;
    double criticalLevel = 0;
    QString note;
    double salePrice = 0;
    // Last purchase unit price; purchase-invoice lines naming the material overwrite it.
    double costPrice = 0;
    QString barkod;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<StokMalzeme>& fields();
    static StokMalzeme fromMap(const MapReader& map);
    RecordMap toMap() const;

    // The code the label sheets print for a material: "ORV" and the id padded to six digits.
    static QString internalBarcode(qint64 materialId);

    bool operator==(const StokMalzeme& other) const = default;
};

// Texts, numbers and an optional number: moved by copying their bytes, so a list of thousands
// read from the store grows in place instead of moving each material over.
Q_DECLARE_TYPEINFO(StokMalzeme, Q_RELOCATABLE_TYPE);
