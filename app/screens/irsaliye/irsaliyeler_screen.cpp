#include "screens/irsaliye/irsaliyeler_screen.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/data_changes.h"
#include "operations/deferred_write.h"
#include "operations/irsaliye_operations.h"
#include "providers/app_state.h"
#include "screens/irsaliye/irsaliye_editor.h"
#include "screens/irsaliye/irsaliye_list_proxy.h"
#include "screens/irsaliye/irsaliye_tile_delegate.h"
#include "services/app_shortcut_registry.h"
#include "utils/friendly_error.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_action_row.h"
#include "widgets/list_page_body.h"
#include "widgets/page_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/selectable_list_head.h"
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
    m_model = new RecordTableModel<Irsaliye>(
        {{QStringLiteral("Kişi"), [this](const Irsaliye& i) { return personName(i); }},
         {QStringLiteral("Bilgi"), [](const Irsaliye& i) { return subtitleOf(i); }}},
        this);
    m_model->setSelection(m_selection);
    m_proxy = new IrsaliyeListProxy(m_model, this);

    m_head = new SelectableListHead(
        this, body(), m_selection, QStringLiteral("Gelen/giden sevkiyatları kaydet"),
        {QStringLiteral("irsaliye"), IrsaliyeListProxy::sortLabels(), m_selection, false}, m_proxy);
    connect(m_head->actions(), &ListActionRow::sortChosen, this, &IrsaliyelerScreen::chooseSort);

    m_body = new ListPageBody(this, QMargins(16, 8, 16, kIrsaliyeRoomUnderList),
                              {QStringLiteral("irsaliyelerError")});
    body()->addWidget(m_body, 1);

    auto* chipScroll = new ChipScrollRow(kIrsaliyeChipRowHeight, m_body->content());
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
    m_body->column()->addWidget(chipScroll);

    m_list = new RecordListView(m_body->results());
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
    m_head->tapSelectsOrOpens(m_list, m_model,
                              [this](const Irsaliye& irsaliye) { edit(irsaliye); });
    // The desktop's long press: the card's menu "Sil" or the Delete key, at once, no question.
    m_list->addDeleteAction(QStringLiteral("irsaliyeRowDeleteAction"),
                            [this](const QModelIndex& index) {
                                if (const Irsaliye* irsaliye = m_model->recordAt(index)) {
                                    deleteOne(irsaliye->id.value_or(0));
                                }
                            });

    auto* first = ListPageBody::firstButton(QStringLiteral("İlk irsaliyeyi ekle"),
                                            QStringLiteral("firstIrsaliyeButton"));
    connect(first, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
    auto* empty = new EmptyState(QStringLiteral("local_shipping"), QStringLiteral("Kayıt yok"),
                                 QStringLiteral("\"İrsaliye Ekle\" ile alış ya da satış "
                                                "sevkiyatı kaydedebilirsin."),
                                 first, m_body->results());
    empty->setObjectName(QStringLiteral("irsaliyelerEmpty"));
    m_body->setResults(m_list, empty);

    m_fab = m_body->addFab(QStringLiteral("İrsaliye Ekle"), QStringLiteral("irsaliye-add-fab"));
    connect(m_fab, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
    AppShortcutRegistry::registerAddNew(this, [this] {
        if (!m_selection->isActive()) {
            edit(std::nullopt);
        }
    });

    connect(m_head->bar(), &SelectionBar::deleteRequested, this, &IrsaliyelerScreen::bulkDelete);
    connect(m_selection, &SelectionState::changed, this, &IrsaliyelerScreen::refresh);
    ListPageBody::refreshOn(m_proxy, this, [this] { refresh(); });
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
    const bool shown = co_await m_body->read()->run(
        QPointer<QWidget>(this), IrsaliyeOperations::irsaliyeler(),
        [this](QList<Irsaliye> waybills) { m_model->setRows(std::move(waybills)); });
    if (shown) {
        refresh();
        emit loaded();
    }
}

void IrsaliyelerScreen::refresh()
{
    const bool anyShown = m_proxy->rowCount() > 0;
    m_body->showResults(anyShown);
    m_head->refresh(anyShown);
    m_fab->setVisible(!m_selection->isActive());
    m_body->placeFab();
    const int key =
        m_proxy->direction() ? static_cast<int>(*m_proxy->direction()) : kBothDirections;
    m_chips.value(key)->setChecked(true);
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
