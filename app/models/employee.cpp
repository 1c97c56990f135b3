#include "models/employee.h"

#include "utils/clock.h"

Employee::Employee(QString fullName_, QString role_)
    : fullName(std::move(fullName_)), role(std::move(role_)), createdAt(Clock::nowMs())
{}

Employee Employee::fromMap(const MapReader& map)
{
    Employee e;
    e.id = map.optInt("id");
    e.fullName = map.text("fullName");
    e.role = map.text("role", QStringLiteral("calisan"));
    e.phone = map.text("phone");
    e.email = map.text("email");
    e.iban = map.text("iban");
    e.bankName = map.text("bankName");
    e.invoiceAddress = map.text("invoiceAddress");
    e.photoPath = map.text("photoPath");
    e.note = map.text("note");
    e.idNumber = map.text("idNumber");
    e.aliases = map.textList("aliases");
    e.color = map.integer("color", kDefaultColor);
    e.dailyWage = map.real("dailyWage");
    e.overtimeHourlyRate = map.real("overtimeHourlyRate");
    e.monthlySalary = map.real("monthlySalary");
    e.startDate = map.optInt("startDate");
    e.endDate = map.optInt("endDate");
    e.isSubcontractor = map.truth("isSubcontractor");
    e.createdAt = map.integer("createdAt");
    return e;
}

RecordMap Employee::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putText(QStringLiteral("fullName"), fullName);
    m.putText(QStringLiteral("role"), role);
    m.putText(QStringLiteral("phone"), phone);
    m.putText(QStringLiteral("email"), email);
    m.putText(QStringLiteral("iban"), iban);
    m.putText(QStringLiteral("bankName"), bankName);
    m.putText(QStringLiteral("invoiceAddress"), invoiceAddress);
    m.putText(QStringLiteral("photoPath"), photoPath);
    m.putText(QStringLiteral("note"), note);
    m.putText(QStringLiteral("idNumber"), idNumber);
    m.putList(QStringLiteral("aliases"), aliases);
    m.putInt(QStringLiteral("color"), color);
    m.putReal(QStringLiteral("dailyWage"), dailyWage);
    m.putReal(QStringLiteral("overtimeHourlyRate"), overtimeHourlyRate);
    m.putReal(QStringLiteral("monthlySalary"), monthlySalary);
    m.putInt(QStringLiteral("startDate"), startDate);
    m.putInt(QStringLiteral("endDate"), endDate);
    m.putBool(QStringLiteral("isSubcontractor"), isSubcontractor);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}

Employee Employee::copyWith(const Changes& changes) const
{
    Employee copy = *this;
    if (changes.phone) copy.phone = *changes.phone;
    if (changes.iban) copy.iban = *changes.iban;
    if (changes.dailyWage) copy.dailyWage = *changes.dailyWage;
    if (changes.overtimeHourlyRate) copy.overtimeHourlyRate = *changes.overtimeHourlyRate;
    if (changes.monthlySalary) copy.monthlySalary = *changes.monthlySalary;
    if (changes.startDate) copy.startDate = changes.startDate;
    if (changes.endDate) copy.endDate = changes.endDate;
    // The clear flags win over a date given in the same call.
    if (changes.clearStart) copy.startDate.reset();
    if (changes.clearEnd) copy.endDate.reset();
    return copy;
}

QString Employee::roleLabel(const QString& role)
{
    if (role == QLatin1String("musteri")) return QStringLiteral("Müşteri");
    if (role == QLatin1String("tedarikci")) return QStringLiteral("Tedarikçi");
    if (role == QLatin1String("diger")) return QStringLiteral("Diğer");
    return QStringLiteral("Çalışan");
}
