#include "screens/irsaliye/irsaliyeler_screen.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/data_changes.h"
#include "operations/deferred_write.h"
#include "operations/irsaliye_operations.h"
#include "providers/app_state.h"
#include "screens/irsaliye/irsaliye_editor.h"
#include "screens/irsaliye/irsaliye_list_proxy.h"
#include "screens/irsaliye/irsaliye_tile_delegate.h"
#include "services/app_shortcut_registry.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_action_row.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/selection_bar.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/undoable_deletion.h"

namespace {

constexpr int kIrsaliyeChipRowHeight = 46;
constexpr int kBothDirections = -1;
// Free room under the last card, so that the floating button covers none.
constexpr int kIrsaliyeRoomUnderList = 90;
constexpr int kIrsaliyeCardSpacing = 8;
const QString kIrsaliyeUndoPrefix = QStringLiteral("irsaliye_");

void deleteStoredIrsaliye(const Irsaliye& irsaliye)
{
    DeferredWrite::run(IrsaliyeOperations::deleteIrsaliye(irsaliye.id.value_or(0)),
                       QStringLiteral("İrsaliye silinemedi"));
}

QString irsaliyeDay(qint64 ms)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey)
        .toString(QDateTime::fromMSecsSinceEpoch(ms).date(), QStringLiteral("d MMM yyyy"));
}

}  // namespace

