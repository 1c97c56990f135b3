#include "screens/onay/onay_talepleri_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "operations/client_offers.h"
#include "operations/data_changes.h"
#include "providers/app_state.h"
#include "screens/onay/new_onay_talebi_dialog.h"
#include "screens/onay/onay_decision_dialog.h"
#include "screens/onay/onay_talebi_card_delegate.h"
#include "screens/onay/onay_talebi_texts.h"
#include "services/app_shortcut_registry.h"
#include "utils/friendly_error.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/loading_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"

namespace {

const QString kOnayTable = QStringLiteral("onay_talepleri");
constexpr int kOnayChipRowHeight = 46;

struct OnayChip {
    QString key;
    QString text;
};

const QList<OnayChip>& onayChips()
{
    static const QList<OnayChip> chips{
        {OnayTalebiTexts::kAll, QStringLiteral("Tümü")},
        {OnayTalebiTexts::kPending, QStringLiteral("Bekleyen")},
        {OnayTalebiTexts::kApproved, QStringLiteral("Onaylanan")},
        {OnayTalebiTexts::kRejected, QStringLiteral("Reddedilen")},
    };
    return chips;
}

}  // namespace

OnayTalepleriScreen::OnayTalepleriScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Onay Talepleri"), parent),
      m_state(state),
      m_viewer(ApprovalOperations::viewer()),
      m_filter(OnayTalebiTexts::kAll)
{
    setObjectName(QStringLiteral("onayTalepleriScreen"));
    body()->addWidget(
        moduleSubtitleBar(QStringLiteral("Avans, harcama ve izin taleplerini onayla"), this));

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    m_content = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 4, 16, FloatingActionButton::kHeight + 24);

    auto* chipScroll = new ChipScrollRow(kOnayChipRowHeight, m_content);
    m_chips = new QButtonGroup(this);
    m_chips->setExclusive(true);
    for (int i = 0; i < onayChips().size(); ++i) {
        chipScroll->addChip(onayChips()[i].text, QStringLiteral("onayFilter_") + onayChips()[i].key,
                            m_chips, i);
    }
    chipScroll->finish();
    m_chips->button(0)->setChecked(true);
    connect(m_chips, &QButtonGroup::idClicked, this,
            [this](int id) { setFilterKey(onayChips().value(id).key); });
    column->addWidget(chipScroll);

    m_model = new RecordTableModel<OnayTalebi>(
        {{QStringLiteral("Talep"), [this](const OnayTalebi& talep) { return titleOf(talep); }},
         {QStringLiteral("Ayrıntı"),
          [this](const OnayTalebi& talep) {
              return OnayTalebiTexts::subtitle(talep, m_projectNames);
          }}},
        this);
    m_results = new QStackedWidget(m_content);
    m_list = new RecordListView(m_results);
    m_list->setObjectName(QStringLiteral("onayList"));
    m_list->setModel(m_model);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setItemDelegate(new OnayTalebiCardDelegate(
        [this](const QModelIndex& index) { return m_model->recordAt(index); }, m_list));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const OnayTalebi* talep = m_model->recordAt(index)) {
            openDecision(*talep);
        }
    });
    m_results->addWidget(m_list);
    m_empty = new EmptyState(
        QStringLiteral("approval"), QStringLiteral("Kayıt yok"),
        m_viewer.patron
            ? QStringLiteral("Çalışanların avans/harcama talepleri burada görünür.")
            : QStringLiteral("\"Yeni Talep\" ile avans ya da harcama talebi oluşturabilirsin."),
        nullptr, m_results);
    m_empty->setObjectName(QStringLiteral("onayEmpty"));
    m_results->addWidget(m_empty);
    column->addWidget(m_results, 1);
    m_body->addWidget(m_content);

    if (ClientOffers::offers(QStringLiteral("onay.yeniTalep"))) {
        m_fab = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Yeni Talep"), this);
        m_fab->setObjectName(QStringLiteral("onayNewFab"));
        connect(m_fab, &QPushButton::clicked, this, [this] { openNewRequest(); });
        AppShortcutRegistry::registerAddNew(this, [this] { openNewRequest(); });
    }

    // A decision books cash, advances and leave in one write; the requests' table names it.
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                if (!m_loading && tables.contains(kOnayTable)) {
                    QTimer::singleShot(0, this, [this] { load(); });
                }
            });
    // Names of persons arrive with AppState's loads.
    connect(&m_state, &AppState::changed, m_list->viewport(),
            [this] { m_list->viewport()->update(); });
    refresh();
    QTimer::singleShot(0, this, [this] { load(); });
}

