/*
 * Shows the service requests as cards that can be filtered by state, opened and changed in bulk.
 * load() reads the board into m_model, which holds the requests, the filter and the selection
 * marks, and showBody() then chooses between the list and two empty pages. m_selection holds the
 * marked ids, and each change of it passes through syncSelection() to the cards, the bulk bar and
 * the buttons. m_writable and m_officePage decide which controls are built and which detail page
 * opens. Detail pages, a saved editor and bulk changes all lead back to load().
 */
#include "screens/servis/servis_talepleri_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/client_offers.h"
#include "operations/service_operations.h"
#include "providers/app_state.h"
#include "screens/servis/choice_dialog.h"
#include "screens/servis/servis_gorev_detay_screen.h"
#include "screens/servis/servis_karlilik_raporu_screen.h"
#include "screens/servis/servis_talebi_card_delegate.h"
#include "screens/servis/servis_talebi_card_model.h"
#include "screens/servis/servis_talebi_detail_screen.h"
#include "screens/servis/servis_talebi_editor.h"
#include "screens/servis/teknisyen_dagilim_screen.h"
#include "services/app_shortcut_registry.h"
#include "theme/material_icons.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/edge_layout.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/hint_label.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/push_then_reload.h"
#include "widgets/record_list_view.h"
#include "widgets/selection_state.h"
#include "widgets/servis_style.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"

namespace {

constexpr int kChipRowHeight = 46;
// One below the first state, so a single loop can run from the "all" chip through the states, and
// the same key works in m_chipByDurum.
constexpr int kAllChip = -1;
constexpr int kCardsPerTurn = 200;

}  // namespace

