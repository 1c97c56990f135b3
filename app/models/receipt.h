#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "models/record_fields.h"

// A photographed till receipt or invoice filed with a cash book (table `receipts`). Receipts
// never change a balance.
class Receipt {
public:
    Receipt() = default;
    Receipt(qint64 bookId, QString photoPath);

    std::optional<qint64> id;
    qint64 bookId = 0;
    QString photoPath;
    qint64 capturedAt = 0;
    QString note;

    // `capturedAt` as a local date-time.
    QDateTime date() const { return QDateTime::fromMSecsSinceEpoch(capturedAt); }

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<Receipt>& fields();
    static Receipt fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const Receipt& other) const = default;
};
