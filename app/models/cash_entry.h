#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// One movement of money into or out of a cash book (table `cash_entries`). `amount` is always
// the positive size; `isIncome` gives the direction. `ts` is both the time of the movement and
// the time of recording, so there is no `createdAt`.
class CashEntry {
public:
    // Categories the program writes itself.
    static inline const QString kCategoryTransfer = QStringLiteral("Virman");
    static inline const QString kCategorySale = QStringLiteral("Satış");
    static inline const QString kCategoryService = QStringLiteral("Teknik Servis");
    static inline const QString kCategoryCheque = QStringLiteral("Çek/Senet");
    static inline const QString kCategoryApprovedExpense = QStringLiteral("Onaylı Harcama");

    CashEntry() = default;
    CashEntry(qint64 bookId, double amount, bool isIncome, QString note);

    std::optional<qint64> id;
    qint64 bookId = 0;
    qint64 ts = 0;
    double amount = 0;
    bool isIncome = false;
    QString note;
    QString category;
    std::optional<QString> photoPath;
    std::optional<qint64> projectId;
    std::optional<qint64> linkedTransferId;
    std::optional<qint64> satisId;
    std::optional<qint64> servisTalebiId;

    // The entry's effect on its book's balance: +amount for income, -amount otherwise.
    double signedAmount() const { return isIncome ? amount : -amount; }
    // Whether it names a transfer's other leg, a sale or a service request: links that only the
    // program's own bookings make, never a typed or sent entry.
    bool hasBookingLinks() const { return linkedTransferId || satisId || servisTalebiId; }
    // A copy with the booking links of `stored`, the row it changes: a change keeps them.
    CashEntry withBookingLinksOf(const CashEntry& stored) const;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<CashEntry>& fields();
    static CashEntry fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const CashEntry& other) const = default;
};
