#include "screens/filo/vehicles_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/client_offers.h"
#include "operations/data_changes.h"
#include "operations/deferred_write.h"
#include "operations/vehicle_operations.h"
#include "providers/app_state.h"
#include "screens/filo/vehicle_editor.h"
#include "screens/filo/vehicle_list_proxy.h"
#include "screens/filo/vehicle_screen.h"
#include "screens/filo/vehicle_tile_delegate.h"
#include "services/app_shortcut_registry.h"
#include "services/export_service.h"
#include "services/file_share_service.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/chip_scroll_row.h"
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
#include "widgets/snack_bar.h"
#include "widgets/undoable_deletion.h"

namespace {

constexpr int kVehicleChipRowHeight = 46;
constexpr int kAllKinds = -1;
// Free room under the last card, so that the floating button covers none.
constexpr int kRoomUnderList = 90;
const QString kVehicleUndoPrefix = QStringLiteral("vehicle_");
const QString kVehiclesTable = QStringLiteral("vehicles");

void deleteStoredVehicle(const Vehicle& vehicle)
{
    DeferredWrite::run(VehicleOperations::deleteVehicle(vehicle.id.value_or(0)),
                       QStringLiteral("Kayıt silinemedi"));
}

QString dayOrEmpty(const std::optional<qint64>& ms)
{
    return ms ? TurkishFormat::formatDateMs(*ms) : QString();
}

}  // namespace

