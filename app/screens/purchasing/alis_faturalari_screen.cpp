#include "screens/purchasing/alis_faturalari_screen.h"

#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QVBoxLayout>

#include "operations/client_offers.h"
#include "operations/data_changes.h"
#include "operations/deferred_write.h"
#include "operations/purchasing_operations.h"
#include "providers/app_state.h"
#include "screens/purchasing/alis_faturasi_editor.h"
#include "screens/purchasing/alis_faturasi_kalemleri_screen.h"
#include "widgets/record_tile_delegate.h"
#include "services/app_shortcut_registry.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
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
        {{QStringLiteral("Tedarikçi"), [this](const AlisFaturasi& f) { return supplierName(f); },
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

    m_head = new SelectableListHead(
        this, body(), m_selection, QStringLiteral("Tedarikçilerden gelen faturaları kaydet"),
        {QStringLiteral("alisFatura"), sortLabels(), m_readOnly ? nullptr : m_selection, false},
        m_proxy);
    connect(m_head->actions(), &ListActionRow::sortChosen, this, &AlisFaturalariScreen::chooseSort);

    // An office that refuses the list is told with its kind, as "Erişilemedi" shows it.
    m_body = new ListPageBody(
        this, QMargins(16, 8, 16, m_readOnly ? 0 : FloatingActionButton::kHeight + 24),
        {QStringLiteral("alisFaturaError"), QStringLiteral("lock"), ListRead::Wording::withKind});
    body()->addWidget(m_body, 1);
    m_list = new RecordListView(m_body->results());
    m_list->setObjectName(QStringLiteral("alisFaturaList"));
    m_list->setModel(m_proxy);
    auto* delegate = new RecordTileDelegate(
        m_list,
        [this](const QModelIndex& index) -> std::optional<RecordTile> {
            const AlisFaturasi* fatura = m_model->recordAt(index);
            if (!fatura) {
                return std::nullopt;
            }
            const bool overdue = isOverdue(*fatura);
            return RecordTile{.icon = QStringLiteral("receipt_long"),
                              .color = overdue ? kInvoiceOverdue : kInvoiceRust,
                              .title = supplierName(*fatura),
                              .subtitle = subtitleOf(*fatura),
                              .buttons = m_readOnly
                                             ? QStringList()
                                             : QStringList{QStringLiteral("delete_outline")}};
        },
        m_selection);
    m_list->setItemDelegate(delegate);
    connect(delegate, &RecordTileDelegate::buttonClicked, this,
            [this](const QModelIndex& index, const QString&) {
                if (const AlisFaturasi* fatura = m_model->recordAt(index)) {
                    deleteFatura(fatura->id.value_or(0));
                }
            });
    // On a client nothing opens and nothing is selected: openLines() refuses, selection never
    // starts.
    m_head->tapSelectsOrOpens(m_list, m_model,
                              [this](const AlisFaturasi& fatura) { openLines(fatura); });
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

    QPushButton* first = nullptr;
    if (!m_readOnly) {
        first = ListPageBody::firstButton(QStringLiteral("İlk faturayı ekle"),
                                          QStringLiteral("firstAlisFaturaButton"));
        connect(first, &QPushButton::clicked, this, &AlisFaturalariScreen::edit);
    }
    auto* empty = new EmptyState(
        QStringLiteral("receipt_long"), QStringLiteral("Kayıt yok"),
        m_readOnly ? QStringLiteral("Henüz kaydedilmiş alış faturası yok.")
                   : QStringLiteral("\"Fatura Ekle\" ile tedarikçi/taşerondan gelen alış "
                                    "faturasını kaydedebilirsin — Cari Hesap'a otomatik borç "
                                    "işlenir."),
        first, m_body->results());
    empty->setObjectName(QStringLiteral("alisFaturaEmpty"));
    m_body->setResults(m_list, empty);

    if (!m_readOnly) {
        m_fab = m_body->addFab(QStringLiteral("Fatura Ekle"), QStringLiteral("alisFatura-add-fab"));
        connect(m_fab, &QPushButton::clicked, this, &AlisFaturalariScreen::edit);
        AppShortcutRegistry::registerAddNew(this, [this] {
            if (!m_selection->isActive()) {
                edit();
            }
        });
    }

    connect(m_head->bar(), &SelectionBar::deleteRequested, this, &AlisFaturalariScreen::bulkDelete);
    connect(m_selection, &SelectionState::changed, this, &AlisFaturalariScreen::refresh);
    ListPageBody::refreshOn(m_proxy, this, [this] { refresh(); });
    // Names come from the persons at each paint.
    connect(&m_state, &AppState::changed, m_list->viewport(), qOverload<>(&QWidget::update));
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                if (!m_body->isLoading() && tables.contains(QStringLiteral("alis_faturalari"))) {
                    load();
                }
            });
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
    parts.append(
        TurkishFormat::formatShortDate(QDateTime::fromMSecsSinceEpoch(fatura.date).date()));
    if (fatura.dueDate) {
        QString due =
            QStringLiteral("Vade: ") +
            TurkishFormat::formatShortDate(QDateTime::fromMSecsSinceEpoch(*fatura.dueDate).date());
        if (isOverdue(fatura)) {
            due += QStringLiteral(" (geçti)");
        }
        parts.append(due);
    }
    return parts.join(QStringLiteral(" · "));
}

QCoro::Task<> AlisFaturalariScreen::load()
{
    const bool shown = co_await m_body->read()->run(
        QPointer<QWidget>(this), AlisFaturasiOperations::faturalar(),
        [this](QList<AlisFaturasi> invoices) { m_model->setRows(std::move(invoices)); });
    if (shown) {
        refresh();
    }
}

void AlisFaturalariScreen::refresh()
{
    m_body->showResults(m_proxy->rowCount() > 0);
    m_head->refresh(m_model->rowCount() > 0);
    if (m_fab) {
        m_fab->setVisible(!m_selection->isActive());
        m_body->placeFab();
    }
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
    UndoableDeletion::removeOne<AlisFaturasi>(
        this, m_model, id, kInvoiceUndoPrefix + QString::number(id), &deleteStoredInvoice,
        QStringLiteral("Fatura silindi"), kInvoiceUndo);
}

void AlisFaturalariScreen::bulkDelete()
{
    const QSet<qint64> ids = m_selection->selected();
    m_selection->setActive(false);
    UndoableDeletion::removeMany<AlisFaturasi>(
        this, m_model, ids, kInvoiceUndoPrefix, &deleteStoredInvoice,
        [](int n) -> QString { return QString::number(n) + QStringLiteral(" fatura silindi"); },
        kInvoiceUndo);
}
