#pragma once

#include <QList>

#include <optional>

#include "models/cari_hareket.h"
#include "widgets/row_list_model.h"

// A movement and the balance as it stood right after it.
struct CariMovementRow {
    CariHareket movement;
    double balance = 0;
};

// One person's movements newest first, each with the balance as it stood right after it.
// Worded for a customer (a payment is "Tahsilat") or a supplier ("Ödeme").
class CariMovementModel : public RowListModel<CariMovementRow> {
public:
    enum Role {
        SubtitleRole = Qt::UserRole + 1,
        AmountTextRole,
        BalanceTextRole,
        IsDebtRole,
        HasDueRole,
        MovementIdRole,
    };

    explicit CariMovementModel(bool customer, QObject* parent = nullptr);

    // The movements oldest first (time stamp, then id).
    void setMovements(QList<CariHareket> movements);
    const QList<CariHareket>& movements() const { return m_movements; }
    double balance() const;

    // Takes the movement out (its row and its share of the balances); yields it.
    std::optional<CariHareket> take(qint64 id);
    // Puts a taken movement back in time-stamp order, a missing id counting as 0.
    void putBack(const CariHareket& movement);

private:
    void rebuild();

    QList<CariHareket> m_movements;
};
