#pragma once

#include <QList>
#include <QString>

// What a client machine of the office server offers, decided once for every sidebar
// destination and every action whose ruling differs there. The sidebar, the module grid,
// search, the briefing's "Çöz" buttons and the screens' buttons all ask here; no screen
// decides it again.
//
// Keys are a destination's navigation id ("kasa", "cari") or an action named after its area
// ("kasa.virman"). A key the table does not name is offered everywhere.
class ClientOffers {
public:
    enum class Verdict {
        offered,   // the same as on this machine alone
        readOnly,  // shown, without adding, bulk selection or export
        hidden,    // not offered at all
    };
    struct Entry {
        QString key;
        Verdict onClient = Verdict::offered;
        // Why it is not offered, where a screen says so.
        QString why;
    };

    static const QList<Entry>& table();
    // The verdict for the key on this machine: always offered unless it is a client.
    static Verdict verdict(const QString& key);
    static bool offers(const QString& key) { return verdict(key) != Verdict::hidden; }
    static bool writable(const QString& key) { return verdict(key) == Verdict::offered; }
    // True on a client of the office server.
    static bool isClient();
};