VehiclesScreen::VehiclesScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Araç/Makine"), parent),
      m_state(state),
      m_drivers(ClientOffers::offers(QStringLiteral("filo.surucu")))
{
    setObjectName(QStringLiteral("vehiclesScreen"));
    m_selection = new SelectionState(this);

    auto* selectionBar = new SelectionBar(m_selection, this);
    body()->addWidget(selectionBar);
    m_actions = new QWidget(this);
    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 8, 0);
    actions->addWidget(
        moduleSubtitleBar(QStringLiteral("Araç ve makinelerin muayene/sigorta takibi"), this), 1);
    m_listActions = new ListActionRow({QStringLiteral("vehicle"), VehicleListProxy::sortLabels(),
                                       m_selection, true, QStringLiteral("grid_on")},
                                      m_actions);
    connect(m_listActions, &ListActionRow::sortChosen, this, &VehiclesScreen::chooseSort);
    connect(m_listActions, &ListActionRow::exportRequested, this, [this] { exportCsv(); });
    actions->addWidget(m_listActions);
    body()->addWidget(m_actions);

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    m_read = new ListRead(m_body, QStringLiteral("error_outline"), QStringLiteral("vehiclesError"));

    m_content = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 8, 16, kRoomUnderList);
    auto* chipScroll = new ChipScrollRow(kVehicleChipRowHeight, m_content);
    auto* chipGroup = new QButtonGroup(this);
    const auto addChip = [&](int key, const QString& label, const QString& name,
                             std::optional<VehicleType> type) {
        QPushButton* chip =
            chipScroll->addChip(label, QStringLiteral("vehicleTypeChip_") + name, chipGroup);
        m_chips.insert(key, chip);
        connect(chip, &QPushButton::clicked, this, [this, type] { chooseType(type); });
    };
    addChip(kAllKinds, QStringLiteral("Tümü"), QStringLiteral("all"), std::nullopt);
    for (const VehicleType type : {VehicleType::arac, VehicleType::makine}) {
        addChip(static_cast<int>(type), vehicleTypeLabel(type),
                QString::number(static_cast<int>(type)), type);
    }
    m_chips.value(kAllKinds)->setChecked(true);
    chipScroll->finish();
    column->addWidget(chipScroll);

    m_model = new RecordTableModel<Vehicle>(
        {{QStringLiteral("Ad"), [](const Vehicle& v) { return v.name; }},
         {QStringLiteral("Bilgi"), [this](const Vehicle& v) { return subtitleOf(v); }},
         {QStringLiteral("Tür"), [](const Vehicle& v) { return vehicleTypeLabel(v.type); }}},
        this);
    m_model->setSelection(m_selection);
    m_proxy = new VehicleListProxy(m_model, this);

    m_results = new QStackedWidget(m_content);
    m_list = new RecordListView(m_results);
    m_list->setObjectName(QStringLiteral("vehicleList"));
    m_list->setModel(m_proxy);
    m_list->setUniformItemSizes(true);
    m_list->setItemDelegate(new VehicleTileDelegate(
        [this](const QModelIndex& index) { return m_model->recordAt(index); }, m_selection,
        m_list));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        const Vehicle* vehicle = m_model->recordAt(index);
        if (!vehicle) {
            return;
        }
        if (m_selection->isActive()) {
            m_selection->toggle(vehicle->id.value_or(0));
        } else {
            openVehicle(*vehicle);
        }
    });
    m_list->addDeleteAction(QStringLiteral("vehicleRowDeleteAction"),
                            [this](const QModelIndex& index) {
                                if (const Vehicle* vehicle = m_model->recordAt(index)) {
                                    swipeDelete(vehicle->id.value_or(0));
                                }
                            });
    m_results->addWidget(m_list);

    auto* first = new QPushButton(MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18),
                                  QStringLiteral("İlk kaydı ekle"));
    first->setObjectName(QStringLiteral("firstVehicleButton"));
    first->setProperty("variant", QStringLiteral("filled"));
    connect(first, &QPushButton::clicked, this, &VehiclesScreen::openEditor);
    m_empty = new EmptyState(QStringLiteral("local_shipping"), QStringLiteral("Kayıt yok"),
                             QStringLiteral("\"Ekle\" ile bir araç/makine kaydı oluşturup "
                                            "muayene/sigorta takibi başlatabilirsin."),
                             first, m_results);
    m_empty->setObjectName(QStringLiteral("vehiclesEmpty"));
    m_results->addWidget(m_empty);
    column->addWidget(m_results, 1);
    m_body->addWidget(m_content);

    m_fab = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Ekle"), this);
    m_fab->setObjectName(QStringLiteral("filo-add-fab"));
    connect(m_fab, &QPushButton::clicked, this, &VehiclesScreen::openEditor);
    AppShortcutRegistry::registerAddNew(this, [this] {
        if (!m_selection->isActive()) {
            openEditor();
        }
    });

    connect(selectionBar, &SelectionBar::selectAllRequested, this, [this] {
        m_selection->clear();
        m_selection->selectAll(*m_proxy);
    });
    connect(selectionBar, &SelectionBar::deleteRequested, this, &VehiclesScreen::bulkDelete);
    connect(m_selection, &SelectionState::changed, this, &VehiclesScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &VehiclesScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &VehiclesScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &VehiclesScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &VehiclesScreen::refresh);
    // A renamed driver shows at once.
    connect(&m_state, &AppState::changed, m_list->viewport(),
            [this] { m_list->viewport()->update(); });
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                if (tables.contains(kVehiclesTable)) {
                    requestLoad();
                }
            });
    refresh();
    // Once the page is in place: a result for a page not yet shown would be dropped.
    requestLoad();
}

VehiclesScreen::~VehiclesScreen()
{
    AppShortcutRegistry::unregisterAddNew(this);
}

QString VehiclesScreen::driverName(const Vehicle& vehicle) const
{
    if (!m_drivers) {
        return {};
    }
    const std::optional<Employee> driver = m_state.employeeById(vehicle.assignedDriverId);
    return driver ? driver->fullName : QString();
}

QString VehiclesScreen::subtitleOf(const Vehicle& vehicle) const
{
    QStringList parts;
    for (const QString& part : {vehicle.brandModel, driverName(vehicle)}) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(QStringLiteral(" · "));
}

void VehiclesScreen::requestLoad()
{
    m_loadCall.request();
}

