#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QList>
#include <QStringList>

#include <array>
#include <vector>

#include "models/cash_entry.h"

// The ledger of one book: newest first, a day header before each day's first kept entry, each
// entry with the balance of the whole book after it. Balances, days and folded texts are made
// once per load; a filter change only walks the entries again.
class LedgerModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        EntryIdRole,
        BalanceRole,
        SumRole,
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

    double income() const { return m_income; }
    double expense() const { return m_expense; }
    double balance() const { return m_income - m_expense; }
    bool filtering() const { return !m_search.trimmed().isEmpty() || !m_category.isEmpty(); }
    // Categories by their number of entries, most first; blank ones left out.
    QStringList categories() const;
    int keptCount() const { return m_keptCount; }
    double keptIncome() const { return m_keptIncome; }
    double keptExpense() const { return m_keptExpense; }
    // Income and expense per day of the 30 days ending `today`, oldest first.
    struct Trend {
        std::array<double, kTrendDays> income{};
        std::array<double, kTrendDays> expense{};
    };
    Trend trend(const QDate& today) const;

    // The search fold of every list (TurkishText::fold), ends trimmed.
    static QString norm(const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The entry of a row, or null for a header.
    const CashEntry* entryAt(int row) const;

private:
    struct Row {
        int entry = -1;  // index into m_entries; -1 for a day header
        QDate day;
        double sum = 0;
    };

    void prepare();
    void rebuild();

    QList<CashEntry> m_entries;
    std::vector<double> m_balances;
    std::vector<QDate> m_days;
    std::vector<QString> m_foldedNotes;
    std::vector<QString> m_foldedCategories;
    std::vector<Row> m_rows;
    double m_income = 0;
    double m_expense = 0;
    int m_type = All;
    QString m_category;
    QString m_search;
    int m_keptCount = 0;
    double m_keptIncome = 0;
    double m_keptExpense = 0;
};
