#include "screens/ceksenet/cek_senet_screen.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "operations/cek_senet_operations.h"
#include "operations/data_changes.h"
#include "operations/deferred_write.h"
#include "providers/app_state.h"
#include "screens/ceksenet/cek_senet_add_dialog.h"
#include "screens/ceksenet/cek_senet_filter_proxy.h"
#include "screens/ceksenet/cek_senet_status_dialog.h"
#include "screens/help/spotlight_target.h"
#include "screens/satis/swipe_to_delete.h"
#include "services/app_shortcut_registry.h"
#include "services/cek_senet_list.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/empty_state.h"
#include "widgets/export_share.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_action_row.h"
#include "widgets/list_page_body.h"
#include "widgets/record_card_delegate.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/selectable_list_head.h"
#include "widgets/selection_bar.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"
#include "widgets/sort_menu_button.h"
#include "widgets/still_shown.h"
#include "widgets/tile_painter.h"
#include "widgets/undoable_deletion.h"

namespace {

constexpr int kPaperChipRowHeight = 46;

QPixmap paperBadge(CekSenetYon yon, CekSenetDurumu status)
{
    return TilePainter::leadBadge(
        yon == CekSenetYon::alinan ? QStringLiteral("call_received") : QStringLiteral("call_made"),
        cekSenetDurumColor(status));
}

}  // namespace

QColor cekSenetDurumColor(CekSenetDurumu status)
{
    switch (status) {
    case CekSenetDurumu::portfoyde:
        return {0x15, 0x65, 0xC0};
    case CekSenetDurumu::tahsilEdildi:
        return {0x38, 0x8E, 0x3C};
    case CekSenetDurumu::karsiliksiz:
        return {0xF4, 0x43, 0x36};
    case CekSenetDurumu::iadeEdildi:
        break;
    }
    return {0x61, 0x61, 0x61};
}

