#include "models/proje_butce_kalemi.h"

#include "utils/clock.h"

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

ProjeButceKalemi::Plan ProjeButceKalemi::plan(const QList<ProjeButceKalemi>& lines,
                                              std::optional<double> karMarjiYuzde,
                                              std::optional<double> kdvYuzde)
{
    Plan result;
    for (const ProjeButceKalemi& line : lines) {
        result.materialCost += line.lineCost();
    }
    result.withMargin = result.materialCost * (1 + karMarjiYuzde.value_or(0) / 100);
    result.withVat = result.withMargin * (1 + kdvYuzde.value_or(0) / 100);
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
