/*
 * Builds the form for a new or stored vehicle and turns it back into a record to save. The
 * constructor creates the fields first, then fills them from the stored vehicle if there is one,
 * and last arms the leave guard and asks for the projects. The chosen kind lives in m_type and is
 * mirrored by the chips, while the other values are read from their widgets when formVehicle() is
 * called. Saving goes through validate() and write(), and a stored vehicle is announced with the
 * saved signal.
 */
#include "screens/filo/vehicle_editor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "operations/client_offers.h"
#include "operations/vehicle_operations.h"
#include "providers/app_state.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "utils/turkish_text.h"
#include "widgets/form_errors.h"
#include "widgets/choice_unread.h"
#include "widgets/hint_label.h"
#include "widgets/link_choice.h"
#include "widgets/labelled_field.h"
#include "widgets/text_colour.h"

namespace {

constexpr int kNameLength = 50;
constexpr int kBrandLength = 80;
constexpr int kPickerPastYears = 2;
constexpr int kPickerFutureYears = 5;

}  // namespace

VehicleEditor::VehicleEditor(AppState& state, std::optional<Vehicle> vehicle, QWidget* parent)
    : EditorPage(QStringLiteral("vehicleEditor"), parent),
      m_state(state),
      m_vehicle(std::move(vehicle))
{
    const auto& theme = AppTheme::current();
    QVBoxLayout* column = buildForm(
        {.title = m_vehicle ? QStringLiteral("Kaydı Düzenle") : QStringLiteral("Yeni Kayıt"),
         .footSave = true});
    QWidget* page = formPage();

    m_name = addLabelledLine(column, page, QStringLiteral("İsim/Plaka *"), "vehicleNameField");
    m_name->setPlaceholderText(QStringLiteral("ör. 34 ABC 123 veya Ekskavatör-1"));
    m_name->setMaxLength(kNameLength);
    m_name->setInputMethodHints(Qt::ImhUppercaseOnly);
    m_name->addAction(
        MaterialIcons::icon(QStringLiteral("local_shipping"), theme.scheme.onSurfaceVariant),
        QLineEdit::LeadingPosition);
    auto* counter = namedLabel(QStringLiteral("vehicleNameCounter"), page);
    counter->setAlignment(Qt::AlignRight);
    setTextColour(counter, theme.scheme.onSurfaceVariant, 11);
    column->addWidget(counter);
    // Plates are written in capitals: typed letters become capitals the Turkish way.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText sends textChanged but not textEdited, so replacing the text does not run this
        // handler again, while the counter below still follows.
        const QString upper = TurkishText::toUpper(text);
        if (upper != text) {
            // setText moves the cursor to the end. Typing "b" between "A" and "C" leaves the
            // cursor at 2, and without restoring it the next letter would land after the "C".
            const int cursor = m_name->cursorPosition();
            m_name->setText(upper);
            // Capitals can differ in length from the typed letters and the field cuts at its
            // maximum, so the position is held within the new text.
            m_name->setCursorPosition(std::min<int>(cursor, int(m_name->text().size())));
        }
    });
    // Listens to textChanged, not textEdited, so a name set by code is counted as well.
    connect(m_name, &QLineEdit::textChanged, this, [counter](const QString& text) {
        counter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(kNameLength));
    });

    auto* typeTitle = fontLabel(QStringLiteral("Tür"), theme.font(14, 600), page);
    column->addWidget(typeTitle);
    // The chips' ids are the enum's numbers; setType() finds a button by the same number, so a
    // kind added to the enum needs a chip here too.
    m_typeChips = addChoiceChips(
        column,
        {{int(VehicleType::arac), vehicleTypeLabel(VehicleType::arac)},
         {int(VehicleType::makine), vehicleTypeLabel(VehicleType::makine)}},
        QStringLiteral("vehicleTypeChoice_"), [this](int type) { setType(VehicleType(type)); });

    m_brand = addLabelledLine(column, page, QStringLiteral("Marka/Model (opsiyonel)"),
                              "vehicleBrandField");
    m_brand->setMaxLength(kBrandLength);

    // Otherwise m_driver stays null, and fillDrivers() and formVehicle() both test for that.
    if (ClientOffers::offers(QStringLiteral("filo.surucu"))) {
        m_driver = addOptionalChoice(column, page, QStringLiteral("Sürücü/Operatör (opsiyonel)"),
                                     "vehicleDriverChoice");
    }

    m_project = addOptionalChoice(column, page, QStringLiteral("Proje (opsiyonel)"),
                                  "vehicleProjectChoice");

    const QDate today = QDate::currentDate();
    // One builder for both dates, which differ only in name, icon and texts. The name is a stem:
    // "inspection" gives the objects "inspectionRow" and "inspectionClear". Opened in 2025, the
    // picker runs from 1 January 2023 to 1 January 2030.
    const auto addPaperRow = [&](const char* name, const QString& icon, const QString& label,
                                 const QString& emptyText) {
        const QString row = QLatin1String(name);
        return addDayRow(column, {.name = row + QStringLiteral("Row"),
                                  .icon = icon,
                                  .label = label,
                                  .emptyText = emptyText,
                                  .dayText = &TurkishFormat::formatShortDate,
                                  .clear = DayRow::Clear::penOrCross,
                                  .clearName = row + QStringLiteral("Clear"),
                                  .first = QDate(today.year() - kPickerPastYears, 1, 1),
                                  .last = QDate(today.year() + kPickerFutureYears, 1, 1)});
    };
    m_inspection =
        addPaperRow("inspection", QStringLiteral("fact_check"), QStringLiteral("Muayene: "),
                    QStringLiteral("Muayene bitiş (opsiyonel)"));
    m_insurance = addPaperRow("insurance", QStringLiteral("shield"), QStringLiteral("Sigorta: "),
                              QStringLiteral("Sigorta bitiş (opsiyonel)"));

    m_note = addLabelledTextBox(column, QStringLiteral("Not (opsiyonel)"),
                                QStringLiteral("vehicleNoteField"));

    finishForm();

    if (m_vehicle) {
        m_name->setText(m_vehicle->name);
        m_brand->setText(m_vehicle->brandModel);
        m_note->setPlainText(m_vehicle->note);
        // Only noted here; setType() below checks the matching chip, for a new vehicle as well,
        // which starts as arac.
        m_type = m_vehicle->type;
        m_project->setStored(m_vehicle->assignedProjectId);
        // As stored, to the millisecond, until a day is picked or the date cleared.
        m_inspection->setValue(m_vehicle->inspectionExpiry);
        m_insurance->setValue(m_vehicle->insuranceExpiry);
    }
    // A new form has had no text change yet, so its counter would be blank without this; it starts
    // at "0/50".
    counter->setText(QStringLiteral("%1/%2").arg(m_name->text().size()).arg(kNameLength));
    setType(m_type);
    fillDrivers();
    // Only typing arms the guard: kind, driver, project and dates do not.
    armGuardOnTyping({m_name, m_brand, m_note});
    // A failed read keeps only "—" and says so at the choice.
    offerChoices(m_project, VehicleOperations::projects(), &Project::name, kProjectsUnread);
}

