#include "screens/servis/servis_talepleri_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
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
#include "screens/servis/servis_style.h"
#include "screens/servis/servis_talebi_card_delegate.h"
#include "screens/servis/servis_talebi_card_model.h"
#include "screens/servis/servis_talebi_detail_screen.h"
#include "screens/servis/servis_talebi_editor.h"
#include "screens/servis/teknisyen_dagilim_screen.h"
#include "services/app_shortcut_registry.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"

namespace {

constexpr int kChipRowHeight = 46;
constexpr int kAllChip = -1;
constexpr int kCardsPerTurn = 200;

QToolButton* actionButton(const QString& icon, const QString& tip, const QString& name,
                          QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(MaterialIcons::icon(icon, parent->palette().text().color()));
    button->setToolTip(tip);
    return button;
}

}  // namespace

ServisTalepleriScreen::ServisTalepleriScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Teknik Servis"), parent),
      m_state(state),
      m_writable(ClientOffers::writable(QStringLiteral("teknikservis"))),
      m_officePage(ClientOffers::offers(QStringLiteral("teknikservis.talepSayfasi")))
{
    setObjectName(QStringLiteral("servisTalepleriScreen"));
    const AppThemeData& theme = AppTheme::current();

    auto* subtitleRow = new QHBoxLayout;
    subtitleRow->setContentsMargins(0, 0, 8, 0);
    subtitleRow->addWidget(
        moduleSubtitleBar(QStringLiteral("Servis taleplerini aç, teknisyen ata, faturala"), this),
        1);
    if (ClientOffers::offers(QStringLiteral("teknikservis.raporlar"))) {
        auto* distribution = actionButton(QStringLiteral("map"), QStringLiteral("Bugün Kim Nerede"),
                                          QStringLiteral("distributionButton"), this);
        connect(distribution, &QToolButton::clicked, this,
                [this] { PageStack::pushOver(this, new TeknisyenDagilimScreen(m_state)); });
        auto* revenue =
            actionButton(QStringLiteral("insights"), QStringLiteral("Servis Gelir Raporu"),
                         QStringLiteral("revenueReportButton"), this);
        connect(revenue, &QToolButton::clicked, this,
                [this] { PageStack::pushOver(this, new ServisKarlilikRaporuScreen); });
        subtitleRow->addWidget(distribution);
        subtitleRow->addWidget(revenue);
    }
    if (m_writable) {
        m_selectToggle = actionButton(QStringLiteral("checklist"), QStringLiteral("Toplu işlem"),
                                      QStringLiteral("selectionModeButton"), this);
        connect(m_selectToggle, &QToolButton::clicked, this,
                &ServisTalepleriScreen::toggleSelectionMode);
        subtitleRow->addWidget(m_selectToggle);
    }
    body()->addLayout(subtitleRow);

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);

    m_errorPage = new QWidget(m_body);
    auto* errorColumn = new QVBoxLayout(m_errorPage);
    errorColumn->addStretch();
    auto* lock = new QLabel(m_errorPage);
    lock->setPixmap(
        MaterialIcons::pixmap(QStringLiteral("lock"), theme.scheme.onSurfaceVariant, 56));
    errorColumn->addWidget(lock, 0, Qt::AlignHCenter);
    auto* errorTitle = new QLabel(QStringLiteral("Görüntülenemiyor"), m_errorPage);
    errorTitle->setFont(theme.titleMedium());
    errorColumn->addWidget(errorTitle, 0, Qt::AlignHCenter);
    m_errorText = new QLabel(m_errorPage);
    m_errorText->setObjectName(QStringLiteral("servisErrorText"));
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(m_errorText);
    errorColumn->addStretch();
    m_body->addWidget(m_errorPage);

    m_listPage = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_listPage);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    auto* chipScroll = new ChipScrollRow(kChipRowHeight, m_listPage);
    QWidget* chipRow = chipScroll->chipParent();
    m_chips = new QButtonGroup(this);
    m_chips->setExclusive(true);
    for (int key = kAllChip; key < kServisDurumuCount; ++key) {
        const bool all = key == kAllChip;
        auto* chip = new QPushButton(
            all ? QStringLiteral("Tümü") : servisDurumuLabel(ServisDurumu(key)), chipRow);
        chip->setObjectName(QStringLiteral("durumChip_") +
                            (all ? QStringLiteral("all") : servisDurumuName(ServisDurumu(key))));
        if (!all) {
            chip->setIcon(MaterialIcons::icon(ServisStyle::durumIcon(ServisDurumu(key)),
                                              ServisStyle::durumColor(ServisDurumu(key)), 18));
        }
        chip->setCheckable(true);
        chip->setProperty("variant", QStringLiteral("chip"));
        m_chips->addButton(chip);
        m_chipByDurum.insert(key, chip);
        chipScroll->row()->addWidget(chip);
        connect(chip, &QPushButton::clicked, this, [this, key, all] {
            chooseFilter(all ? std::nullopt : std::optional(ServisDurumu(key)));
        });
    }
    chipScroll->finish();
    column->addWidget(chipScroll);

    m_model = new ServisTalebiCardModel(this);
    m_results = new QStackedWidget(m_listPage);
    m_list = new QListView(m_results);
    m_list->setObjectName(QStringLiteral("servisList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ServisTalebiCardDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Twenty thousand requests are measured a batch per turn of the loop, the first at once.
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(kCardsPerTurn);
    connect(m_list, &QListView::clicked, this, &ServisTalepleriScreen::onCardClicked);
    m_results->addWidget(m_list);

    QPushButton* first = nullptr;
    if (m_writable) {
        first = new QPushButton(MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18),
                                QStringLiteral("İlk talebi aç"));
        first->setObjectName(QStringLiteral("firstRequestButton"));
        first->setProperty("variant", QStringLiteral("filled"));
        connect(first, &QPushButton::clicked, this, &ServisTalepleriScreen::openNew);
    }
    m_noRequests = new EmptyState(
        QStringLiteral("build_circle"), QStringLiteral("Henüz servis talebi yok"),
        QStringLiteral("\"Yeni Talep\" ile bir müşterinin arıza/servis talebini kaydedin."), first,
        m_results);
    m_noRequests->setObjectName(QStringLiteral("servisEmpty"));
    m_results->addWidget(m_noRequests);
    m_filterEmpty =
        new EmptyState(QStringLiteral("build_circle"), QStringLiteral("Bu durumda talep yok"),
                       QStringLiteral("Farklı bir filtre seçin."), nullptr, m_results);
    m_filterEmpty->setObjectName(QStringLiteral("servisFilterEmpty"));
    m_results->addWidget(m_filterEmpty);
    column->addWidget(m_results, 1);

    m_selectionBar = new QWidget(m_listPage);
    m_selectionBar->setObjectName(QStringLiteral("servisSelectionBar"));
    auto* bar = new QHBoxLayout(m_selectionBar);
    bar->setContentsMargins(0, 4, 0, 4);
    m_selectedCount = new QLabel(m_selectionBar);
    m_selectedCount->setObjectName(QStringLiteral("selectedCount"));
    bar->addWidget(m_selectedCount, 1);
    m_bulkAssign = new QPushButton(QStringLiteral("Teknisyene Ata"), m_selectionBar);
    m_bulkAssign->setObjectName(QStringLiteral("bulkAssignButton"));
    connect(m_bulkAssign, &QPushButton::clicked, this, [this] { bulkAssignTeknisyen(); });
    bar->addWidget(m_bulkAssign);
    m_bulkPriority = new QPushButton(QStringLiteral("Öncelik Değiştir"), m_selectionBar);
    m_bulkPriority->setObjectName(QStringLiteral("bulkPriorityButton"));
    connect(m_bulkPriority, &QPushButton::clicked, this, [this] { bulkChangeOncelik(); });
    bar->addWidget(m_bulkPriority);
    m_selectionBar->hide();
    column->addWidget(m_selectionBar);
    m_body->addWidget(m_listPage);

    if (m_writable) {
        m_fab = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Yeni Talep"), this);
        m_fab->setObjectName(QStringLiteral("servis-add-fab"));
        connect(m_fab, &QPushButton::clicked, this, &ServisTalepleriScreen::openNew);
        AppShortcutRegistry::registerAddNew(this, [this] {
            if (!m_selecting) {
                openNew();
            }
        });
    }

    m_chipByDurum.value(kAllChip)->setChecked(true);
    showBody();
    QTimer::singleShot(0, this, [this] { load(); });
}

