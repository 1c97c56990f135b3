#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"
#include "models/zimmet_durumu.h"

// An item of equipment or clothing handed over to a person (table `zimmet_kayitlari`).
class ZimmetKaydi {
public:
    ZimmetKaydi() = default;
    ZimmetKaydi(qint64 employeeId, QString itemName, int quantity, qint64 assignedDate,
                QString note);

    std::optional<qint64> id;
    qint64 employeeId = 0;  // required
    QString itemName;
    int quantity = 1;
    ZimmetDurumu status = ZimmetDurumu::zimmette;
    qint64 assignedDate = 0;
    std::optional<qint64> returnDate;  // day of return or loss; absent while held
    QString note;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<ZimmetKaydi>& fields();
    static ZimmetKaydi fromMap(const MapReader& map);
    RecordMap toMap() const;

    // The text of the item's QR label.
    QString qrText() const;

    bool operator==(const ZimmetKaydi& other) const = default;
};
