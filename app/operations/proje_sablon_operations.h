#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/business_type.h"
#include "models/poz_kalemi.h"
#include "models/proje_butce_kalemi.h"
#include "models/proje_sablon_kalemi.h"
#include "models/proje_sablon_poz_kalemi.h"
#include "models/proje_sablonu.h"
#include "models/stok_malzeme.h"

// Project templates: their list by sector, their two kinds of lines, and copying lines from a
// template into a project and from a project into a new template. Templates are this
// machine's own on every machine; only copying into a project, whose id on a client is the
// office's, is refused there.
class ProjeSablonOperations {
public:
    struct Ozet {
        ProjeSablonu sablon;
        int malzemeSayisi = 0;
        // Quantity × unit cost of each material line, rounded once per line, summed.
        qint64 toplamKurus = 0;
    };
    struct Kalemler {
        QList<ProjeSablonKalemi> malzemeler;
        QList<ProjeSablonPozKalemi> pozlar;
        QHash<qint64, StokMalzeme> stokMalzemeleri;
    };

    // By name; all templates, or those stored under the sector.
    static QCoro::Task<QList<ProjeSablonu>> sablonlar(std::optional<BusinessType> sector);
    // The same, each with its material count and total.
    static QCoro::Task<QList<Ozet>> ozetler(std::optional<BusinessType> sector);
    // Stores a new template (no id) or rewrites a stored one; a name is needed.
    static QCoro::Task<ProjeSablonu> saveSablon(ProjeSablonu sablon);
    // The template and both kinds of its lines.
    static QCoro::Task<> deleteSablon(qint64 id);

    static QCoro::Task<Kalemler> kalemler(qint64 sablonId);
    // A line needs a description and a quantity above 0.
    static QCoro::Task<ProjeSablonKalemi> saveKalem(ProjeSablonKalemi kalem);
    static QCoro::Task<> deleteKalem(qint64 id);
    static QCoro::Task<ProjeSablonPozKalemi> savePozKalemi(ProjeSablonPozKalemi kalem);
    static QCoro::Task<> deletePozKalemi(qint64 id);

    // Adds copies of every line of the template to the project, all or none; yields how many.
    static QCoro::Task<int> applyToProject(qint64 sablonId, qint64 projectId);
    // A new template named `ad` with copies of the project's lines, all or none.
    static QCoro::Task<ProjeSablonu> saveProjectAsSablon(QString ad, BusinessType sector,
                                                         QList<ProjeButceKalemi> butceKalemleri,
                                                         QList<PozKalemi> pozKalemleri);
};
