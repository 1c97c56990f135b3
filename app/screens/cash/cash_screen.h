#pragma once

#include <QWidget>

#include <QCoroTask>

#include <optional>

#include "models/cash_book.h"
#include "models/cash_entry.h"

class AppState;
class CashExportButton;
class LedgerModel;
class ListPageBody;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListView;
class QTabWidget;
class ReceiptsView;

// One book: its balance with the totals, the last 30 days, and the ledger newest first with
// the whole book's running balance, filtered by type, category and a search. Entries are
// added, changed and deleted here; a deletion from the list can be taken back for 4 seconds.
class CashScreen : public QWidget {
    Q_OBJECT
public:
    CashScreen(AppState& state, CashBook book, QWidget* parent = nullptr);
    ~CashScreen() override;

    bool isLoading() const;
    LedgerModel* ledger() const { return m_ledger; }
    ReceiptsView* receipts() const { return m_receipts; }
    CashExportButton* exportButton() const { return m_export; }
    // Takes the entry out of the list and deletes it after the grace period unless taken back.
    void swipeDelete(qint64 entryId);

private:
    QCoro::Task<> load();
    QCoro::Task<> showEntryDialog(std::optional<CashEntry> existing, bool forcedIncome = true);
    QCoro::Task<> confirmDeleteEntry(CashEntry entry);
    QWidget* buildLedgerTab();
    void showTotals();
    void showTrend();
    void showCategories();
    void showFilterResult();
    void openRow(const QModelIndex& index);
    // The export menu: on the ledger tab, for a book with entries.
    void showExport();

    AppState& m_state;
    CashBook m_book;
    QTabWidget* m_tabs;
    ReceiptsView* m_receipts;
    CashExportButton* m_export;
    ListPageBody* m_body;
    QLabel* m_balance;
    QLabel* m_income;
    QLabel* m_expense;
    QWidget* m_trendCard;
    QWidget* m_chart;
    QLabel* m_noTrend;
    QWidget* m_filters;
    QButtonGroup* m_type;
    QLineEdit* m_search;
    QWidget* m_categoryRow;
    QButtonGroup* m_categoryChips;
    QLabel* m_totals;
    QLabel* m_nothing;
    QListView* m_list;
    LedgerModel* m_ledger;
    QString m_category;
};
