#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "widgets/record_filter_proxy.h"

class Employee;
template <typename T>
class RecordTableModel;

// The directory's filter: the chosen role, and the search text folded and looked for in the
// name, the phone, the identity number and each alias.
class PersonFilterProxy : public RecordFilterProxy {
    Q_OBJECT
public:
    explicit PersonFilterProxy(RecordTableModel<Employee>* source, QObject* parent = nullptr);

    void setRoleFilter(const std::optional<QString>& role);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // The searched fields of each row folded once, so a keystroke only compares.
    const QList<QStringList>& foldedRows() const;

    RecordTableModel<Employee>* m_source;
    std::optional<QString> m_role;
    mutable QList<QStringList> m_folded;
    mutable bool m_foldedValid = false;
};