ServisTalepleriScreen::~ServisTalepleriScreen()
{
    if (m_writable) {
        AppShortcutRegistry::unregisterAddNew(this);
    }
}

QCoro::Task<> ServisTalepleriScreen::load()
{
    const QPointer<QWidget> self(this);
    try {
        ServiceOperations::Board board = co_await ServiceOperations::board();
        if (!isStillShown(self)) {
            co_return;
        }
        QHash<qint64, QString> customers;
        for (const Employee& person : m_state.employees()) {
            if (person.id) {
                customers.insert(*person.id, person.fullName);
            }
        }
        m_model->setRequests(std::move(board.requests), std::move(customers),
                             std::move(board.equipmentNames));
        m_error.reset();
    } catch (...) {
        if (!isStillShown(self)) {
            co_return;
        }
        m_error = friendlyError(std::current_exception());
    }
    m_loading = false;
    showBody();
}

void ServisTalepleriScreen::showBody()
{
    if (m_loading) {
        m_body->showLoading();
        return;
    }
    if (m_error) {
        m_errorText->setText(*m_error);
        m_body->setCurrentWidget(m_errorPage);
        return;
    }
    m_body->setCurrentWidget(m_listPage);
    if (m_model->rowCount() > 0) {
        m_results->setCurrentWidget(m_list);
    } else {
        m_results->setCurrentWidget(m_model->requests().isEmpty() ? m_noRequests : m_filterEmpty);
    }
}

