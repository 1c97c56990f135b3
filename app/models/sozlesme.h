#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// Kind of contract; stored by index, values are only ever appended.
enum class SozlesmeTuru { musteri, taseron, kira, arac, bakim, hizmet, diger };
inline constexpr int kSozlesmeTuruCount = 7;
// "Müşteri Sözleşmesi", "Taşeron Sözleşmesi", ... "Diğer".
QString sozlesmeTuruLabel(SozlesmeTuru tur);

// A contract with a customer, subcontractor, landlord or service provider (table
// `sozlesmeler`).
class Sozlesme {
public:
    // A new contract starts now; one read from a map without a start starts at the epoch.
    Sozlesme();
    Sozlesme(QString title, SozlesmeTuru tur);

    std::optional<qint64> id;
    QString title;
    SozlesmeTuru tur = SozlesmeTuru::musteri;
    std::optional<qint64> employeeId;
    std::optional<qint64> projectId;
    double amount = 0;
    double increaseRate = 0;  // yearly, in percent
    qint64 startDate = 0;
    std::optional<qint64> endDate;
    std::optional<qint64> renewalDate;
    QString responsiblePerson;
    std::optional<qint64> documentId;
    QString note;
    qint64 createdAt = 0;

    // The date the contract lists and warnings go by: the renewal date when set, else the end.
    std::optional<qint64> keyDate() const { return renewalDate ? renewalDate : endDate; }

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<Sozlesme>& fields();
    static Sozlesme fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const Sozlesme& other) const = default;
};
