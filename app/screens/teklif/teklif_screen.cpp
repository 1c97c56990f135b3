#include "screens/teklif/teklif_screen.h"

#include <QButtonGroup>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "operations/client_offers.h"
#include "operations/deferred_write.h"
#include "operations/teklif_operations.h"
#include "providers/app_state.h"
#include "screens/help/spotlight_target.h"
#include "screens/teklif/teklif_editor.h"
#include "screens/teklif/teklif_filter_proxy.h"
#include "screens/teklif/teklif_project_dialog.h"
#include "services/app_shortcut_registry.h"
#include "services/teklif_list.h"
#include "services/ui/print_service.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/empty_state.h"
#include "widgets/export_share.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_action_row.h"
#include "widgets/list_page_body.h"
#include "widgets/page_stack.h"
#include "widgets/progress_work.h"
#include "widgets/record_card_delegate.h"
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

constexpr int kChipRowHeight = 46;
// The chip id of "Tümü"; the status chips take their status index.
constexpr int kAllChip = kTeklifDurumuCount;

QPixmap badgeFor(TeklifDurumu status)
{
    return TilePainter::leadBadge(QStringLiteral("request_quote"), teklifDurumuColor(status));
}

}  // namespace

TeklifScreen::TeklifScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Teklifler"), parent),
      m_state(state),
      m_writable(ClientOffers::writable(QStringLiteral("teklif"))),
      m_exports(ClientOffers::offers(QStringLiteral("teklif.excelAktar")))
{
    setObjectName(QStringLiteral("teklifScreen"));
    for (int i = 0; i < kTeklifDurumuCount; ++i) {
        m_badges[i] = badgeFor(static_cast<TeklifDurumu>(i));
    }

    m_model = new RecordTableModel<Teklif>(
        {{QStringLiteral("Müşteri"),
          [this](const Teklif& t) {
              return TeklifList::cardTitle(m_state.employeeById(t.customerId));
          },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          [this](const Teklif& t) {
              return QVariant(
                  m_badges[std::clamp(static_cast<int>(t.status), 0, kTeklifDurumuCount - 1)]);
          }},
         {QStringLiteral("Tutar"),
          [](const Teklif& t) -> QString {
              return TurkishFormat::formatMoney(t.amount) + QStringLiteral(" · ") +
                     TurkishFormat::formatShortDate(QDateTime::fromMSecsSinceEpoch(t.date).date());
          }},
         {QString(), [](const Teklif&) { return QString(); }}},
        this);
    m_proxy = new TeklifFilterProxy(m_model, this);
    m_selection = new SelectionState(this);
    m_model->setSelection(m_selection);

    m_head = new SelectableListHead(
        this, body(), m_selection, QStringLiteral("Müşteri tekliflerini oluştur ve takip et"),
        {QStringLiteral("teklif"), TeklifList::sortLabels(), m_writable ? m_selection : nullptr},
        m_proxy, SelectableListHead::Shape::barUnderRow);
    connect(m_head->actions(), &ListActionRow::sortChosen, this,
            [this](int option) { m_proxy->setSortOption(option); });
    connect(m_head->actions(), &ListActionRow::exportRequested, this, [this] { exportCsv(); });
    connect(m_head->bar(), &SelectionBar::deleteRequested, this, &TeklifScreen::bulkDelete);

    m_body = new ListPageBody(
        this, QMargins(16, 4, 16, 0),
        {QStringLiteral("teklifError"), QStringLiteral("lock"), ListRead::Wording::withKind});
    body()->addWidget(m_body, 1);
    auto* chipScroll = new ChipScrollRow(kChipRowHeight, m_body->content());
    m_chips = new QButtonGroup(this);
    m_chips->setExclusive(true);
    for (int i = -1; i < kTeklifDurumuCount; ++i) {
        chipScroll->addChip(
            i < 0 ? QStringLiteral("Tümü") : teklifDurumuLabel(static_cast<TeklifDurumu>(i)),
            i < 0 ? QStringLiteral("teklifFilter_all") : QStringLiteral("teklifFilter_%1").arg(i),
            m_chips, i < 0 ? kAllChip : i);
    }
    chipScroll->finish();
    m_chips->button(kAllChip)->setChecked(true);
    connect(m_chips, &QButtonGroup::idClicked, this, [this](int id) {
        chooseStatus(id == kAllChip ? std::nullopt : std::optional(static_cast<TeklifDurumu>(id)));
    });
    m_body->column()->addWidget(chipScroll);

    QPushButton* first = nullptr;
    if (m_writable) {
        first = ListPageBody::firstButton(QStringLiteral("İlk teklifi ekle"),
                                          QStringLiteral("firstTeklifButton"));
        connect(first, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
    }
    auto* empty =
        new EmptyState(QStringLiteral("request_quote"), QStringLiteral("Kayıt yok"),
                       !m_writable ? QStringLiteral("Henüz kaydedilmiş teklif yok.")
                                   : QStringLiteral("\"Teklif Ekle\" ile bir müşteriye fiyat "
                                                    "teklifi oluşturabilirsin."),
                       first, m_body->results());
    empty->setObjectName(QStringLiteral("teklifEmpty"));
    m_list = new QListView(m_body->results());
    m_list->setObjectName(QStringLiteral("teklifList"));
    m_list->setModel(m_proxy);
    m_delegate = new RecordCardDelegate(m_list);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QListView::clicked, this, &TeklifScreen::activate);
    connect(m_delegate, &RecordCardDelegate::menuClicked, this, &TeklifScreen::openMenu);
    connect(m_list, &QListView::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (m_delegate->showsMenu()) {
            openMenu(m_list->indexAt(pos), m_list->viewport()->mapToGlobal(pos));
        }
    });
    m_body->setResults(m_list, empty);

    m_fab = m_body->addFab(QStringLiteral("Teklif Ekle"), QStringLiteral("teklif-add-fab"));
    SpotlightTarget::mark(m_fab, m_fab->objectName());
    connect(m_fab, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
    if (m_writable) {
        AppShortcutRegistry::registerAddNew(this, [this] { edit(std::nullopt); });
    }

    ListPageBody::refreshOn(m_proxy, this, [this] { refresh(); });
    connect(m_selection, &SelectionState::changed, this, &TeklifScreen::refresh);
    // Names come from the persons at each paint: a changed person shows at once.
    connect(&m_state, &AppState::changed, m_list->viewport(), qOverload<>(&QWidget::update));
    refresh();
    QTimer::singleShot(0, this, [this] { load(); });
}

