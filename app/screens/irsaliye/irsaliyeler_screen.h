#pragma once

#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/irsaliye.h"
#include "widgets/list_screen_frame.h"
#include "widgets/record_order_proxy.h"
#include "widgets/shell_page.h"

class AppState;

// "İrsaliyeler": the waybills of this machine's database, goods received from a supplier and
// goods sent to a customer, by direction and date. The invoiced mark is turned over on the
// card itself; a card is deleted alone or in bulk with "Geri Al". The persons come from the
// app state; on a client, whose persons are the office's, the screen is not offered.
class IrsaliyelerScreen : public ShellPage {
    Q_OBJECT
public:
    // The sort menu's orders: by date, latest or earliest first; waybills of the same moment keep
    // the loaded order.
    enum Sort { newestFirst, oldestFirst };

    explicit IrsaliyelerScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_frame->isLoading(); }
    RecordTableModel<Irsaliye>* model() const { return m_model; }
    RecordOrderProxy<Irsaliye>* proxy() const { return m_proxy; }
    SelectionState* selection() const { return m_frame->selection(); }

    // The invoiced mark at the card's end.
    static QString markLabel(bool faturalandi);

    QCoro::Task<> load();
    void chooseDirection(std::optional<IrsaliyeYon> direction);
    void chooseSort(int index);
    // The editor of a stored waybill, or of a new one.
    void edit(std::optional<Irsaliye> irsaliye);
    // Writes the turned-over mark at once, then reads the list again.
    QCoro::Task<> toggleFaturalandi(qint64 irsaliyeId);
    // Takes the card out and deletes it after the grace period unless taken back.
    void deleteOne(qint64 irsaliyeId) { m_frame->deleteOne(irsaliyeId); }
    // Every selected waybill, also those the filter hides.
    void bulkDelete() { m_frame->bulkDelete(); }

signals:
    void loaded();

private:
    QString personName(const Irsaliye& irsaliye) const;
    static QString subtitleOf(const Irsaliye& irsaliye);

    AppState& m_state;
    RecordTableModel<Irsaliye>* m_model;
    RecordOrderProxy<Irsaliye>* m_proxy;
    ListScreenFrame* m_frame;
    // The chips' direction; none shows both.
    std::optional<IrsaliyeYon> m_direction;
};
