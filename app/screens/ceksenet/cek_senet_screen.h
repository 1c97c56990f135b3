#pragma once

#include <QColor>
#include <QList>

#include <QCoroTask>

#include "models/cash_book.h"
#include "models/cek_senet.h"
#include "widgets/list_screen_frame.h"
#include "widgets/record_order_proxy.h"
#include "widgets/shell_page.h"

class AppState;

// The colour of a paper's status: blue while in the portfolio, green when collected or paid,
// red when dishonoured, grey when returned.
QColor cekSenetDurumColor(CekSenetDurumu status);

// "Çek/Senet": the firm's portfolio of cheques and promissory notes received from customers
// and given to suppliers, in this machine's database. Filtered by four chips and sorted two
// ways; a paper opens its status, whose first "Tahsil Edildi" (or "Ödendi") with a bank account
// books the money there; papers are deleted by a swipe or in bulk with "Geri Al", each with the
// money booked for it; the whole portfolio goes out as CSV.
class CekSenetScreen : public ShellPage {
    Q_OBJECT
public:
    explicit CekSenetScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_frame->isLoading(); }
    RecordTableModel<CekSenet>* model() const { return m_model; }
    RecordOrderProxy<CekSenet>* proxy() const { return m_proxy; }
    SelectionState* selection() const { return m_frame->selection(); }

    QCoro::Task<> load();
    QCoro::Task<> showAddDialog();
    QCoro::Task<> showStatusDialog(CekSenet paper);
    void chooseFilter(const QString& key);
    void swipeDelete(qint64 paperId) { m_frame->deleteOne(paperId); }
    QCoro::Task<QString> exportCsv();

private:
    AppState& m_state;
    QList<CashBook> m_bankBooks;
    RecordTableModel<CekSenet>* m_model;
    // The papers of the chosen chip (one of CekSenetList::filterKeys), in the chosen order.
    RecordOrderProxy<CekSenet>* m_proxy;
    QString m_filterKey = QStringLiteral("tumu");
    ListScreenFrame* m_frame = nullptr;
};
