#include "operations/client_offers.h"

#include "data/data_repository.h"

const QList<ClientOffers::Entry>& ClientOffers::table()
{
    using V = Verdict;
    static const QList<Entry> entries = {
        // A transfer moves money between this machine's books and the office's at once.
        {QStringLiteral("kasa.virman"), V::hidden, {}},
        // A movement would land here under an office person's id.
        {QStringLiteral("kasa.kisiBaglantisi"), V::hidden, {}},

        // Quotes: the office's list, read there; every quote write stays on the office machine.
        {QStringLiteral("teklif"), V::readOnly, {}},
        // The list read from the office still goes out as CSV.
        {QStringLiteral("teklif.excelAktar"), V::offered, {}},

        // Quick sales and stock: this machine's own, on every machine.
        {QStringLiteral("satis"), V::offered, {}},
        {QStringLiteral("stok"), V::offered, {}},

        // Projects: the office's list; the page neither edits nor deletes there.
        {QStringLiteral("proje"), V::readOnly, {}},
        // The page's sections kept in this machine's file (material usage, unit-price items)
        // would show another project's rows under an office project's id.
        {QStringLiteral("proje.yerelBolumler"), V::hidden, {}},
        // The customer's current account is kept on this machine, under its own person ids.
        {QStringLiteral("proje.musteriCarisi"), V::hidden, {}},

        // Technical service: the office's requests, changed only by the technician's steps.
        {QStringLiteral("teknikservis"), V::readOnly, {}},
        // A client opens a request as the technician's task view, not the office's page.
        {QStringLiteral("teknikservis.talepSayfasi"), V::hidden, {}},
        // "Bugün Kim Nerede" and "Servis Gelir Raporu" read the office's own books.
        {QStringLiteral("teknikservis.raporlar"), V::hidden, {}},

        // Site diary: the office's reports, read there; each report's PDF and map stay.
        {QStringLiteral("santiye"), V::readOnly, {}},
        {QStringLiteral("santiye.pdf"), V::offered, {}},
        {QStringLiteral("santiye.harita"), V::offered, {}},

        // Tools: on a client the import confirmation takes no document.
        {QStringLiteral("araclar.arsiveEkle"), V::hidden, {}},
    };
    return entries;
}

ClientOffers::Verdict ClientOffers::verdict(const QString& key)
{
    if (!isClient()) {
        return Verdict::offered;
    }
    for (const Entry& entry : table()) {
        if (entry.key == key) {
            return entry.onClient;
        }
    }
    return Verdict::offered;
}

bool ClientOffers::isClient()
{
    const auto repository = DataRepository::instance();
    return repository && repository->isRemote();
}
