/*
 * Builds a modal sheet in which persons are ticked and the ticked ids handed back on confirmation.
 * The ticks live in one SelectionState, which the table model shares with the dialog: each change
 * there is announced to listeners and then refreshes the count on the button. Pressing the button
 * copies the ids into the result, which the wrapper function returns once the dialog has closed.
 * With no persons given, a message takes the place of the table, and the button still works.
 */
#include "widgets/employee_multi_picker.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/record_table_model.h"
#include "widgets/record_table_view.h"
#include "widgets/selection_state.h"

EmployeeMultiPicker::EmployeeMultiPicker(const QList<Employee>& employees,
                                         const QSet<qint64>& selectedIds, QWidget* parent)
    : CutCornerDialog(parent), m_working(new SelectionState(this))
{
    setObjectName(QStringLiteral("employeeMultiPicker"));
    const AppThemeData& theme = AppTheme::current();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);

    m_heading = new QLabel(QStringLiteral("Bugün çalışanlar"), this);
    m_heading->setObjectName(QStringLiteral("pickerHeading"));
    m_heading->setFont(theme.font(16, 700));
    layout->addWidget(m_heading);

    if (employees.isEmpty()) {
        m_empty = new QLabel(QStringLiteral("Önce Kişiler sekmesinden çalışan ekle."), this);
        m_empty->setObjectName(QStringLiteral("pickerEmpty"));
        m_empty->setAlignment(Qt::AlignCenter);
        layout->addWidget(m_empty, 1);
    } else {
        QList<Employee> listed;
        for (const Employee& employee : employees) {
            // Ticks are kept by id, so a person without one could not be told apart in the
            // selection and gets no row.
            if (employee.id) {
                listed.append(employee);
            }
        }
        auto* model = new RecordTableModel<Employee>(
            {{QString(), [](const Employee& employee) { return employee.fullName; }}}, this);
        model->setRows(listed);
        model->setSelection(m_working);
        m_list = new RecordTableView(model, this);
        m_list->setObjectName(QStringLiteral("employeeList"));
        m_list->horizontalHeader()->hide();
        m_list->setSortingEnabled(false);
        layout->addWidget(m_list, 1);
    }
    m_working->setActive(true);
    // The starting ids are put in before the signal is connected, so opening the picker does not
    // report them as a change.
    m_working->selectAll(QList<qint64>(selectedIds.begin(), selectedIds.end()));
    connect(m_working, &SelectionState::changed, this, [this] {
        // The signal goes out before the button is refreshed: a listener connected directly can
        // update its own data first, and a count function reading that data then gives the new
        // number.
        emit workingSetChanged(m_working->selected());
        updateButton();
    });

    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    m_confirm->setProperty("variant", QStringLiteral("filled"));
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        // The result is filled only here, so closing the dialog any other way leaves it empty,
        // which differs from confirming with nobody ticked: that gives an empty set.
        m_result = m_working->selected();
        accept();
    });
    layout->addWidget(m_confirm);
    updateButton();

    // Starts at 60 % of the screen height and may be pulled up to 90 %.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Multiplying before dividing keeps the integer arithmetic from falling to zero: 1000
        // pixels available give a height of 600 and a limit of 900.
        const int height = screen->availableGeometry().height();
        resize(420, height * 6 / 10);
        setMaximumHeight(height * 9 / 10);
    }
}

const QSet<qint64>& EmployeeMultiPicker::workingSet() const
{
    return m_working->selected();
}

void EmployeeMultiPicker::setHeading(const QString& heading)
{
    m_heading->setText(heading);
}

void EmployeeMultiPicker::setCount(std::function<int()> count)
{
    m_count = std::move(count);
    updateButton();
}

void EmployeeMultiPicker::setEmptyReason(const QString& reason)
{
    // The message label exists only when the picker was built without persons; otherwise the
    // reason is ignored.
    if (m_empty) {
        m_empty->setWordWrap(true);
        m_empty->setText(reason);
    }
}

void EmployeeMultiPicker::updateButton()
{
    // The caller's count wins once set; until then the number is that of the ticked ids.
    m_confirm->setText(
        QStringLiteral("Tamam (%1 kişi)").arg(m_count ? m_count() : m_working->count()));
}

std::optional<QSet<qint64>> showEmployeeMultiPicker(QWidget* parent,
                                                    const QList<Employee>& employees,
                                                    const QSet<qint64>& selectedIds,
                                                    const std::optional<QString>& emptyReason)
{
    EmployeeMultiPicker picker(employees, selectedIds, parent);
    if (emptyReason) {
        picker.setEmptyReason(*emptyReason);
    }
    // The return value of exec() is not needed, since the result already tells a confirmation from
    // a dismissal.
    picker.exec();
    return picker.result();
}
