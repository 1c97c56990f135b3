#include "screens/purchasing/satin_alma_screen.h"

#include <QButtonGroup>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/satin_alma_karsilastirma_service.h"
#include "operations/client_offers.h"
#include "operations/data_changes.h"
#include "operations/deferred_write.h"
#include "operations/purchasing_operations.h"
#include "providers/app_state.h"
#include "widgets/record_tile_delegate.h"
#include "screens/purchasing/satin_alma_editor.h"
#include "screens/purchasing/satin_alma_karsilastirma_sheet.h"
#include "screens/stock/stok_format.h"
#include "services/app_shortcut_registry.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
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

constexpr int kRequestChipRowHeight = 46;
const QString kRequestUndoPrefix = QStringLiteral("satinalma_");

void deleteStoredRequest(const SatinAlmaTalebi& request)
{
    DeferredWrite::run(SatinAlmaOperations::deleteTalep(request.id.value_or(0)),
                       QStringLiteral("Talep silinemedi"));
}

}  // namespace

SatinAlmaScreen::SatinAlmaScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Satın Alma"), parent),
      m_state(state),
      m_readOnly(!ClientOffers::writable(QStringLiteral("satinalma"))),
      m_compares(!m_readOnly && ClientOffers::offers(QStringLiteral("satinalma.karsilastirma")))
{
    setObjectName(QStringLiteral("satinAlmaScreen"));
    m_selection = new SelectionState(this);
    m_model = new RecordTableModel<SatinAlmaTalebi>(
        {{QStringLiteral("Malzeme"), [](const SatinAlmaTalebi& t) { return t.malzemeAdi; }},
         {QStringLiteral("Bilgi"), [this](const SatinAlmaTalebi& t) { return subtitleOf(t); }},
         {QStringLiteral("Durum"),
          [](const SatinAlmaTalebi& t) { return satinAlmaDurumuLabel(t.durum); }}},
        this);
    m_model->setSelection(m_selection);
    m_proxy = new SatinAlmaListProxy(m_model, this);

    m_head = new SelectableListHead(this, body(), m_selection,
                                    QStringLiteral("Talep, teklif ve sipariş sürecini takip et"),
                                    {QStringLiteral("satinAlma"), SatinAlmaListProxy::sortLabels(),
                                     m_readOnly ? nullptr : m_selection, false},
                                    m_proxy);
    connect(m_head->actions(), &ListActionRow::sortChosen, this, &SatinAlmaScreen::chooseSort);
    if (m_compares) {
        auto* compare = new QToolButton(m_head->actions());
        compare->setObjectName(QStringLiteral("satinAlmaCompareButton"));
        compare->setToolTip(QStringLiteral("Fiyat Karşılaştırma"));
        compare->setAutoRaise(true);
        compare->setIcon(MaterialIcons::icon(QStringLiteral("compare_arrows"),
                                             AppTheme::current().scheme.onSurface));
        connect(compare, &QToolButton::clicked, this, [this] { showComparison(); });
        m_head->actions()->row()->addWidget(compare);
    }

    // An office that refuses the list is told with its kind, as "Erişilemedi" shows it.
    m_body = new ListPageBody(
        this, QMargins(16, 8, 16, m_readOnly ? 0 : FloatingActionButton::kHeight + 24),
        {QStringLiteral("satinAlmaError"), QStringLiteral("lock"), ListRead::Wording::withKind});
    body()->addWidget(m_body, 1);
    auto* chipScroll = new ChipScrollRow(kRequestChipRowHeight, m_body->content());
    m_chips = new QButtonGroup(this);
    m_chips->setExclusive(true);
    const QStringList names{QStringLiteral("acik"), QStringLiteral("tumu"),
                            QStringLiteral("tamamlandi"), QStringLiteral("iptal")};
    for (int i = 0; i < names.size(); ++i) {
        chipScroll->addChip(SatinAlmaListProxy::filterLabels()[i],
                            QStringLiteral("satinAlmaFilter_") + names[i], m_chips, i);
    }
    chipScroll->finish();
    m_chips->button(SatinAlmaListProxy::acik)->setChecked(true);
    connect(m_chips, &QButtonGroup::idClicked, this,
            [this](int id) { chooseFilter(static_cast<SatinAlmaListProxy::Filter>(id)); });
    m_body->column()->addWidget(chipScroll);

    m_list = new RecordListView(m_body->results());
    m_list->setObjectName(QStringLiteral("satinAlmaList"));
    m_list->setModel(m_proxy);
    m_list->setItemDelegate(new RecordTileDelegate(
        m_list,
        [this](const QModelIndex& index) -> std::optional<RecordTile> {
            const SatinAlmaTalebi* request = m_model->recordAt(index);
            if (!request) {
                return std::nullopt;
            }
            return RecordTile{.icon = QStringLiteral("shopping_cart"),
                              .color = satinAlmaDurumColor(request->durum),
                              .title = request->malzemeAdi,
                              .subtitle = subtitleOf(*request),
                              .badge = satinAlmaDurumuLabel(request->durum)};
        },
        m_selection));
    // On a client nothing opens and nothing is selected: edit() refuses, selection never starts.
    m_head->tapSelectsOrOpens(m_list, m_model,
                              [this](const SatinAlmaTalebi& request) { edit(request); });
    if (!m_readOnly) {
        // The long press: "Sil" in the card's menu, or Delete on the current card.
        m_list->addDeleteAction(QStringLiteral("satinAlmaDeleteAction"),
                                [this](const QModelIndex& index) {
                                    const SatinAlmaTalebi* request = m_model->recordAt(index);
                                    if (request && !m_selection->isActive()) {
                                        deleteTalep(request->id.value_or(0));
                                    }
                                });
    }

    QPushButton* first = nullptr;
    if (!m_readOnly) {
        first = ListPageBody::firstButton(QStringLiteral("İlk talebi ekle"),
                                          QStringLiteral("firstSatinAlmaButton"));
        connect(first, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
    }
    auto* empty = new EmptyState(
        QStringLiteral("shopping_cart"), QStringLiteral("Kayıt yok"),
        m_readOnly ? QStringLiteral("Henüz kaydedilmiş satın alma talebi yok.")
                   : QStringLiteral("\"Talep Ekle\" ile bir malzeme ihtiyacı kaydedip "
                                    "Teklif→Sipariş→Teslim aşamalarında takip edebilirsin."),
        first, m_body->results());
    empty->setObjectName(QStringLiteral("satinAlmaEmpty"));
    m_body->setResults(m_list, empty);

    if (!m_readOnly) {
        m_fab = m_body->addFab(QStringLiteral("Talep Ekle"), QStringLiteral("satinAlma-add-fab"));
        connect(m_fab, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
        AppShortcutRegistry::registerAddNew(this, [this] {
            if (!m_selection->isActive()) {
                edit(std::nullopt);
            }
        });
    }

    connect(m_head->bar(), &SelectionBar::deleteRequested, this, &SatinAlmaScreen::bulkDelete);
    connect(m_selection, &SelectionState::changed, this, &SatinAlmaScreen::refresh);
    ListPageBody::refreshOn(m_proxy, this, [this] { refresh(); });
    connect(&m_state, &AppState::changed, m_list->viewport(), qOverload<>(&QWidget::update));
    connect(
        &DataChanges::instance(), &DataChanges::changed, this, [this](const QStringList& tables) {
            if (!m_body->isLoading() && (tables.contains(QStringLiteral("satin_alma_talepleri")) ||
                                         tables.contains(QStringLiteral("projects")))) {
                load();
            }
        });
    refresh();
    QTimer::singleShot(0, this, [this] { load(); });
}

SatinAlmaScreen::~SatinAlmaScreen()
{
    AppShortcutRegistry::unregisterAddNew(this);
}

QString SatinAlmaScreen::subtitleOf(const SatinAlmaTalebi& request) const
{
    QStringList parts;
    if (request.miktar > 0) {
        parts.append(StokFormat::quantityWithUnit(request.miktar, request.birim));
    }
    if (const std::optional<Employee> supplier = m_state.employeeById(request.supplierId)) {
        parts.append(supplier->fullName);
    }
    if (request.projectId && m_projects.contains(*request.projectId)) {
        parts.append(m_projects.value(*request.projectId).name);
    }
    if (request.unitPrice) {
        parts.append(
            TurkishFormat::formatKurus(Money::lineKurus(request.miktar, *request.unitPrice)));
    }
    if (request.expectedDeliveryDate) {
        parts.append(QStringLiteral("Teslim: ") +
                     TurkishFormat::formatShortDate(
                         QDateTime::fromMSecsSinceEpoch(*request.expectedDeliveryDate).date()));
    }
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" · "));
}

