#pragma once

#include <optional>

#include <QCoroTask>

#include "models/project.h"
#include "models/vehicle.h"
#include "widgets/editor_page.h"

class AppState;
class LinkChoice;
class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;

// The form of one vehicle or machine, new or stored, as a page: name or plate, kind, make and
// model, driver, project, the inspection and insurance ends and a note. Only typing in the
// three text fields makes leaving ask first. On a client there is no driver to choose: the
// persons are the office's, and a stored driver stays as it is.
class VehicleEditor : public EditorPage {
    Q_OBJECT
public:
    VehicleEditor(AppState& state, std::optional<Vehicle> vehicle, QWidget* parent = nullptr);

    // The vehicle the form would store now.
    Vehicle formVehicle() const;
    // Whether the project choices have been read.
    bool projectsLoaded() const { return choicesLoaded(); }

signals:
    // The stored vehicle, just before the page closes.
    void saved(const Vehicle& vehicle);

protected:
    bool validate() override;
    QCoro::Task<bool> write() override;

private:
    void fillDrivers();
    void setType(VehicleType type);

    AppState& m_state;
    std::optional<Vehicle> m_vehicle;

    QLineEdit* m_name;
    QLineEdit* m_brand;
    QPlainTextEdit* m_note;
    LinkChoice* m_driver = nullptr;
    LinkChoice* m_project;
    QButtonGroup* m_typeChips;
    DayRow* m_inspection;
    DayRow* m_insurance;

    VehicleType m_type = VehicleType::arac;
};