IrsaliyelerScreen::IrsaliyelerScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("İrsaliyeler"), parent), m_state(state)
{
    setObjectName(QStringLiteral("irsaliyelerScreen"));
    m_selection = new SelectionState(this);

    auto* selectionBar = new SelectionBar(m_selection, this);
    body()->addWidget(selectionBar);
    m_actions = new QWidget(this);
    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 8, 0);
    actions->addWidget(moduleSubtitleBar(QStringLiteral("Gelen/giden sevkiyatları kaydet"), this),
                       1);
    m_listActions = new ListActionRow(
        {QStringLiteral("irsaliye"), IrsaliyeListProxy::sortLabels(), m_selection, false},
        m_actions);
    connect(m_listActions, &ListActionRow::sortChosen, this, &IrsaliyelerScreen::chooseSort);
    actions->addWidget(m_listActions);
    body()->addWidget(m_actions);

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    m_read =
        new ListRead(m_body, QStringLiteral("error_outline"), QStringLiteral("irsaliyelerError"));

    m_content = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 8, 16, kIrsaliyeRoomUnderList);
    auto* chipScroll = new ChipScrollRow(kIrsaliyeChipRowHeight, m_content);
    auto* chipGroup = new QButtonGroup(this);
    const auto addChip = [&](int key, const QString& label, const QString& name,
                             std::optional<IrsaliyeYon> direction) {
        QPushButton* chip =
            chipScroll->addChip(label, QStringLiteral("irsaliyeChip_") + name, chipGroup);
        m_chips.insert(key, chip);
        // Also the chip already chosen sets its filter again.
        connect(chip, &QPushButton::clicked, this,
                [this, direction] { chooseDirection(direction); });
    };
    addChip(kBothDirections, QStringLiteral("Tümü"), QStringLiteral("all"), std::nullopt);
    for (const IrsaliyeYon yon : {IrsaliyeYon::alis, IrsaliyeYon::satis}) {
        addChip(static_cast<int>(yon), irsaliyeYonLabel(yon),
                QString::number(static_cast<int>(yon)), yon);
    }
    chipScroll->finish();
    column->addWidget(chipScroll);

    m_model = new RecordTableModel<Irsaliye>(
        {{QStringLiteral("Kişi"), [this](const Irsaliye& i) { return personName(i); }},
         {QStringLiteral("Bilgi"), [](const Irsaliye& i) { return subtitleOf(i); }}},
        this);
    m_model->setSelection(m_selection);
    m_proxy = new IrsaliyeListProxy(m_model, this);

    m_results = new QStackedWidget(m_content);
    m_list = new RecordListView(m_results);
    m_list->setObjectName(QStringLiteral("irsaliyeList"));
    m_list->setModel(m_proxy);
    m_list->setUniformItemSizes(true);
    m_list->setSpacing(0);
    auto* delegate = new IrsaliyeTileDelegate(
        m_list, [this](const QModelIndex& index) { return m_model->recordAt(index); }, m_selection);
    m_list->setItemDelegate(delegate);
    connect(delegate, &IrsaliyeTileDelegate::markClicked, this, [this](const QModelIndex& index) {
        if (const Irsaliye* irsaliye = m_model->recordAt(index)) {
            toggleFaturalandi(irsaliye->id.value_or(0));
        }
    });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        const Irsaliye* irsaliye = m_model->recordAt(index);
        if (!irsaliye) {
            return;
        }
        if (m_selection->isActive()) {
            m_selection->toggle(irsaliye->id.value_or(0));
        } else {
            edit(*irsaliye);
        }
    });
    // The desktop's long press: the card's menu "Sil" or the Delete key, at once, no question.
    m_list->addDeleteAction(QStringLiteral("irsaliyeRowDeleteAction"),
                            [this](const QModelIndex& index) {
                                if (const Irsaliye* irsaliye = m_model->recordAt(index)) {
                                    deleteOne(irsaliye->id.value_or(0));
                                }
                            });
    m_results->addWidget(m_list);

    auto* first = new QPushButton(MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18),
                                  QStringLiteral("İlk irsaliyeyi ekle"));
    first->setObjectName(QStringLiteral("firstIrsaliyeButton"));
    first->setProperty("variant", QStringLiteral("filled"));
    connect(first, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
    m_empty = new EmptyState(QStringLiteral("local_shipping"), QStringLiteral("Kayıt yok"),
                             QStringLiteral("\"İrsaliye Ekle\" ile alış ya da satış sevkiyatı "
                                            "kaydedebilirsin."),
                             first, m_results);
    m_empty->setObjectName(QStringLiteral("irsaliyelerEmpty"));
    m_results->addWidget(m_empty);
    column->addWidget(m_results, 1);
    m_body->addWidget(m_content);

    m_fab = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("İrsaliye Ekle"), this);
    m_fab->setObjectName(QStringLiteral("irsaliye-add-fab"));
    connect(m_fab, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
    AppShortcutRegistry::registerAddNew(this, [this] {
        if (!m_selection->isActive()) {
            edit(std::nullopt);
        }
    });

    connect(selectionBar, &SelectionBar::selectAllRequested, this, [this] {
        // The shown waybills only; the filter decides.
        m_selection->clear();
        m_selection->selectAll(*m_proxy);
    });
    connect(selectionBar, &SelectionBar::deleteRequested, this, &IrsaliyelerScreen::bulkDelete);
    connect(m_selection, &SelectionState::changed, this, &IrsaliyelerScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &IrsaliyelerScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &IrsaliyelerScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &IrsaliyelerScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &IrsaliyelerScreen::refresh);
    // A renamed person shows at once.
    connect(&m_state, &AppState::changed, m_list->viewport(),
            [this] { m_list->viewport()->update(); });
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                if (tables.contains(IrsaliyeOperations::kTable)) {
                    requestLoad();
                }
            });
    refresh();
    // Once the page is in place: a result for a page not yet shown would be dropped.
    requestLoad();
}

IrsaliyelerScreen::~IrsaliyelerScreen()
{
    AppShortcutRegistry::unregisterAddNew(this);
}

QString IrsaliyelerScreen::personName(const Irsaliye& irsaliye) const
{
    const std::optional<Employee> person = m_state.employeeById(irsaliye.employeeId);
    return person ? person->fullName : QStringLiteral("Bilinmeyen");
}

