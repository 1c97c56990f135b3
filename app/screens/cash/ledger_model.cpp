#include "screens/cash/ledger_model.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <algorithm>

#include "screens/cash/cash_colors.h"
#include "utils/turkish_format.h"
#include "utils/turkish_text.h"
#include "widgets/undoable_deletion.h"

LedgerModel::LedgerModel(QObject* parent) : QAbstractListModel(parent) {}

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
    double running = 0;
    // Entries of one day share their date; the local day is worked out once per day.
    qint64 dayStart = 1;
    qint64 dayEnd = 0;
    QDate day;
    for (size_t i = 0; i < count; ++i) {
        const CashEntry& entry = m_entries[static_cast<qsizetype>(i)];
        running += entry.signedAmount();
        (entry.isIncome ? m_income : m_expense) += entry.amount;
        m_balances[i] = running;
        if (entry.ts < dayStart || entry.ts >= dayEnd) {
            day = QDateTime::fromMSecsSinceEpoch(entry.ts).date();
            dayStart = day.startOfDay().toMSecsSinceEpoch();
            dayEnd = day.addDays(1).startOfDay().toMSecsSinceEpoch();
        }
        m_days[i] = day;
        m_foldedNotes[i] = norm(entry.note);
        m_foldedCategories[i] = norm(entry.category);
    }
}

void LedgerModel::setTypeFilter(int filter)
{
    m_type = filter;
    rebuild();
}

void LedgerModel::setCategory(const QString& category)
{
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
    beginResetModel();
    m_rows.clear();
    m_keptCount = 0;
    m_keptIncome = 0;
    m_keptExpense = 0;
    const QString needle = norm(m_search);
    size_t header = 0;
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        const CashEntry& entry = m_entries[i];
        const auto at = static_cast<size_t>(i);
        if ((m_type == IncomeOnly && !entry.isIncome) ||
            (m_type == ExpenseOnly && entry.isIncome) ||
            (!m_category.isEmpty() && entry.category != m_category) ||
            (!needle.isEmpty() && !m_foldedNotes[at].contains(needle) &&
             !m_foldedCategories[at].contains(needle))) {
            continue;
        }
        if (m_rows.empty() || m_rows[header].day != m_days[at]) {
            header = m_rows.size();
            m_rows.push_back({-1, m_days[at], 0});
        }
        m_rows[header].sum += entry.signedAmount();
        m_rows.push_back({static_cast<int>(i), m_days[at], 0});
        ++m_keptCount;
        (entry.isIncome ? m_keptIncome : m_keptExpense) += entry.amount;
    }
    endResetModel();
}

std::optional<CashEntry> LedgerModel::take(qint64 id)
{
    std::optional<CashEntry> taken = UndoableDeletion::takeById(m_entries, id);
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
    std::stable_sort(order.begin(), order.end(), [&counts](const QString& a, const QString& b) {
        return counts.value(a) > counts.value(b);
    });
    return order;
}

LedgerModel::Trend LedgerModel::trend(const QDate& today) const
{
    Trend trend;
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

int LedgerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

const CashEntry* LedgerModel::entryAt(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    const int entry = m_rows[static_cast<size_t>(row)].entry;
    return entry < 0 ? nullptr : &m_entries[entry];
}

QVariant LedgerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Row& row = m_rows[static_cast<size_t>(index.row())];
    if (row.entry < 0) {
        switch (role) {
        case IsHeaderRole:
            return true;
        case Qt::DisplayRole:
            return QLocale(QLocale::Turkish).toString(row.day, QStringLiteral("d MMMM yyyy, dddd"));
        case SumRole:
            return row.sum;
        case AmountTextRole:
            return QString((row.sum >= 0 ? QStringLiteral("+") : QString()) +
                           TurkishFormat::formatMoney(row.sum));
        case Qt::ForegroundRole:
            return CashColors::forAmount(row.sum);
        default:
            return {};
        }
    }
    const CashEntry& entry = m_entries[row.entry];
    switch (role) {
    case IsHeaderRole:
        return false;
    case EntryIdRole:
        return entry.id.value_or(0);
    case Qt::DisplayRole:
        if (!entry.note.isEmpty()) {
            return entry.note;
        }
        return entry.isIncome ? QStringLiteral("Gelir") : QStringLiteral("Gider");
    case SubtitleRole: {
        QString text = TurkishFormat::formatTime(QDateTime::fromMSecsSinceEpoch(entry.ts));
        if (!entry.category.isEmpty()) {
            text += QStringLiteral("  ·  ") + entry.category;
        }
        return text;
    }
    case AmountTextRole:
        return QString((entry.isIncome ? QStringLiteral("+") : QStringLiteral("\u2212")) +
                       TurkishFormat::formatMoney(entry.amount));
    case BalanceRole:
        return m_balances[static_cast<size_t>(row.entry)];
    case IsTransferRole:
        return entry.linkedTransferId.has_value();
    case IsIncomeRole:
        return entry.isIncome;
    case Qt::ForegroundRole:
        return entry.isIncome ? CashColors::income() : CashColors::expense();
    case Qt::DecorationRole:
        return entry.photoPath ? QVariant(*entry.photoPath) : QVariant();
    default:
        return {};
    }
}
