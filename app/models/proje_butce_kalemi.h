#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "models/record_fields.h"

// One planned material line of a project's budget (table `proje_butce_kalemleri`). A line with
// a stock material takes part in the stock-sufficiency check.
class ProjeButceKalemi {
public:
    // A project's budget plan over its lines.
    struct Plan {
        double materialCost = 0;
        double withMargin = 0;
        double withVat = 0;
    };

    ProjeButceKalemi() = default;
    ProjeButceKalemi(qint64 projectId, std::optional<qint64> stokMalzemeId, QString description,
                     QString unit, double miktar, double birimMaliyet);

    std::optional<qint64> id;
    qint64 projectId = 0;
    std::optional<qint64> stokMalzemeId;
    QString description;
    QString unit;
    double miktar = 0;
    double birimMaliyet = 0;
    qint64 createdAt = 0;

    // quantity × unit cost, rounded once to kuruş.
    double lineCost() const;

    // Material cost is the sum of the rounded line costs; the margin is added to it, then VAT
    // to the amount with margin, each figure rounded to kuruş. An absent percentage counts as 0.
    static Plan plan(const QList<ProjeButceKalemi>& lines, std::optional<double> karMarjiYuzde,
                     std::optional<double> kdvYuzde);

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<ProjeButceKalemi>& fields();
    static ProjeButceKalemi fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const ProjeButceKalemi& other) const = default;
};
