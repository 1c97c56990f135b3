#pragma once

#include <QDate>
#include <QList>
#include <QStringList>

#include <array>
#include <vector>

#include "models/cash_entry.h"
#include "utils/money.h"
#include "widgets/row_list_model.h"

// A row of the ledger: an entry with the book's balance after it, or (no entry) the header of a
// day with the sum of its kept entries. The entry lives in the model's list; the rows are made
// again whenever that list changes.
struct LedgerRow {
    const CashEntry* entry = nullptr;
    QDate day;
    double amount = 0;
};

// The ledger of one book: newest first, a day header before each day's first kept entry, each
// entry with the balance of the whole book after it. Balances, days and folded texts are made
// once per load; a filter change only walks the entries again.
class LedgerModel : public RowListModel<LedgerRow> {
public:
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        BalanceRole,
        SubtitleRole,
        AmountTextRole,
        IsTransferRole,
        IsIncomeRole,
    };
    enum TypeFilter { All = 0, IncomeOnly = 1, ExpenseOnly = 2 };
    static constexpr int kTrendDays = 30;

    explicit LedgerModel(QObject* parent = nullptr);

    // The entries in stored order (time, then id).
    void setEntries(QList<CashEntry> entries);
    const QList<CashEntry>& entries() const { return m_entries; }
    void setTypeFilter(int filter);
    void setCategory(const QString& category);
    void setSearch(const QString& text);

    // Takes the entry out (its row and its share of the balances); yields it.
    std::optional<CashEntry> take(qint64 id);
    // Puts a taken entry back at its place in date order.
    void putBack(const CashEntry& entry);

    // Sums of the entries' amounts in whole kuruş, as their lines show them.
    double income() const { return Money::lira(m_income); }
    double expense() const { return Money::lira(m_expense); }
    double balance() const { return Money::lira(m_income - m_expense); }
    bool filtering() const { return !m_search.trimmed().isEmpty() || !m_category.isEmpty(); }
    // Categories by their number of entries, most first; blank ones left out.
    QStringList categories() const;
    int keptCount() const { return m_keptCount; }
    double keptIncome() const { return Money::lira(m_keptIncome); }
    double keptExpense() const { return Money::lira(m_keptExpense); }
    // Income and expense per day of the 30 days ending `today`, oldest first.
    struct Trend {
        std::array<double, kTrendDays> income{};
        std::array<double, kTrendDays> expense{};
    };
    Trend trend(const QDate& today) const;

    // The search fold of every list (TurkishText::fold), ends trimmed.
    static QString norm(const QString& text);

    // The entry of a row, or null for a header.
    const CashEntry* entryAt(int row) const;

private:
    void prepare();
    void rebuild();

    QList<CashEntry> m_entries;
    std::vector<double> m_balances;
    std::vector<QDate> m_days;
    std::vector<QString> m_foldedNotes;
    std::vector<QString> m_foldedCategories;
    qint64 m_income = 0;
    qint64 m_expense = 0;
    int m_type = All;
    QString m_category;
    QString m_search;
    int m_keptCount = 0;
    qint64 m_keptIncome = 0;
    qint64 m_keptExpense = 0;
};
