#include "screens/cari/cari_list_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/cari_operations.h"
#include "operations/client_offers.h"
#include "operations/data_changes.h"
#include "providers/app_state.h"
#include "screens/cari/cari_balance_words.h"
#include "screens/cari/cari_list_delegate.h"
#include "screens/cari/cari_list_model.h"
#include "screens/cari/cari_quick_view.h"
#include "screens/cari/cari_screen.h"
#include "screens/cari/cari_yaslandirma_screen.h"
#include "screens/cari/data_import_screen.h"
#include "services/export_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/empty_state.h"
#include "widgets/export_share.h"
#include "widgets/loading_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/quick_view_split.h"
#include "widgets/sort_menu_button.h"
#include "widgets/still_shown.h"

namespace {

constexpr int kCariChipRowHeight = 46;
const QString kCariMovementsTable = QStringLiteral("cari_hareketleri");

QToolButton* actionButton(const QString& name, const QString& icon, const QString& tip,
                          QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setText(tip);
    button->setIcon(MaterialIcons::icon(icon, AppTheme::current().scheme.onSurface));
    return button;
}

}  // namespace

CariListScreen::CariListScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Cari Hesaplar"), parent), m_state(state)
{
    setObjectName(QStringLiteral("cariListScreen"));

    auto* actionsRow = new QWidget(this);
    auto* actions = new QHBoxLayout(actionsRow);
    actions->setContentsMargins(0, 0, 8, 0);
    actions->addWidget(
        moduleSubtitleBar(QStringLiteral("Müşteri ve tedarikçi borç/alacak takibi"), actionsRow),
        1);
    m_sort = new SortMenuButton(CariListProxy::sortLabels(), 0, actionsRow);
    m_sort->setObjectName(QStringLiteral("cariSortButton"));
    connect(m_sort, &SortMenuButton::optionSelected, this, &CariListScreen::chooseSort);
    actions->addWidget(m_sort);
    auto* aging = actionButton(QStringLiteral("cariAgingAction"), QStringLiteral("hourglass_empty"),
                               QStringLiteral("Yaşlandırma Raporu"), actionsRow);
    connect(aging, &QToolButton::clicked, this, &CariListScreen::openAging);
    aging->setVisible(ClientOffers::offers(QStringLiteral("cari.yaslandirma")));
    actions->addWidget(aging);
    auto* exportCsvButton =
        actionButton(QStringLiteral("cariExportAction"), QStringLiteral("table_chart"),
                     QStringLiteral("Excel'e Aktar"), actionsRow);
    connect(exportCsvButton, &QToolButton::clicked, this, [this] { exportCsv(); });
    actions->addWidget(exportCsvButton);
    auto* import = actionButton(QStringLiteral("cariImportAction"), QStringLiteral("upload_file"),
                                QStringLiteral("Dosyadan İçe Aktar"), actionsRow);
    connect(import, &QToolButton::clicked, this, &CariListScreen::openImport);
    import->setVisible(ClientOffers::offers(QStringLiteral("cari.iceAktar")));
    actions->addWidget(import);
    m_labelledActions = {aging, exportCsvButton, import};
    body()->addWidget(actionsRow);

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    m_content = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 8, 0, 0);

    auto* chipScroll = new ChipScrollRow(kCariChipRowHeight, m_content);
    auto* roles = new QButtonGroup(this);
    const auto addRoleChip = [&](const QString& role, const QString& label) {
        QPushButton* chip =
            chipScroll->addChip(label, QStringLiteral("cariRoleChip_") + role, roles);
        m_roleChips.insert(role, chip);
        connect(chip, &QPushButton::clicked, this, [this, role] { chooseRole(role); });
    };
    addRoleChip(QStringLiteral("tumu"), QStringLiteral("Tümü"));
    addRoleChip(QStringLiteral("musteri"), QStringLiteral("Müşteri"));
    addRoleChip(QStringLiteral("tedarikci"), QStringLiteral("Tedarikçi"));
    m_openOnlyChip = chipScroll->addChip(QStringLiteral("Yalnızca açık hesap"),
                                         QStringLiteral("cariOpenOnlyChip"));
    connect(m_openOnlyChip, &QPushButton::toggled, this, &CariListScreen::setOpenOnly);
    chipScroll->finish();
    column->addWidget(chipScroll);

    m_model = new CariListModel(this);
    m_proxy = new CariListProxy(m_model, this);
    m_results = new QStackedWidget(m_content);
    m_list = new RecordListView(m_results);
    m_list->setObjectName(QStringLiteral("cariList"));
    m_list->setModel(m_proxy);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setItemDelegate(new CariListDelegate([this] { return selectedId(); }, m_list));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        const QModelIndex source = m_proxy->mapToSource(index);
        if (source.isValid()) {
            tapPerson(m_model->at(source.row()));
        }
    });
    m_results->addWidget(m_list);
    m_empty = new EmptyState(
        QStringLiteral("account_balance_wallet"), QStringLiteral("Kayıt yok"),
        QStringLiteral("Kişiler sekmesinden müşteri/tedarikçi ekleyip cari hesap açabilirsin."),
        nullptr, m_results);
    m_empty->setObjectName(QStringLiteral("cariListEmpty"));
    m_results->addWidget(m_empty);

    m_split = new QuickViewSplit(this, column, m_results, 1);
    m_quickView = new CariQuickView(m_content);
    connect(m_quickView, &CariQuickView::closeRequested, this, &CariListScreen::clearSelection);
    connect(m_quickView, &CariQuickView::openRequested, this, &CariListScreen::openAccount);
    m_split->setPanel(m_quickView, [this](qint64 id) {
        const std::optional<Employee> person = m_model->personById(id);
        if (person) {
            m_quickView->setPerson(*person, m_model->balanceOf(id));
        }
        return person.has_value();
    });
    m_body->addWidget(m_content);

    m_roleChips.value(QStringLiteral("tumu"))->setChecked(true);
    connect(&m_state, &AppState::changed, this, &CariListScreen::takePersons);
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                if (tables.contains(kCariMovementsTable)) {
                    requestLoad();
                }
            });
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &CariListScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &CariListScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &CariListScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &CariListScreen::refresh);
    takePersons();
    // Once the page is in place: a result for a page not yet shown would be dropped.
    requestLoad();
}

