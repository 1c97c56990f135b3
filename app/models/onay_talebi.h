#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// What a person asks the owner for; stored by index, values are only ever appended.
enum class OnayTuru { avans, harcama, izin };
inline constexpr int kOnayTuruCount = 3;
// "Avans Talebi", "Harcama Talebi", "İzin Talebi".
QString onayTuruLabel(OnayTuru tur);

// State of a request; a request leaves `beklemede` through one decision and never returns.
enum class OnayDurumu { beklemede, onaylandi, reddedildi };
inline constexpr int kOnayDurumuCount = 3;
// "Bekliyor", "Onaylandı", "Reddedildi".
QString onayDurumuLabel(OnayDurumu durum);

// A person's request for an advance, an expense or leave (table `onay_talepleri`). The same
// map is the body of the approval routes in both directions.
class OnayTalebi {
public:
    OnayTalebi() = default;
    OnayTalebi(QString aciklama, qint64 employeeId, OnayTuru tur);

    std::optional<qint64> id;
    qint64 employeeId = 0;  // required: a body without it is no request
    OnayTuru tur = OnayTuru::avans;
    double amount = 0;
    QString aciklama;
    OnayDurumu durum = OnayDurumu::beklemede;
    // What an approved expense is booked under.
    QString category;
    std::optional<qint64> projectId;
    // A LeaveType index.
    std::optional<qint64> leaveTypeIndex;
    std::optional<qint64> leaveStartYmd;
    std::optional<qint64> leaveEndYmd;
    qint64 requestedAt = 0;
    std::optional<qint64> decidedAt;
    // The deciding account's username; none for a decision taken on the office machine.
    std::optional<QString> decidedBy;
    std::optional<QString> redNotu;
    std::optional<qint64> bookId;
    // The cash entry or leave record that the approval wrote.
    std::optional<qint64> linkedRecordId;
    qint64 createdAt = 0;

    // The refusal of a decision on a request that a decision already closed, on the office
    // machine and from a client alike.
    static inline const QString kAlreadyDecided =
        QStringLiteral("Bu talep zaten karara bağlanmış.");

    bool isPending() const { return durum == OnayDurumu::beklemede; }
    // The request as it is filed at `nowMs`: pending, without an id and without anything that
    // only its decision writes (decider, decision time, note, book, the record it booked).
    OnayTalebi filedAt(qint64 nowMs) const;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<OnayTalebi>& fields();
    static OnayTalebi fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const OnayTalebi& other) const = default;
};
