/*
 * Measures how long an open service request has waited and grades that time against its target.
 * The shorter evaluate passes the current time to the other one, which does the work; label and
 * sentence only read its result.
 */
#include "engine/sla_service.h"

#include "models/servis_talebi.h"
#include "utils/clock.h"

namespace {

constexpr qint64 kUsPerMinute = 60'000'000;
constexpr qint64 kUsPerHour = 3'600'000'000;

}  // namespace

QString SlaStatus::label() const
{
    // An elapsed 7,500 seconds is 2 hours and 125 - 120 = 5 minutes, so "2s 5dk".
    const qint64 hours = elapsedUs / kUsPerHour;
    const qint64 minutes = elapsedUs / kUsPerMinute - hours * 60;
    if (hours <= 0) {
        return QString::number(minutes) + QStringLiteral("dk");
    }
    return QStringLiteral("%1s %2dk").arg(hours).arg(minutes);
}

QString SlaStatus::sentence() const
{
    if (level == SlaLevel::kirmizi) {
        return QStringLiteral("SLA İHLALİ — ") + label() + QStringLiteral(" geçti");
    }
    return QStringLiteral("Açık kaldığı süre: ") + label();
}

std::optional<SlaStatus> SlaService::evaluate(const ServisTalebi& talep)
{
    return evaluate(talep, Clock::nowMs());
}

std::optional<SlaStatus> SlaService::evaluate(const ServisTalebi& talep, qint64 nowMs)
{
    if (talep.durum == ServisDurumu::tamamlandi || talep.durum == ServisDurumu::iptal ||
        talep.durum == ServisDurumu::sahaTamamlandi) {
        return std::nullopt;
    }
    SlaStatus status;
    // Both times are in milliseconds; the factor makes microseconds.
    status.elapsedUs = (nowMs - talep.olusturmaTs) * 1000;
    const qint64 target =
        talep.oncelik == ServisOnceligi::acil ? kUrgentTargetSecs : kNormalTargetSecs;
    // Whole seconds, truncated toward zero, as the ratio is defined on them.
    const double ratio = double(status.elapsedUs / 1'000'000) / double(target);
    // An urgent request turns `sari` at 5,400 seconds and `kirmizi` at 7,200. Below that, and for
    // a negative time, the default `yesil` stays.
    if (ratio >= 1.0) {
        status.level = SlaLevel::kirmizi;
    } else if (ratio >= kWarnRatio) {
        status.level = SlaLevel::sari;
    }
    return status;
}