OnayTalepleriScreen::~OnayTalepleriScreen()
{
    AppShortcutRegistry::unregisterAddNew(this);
}

QString OnayTalepleriScreen::titleOf(const OnayTalebi& talep) const
{
    const std::optional<Employee> person = m_state.employeeById(talep.employeeId);
    return OnayTalebiTexts::title(talep, person ? std::optional(person->fullName) : std::nullopt);
}

void OnayTalepleriScreen::setFilterKey(const QString& key)
{
    m_filter = key;
    for (int i = 0; i < onayChips().size(); ++i) {
        if (onayChips()[i].key == key) {
            m_chips->button(i)->setChecked(true);
        }
    }
    m_model->setRows(OnayTalebiTexts::filtered(m_requests, m_filter));
    refresh();
}

QCoro::Task<> OnayTalepleriScreen::load()
{
    const QPointer<QWidget> self(this);
    ApprovalOperations::Loaded loaded;
    std::exception_ptr failure;
    try {
        loaded = co_await ApprovalOperations::load();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    if (!failure) {
        m_loading = false;
        m_error.clear();
        m_body->clearFailure();
        m_requests = std::move(loaded.requests);
        m_books = std::move(loaded.books);
        m_projects = std::move(loaded.projects);
        m_projectNames.clear();
        for (const Project& project : m_projects) {
            if (project.id) {
                m_projectNames.insert(*project.id, project.name);
            }
        }
        m_model->setRows(OnayTalebiTexts::filtered(m_requests, m_filter));
    } else if (m_loading) {
        // Nothing to show yet: the reason takes the spinner's place.
        m_loading = false;
        m_error = friendlyError(failure);
        m_body->setFailure(m_error, QStringLiteral("cloud_off"), QStringLiteral("onayError"));
    } else {
        // The cards shown stay; the reason shows once.
        SnackBar::show(this, friendlyError(failure));
    }
    refresh();
}

void OnayTalepleriScreen::refresh()
{
    m_body->showState(m_loading, m_content);
    m_results->setCurrentWidget(m_model->rowCount() > 0 ? static_cast<QWidget*>(m_list) : m_empty);
    placeFab();
}

NewOnayTalebiDialog* OnayTalepleriScreen::openNewRequest()
{
    auto* dialog =
        new NewOnayTalebiDialog(m_state.employees(), m_projects, m_viewer.employeeId, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (const std::optional<OnayTalebi> talep = dialog->request()) {
            send(*talep);
        }
    });
    dialog->open();
    return dialog;
}

OnayDecisionDialog* OnayTalepleriScreen::openDecision(const OnayTalebi& talep)
{
    // Only the owner's view decides, and only what is still pending.
    if (!m_viewer.decides || !ClientOffers::writable(QStringLiteral("onay.karar")) ||
        !talep.isPending() || !talep.id) {
        return nullptr;
    }
    auto* dialog = new OnayDecisionDialog(talep, m_books, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        decide(dialog->request().id.value_or(0), dialog->decision(), dialog->bookId(),
               dialog->reason());
    });
    dialog->open();
    return dialog;
}

QCoro::Task<> OnayTalepleriScreen::send(OnayTalebi talep)
{
    const QPointer<QWidget> self(this);
    std::optional<QString> failure;
    try {
        co_await ApprovalOperations::file(std::move(talep));
    } catch (...) {
        failure = friendlyError(std::current_exception());
    }
    if (!isStillShown(self)) {
        co_return;
    }
    if (failure) {
        SnackBar::show(this, QStringLiteral("Talep gönderilemedi: ") + *failure);
        co_return;
    }
    co_await load();
}

QCoro::Task<> OnayTalepleriScreen::decide(qint64 id, OnayDurumu durum, std::optional<qint64> bookId,
                                          std::optional<QString> reason)
{
    const QPointer<QWidget> self(this);
    std::optional<QString> failure;
    try {
        co_await ApprovalOperations::decide(id, durum, bookId, std::move(reason));
    } catch (...) {
        failure = friendlyError(std::current_exception());
    }
    if (!isStillShown(self)) {
        co_return;
    }
    if (failure) {
        SnackBar::show(this, QStringLiteral("Hata: ") + *failure);
        co_return;
    }
    co_await load();
}

void OnayTalepleriScreen::resizeEvent(QResizeEvent* event)
{
    ShellPage::resizeEvent(event);
    placeFab();
}

void OnayTalepleriScreen::placeFab()
{
    if (m_fab) {
        m_fab->move(width() - m_fab->width() - 24, height() - m_fab->height() - 24);
        m_fab->raise();
    }
}
