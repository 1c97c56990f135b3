/*
 * Holds persons and firms, maps them to table rows through one field table, and sorts them by
 * role. The role is a plain text key, compared literally here and in the header, so a new role has
 * to be added to the role list, the labels and the predicates alike. The list helpers keep the
 * order of their input and pass over persons without an id.
 */
#include "models/employee.h"

#include "utils/clock.h"

Employee::Employee(QString fullName_, QString role_)
    : fullName(std::move(fullName_)), role(std::move(role_)), createdAt(Clock::nowMs())
{}

const RecordFields<Employee>& Employee::fields()
{
    using F = RecordFields<Employee>;
    // The role and colour fallbacks repeat the members' initial values in the header; change both
    // together, or a default-constructed person and the table will disagree.
    static const F table(QStringLiteral("employees"),
                         {
                             F::id(),
                             F::text("fullName", &Employee::fullName),
                             F::text("role", &Employee::role, QStringLiteral("calisan")),
                             F::text("phone", &Employee::phone),
                             F::text("email", &Employee::email),
                             F::text("iban", &Employee::iban),
                             F::text("bankName", &Employee::bankName),
                             F::text("invoiceAddress", &Employee::invoiceAddress),
                             F::text("photoPath", &Employee::photoPath),
                             F::text("note", &Employee::note),
                             F::text("idNumber", &Employee::idNumber),
                             F::textList("aliases", &Employee::aliases),
                             F::integer("color", &Employee::color, kDefaultColor),
                             F::real("dailyWage", &Employee::dailyWage),
                             F::real("overtimeHourlyRate", &Employee::overtimeHourlyRate),
                             F::real("monthlySalary", &Employee::monthlySalary),
                             F::optionalTimeStamp("startDate", &Employee::startDate),
                             F::optionalTimeStamp("endDate", &Employee::endDate),
                             F::truth("isSubcontractor", &Employee::isSubcontractor),
                             F::timeStamp("createdAt", &Employee::createdAt),
                         });
    return table;
}

Employee Employee::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap Employee::toMap() const
{
    return fields().write(*this);
}

Employee Employee::copyWith(const Changes& changes) const
{
    Employee copy = *this;
    // Presence decides, not the value: a dailyWage given as 0 sets the wage to 0, and an empty
    // phone clears it, while an absent one leaves the copy unchanged.
    if (changes.phone) copy.phone = *changes.phone;
    if (changes.iban) copy.iban = *changes.iban;
    if (changes.dailyWage) copy.dailyWage = *changes.dailyWage;
    if (changes.overtimeHourlyRate) copy.overtimeHourlyRate = *changes.overtimeHourlyRate;
    if (changes.monthlySalary) copy.monthlySalary = *changes.monthlySalary;
    // The dates are optional in the person too, so an absent change cannot mean "remove the date";
    // that is what the clear flags are for.
    if (changes.startDate) copy.startDate = changes.startDate;
    if (changes.endDate) copy.endDate = changes.endDate;
    // The clear flags win over a date given in the same call.
    if (changes.clearStart) copy.startDate.reset();
    if (changes.clearEnd) copy.endDate.reset();
    return copy;
}

const QStringList& Employee::roles()
{
    static const QStringList all = {QStringLiteral("calisan"), QStringLiteral("musteri"),
                                    QStringLiteral("tedarikci"), QStringLiteral("diger")};
    return all;
}

// Any text that matches none of the three keys gets the worker label, yet isWorker() is true only
// for "calisan" itself.
QString Employee::roleLabel(const QString& role)
{
    if (role == QLatin1String("musteri")) return QStringLiteral("Müşteri");
    if (role == QLatin1String("tedarikci")) return QStringLiteral("Tedarikçi");
    if (role == QLatin1String("diger")) return QStringLiteral("Diğer");
    return QStringLiteral("Çalışan");
}

QList<Employee> Employee::traders(const QList<Employee>& persons)
{
    QList<Employee> kept;
    for (const Employee& person : persons) {
        // The id is checked as well as the role, so a customer that has not been stored yet is
        // left out.
        if (person.id && person.isTrader()) {
            kept.append(person);
        }
    }
    return kept;
}

QList<EmployeeRole> EmployeeRole::of(const QList<Employee>& persons)
{
    QList<EmployeeRole> roles;
    roles.reserve(persons.size());
    for (const Employee& person : persons) {
        if (person.id) {
            // The id may be dereferenced only because of the check above it.
            roles.append({*person.id, person.role});
        }
    }
    return roles;
}
