#include "screens/cari/cari_movement_model.h"

#include <QColor>

#include <algorithm>

#include "screens/cari/cari_colors.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/undoable_deletion.h"

CariMovementModel::CariMovementModel(bool customer, QObject* parent)
    : QAbstractListModel(parent), m_customer(customer)
{}

void CariMovementModel::setMovements(QList<CariHareket> movements)
{
    beginResetModel();
    m_movements = std::move(movements);
    rebuild();
    endResetModel();
}

void CariMovementModel::rebuild()
{
    m_balances.clear();
    m_balances.reserve(static_cast<size_t>(m_movements.size()));
    double running = 0;
    for (const CariHareket& movement : m_movements) {
        running += movement.signedAmount();
        m_balances.push_back(running);
    }
}

double CariMovementModel::balance() const
{
    return m_balances.empty() ? 0 : m_balances.back();
}

std::optional<CariHareket> CariMovementModel::take(qint64 id)
{
    beginResetModel();
    std::optional<CariHareket> taken = UndoableDeletion::takeById(m_movements, id);
    rebuild();
    endResetModel();
    return taken;
}

void CariMovementModel::putBack(const CariHareket& movement)
{
    beginResetModel();
    UndoableDeletion::putBackStored(m_movements, movement);
    rebuild();
    endResetModel();
}

const CariHareket* CariMovementModel::movementAt(int row) const
{
    if (row < 0 || row >= m_movements.size()) {
        return nullptr;
    }
    return &m_movements[m_movements.size() - 1 - row];
}

int CariMovementModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_movements.size());
}

QVariant CariMovementModel::data(const QModelIndex& index, int role) const
{
    const CariHareket* movement = movementAt(index.row());
    if (!movement) {
        return {};
    }
    const bool debt = movement->tur == CariHareketTuru::borc;
    const double balanceAfter =
        m_balances[static_cast<size_t>(m_movements.size() - 1 - index.row())];
    switch (role) {
    case Qt::DisplayRole:
        if (!movement->note.isEmpty()) {
            return movement->note;
        }
        return debt ? QStringLiteral("Borç")
                    : (m_customer ? QStringLiteral("Tahsilat") : QStringLiteral("Ödeme"));
    case SubtitleRole: {
        QStringList parts{
            TurkishFormat::formatLongDate(QDateTime::fromMSecsSinceEpoch(movement->ts))};
        if (const std::optional<QDateTime> due = movement->due()) {
            parts.append(
                QStringLiteral("Vade: ") + TurkishFormat::formatLongDate(*due) +
                (movement->isOverdue(Clock::now()) ? QStringLiteral(" (geçti)") : QString()));
        }
        if (movement->cashEntryId) {
            parts.append(QStringLiteral("Kasa'dan"));
        }
        return parts.join(QStringLiteral("  ·  "));
    }
    case AmountTextRole:
        return QString((debt ? QStringLiteral("+") : QStringLiteral("\u2212")) +
                       TurkishFormat::formatMoney(movement->amount));
    case BalanceRole:
        return balanceAfter;
    case BalanceTextRole:
        return QString(QStringLiteral("Bakiye: ") + TurkishFormat::formatMoney(balanceAfter));
    case Qt::ForegroundRole:
        if (movement->isOverdue(Clock::now())) {
            return CariColors::kOverdue;
        }
        return debt ? CariColors::kDebt : CariColors::kPayment;
    case IsDebtRole:
        return debt;
    case IsOverdueRole:
        return movement->isOverdue(Clock::now());
    case HasDueRole:
        return movement->dueDate.has_value();
    case MovementIdRole:
        return movement->id.value_or(0);
    default:
        return {};
    }
}
