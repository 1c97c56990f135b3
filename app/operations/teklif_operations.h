#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include "models/project.h"
#include "models/teklif.h"
#include "models/teklif_kalemi.h"

// The customer quotes: the list, the editor, the lines, the PDF and the conversion into a
// project. The list comes through the data repository (on a client the office's, read only);
// every other read and every write is this machine's database, which on a client never takes
// an office quote's id: the writes are refused there.
class TeklifOperations {
public:
    // Status, then newest quote date first.
    static QCoro::Task<QList<Teklif>> teklifler();
    // By `sira`, then id.
    static QCoro::Task<QList<TeklifKalemi>> kalemler(qint64 teklifId);

    // Stores a new quote (no id) or rewrites a stored one; yields it with its id.
    static QCoro::Task<Teklif> save(Teklif teklif);
    // The quote with its lines.
    static QCoro::Task<> deleteTeklif(qint64 id);
    // A live project named `projectName` for the quote's customer, with the quote's lines as
    // its unit-price items; the quote points at it from then on.
    static QCoro::Task<Project> convertToProject(Teklif teklif, QString projectName);
    // The printable quote with its lines, for `customer` as the PDF names them.
    static QCoro::Task<QByteArray> pdf(Teklif teklif, QString customer);

    // Stores a new line (no id) or rewrites a stored one; yields it with its id.
    static QCoro::Task<TeklifKalemi> saveKalem(TeklifKalemi kalem);
    static QCoro::Task<> deleteKalem(qint64 id);
};
