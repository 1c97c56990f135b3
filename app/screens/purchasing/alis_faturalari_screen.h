#pragma once

#include <QString>

#include <QCoroTask>

#include "models/alis_faturasi.h"
#include "screens/shell/shell_page.h"
#include "widgets/list_page_body.h"

class AppState;
class FloatingActionButton;
class QSortFilterProxyModel;
class RecordListView;
class SelectableListHead;
class SelectionState;
template <typename T>
class RecordTableModel;

// "Alış Faturaları": every purchase invoice the data repository gives, newest or largest first.
// A new invoice is recorded in its editor; an invoice opens its material lines and is deleted at
// once with "Geri Al", alone or several from selection mode. On a client the list is the
// office's and only reads.
class AlisFaturalariScreen : public ShellPage {
    Q_OBJECT
public:
    enum Sort { newestFirst, largestFirst };
    static const QStringList& sortLabels();

    explicit AlisFaturalariScreen(AppState& state, QWidget* parent = nullptr);
    ~AlisFaturalariScreen() override;

    bool isLoading() const { return m_body->isLoading(); }
    const QString& errorText() const { return m_body->errorText(); }
    bool isReadOnly() const { return m_readOnly; }
    RecordTableModel<AlisFaturasi>* model() const { return m_model; }
    QSortFilterProxyModel* proxy() const { return m_proxy; }
    SelectionState* selection() const { return m_selection; }

    QCoro::Task<> load();
    void chooseSort(int index);
    // The editor of a new invoice; the list reads again after its save.
    void edit();
    void openLines(const AlisFaturasi& fatura);
    // Takes the invoice out and deletes it, its lines and its debt after the grace period.
    void deleteFatura(qint64 id);
    void bulkDelete();

    // "Vade: 5 Mar 2026 (geçti)" from the due day's midnight on.
    static bool isOverdue(const AlisFaturasi& fatura);
    // The card's second line: number, amount, date and due date, joined by " · ".
    static QString subtitleOf(const AlisFaturasi& fatura);

private:
    QString supplierName(const AlisFaturasi& fatura) const;
    void refresh();

    AppState& m_state;
    bool m_readOnly;
    RecordTableModel<AlisFaturasi>* m_model;
    QSortFilterProxyModel* m_proxy;
    SelectionState* m_selection;
    SelectableListHead* m_head;
    ListPageBody* m_body;
    RecordListView* m_list;
    FloatingActionButton* m_fab = nullptr;
};
