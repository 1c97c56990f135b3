#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// How a quick sale (or a service completion) is paid; stored by index.
enum class SatisOdemeTuru { nakit, veresiye };
constexpr int kSatisOdemeTuruCount = 2;
QString satisOdemeTuruLabel(SatisOdemeTuru tur);

// One completed quick sale at the counter (table `satislar`). A stored sale has exactly one
// of `cashEntryId` (paid in cash) and `cariHareketId` (charged to the customer).
class Satis {
public:
    // `ts` and `createdAt` are the time of construction.
    Satis();

    std::optional<qint64> id;
    std::optional<qint64> cashBookId;
    std::optional<qint64> customerId;
    qint64 ts = 0;
    SatisOdemeTuru odemeTuru = SatisOdemeTuru::nakit;
    double totalAmount = 0;
    QString note;
    std::optional<qint64> cashEntryId;
    std::optional<qint64> cariHareketId;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<Satis>& fields();
    static Satis fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const Satis& other) const = default;

private:
    struct Blank {};
    explicit Satis(Blank) {}
};
