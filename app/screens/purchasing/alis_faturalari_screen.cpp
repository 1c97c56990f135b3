#include "screens/purchasing/alis_faturalari_screen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/client_offers.h"
#include "operations/data_changes.h"
#include "operations/deferred_write.h"
#include "operations/purchasing_operations.h"
#include "providers/app_state.h"
#include "screens/purchasing/alis_faturasi_editor.h"
#include "screens/purchasing/alis_faturasi_kalemleri_screen.h"
#include "screens/purchasing/purchase_tile_delegate.h"
#include "services/app_shortcut_registry.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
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
#include "widgets/still_shown.h"
#include "widgets/undoable_deletion.h"

namespace {

const QString kInvoiceUndoPrefix = QStringLiteral("alisfaturasi_");
const QColor kInvoiceRust(153, 60, 29);
const QColor kInvoiceOverdue(0xD3, 0x2F, 0x2F);

void deleteStoredInvoice(const AlisFaturasi& fatura)
{
    DeferredWrite::run(AlisFaturasiOperations::deleteFatura(fatura.id.value_or(0)),
                       QStringLiteral("Fatura silinemedi"));
}

// The deletion's message stays until the user answers it.
const UndoableDeletion::Options kInvoiceUndo{UndoableDeletion::Placement::AtEnd,
                                             SnackBar::Duration::Persistent};

}  // namespace

const QStringList& AlisFaturalariScreen::sortLabels()
{
    static const QStringList labels{QStringLiteral("Tarihe göre (yeni önce)"),
                                    QStringLiteral("Tutara göre (çoktan aza)")};
    return labels;
}

