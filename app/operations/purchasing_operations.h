#pragma once

#include <QHash>
#include <QList>

#include <QCoroTask>

#include "models/alis_faturasi.h"
#include "models/alis_faturasi_kalemi.h"
#include "models/irsaliye.h"
#include "models/project.h"
#include "models/satin_alma_talebi.h"
#include "models/stok_malzeme.h"

// Purchase invoices with their material lines. The list comes through the data repository (on
// a client the office's, read only); the editor, the lines and the deletion are this machine's
// database, which on a client never takes an office invoice's id: those writes are refused
// there.
class AlisFaturasiOperations {
public:
    // What the editor offers beside the persons: the projects and the incoming waybills.
    struct EditorChoices {
        QList<Project> projects;
        // Incoming (`alis`) waybills only, newest first.
        QList<Irsaliye> waybills;
    };
    // One invoice's lines with the stock materials they may name.
    struct LinesPage {
        QList<AlisFaturasiKalemi> lines;
        // By name.
        QList<StokMalzeme> materials;
    };

    // Newest invoice date first.
    static QCoro::Task<QList<AlisFaturasi>> faturalar();
    static QCoro::Task<EditorChoices> editorChoices();
    // Stores a new invoice with its supplier's debt in one transaction, then logs
    // "Cari borç eklendi"; yields it with its id.
    static QCoro::Task<AlisFaturasi> save(AlisFaturasi fatura);
    // The invoice, its lines and its debt.
    static QCoro::Task<> deleteFatura(qint64 id);

    static QCoro::Task<LinesPage> kalemler(qint64 faturaId);
    // Stores a new line (no id) or rewrites a stored one; a line priced above 0 that names a
    // material makes that price the material's cost price.
    static QCoro::Task<AlisFaturasiKalemi> saveKalem(AlisFaturasiKalemi kalem);
    static QCoro::Task<> deleteKalem(qint64 id);
};

// Purchase requests. The list comes through the data repository (on a client the office's,
// read only) and is named with the repository's projects; the editor's choices, its save, the
// deletion and the price comparison's materials are this machine's database.
class SatinAlmaOperations {
public:
    struct ListPage {
        // Newest first.
        QList<SatinAlmaTalebi> requests;
        // By id; empty when the projects could not be read (the rows then name none).
        QHash<qint64, Project> projects;
    };
    struct EditorChoices {
        QList<StokMalzeme> materials;
        QList<Project> projects;
        QList<AlisFaturasi> invoices;
    };

    static QCoro::Task<ListPage> talepler();
    static QCoro::Task<EditorChoices> editorChoices();
    // By name, for naming the compared materials.
    static QCoro::Task<QList<StokMalzeme>> malzemeler();
    // Stores a new request (no id) or rewrites a stored one; yields it with its id.
    static QCoro::Task<SatinAlmaTalebi> save(SatinAlmaTalebi talep);
    static QCoro::Task<> deleteTalep(qint64 id);
};
