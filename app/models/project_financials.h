#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <utility>

// The money summary of one project, computed on demand and never stored. Its map is the JSON
// reply of the server's financials route.
class ProjectFinancials {
public:
    using CategoryCost = std::pair<QString, double>;

    ProjectFinancials() = default;
    ProjectFinancials(double income, double expense, double cariBalance, bool hasCash, bool hasCari,
                      QList<CategoryCost> costByCategory);

    double income = 0;
    double expense = 0;
    double cariBalance = 0;
    bool hasCash = false;
    bool hasCari = false;
    // Expense per category, in the order of each category's first expense.
    QList<CategoryCost> costByCategory;

    // The sum of one category; 0 when it has none.
    double costOf(const QString& category) const;

    // Truth values as JSON booleans and the categories as a nested object.
    QJsonObject toMap() const;
    // The same map as compact JSON text with the keys in field order and the categories in
    // their own order, which a QJsonObject would sort.
    QByteArray toJsonText() const;
    // Every key must be there with its JSON type, or the read fails with a type error.
    // A JSON object keeps no key order, so the categories come back sorted by name.
    static ProjectFinancials fromMap(const QJsonObject& map);

    bool operator==(const ProjectFinancials& other) const = default;
};
