/*
 * Turns a person's movements, held oldest first, into rows shown newest first with a running
 * balance. The list of movements is the source and the rows are derived from it: setMovements,
 * take and putBack change the list and then call rebuild, which replaces all rows. The role
 * functions word and colour a row when the view asks for it.
 */
#include "screens/cari/cari_movement_model.h"

#include "models/signed_kurus.h"
#include "screens/cari/cari_colors.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/undoable_deletion.h"

namespace {

QString subtitleOf(const CariHareket& movement)
{
    // The date is there in every case, the other parts only when they apply, as in "date  ·  Vade:
    // date (geçti)  ·  Kasa'dan".
    QStringList parts{TurkishFormat::formatLongDateMs(movement.ts)};
    if (const std::optional<QDateTime> due = movement.due()) {
        parts.append(QStringLiteral("Vade: ") + TurkishFormat::formatLongDate(*due) +
                     (movement.isOverdue(Clock::now()) ? QStringLiteral(" (geçti)") : QString()));
    }
    if (movement.cashEntryId) {
        parts.append(QStringLiteral("Kasa'dan"));
    }
    return parts.join(QStringLiteral("  ·  "));
}

bool isDebt(const CariMovementRow& row)
{
    return row.movement.tur == CariHareketTuru::borc;
}

}  // namespace

// The customer flag is captured by value, so the wording is fixed for the model's lifetime. A
// movement's own note goes before the standard word.
CariMovementModel::CariMovementModel(bool customer, QObject* parent)
    : RowListModel(
          {{Qt::DisplayRole,
            [customer](const CariMovementRow& row) -> QVariant {
                if (!row.movement.note.isEmpty()) {
                    return row.movement.note;
                }
                return isDebt(row)
                           ? QStringLiteral("Borç")
                           : (customer ? QStringLiteral("Tahsilat") : QStringLiteral("Ödeme"));
            }},
           {SubtitleRole, [](const CariMovementRow& row) { return subtitleOf(row.movement); }},
           {AmountTextRole,
            [](const CariMovementRow& row) {
                return QString((isDebt(row) ? QStringLiteral("+") : QStringLiteral("\u2212")) +
                               TurkishFormat::formatMoney(row.movement.amount));
            }},
           {BalanceTextRole,
            [](const CariMovementRow& row) {
                return QString(QStringLiteral("Bakiye: ") +
                               TurkishFormat::formatMoney(row.balance));
            }},
           {Qt::ForegroundRole,
            [](const CariMovementRow& row) {
                // Overdue is tested first and so overrides the colour of the kind. The clock is
                // read at each request, so a due date that passes shows at the next repaint
                // without a rebuild.
                if (row.movement.isOverdue(Clock::now())) {
                    return CariColors::kOverdue;
                }
                return isDebt(row) ? CariColors::kDebt : CariColors::kPayment;
            }},
           {IsDebtRole, [](const CariMovementRow& row) { return isDebt(row); }},
           {HasDueRole,
            [](const CariMovementRow& row) { return row.movement.dueDate.has_value(); }},
           {MovementIdRole,
            [](const CariMovementRow& row) { return row.movement.id.value_or(0); }}},
          parent)
{}

void CariMovementModel::setMovements(QList<CariHareket> movements)
{
    m_movements = std::move(movements);
    rebuild();
}

void CariMovementModel::rebuild()
{
    QList<CariMovementRow> rows;
    rows.reserve(m_movements.size());
    // Each line as it shows, in kuruş; the balance is their sum.
    qint64 running = 0;
    for (const CariHareket& movement : m_movements) {
        // Summed as whole kuruş, so no rounding error builds up over a long account. Signed lines
        // of 10000 and then -3000 give balances of 100 and 70 lira, and prepending puts the row
        // with 70 on top.
        running += signedKurus(movement);
        rows.prepend({movement, Money::lira(running)});
    }
    setRows(std::move(rows));
}

double CariMovementModel::balance() const
{
    // The first row is the newest, so its balance is that of the whole account; without movements
    // it is 0.
    return rows().isEmpty() ? 0 : rows().first().balance;
}

// Everything is rebuilt, not just one row removed, because each later movement's balance contains
// the one taken out.
std::optional<CariHareket> CariMovementModel::take(qint64 id)
{
    std::optional<CariHareket> taken = UndoableDeletion::takeById(m_movements, id);
    rebuild();
    return taken;
}

// The place in the list matters, since the running balance follows the list's order.
void CariMovementModel::putBack(const CariHareket& movement)
{
    UndoableDeletion::putBackStored(m_movements, movement);
    rebuild();
}