AlisFaturalariScreen::AlisFaturalariScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Alış Faturaları"), parent),
      m_state(state),
      m_readOnly(!ClientOffers::writable(QStringLiteral("alisfatura")))
{
    setObjectName(QStringLiteral("alisFaturalariScreen"));
    m_selection = new SelectionState(this);

    // Column 0 sorts by the invoice date, column 1 by the amount; the cards are drawn from
    // the records themselves.
    m_model = new RecordTableModel<AlisFaturasi>(
        {{QStringLiteral("Tedarikçi"),
          [this](const AlisFaturasi& f) { return supplierName(f); },
          [](const AlisFaturasi& f) { return QVariant(f.date); }},
         {QStringLiteral("Bilgi"), [](const AlisFaturasi& f) { return subtitleOf(f); },
          [](const AlisFaturasi& f) { return QVariant(f.amount); }}},
        this);
    m_model->setSelection(m_selection);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(RecordTableModelBase::SortRole);
    m_proxy->setDynamicSortFilter(true);
    m_proxy->sort(0, Qt::DescendingOrder);

    auto* selectionBar = new SelectionBar(m_selection, this);
    body()->addWidget(selectionBar);
    m_actions = new QWidget(this);
    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 8, 0);
    actions->addWidget(
        moduleSubtitleBar(QStringLiteral("Tedarikçilerden gelen faturaları kaydet"), this), 1);
    m_listActions = new ListActionRow(
        {QStringLiteral("alisFatura"), sortLabels(), m_readOnly ? nullptr : m_selection, false},
        m_actions);
    connect(m_listActions, &ListActionRow::sortChosen, this, &AlisFaturalariScreen::chooseSort);
    actions->addWidget(m_listActions);
    body()->addWidget(m_actions);

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    // An office that refuses the list is told with its kind, as "Erişilemedi" shows it.
    m_read = new ListRead(m_body, QStringLiteral("lock"), QStringLiteral("alisFaturaError"),
                          ListRead::Wording::withKind);
    m_content = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 8, 16, m_readOnly ? 0 : FloatingActionButton::kHeight + 24);
    m_results = new QStackedWidget(m_content);
    m_list = new RecordListView(m_results);
    m_list->setObjectName(QStringLiteral("alisFaturaList"));
    m_list->setModel(m_proxy);
    auto* delegate = new PurchaseTileDelegate(
        m_list,
        [this](const QModelIndex& index) -> std::optional<PurchaseTile> {
            const AlisFaturasi* fatura = m_model->recordAt(index);
            if (!fatura) {
                return std::nullopt;
            }
            const bool overdue = isOverdue(*fatura);
            return PurchaseTile{QStringLiteral("receipt_long"),
                                overdue ? kInvoiceOverdue : kInvoiceRust,
                                supplierName(*fatura),
                                subtitleOf(*fatura),
                                {},
                                {},
                                m_readOnly ? QStringList()
                                           : QStringList{QStringLiteral("delete_outline")}};
        },
        m_selection);
    m_list->setItemDelegate(delegate);
    connect(delegate, &PurchaseTileDelegate::buttonClicked, this,
            [this](const QModelIndex& index, const QString&) {
                if (const AlisFaturasi* fatura = m_model->recordAt(index)) {
                    deleteFatura(fatura->id.value_or(0));
                }
            });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        const AlisFaturasi* fatura = m_model->recordAt(index);
        if (!fatura || m_readOnly) {
            return;
        }
        if (m_selection->isActive()) {
            m_selection->toggle(fatura->id.value_or(0));
        } else {
            openLines(*fatura);
        }
    });
    if (!m_readOnly) {
        m_list->addDeleteAction(QStringLiteral("alisFaturaDeleteAction"),
                                [this](const QModelIndex& index) {
                                    if (const AlisFaturasi* f = m_model->recordAt(index)) {
                                        if (!m_selection->isActive()) {
                                            deleteFatura(f->id.value_or(0));
                                        }
                                    }
                                });
    }
    m_results->addWidget(m_list);

    QPushButton* first = nullptr;
    if (!m_readOnly) {
        first = new QPushButton(MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18),
                                QStringLiteral("İlk faturayı ekle"));
        first->setObjectName(QStringLiteral("firstAlisFaturaButton"));
        first->setProperty("variant", QStringLiteral("filled"));
        connect(first, &QPushButton::clicked, this, &AlisFaturalariScreen::edit);
    }
    m_empty = new EmptyState(
        QStringLiteral("receipt_long"), QStringLiteral("Kayıt yok"),
        m_readOnly ? QStringLiteral("Henüz kaydedilmiş alış faturası yok.")
                   : QStringLiteral("\"Fatura Ekle\" ile tedarikçi/taşerondan gelen alış "
                                    "faturasını kaydedebilirsin — Cari Hesap'a otomatik borç "
                                    "işlenir."),
        first, m_results);
    m_empty->setObjectName(QStringLiteral("alisFaturaEmpty"));
    m_results->addWidget(m_empty);
    column->addWidget(m_results, 1);
    m_body->addWidget(m_content);

    if (!m_readOnly) {
        m_fab = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Fatura Ekle"), this);
        m_fab->setObjectName(QStringLiteral("alisFatura-add-fab"));
        connect(m_fab, &QPushButton::clicked, this, &AlisFaturalariScreen::edit);
        AppShortcutRegistry::registerAddNew(this, [this] {
            if (!m_selection->isActive()) {
                edit();
            }
        });
    }

    connect(selectionBar, &SelectionBar::selectAllRequested, this, [this] {
        m_selection->clear();
        m_selection->selectAll(*m_proxy);
    });
    connect(selectionBar, &SelectionBar::deleteRequested, this, &AlisFaturalariScreen::bulkDelete);
    connect(m_selection, &SelectionState::changed, this, &AlisFaturalariScreen::refresh);
    for (const auto signal :
         {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(m_proxy, signal, this, &AlisFaturalariScreen::refresh);
    }
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &AlisFaturalariScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &AlisFaturalariScreen::refresh);
    // Names come from the persons at each paint.
    connect(&m_state, &AppState::changed, m_list->viewport(),
            qOverload<>(&QWidget::update));
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                if (!m_read->isLoading() && tables.contains(QStringLiteral("alis_faturalari"))) {
                    load();
                }
            });
    m_body->showLoading();
    refresh();
    QTimer::singleShot(0, this, [this] { load(); });
}

AlisFaturalariScreen::~AlisFaturalariScreen()
{
    AppShortcutRegistry::unregisterAddNew(this);
}

QString AlisFaturalariScreen::supplierName(const AlisFaturasi& fatura) const
{
    const std::optional<Employee> supplier = m_state.employeeById(fatura.employeeId);
    return supplier ? supplier->fullName : QStringLiteral("Bilinmeyen");
}

