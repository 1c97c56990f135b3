#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// State of a quote; stored by index, and the quote list sorts by it (pending first).
enum class TeklifDurumu { beklemede, kabulEdildi, reddedildi };
constexpr int kTeklifDurumuCount = 3;
QString teklifDurumuLabel(TeklifDurumu durum);

// A price quote to a customer (table `teklifler`).
class Teklif {
public:
    Teklif() = default;
    Teklif(qint64 customerId, double amount, qint64 date);

    std::optional<qint64> id;
    qint64 customerId = 0;
    // The project made from this quote, once converted.
    std::optional<qint64> projectId;
    double amount = 0;
    qint64 date = 0;
    std::optional<qint64> validUntil;
    TeklifDurumu status = TeklifDurumu::beklemede;
    QString note;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<Teklif>& fields();
    static Teklif fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const Teklif& other) const = default;
};
