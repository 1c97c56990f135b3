#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "engine/stok_value.h"
#include "models/project.h"
#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"

// The stock of materials: the list with its balances and values, one material with its
// movements, the editor, the barcodes. Always this machine's database, on a client too: its
// stock is its own.
class StockOperations {
public:
    struct Overview {
        // By name.
        QList<StokMalzeme> materials;
        // Material id → raw balance; a material without movements is absent.
        QMap<qint64, double> balances;
        // Material id → moving-average value.
        QHash<qint64, StokValue> values;
    };
    struct MaterialPage {
        // In stored order; the screen orders them.
        QList<StokHareket> movements;
        // Every project, for the names and the stock-out's project choice.
        QList<Project> projects;
    };

    static QCoro::Task<Overview> overview();
    static QCoro::Task<std::optional<StokMalzeme>> malzeme(qint64 id);
    // The material whose code equals the trimmed code exactly; a blank code finds nothing.
    static QCoro::Task<std::optional<StokMalzeme>> byBarkod(QString code);
    static QCoro::Task<MaterialPage> materialPage(qint64 malzemeId);

    // Stores a new material (no id) or rewrites a stored one; yields it with its id.
    static QCoro::Task<StokMalzeme> save(StokMalzeme malzeme);
    // The material and all its movements.
    static QCoro::Task<> deleteMalzeme(qint64 id);
    // Each material by itself, in order: one that fails keeps none of the others back, and the
    // first failure is thrown once all were tried.
    static QCoro::Task<> deleteMalzemeler(QList<qint64> ids);

    static QCoro::Task<StokHareket> addHareket(StokHareket hareket);
    static QCoro::Task<> deleteHareket(qint64 id);

    // A material whose code is blank gets its internal code, stored at once.
    static QCoro::Task<StokMalzeme> ensureBarkod(StokMalzeme malzeme);
    // The same for several, all codes stored in one transaction.
    static QCoro::Task<QList<StokMalzeme>> ensureBarkodlar(QList<StokMalzeme> materials);

    // `count` labels of each material as a printable sheet (BarcodeLabelService), laid out off
    // the window's thread: a sheet of many labels takes longer than a frame.
    static QCoro::Task<QByteArray> labelSheet(QList<StokMalzeme> materials, int count);
};
