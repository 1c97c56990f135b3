#pragma once

#include <QList>
#include <QString>

#include "models/cash_entry.h"

// The expenses of a book by category, largest first, for the "Kategori özeti" sheet. Amounts
// are whole kuruş: each entry rounded once, a group the sum of its entries.
class CashCategorySummary {
public:
    struct Group {
        // The category as stored; kUncategorised for the empty text.
        QString category;
        qint64 kurus = 0;
        // The group's sum over the largest one: its bar's fill, 0 to 1.
        double share = 0;
    };

    static inline const QString kUncategorised = QStringLiteral("Kategorisiz");

    // Incomes are left out. Only the empty text counts as no category: a category of blanks
    // is a group of its own. Equal sums keep the order in which their first entry came.
    static QList<Group> summarize(const QList<CashEntry>& entries);
};
