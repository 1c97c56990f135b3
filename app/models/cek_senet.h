#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "models/cash_entry.h"
#include "models/record_fields.h"

// Received from a customer or issued to a supplier; stored by index.
enum class CekSenetYon { alinan, verilen };
inline constexpr int kCekSenetYonCount = 2;

// Cheque or promissory note; stored by index.
enum class CekSenetTuru { cek, senet };
inline constexpr int kCekSenetTuruCount = 2;

// Where a paper stands; stored by index.
enum class CekSenetDurumu { portfoyde, tahsilEdildi, karsiliksiz, iadeEdildi };
inline constexpr int kCekSenetDurumuCount = 4;

// A cheque or promissory note received or issued (table `cek_senet`).
class CekSenet {
public:
    CekSenet() = default;
    CekSenet(CekSenetYon yon, CekSenetTuru tur, qint64 employeeId, double amount, qint64 dueDate,
             QString bankInfo, QString note);

    std::optional<qint64> id;
    CekSenetYon yon = CekSenetYon::alinan;
    CekSenetTuru tur = CekSenetTuru::cek;
    qint64 employeeId = 0;
    double amount = 0;
    qint64 dueDate = 0;
    CekSenetDurumu status = CekSenetDurumu::portfoyde;
    std::optional<qint64> bookId;
    std::optional<qint64> cashEntryId;
    QString bankInfo;
    QString note;
    qint64 createdAt = 0;

    QDateTime due() const { return QDateTime::fromMSecsSinceEpoch(dueDate); }
    // Only a paper still in the portfolio whose due date lies before `now` is overdue.
    bool isOverdue(const QDateTime& now) const;
    bool isOverdue() const;

    // A paper set to collected (or paid) with a book chosen and no cash entry yet is booked
    // through that book once.
    bool needsSettlementEntry() const;
    // Whether changing this stored paper to `status` with `bookId` books its money: only a
    // change into collected (or paid) from another status, with a book, and only once. A
    // paper already collected without a book books nothing when a book is chosen later.
    bool booksOnChangeTo(CekSenetDurumu status, std::optional<qint64> bookId) const;
    // The cash entry of that booking: income for a received paper, expense for an issued one.
    CashEntry settlementEntry() const;

    static QString yonLabel(CekSenetYon yon);
    static QString turLabel(CekSenetTuru tur);
    // A settled paper reads "Tahsil Edildi" when received and "Ödendi" when issued.
    static QString durumLabel(CekSenetDurumu status, CekSenetYon yon);
    QString durumLabel() const { return durumLabel(status, yon); }

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<CekSenet>& fields();
    static CekSenet fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const CekSenet& other) const = default;
};
