#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// A cash box or a bank account (table `cash_books`). Its balance is the sum of its entries.
class CashBook {
public:
    CashBook() = default;
    explicit CashBook(QString name);

    std::optional<qint64> id;
    QString name;
    bool isBank = false;
    QString iban;
    QString bankName;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<CashBook>& fields();
    static CashBook fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const CashBook& other) const = default;
};
