#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// A purchase invoice received from a supplier (table `alis_faturalari`). Its amount is the
// printed total; its lines never change it.
class AlisFaturasi {
public:
    AlisFaturasi() = default;
    AlisFaturasi(qint64 employeeId, double amount, qint64 date);

    std::optional<qint64> id;
    qint64 employeeId = 0;
    std::optional<qint64> projectId;
    std::optional<qint64> irsaliyeId;
    QString faturaNo;
    double amount = 0;
    qint64 date = 0;
    std::optional<qint64> dueDate;
    std::optional<qint64> documentId;
    // The debt booked on the supplier's account when the invoice was stored.
    std::optional<qint64> cariHareketId;
    QString note;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<AlisFaturasi>& fields();
    static AlisFaturasi fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const AlisFaturasi& other) const = default;
};
