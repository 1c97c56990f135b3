/*
 * Runs the current-accounts page: a filtered, sortable list of customers and suppliers with a
 * quick-view panel beside it. Two sources feed the model: persons come from AppState whenever it
 * signals a change, balances are read by load() through the frame. The constructor wires model,
 * proxy, frame, split and panel in that order, since each needs the ones before it, and calls
 * finish() last. Filter changes go to the proxy and then refresh the frame, while returning from
 * an account or a finished import asks for a new read.
 */
#include "screens/cari/cari_list_screen.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "operations/cari_operations.h"
#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "screens/cari/cari_balance_words.h"
#include "screens/cari/cari_list_delegate.h"
#include "screens/cari/cari_list_model.h"
#include "screens/cari/cari_quick_view.h"
#include "screens/cari/cari_screen.h"
#include "screens/cari/cari_yaslandirma_screen.h"
#include "screens/cari/data_import_screen.h"
#include "services/export_service.h"
#include "widgets/export_share.h"
#include "widgets/list_page_body.h"
#include "widgets/list_screen_frame.h"
#include "widgets/page_stack.h"
#include "widgets/push_then_reload.h"
#include "widgets/quick_view_split.h"
#include "widgets/sort_menu_button.h"

namespace {

// The chips: the three roles, then the open-only switch.
const QStringList kRoles{QStringLiteral("tumu"), QStringLiteral("musteri"),
                         QStringLiteral("tedarikci")};
// Follows the last index of kRoles, so role chips can use their key as the index of their role;
// another role would have to move this number up.
constexpr int kOpenOnlyChip = 3;

}  // namespace

