/*
 * Collects the fields of a new account and hands them back as one value; it writes nothing itself.
 * The constructor lays out the fields and calls showForRole() once, and each later change of role
 * calls it again to show or hide the department. create() checks the typed text, fills m_input and
 * accepts, so input() holds the answer only after the dialog was accepted.
 */
#include "screens/settings/new_user_dialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "models/user_role.h"
#include "screens/settings/user_choice_lists.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/labelled_field.h"
#include "widgets/link_choice.h"
#include "widgets/pin_fields.h"
#include "widgets/radio_choice.h"
#include "widgets/scroll_page.h"
#include "widgets/snack_bar.h"

namespace {

// Compared with the trimmed text. The field label and the message in create() spell out the same
// 4, so all three change together.
constexpr int kShortestPin = 4;
constexpr int kNarrowest = 360;

// `role` is a reference, so the string it names has to outlive the table; the constructor's table
// points at the UserRole constants. The texts are UTF-8 literals, which is why they are read back
// with fromUtf8().
struct RoleChoice {
    const QString& role;
    const char* title;
    const char* subtitle;
};

}  // namespace

NewUserDialog::NewUserDialog(const QList<Employee>& persons, QWidget* parent,
                             const QString& personsUnread)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("newUserDialog"));
    setWindowTitle(QStringLiteral("Yeni hesap"));
    // A short screen scrolls the form instead of squeezing the department list and its note.
    const ScrollPage::DialogForm form = ScrollPage::dialogForm(this);
    // Wide enough that the role notes keep to a line or two beside the scroll bar.
    setMinimumWidth(kNarrowest);
    QVBoxLayout* layout = form.form;
    m_username = addLabelledLine(layout, this, QStringLiteral("Kullanıcı adı"), "newUsername");
    m_pin = addLabelledLine(layout, this, QStringLiteral("PIN (4+ hane)"), "newPin");
    PinFields::hideDigits(m_pin);

    m_roles = new QButtonGroup(this);
    const RoleChoice choices[] = {
        {UserRole::patron, "Patron", "Kasa dahil her şeyi görür"},
        {UserRole::projeMuduru, "Proje Müdürü",
         "Şimdilik Personel ile aynı erişim — departmanına göre"},
        {UserRole::sef, "Şef", "Şimdilik Personel ile aynı erişim — departmanına göre"},
        {UserRole::personel, "Personel", "Departmanına göre erişir"},
    };
    for (const RoleChoice& choice : choices) {
        QRadioButton* radio = addRadioChoice(layout, this, QString::fromUtf8(choice.title),
                                             QString::fromUtf8(choice.subtitle),
                                             QStringLiteral("role_") + choice.role);
        radio->setProperty("role", choice.role);
        // Personel is marked before the group's signal is connected, so this first choice does not
        // reach showForRole().
        radio->setChecked(choice.role == UserRole::personel);
        m_roles->addButton(radio);
    }
    // Connected after the loop because showForRole() uses m_departmentPart, which is created only
    // below; a toggle handled earlier would go through an unset pointer. One change of role emits
    // this twice, for the button going off and the one going on, and the repeat only sets the same
    // visibility again.
    connect(m_roles, &QButtonGroup::buttonToggled, this, &NewUserDialog::showForRole);

    m_departmentPart = new QWidget(this);
    QVBoxLayout* departmentLayout = edgeColumn(m_departmentPart);
    m_department = UserChoiceLists::departments(departmentLayout, m_departmentPart, std::nullopt);
    QLabel* departmentNote = hintLabel(QStringLiteral("ör. Muhasebe seçilirse Kasa'ya da erişir"),
                                       m_departmentPart, QStringLiteral("departmentNote"));
    departmentLayout->addWidget(departmentNote);
    layout->addWidget(m_departmentPart);

    // With unread persons, or with no workers among them, m_person stays null and create() gives
    // back an account without a link.
    if (!personsUnread.isEmpty()) {
        // Unread is not none: the account can still be made, linked later once they read.
        UserChoiceLists::unreadPersons(layout, this, personsUnread);
    } else if (UserChoiceLists::hasWorkers(persons)) {
        m_person = UserChoiceLists::persons(layout, this, persons, std::nullopt);
        layout->addWidget(
            hintLabel(QStringLiteral("Onay Talepleri gibi akışlar için gerekli"), this));
    }

    QPushButton* create =
        UserChoiceLists::addButtons(this, form.outer, QStringLiteral("Oluştur"), "createButton");
    connect(create, &QPushButton::clicked, this, &NewUserDialog::create);
    // Sets the first visibility by hand, since the preselected role sent no signal.
    showForRole();
}

// The role travels as a property on its radio button, so the group needs no ids or index table.
// Without a checked button the answer is personel.
QString NewUserDialog::role() const
{
    QAbstractButton* checked = m_roles->checkedButton();
    return checked ? checked->property("role").toString() : UserRole::personel;
}

// Hides the part without clearing it: a department chosen before switching to patron is there
// again after switching back.
void NewUserDialog::showForRole()
{
    m_departmentPart->setVisible(!UserRole::isPatron(role()));
}

void NewUserDialog::create()
{
    const QString username = m_username->text().trimmed();
    const QString pin = m_pin->text().trimmed();
    // Three characters fail (3 < 4) and four pass. On a refusal the dialog stays open with
    // everything as typed, and m_input is left alone.
    if (username.isEmpty() || pin.size() < kShortestPin) {
        SnackBar::show(this, QStringLiteral("Kullanıcı adı gir ve en az 4 haneli PIN seç."));
        return;
    }
    m_input.username = username;
    m_input.pin = pin;
    m_input.role = role();
    m_input.employeeId = m_person ? m_person->chosenId() : std::nullopt;
    // The hidden list may still hold an earlier choice, so for patron it is dropped here and not
    // read.
    m_input.department =
        UserRole::isPatron(m_input.role) ? std::nullopt : UserChoiceLists::department(m_department);
    accept();
}