ServisTalepleriScreen::ServisTalepleriScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Teknik Servis"), parent),
      m_state(state),
      m_writable(ClientOffers::writable(QStringLiteral("teknikservis"))),
      m_officePage(ClientOffers::offers(QStringLiteral("teknikservis.talepSayfasi"))),
      m_selection(new SelectionState(this))
{
    setObjectName(QStringLiteral("servisTalepleriScreen"));
    connect(m_selection, &SelectionState::changed, this, &ServisTalepleriScreen::syncSelection);

    QHBoxLayout* subtitleRow =
        moduleSubtitleRow(QStringLiteral("Servis taleplerini aç, teknisyen ata, faturala"), this);
    if (ClientOffers::offers(QStringLiteral("teknikservis.raporlar"))) {
        auto* distribution =
            headToolButton(QStringLiteral("distributionButton"), QStringLiteral("map"),
                           QStringLiteral("Bugün Kim Nerede"), this);
        connect(distribution, &QToolButton::clicked, this,
                [this] { PageStack::pushOver(this, new TeknisyenDagilimScreen(m_state)); });
        auto* revenue =
            headToolButton(QStringLiteral("revenueReportButton"), QStringLiteral("insights"),
                           QStringLiteral("Servis Gelir Raporu"), this);
        connect(revenue, &QToolButton::clicked, this,
                [this] { PageStack::pushOver(this, new ServisKarlilikRaporuScreen); });
        subtitleRow->addWidget(distribution);
        subtitleRow->addWidget(revenue);
    }
    // Without write access there is no selection button and, further down, no add button, so later
    // code has to test both pointers before using them.
    if (m_writable) {
        m_selectToggle =
            headToolButton(QStringLiteral("selectionModeButton"), QStringLiteral("checklist"),
                           QStringLiteral("Toplu işlem"), this);
        connect(m_selectToggle, &QToolButton::clicked, this,
                &ServisTalepleriScreen::toggleSelectionMode);
        subtitleRow->addWidget(m_selectToggle);
    }
    body()->addLayout(subtitleRow);

    m_body = new ListPageBody(this, {0, 8, 0, 0},
                              {QStringLiteral("servisErrorText"), QStringLiteral("lock"),
                               ListRead::Wording::sentence, QStringLiteral("Görüntülenemiyor")});
    // The head has no "Yenile": the failure's page reads again.
    m_body->read()->setRetry([this] { load(); });
    body()->addWidget(m_body, 1);
    QWidget* listPage = m_body->content();
    QVBoxLayout* column = m_body->column();
    column->setSpacing(8);
    auto* chipScroll = new ChipScrollRow(kChipRowHeight, listPage);
    auto* group = new QButtonGroup(this);
    // Runs from -1 over the state values, giving one chip more than there are states. The cast to
    // ServisDurumu is valid only for keys from 0 up, hence the test for the "all" chip before each
    // use.
    for (int key = kAllChip; key < kServisDurumuCount; ++key) {
        const bool all = key == kAllChip;
        QPushButton* chip = chipScroll->addChip(
            all ? QStringLiteral("Tümü") : servisDurumuLabel(ServisDurumu(key)),
            QStringLiteral("durumChip_") +
                (all ? QStringLiteral("all") : servisDurumuName(ServisDurumu(key))),
            group);
        if (!all) {
            chip->setIcon(MaterialIcons::icon(ServisStyle::durumIcon(ServisDurumu(key)),
                                              ServisStyle::durumColor(ServisDurumu(key)), 18));
        }
        m_chipByDurum.insert(key, chip);
        connect(chip, &QPushButton::clicked, this, [this, key, all] {
            chooseFilter(all ? std::nullopt : std::optional(ServisDurumu(key)));
        });
    }
    chipScroll->finish();
    column->addWidget(chipScroll);

    m_model = new ServisTalebiCardModel(this);
    // Customer names come from AppState and not from the board, so a change there has to reach the
    // cards without a new read of the requests.
    connect(&m_state, &AppState::changed, m_model, &ServisTalebiCardModel::renameCustomers);
    QWidget* results = m_body->results();
    auto* list = new RecordListView(results);
    list->setObjectName(QStringLiteral("servisList"));
    list->setModel(m_model);
    list->setItemDelegate(new ServisTalebiCardDelegate(list));
    // Twenty thousand requests are measured a batch per turn of the loop, the first at once.
    list->setLayoutMode(QListView::Batched);
    list->setBatchSize(kCardsPerTurn);
    connect(list, &QListView::clicked, this, &ServisTalepleriScreen::onCardClicked);

    // Stays null without write access, and the empty page then shows no button.
    QPushButton* first = nullptr;
    if (m_writable) {
        first = ListPageBody::firstButton(QStringLiteral("İlk talebi aç"),
                                          QStringLiteral("firstRequestButton"));
        connect(first, &QPushButton::clicked, this, &ServisTalepleriScreen::openNew);
    }
    // No request at all, or none in the chosen state.
    m_emptyPages = new QStackedWidget(results);
    m_noRequests = new EmptyState(
        QStringLiteral("build_circle"), QStringLiteral("Henüz servis talebi yok"),
        QStringLiteral("\"Yeni Talep\" ile bir müşterinin arıza/servis talebini kaydedin."), first,
        m_emptyPages, QStringLiteral("servisEmpty"));
    m_emptyPages->addWidget(m_noRequests);
    m_filterEmpty =
        new EmptyState(QStringLiteral("build_circle"), QStringLiteral("Bu durumda talep yok"),
                       QStringLiteral("Farklı bir filtre seçin."), nullptr, m_emptyPages,
                       QStringLiteral("servisFilterEmpty"));
    m_emptyPages->addWidget(m_filterEmpty);
    m_body->setResults(list, m_emptyPages);

    // Built even without write access, where nothing on the page opens it, so syncSelection() can
    // use the bar and its buttons without a null test.
    m_selectionBar = new QWidget(listPage);
    m_selectionBar->setObjectName(QStringLiteral("servisSelectionBar"));
    auto* bar = paddedRow(m_selectionBar, QMargins(0, 4, 0, 4));
    m_selectedCount = namedLabel(QStringLiteral("selectedCount"), m_selectionBar);
    bar->addWidget(m_selectedCount, 1);
    m_bulkAssign = namedButton(QStringLiteral("bulkAssignButton"), m_selectionBar,
                               QStringLiteral("Teknisyene Ata"));
    connect(m_bulkAssign, &QPushButton::clicked, this, [this] { bulkAssignTeknisyen(); });
    bar->addWidget(m_bulkAssign);
    m_bulkPriority = namedButton(QStringLiteral("bulkPriorityButton"), m_selectionBar,
                                 QStringLiteral("Öncelik Değiştir"));
    connect(m_bulkPriority, &QPushButton::clicked, this, [this] { bulkChangeOncelik(); });
    bar->addWidget(m_bulkPriority);
    m_selectionBar->hide();
    column->addWidget(m_selectionBar);

    if (m_writable) {
        m_fab = m_body->addFab(QStringLiteral("Yeni Talep"), QStringLiteral("servis-add-fab"));
        connect(m_fab, &QPushButton::clicked, this, &ServisTalepleriScreen::openNew);
        AppShortcutRegistry::registerAddNew(this, [this] {
            // The add button is hidden during a selection, and the shortcut follows the same rule.
            if (!isSelecting()) {
                openNew();
            }
        });
    }

    // Checking the chip from code emits no clicked signal, so the filter is not applied here; the
    // model starts with nothing to filter until load() has run.
    m_chipByDurum.value(kAllChip)->setChecked(true);
    m_body->showResults(false);
    QTimer::singleShot(0, this, [this] { load(); });
}

