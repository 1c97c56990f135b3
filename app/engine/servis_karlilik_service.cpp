/*
 * Adds up the revenue of completed service requests, overall and by technician and customer.
 * evaluate first sums the parts lines by request, then walks the requests once and adds labour and
 * parts to the totals and shares. Amounts become whole kuruş before they are added, so the sums
 * carry no floating-point drift.
 */
#include "engine/servis_karlilik_service.h"

#include <QHash>

#include <algorithm>

#include "utils/money.h"

namespace {

// Adds to the share of `id`, making it at the end on its first appearance.
void addShare(QList<GelirPayi>& paylar, QHash<qint64, qsizetype>& index, qint64 id, qint64 kurus)
{
    const auto found = index.constFind(id);
    if (found == index.constEnd()) {
        // The size before the append is the position of the new entry. `index` stays right only
        // while it is used with this one list and the list is not reordered.
        index.insert(id, paylar.size());
        paylar.append({id, kurus});
        return;
    }
    GelirPayi& pay = paylar[*found];
    pay.kurus = Money::add(pay.kurus, kurus);
}

}  // namespace

qint64 ServisKarlilikOzet::toplamGelir() const
{
    return Money::add(iscilikGeliri, parcaGeliri);
}

qint64 ServisKarlilikOzet::ortalamaServisDegeri() const
{
    if (servisSayisi == 0) {
        return 0;
    }
    const qint64 total = toplamGelir();
    // For 1001 over 2 requests the quotient is 500 and the remainder 1; twice 1 reaches 2, so the
    // result is 501. With -1001 the remainder is -1 and the result -501.
    const qint64 quotient = total / servisSayisi;
    const qint64 remainder = total % servisSayisi;
    // Half a kuruş or more goes away from zero.
    if (2 * (remainder < 0 ? -remainder : remainder) >= servisSayisi) {
        return quotient + (total < 0 ? -1 : 1);
    }
    return quotient;
}

ServisKarlilikOzet ServisKarlilikService::evaluate(const QList<ServisTalebi>& talepler,
                                                   const QList<ServisParcaKullanimi>& parcalar)
{
    QHash<qint64, qint64> partsByRequest;
    partsByRequest.reserve(parcalar.size());
    for (const ServisParcaKullanimi& parca : parcalar) {
        // A request id seen for the first time starts at 0.
        qint64& sum = partsByRequest[parca.servisTalebiId];
        sum = Money::add(sum, Money::lineKurus(parca.miktar, parca.birimFiyat));
    }
    ServisKarlilikOzet ozet;
    QHash<qint64, qsizetype> technicianIndex;
    QHash<qint64, qsizetype> customerIndex;
    for (const ServisTalebi& talep : talepler) {
        if (talep.durum != ServisDurumu::tamamlandi) {
            continue;
        }
        // A request with no parts also yields 0, and one without an id cannot be matched to any.
        const qint64 parts = talep.id ? partsByRequest.value(*talep.id) : 0;
        const qint64 labour = Money::kurus(talep.iscilikUcreti);
        const qint64 total = Money::add(labour, parts);
        // Requests without a technician still count in the totals, so the technician shares can
        // add up to less than the total revenue.
        if (talep.teknisyenId) {
            addShare(ozet.teknisyenGeliri, technicianIndex, *talep.teknisyenId, total);
        }
        addShare(ozet.musteriGeliri, customerIndex, talep.customerId, total);
        ++ozet.servisSayisi;
        ozet.parcaGeliri = Money::add(ozet.parcaGeliri, parts);
        ozet.iscilikGeliri = Money::add(ozet.iscilikGeliri, labour);
    }
    return ozet;
}

QList<GelirPayi> ServisKarlilikService::sorted(QList<GelirPayi> paylar)
{
    std::stable_sort(paylar.begin(), paylar.end(),
                     [](const GelirPayi& a, const GelirPayi& b) { return a.kurus > b.kurus; });
    return paylar;
}
