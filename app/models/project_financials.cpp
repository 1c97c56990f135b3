/*
 * Carries a project's money summary to JSON and back. `toMap` builds a JSON object, `toJsonText`
 * writes the same keys as text in a fixed order, and `fromMap` checks the type of each value it
 * takes before filling a summary. The shared key constants keep writers and reader in step.
 */
#include "models/project_financials.h"

#include <QJsonValue>

#include "utils/app_error.h"
#include "utils/ordered_json.h"

namespace {

// The keys in field order.
const QString kIncome = QStringLiteral("income");
const QString kExpense = QStringLiteral("expense");
const QString kCariBalance = QStringLiteral("cariBalance");
const QString kHasCash = QStringLiteral("hasCash");
const QString kHasCari = QStringLiteral("hasCari");
const QString kCostByCategory = QStringLiteral("costByCategory");

}  // namespace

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

// A linear search with an exact, case-sensitive match; the first entry of that name wins. A result
// of 0 can therefore also mean a category whose sum is 0.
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
        // `insert` replaces an existing key, so if a name were listed twice, its last sum would
        // remain.
        categories.insert(name, sum);
    }
    QJsonObject map;
    map.insert(kIncome, income);
    map.insert(kExpense, expense);
    map.insert(kCariBalance, cariBalance);
    map.insert(kHasCash, hasCash);
    map.insert(kHasCari, hasCari);
    map.insert(kCostByCategory, categories);
    return map;
}

QByteArray ProjectFinancials::toJsonText() const
{
    // Kept as a list of fields because a QJsonObject would lose the order of `costByCategory`.
    QList<OrderedJson::Field> categories;
    categories.reserve(costByCategory.size());
    for (const auto& [name, sum] : costByCategory) {
        categories.append({name, OrderedJson::real(sum)});
    }
    return OrderedJson::object({
        {kIncome, OrderedJson::real(income)},
        {kExpense, OrderedJson::real(expense)},
        {kCariBalance, OrderedJson::real(cariBalance)},
        {kHasCash, OrderedJson::value(hasCash)},
        {kHasCari, OrderedJson::value(hasCari)},
        {kCostByCategory, OrderedJson::object(categories)},
    });
}

namespace {

// It throws and never returns, so callers can use the value right after their check. The
// two-argument `arg` fills both places in one pass, so a "%2" inside a key taken from the input
// stays as it is.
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
    // Strict: a 0 or 1, the row encoding of truth values, is refused here.
    if (!value.isBool()) {
        wrongKind(key, QStringLiteral("doğru ya da yanlış"));
    }
    return value.toBool();
}

}  // namespace

ProjectFinancials ProjectFinancials::fromMap(const QJsonObject& map)
{
    ProjectFinancials f;
    f.income = number(map, kIncome);
    f.expense = number(map, kExpense);
    f.cariBalance = number(map, kCariBalance);
    f.hasCash = boolean(map, kHasCash);
    f.hasCari = boolean(map, kHasCari);
    const QJsonValue categories = map.value(kCostByCategory);
    // An empty object passes and gives an empty list; a missing key or null fails.
    if (!categories.isObject()) {
        wrongKind(kCostByCategory, QStringLiteral("bir nesne"));
    }
    const QJsonObject object = categories.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isDouble()) {
            // The message names the nested key by its path: a text under "Boya" is reported as
            // "costByCategory.Boya".
            wrongKind(kCostByCategory + QLatin1Char('.') + it.key(), QStringLiteral("bir sayı"));
        }
        f.costByCategory.append({it.key(), it.value().toDouble()});
    }
    return f;
}
