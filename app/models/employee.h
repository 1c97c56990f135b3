#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/record_fields.h"

// A person or firm: worker, customer, supplier or other contact (table `employees`).
// A customer's or supplier's person record is also its current account.
class Employee {
public:
    static constexpr qint64 kDefaultColor = 4279592384;  // ARGB FF1565C0

    Employee() = default;
    Employee(QString fullName, QString role);

    std::optional<qint64> id;
    QString fullName;
    QString role = QStringLiteral("calisan");
    QString phone;
    QString email;
    QString iban;
    QString bankName;
    QString invoiceAddress;
    QString photoPath;
    QString note;
    QString idNumber;
    QStringList aliases;
    qint64 color = kDefaultColor;
    double dailyWage = 0;
    double overtimeHourlyRate = 0;
    double monthlySalary = 0;
    std::optional<qint64> startDate;
    std::optional<qint64> endDate;
    bool isSubcontractor = false;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<Employee>& fields();
    static Employee fromMap(const MapReader& map);
    RecordMap toMap() const;

    struct Changes {
        std::optional<QString> phone;
        std::optional<QString> iban;
        std::optional<double> dailyWage;
        std::optional<double> overtimeHourlyRate;
        std::optional<double> monthlySalary;
        std::optional<qint64> startDate;
        std::optional<qint64> endDate;
        bool clearStart = false;
        bool clearEnd = false;
    };
    // A copy with the pay fields, phone, IBAN and employment dates replaced where given.
    Employee copyWith(const Changes& changes) const;

    // The four roles a person may have, in the order the chips show them; every list of the
    // program sorts persons into these, so a person of another role would show in none.
    static const QStringList& roles();
    static inline const QString kUnknownRole =
        QStringLiteral("Kişi türü çalışan, müşteri, tedarikçi ya da diğer olmalı.");

    bool isWorker() const { return role == QLatin1String("calisan"); }
    // A customer or a supplier: the ones a current account is kept for.
    bool isTrader() const
    {
        return role == QLatin1String("musteri") || role == QLatin1String("tedarikci");
    }
    QString roleLabel() const { return roleLabel(role); }
    static QString roleLabel(const QString& role);
    // The stored customers and suppliers among `persons`, in their order.
    static QList<Employee> traders(const QList<Employee>& persons);

    bool operator==(const Employee& other) const = default;
};

// A person's id and role alone: all the cash views need to tell customers from suppliers.
struct EmployeeRole {
    qint64 id = 0;
    QString role;

    // The roles of the stored persons among `persons`, in their order.
    static QList<EmployeeRole> of(const QList<Employee>& persons);

    bool operator==(const EmployeeRole& other) const = default;
};
Q_DECLARE_TYPEINFO(EmployeeRole, Q_RELOCATABLE_TYPE);
