/*
 * Joins persons with their balances for the list, and filters and orders the result. The model
 * keeps balances in a map by person id, separate from the rows, so persons and balances can arrive
 * in either order. The proxy looks balances up in that same model, both for the open-only filter
 * and for the default order.
 */
#include "screens/cari/cari_list_model.h"

#include <QColor>

#include <cmath>

#include "screens/cari/cari_balance_words.h"
#include "utils/money.h"
#include "utils/turkish_text.h"

CariListModel::CariListModel(QObject* parent)
    : RecordTableModel<Employee>(
          {{QStringLiteral("Ad"), [](const Employee& person) { return person.fullName; }}}, parent)
{}

void CariListModel::setPersons(const QList<Employee>& persons)
{
    setRows(Employee::traders(persons));
}

void CariListModel::setBalances(QMap<qint64, double> balances)
{
    // A balance affects the subtitle, the dot, the filter and the order, so the whole model is
    // reset, which also makes the proxy filter and sort again.
    beginResetModel();
    m_balances = std::move(balances);
    endResetModel();
}

std::optional<Employee> CariListModel::personById(qint64 personId) const
{
    const int row = rowById(personId);
    // Returns a copy, so the result stays valid when the rows are replaced; nullopt when the id is
    // not among the rows.
    return row < 0 ? std::nullopt : std::optional<Employee>(at(row));
}

QVariant CariListModel::cellData(int row, int column, int role) const
{
    const Employee& person = at(row);
    // A person without an id is looked up under 0.
    const double balance = balanceOf(person.id.value_or(0));
    switch (role) {
    case SubtitleRole:
        return QString(CariBalanceWords::traderLabel(person.role) + QStringLiteral(" · ") +
                       CariBalanceWords::rowText(person.role, balance));
    case ColorRole:
        return QColor::fromRgba(QRgb(quint32(person.color)));
    case DotRole:
        return CariBalanceWords::dotColor(balance);
    default:
        return RecordTableModel<Employee>::cellData(row, column, role);
    }
}

const QStringList& CariListProxy::sortLabels()
{
    // The order must match the Sort enum, as the chosen index is compared with its values; the
    // number of labels also sets how many orders the base gets.
    static const QStringList labels{QStringLiteral("Bakiyeye göre (varsayılan)"),
                                    QStringLiteral("İsme göre (A-Z)"),
                                    QStringLiteral("İsme göre (Z-A)")};
    return labels;
}

CariListProxy::CariListProxy(CariListModel* source, QObject* parent)
    : RecordOrderProxy<Employee>(source, static_cast<int>(sortLabels().size()), parent),
      m_balances(source)
{}

void CariListProxy::setRoleFilter(const QString& role)
{
    m_role = role;
    invalidateFilter();
}

void CariListProxy::setOpenOnly(bool openOnly)
{
    m_openOnly = openOnly;
    invalidateFilter();
}

bool CariListProxy::accepts(const Employee& person) const
{
    // "tumu" switches the role test off; any other value must equal the person's role exactly.
    if (m_role != QLatin1String("tumu") && person.role != m_role) {
        return false;
    }
    return !m_openOnly || !CariBalanceWords::isClosed(m_balances->balanceOf(person.id.value_or(0)));
}

int CariListProxy::compare(const Employee& a, const Employee& b) const
{
    switch (sortIndex()) {
    case byNameAscending:
        return TurkishText::compare(a.fullName, b.fullName);
    case byNameDescending:
        // The arguments are swapped, which reverses the order.
        return TurkishText::compare(b.fullName, a.fullName);
    default: {
        // In whole kuruş: two balances shown alike are equal and go by name.
        const std::strong_ordering larger =
            Money::compare(std::abs(m_balances->balanceOf(b.id.value_or(0))),
                           std::abs(m_balances->balanceOf(a.id.value_or(0))));
        // Larger amounts come first, whatever their sign: for a = 100 and b = -250 the comparison
        // of 250 with 100 is greater, the result is 1 and b goes ahead of a.
        return larger == 0 ? TurkishText::compare(a.fullName, b.fullName) : (larger < 0 ? -1 : 1);
    }
    }
}