ServisTalepleriScreen::~ServisTalepleriScreen()
{
    // The registered callback captures `this`, so it has to go before the page does. The condition
    // is the one used for registering.
    if (m_writable) {
        AppShortcutRegistry::unregisterAddNew(this);
    }
}

bool ServisTalepleriScreen::isSelecting() const
{
    return m_selection->isActive();
}

// Reads all requests again and redraws the list. It is used for the first read, for the retry
// after a failure and after each change made from this page.
QCoro::Task<> ServisTalepleriScreen::load()
{
    const QPointer<QWidget> self(this);
    const bool shown = co_await m_body->read()->run(
        self, ServiceOperations::board(),
        std::function<void(ServiceOperations::Board)>([this](ServiceOperations::Board board) {
            // "Kişi okunamadı" while the persons are unread, not a customer called unknown.
            m_model->setRequests(
                std::move(board.requests),
                [this](qint64 id) { return m_state.personName(id, QStringLiteral("Müşteri")); },
                std::move(board.equipmentNames));
        }));
    // Without a result the model was not filled, and the page itself may be gone, so nothing of it
    // is touched.
    if (shown) {
        showBody();
    }
}

void ServisTalepleriScreen::showBody()
{
    // requests() holds all that was read, rowCount() only what passes the filter. With 12 requests
    // and none in the chosen state, the list is empty but the page shown is the one that suggests
    // another filter. The page is set first, so the right one is in place when the list gives way.
    m_emptyPages->setCurrentWidget(m_model->requests().isEmpty() ? m_noRequests : m_filterEmpty);
    m_body->showResults(m_model->rowCount() > 0);
}

// Works on the requests already held, without a new read. The chip is checked here too, so that a
// call from code leaves chips and list in agreement.
void ServisTalepleriScreen::chooseFilter(std::optional<ServisDurumu> filter)
{
    m_chipByDurum.value(filter ? int(*filter) : kAllChip)->setChecked(true);
    m_model->setFilter(filter);
    showBody();
}

void ServisTalepleriScreen::onCardClicked(const QModelIndex& index)
{
    // The row counts within the filtered list, so the request has to come from the model and not
    // from requests() by the same number.
    const ServisTalebi* talep = m_model->requestAt(index.row());
    if (!talep) {
        return;
    }
    if (isSelecting()) {
        m_selection->toggle(talep->id.value_or(0));
    } else {
        openDetail(*talep);
    }
}

void ServisTalepleriScreen::openDetail(const ServisTalebi& talep)
{
    QWidget* page = nullptr;
    // The office page gets only the id and reads the record itself; the other one is given the
    // request with the device and customer texts the card already shows.
    if (m_officePage) {
        page = new ServisTalebiDetailScreen(m_state, talep.id.value_or(0));
    } else {
        page = new ServisGorevDetayScreen(talep, m_model->deviceText(talep),
                                          m_model->customerText(talep));
    }
    // `talep` refers into the model's data, which load() replaces. The reload callback therefore
    // does not capture it.
    pushThenReload(this, page, [this] { load(); });
}

