/*
 * Turns the entries of a cash book into ledger rows and the texts, colours and sums shown for
 * them. prepare() works out what depends on the whole list (balances, days, folded texts, totals);
 * rebuild() then walks the list, applies the filters and hands the rows to the base model. A
 * filter setter runs just the second step, while setEntries(), take() and putBack() run both in
 * that order. Rows point into m_entries, so a change to that list must be followed by rebuild()
 * before a row is read.
 */
#include "screens/cash/ledger_model.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

#include "models/signed_kurus.h"
#include "utils/turkish_format.h"
#include "utils/turkish_text.h"
#include "widgets/cash_colors.h"
#include "widgets/undoable_deletion.h"

namespace {

// A role of the entries; a day header reads as nothing.
RowListModel<LedgerRow>::Role entryRole(std::function<QVariant(const CashEntry&)> read)
{
    // The reader is kept by copy, as the role is called after entryRole() has returned.
    return [read](const LedgerRow& row) { return row.entry ? read(*row.entry) : QVariant(); };
}

}  // namespace

LedgerModel::LedgerModel(QObject* parent)
    : RowListModel(
          {{IsHeaderRole, [](const LedgerRow& row) { return row.entry == nullptr; }},
           {Qt::DisplayRole,
            [](const LedgerRow& row) -> QVariant {
                if (!row.entry) {
                    return TurkishFormat::locale().toString(row.day,
                                                            QStringLiteral("d MMMM yyyy, dddd"));
                }
                // A note of blanks alone is not empty and is shown as it stands.
                if (!row.entry->note.isEmpty()) {
                    return row.entry->note;
                }
                return row.entry->isIncome ? QStringLiteral("Gelir") : QStringLiteral("Gider");
            }},
           {AmountTextRole,
            [](const LedgerRow& row) {
                if (!row.entry) {
                    // A zero sum gets a plus too; the sign of a negative one is left to
                    // formatMoney().
                    return QString((row.amount >= 0 ? QStringLiteral("+") : QString()) +
                                   TurkishFormat::formatMoney(row.amount));
                }
                // The entry's own amount, since row.amount holds the book's balance on an entry
                // row.
                return QString(
                    (row.entry->isIncome ? QStringLiteral("+") : QStringLiteral("\u2212")) +
                    TurkishFormat::formatMoney(row.entry->amount));
            }},
           {Qt::ForegroundRole,
            [](const LedgerRow& row) {
                if (!row.entry) {
                    return CashColors::forAmount(row.amount);
                }
                return row.entry->isIncome ? CashColors::income() : CashColors::expense();
            }},
           {SubtitleRole, entryRole([](const CashEntry& entry) {
                QString text = TurkishFormat::formatTime(QDateTime::fromMSecsSinceEpoch(entry.ts));
                if (!entry.category.isEmpty()) {
                    text += QStringLiteral("  ·  ") + entry.category;
                }
                return text;
            })},
           {BalanceRole, [](const LedgerRow& row) { return row.entry ? row.amount : QVariant(); }},
           {IsTransferRole,
            entryRole([](const CashEntry& entry) { return entry.linkedTransferId.has_value(); })},
           {IsIncomeRole, entryRole([](const CashEntry& entry) { return entry.isIncome; })}},
          parent)
{}

QString LedgerModel::norm(const QString& text)
{
    // The same fold as every other list, so "ist" finds "İstanbul" and "I" finds "ı".
    return TurkishText::fold(text).trimmed();
}

void LedgerModel::setEntries(QList<CashEntry> entries)
{
    m_entries = std::move(entries);
    prepare();
    rebuild();
}

void LedgerModel::prepare()
{
    const auto count = static_cast<size_t>(m_entries.size());
    m_balances.resize(count);
    m_days.resize(count);
    m_foldedNotes.resize(count);
    m_foldedCategories.resize(count);
    m_income = 0;
    m_expense = 0;
    // Summed in whole kuruş because doubles drift: three entries of 0.10 make exactly 30 here.
    qint64 running = 0;
    // Entries of one day share their date; the local day is worked out once per day.
    qint64 dayStart = 1;
    // A start above the end is an empty range, so the first entry works out its day whatever its
    // time.
    qint64 dayEnd = 0;
    QDate day;
    for (size_t i = 0; i < count; ++i) {
        const CashEntry& entry = m_entries[static_cast<qsizetype>(i)];
        running += signedKurus(entry);
        (entry.isIncome ? m_income : m_expense) += Money::kurus(entry.amount);
        m_balances[i] = Money::lira(running);
        if (entry.ts < dayStart || entry.ts >= dayEnd) {
            day = QDateTime::fromMSecsSinceEpoch(entry.ts).date();
            dayStart = day.startOfDay().toMSecsSinceEpoch();
            // The next day's start is asked of the calendar, as a day with a clock change does not
            // last 24 hours.
            dayEnd = day.addDays(1).startOfDay().toMSecsSinceEpoch();
        }
        m_days[i] = day;
        m_foldedNotes[i] = norm(entry.note);
        m_foldedCategories[i] = norm(entry.category);
    }
}