QString IrsaliyelerScreen::subtitleOf(const Irsaliye& irsaliye)
{
    QStringList parts{irsaliyeYonLabel(irsaliye.yon)};
    if (!irsaliye.irsaliyeNo.isEmpty()) {
        parts.append(QStringLiteral("No: ") + irsaliye.irsaliyeNo);
    }
    parts.append(irsaliyeDay(irsaliye.date));
    if (!irsaliye.icerik.isEmpty()) {
        // One line on the card.
        parts.append(QString(irsaliye.icerik).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    return parts.join(QStringLiteral(" · "));
}

void IrsaliyelerScreen::requestLoad()
{
    m_loadCall.request();
}

QCoro::Task<> IrsaliyelerScreen::load()
{
    const bool shown = co_await m_read->run(
        QPointer<QWidget>(this), IrsaliyeOperations::irsaliyeler(),
        [this](QList<Irsaliye> waybills) { m_model->setRows(std::move(waybills)); });
    if (shown) {
        refresh();
        emit loaded();
    }
}

void IrsaliyelerScreen::refresh()
{
    m_read->showState(m_content);
    const bool selecting = m_selection->isActive();
    const bool anyShown = m_proxy->rowCount() > 0;
    m_actions->setVisible(!selecting);
    m_listActions->selectButton()->setEnabled(anyShown);
    m_fab->setVisible(!selecting);
    placeFab();
    const int key =
        m_proxy->direction() ? static_cast<int>(*m_proxy->direction()) : kBothDirections;
    m_chips.value(key)->setChecked(true);
    m_results->setCurrentWidget(anyShown ? static_cast<QWidget*>(m_list) : m_empty);
    m_list->viewport()->update();
}

void IrsaliyelerScreen::chooseDirection(std::optional<IrsaliyeYon> direction)
{
    m_proxy->setDirection(direction);
    refresh();
}

void IrsaliyelerScreen::chooseSort(int index)
{
    m_proxy->setSortIndex(index);
}

void IrsaliyelerScreen::edit(std::optional<Irsaliye> irsaliye)
{
    auto* editor = new IrsaliyeEditor(m_state, std::move(irsaliye));
    connect(editor, &IrsaliyeEditor::saved, this, [this] { requestLoad(); });
    PageStack::pushOver(this, editor);
}

QCoro::Task<> IrsaliyelerScreen::toggleFaturalandi(qint64 irsaliyeId)
{
    const int row = m_model->rowById(irsaliyeId);
    if (row < 0 || m_selection->isActive()) {
        co_return;
    }
    const Irsaliye irsaliye = m_model->at(row);
    const QPointer<QWidget> self(this);
    try {
        co_await IrsaliyeOperations::toggleFaturalandi(irsaliye);
    } catch (...) {
        // Nothing was written: the card keeps its mark.
        if (isStillShown(self)) {
            SnackBar::show(this, friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (isStillShown(self)) {
        co_await load();
    }
}

void IrsaliyelerScreen::deleteOne(qint64 irsaliyeId)
{
    if (m_selection->isActive()) {
        return;
    }
    UndoableDeletion::removeOne<Irsaliye>(
        this, m_model, irsaliyeId, kIrsaliyeUndoPrefix + QString::number(irsaliyeId),
        &deleteStoredIrsaliye, QStringLiteral("İrsaliye silindi"),
        {UndoableDeletion::Placement::AtEnd, SnackBar::Duration::Persistent});
}

void IrsaliyelerScreen::bulkDelete()
{
    const QSet<qint64> ids = m_selection->selected();
    m_selection->setActive(false);
    UndoableDeletion::removeMany<Irsaliye>(
        this, m_model, ids, kIrsaliyeUndoPrefix, &deleteStoredIrsaliye,
        [](int n) { return QStringLiteral("%1 irsaliye silindi").arg(n); },
        {UndoableDeletion::Placement::AtEnd, SnackBar::Duration::Persistent});
}

void IrsaliyelerScreen::resizeEvent(QResizeEvent* event)
{
    ShellPage::resizeEvent(event);
    placeFab();
}

void IrsaliyelerScreen::placeFab()
{
    m_fab->move(width() - m_fab->width() - 24, height() - m_fab->height() - 24);
    m_fab->raise();
}
