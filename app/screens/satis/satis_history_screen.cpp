#include "screens/satis/satis_history_screen.h"

#include <QPointer>

#include <QAction>
#include <QDateTime>
#include <QListView>
#include <QTimer>
#include <QVBoxLayout>

#include "operations/deferred_write.h"
#include "operations/satis_operations.h"
#include "screens/satis/satis_card_delegate.h"
#include "screens/satis/swipe_to_delete.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/empty_state.h"
#include "widgets/loading_stack.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"
#include "widgets/undoable_deletion.h"

SatisHistoryScreen::SatisHistoryScreen(QWidget* parent)
    : ShellPage(QStringLiteral("Satış Geçmişi"), parent)
{
    setObjectName(QStringLiteral("satisHistoryScreen"));
    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);

    m_empty =
        new EmptyState(QStringLiteral("receipt_long"), QStringLiteral("Henüz satış yok"),
                       QStringLiteral("Hızlı Satış'tan bir satış tamamlayınca burada listelenir."),
                       nullptr, m_body);
    m_empty->setObjectName(QStringLiteral("salesEmpty"));
    m_body->addWidget(m_empty);

    m_model = new RecordTableModel<Satis>(
        {{QStringLiteral("Tutar"),
          [](const Satis& s) { return TurkishFormat::formatMoney(s.totalAmount); }},
         {QStringLiteral("Bilgi"), [this](const Satis& s) { return subtitleOf(s); }}},
        this);
    m_list = new QListView(m_body);
    m_list->setObjectName(QStringLiteral("salesList"));
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* swipe = new SwipeToDelete(m_list);
    auto* delegate = new SatisCardDelegate(
        [this](const QModelIndex& index) { return m_model->recordAt(index); },
        [swipe](const QModelIndex& index) { return swipe->offsetOf(index); }, m_list);
    m_list->setItemDelegate(delegate);
    m_body->addWidget(m_list);
    connect(delegate, &SatisCardDelegate::deleteClicked, this, &SatisHistoryScreen::deleteAt);
    connect(swipe, &SwipeToDelete::swiped, this, &SatisHistoryScreen::deleteAt);
    // Besides the swipe: the card's delete mark, Delete on a card, or its menu.
    auto* remove = new QAction(QStringLiteral("Sil"), m_list);
    remove->setObjectName(QStringLiteral("saleDeleteAction"));
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    m_list->addAction(remove);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(remove, &QAction::triggered, this, [this] { deleteAt(m_list->currentIndex()); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &SatisHistoryScreen::showBody);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SatisHistoryScreen::showBody);
    connect(m_model, &QAbstractItemModel::modelReset, this, &SatisHistoryScreen::showBody);

    m_body->showLoading();
    QTimer::singleShot(0, this, [this] { load(); });
}

QCoro::Task<> SatisHistoryScreen::load()
{
    const QPointer<QWidget> self(this);
    SatisOperations::History history;
    try {
        history = co_await SatisOperations::history();
    } catch (...) {
        // The reason takes the spinner's place: an empty list would say there were no sales.
        if (self) {
            m_loading = false;
            m_body->setFailure(friendlyError(std::current_exception()),
                               QStringLiteral("error_outline"), QStringLiteral("salesError"));
            m_body->showState(false, m_list);
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    m_bookNames = history.bookNames;
    m_personNames = history.personNames;
    m_loading = false;
    m_model->setRows(history.sales);
    showBody();
}

void SatisHistoryScreen::showBody()
{
    if (m_loading || m_body->hasFailed()) {
        return;
    }
    m_body->setCurrentWidget(m_model->rowCount() == 0 ? static_cast<QWidget*>(m_empty) : m_list);
}

QString SatisHistoryScreen::formatTime(qint64 ms)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(ms);
    return TurkishFormat::formatLongDate(time) + QStringLiteral(", ") +
           TurkishFormat::formatTime(time);
}

QString SatisHistoryScreen::subtitleOf(const Satis& sale) const
{
    QString where;
    if (sale.odemeTuru == SatisOdemeTuru::nakit) {
        where = m_bookNames.value(sale.cashBookId.value_or(0), QStringLiteral("Kasa"));
    } else {
        where = m_personNames.value(sale.customerId.value_or(0), QStringLiteral("Müşteri"));
    }
    QString text = where + QStringLiteral(" · ") + formatTime(sale.ts);
    if (!sale.note.isEmpty()) {
        text += QStringLiteral(" · ") + sale.note;
    }
    return text;
}

void SatisHistoryScreen::deleteAt(const QModelIndex& index)
{
    if (const Satis* sale = m_model->recordAt(index)) {
        swipeDelete(sale->id.value_or(0));
    }
}

void SatisHistoryScreen::swipeDelete(qint64 saleId)
{
    UndoableDeletion::removeOne<Satis>(
        this, m_model, saleId, QStringLiteral("satis_") + QString::number(saleId),
        [](const Satis& sale) {
            DeferredWrite::run(SatisOperations::deleteSale(sale.id.value_or(0)),
                               QStringLiteral("Satış silinemedi"));
        },
        QStringLiteral("Satış silindi"),
        {UndoableDeletion::Placement::AtRememberedPlace, SnackBar::Duration::Timed});
}