void LedgerModel::setTypeFilter(int filter)
{
    // A value other than IncomeOnly or ExpenseOnly lets both kinds through.
    m_type = filter;
    rebuild();
}

void LedgerModel::setCategory(const QString& category)
{
    // Compared letter for letter in rebuild(), unlike the search; an empty category lets every
    // entry through.
    m_category = category;
    rebuild();
}

void LedgerModel::setSearch(const QString& text)
{
    m_search = text;
    rebuild();
}

void LedgerModel::rebuild()
{
    QList<LedgerRow> rows;
    m_keptCount = 0;
    m_keptIncome = 0;
    m_keptExpense = 0;
    const QString needle = norm(m_search);
    // An index rather than a pointer, since appending may move the rows.
    qsizetype header = 0;
    qint64 dayKurus = 0;
    // Stored order is oldest first, so walking back gives the newest first. It also keeps the
    // entries of a day together, which the header test below relies on.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        const CashEntry& entry = m_entries.at(i);
        const auto at = static_cast<size_t>(i);
        if ((m_type == IncomeOnly && !entry.isIncome) ||
            (m_type == ExpenseOnly && entry.isIncome) ||
            (!m_category.isEmpty() && entry.category != m_category) ||
            (!needle.isEmpty() && !m_foldedNotes[at].contains(needle) &&
             !m_foldedCategories[at].contains(needle))) {
            continue;
        }
        // The empty test comes first, as there is no header to look at before the first kept
        // entry.
        if (rows.isEmpty() || rows[header].day != m_days[at]) {
            header = rows.size();
            rows.append({nullptr, m_days[at], 0});
            dayKurus = 0;
        }
        dayKurus += signedKurus(entry);
        // The header sums the kept entries, while balances stay those of the whole book. If a book
        // starts with an income of 100 and an expense of 30 on one day, the header reads 70. Under
        // ExpenseOnly it reads -30, yet the expense still shows a balance of 70.
        rows[header].amount = Money::lira(dayKurus);
        rows.append({&entry, m_days[at], m_balances[at]});
        ++m_keptCount;
        (entry.isIncome ? m_keptIncome : m_keptExpense) += Money::kurus(entry.amount);
    }
    setRows(std::move(rows));
}

std::optional<CashEntry> LedgerModel::take(qint64 id)
{
    std::optional<CashEntry> taken = UndoableDeletion::takeById(m_entries, id);
    // An unknown id leaves the rows alone. Otherwise the balances are made again, because those of
    // later entries shift: without an income of 100 they are 100 lower.
    if (taken) {
        prepare();
        rebuild();
    }
    return taken;
}

void LedgerModel::putBack(const CashEntry& entry)
{
    UndoableDeletion::putBackStored(m_entries, entry);
    prepare();
    rebuild();
}

QStringList LedgerModel::categories() const
{
    QHash<QString, int> counts;
    QStringList order;
    for (const CashEntry& entry : m_entries) {
        if (entry.category.trimmed().isEmpty()) {
            continue;
        }
        if (!counts.contains(entry.category)) {
            order.append(entry.category);
        }
        ++counts[entry.category];
    }
    // The stable sort leaves equally used categories in the order they were first met: A, B, B, A,
    // C gives A, B, C.
    std::stable_sort(order.begin(), order.end(), [&counts](const QString& a, const QString& b) {
        return counts.value(a) > counts.value(b);
    });
    return order;
}

LedgerModel::Trend LedgerModel::trend(const QDate& today) const
{
    Trend trend;
    // Today counts as one of the 30 days, so 30 June starts at 1 June: index 0 is the 1st and
    // index 29 is today. The filters play no part here.
    const QDate start = today.addDays(-(kTrendDays - 1));
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const qint64 index = start.daysTo(m_days[static_cast<size_t>(i)]);
        if (index < 0 || index >= kTrendDays) {
            continue;
        }
        const CashEntry& entry = m_entries[i];
        (entry.isIncome ? trend.income : trend.expense)[static_cast<size_t>(index)] += entry.amount;
    }
    return trend;
}

const CashEntry* LedgerModel::entryAt(int row) const
{
    // The pointer is good until the model's list next changes; a row out of range gives null, like
    // a header.
    return row >= 0 && row < rows().size() ? at(row).entry : nullptr;
}
