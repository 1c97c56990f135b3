#pragma once

#include <QHash>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/irsaliye.h"
#include "screens/shell/shell_page.h"
#include "widgets/list_page_body.h"
#include "widgets/queued_call.h"

class AppState;
class FloatingActionButton;
class IrsaliyeListProxy;
class QAbstractButton;
class RecordListView;
class SelectableListHead;
class SelectionState;
template <typename T>
class RecordTableModel;

// "İrsaliyeler": the waybills of this machine's database, goods received from a supplier and
// goods sent to a customer, by direction and date. The invoiced mark is turned over on the
// card itself; a card is deleted alone or in bulk with "Geri Al". The persons come from the
// app state; on a client, whose persons are the office's, the screen is not offered.
class IrsaliyelerScreen : public ShellPage {
    Q_OBJECT
public:
    explicit IrsaliyelerScreen(AppState& state, QWidget* parent = nullptr);
    ~IrsaliyelerScreen() override;

    bool isLoading() const { return m_body->isLoading(); }
    RecordTableModel<Irsaliye>* model() const { return m_model; }
    IrsaliyeListProxy* proxy() const { return m_proxy; }
    SelectionState* selection() const { return m_selection; }

    QCoro::Task<> load();
    void chooseDirection(std::optional<IrsaliyeYon> direction);
    void chooseSort(int index);
    // The editor of a stored waybill, or of a new one.
    void edit(std::optional<Irsaliye> irsaliye);
    // Writes the turned-over mark at once, then reads the list again.
    QCoro::Task<> toggleFaturalandi(qint64 irsaliyeId);
    // Takes the card out and deletes it after the grace period unless taken back.
    void deleteOne(qint64 irsaliyeId);
    // Every selected waybill, also those the filter hides.
    void bulkDelete();

signals:
    void loaded();

private:
    QString personName(const Irsaliye& irsaliye) const;
    static QString subtitleOf(const Irsaliye& irsaliye);
    void refresh();
    void requestLoad();

    AppState& m_state;
    SelectableListHead* m_head;
    ListPageBody* m_body;
    QHash<int, QAbstractButton*> m_chips;
    RecordListView* m_list;
    FloatingActionButton* m_fab;
    RecordTableModel<Irsaliye>* m_model;
    IrsaliyeListProxy* m_proxy;
    SelectionState* m_selection;
    QueuedCall m_loadCall{this, [this] { load(); }};
};
