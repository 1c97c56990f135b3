/*
 * Tracks a cheque or promissory note from portfolio to settlement. Two tests decide whether its
 * money has to be booked, settlementEntry() builds the cash entry for that booking, and the rest
 * gives display labels and converts to and from table rows. Nothing here stores the entry or
 * changes the paper.
 */
#include "models/cek_senet.h"

#include "utils/clock.h"

CekSenet::CekSenet(CekSenetYon yon_, CekSenetTuru tur_, qint64 employeeId_, double amount_,
                   qint64 dueDate_, QString bankInfo_, QString note_)
    : yon(yon_),
      tur(tur_),
      employeeId(employeeId_),
      amount(amount_),
      dueDate(dueDate_),
      bankInfo(std::move(bankInfo_)),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

bool CekSenet::isOverdue(const QDateTime& now) const
{
    // Once a paper leaves the portfolio, its due date no longer matters. A paper due exactly at
    // now is not yet overdue.
    return status == CekSenetDurumu::portfoyde && dueDate < now.toMSecsSinceEpoch();
}

bool CekSenet::isOverdue() const
{
    return isOverdue(Clock::now());
}

bool CekSenet::needsSettlementEntry() const
{
    // Looks only at the paper's present state, so it stays true until cashEntryId is filled in
    // after booking.
    return status == CekSenetDurumu::tahsilEdildi && bookId.has_value() && !cashEntryId;
}

bool CekSenet::booksOnChangeTo(CekSenetDurumu newStatus, std::optional<qint64> newBookId) const
{
    // Called on the paper as it was before the change: status and cashEntryId are the old values.
    // Going from portfoyde to tahsilEdildi with book 3 gives true; with no book, or when already
    // tahsilEdildi, false.
    return newStatus == CekSenetDurumu::tahsilEdildi && status != CekSenetDurumu::tahsilEdildi &&
           !cashEntryId && newBookId.has_value();
}

CashEntry CekSenet::settlementEntry() const
{
    const bool received = yon == CekSenetYon::alinan;
    // Without a book the entry would name book 0, so a book must be set first. The entry's time is
    // the moment of this call, not the due date.
    CashEntry entry(
        bookId.value_or(0), amount, received,
        received ? QStringLiteral("Çek/senet tahsilatı") : QStringLiteral("Çek/senet ödemesi"));
    entry.category = CashEntry::kCategoryCheque;
    return entry;
}

QString CekSenet::yonLabel(CekSenetYon yon)
{
    return yon == CekSenetYon::alinan ? QStringLiteral("Alınan") : QStringLiteral("Verilen");
}

QString CekSenet::turLabel(CekSenetTuru tur)
{
    return tur == CekSenetTuru::cek ? QStringLiteral("Çek") : QStringLiteral("Senet");
}

QString CekSenet::durumLabel(CekSenetDurumu status, CekSenetYon yon)
{
    // Only the settled status depends on the direction. The return after the switch covers values
    // outside the enumeration.
    switch (status) {
    case CekSenetDurumu::portfoyde:
        return QStringLiteral("Portföyde");
    case CekSenetDurumu::tahsilEdildi:
        return yon == CekSenetYon::alinan ? QStringLiteral("Tahsil Edildi")
                                          : QStringLiteral("Ödendi");
    case CekSenetDurumu::karsiliksiz:
        return QStringLiteral("Karşılıksız");
    case CekSenetDurumu::iadeEdildi:
        return QStringLiteral("İade Edildi");
    }
    return QStringLiteral("Portföyde");
}

const RecordFields<CekSenet>& CekSenet::fields()
{
    using F = RecordFields<CekSenet>;
    static const F table(QStringLiteral("cek_senet"),
                         {
                             F::id(),
                             F::enumeration<&CekSenet::yon>("yon", kCekSenetYonCount),
                             F::enumeration<&CekSenet::tur>("tur", kCekSenetTuruCount),
                             F::requiredInteger("employeeId", &CekSenet::employeeId),
                             F::real("amount", &CekSenet::amount),
                             F::timeStamp("dueDate", &CekSenet::dueDate),
                             F::enumeration<&CekSenet::status>("status", kCekSenetDurumuCount),
                             F::optionalInteger("bookId", &CekSenet::bookId),
                             F::optionalInteger("cashEntryId", &CekSenet::cashEntryId),
                             F::text("bankInfo", &CekSenet::bankInfo),
                             F::text("note", &CekSenet::note),
                             F::timeStamp("createdAt", &CekSenet::createdAt),
                         });
    return table;
}

CekSenet CekSenet::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap CekSenet::toMap() const
{
    return fields().write(*this);
}
