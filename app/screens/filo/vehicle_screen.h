#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

#include <QCoroTask>

#include "models/arac_bakim.h"
#include "models/vehicle.h"
#include "widgets/queued_call.h"

class AppState;
class LoadingStack;
class QLabel;
class QMenu;
class RecordListView;
template <typename T>
class RecordTableModel;

// The page of one vehicle or machine of this machine's database: its kind, make, driver and
// note, the inspection and insurance ends coloured by urgency, and its maintenance log, where
// entries are added in "Bakım Ekle" and deleted with "Geri Al". Its menu shows the QR code,
// opens the editor and deletes the record with its log at once. On a client no driver shows.
class VehicleScreen : public QWidget {
    Q_OBJECT
public:
    VehicleScreen(AppState& state, Vehicle vehicle, QWidget* parent = nullptr);

    const Vehicle& vehicle() const { return m_vehicle; }
    bool isLoading() const { return m_loading; }
    RecordTableModel<AracBakim>* model() const { return m_model; }
    QMenu* menu() const { return m_menu; }

    QCoro::Task<> load();
    QCoro::Task<> addBakim();
    // Takes the entry out and deletes it after the grace period unless taken back.
    void deleteBakim(qint64 id);
    void showQrCode();
    void edit();
    // Asks, deletes the vehicle with its log and closes the page.
    QCoro::Task<> confirmDelete();

signals:
    void loaded();

private:
    // After an edit: the stored vehicle replaces the shown one; the log stays as it is.
    QCoro::Task<> reloadVehicle();
    void showVehicle();
    void showLog();
    void requestLoad();
    void fillDateRow(QLabel* icon, QLabel* text, const QString& label,
                     const std::optional<qint64>& ms);

    AppState& m_state;
    Vehicle m_vehicle;
    bool m_drivers;
    bool m_loading = true;
    QueuedCall m_loadCall{this, [this] { load(); }};
    QString m_loadError;

    QLabel* m_title = nullptr;
    QMenu* m_menu;
    QLabel* m_kind;
    QLabel* m_brand;
    QWidget* m_driverRow;
    QLabel* m_driver;
    QLabel* m_note;
    QLabel* m_inspectionIcon;
    QLabel* m_inspection;
    QLabel* m_insuranceIcon;
    QLabel* m_insurance;
    QLabel* m_logHeading;
    LoadingStack* m_logArea;
    QLabel* m_logEmpty;
    QWidget* m_logFailure;
    QLabel* m_logError;
    RecordListView* m_list;
    RecordTableModel<AracBakim>* m_model;
};
