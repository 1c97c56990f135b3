/*
 * Loads the vehicles into a model, orders and filters them through a proxy, and gives the page's
 * frame the callbacks for loading, adding, opening, deleting and exporting. A chosen kind is kept
 * in m_type, which the proxy's filter reads; a chosen sort goes to the proxy as an index. The
 * export reads the model itself, so neither choice changes the file. Opening a vehicle pushes its
 * own page, and the list is read again afterwards.
 */
#include "screens/filo/vehicles_screen.h"

#include "operations/client_offers.h"
#include "operations/export_operations.h"
#include "operations/vehicle_operations.h"
#include "providers/app_state.h"
#include "screens/filo/vehicle_editor.h"
#include "screens/filo/vehicle_screen.h"
#include "screens/filo/vehicle_style.h"
#include "utils/joined_parts.h"
#include "utils/turkish_format.h"
#include "utils/turkish_text.h"
#include "widgets/all_or_one_chips.h"
#include "widgets/push_then_reload.h"

namespace {

// A label's position is the sort index handed to the proxy, so the order must match the Sort enum:
// 0 is byName, 1 is byInspection.
const QStringList kSortLabels{QStringLiteral("İsme göre (varsayılan)"),
                              QStringLiteral("Muayeneye göre (yakın önce)")};

// A missing date gives an empty cell, so the cells after it keep their columns in the export.
QString dayOrEmpty(const std::optional<qint64>& ms)
{
    return ms ? TurkishFormat::formatDateMs(*ms) : QString();
}

}  // namespace

// The model, the proxy and the frame are built in this order because each takes the ones before
// it. Whether drivers show is asked once here and kept in m_drivers, so the tiles and the export
// follow the same answer.
VehiclesScreen::VehiclesScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Araç/Makine"), parent),
      m_state(state),
      m_drivers(ClientOffers::offers(QStringLiteral("filo.surucu")))
{
    setObjectName(QStringLiteral("vehiclesScreen"));
    m_model = new RecordTableModel<Vehicle>(
        {{QStringLiteral("Ad"), [](const Vehicle& v) { return v.name; }},
         {QStringLiteral("Bilgi"), [this](const Vehicle& v) { return subtitleOf(v); }},
         {QStringLiteral("Tür"), [](const Vehicle& v) { return vehicleTypeLabel(v.type); }}},
        this);
    // The filter reads m_type each time it is called, so a change of kind needs only the new value
    // and a refilter; while no kind is set, every vehicle passes. In the comparison any index
    // other than byInspection falls back to the name.
    m_proxy = new RecordOrderProxy<Vehicle>(
        m_model, int(kSortLabels.size()),
        [](const Vehicle& a, const Vehicle& b, int sort) {
            return sort == byInspection
                       ? RecordOrderProxy<Vehicle>::sooner(a.inspectionExpiry, b.inspectionExpiry)
                       : TurkishText::lessThan(a.name, b.name);
        },
        [this](const Vehicle& vehicle) { return !m_type || vehicle.type == *m_type; }, this);
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_proxy,
        {.subtitle = QStringLiteral("Araç ve makinelerin muayene/sigorta takibi"),
         .name = QStringLiteral("vehicle"),
         .sortLabels = kSortLabels,
         .exports = true,
         .exportIcon = QStringLiteral("grid_on"),
         .failure = {QStringLiteral("vehiclesError")},
         .tables = {QStringLiteral("vehicles")},
         .load = [this] { load(); },
         .listName = QStringLiteral("vehicleList"),
         .deleteActionName = QStringLiteral("vehicleRowDeleteAction"),
         .emptyIcon = QStringLiteral("local_shipping"),
         .emptyText = QStringLiteral("\"Ekle\" ile bir araç/makine kaydı oluşturup "
                                     "muayene/sigorta takibi başlatabilirsin."),
         .emptyName = QStringLiteral("vehiclesEmpty"),
         .add = [this] { openEditor(); },
         .addText = QStringLiteral("Ekle"),
         .addName = QStringLiteral("filo-add-fab"),
         .firstText = QStringLiteral("İlk kaydı ekle"),
         .firstName = QStringLiteral("firstVehicleButton"),
         // The full list decides, not the filtered one.
         .selectableRows = ListScreenFrame::Rows::loaded,
         .exportsOnlyWithRows = true});
    connect(m_frame->actions(), &ListActionRow::sortChosen, this, &VehiclesScreen::chooseSort);
    // The lambda drops the returned path, which the button has no use for.
    connect(m_frame->actions(), &ListActionRow::exportRequested, this, [this] { exportCsv(); });

    addAllOrOneChips(m_frame, QStringLiteral("vehicleTypeChip_"),
                     {VehicleType::arac, VehicleType::makine}, &vehicleTypeLabel, &m_type,
                     [this](std::optional<VehicleType> type) { chooseType(type); });

    m_frame->paintsTiles<Vehicle>([this](const Vehicle& vehicle) {
        // The badge in the more urgent paper's colour, and a dot of it.
        const std::optional<QColor> status = VehicleStyle::statusColor(vehicle);
        // An amber inspection with a green insurance gives an amber badge and an amber dot; two
        // green dates give a blue-grey badge and no dot.
        return RecordTile{.icon = VehicleStyle::icon(vehicle.type),
                          .color = status.value_or(VehicleStyle::kBlueGrey),
                          .title = vehicle.name,
                          .subtitle = subtitleOf(vehicle),
                          .dot = status};
    });
    m_frame->opensWith<Vehicle>([this](const Vehicle& vehicle) { openVehicle(vehicle); });
    m_frame->deletesById<Vehicle>(QStringLiteral("vehicle_"), &VehicleOperations::deleteVehicle,
                                  QStringLiteral("Kayıt silinemedi"),
                                  QStringLiteral("Kayıt silindi"),
                                  QStringLiteral("%1 kayıt silindi"));
    // A renamed driver shows at once.
    m_frame->repaintOn(&m_state, &AppState::changed);
    m_frame->finish();
}