QCoro::Task<> SatinAlmaScreen::load()
{
    const bool shown =
        co_await m_body->read()->run(QPointer<QWidget>(this), SatinAlmaOperations::talepler(),
                                     [this](SatinAlmaOperations::ListPage page) {
                                         m_projects = std::move(page.projects);
                                         m_model->setRows(std::move(page.requests));
                                     });
    if (shown) {
        refresh();
    }
}

void SatinAlmaScreen::refresh()
{
    m_body->showResults(m_proxy->rowCount() > 0);
    m_head->refresh(m_model->rowCount() > 0);
    if (m_fab) {
        m_fab->setVisible(!m_selection->isActive());
        m_body->placeFab();
    }
    m_chips->button(m_proxy->filter())->setChecked(true);
    m_list->viewport()->update();
}

void SatinAlmaScreen::chooseFilter(SatinAlmaListProxy::Filter filter)
{
    m_proxy->setFilter(filter);
    refresh();
}

void SatinAlmaScreen::chooseSort(int index)
{
    m_proxy->setSortIndex(index);
}

void SatinAlmaScreen::edit(const std::optional<SatinAlmaTalebi>& request)
{
    if (m_readOnly) {
        return;
    }
    auto* editor = new SatinAlmaEditor(m_state, request);
    const QPointer<QWidget> self(this);
    connect(editor, &SatinAlmaEditor::saved, this, [this, self] {
        if (isStillShown(self)) {
            load();
        }
    });
    PageStack::pushOver(this, editor);
}

