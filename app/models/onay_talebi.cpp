/*
 * Names the kinds and states of a request, creates requests, and moves them to and from maps. A
 * request can be built from its description, person and kind, or taken from existing data with
 * filedAt, which keeps what was asked for and drops the traces of a decision. Both enumerations
 * are stored as indexes, each bounded by its own count in the field table.
 */
#include "models/onay_talebi.h"

#include "utils/clock.h"

QString onayTuruLabel(OnayTuru tur)
{
    switch (tur) {
    case OnayTuru::avans:
        return QStringLiteral("Avans Talebi");
    case OnayTuru::harcama:
        return QStringLiteral("Harcama Talebi");
    case OnayTuru::izin:
        return QStringLiteral("İzin Talebi");
    }
    // Only a number cast to OnayTuru that names no kind gets the empty text.
    return {};
}

QString onayDurumuLabel(OnayDurumu durum)
{
    switch (durum) {
    case OnayDurumu::beklemede:
        return QStringLiteral("Bekliyor");
    case OnayDurumu::onaylandi:
        return QStringLiteral("Onaylandı");
    case OnayDurumu::reddedildi:
        return QStringLiteral("Reddedildi");
    }
    return {};
}

// createdAt copies requestedAt instead of reading the clock again, so the two are equal. This
// works because requestedAt is declared before createdAt and is therefore initialized first. The
// amount, category, project and leave fields keep their defaults for the caller to fill in, and
// the state starts as pending.
OnayTalebi::OnayTalebi(QString aciklama_, qint64 employeeId_, OnayTuru tur_)
    : employeeId(employeeId_),
      tur(tur_),
      aciklama(std::move(aciklama_)),
      requestedAt(Clock::nowMs()),
      createdAt(requestedAt)
{}

OnayTalebi OnayTalebi::filedAt(qint64 nowMs) const
{
    // Starts from a full copy, so any field not reset below is carried over. A new field that only
    // a decision may write needs its own reset here.
    OnayTalebi filed = *this;
    filed.id.reset();
    filed.durum = OnayDurumu::beklemede;
    filed.decidedAt.reset();
    filed.decidedBy.reset();
    filed.redNotu.reset();
    filed.bookId.reset();
    filed.linkedRecordId.reset();
    // Overwrites both times, so those carried by the source request have no effect on the filed
    // one.
    filed.requestedAt = nowMs;
    filed.createdAt = nowMs;
    return filed;
}

const RecordFields<OnayTalebi>& OnayTalebi::fields()
{
    using F = RecordFields<OnayTalebi>;
    static const F table(QStringLiteral("onay_talepleri"),
                         {
                             F::id(),
                             F::requiredInteger("employeeId", &OnayTalebi::employeeId),
                             F::enumeration<&OnayTalebi::tur>("tur", kOnayTuruCount),
                             F::real("amount", &OnayTalebi::amount),
                             F::text("aciklama", &OnayTalebi::aciklama),
                             F::enumeration<&OnayTalebi::durum>("durum", kOnayDurumuCount),
                             F::text("category", &OnayTalebi::category),
                             F::optionalInteger("projectId", &OnayTalebi::projectId),
                             F::optionalInteger("leaveTypeIndex", &OnayTalebi::leaveTypeIndex),
                             F::optionalInteger("leaveStartYmd", &OnayTalebi::leaveStartYmd),
                             F::optionalInteger("leaveEndYmd", &OnayTalebi::leaveEndYmd),
                             F::timeStamp("requestedAt", &OnayTalebi::requestedAt),
                             F::optionalTimeStamp("decidedAt", &OnayTalebi::decidedAt),
                             F::optionalText("decidedBy", &OnayTalebi::decidedBy),
                             F::optionalText("redNotu", &OnayTalebi::redNotu),
                             F::optionalInteger("bookId", &OnayTalebi::bookId),
                             F::optionalInteger("linkedRecordId", &OnayTalebi::linkedRecordId),
                             F::timeStamp("createdAt", &OnayTalebi::createdAt),
                         });
    return table;
}

OnayTalebi OnayTalebi::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap OnayTalebi::toMap() const
{
    return fields().write(*this);
}
