#include "screens/filo/vehicles_screen.h"

#include <QButtonGroup>
#include <QPointer>
#include <QPushButton>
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
#include "utils/turkish_format.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/empty_state.h"
#include "widgets/export_share.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_action_row.h"
#include "widgets/list_page_body.h"
#include "widgets/page_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/selectable_list_head.h"
#include "widgets/selection_bar.h"
#include "widgets/selection_state.h"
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
    m_model = new RecordTableModel<Vehicle>(
        {{QStringLiteral("Ad"), [](const Vehicle& v) { return v.name; }},
         {QStringLiteral("Bilgi"), [this](const Vehicle& v) { return subtitleOf(v); }},
         {QStringLiteral("Tür"), [](const Vehicle& v) { return vehicleTypeLabel(v.type); }}},
        this);
    m_model->setSelection(m_selection);
    m_proxy = new VehicleListProxy(m_model, this);

    m_head = new SelectableListHead(this, body(), m_selection,
                                    QStringLiteral("Araç ve makinelerin muayene/sigorta takibi"),
                                    {QStringLiteral("vehicle"), VehicleListProxy::sortLabels(),
                                     m_selection, true, QStringLiteral("grid_on")},
                                    m_proxy);
    connect(m_head->actions(), &ListActionRow::sortChosen, this, &VehiclesScreen::chooseSort);
    connect(m_head->actions(), &ListActionRow::exportRequested, this, [this] { exportCsv(); });

    m_body = new ListPageBody(this, QMargins(16, 8, 16, kRoomUnderList),
                              {QStringLiteral("vehiclesError")});
    body()->addWidget(m_body, 1);

    auto* chipScroll = new ChipScrollRow(kVehicleChipRowHeight, m_body->content());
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
    m_body->column()->addWidget(chipScroll);

    m_list = new RecordListView(m_body->results());
    m_list->setObjectName(QStringLiteral("vehicleList"));
    m_list->setModel(m_proxy);
    m_list->setUniformItemSizes(true);
    m_list->setItemDelegate(new VehicleTileDelegate(
        [this](const QModelIndex& index) { return m_model->recordAt(index); }, m_selection,
        m_list));
    m_head->tapSelectsOrOpens(m_list, m_model,
                              [this](const Vehicle& vehicle) { openVehicle(vehicle); });
    m_list->addDeleteAction(QStringLiteral("vehicleRowDeleteAction"),
                            [this](const QModelIndex& index) {
                                if (const Vehicle* vehicle = m_model->recordAt(index)) {
                                    swipeDelete(vehicle->id.value_or(0));
                                }
                            });

    auto* first = ListPageBody::firstButton(QStringLiteral("İlk kaydı ekle"),
                                            QStringLiteral("firstVehicleButton"));
    connect(first, &QPushButton::clicked, this, &VehiclesScreen::openEditor);
    auto* empty = new EmptyState(QStringLiteral("local_shipping"), QStringLiteral("Kayıt yok"),
                                 QStringLiteral("\"Ekle\" ile bir araç/makine kaydı oluşturup "
                                                "muayene/sigorta takibi başlatabilirsin."),
                                 first, m_body->results());
    empty->setObjectName(QStringLiteral("vehiclesEmpty"));
    m_body->setResults(m_list, empty);

    m_fab = m_body->addFab(QStringLiteral("Ekle"), QStringLiteral("filo-add-fab"));
    connect(m_fab, &QPushButton::clicked, this, &VehiclesScreen::openEditor);
    AppShortcutRegistry::registerAddNew(this, [this] {
        if (!m_selection->isActive()) {
            openEditor();
        }
    });

    connect(m_head->bar(), &SelectionBar::deleteRequested, this, &VehiclesScreen::bulkDelete);
    connect(m_selection, &SelectionState::changed, this, &VehiclesScreen::refresh);
    ListPageBody::refreshOn(m_proxy, this, [this] { refresh(); });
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
    const bool shown = co_await m_body->read()->run(
        QPointer<QWidget>(this), VehicleOperations::vehicles(),
        [this](QList<Vehicle> vehicles) { m_model->setRows(std::move(vehicles)); });
    if (shown) {
        refresh();
        emit loaded();
    }
}

void VehiclesScreen::refresh()
{
    m_body->showResults(m_proxy->rowCount() > 0);
    // The full list decides, not the filtered one.
    const bool anyLoaded = m_model->rowCount() > 0;
    m_head->refresh(anyLoaded);
    m_head->actions()->exportButton()->setVisible(anyLoaded);
    m_fab->setVisible(!m_selection->isActive());
    m_body->placeFab();
    const int key = m_proxy->typeFilter() ? static_cast<int>(*m_proxy->typeFilter()) : kAllKinds;
    m_chips.value(key)->setChecked(true);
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

QCoro::Task<QString> VehiclesScreen::exportCsv()
{
    return shareCsv(
        this, QStringLiteral("Orvanta_AracFilo"),
        {QStringLiteral("Ad"), QStringLiteral("Tür"), QStringLiteral("Marka/Model"),
         QStringLiteral("Sürücü"), QStringLiteral("Muayene"), QStringLiteral("Sigorta")},
        csvRows(), QStringLiteral("Araç/Makine"));
}