TeklifScreen::~TeklifScreen()
{
    if (m_writable) {
        AppShortcutRegistry::unregisterAddNew(this);
    }
}

bool TeklifScreen::isLoading() const
{
    return m_body->isLoading();
}

const QString& TeklifScreen::errorText() const
{
    return m_body->errorText();
}

QCoro::Task<> TeklifScreen::load()
{
    const bool shown = co_await m_body->read()->run(
        QPointer<QWidget>(this), TeklifOperations::teklifler(),
        [this](QList<Teklif> quotes) { m_model->setRows(std::move(quotes)); });
    if (shown) {
        refresh();
    }
}

void TeklifScreen::refresh()
{
    const bool selecting = m_selection->isActive();
    const bool visibleAny = m_proxy->rowCount() > 0;
    m_head->refresh(visibleAny);
    m_head->actions()->exportButton()->setVisible(m_exports && m_model->rowCount() > 0);
    m_fab->setVisible(m_writable && !selecting);
    m_delegate->setShowsMenu(m_writable && !selecting);
    m_list->viewport()->update();
    m_body->showResults(visibleAny);
    m_body->placeFab();
}

void TeklifScreen::chooseStatus(std::optional<TeklifDurumu> status)
{
    m_chips->button(status ? static_cast<int>(*status) : kAllChip)->setChecked(true);
    m_proxy->setStatusFilter(status);
    refresh();
}

void TeklifScreen::activate(const QModelIndex& index)
{
    const Teklif* quote = m_model->recordAt(index);
    if (!quote || !m_writable) {
        return;
    }
    if (m_selection->isActive()) {
        m_selection->toggle(quote->id.value_or(0));
        return;
    }
    edit(*quote);
}

