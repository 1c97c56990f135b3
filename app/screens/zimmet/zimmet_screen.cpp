#include "screens/zimmet/zimmet_screen.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "operations/data_changes.h"
#include "operations/deferred_write.h"
#include "operations/zimmet_operations.h"
#include "screens/satis/swipe_to_delete.h"
#include "screens/zimmet/zimmet_add_dialog.h"
#include "screens/zimmet/zimmet_status_dialog.h"
#include "screens/zimmet/zimmet_style.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/loading_stack.h"
#include "widgets/record_card_delegate.h"
#include "widgets/record_list_view.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/undoable_deletion.h"

namespace {

constexpr int kZimmetBadgeSize = 40;
constexpr int kZimmetFabMargin = 24;

QPixmap zimmetBadge(ZimmetDurumu status)
{
    const QColor tone = ZimmetStyle::color(status);
    QPixmap pixmap(kZimmetBadgeSize, kZimmetBadgeSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = tone;
    tint.setAlphaF(0.15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(0, 0, kZimmetBadgeSize, kZimmetBadgeSize);
    painter.drawPixmap(
        kZimmetBadgeSize / 4, kZimmetBadgeSize / 4,
        MaterialIcons::pixmap(QStringLiteral("checkroom"), tone, kZimmetBadgeSize / 2));
    return pixmap;
}

QString zimmetDay(qint64 ms)
{
    return TurkishFormat::formatLongDate(QDateTime::fromMSecsSinceEpoch(ms));
}

}  // namespace

ZimmetScreen::ZimmetScreen(Employee person, QWidget* parent)
    : ShellPage(person.fullName, parent), m_person(std::move(person))
{
    setObjectName(QStringLiteral("zimmetScreen"));
    const auto& theme = AppTheme::current();
    for (int i = 0; i < ZimmetDurumlari::kCount; ++i) {
        m_badges.insert(i, zimmetBadge(ZimmetDurumu(i)));
    }

    m_model = new RecordTableModel<ZimmetKaydi>(
        {{QStringLiteral("Eşya"),
          // A QString, not a builder holding the temporaries of this body.
          [](const ZimmetKaydi& item) -> QString {
              return item.itemName + QStringLiteral(" (") + QString::number(item.quantity) +
                     QStringLiteral(" adet)");
          },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          [this](const ZimmetKaydi& item) { return QVariant(m_badges.value(int(item.status))); }},
         {QStringLiteral("Tarihler"), &ZimmetScreen::subtitle},
         {QStringLiteral("Durum"),
          [](const ZimmetKaydi& item) { return ZimmetDurumlari::label(item.status); },
          {},
          Qt::AlignRight | Qt::AlignVCenter,
          {},
          [](const ZimmetKaydi& item) { return QVariant(ZimmetStyle::color(item.status)); }}},
        this);

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    m_content = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(m_content);
    icon->setPixmap(MaterialIcons::pixmap(QStringLiteral("checkroom"),
                                          ZimmetStyle::color(ZimmetDurumu::zimmette), 22));
    header->addWidget(icon);
    m_active = new QLabel(m_content);
    m_active->setObjectName(QStringLiteral("zimmetActiveCount"));
    m_active->setFont(theme.font(16, 600));
    header->addWidget(m_active, 1);
    column->addLayout(header);

    m_results = new QStackedWidget(m_content);
    m_list = new RecordListView(m_results);
    m_list->setObjectName(QStringLiteral("zimmetItemList"));
    m_list->setModel(m_model);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setBottomRoom(FloatingActionButton::kHeight + kZimmetFabMargin);
    auto* delegate = new RecordCardDelegate(m_list);
    delegate->setTrailingBadge(true);
    m_swipe = new SwipeToDelete(m_list);
    delegate->setSwipeOffset([this](const QModelIndex& index) { return m_swipe->offsetOf(index); });
    m_list->setItemDelegate(delegate);
    connect(m_swipe, &SwipeToDelete::swiped, this, [this](const QModelIndex& index) {
        if (const ZimmetKaydi* item = m_model->recordAt(index)) {
            swipeDelete(item->id.value_or(0));
        }
    });
    // Besides the swipe: Delete on a card, or "Sil" in its menu.
    m_list->addDeleteAction(QStringLiteral("zimmetDeleteAction"), [this](const QModelIndex& index) {
        if (const ZimmetKaydi* item = m_model->recordAt(index)) {
            swipeDelete(item->id.value_or(0));
        }
    });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const ZimmetKaydi* item = m_model->recordAt(index)) {
            showStatusDialog(*item);
        }
    });
    m_results->addWidget(m_list);
    m_empty =
        new EmptyState(QStringLiteral("checkroom"), QStringLiteral("Henüz zimmet kaydı yok"),
                       QStringLiteral("\"Zimmet Ekle\" ile başlayabilirsin."), nullptr, m_results);
    m_empty->setObjectName(QStringLiteral("zimmetItemsEmpty"));
    m_results->addWidget(m_empty);
    column->addWidget(m_results, 1);
    m_body->addWidget(m_content);

    m_fab = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Zimmet Ekle"), this);
    m_fab->setObjectName(QStringLiteral("zimmetAddFab"));
    connect(m_fab, &QPushButton::clicked, this, [this] { showAddDialog(); });

    connect(m_model, &QAbstractItemModel::modelReset, this, &ZimmetScreen::refresh);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &ZimmetScreen::refresh);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &ZimmetScreen::refresh);
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                if (tables.contains(QStringLiteral("zimmet_kayitlari"))) {
                    requestLoad();
                }
            });
    refresh();
    requestLoad();
}

