#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// Direction of a waybill; stored by index.
enum class IrsaliyeYon { alis, satis };
constexpr int kIrsaliyeYonCount = 2;
QString irsaliyeYonLabel(IrsaliyeYon yon);

// A waybill of goods received from a supplier or delivered to a customer (table
// `irsaliyeler`). Its contents are free text with no stock link.
class Irsaliye {
public:
    Irsaliye() = default;
    Irsaliye(IrsaliyeYon yon, qint64 employeeId, qint64 date);

    std::optional<qint64> id;
    IrsaliyeYon yon = IrsaliyeYon::alis;
    qint64 employeeId = 0;
    std::optional<qint64> projectId;
    QString irsaliyeNo;
    qint64 date = 0;
    QString icerik;
    bool faturalandi = false;
    QString note;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<Irsaliye>& fields();
    static Irsaliye fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const Irsaliye& other) const = default;
};
