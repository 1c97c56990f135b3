#include "models/project_financials.h"

#include <QJsonValue>

#include "utils/app_error.h"

ProjectFinancials::ProjectFinancials(double income_, double expense_, double cariBalance_,
                                     bool hasCash_, bool hasCari_,
                                     QList<CategoryCost> costByCategory_)
    : income(income_),
      expense(expense_),
      cariBalance(cariBalance_),
      hasCash(hasCash_),
      hasCari(hasCari_),
      costByCategory(std::move(costByCategory_))
{}

double ProjectFinancials::costOf(const QString& category) const
{
    for (const auto& [name, sum] : costByCategory) {
        if (name == category) {
            return sum;
        }
    }
    return 0;
}

QJsonObject ProjectFinancials::toMap() const
{
    QJsonObject categories;
    for (const auto& [name, sum] : costByCategory) {
        categories.insert(name, sum);
    }
    QJsonObject map;
    map.insert(QStringLiteral("income"), income);
    map.insert(QStringLiteral("expense"), expense);
    map.insert(QStringLiteral("cariBalance"), cariBalance);
    map.insert(QStringLiteral("hasCash"), hasCash);
    map.insert(QStringLiteral("hasCari"), hasCari);
    map.insert(QStringLiteral("costByCategory"), categories);
    return map;
}

namespace {

[[noreturn]] void wrongKind(const QString& key, const QString& expected)
{
    throw RecordTypeError(QStringLiteral("\"%1\" alanı %2 olmalı.").arg(key, expected));
}

double number(const QJsonObject& map, const QString& key)
{
    const QJsonValue value = map.value(key);
    if (!value.isDouble()) {
        wrongKind(key, QStringLiteral("bir sayı"));
    }
    return value.toDouble();
}

bool boolean(const QJsonObject& map, const QString& key)
{
    const QJsonValue value = map.value(key);
    if (!value.isBool()) {
        wrongKind(key, QStringLiteral("doğru ya da yanlış"));
    }
    return value.toBool();
}

}  // namespace

ProjectFinancials ProjectFinancials::fromMap(const QJsonObject& map)
{
    ProjectFinancials f;
    f.income = number(map, QStringLiteral("income"));
    f.expense = number(map, QStringLiteral("expense"));
    f.cariBalance = number(map, QStringLiteral("cariBalance"));
    f.hasCash = boolean(map, QStringLiteral("hasCash"));
    f.hasCari = boolean(map, QStringLiteral("hasCari"));
    const QJsonValue categories = map.value(QStringLiteral("costByCategory"));
    if (!categories.isObject()) {
        wrongKind(QStringLiteral("costByCategory"), QStringLiteral("bir nesne"));
    }
    const QJsonObject object = categories.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isDouble()) {
            wrongKind(QStringLiteral("costByCategory.") + it.key(), QStringLiteral("bir sayı"));
        }
        f.costByCategory.append({it.key(), it.value().toDouble()});
    }
    return f;
}
