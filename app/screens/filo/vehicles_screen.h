#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <QCoroTask>

#include "models/vehicle.h"
#include "widgets/list_screen_frame.h"
#include "widgets/record_order_proxy.h"
#include "widgets/shell_page.h"

class AppState;

// "Araç/Makine": the firm's vehicles and machines of this machine's database, filtered by kind
// and sorted by name or the nearest inspection, each marked by the more urgent of its two
// papers. A tap opens the vehicle's page; records are added, deleted one by one or in bulk with
// "Geri Al", and exported as CSV. On a client no driver shows: the persons are the office's.
class VehiclesScreen : public ShellPage {
    Q_OBJECT
public:
    // By name in the Turkish alphabet's order, so "ali" before "Zeki".
    enum Sort { byName, byInspection };

    explicit VehiclesScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_frame->isLoading(); }
    RecordTableModel<Vehicle>* model() const { return m_model; }
    RecordOrderProxy<Vehicle>* proxy() const { return m_proxy; }
    SelectionState* selection() const { return m_frame->selection(); }

    QCoro::Task<> load();
    void chooseType(std::optional<VehicleType> type);
    void chooseSort(int index);
    void openEditor();
    void openVehicle(const Vehicle& vehicle);
    // Takes the record out and deletes it with its log after the grace period unless taken back.
    void swipeDelete(qint64 vehicleId) { m_frame->deleteOne(vehicleId); }
    void bulkDelete() { m_frame->bulkDelete(); }
    // The export's rows: every loaded record in the loaded order, whatever is shown.
    QList<QStringList> csvRows() const;
    // Writes the rows and keeps the file where the user chooses; its path, or empty when
    // cancelled or when the write failed.
    QCoro::Task<QString> exportCsv();

signals:
    void loaded();

private:
    QString driverName(const Vehicle& vehicle) const;
    QString subtitleOf(const Vehicle& vehicle) const;

    AppState& m_state;
    bool m_drivers;
    RecordTableModel<Vehicle>* m_model;
    RecordOrderProxy<Vehicle>* m_proxy;
    std::optional<VehicleType> m_type;
    ListScreenFrame* m_frame;
};
