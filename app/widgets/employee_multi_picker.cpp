#include "widgets/employee_multi_picker.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "theme/app_theme.h"

EmployeeMultiPicker::EmployeeMultiPicker(const QList<Employee>& employees,
                                         const QSet<qint64>& selectedIds, QWidget* parent)
    : CutCornerDialog(parent), m_working(selectedIds)
{
    setObjectName(QStringLiteral("employeeMultiPicker"));
    const AppThemeData& theme = AppTheme::current();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);

    auto* heading = new QLabel(QStringLiteral("Bugün çalışanlar"), this);
    heading->setObjectName(QStringLiteral("pickerHeading"));
    heading->setFont(theme.font(16, 700));
    layout->addWidget(heading);

    if (employees.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("Önce Kişiler sekmesinden çalışan ekle."), this);
        empty->setObjectName(QStringLiteral("pickerEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        layout->addWidget(empty, 1);
    } else {
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* list = new QWidget(scroll);
        auto* rows = new QVBoxLayout(list);
        for (const Employee& employee : employees) {
            if (!employee.id) {
                continue;
            }
            const qint64 id = *employee.id;
            auto* box = new QCheckBox(employee.fullName, list);
            box->setObjectName(QStringLiteral("employeeCheck_%1").arg(id));
            box->setChecked(m_working.contains(id));
            connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
                if (on) {
                    m_working.insert(id);
                } else {
                    m_working.remove(id);
                }
                updateButton();
            });
            rows->addWidget(box);
        }
        rows->addStretch();
        scroll->setWidget(list);
        layout->addWidget(scroll, 1);
    }

    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    m_confirm->setProperty("variant", QStringLiteral("filled"));
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        m_result = m_working;
        accept();
    });
    layout->addWidget(m_confirm);
    updateButton();

    // Starts at 60 % of the screen height and may be pulled up to 90 %.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int height = screen->availableGeometry().height();
        resize(420, height * 6 / 10);
        setMaximumHeight(height * 9 / 10);
    }
}

void EmployeeMultiPicker::updateButton()
{
    m_confirm->setText(QStringLiteral("Tamam (%1 kişi)").arg(m_working.size()));
}

std::optional<QSet<qint64>> showEmployeeMultiPicker(QWidget* parent,
                                                    const QList<Employee>& employees,
                                                    const QSet<qint64>& selectedIds)
{
    EmployeeMultiPicker picker(employees, selectedIds, parent);
    picker.exec();
    return picker.result();
}