bool AlisFaturalariScreen::isOverdue(const AlisFaturasi& fatura)
{
    if (!fatura.dueDate) {
        return false;
    }
    const QDate due = QDateTime::fromMSecsSinceEpoch(*fatura.dueDate).date();
    return due.startOfDay().toMSecsSinceEpoch() < Clock::nowMs();
}

QString AlisFaturalariScreen::subtitleOf(const AlisFaturasi& fatura)
{
    QStringList parts;
    if (!fatura.faturaNo.isEmpty()) {
        parts.append(QStringLiteral("No: ") + fatura.faturaNo);
    }
    parts.append(TurkishFormat::formatMoney(fatura.amount));
    parts.append(TurkishFormat::formatShortDate(QDateTime::fromMSecsSinceEpoch(fatura.date).date()));
    if (fatura.dueDate) {
        QString due = QStringLiteral("Vade: ") +
                      TurkishFormat::formatShortDate(
                          QDateTime::fromMSecsSinceEpoch(*fatura.dueDate).date());
        if (isOverdue(fatura)) {
            due += QStringLiteral(" (geçti)");
        }
        parts.append(due);
    }
    return parts.join(QStringLiteral(" · "));
}

QCoro::Task<> AlisFaturalariScreen::load()
{
    const bool shown = co_await m_read->run(
        QPointer<QWidget>(this), AlisFaturasiOperations::faturalar(),
        [this](QList<AlisFaturasi> invoices) { m_model->setRows(std::move(invoices)); });
    if (shown) {
        refresh();
    }
}

void AlisFaturalariScreen::refresh()
{
    m_read->showState(m_content);
    const bool selecting = m_selection->isActive();
    m_actions->setVisible(!selecting);
    if (QToolButton* select = m_listActions->selectButton()) {
        select->setEnabled(m_model->rowCount() > 0);
    }
    if (m_fab) {
        m_fab->setVisible(!selecting);
        placeFab();
    }
    m_results->setCurrentWidget(m_proxy->rowCount() > 0 ? static_cast<QWidget*>(m_list)
                                                        : m_empty);
    m_list->viewport()->update();
}

void AlisFaturalariScreen::chooseSort(int index)
{
    m_proxy->sort(index == largestFirst ? 1 : 0, Qt::DescendingOrder);
}

void AlisFaturalariScreen::edit()
{
    if (m_readOnly) {
        return;
    }
    auto* editor = new AlisFaturasiEditor(m_state);
    const QPointer<QWidget> self(this);
    connect(editor, &AlisFaturasiEditor::saved, this, [this, self] {
        if (isStillShown(self)) {
            load();
        }
    });
    PageStack::pushOver(this, editor);
}

void AlisFaturalariScreen::openLines(const AlisFaturasi& fatura)
{
    if (m_readOnly) {
        return;
    }
    PageStack::pushOver(this, new AlisFaturasiKalemleriScreen(fatura));
}

void AlisFaturalariScreen::deleteFatura(qint64 id)
{
    if (m_readOnly) {
        return;
    }
    UndoableDeletion::removeOne<AlisFaturasi>(this, m_model, id,
                                              kInvoiceUndoPrefix + QString::number(id),
                                              &deleteStoredInvoice,
                                              QStringLiteral("Fatura silindi"), kInvoiceUndo);
}

void AlisFaturalariScreen::bulkDelete()
{
    const QSet<qint64> ids = m_selection->selected();
    m_selection->setActive(false);
    UndoableDeletion::removeMany<AlisFaturasi>(
        this, m_model, ids, kInvoiceUndoPrefix, &deleteStoredInvoice,
        [](int n) -> QString { return QString::number(n) + QStringLiteral(" fatura silindi"); }, kInvoiceUndo);
}

void AlisFaturalariScreen::resizeEvent(QResizeEvent* event)
{
    ShellPage::resizeEvent(event);
    placeFab();
}

void AlisFaturalariScreen::placeFab()
{
    if (m_fab) {
        m_fab->move(width() - m_fab->width() - 24, height() - m_fab->height() - 24);
        m_fab->raise();
    }
}
