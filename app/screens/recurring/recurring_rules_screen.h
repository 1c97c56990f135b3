#pragma once

#include <QList>
#include <QStringList>

#include <optional>

#include <QCoroTask>

#include "models/cash_book.h"
#include "models/recurring_rule.h"
#include "widgets/list_screen_frame.h"
#include "widgets/shell_page.h"

class QLabel;

// "Tekrarlayan İşlemler": the monthly recurring cash rules of this machine, with the books the
// cash-books screen handed over for their names and the book choice. Rules are added, edited,
// switched off and on, and deleted after a question; nothing is posted here: the rules engine
// posts the due ones at the next load of the app state.
class RecurringRulesScreen : public ShellPage {
    Q_OBJECT
public:
    explicit RecurringRulesScreen(QList<CashBook> books, QWidget* parent = nullptr);

    bool isLoading() const { return m_frame->isLoading(); }
    RecordTableModel<RecurringRule>* model() const { return m_model; }

    QCoro::Task<> load();
    // The dialog for a new rule, or for `rule`.
    QCoro::Task<> addOrEdit(std::optional<RecurringRule> rule);
    QCoro::Task<> toggleActive(RecurringRule rule);
    QCoro::Task<> deleteRule(RecurringRule rule);

private:
    QList<PopupAction> menuOf(const RecurringRule& rule);
    // The rules left unposted, each with the way forward; hidden when there are none.
    void showUnposted(const QStringList& unposted);
    // Runs a write, tells its failure, then reads the rules again while still shown.
    QCoro::Task<> writeThenLoad(QCoro::Task<> write);

    QList<CashBook> m_books;
    RecordTableModel<RecurringRule>* m_model;
    ListScreenFrame* m_frame;
    QLabel* m_unposted;
};
