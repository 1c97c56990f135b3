/*
 * Creates a project's budget lines, moves them to and from maps, and computes line costs and the
 * whole plan. Costs are summed as whole kuruş and turned into lira for the results. The plan is
 * worked out from the lines on each call and is not among the stored fields.
 */
#include "models/proje_butce_kalemi.h"

#include "utils/clock.h"
#include "utils/money.h"

// An absent stokMalzemeId makes a line that is not tied to a stock material.
ProjeButceKalemi::ProjeButceKalemi(qint64 projectId_, std::optional<qint64> stokMalzemeId_,
                                   QString description_, QString unit_, double miktar_,
                                   double birimMaliyet_)
    : projectId(projectId_),
      stokMalzemeId(stokMalzemeId_),
      description(std::move(description_)),
      unit(std::move(unit_)),
      miktar(miktar_),
      birimMaliyet(birimMaliyet_),
      createdAt(Clock::nowMs())
{}

double ProjeButceKalemi::lineCost() const
{
    // Uses the same rounded amount that plan sums, so the line costs add up to its material cost.
    return Money::lira(Money::lineKurus(miktar, birimMaliyet));
}

ProjeButceKalemi::Plan ProjeButceKalemi::plan(const QList<ProjeButceKalemi>& lines,
                                              std::optional<double> karMarjiYuzde,
                                              std::optional<double> kdvYuzde)
{
    // An integer sum of kuruş gathers no floating-point error however many lines there are. With
    // no lines it stays 0, and so do all three figures.
    qint64 cost = 0;
    for (const ProjeButceKalemi& line : lines) {
        cost = Money::add(cost, Money::lineKurus(line.miktar, line.birimMaliyet));
    }
    const double k = karMarjiYuzde.value_or(0);
    const double v = kdvYuzde.value_or(0);
    // Example: a cost of 1000 lira with a margin of 20 and VAT of 10 gives 1.2 × 1000 = 1200 with
    // margin, then 120 + 1200 = 1320 with VAT.
    Plan result;
    result.materialCost = Money::lira(cost);
    // The margin on the cost, then VAT on the amount with margin, in this order of operations.
    result.withMargin = Money::lira(Money::kurus((k / 100 + 1) * result.materialCost));
    // Works from the already rounded withMargin, so the VAT matches the figure the plan reports.
    result.withVat = Money::lira(Money::kurus(v / 100 * result.withMargin + result.withMargin));
    return result;
}

const RecordFields<ProjeButceKalemi>& ProjeButceKalemi::fields()
{
    using F = RecordFields<ProjeButceKalemi>;
    static const F table(QStringLiteral("proje_butce_kalemleri"),
                         {
                             F::id(),
                             F::requiredInteger("projectId", &ProjeButceKalemi::projectId),
                             F::optionalInteger("stokMalzemeId", &ProjeButceKalemi::stokMalzemeId),
                             F::text("description", &ProjeButceKalemi::description),
                             F::text("unit", &ProjeButceKalemi::unit),
                             F::real("miktar", &ProjeButceKalemi::miktar),
                             F::real("birimMaliyet", &ProjeButceKalemi::birimMaliyet),
                             F::timeStamp("createdAt", &ProjeButceKalemi::createdAt),
                         });
    return table;
}

ProjeButceKalemi ProjeButceKalemi::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap ProjeButceKalemi::toMap() const
{
    return fields().write(*this);
}
