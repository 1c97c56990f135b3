#pragma once

// What the moving-average walk over one material's movements ends with: the quantity on hand,
// never below 0, and the average unit cost in lira (0 until an entry with a cost).
struct StokValue {
    double quantity = 0;
    double averageCost = 0;

    // The approximate stock value the screens show.
    double value() const { return quantity * averageCost; }

    bool operator==(const StokValue& other) const = default;
};