QCoro::Task<> VehiclesScreen::load()
{
    const bool shown = co_await m_read->run(
        QPointer<QWidget>(this), VehicleOperations::vehicles(),
        [this](QList<Vehicle> vehicles) { m_model->setRows(std::move(vehicles)); });
    if (shown) {
        refresh();
        emit loaded();
    }
}

void VehiclesScreen::refresh()
{
    m_read->showState(m_content);
    const bool selecting = m_selection->isActive();
    // The full list decides, not the filtered one.
    const bool anyLoaded = m_model->rowCount() > 0;
    m_actions->setVisible(!selecting);
    m_listActions->selectButton()->setEnabled(anyLoaded);
    m_listActions->exportButton()->setVisible(anyLoaded);
    m_fab->setVisible(!selecting);
    placeFab();
    const int key = m_proxy->typeFilter() ? static_cast<int>(*m_proxy->typeFilter()) : kAllKinds;
    m_chips.value(key)->setChecked(true);
    m_results->setCurrentWidget(m_proxy->rowCount() > 0 ? static_cast<QWidget*>(m_list) : m_empty);
    m_list->viewport()->update();
}

void VehiclesScreen::chooseType(std::optional<VehicleType> type)
{
    m_proxy->setTypeFilter(type);
    refresh();
}

void VehiclesScreen::chooseSort(int index)
{
    m_proxy->setSortIndex(index);
}

void VehiclesScreen::openEditor()
{
    auto* editor = new VehicleEditor(m_state, std::nullopt);
    connect(editor, &VehicleEditor::saved, this, [this] { requestLoad(); });
    PageStack::pushOver(this, editor);
}

void VehiclesScreen::openVehicle(const Vehicle& vehicle)
{
    auto* page = new VehicleScreen(m_state, vehicle);
    // Whatever happened there, the list reads again.
    connect(page, &QObject::destroyed, this, [this] { requestLoad(); });
    PageStack::pushOver(this, page);
}

void VehiclesScreen::swipeDelete(qint64 vehicleId)
{
    if (m_selection->isActive()) {
        return;
    }
    UndoableDeletion::removeOne<Vehicle>(this, m_model, vehicleId,
                                         kVehicleUndoPrefix + QString::number(vehicleId),
                                         &deleteStoredVehicle, QStringLiteral("Kayıt silindi"));
}

void VehiclesScreen::bulkDelete()
{
    const QSet<qint64> ids = m_selection->selected();
    m_selection->setActive(false);
    UndoableDeletion::removeMany<Vehicle>(
        this, m_model, ids, kVehicleUndoPrefix, &deleteStoredVehicle,
        [](int n) { return QStringLiteral("%1 kayıt silindi").arg(n); });
}

QList<QStringList> VehiclesScreen::csvRows() const
{
    QList<QStringList> rows;
    for (const Vehicle& vehicle : m_model->rows()) {
        rows.append({vehicle.name, vehicleTypeLabel(vehicle.type), vehicle.brandModel,
                     driverName(vehicle), dayOrEmpty(vehicle.inspectionExpiry),
                     dayOrEmpty(vehicle.insuranceExpiry)});
    }
    return rows;
}

QString VehiclesScreen::exportCsv()
{
    QString path;
    try {
        path = ExportService::buildGenericCsv(
            QStringLiteral("Orvanta_AracFilo"),
            {QStringLiteral("Ad"), QStringLiteral("Tür"), QStringLiteral("Marka/Model"),
             QStringLiteral("Sürücü"), QStringLiteral("Muayene"), QStringLiteral("Sigorta")},
            csvRows());
        FileShareService::shareFiles({path}, QStringLiteral("Araç/Makine"));
    } catch (...) {
        SnackBar::show(this, friendlyError(std::current_exception()));
        return {};
    }
    return path;
}

void VehiclesScreen::resizeEvent(QResizeEvent* event)
{
    ShellPage::resizeEvent(event);
    placeFab();
}

void VehiclesScreen::placeFab()
{
    m_fab->move(width() - m_fab->width() - 24, height() - m_fab->height() - 24);
    m_fab->raise();
}
