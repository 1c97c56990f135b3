#pragma once

#include <QList>

#include <optional>

#include "models/proje_butce_kalemi.h"

// The three figures of a project's budget plan, in lira; computed, never stored.
struct ProjeButcePlani {
    double malzemeMaliyeti = 0;
    // The material cost with the margin added.
    double araToplam = 0;
    // The amount with margin plus VAT: what the customer is invoiced.
    double musteriTutari = 0;

    bool operator==(const ProjeButcePlani& other) const = default;
};

// The budget plan of a project from its material lines and its two percentages. Pure; the
// arithmetic is the budget line's own, each figure in whole kuruş.
class ProjeButceService {
public:
    // The sum of the lines' quantity × unit cost, each line rounded to kuruş once.
    static double malzemeMaliyetiToplami(const QList<ProjeButceKalemi>& lines);
    // An absent percentage counts as 0.
    static ProjeButcePlani hesapla(const QList<ProjeButceKalemi>& lines,
                                   std::optional<double> karMarjiYuzde,
                                   std::optional<double> kdvYuzde);
};