CariListScreen::CariListScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Cari Hesaplar"), parent), m_state(state)
{
    setObjectName(QStringLiteral("cariListScreen"));
    m_model = new CariListModel(this);
    m_proxy = new CariListProxy(m_model, this);
    // Nothing here is deleted or selected in bulk: the head is the sort and the labelled actions.
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_proxy,
        {.subtitle = QStringLiteral("Müşteri ve tedarikçi borç/alacak takibi"),
         .name = QStringLiteral("cari"),
         .sortLabels = CariListProxy::sortLabels(),
         .selectable = false,
         .margins = {0, 8, 0, 0},
         .failure = {QStringLiteral("cariListError")},
         .tables = {QStringLiteral("cari_hareketleri")},
         .load = [this] { load(); },
         .listName = QStringLiteral("cariList"),
         .emptyIcon = QStringLiteral("account_balance_wallet"),
         .emptyText = QStringLiteral(
             "Kişiler sekmesinden müşteri/tedarikçi ekleyip cari hesap açabilirsin."),
         .emptyName = QStringLiteral("cariListEmpty")});
    connect(m_frame->actions(), &ListActionRow::sortChosen, this, &CariListScreen::chooseSort);
    auto* aging = m_frame->addLabelledButton(
        QStringLiteral("cariAgingAction"), QStringLiteral("hourglass_empty"),
        QStringLiteral("Yaşlandırma Raporu"), kLabelledActionsFrom);
    connect(aging, &QToolButton::clicked, this, &CariListScreen::openAging);
    // The button is always created and only hidden when the feature is not offered.
    aging->setVisible(ClientOffers::offers(QStringLiteral("cari.yaslandirma")));
    auto* exportCsvButton = m_frame->addLabelledButton(
        QStringLiteral("cariExportAction"), QStringLiteral("table_chart"),
        QStringLiteral("Excel'e Aktar"), kLabelledActionsFrom);
    connect(exportCsvButton, &QToolButton::clicked, this, [this] { exportCsv(); });
    auto* import = m_frame->addLabelledButton(
        QStringLiteral("cariImportAction"), QStringLiteral("upload_file"),
        QStringLiteral("Dosyadan İçe Aktar"), kLabelledActionsFrom);
    connect(import, &QToolButton::clicked, this, &CariListScreen::openImport);
    import->setVisible(ClientOffers::offers(QStringLiteral("cari.iceAktar")));

    // The keys 0 to 2 are positions in kRoles. The closing callback tells the frame which role
    // chip is current by finding the proxy's filter in that list.
    m_frame->addChips({{0, QStringLiteral("Tümü"), QStringLiteral("cariRoleChip_tumu")},
                       {1, QStringLiteral("Müşteri"), QStringLiteral("cariRoleChip_musteri")},
                       {2, QStringLiteral("Tedarikçi"), QStringLiteral("cariRoleChip_tedarikci")},
                       {kOpenOnlyChip, QStringLiteral("Yalnızca açık hesap"),
                        QStringLiteral("cariOpenOnlyChip"), true}},
                      [this] { return static_cast<int>(kRoles.indexOf(m_proxy->roleFilter())); });
    connect(m_frame, &ListScreenFrame::chipChosen, this,
            [this](int key) { chooseRole(kRoles.value(key)); });
    // The open-only chip is a switch independent of the role, so it is connected through toggled
    // and not through chipChosen.
    connect(m_frame->chip(kOpenOnlyChip), &QPushButton::toggled, this,
            &CariListScreen::setOpenOnly);

    RecordListView* list = m_frame->list();
    // The delegate asks for the selection when it paints, so m_split, created a few lines below,
    // only has to exist by the first paint.
    list->setItemDelegate(new CariListDelegate([this] { return selectedId(); }, list));
    m_frame->opensWith<Employee>([this](const Employee& person) { tapPerson(person); });

    m_split = new QuickViewSplit(this, m_frame, 1);
    m_quickView = new CariQuickView(m_frame->body()->content());
    connect(m_quickView, &CariQuickView::closeRequested, this, &CariListScreen::clearSelection);
    connect(m_quickView, &CariQuickView::openRequested, this, &CariListScreen::openAccount);
    // Fills the panel for the given id and reports whether that person is still in the model; for
    // an id that has gone the panel is left untouched and the answer is false.
    m_split->setPanel(m_quickView, [this](qint64 id) {
        const std::optional<Employee> person = m_model->personById(id);
        if (person) {
            m_quickView->setPerson(*person, m_model->balanceOf(id));
        }
        return person.has_value();
    });
    // Runs after each refresh of the frame, so that a failure to read the persons can be put on
    // the page or taken off it.
    connect(m_frame, &ListScreenFrame::refreshed, this, &CariListScreen::showPersonsFailure);

    connect(&m_state, &AppState::changed, this, &CariListScreen::takePersons);
    // AppState may already hold persons, and its signal tells only of later changes, so they are
    // taken once by hand.
    takePersons();
    m_frame->finish();
}

bool CariListScreen::isLoading() const
{
    return m_frame->isLoading();
}

bool CariListScreen::isWide() const
{
    return m_split->isWide();
}

// Requires m_split, so it must not be called before the constructor has created it.
std::optional<qint64> CariListScreen::selectedId() const
{
    return m_split->selected();
}

// The frame runs this as its load callback, so requestLoad() is the way to trigger it. Only the
// balances are read here; the persons have their own path through AppState.
QCoro::Task<> CariListScreen::load()
{
    // A failure keeps the list as it was; the reason shows in its place.
    co_await m_frame->read<QMap<qint64, double>>(
        CariOperations::balances(),
        [this](QMap<qint64, double> balances) { m_model->setBalances(std::move(balances)); });
}

void CariListScreen::takePersons()
{
    // Hands over all employees; the model itself keeps only the traders.
    m_model->setPersons(m_state.employees());
}

// Settles what the page shows when the persons could not be read. The cases are tried in order: a
// balance error stays, an unread persons list shows its reason with a retry, a retry under way
// shows the spinner, and a failure that no longer holds is cleared.
void CariListScreen::showPersonsFailure()
{
    ListPageBody* body = m_frame->body();
    // A failed read of the balances keeps its own page.
    if (!body->errorText().isEmpty()) {
        return;
    }
    if (m_state.personsUnreadReason()) {
        body->failWithRetry(*m_state.error(), QStringLiteral("cariListError"),
                            [this] { readPersonsAgain(); });
    } else if (body->hasFailed() && m_state.isLoading() && m_state.hasNoEmployees()) {
        // Read again after the failure: the spinner until the persons come, not "Kayıt yok".
        body->showLoading();
        // Returns before showResults, which would otherwise put the list or its empty page in the
        // spinner's place.
        return;
    } else if (body->hasFailed()) {
        body->clearFailure();
    } else {
        // Nothing failed and nothing is left to clear, so the page stays as the frame set it.
        return;
    }
    // Judged by the proxy's rows, so a filter that hides everybody counts as no results.
    body->showResults(m_proxy->rowCount() > 0);
}

