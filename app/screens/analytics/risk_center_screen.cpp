/*
 * Shows the risk items as a list and opens the screen that belongs to a clicked one. The
 * constructor builds the list and its empty page, hands both to the ReportFrame and starts it with
 * load(). load() reads the items through the frame and passes them to showItems, which fills the
 * model. A click goes through open() to pageFor, which picks the page by category, and the page is
 * pushed so that load() runs again afterwards.
 */
#include "screens/analytics/risk_center_screen.h"

#include <QVBoxLayout>

#include "operations/analytics_operations.h"
#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "screens/analytics/analytics_navigation.h"
#include "screens/analytics/risk_list_delegate.h"
#include "screens/analytics/risk_list_model.h"
#include "screens/cari/cari_screen.h"
#include "screens/filo/vehicle_screen.h"
#include "screens/personal_docs/employee_docs_screen.h"
#include "screens/projects/project_screen.h"
#include "screens/stock/stok_screen.h"
#include "screens/taseron/taseron_screen.h"
#include "screens/zimmet/zimmet_screen.h"
#include "widgets/empty_state.h"
#include "widgets/push_then_reload.h"
#include "widgets/record_list_view.h"
#include "widgets/report_frame.h"
#include "widgets/scroll_keeper.h"
#include "widgets/edge_layout.h"

namespace {

constexpr int kEmptyTop = 80;

// Gives a pointer into the item's own variant, or null when it holds another type, so the result
// must not outlive the item.
template <class Record>
const Record* sourceAs(const RiskItem& item)
{
    return std::get_if<Record>(&item.source);
}

}  // namespace

RiskCenterScreen::RiskCenterScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Risk Merkezi"), parent), m_state(state)
{
    setObjectName(QStringLiteral("riskCenterScreen"));
    m_frame = new ReportFrame({.name = QStringLiteral("risk")}, this);
    body()->addLayout(m_frame->headRow(QStringLiteral("Tüm riskli kayıtları tek yerde gör")));
    auto* emptyPage = new QWidget(m_frame);
    auto* emptyColumn = paddedColumn(emptyPage, {0, kEmptyTop, 0, 0});
    auto* empty = new EmptyState(
        QStringLiteral("verified"), QStringLiteral("Risk yok"),
        QStringLiteral("Şu an dikkat gerektiren belge, cari, çek/senet, araç, stok, zimmet, izin, "
                       "performans, sözleşme, taşeron ya da satın alma kaydı görünmüyor."),
        nullptr, emptyPage, QStringLiteral("riskEmpty"));
    emptyColumn->addWidget(empty);
    emptyColumn->addStretch();

    m_model = new RiskListModel(this);
    m_list = new RecordListView(m_frame);
    m_list->setObjectName(QStringLiteral("riskList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new RiskListDelegate(m_list));
    m_list->viewport()->setAutoFillBackground(false);
    // A row for which the model returns no item is left alone when clicked.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const RiskItem* item = m_model->itemAt(index.row())) {
            open(*item);
        }
    });
    m_frame->setContent(m_list, emptyPage, {});
    body()->addWidget(m_frame, 1);
    connect(m_frame, &ReportFrame::loaded, this, &RiskCenterScreen::loaded);
    // The frame gets a callable rather than a task, so it can call load() itself when it needs to.
    m_frame->start([this] { return load(); });
    // A write made while the page is in view reads it again; one made from a page opened over
    // it is read on the return.
    m_frame->reloadOnChanges({}, true);
}

// The first callable produces the read, the second takes the finished list and moves it on to
// showItems.
QCoro::Task<> RiskCenterScreen::load()
{
    co_await m_frame->read<QList<RiskItem>>(
        [this] { return AnalyticsOperations::risks(m_state); },
        [this](QList<RiskItem> items) { showItems(std::move(items)); });
}

// The model is filled inside keepScrollThrough and its rows are checked only after that, so
// showFigures is told about the new list. m_loading is cleared here and never set again, so a
// later refresh does not make isLoading() true.
void RiskCenterScreen::showItems(QList<RiskItem> items)
{
    m_loading = false;
    // A refresh keeps the reader where they were.
    keepScrollThrough(m_list, [this, &items] { m_model->setItems(items); });
    m_frame->showFigures(!m_model->rows().isEmpty());
}

// Returns a new page without a parent, or null when the item cannot be opened; the caller has to
// take the page over. Conditions are tested before a page is constructed, so a refusal leaves
// nothing to delete.
QWidget* RiskCenterScreen::pageFor(const RiskItem& item)
{
    const Employee* person = sourceAs<Employee>(item);
    switch (item.category) {
    case RiskCategory::belge:
        return person ? new EmployeeDocsScreen(m_state, *person) : nullptr;
    case RiskCategory::cari:
        // Needs both the person and the offer: an item without an Employee source opens nothing
        // even where the feature is offered.
        return person && ClientOffers::offers(QStringLiteral("cari.hesap"))
                   ? new CariScreen(*person, &m_state)
                   : nullptr;
    case RiskCategory::ceksenet:
        return AnalyticsNavigation::destinationPage(QStringLiteral("ceksenet"), m_state);
    case RiskCategory::arac:
        if (const Vehicle* vehicle = sourceAs<Vehicle>(item)) {
            return new VehicleScreen(m_state, *vehicle);
        }
        return nullptr;
    case RiskCategory::stok:
        if (const StokMalzeme* material = sourceAs<StokMalzeme>(item)) {
            return new StokScreen(*material, false);
        }
        return nullptr;
    // A worker's items and a firm's crew open by person; the leave and review lines open the
    // area's page.
    case RiskCategory::zimmet:
        return person && ClientOffers::offers(QStringLiteral("zimmet")) ? new ZimmetScreen(*person)
                                                                        : nullptr;
    // The person only decides whether the line opens; the destination page is not told who it was.
    // The performans case works the same way.
    case RiskCategory::izin:
        return person ? AnalyticsNavigation::destinationPage(QStringLiteral("izin"), m_state)
                      : nullptr;
    case RiskCategory::performans:
        return person ? AnalyticsNavigation::destinationPage(QStringLiteral("performans"), m_state)
                      : nullptr;
    case RiskCategory::taseron:
        return person && ClientOffers::offers(QStringLiteral("taseron"))
                   ? new TaseronScreen(*person, &m_state)
                   : nullptr;
    case RiskCategory::sozlesme:
        return AnalyticsNavigation::destinationPage(QStringLiteral("sozlesme"), m_state);
    case RiskCategory::satinalma:
        return AnalyticsNavigation::destinationPage(QStringLiteral("satinalma"), m_state);
    case RiskCategory::proje:
        if (const Project* project = sourceAs<Project>(item)) {
            return new ProjectScreen(m_state, *project);
        }
        return nullptr;
    }
    // Reached only by a value outside the cases above. With no default label, compilers can warn
    // when a new category is left out of the switch.
    return nullptr;
}

bool RiskCenterScreen::open(const RiskItem& item)
{
    // The item is read only here, before the push, so a later reload may replace the model's rows
    // without harm to this call.
    QWidget* page = pageFor(item);
    if (!page) {
        return false;
    }
    // The task returned by load() is dropped on purpose: a QCoro task starts running when called
    // and needs no await to make progress.
    pushThenReload(this, page, [this] { load(); });
    return true;
}
