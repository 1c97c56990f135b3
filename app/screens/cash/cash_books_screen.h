#pragma once

#include <QList>
#include <QMap>
#include <QWidget>

#include <QCoroTask>

#include "models/cash_book.h"
#include "widgets/row_list_model.h"

class AppState;
class ListPageBody;
class QListView;
class QPushButton;

// "Kasa": every cash box and bank account with its balance. A book opens its ledger; books are
// added, edited and deleted here, and money moves between two books. Reloads whenever the
// cash-change counter moves.
class CashBooksScreen : public QWidget {
    Q_OBJECT
public:
    explicit CashBooksScreen(AppState& state, QWidget* parent = nullptr);
    ~CashBooksScreen() override;

    bool isLoading() const;
    const QList<CashBook>& books() const { return m_books; }

private:
    QCoro::Task<> load();
    QCoro::Task<> addOrEdit(std::optional<CashBook> book);
    QCoro::Task<> deleteBook(CashBook book);
    QCoro::Task<> showTransferDialog();
    void openBook(const QModelIndex& index);
    void openMenu(const QPoint& pos);
    void openRecurring();
    void onStateChanged();
    void fill();

    AppState& m_state;
    ListPageBody* m_body;
    QListView* m_list;
    // A book and its balance a row.
    RowListModel<std::pair<CashBook, double>>* m_model;
    QPushButton* m_transfer;
    QPushButton* m_recurring;
    QList<CashBook> m_books;
    QMap<qint64, double> m_balances;
    int m_seenRevision = 0;
};