void VehicleEditor::fillDrivers()
{
    if (!m_driver) {
        return;
    }
    // Persons that could not be read are not "no persons": the field says why it is bare.
    offerPersons(m_driver, m_state, &Employee::isWorker);
    // A stored driver who is no longer a worker still shows by name.
    if (m_vehicle) {
        // Looks the name up among all employees, not just the workers offered above, which is why
        // it follows the offer.
        m_driver->setStored(m_vehicle->assignedDriverId, m_state.employees(), &Employee::fullName);
    }
}

void VehicleEditor::setType(VehicleType type)
{
    // Runs from the chips and from the constructor. m_type is what formVehicle() stores, so it
    // must follow the checked button.
    m_type = type;
    m_typeChips->button(static_cast<int>(type))->setChecked(true);
}

Vehicle VehicleEditor::formVehicle() const
{
    Vehicle vehicle(m_name->text().trimmed(), m_type);
    // A stored vehicle keeps its id, so the save concerns the same record; a new one goes out
    // without an id.
    vehicle.id = m_vehicle ? m_vehicle->id : std::nullopt;
    vehicle.brandModel = m_brand->text().trimmed();
    // On a client, where no driver is offered, the stored driver stays as it is.
    vehicle.assignedDriverId = m_driver    ? m_driver->chosenId()
                               : m_vehicle ? m_vehicle->assignedDriverId
                                           : std::nullopt;
    vehicle.assignedProjectId = m_project->chosenId();
    vehicle.inspectionExpiry = m_inspection->value();
    vehicle.insuranceExpiry = m_insurance->value();
    vehicle.note = m_note->toPlainText().trimmed();
    // The creation time survives an edit; only a new vehicle gets the present moment.
    vehicle.createdAt = m_vehicle ? m_vehicle->createdAt : Clock::nowMs();
    return vehicle;
}

bool VehicleEditor::validate()
{
    // The name is the only required field. It is trimmed as in formVehicle(), so a name of spaces
    // counts as missing.
    if (!m_name->text().trimmed().isEmpty()) {
        return true;
    }
    return FormErrors::refuse(this, QStringLiteral("İsim/plaka gerekli."), {m_name});
}

QCoro::Task<bool> VehicleEditor::write()
{
    // The form is read once, when the write starts. The signal carries the vehicle handed back by
    // the store, not the one built from the form.
    return storeTelling(VehicleOperations::save(formVehicle()),
                        [this](const Vehicle& stored) { emit saved(stored); });
}