void ServisTalepleriScreen::chooseFilter(std::optional<ServisDurumu> filter)
{
    m_chipByDurum.value(filter ? int(*filter) : kAllChip)->setChecked(true);
    m_model->setFilter(filter);
    showBody();
}

void ServisTalepleriScreen::onCardClicked(const QModelIndex& index)
{
    const ServisTalebi* talep = m_model->requestAt(index.row());
    if (!talep) {
        return;
    }
    if (m_selecting) {
        toggleSelected(talep->id.value_or(0));
    } else {
        openDetail(*talep);
    }
}

void ServisTalepleriScreen::openDetail(const ServisTalebi& talep)
{
    QWidget* page = nullptr;
    if (m_officePage) {
        page = new ServisTalebiDetailScreen(m_state, talep.id.value_or(0));
    } else {
        page = new ServisGorevDetayScreen(talep, m_model->deviceText(talep),
                                          m_model->customerText(talep));
    }
    connect(page, &QObject::destroyed, this, [this] { load(); });
    PageStack::pushOver(this, page);
}

void ServisTalepleriScreen::openNew()
{
    if (!m_writable) {
        return;
    }
    auto* editor = new ServisTalebiEditor(std::nullopt, std::nullopt);
    connect(editor, &ServisTalebiEditor::saved, this, [this] { load(); });
    PageStack::pushOver(this, editor);
}

void ServisTalepleriScreen::toggleSelectionMode()
{
    m_selecting = !m_selecting;
    m_selected.clear();
    syncSelection();
}

void ServisTalepleriScreen::toggleSelected(qint64 id)
{
    if (!m_selected.removeOne(id)) {
        m_selected.append(id);
    }
    syncSelection();
}

void ServisTalepleriScreen::syncSelection()
{
    m_model->setSelection(m_selecting, m_selected);
    m_selectionBar->setVisible(m_selecting);
    m_selectedCount->setText(QString::number(m_selected.size()) + QStringLiteral(" seçili"));
    m_bulkAssign->setEnabled(!m_selected.isEmpty());
    m_bulkPriority->setEnabled(!m_selected.isEmpty());
    if (m_selectToggle) {
        const QColor color = palette().text().color();
        m_selectToggle->setIcon(MaterialIcons::icon(
            m_selecting ? QStringLiteral("close") : QStringLiteral("checklist"), color));
        m_selectToggle->setToolTip(m_selecting ? QStringLiteral("Seçimi iptal et")
                                               : QStringLiteral("Toplu işlem"));
    }
    if (m_fab) {
        m_fab->setVisible(!m_selecting);
    }
}

QCoro::Task<> ServisTalepleriScreen::bulkAssignTeknisyen()
{
    const QPointer<QWidget> self(this);
    const QList<Employee> people = m_state.employees();
    QStringList names;
    for (const Employee& person : people) {
        names.append(person.fullName);
    }
    const std::optional<int> chosen =
        ChoiceDialog::choose(this, QStringLiteral("Teknisyen seç"), names);
    if (!chosen || !isStillShown(self) || !people[*chosen].id) {
        co_return;
    }
    int assigned = 0;
    try {
        assigned = co_await ServiceOperations::assignTeknisyen(m_selected, *people[*chosen].id);
    } catch (...) {
        if (self) {
            SnackBar::show(this, friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    emit m_state.changed();
    co_await finishBulk(QString::number(assigned) + QStringLiteral(" talep teknisyene atandı."));
}

QCoro::Task<> ServisTalepleriScreen::bulkChangeOncelik()
{
    const QPointer<QWidget> self(this);
    const std::optional<int> chosen = ChoiceDialog::choose(
        this, QStringLiteral("Öncelik seç"), {QStringLiteral("Normal"), QStringLiteral("Acil")});
    if (!chosen || !isStillShown(self)) {
        co_return;
    }
    int count = 0;
    try {
        count = co_await ServiceOperations::changeOncelik(
            m_selected, *chosen == 1 ? ServisOnceligi::acil : ServisOnceligi::normal);
    } catch (...) {
        if (self) {
            SnackBar::show(this, friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    co_await finishBulk(QString::number(count) + QStringLiteral(" talebin önceliği güncellendi."));
}

QCoro::Task<> ServisTalepleriScreen::finishBulk(QString message)
{
    const QPointer<QWidget> self(this);
    m_selecting = false;
    m_selected.clear();
    syncSelection();
    co_await load();
    if (isStillShown(self)) {
        SnackBar::show(this, message);
    }
}

void ServisTalepleriScreen::resizeEvent(QResizeEvent* event)
{
    ShellPage::resizeEvent(event);
    placeFab();
}

void ServisTalepleriScreen::placeFab()
{
    if (m_fab) {
        m_fab->move(width() - m_fab->width() - 24, height() - m_fab->height() - 24);
        m_fab->raise();
    }
}