CekSenetScreen::CekSenetScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Çek/Senet"), parent), m_state(state)
{
    setObjectName(QStringLiteral("cekSenetScreen"));
    for (int yon = 0; yon < kCekSenetYonCount; ++yon) {
        for (int status = 0; status < kCekSenetDurumuCount; ++status) {
            m_badges.append(
                paperBadge(static_cast<CekSenetYon>(yon), static_cast<CekSenetDurumu>(status)));
        }
    }

    m_model = new RecordTableModel<CekSenet>(
        {{QStringLiteral("Kişi"),
          [this](const CekSenet& paper) {
              return CekSenetList::cardTitle(m_state.employeeById(paper.employeeId));
          },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          [this](const CekSenet& paper) { return QVariant(badgeOf(paper)); }},
         {QStringLiteral("Tutar"),
          &CekSenetList::subtitle,
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          {},
          [](const CekSenet& paper) -> QVariant {
              const auto color = CekSenetList::toneColor(CekSenetList::tone(paper, Clock::now()));
              return color ? QVariant(*color) : QVariant();
          }},
         {QStringLiteral("Durum"),
          // The status shows beside a paper only outside selection.
          [this](const CekSenet& paper) {
              return m_selection && m_selection->isActive() ? QString() : paper.durumLabel();
          },
          {},
          Qt::AlignRight | Qt::AlignVCenter,
          {},
          [](const CekSenet& paper) { return QVariant(cekSenetDurumColor(paper.status)); }}},
        this);
    m_proxy = new CekSenetFilterProxy(m_model, this);
    m_selection = new SelectionState(this);
    m_model->setSelection(m_selection);

    m_head = new SelectableListHead(
        this, body(), m_selection, QStringLiteral("Alınan ve verilen çek/senet portföyü"),
        {QStringLiteral("cekSenet"), CekSenetList::sortLabels(), m_selection}, m_proxy,
        SelectableListHead::Shape::barUnderRow);
    connect(m_head->actions(), &ListActionRow::sortChosen, this,
            [this](int option) { m_proxy->setSortOption(option); });
    connect(m_head->actions(), &ListActionRow::exportRequested, this, [this] { exportCsv(); });
    connect(m_head->bar(), &SelectionBar::deleteRequested, this, &CekSenetScreen::bulkDelete);

    // The last card stays clear of the floating button.
    m_body =
        new ListPageBody(this, QMargins(16, 4, 16, 80),
                         {QStringLiteral("cekSenetError"), QStringLiteral("error_outline"),
                          ListRead::Wording::sentence, QStringLiteral("Çek/senetler okunamadı")});
    body()->addWidget(m_body, 1);
    auto* chipScroll = new ChipScrollRow(kPaperChipRowHeight, m_body->content());
    m_chips = new QButtonGroup(this);
    m_chips->setExclusive(true);
    const QStringList& keys = CekSenetList::filterKeys();
    for (int i = 0; i < keys.size(); ++i) {
        chipScroll->addChip(CekSenetList::filterLabel(keys[i]),
                            QStringLiteral("cekSenetFilter_") + keys[i], m_chips, i);
    }
    chipScroll->finish();
    m_chips->button(0)->setChecked(true);
    connect(m_chips, &QButtonGroup::idClicked, this,
            [this](int id) { chooseFilter(CekSenetList::filterKeys().value(id)); });
    m_body->column()->addWidget(chipScroll);

    auto* first = ListPageBody::firstButton(QStringLiteral("İlk kaydı ekle"),
                                            QStringLiteral("firstCekSenetButton"));
    connect(first, &QPushButton::clicked, this, [this] { showAddDialog(); });
    auto* empty = new EmptyState(QStringLiteral("receipt_long"), QStringLiteral("Kayıt yok"),
                                 QStringLiteral("\"Ekle\" ile müşteriden alınan ya da "
                                                "tedarikçiye verilen bir çek/senet "
                                                "kaydedebilirsin."),
                                 first, m_body->results());
    empty->setObjectName(QStringLiteral("cekSenetEmpty"));
    m_list = new RecordListView(m_body->results());
    m_list->setObjectName(QStringLiteral("cekSenetList"));
    m_list->setModel(m_proxy);
    m_delegate = new RecordCardDelegate(m_list);
    m_delegate->setSmallTrailing(true);
    m_delegate->setEmphasis([this](const QModelIndex& index) {
        const CekSenet* paper = m_model->recordAt(index);
        return paper && CekSenetList::tone(*paper, Clock::now()) != CekSenetList::Tone::plain;
    });
    m_swipe = new SwipeToDelete(m_list);
    m_delegate->setSwipeOffset([this](const QModelIndex& index) {
        return m_selection->isActive() ? 0 : m_swipe->offsetOf(index);
    });
    m_list->setItemDelegate(m_delegate);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_list, &QListView::clicked, this, &CekSenetScreen::activate);
    connect(m_swipe, &SwipeToDelete::swiped, this, [this](const QModelIndex& index) {
        const CekSenet* paper = m_model->recordAt(index);
        if (paper && !m_selection->isActive()) {
            swipeDelete(paper->id.value_or(0));
        }
    });
    // Besides the swipe: Delete on a paper, or its context menu.
    m_list->addDeleteAction(QStringLiteral("cekSenetDeleteAction"),
                            [this](const QModelIndex& index) {
                                const CekSenet* paper = m_model->recordAt(index);
                                if (paper && !m_selection->isActive()) {
                                    swipeDelete(paper->id.value_or(0));
                                }
                            });
    m_body->setResults(m_list, empty);

    m_fab = m_body->addFab(QStringLiteral("Ekle"), QStringLiteral("ceksenet-add-fab"));
    SpotlightTarget::mark(m_fab, m_fab->objectName());
    connect(m_fab, &QPushButton::clicked, this, [this] { showAddDialog(); });
    AppShortcutRegistry::registerAddNew(this, [this] { showAddDialog(); });

    ListPageBody::refreshOn(m_proxy, this, [this] { refresh(); });
    connect(m_selection, &SelectionState::changed, this, &CekSenetScreen::refresh);
    // Names come from the persons at each paint: a changed person shows at once.
    connect(&m_state, &AppState::changed, m_list->viewport(), qOverload<>(&QWidget::update));
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            &CekSenetScreen::onTablesChanged);
    refresh();
    QTimer::singleShot(0, this, [this] { load(); });
}

CekSenetScreen::~CekSenetScreen()
{
    AppShortcutRegistry::unregisterAddNew(this);
}

QPixmap CekSenetScreen::badgeOf(const CekSenet& paper) const
{
    const int yon = std::clamp(static_cast<int>(paper.yon), 0, kCekSenetYonCount - 1);
    const int status = std::clamp(static_cast<int>(paper.status), 0, kCekSenetDurumuCount - 1);
    return m_badges.value(yon * kCekSenetDurumuCount + status);
}

bool CekSenetScreen::isLoading() const
{
    return m_body->isLoading();
}

QCoro::Task<> CekSenetScreen::load()
{
    const bool shown =
        co_await m_body->read()->run(QPointer<QWidget>(this), CekSenetOperations::portfolio(),
                                     [this](CekSenetOperations::Portfolio portfolio) {
                                         m_bankBooks = std::move(portfolio.bankBooks);
                                         m_model->setRows(std::move(portfolio.papers));
                                     });
    if (shown) {
        refresh();
    }
}