void ServisTalepleriScreen::openNew()
{
    if (!m_writable) {
        return;
    }
    auto* editor = new ServisTalebiEditor(std::nullopt, std::nullopt);
    // Tied to saved() and not to the page closing, so leaving the editor without saving costs no
    // read.
    connect(editor, &ServisTalebiEditor::saved, this, [this] { load(); });
    PageStack::pushOver(this, editor);
}

void ServisTalepleriScreen::toggleSelectionMode()
{
    m_selection->setActive(!isSelecting());
}

// Brings everything that depends on the selection in line with m_selection. It sets each part anew
// from the current state, so it may run any number of times and in any order of changes.
void ServisTalepleriScreen::syncSelection()
{
    const bool selecting = isSelecting();
    m_model->setSelection(selecting, m_selection->selected());
    m_selectionBar->setVisible(selecting);
    m_selectedCount->setText(QString::number(m_selection->count()) + QStringLiteral(" seçili"));
    // An empty selection leaves the bulk buttons disabled, so neither bulk change starts without
    // ids.
    m_bulkAssign->setEnabled(m_selection->count() > 0);
    m_bulkPriority->setEnabled(m_selection->count() > 0);
    if (m_selectToggle) {
        const QColor color = palette().text().color();
        m_selectToggle->setIcon(MaterialIcons::icon(
            selecting ? QStringLiteral("close") : QStringLiteral("checklist"), color));
        m_selectToggle->setToolTip(selecting ? QStringLiteral("Seçimi iptal et")
                                             : QStringLiteral("Toplu işlem"));
    }
    if (m_fab) {
        m_fab->setVisible(!selecting);
    }
}

QCoro::Task<> ServisTalepleriScreen::bulkAssignTeknisyen()
{
    const QPointer<QWidget> self(this);
    if (m_state.personsUnreadReason()) {
        // No one to offer because the persons could not be read, not because there are none.
        SnackBar::show(this, *m_state.personsUnread());
        co_return;
    }
    const std::optional<Employee> chosen =
        ChoiceDialog::chooseTechnician(this, m_state.employees());
    // A cancelled dialog ends here, and so does a person without an id, who could not be stored as
    // technician.
    if (!chosen || !chosen->id) {
        co_return;
    }
    const std::optional<int> assigned = co_await awaitStored(
        self, ServiceOperations::assignTeknisyen(m_selection->selected().values(), *chosen->id));
    // On a failed write the selection stays as it is, so the same requests can be tried again
    // without marking them anew.
    if (!assigned) {
        co_return;
    }
    // Tells the other listeners of AppState about the assignment; the reload in finishBulk()
    // covers only this page.
    emit m_state.changed();
    co_await finishBulk(QString::number(*assigned) + QStringLiteral(" talep teknisyene atandı."));
}

QCoro::Task<> ServisTalepleriScreen::bulkChangeOncelik()
{
    const QPointer<QWidget> self(this);
    // The answer is the position in the list below: 0 is "Normal" and 1 is "Acil". The comparison
    // with 1 further down depends on this order.
    const std::optional<int> chosen =
        askDialog<ChoiceDialog>(this, &ChoiceDialog::chosen, QStringLiteral("Öncelik seç"),
                                QStringList{QStringLiteral("Normal"), QStringLiteral("Acil")});
    // The page can be gone by the time the dialog closes, so it is tested before the selection is
    // read.
    if (!chosen || !isStillShown(self)) {
        co_return;
    }
    const std::optional<int> count = co_await awaitStored(
        self, ServiceOperations::changeOncelik(
                  m_selection->selected().values(),
                  *chosen == 1 ? ServisOnceligi::acil : ServisOnceligi::normal));
    if (!count) {
        co_return;
    }
    co_await finishBulk(QString::number(*count) + QStringLiteral(" talebin önceliği güncellendi."));
}

// Takes the message by value, so the text lives in the coroutine itself across the reload.
QCoro::Task<> ServisTalepleriScreen::finishBulk(QString message)
{
    const QPointer<QWidget> self(this);
    // The selection ends before the reload, so the new list appears without marks. The ids were
    // handed over and the message was composed before this point, so nothing still needs them.
    m_selection->setActive(false);
    co_await load();
    if (isStillShown(self)) {
        SnackBar::show(this, message);
    }
}
