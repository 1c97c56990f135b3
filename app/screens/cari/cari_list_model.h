#pragma once

#include <QList>
#include <QMap>
#include <QStringList>

#include <optional>

#include "models/employee.h"
#include "widgets/record_order_proxy.h"
#include "widgets/record_table_model.h"

// The customers and suppliers of the current-account list with their balances: one row a
// person, in the order the persons were given. A person without movements has balance 0.
class CariListModel : public RecordTableModel<Employee> {
public:
    enum Role {
        // "Müşteri · Alacak: ₺500,00".
        SubtitleRole = SortRole + 1,
        // The badge's colour: the person's own, as ARGB.
        ColorRole,
        // The dot's colour; invalid for a closed balance.
        DotRole,
    };

    explicit CariListModel(QObject* parent = nullptr);

    // Keeps the customers and suppliers of `persons`.
    void setPersons(const QList<Employee>& persons);
    void setBalances(QMap<qint64, double> balances);

    double balanceOf(qint64 personId) const { return m_balances.value(personId, 0.0); }
    std::optional<Employee> personById(qint64 personId) const;

protected:
    QVariant cellData(int row, int column, int role) const override;

private:
    QMap<qint64, double> m_balances;
};

// The shown rows: the role filter, the open-only switch and the three orders.
class CariListProxy : public RecordOrderProxy<Employee> {
    Q_OBJECT
public:
    enum Sort { byBalance, byNameAscending, byNameDescending };
    static const QStringList& sortLabels();

    explicit CariListProxy(CariListModel* source, QObject* parent = nullptr);

    // "tumu", "musteri" or "tedarikci".
    void setRoleFilter(const QString& role);
    const QString& roleFilter() const { return m_role; }
    void setOpenOnly(bool openOnly);

protected:
    bool accepts(const Employee& person) const override;
    int compare(const Employee& a, const Employee& b) const override;

private:
    CariListModel* m_balances;
    QString m_role = QStringLiteral("tumu");
    bool m_openOnly = false;
};
