#include "engine/teknisyen_performans_service.h"

#include <algorithm>
#include <vector>

#include "engine/sla_service.h"
#include "utils/percent.h"

namespace {

qint64 targetMs(ServisOnceligi oncelik)
{
    return (oncelik == ServisOnceligi::acil ? SlaService::kUrgentTargetSecs
                                            : SlaService::kNormalTargetSecs) *
           1000;
}

}  // namespace

qint64 TeknisyenPerformansOzet::ortalamaSureSaniye() const
{
    return tamamlanan > 0 ? toplamSureMs / tamamlanan / 1000 : 0;
}

int TeknisyenPerformansOzet::zamanindaYuzde() const
{
    return int(Percent::ofCounts(zamaninda, tamamlanan));
}

int TeknisyenPerformansOzet::tekrarArizaYuzde() const
{
    return int(Percent::ofCounts(tekrarAriza, tamamlanan));
}

QString TeknisyenPerformansOzet::satir() const
{
    // One pass: a figure put in first must not be read as a later place holder.
    return QStringLiteral("%%1 zamanında · %%2 tekrar arıza · ~%3 ortalama")
        .arg(QString::number(zamanindaYuzde()), QString::number(tekrarArizaYuzde()),
             TeknisyenPerformansService::sureEtiketi(ortalamaSureSaniye()));
}

QString TeknisyenPerformansService::sureEtiketi(qint64 seconds)
{
    SlaStatus status;
    status.elapsedUs = seconds * 1'000'000;
    return status.label();
}

QHash<qint64, TeknisyenPerformansOzet> TeknisyenPerformansService::evaluate(
    const QList<ServisTalebi>& talepler)
{
    // The creation times of each equipment's requests, sorted, so that a repeat is found by
    // searching instead of walking every pair.
    QHash<qint64, std::vector<qint64>> createdByEquipment;
    for (const ServisTalebi& talep : talepler) {
        if (talep.ekipmanId) {
            createdByEquipment[*talep.ekipmanId].push_back(talep.olusturmaTs);
        }
    }
    for (std::vector<qint64>& times : createdByEquipment) {
        std::sort(times.begin(), times.end());
    }

    QHash<qint64, TeknisyenPerformansOzet> result;
    for (const ServisTalebi& talep : talepler) {
        if (talep.durum != ServisDurumu::tamamlandi || !talep.teknisyenId || !talep.tamamlanmaTs) {
            continue;
        }
        TeknisyenPerformansOzet& ozet = result[*talep.teknisyenId];
        ++ozet.tamamlanan;
        const qint64 sure = *talep.tamamlanmaTs - talep.olusturmaTs;
        ozet.toplamSureMs += sure;
        if (sure <= targetMs(talep.oncelik)) {
            ++ozet.zamaninda;
        }
        if (!talep.ekipmanId) {
            continue;
        }
        // Another request opened after the completion, at most 30 days later, in any state.
        const std::vector<qint64>& times = *createdByEquipment.constFind(*talep.ekipmanId);
        const qint64 from = *talep.tamamlanmaTs;
        const qint64 to = from + kTekrarPencereMs;
        const auto first = std::upper_bound(times.begin(), times.end(), from);
        const auto last = std::upper_bound(times.begin(), times.end(), to);
        qsizetype inWindow = last - first;
        // The request itself never counts as its own repeat.
        if (talep.olusturmaTs > from && talep.olusturmaTs <= to) {
            --inWindow;
        }
        if (inWindow > 0) {
            ++ozet.tekrarAriza;
        }
    }
    return result;
}