void TeklifScreen::openMenu(const QModelIndex& index, const QPoint& globalPos)
{
    const Teklif* found = m_model->recordAt(index);
    if (!found) {
        return;
    }
    const Teklif quote = *found;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("teklifMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [menu](const QString& text, const char* name) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    connect(add(QStringLiteral("Düzenle"), "teklifEditAction"), &QAction::triggered, this,
            [this, quote] { edit(quote); });
    connect(add(QStringLiteral("PDF Olarak Aç"), "teklifPdfAction"), &QAction::triggered, this,
            [this, quote] { exportPdf(quote); });
    if (!quote.projectId) {
        connect(add(QStringLiteral("Projeye Dönüştür"), "teklifConvertAction"), &QAction::triggered,
                this, [this, quote] { convertToProject(quote); });
    }
    connect(add(QStringLiteral("Sil"), "teklifDeleteAction"), &QAction::triggered, this,
            [this, quote] { deleteQuote(quote.id.value_or(0)); });
    menu->popup(globalPos);
}

void TeklifScreen::edit(const std::optional<Teklif>& quote)
{
    PageStack* stack = PageStack::of(this);
    if (!stack || !m_writable) {
        return;
    }
    auto* editor = new TeklifEditor(m_state, quote);
    const QPointer<QWidget> self(this);
    connect(editor, &TeklifEditor::saved, this, [this, self] {
        if (isStillShown(self)) {
            load();
        }
    });
    stack->push(editor);
}

void TeklifScreen::deleteQuote(qint64 id)
{
    UndoableDeletion::removeOne<Teklif>(
        this, m_model, id, QStringLiteral("teklif_") + QString::number(id),
        &TeklifScreen::deleteStored, QStringLiteral("Teklif silindi"));
}

void TeklifScreen::bulkDelete()
{
    const QSet<qint64> ids = m_selection->selected();
    m_selection->setActive(false);
    UndoableDeletion::removeMany<Teklif>(this, m_model, ids, QStringLiteral("teklif_"),
                                         &TeklifScreen::deleteStored, [](int count) -> QString {
                                             return QString::number(count) +
                                                    QStringLiteral(" teklif silindi");
                                         });
}

void TeklifScreen::deleteStored(const Teklif& quote)
{
    DeferredWrite::run(TeklifOperations::deleteTeklif(quote.id.value_or(0)),
                       QStringLiteral("Teklif silinemedi"));
}

QCoro::Task<QString> TeklifScreen::exportCsv()
{
    QHash<qint64, QString> names;
    for (const Employee& person : m_state.employees()) {
        names.insert(person.id.value_or(0), person.fullName);
    }
    return shareCsv(this, TeklifList::kCsvName, TeklifList::csvHeaders(),
                    TeklifList::csvRows(m_model->rows(), names), QStringLiteral("Teklifler"));
}

QCoro::Task<> TeklifScreen::exportPdf(Teklif quote)
{
    const QString customer = TeklifList::pdfCustomer(m_state.employeeById(quote.customerId));
    const std::optional<QByteArray> pdf = co_await awaitWithProgress(
        this, QStringLiteral("PDF hazırlanıyor..."), QStringLiteral("PDF oluşturulamadı: "),
        TeklifOperations::pdf(quote, customer));
    if (!pdf) {
        co_return;
    }
    try {
        PrintService::layoutPdf(*pdf);
    } catch (...) {
        SnackBar::show(
            this, QStringLiteral("PDF oluşturulamadı: ") + friendlyError(std::current_exception()));
    }
}

QCoro::Task<> TeklifScreen::convertToProject(Teklif quote)
{
    const QPointer<QWidget> self(this);
    QString name;
    {
        TeklifProjectDialog dialog(
            TeklifList::proposedProjectName(m_state.employeeById(quote.customerId)), this);
        if (dialog.exec() != QDialog::Accepted) {
            co_return;
        }
        name = dialog.projectName();
    }
    if (name.isEmpty() || !isStillShown(self)) {
        co_return;
    }
    try {
        co_await TeklifOperations::convertToProject(quote, name);
    } catch (...) {
        if (self) {
            SnackBar::show(this, friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (self) {
        load();
    }
}
