#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "models/record_fields.h"

// Kind of a current-account movement, stored by index: a debt adds to the balance, a payment
// or collection subtracts from it.
enum class CariHareketTuru { borc, odeme };
inline constexpr int kCariHareketTuruCount = 2;

// One movement on a person's current account (table `cari_hareketleri`).
class CariHareket {
public:
    CariHareket() = default;
    CariHareket(qint64 employeeId, CariHareketTuru tur, double amount, QString note);

    std::optional<qint64> id;
    qint64 employeeId = 0;
    qint64 ts = 0;
    CariHareketTuru tur = CariHareketTuru::borc;
    double amount = 0;
    QString note;
    std::optional<qint64> dueDate;
    std::optional<qint64> documentId;
    std::optional<qint64> cashEntryId;
    std::optional<qint64> projectId;
    std::optional<qint64> faturaId;
    std::optional<qint64> satisId;
    std::optional<qint64> servisTalebiId;
    qint64 createdAt = 0;

    // `dueDate` as a local date-time; absent without a due date.
    std::optional<QDateTime> due() const;
    // Only a debt with a due date before `now` is overdue; a payment never is.
    bool isOverdue(const QDateTime& now) const;
    bool isOverdue() const;

    // The movement's effect on the balance: +amount for a debt, -amount otherwise.
    double signedAmount() const { return tur == CariHareketTuru::borc ? amount : -amount; }

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<CariHareket>& fields();
    static CariHareket fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const CariHareket& other) const = default;
};

// A text, numbers and optional numbers: a list of a firm's movements grows in place (see
// StokMalzeme).
Q_DECLARE_TYPEINFO(CariHareket, Q_RELOCATABLE_TYPE);
