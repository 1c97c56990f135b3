/*
 * Gets a project's budget figures from ProjeButceKalemi::plan, which both methods call.
 */
#include "engine/proje_butce_service.h"

double ProjeButceService::malzemeMaliyetiToplami(const QList<ProjeButceKalemi>& lines)
{
    return ProjeButceKalemi::plan(lines, std::nullopt, std::nullopt).materialCost;
}

ProjeButcePlani ProjeButceService::hesapla(const QList<ProjeButceKalemi>& lines,
                                           std::optional<double> karMarjiYuzde,
                                           std::optional<double> kdvYuzde)
{
    const ProjeButceKalemi::Plan plan = ProjeButceKalemi::plan(lines, karMarjiYuzde, kdvYuzde);
    // The values go into ProjeButcePlani by position. All three are doubles, so a changed order
    // would still compile.
    return {plan.materialCost, plan.withMargin, plan.withVat};
}
