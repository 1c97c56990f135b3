/*
 * Lets the user answer with a single click on one of several texts. The click stores the row and
 * accepts the dialog, and chooseTechnician turns that row back into an employee.
 */
#include "screens/servis/choice_dialog.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "widgets/write_feedback.h"

ChoiceDialog::ChoiceDialog(const QString& title, const QStringList& options, QWidget* parent)
    : FormDialog(parent)
{
    setObjectName(QStringLiteral("choiceDialog"));
    QVBoxLayout* column = startForm(title, "dialogTitle", Look::Medium);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("choiceList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->addItems(options);
    m_list->setMinimumWidth(280);
    column->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The row is stored before accept(), so chosen() is already filled when the dialog closes.
        m_chosen = m_list->row(item);
        accept();
    });
}

std::optional<Employee> ChoiceDialog::chooseTechnician(QWidget* owner,
                                                       const QList<Employee>& people)
{
    QStringList names;
    // Names are added in the order of `people`, so row 2 means people[2], and two people with the
    // same name stay distinct.
    for (const Employee& person : people) {
        names.append(person.fullName);
    }
    const std::optional<int> chosen = askDialog<ChoiceDialog>(
        owner, &ChoiceDialog::chosen, QStringLiteral("Teknisyen seç"), names);
    if (!chosen) {
        return std::nullopt;
    }
    return people[*chosen];
}
