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
