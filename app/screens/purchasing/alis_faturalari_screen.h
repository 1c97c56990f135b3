#pragma once

#include <QString>

#include <QCoroTask>

#include "models/alis_faturasi.h"
#include "widgets/list_screen_frame.h"
#include "widgets/shell_page.h"

class AppState;
class QSortFilterProxyModel;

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

    bool isLoading() const { return m_frame->isLoading(); }
    const QString& errorText() const { return m_frame->body()->errorText(); }
    bool isReadOnly() const { return m_readOnly; }
    RecordTableModel<AlisFaturasi>* model() const { return m_model; }
    QSortFilterProxyModel* proxy() const { return m_proxy; }
    SelectionState* selection() const { return m_frame->selection(); }

    QCoro::Task<> load();
    void chooseSort(int index);
    // The editor of a new invoice; the list reads again after its save.
    void edit();
    void openLines(const AlisFaturasi& fatura);
    // Takes the invoice out and deletes it, its lines and its debt after the grace period.
    void deleteFatura(qint64 id);
    void bulkDelete() { m_frame->bulkDelete(); }

    // "Vade: 5 Mar 2026 (geçti)" from the due day's midnight on.
    static bool isOverdue(const AlisFaturasi& fatura);
    // The card's second line: number, amount, date and due date, joined by " · ".
    static QString subtitleOf(const AlisFaturasi& fatura);

private:
    QString supplierName(const AlisFaturasi& fatura) const;

    AppState& m_state;
    bool m_readOnly;
    RecordTableModel<AlisFaturasi>* m_model;
    QSortFilterProxyModel* m_proxy;
    ListScreenFrame* m_frame;
};
