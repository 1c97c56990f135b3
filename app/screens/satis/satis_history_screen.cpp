/*
 * Shows the completed sales in a list and lets one be deleted. The constructor builds the model,
 * then the frame around it, then the delegate that draws its rows. load fills the two name maps
 * and the rows from a single read, and subtitleOf uses those maps to turn a sale's ids into names.
 * Deletions asked for by the delegate's mark pass through deleteAt to swipeDelete, which hands the
 * sale's id to the frame.
 */
#include "screens/satis/satis_history_screen.h"

#include "operations/satis_operations.h"
#include "screens/satis/satis_card_delegate.h"
#include "utils/turkish_format.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"
#include "widgets/undoable_deletion.h"

SatisHistoryScreen::SatisHistoryScreen(QWidget* parent)
    : ShellPage(QStringLiteral("Satış Geçmişi"), parent)
{
    setObjectName(QStringLiteral("satisHistoryScreen"));
    // The column order matters: SatisCardDelegate takes the card's first line from column 0 and
    // its second from column 1.
    m_model = new RecordTableModel<Satis>(
        {{QStringLiteral("Tutar"),
          [](const Satis& s) { return TurkishFormat::formatMoney(s.totalAmount); }},
         {QStringLiteral("Bilgi"), [this](const Satis& s) { return subtitleOf(s); }}},
        this);
    // Read once at opening; the reason of a failed read takes the spinner's place, as an empty
    // list would say there were no sales.
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_model,
        {.head = ListScreenFrame::Head::none,
         .selectable = false,
         .margins = {},
         .failure = {QStringLiteral("salesError")},
         .load = [this] { load(); },
         .listName = QStringLiteral("salesList"),
         .deleteActionName = QStringLiteral("saleDeleteAction"),
         .emptyIcon = QStringLiteral("receipt_long"),
         .emptyTitle = QStringLiteral("Henüz satış yok"),
         .emptyText = QStringLiteral("Hızlı Satış'tan bir satış tamamlayınca burada listelenir."),
         .emptyName = QStringLiteral("salesEmpty")});
    RecordListView* list = m_frame->list();
    // The frame has to exist by now, as it supplies the swipe distance the delegate draws with.
    auto* delegate =
        new SatisCardDelegate([this](const QModelIndex& index) { return m_model->recordAt(index); },
                              m_frame->deletesOnSwipe(), list);
    list->setItemDelegate(delegate);
    // Besides the swipe: the card's delete mark, Delete on a card, or its menu.
    connect(delegate, &SatisCardDelegate::deleteClicked, this, &SatisHistoryScreen::deleteAt);
    m_frame->deletesById<Satis>(
        QStringLiteral("satis_"), &SatisOperations::deleteSale, QStringLiteral("Satış silinemedi"),
        QStringLiteral("Satış silindi"), QString(),
        {UndoableDeletion::Placement::AtRememberedPlace, SnackBar::Duration::Timed});
    m_frame->finish();
}

QCoro::Task<> SatisHistoryScreen::load()
{
    co_await m_frame->read<SatisOperations::History>(SatisOperations::history(),
                                                     [this](SatisOperations::History history) {
                                                         // The names are stored before the rows, because
                                                         // subtitleOf looks them up for the rows being shown;
                                                         // the other way round, new sales could appear with
                                                         // the fallback words.
                                                         m_bookNames = history.bookNames;
                                                         m_personNames = history.personNames;
                                                         m_model->setRows(history.sales);
                                                     });
}

// Joins place, time and note with dots. A cash sale looks up its book, any other sale its
// customer. A missing id is looked up as 0, and an id without a name gives "Kasa" or "Müşteri". An
// empty note adds no trailing dot.
QString SatisHistoryScreen::subtitleOf(const Satis& sale) const
{
    QString where;
    if (sale.odemeTuru == SatisOdemeTuru::nakit) {
        where = m_bookNames.value(sale.cashBookId.value_or(0), QStringLiteral("Kasa"));
    } else {
        where = m_personNames.value(sale.customerId.value_or(0), QStringLiteral("Müşteri"));
    }
    QString text = where + QStringLiteral(" · ") + TurkishFormat::formatLongDateTimeMs(sale.ts);
    if (!sale.note.isEmpty()) {
        text += QStringLiteral(" · ") + sale.note;
    }
    return text;
}

// An index without a record is ignored.
void SatisHistoryScreen::deleteAt(const QModelIndex& index)
{
    if (const Satis* sale = m_model->recordAt(index)) {
        swipeDelete(sale->id.value_or(0));
    }
}

void SatisHistoryScreen::swipeDelete(qint64 saleId)
{
    m_frame->deleteOne(saleId);
}
