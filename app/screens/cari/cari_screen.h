#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <QCoroTask>

#include <optional>

#include "models/cari_hareket.h"
#include "models/cari_mutabakat.h"
#include "models/employee.h"
#include "services/cari_summary.h"

class AppState;
class CariMovementModel;
class ListPageBody;
class QLabel;
class QToolButton;

// One person's current account: the balance worded by role, the figures that need attention,
// and every movement newest first with the balance after it. Debts, payments (also into a cash
// book) and reconciliations are recorded here, and the statement is made as a PDF. Everything
// is read from and written to this machine's database.
class CariScreen : public QWidget {
    Q_OBJECT
public:
    // The person must be stored. With `state` the summary's quotes and projects open their
    // pages; without it the shell's page stands for them.
    explicit CariScreen(Employee person, AppState* state = nullptr, QWidget* parent = nullptr);

    bool isLoading() const;
    // Debts less payments of the movements shown.
    double balance() const;
    CariMovementModel* movements() const { return m_model; }
    const std::optional<CariSummary>& summary() const { return m_summary; }
    const QList<CariMutabakat>& mutabakatlar() const { return m_mutabakatlar; }

    // Takes the movement out of the list and deletes it after the grace period unless taken
    // back.
    void swipeDelete(qint64 movementId);

    // "Cari_<name>_<ms>.pdf", each run of characters a file name may not hold as one "_".
    static QString statementFileName(const QString& fullName, qint64 ms);

private:
    bool customer() const;
    QCoro::Task<> load();
    QCoro::Task<> showEntryDialog(CariHareketTuru tur);
    void showMutabakatSheet();
    QCoro::Task<> showAddMutabakatDialog();
    QCoro::Task<> confirmDeleteMutabakat(QWidget* sheet, CariMutabakat mutabakat);
    QCoro::Task<> exportPdf();
    void showHeader();
    void showSummary();
    void showRelated(bool quotes);
    void openPage(QWidget* page);

    Employee m_person;
    AppState* m_state;
    QList<CariMutabakat> m_mutabakatlar;
    std::optional<CariSummary> m_summary;

    QToolButton* m_statementAction;
    QToolButton* m_reconcileAction;
    ListPageBody* m_body;
    QWidget* m_card;
    QLabel* m_balanceLabel;
    QLabel* m_balanceValue;
    QWidget* m_chips;
    CariMovementModel* m_model;
};