QString VehiclesScreen::driverName(const Vehicle& vehicle) const
{
    if (!m_drivers) {
        return {};
    }
    // A driver no longer known shows nothing; one whose persons could not be read says so.
    return m_state.personName(vehicle.assignedDriverId, QString());
}

// Fills both the model's second column and the tile's second line, so the two show the same text.
QString VehiclesScreen::subtitleOf(const Vehicle& vehicle) const
{
    return joinPresent({vehicle.brandModel, driverName(vehicle)}, QStringLiteral(" · "));
}

QCoro::Task<> VehiclesScreen::load()
{
    // The signal waits for the rows and is sent only when readRows() answers true, so a listener
    // does not take a failed read for a finished one.
    const bool shown = co_await m_frame->readRows(VehicleOperations::vehicles());
    if (shown) {
        emit loaded();
    }
}

// The field must be set before refilter(), since the filter reads it while testing the rows. The
// frame is refreshed last, when the proxy already holds the new selection of rows.
void VehiclesScreen::chooseType(std::optional<VehicleType> type)
{
    m_type = type;
    m_proxy->refilter();
    m_frame->refresh();
}

// The index is a position in kSortLabels, so 1 puts the nearest inspection first.
void VehiclesScreen::chooseSort(int index)
{
    m_proxy->setSortIndex(index);
}

// No vehicle is passed, so the editor starts a new record; the frame gets its saved signal along
// with it.
void VehiclesScreen::openEditor()
{
    m_frame->pushEditor(new VehicleEditor(m_state, std::nullopt), &VehicleEditor::saved);
}

// The page takes its own copy of the vehicle, so the later reload may replace the row this
// reference came from.
void VehiclesScreen::openVehicle(const Vehicle& vehicle)
{
    // Whatever happened there, the list reads again.
    pushThenReload(this, new VehicleScreen(m_state, vehicle), [this] { m_frame->requestLoad(); });
}

QList<QStringList> VehiclesScreen::csvRows() const
{
    QList<QStringList> rows;
    // The six cells follow the order of the headers in exportCsv(); a column added, moved or
    // removed here must change there too.
    for (const Vehicle& vehicle : m_model->rows()) {
        rows.append({vehicle.name, vehicleTypeLabel(vehicle.type), vehicle.brandModel,
                     driverName(vehicle), dayOrEmpty(vehicle.inspectionExpiry),
                     dayOrEmpty(vehicle.insuranceExpiry)});
    }
    return rows;
}

QCoro::Task<QString> VehiclesScreen::exportCsv()
{
    // The rows are collected at the moment of the call, before any writing is awaited, so later
    // changes to the model do not reach this file.
    return m_frame->exportCsv(
        ExportOperations::saveCsv(
            QStringLiteral("Orvanta_AracFilo"),
            {QStringLiteral("Ad"), QStringLiteral("Tür"), QStringLiteral("Marka/Model"),
             QStringLiteral("Sürücü"), QStringLiteral("Muayene"), QStringLiteral("Sigorta")},
            csvRows()),
        QStringLiteral("Araç/Makine"));
}
