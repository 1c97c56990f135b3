/*
 * Turns a request into the Turkish texts, icon names and colours of the approval screens, and
 * picks the requests that match a filter key. The functions work from their arguments alone and
 * keep nothing between calls. The private day-range helper answers with an empty string unless it
 * has a leave with both days, and the card's details and the leave line both branch on that
 * emptiness.
 */
#include "screens/onay/onay_talebi_texts.h"

#include "models/leave_type.h"
#include "services/teklif_list.h"
#include "utils/day_key.h"
#include "utils/turkish_format.h"

namespace {

const QString kJoin = QStringLiteral("  ·  ");

// "30 Aralık 2026 - 2 Ocak 2027" for leave with both days; empty otherwise.
QString leaveDays(const OnayTalebi& talep)
{
    // Both days are dereferenced below, so a leave that lacks either one has to end here.
    if (talep.tur != OnayTuru::izin || !talep.leaveStartYmd || !talep.leaveEndYmd) {
        return {};
    }
    return OnayTalebiTexts::dayText(DayKey::toDate(*talep.leaveStartYmd)) + QStringLiteral(" - ") +
           OnayTalebiTexts::dayText(DayKey::toDate(*talep.leaveEndYmd));
}

}  // namespace

namespace OnayTalebiTexts {

QStringList categories()
{
    return {QStringLiteral("Personel"), QStringLiteral("Saha"), QStringLiteral("Araç"),
            QStringLiteral("Proje"), QStringLiteral("Diğer")};
}

QString dayText(const QDate& day)
{
    // The formatter takes a date with a time, so the day is passed as its first moment in local
    // time.
    return TurkishFormat::formatLongDate(day.startOfDay());
}

QString kindChip(OnayTuru tur)
{
    switch (tur) {
    case OnayTuru::avans:
        return QStringLiteral("Avans");
    case OnayTuru::harcama:
        return QStringLiteral("Harcama");
    case OnayTuru::izin:
        return QStringLiteral("İzin");
    }
    return {};
}

QString kindIcon(OnayTuru tur)
{
    switch (tur) {
    case OnayTuru::avans:
        return QStringLiteral("payments");
    case OnayTuru::harcama:
        return QStringLiteral("receipt");
    case OnayTuru::izin:
        return QStringLiteral("beach_access");
    }
    return {};
}

QColor stateColor(OnayDurumu durum)
{
    return teklifDurumuColor(durum);
}

QList<OnayTalebi> filtered(const QList<OnayTalebi>& requests, const QString& key)
{
    std::optional<OnayDurumu> wanted;
    if (key == kPending) {
        wanted = OnayDurumu::beklemede;
    } else if (key == kApproved) {
        wanted = OnayDurumu::onaylandi;
    } else if (key == kRejected) {
        wanted = OnayDurumu::reddedildi;
    }
    if (!wanted) {
        return requests;
    }
    QList<OnayTalebi> kept;
    for (const OnayTalebi& talep : requests) {
        if (talep.durum == *wanted) {
            kept.append(talep);
        }
    }
    return kept;
}

QString title(const OnayTalebi& talep, const QString& personName)
{
    return personName + QStringLiteral(" · ") + onayTuruLabel(talep.tur);
}

QString subtitle(const OnayTalebi& talep, const QHash<qint64, QString>& projectNames)
{
    const QString days = leaveDays(talep);
    // A leave without both days falls back to the amount, so there is always a first part. A
    // pending advance in "Personel" without project or note gives three parts: the amount,
    // "Personel" and the time asked.
    QStringList parts{days.isEmpty() ? TurkishFormat::formatMoney(talep.amount) : days};
    if (!talep.category.isEmpty()) {
        parts.append(talep.category);
    }
    // A project id without a known name is left out, which avoids an empty part between two
    // separators.
    if (talep.projectId && projectNames.contains(*talep.projectId)) {
        parts.append(projectNames.value(*talep.projectId));
    }
    parts.append(TurkishFormat::formatLongDateTimeMs(talep.requestedAt));
    if (!talep.aciklama.isEmpty()) {
        parts.append(talep.aciklama);
    }
    if (talep.durum == OnayDurumu::reddedildi && talep.redNotu && !talep.redNotu->isEmpty()) {
        parts.append(QStringLiteral("Sebep: ") + *talep.redNotu);
    }
    return parts.join(kJoin);
}

QString leaveLine(const OnayTalebi& talep)
{
    const QString days = leaveDays(talep);
    if (days.isEmpty()) {
        return {};
    }
    // A missing type counts as 0. The range is tested before the cast: -1 or kCount gives yillik.
    const qint64 index = talep.leaveTypeIndex.value_or(0);
    const LeaveType type = index >= 0 && index < LeaveTypes::kCount ? static_cast<LeaveType>(index)
                                                                    : LeaveType::yillik;
    return LeaveTypes::label(type) + QStringLiteral(" · ") + days;
}

QString decisionTitle(const OnayTalebi& talep)
{
    if (talep.tur == OnayTuru::izin) {
        return onayTuruLabel(talep.tur);
    }
    return onayTuruLabel(talep.tur) + QStringLiteral(" · ") +
           TurkishFormat::formatMoney(talep.amount);
}

}  // namespace OnayTalebiTexts