void CekSenetScreen::onTablesChanged(const QStringList& tables)
{
    if (!m_body->isLoading() && (tables.contains(QStringLiteral("cek_senet")) ||
                                 tables.contains(QStringLiteral("cash_books")))) {
        load();
    }
}

void CekSenetScreen::refresh()
{
    const bool selecting = m_selection->isActive();
    const bool any = m_model->rowCount() > 0;
    // A failed read leaves nothing to select, sort or export.
    m_head->refresh(any, !m_body->hasFailed());
    m_head->actions()->exportButton()->setVisible(any);
    m_fab->setVisible(!selecting && m_body->isReady());
    m_list->viewport()->update();
    m_body->showResults(m_proxy->rowCount() > 0);
    m_body->placeFab();
}

void CekSenetScreen::chooseFilter(const QString& key)
{
    const int chip = static_cast<int>(CekSenetList::filterKeys().indexOf(key));
    if (chip < 0) {
        return;
    }
    m_chips->button(chip)->setChecked(true);
    m_proxy->setFilterKey(key);
    refresh();
}

void CekSenetScreen::activate(const QModelIndex& index)
{
    const CekSenet* paper = m_model->recordAt(index);
    if (!paper) {
        return;
    }
    if (m_selection->isActive()) {
        m_selection->toggle(paper->id.value_or(0));
        return;
    }
    showStatusDialog(*paper);
}

QCoro::Task<> CekSenetScreen::showAddDialog()
{
    const QPointer<QWidget> self(this);
    if (m_selection->isActive()) {
        co_return;
    }
    // The dialog, a child of this screen, is gone before the write.
    std::optional<CekSenet> typed;
    {
        CekSenetAddDialog dialog(m_state.employees(), this);
        if (dialog.exec() == QDialog::Accepted && dialog.personId()) {
            typed = dialog.record();
        }
    }
    if (!typed || !isStillShown(self)) {
        co_return;
    }
    try {
        co_await CekSenetOperations::add(*typed);
    } catch (...) {
        if (isStillShown(self)) {
            SnackBar::show(this, friendlyError(std::current_exception()));
        }
    }
}

QCoro::Task<> CekSenetScreen::showStatusDialog(CekSenet paper)
{
    const QPointer<QWidget> self(this);
    std::optional<std::pair<CekSenetDurumu, std::optional<qint64>>> chosen;
    {
        CekSenetStatusDialog dialog(paper, m_bankBooks, this);
        if (dialog.exec() == QDialog::Accepted) {
            chosen = std::pair(dialog.status(), dialog.bookId());
        }
    }
    if (!chosen || !paper.id || !isStillShown(self)) {
        co_return;
    }
    try {
        co_await CekSenetOperations::changeStatus(*paper.id, chosen->first, chosen->second);
    } catch (...) {
        // Nothing was stored: the paper stays as it was.
        if (isStillShown(self)) {
            SnackBar::show(this, friendlyError(std::current_exception()));
        }
    }
}

void CekSenetScreen::swipeDelete(qint64 paperId)
{
    UndoableDeletion::removeOne<CekSenet>(
        this, m_model, paperId, QStringLiteral("ceksenet_") + QString::number(paperId),
        &CekSenetScreen::deleteStored, QStringLiteral("Kayıt silindi"),
        {UndoableDeletion::Placement::AtEnd, SnackBar::Duration::Persistent});
}

void CekSenetScreen::bulkDelete()
{
    const QSet<qint64> ids = m_selection->selected();
    m_selection->setActive(false);
    UndoableDeletion::removeMany<CekSenet>(
        this, m_model, ids, QStringLiteral("ceksenet_"), &CekSenetScreen::deleteStored,
        [](int count) -> QString {
            return QString::number(count) + QStringLiteral(" kayıt silindi");
        },
        {UndoableDeletion::Placement::AtEnd, SnackBar::Duration::Persistent});
}

void CekSenetScreen::deleteStored(const CekSenet& paper)
{
    DeferredWrite::run(CekSenetOperations::deletePaper(paper.id.value_or(0)),
                       QStringLiteral("Çek/senet silinemedi"));
}

QCoro::Task<QString> CekSenetScreen::exportCsv()
{
    QHash<qint64, QString> names;
    for (const Employee& person : m_state.employees()) {
        names.insert(person.id.value_or(0), person.fullName);
    }
    // The whole portfolio in its loaded order, whatever the chips and the sort show.
    QList<CekSenet> papers = m_model->rows();
    std::stable_sort(papers.begin(), papers.end(),
                     [](const CekSenet& a, const CekSenet& b) { return a.dueDate < b.dueDate; });
    return shareCsv(this, CekSenetList::kCsvName, CekSenetList::csvHeaders(),
                    CekSenetList::csvRows(papers, names), QStringLiteral("Çek/Senet"));
}
