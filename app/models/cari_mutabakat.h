#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// How a balance was confirmed with the counterparty, stored by index.
enum class MutabakatYontemi { telefon, ePosta, yazili, diger };
inline constexpr int kMutabakatYontemiCount = 4;

// A balance confirmed with a person on a given day (table `cari_mutabakat`).
class CariMutabakat {
public:
    CariMutabakat() = default;
    CariMutabakat(qint64 employeeId, qint64 date, double balance, MutabakatYontemi method,
                  QString note);

    std::optional<qint64> id;
    qint64 employeeId = 0;
    qint64 date = 0;
    // Signed like an account balance: debts minus payments.
    double balance = 0;
    MutabakatYontemi method = MutabakatYontemi::telefon;
    QString note;
    qint64 createdAt = 0;

    static QString methodLabel(MutabakatYontemi method);
    QString methodLabel() const { return methodLabel(method); }

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<CariMutabakat>& fields();
    static CariMutabakat fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const CariMutabakat& other) const = default;
};
