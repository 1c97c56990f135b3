/*
 * Edits a person's pay and employment dates on a private copy and stores nothing itself. The
 * constructor fills the fields from that person, check() puts the three amounts through the form's
 * money check, and result() lays the entered values over the copy for the caller to use.
 */
#include "screens/puantaj/wage_dialog.h"

#include <QDateTime>
#include <QLabel>
#include <QVBoxLayout>

#include "utils/validators.h"
#include "widgets/day_row.h"
#include "widgets/money_field.h"

// startForm() goes first, since addField() takes its column from form(). The order of the calls
// after it is the order on screen. The hints tell the user that a salary replaces the daily wage
// and that an empty overtime rate is worked out automatically.
WageDialog::WageDialog(const Employee& person, QWidget* parent)
    : FormDialog(parent), m_person(person)
{
    setObjectName(QStringLiteral("wageDialog"));
    QVBoxLayout* column = startForm(QStringLiteral("Ücret ayarla"), "dialogTitle", Look::Compact);
    column->setContentsMargins(24, 20, 24, 16);

    m_salary =
        addField(QStringLiteral("salaryField"), QStringLiteral("Aylık maaş (₺)"),
                 QStringLiteral("Girilirse yevmiye yerine bu kullanılır"), person.monthlySalary);
    m_daily = addField(QStringLiteral("dailyWageField"),
                       QStringLiteral("Günlük ücret / yevmiye (₺)"), {}, person.dailyWage);
    m_overtime =
        addField(QStringLiteral("overtimeRateField"), QStringLiteral("Mesai saat ücreti (₺)"),
                 QStringLiteral("Boş bırakırsan otomatik"), person.overtimeHourlyRate);

    auto* caption = new QLabel(QStringLiteral("Aylık maaş orantısı için (opsiyonel):"), this);
    caption->setStyleSheet(QStringLiteral("color: grey;"));
    column->addWidget(caption);
    m_start = addDateRow(QStringLiteral("startDate"), QStringLiteral("İşe giriş tarihi"),
                         person.startDate);
    m_end = addDateRow(QStringLiteral("endDate"), QStringLiteral("İşten çıkış (boşsa devam)"),
                       person.endDate);
    addAnswers("saveButton");
}

// Builds the money field, its optional grey help line and the label for its message. The label's
// name is derived from the field's, so "salaryField" gets "salaryFieldError".
WageDialog::AmountField WageDialog::addField(const QString& objectName, const QString& label,
                                             const QString& help, double value)
{
    QVBoxLayout* column = form();
    AmountField field;
    field.edit = addMoney(label, objectName.toLatin1().constData(),
                          {Validators::AmountSign::NotNegative, true});
    // A stored 0 leaves the field empty instead of showing a zero, which fits the hint that an
    // empty rate means automatic.
    if (value > 0) {
        // Every decimal: rounding here would change the wage when only a date is edited.
        field.edit->setAmount(value);
    }
    if (!help.isEmpty()) {
        auto* helpLine = new QLabel(help, this);
        helpLine->setStyleSheet(QStringLiteral("color: grey;"));
        column->addWidget(helpLine);
    }
    const QByteArray errorName = (objectName + QStringLiteral("Error")).toLatin1();
    field.error = addMessage(errorName.constData(), column, MessageLook::Wrapped);
    // Ties the label to the field, so the message appears under this amount and not under another
    // one.
    field.edit->setMessageLabel(field.error);
    return field;
}

// Without a stored value the row stays empty and shows `emptyText`; picking then starts from
// today.
DayRow* WageDialog::addDateRow(const QString& objectName, const QString& emptyText,
                               const std::optional<qint64>& ms)
{
    DayRow* row = addDayRow(
        {.name = objectName + QStringLiteral("Row"),
         .icon = QStringLiteral("event"),
         .emptyText = emptyText,
         .dayText = [](const QDate& day) { return day.toString(QStringLiteral("dd.MM.yyyy")); },
         .clear = DayRow::Clear::crossWhenSet,
         .clearName = objectName + QStringLiteral("Clear"),
         .clearTip = QStringLiteral("Temizle"),
         .emptyShown = [] { return QDate::currentDate(); },
         .plain = true});
    // A stored 5 March 14:30 becomes 5 March 00:00 local time, so the time of day is dropped even
    // if the user leaves the row alone.
    if (ms) {
        // The local day at 00:00, as a picked day is stored.
        row->setValue(QDateTime::fromMSecsSinceEpoch(*ms).date().startOfDay().toMSecsSinceEpoch());
    }
    return row;
}

// The loop has no early exit of its own, so a new amount field only needs adding to this list to
// be checked.
void WageDialog::check()
{
    for (const AmountField* field : {&m_salary, &m_daily, &m_overtime}) {
        checkMoney(field->edit);
    }
}

// Starts from the copy taken at construction, so whatever the form does not show, such as the id
// and the name, comes back unchanged. Amounts are read straight from the fields, which is why
// check() has to have accepted them.
Employee WageDialog::result() const
{
    Employee person = m_person;
    person.monthlySalary = m_salary.edit->amount();
    person.dailyWage = m_daily.edit->amount();
    person.overtimeHourlyRate = m_overtime.edit->amount();
    // An emptied row clears the stored date.
    person.startDate = m_start->value();
    person.endDate = m_end->value();
    return person;
}