QCoro::Task<> CariListScreen::readPersonsAgain()
{
    // The page may be closed while the read is awaited; the pointer then turns null and the
    // members are not touched.
    const QPointer<QWidget> self(this);
    co_await m_state.load();
    if (self) {
        // Once the persons have been read, the balances are read too, which also brings the page
        // state up to date.
        m_frame->requestLoad();
    }
}

void CariListScreen::chooseRole(const QString& role)
{
    m_proxy->setRoleFilter(role);
    // The proxy has filtered again by now, so the frame refreshes from the new set of rows.
    m_frame->refresh();
}

void CariListScreen::setOpenOnly(bool openOnly)
{
    QPushButton* chip = m_frame->chip(kOpenOnlyChip);
    // When called from code with the chip still off, setOpenOnly(true) only checks the chip; its
    // toggled signal calls this method again, and that second call, finding both equal, sets the
    // filter. The filter is thus applied once and the chip always agrees with it.
    if (chip->isChecked() != openOnly) {
        chip->setChecked(openOnly);
        return;
    }
    m_proxy->setOpenOnly(openOnly);
    m_frame->refresh();
}

void CariListScreen::chooseSort(int index)
{
    // Keeps the button's menu in step when the order is set from code and not through the menu.
    m_frame->actions()->sortButton()->setSelectedIndex(index);
    m_proxy->setSortIndex(index);
}

void CariListScreen::tapPerson(const Employee& person)
{
    // When the split does not take the selection, the account opens as a page of its own.
    if (!m_split->choose(person.id)) {
        openAccount(person);
    }
}

void CariListScreen::clearSelection()
{
    m_split->clear();
}

void CariListScreen::openAccount(const Employee& person)
{
    // The page gets its own copy or reference of the person as CariScreen takes it, and shares
    // this screen's AppState, which must outlive it.
    auto* page = new CariScreen(person, &m_state);
    // Whatever was recorded there, the balances are read again.
    pushThenReload(this, page, [this] { m_frame->requestLoad(); });
}

void CariListScreen::openAging()
{
    PageStack::pushOver(this, new CariYaslandirmaScreen(m_state));
}

void CariListScreen::openImport()
{
    auto* page = new DataImportScreen(m_state);
    connect(page, &DataImportScreen::finished, this, [this](bool imported) {
        // Leaving the import without importing changes no balances, so nothing is read again.
        if (imported) {
            m_frame->requestLoad();
        }
    });
    PageStack::pushOver(this, page);
}

QList<QStringList> CariListScreen::csvRows() const
{
    QList<QStringList> rows;
    // Goes through the proxy, so the export holds just the rows that pass the current filters.
    for (const Employee& person : m_proxy->shown()) {
        // The balance keeps its sign here, unlike the list's texts: an overpaid account of 50 is
        // exported as a negative number. The three cells must stay in the order of the headers in
        // exportCsv.
        rows.append({person.fullName, CariBalanceWords::csvRoleLabel(person.role),
                     ExportService::twoDecimals(m_model->balanceOf(person.id.value_or(0)))});
    }
    return rows;
}

QCoro::Task<QString> CariListScreen::exportCsv()
{
    // The rows are gathered at the time of the call, so changing a filter while the file is being
    // saved does not alter its content.
    return saveCsv(this, QStringLiteral("Orvanta_Cari"),
                   {QStringLiteral("Ad"), QStringLiteral("Rol"), QStringLiteral("Bakiye")},
                   csvRows(), QStringLiteral("Cari Hesaplar"));
}