QString ZimmetScreen::subtitle(const ZimmetKaydi& item)
{
    QStringList parts{QStringLiteral("Veriliş: ") + zimmetDay(item.assignedDate)};
    if (item.returnDate) {
        parts.append((item.status == ZimmetDurumu::kayip ? QStringLiteral("Kayıp")
                                                         : QStringLiteral("İade")) +
                     QStringLiteral(": ") + zimmetDay(*item.returnDate));
    }
    if (!item.note.isEmpty()) {
        parts.append(item.note);
    }
    return parts.join(QStringLiteral("  ·  "));
}

int ZimmetScreen::activeCount() const
{
    return ZimmetOperations::activeCount(m_model->rows());
}

void ZimmetScreen::requestLoad()
{
    m_loadCall.request();
}

QCoro::Task<> ZimmetScreen::load()
{
    const QPointer<QWidget> self(this);
    QList<ZimmetKaydi> items;
    std::exception_ptr failure;
    try {
        items = co_await ZimmetOperations::items(m_person.id.value_or(0));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    m_loading = false;
    if (failure) {
        m_body->setFailure(friendlyError(failure), QStringLiteral("error_outline"),
                           QStringLiteral("zimmetItemsError"),
                           QStringLiteral("Zimmet kayıtları okunamadı"));
    } else {
        m_body->clearFailure();
        m_model->setRows(std::move(items));
    }
    refresh();
    emit loaded();
}

void ZimmetScreen::refresh()
{
    m_body->showState(m_loading, m_content);
    m_fab->setVisible(!m_loading && !m_body->hasFailed());
    placeFab();
    if (m_loading || m_body->hasFailed()) {
        return;
    }
    m_active->setText(ZimmetStyle::activeText(activeCount()));
    m_results->setCurrentWidget(m_model->rowCount() > 0 ? static_cast<QWidget*>(m_list) : m_empty);
}

QCoro::Task<> ZimmetScreen::showAddDialog()
{
    const QPointer<QWidget> self(this);
    std::optional<ZimmetKaydi> typed;
    {
        ZimmetAddDialog dialog(m_person.id.value_or(0), Clock::nowMs(), this);
        if (dialog.exec() == QDialog::Accepted) {
            typed = dialog.item();
        }
    }
    if (!typed || !isStillShown(self)) {
        co_return;
    }
    co_await addItem(std::move(*typed));
}

QCoro::Task<> ZimmetScreen::addItem(ZimmetKaydi item)
{
    const QPointer<QWidget> self(this);
    std::exception_ptr failure;
    try {
        co_await ZimmetOperations::add(std::move(item));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    if (failure) {
        SnackBar::show(this, friendlyError(failure));
    }
    co_await load();
}

QCoro::Task<> ZimmetScreen::showStatusDialog(ZimmetKaydi item)
{
    const QPointer<QWidget> self(this);
    std::optional<std::pair<ZimmetDurumu, std::optional<qint64>>> chosen;
    {
        ZimmetStatusDialog dialog(item, this);
        if (dialog.exec() == QDialog::Accepted) {
            chosen = std::make_pair(dialog.status(), dialog.date());
        }
    }
    if (!chosen || !isStillShown(self)) {
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await ZimmetOperations::changeStatus(std::move(item), chosen->first, chosen->second);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    if (failure) {
        SnackBar::show(this, friendlyError(failure));
    }
    co_await load();
}

void ZimmetScreen::swipeDelete(qint64 itemId)
{
    UndoableDeletion::removeOne<ZimmetKaydi>(
        this, m_model, itemId, QStringLiteral("zimmet_") + QString::number(itemId),
        &ZimmetScreen::deleteStored, QStringLiteral("Zimmet kaydı silindi"),
        {UndoableDeletion::Placement::AtEnd, SnackBar::Duration::Persistent});
}

void ZimmetScreen::deleteStored(const ZimmetKaydi& item)
{
    DeferredWrite::run(ZimmetOperations::remove(item.id.value_or(0)),
                       QStringLiteral("Zimmet kaydı silinemedi"));
}

void ZimmetScreen::resizeEvent(QResizeEvent* event)
{
    ShellPage::resizeEvent(event);
    placeFab();
}

void ZimmetScreen::placeFab()
{
    m_fab->move(width() - m_fab->width() - kZimmetFabMargin,
                height() - m_fab->height() - kZimmetFabMargin);
    m_fab->raise();
}
