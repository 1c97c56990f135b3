#pragma once

#include <QList>
#include <QString>

#include <optional>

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
    // The table's sentence for the key; empty when it gives none.
    static QString why(const QString& key);
    // True on a client of the office server.
    static bool isClient();

    // Whose rights count for a module: on a client the office login's department and role,
    // on this machine the local profile's (everything with no profile chosen).
    static bool canAccessModule(const QString& moduleId);
    // The department whose section leads the module grid: the office login's on a client,
    // else a local "personel" user's; none for everyone else.
    static std::optional<QString> viewerDepartment();

    // Tests put another table in place for their lifetime, to see that a reader obeys it.
    class ScopedTable {
    public:
        explicit ScopedTable(QList<Entry> entries);
        ~ScopedTable();
        ScopedTable(const ScopedTable&) = delete;
        ScopedTable& operator=(const ScopedTable&) = delete;

    private:
        const QList<Entry>* m_previous;
        QList<Entry> m_entries;
    };
};
