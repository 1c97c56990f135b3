/*
 * Builds the form parts that account dialogs share, adding each to the caller's layout and mostly
 * giving back the widget whose state is read later. The department list keeps the stored value as
 * item data beside the shown label, and department() reads it back from there. The person list
 * offers workers, while a stored link is named from the full list of persons.
 */
#include "screens/settings/user_choice_lists.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "modules/department.h"
#include "widgets/labelled_field.h"
#include "widgets/link_choice.h"
#include "widgets/persons_unread.h"
#include "widgets/variant_button.h"

namespace UserChoiceLists {

namespace {

const QString kNone = QStringLiteral("—");

}  // namespace

QComboBox* departments(QVBoxLayout* layout, QWidget* parent, const std::optional<QString>& current)
{
    layout->addWidget(new QLabel(QStringLiteral("Departman (opsiyonel)"), parent));
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("departmentList"));
    list->addItem(kNone);
    for (const QString& department : {Department::muhasebe, Department::ik, Department::santiye,
                                      Department::isg, Department::satinalma}) {
        list->addItem(Department::label(department), department);
    }
    // findData() gives -1 for a stored value outside this list; max() makes that 0, the "—" row.
    list->setCurrentIndex(current ? std::max(0, list->findData(*current)) : 0);
    layout->addWidget(list);
    return list;
}

std::optional<QString> department(const QComboBox* list)
{
    // The "—" row was added without data, so its QVariant is invalid and reads as no department.
    const QVariant value = list->currentData();
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

LinkChoice* persons(QVBoxLayout* layout, QWidget* parent, const QList<Employee>& persons,
                    const std::optional<qint64>& current)
{
    LinkChoice* list =
        addOptionalChoice(layout, parent, QStringLiteral("Çalışan (opsiyonel)"), "personList");
    QList<Employee> workers = persons;
    workers.removeIf([](const Employee& person) { return !person.isWorker(); });
    list->offer(workers, &Employee::fullName);
    // The unfiltered list goes in here: a linked person dropped from `workers` above could not be
    // found by name there.
    list->setStored(current, persons, &Employee::fullName);
    return list;
}

bool hasWorkers(const QList<Employee>& persons)
{
    return std::any_of(persons.begin(), persons.end(),
                       [](const Employee& person) { return person.isWorker(); });
}

void unreadPersons(QVBoxLayout* layout, QWidget* parent, const QString& reason)
{
    LinkChoice* list =
        addLabelledChoice(layout, parent, QStringLiteral("Çalışan (opsiyonel)"), "personList");
    list->setEnabled(false);
    markPersonsUnread(list, reason);
}

QPushButton* addButtons(QDialog* dialog, QVBoxLayout* layout, const QString& confirmLabel,
                        const char* confirmName)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = namedButton(QStringLiteral("cancelButton"), dialog, QStringLiteral("Vazgeç"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* confirm = namedButton(QString::fromLatin1(confirmName), dialog, confirmLabel);
    // The default button answers Enter; its click is left for the caller to connect, unlike the
    // cancel button's.
    confirm->setDefault(true);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    return confirm;
}

}  // namespace UserChoiceLists