void SatinAlmaScreen::deleteTalep(qint64 id)
{
    if (m_readOnly) {
        return;
    }
    UndoableDeletion::removeOne<SatinAlmaTalebi>(
        this, m_model, id, kRequestUndoPrefix + QString::number(id), &deleteStoredRequest,
        QStringLiteral("Talep silindi"));
}

void SatinAlmaScreen::bulkDelete()
{
    const QSet<qint64> ids = m_selection->selected();
    m_selection->setActive(false);
    UndoableDeletion::removeMany<SatinAlmaTalebi>(
        this, m_model, ids, kRequestUndoPrefix, &deleteStoredRequest,
        [](int n) -> QString { return QString::number(n) + QStringLiteral(" talep silindi"); });
}

QCoro::Task<> SatinAlmaScreen::showComparison()
{
    if (!m_compares) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    // Every loaded request, whatever the filter shows.
    const QList<MalzemeFiyatlari> table = SatinAlmaKarsilastirmaService::compare(m_model->rows());
    QList<StokMalzeme> materials;
    try {
        materials = co_await SatinAlmaOperations::malzemeler();
    } catch (...) {
        if (self) {
            SnackBar::show(this, friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (!isStillShown(self)) {
        co_return;
    }
    auto* sheet = new SatinAlmaKarsilastirmaSheet(table, materials, m_state, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}
