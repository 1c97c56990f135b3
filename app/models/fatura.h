#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// A sales invoice issued on a project to the project's customer (table `faturalar`).
class Fatura {
public:
    Fatura() = default;
    Fatura(qint64 projectId, double amount, qint64 date);

    std::optional<qint64> id;
    qint64 projectId = 0;
    // The progress payment this invoice bills.
    std::optional<qint64> hakedisId;
    double amount = 0;
    qint64 date = 0;
    std::optional<qint64> documentId;
    QString note;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<Fatura>& fields();
    static Fatura fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const Fatura& other) const = default;
};