bool CariListScreen::isWide() const
{
    return m_split->isWide();
}

std::optional<qint64> CariListScreen::selectedId() const
{
    return m_split->selected();
}

void CariListScreen::requestLoad()
{
    m_loadCall.request();
}

QCoro::Task<> CariListScreen::load()
{
    const QPointer<QWidget> self(this);
    QMap<qint64, double> balances;
    std::exception_ptr failure;
    try {
        balances = co_await CariOperations::balances();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    m_loading = false;
    if (failure) {
        // The list keeps what it had; the reason shows in its place.
        m_error = friendlyError(failure);
        m_body->setFailure(m_error, QStringLiteral("error_outline"),
                           QStringLiteral("cariListError"));
    } else {
        m_error.clear();
        m_body->clearFailure();
        m_model->setBalances(std::move(balances));
    }
    refresh();
    emit loaded();
}

void CariListScreen::takePersons()
{
    m_model->setPersons(m_state.employees());
    refresh();
}

void CariListScreen::refresh()
{
    m_body->showState(m_loading, m_content);
    m_roleChips.value(m_proxy->roleFilter())->setChecked(true);
    m_results->setCurrentWidget(m_proxy->rowCount() > 0 ? static_cast<QWidget*>(m_list) : m_empty);
    m_split->refresh();
    m_list->viewport()->update();
}

void CariListScreen::chooseRole(const QString& role)
{
    m_proxy->setRoleFilter(role);
    refresh();
}

void CariListScreen::setOpenOnly(bool openOnly)
{
    if (m_openOnlyChip->isChecked() != openOnly) {
        m_openOnlyChip->setChecked(openOnly);
        return;
    }
    m_proxy->setOpenOnly(openOnly);
    refresh();
}

void CariListScreen::chooseSort(int index)
{
    m_sort->setSelectedIndex(index);
    m_proxy->setSortIndex(index);
}

void CariListScreen::tapPerson(const Employee& person)
{
    if (!m_split->choose(person.id)) {
        openAccount(person);
        return;
    }
    refresh();
}

void CariListScreen::clearSelection()
{
    m_split->clear();
    refresh();
}

void CariListScreen::openAccount(const Employee& person)
{
    auto* page = new CariScreen(person, &m_state);
    // Whatever was recorded there, the balances are read again.
    connect(page, &QObject::destroyed, this, [this] { requestLoad(); });
    PageStack::pushOver(this, page);
}

void CariListScreen::openAging()
{
    PageStack::pushOver(this, new CariYaslandirmaScreen(m_state));
}

void CariListScreen::openImport()
{
    auto* page = new DataImportScreen(m_state);
    connect(page, &DataImportScreen::finished, this, [this](bool imported) {
        if (imported) {
            requestLoad();
        }
    });
    PageStack::pushOver(this, page);
}

QList<QStringList> CariListScreen::csvRows() const
{
    QList<QStringList> rows;
    for (const Employee& person : m_proxy->shown()) {
        rows.append({person.fullName, CariBalanceWords::csvRoleLabel(person.role),
                     ExportService::twoDecimals(m_model->balanceOf(person.id.value_or(0)))});
    }
    return rows;
}

QCoro::Task<QString> CariListScreen::exportCsv()
{
    return shareCsv(this, QStringLiteral("Orvanta_Cari"),
                    {QStringLiteral("Ad"), QStringLiteral("Rol"), QStringLiteral("Bakiye")},
                    csvRows(), QStringLiteral("Cari Hesaplar"));
}

void CariListScreen::resizeEvent(QResizeEvent* event)
{
    ShellPage::resizeEvent(event);
    // Wide enough, the actions say what they do; narrower, their tips do.
    const Qt::ToolButtonStyle style =
        width() >= kLabelledActionsFrom ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
    for (QToolButton* action : m_labelledActions) {
        action->setToolButtonStyle(style);
    }
    refresh();
}
