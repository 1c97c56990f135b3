#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include "engine/hakedis_metraj_service.h"
#include "models/hakedis.h"
#include "models/metraj_girisi.h"
#include "models/poz_kalemi.h"

// A project's progress payments and unit-price items. Everything is this machine's database;
// on a client, whose projects are the office's, every write is refused.
class HakedisOperations {
public:
    // Where a new survey starts from, over the payments the page shows (a payment whose
    // deletion is pending is not among them).
    struct MetrajBaseline {
        // Each item's latest recorded quantity: what a blank field keeps.
        CumulativeMap previous;
        // Each item's highest recorded quantity: the work already billed.
        CumulativeMap billed;
    };
    // The unit-price list of a project with each item's latest recorded quantity; items and
    // payments whose deletion is pending are left out.
    struct PozListesi {
        QList<PozKalemi> items;
        CumulativeMap cumulative;
    };

    static QCoro::Task<MetrajBaseline> metrajBaseline(qint64 projectId, QList<Hakedis> payments);

    // A payment typed by hand: its amount above 0, the note trimmed. Yields it with its id.
    static QCoro::Task<Hakedis> addHakedis(Hakedis hakedis);
    // A payment measured on `items`: `current` holds the typed quantities (an item missing
    // keeps its previous one); the amount is the increase over what was billed. The payment
    // and a snapshot row for every item are one write; an amount of 0 or less is refused.
    static QCoro::Task<Hakedis> addMetrajHakedis(Hakedis hakedis, QList<PozKalemi> items,
                                                 MetrajBaseline baseline, CumulativeMap current);
    // The payment and its survey; invoices that pointed at it lose the link.
    static QCoro::Task<> deleteHakedis(qint64 id);

    static QCoro::Task<PozListesi> pozListesi(qint64 projectId);
    // Stores a new item (no id) or rewrites a stored one; needs a description, a quantity and a
    // unit price above 0.
    static QCoro::Task<PozKalemi> savePozKalemi(PozKalemi kalem);
    // The item and its quantities in every payment.
    static QCoro::Task<> deletePozKalemi(qint64 id);

    // The undo keys of the two deletions, which a reload reads to leave those rows out.
    static QString hakedisKey(qint64 id);
    static QString pozKalemiKey(qint64 id);
};
