#pragma once

#include <cmath>

// Whether the quantity on hand still covers what other live projects plan plus a new request,
// all in the material's unit.
struct StokRezervasyonSonucu {
    double onHand = 0;
    double plannedElsewhere = 0;
    double requested = 0;

    // What is left after the plans and the request; negative is the shortfall.
    double kalan() const { return onHand - plannedElsewhere - requested; }
    // Equality is enough; a difference that is not a number is not.
    bool yeterli() const
    {
        const double left = kalan();
        return !std::isnan(left) && left >= 0;
    }

    bool operator==(const StokRezervasyonSonucu& other) const = default;
};
