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
        // Mail intake: the confirmation cannot archive here, so an import would only move the
        // mailbox position past mail that never reaches the archive.
        {QStringLiteral("eposta"), V::hidden,
         QStringLiteral("E-postadan belge alma ofis bilgisayarında yapılır.")},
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
