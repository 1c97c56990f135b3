/*
 * Filters a table of persons by role and by a search text. Both tests run per source row in
 * filterAcceptsRow(), the text against folded copies of the fields that are kept until the source
 * announces a change. That cache is built by the first search that needs it, so a list shown
 * without a search text folds nothing.
 */
#include "screens/persons/person_filter_proxy.h"

#include "models/employee.h"
#include "utils/turkish_text.h"
#include "widgets/record_table_model.h"

PersonFilterProxy::PersonFilterProxy(RecordTableModel<Employee>* source, QObject* parent)
    : RecordFilterProxy(parent), m_source(source)
{
    // The flag falls before the rows change, so the first search on the new rows folds them again;
    // otherwise row numbers would point at the old fields.
    const auto stale = [this] { m_foldedValid = false; };
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, stale);
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, stale);
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, stale);
    setSourceModel(source);
}

void PersonFilterProxy::setRoleFilter(const std::optional<QString>& role)
{
    if (m_role == role) {
        return;
    }
    m_role = role;
    invalidateFilter();
}

const QList<QStringList>& PersonFilterProxy::foldedRows() const
{
    if (!m_foldedValid) {
        m_folded.clear();
        m_folded.reserve(m_source->rows().size());
        for (const Employee& person : m_source->rows()) {
            // The fields stay separate, so a match cannot run from one into the next; a person
            // with two aliases gives five fields.
            QStringList fields = {TurkishText::fold(person.fullName),
                                  TurkishText::fold(person.phone),
                                  TurkishText::fold(person.idNumber)};
            for (const QString& alias : person.aliases) {
                fields.append(TurkishText::fold(alias));
            }
            m_folded.append(fields);
        }
        m_foldedValid = true;
    }
    return m_folded;
}

bool PersonFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    if (m_role && m_source->at(sourceRow).role != *m_role) {
        return false;
    }
    const QString& needle = foldedSearchText();
    if (needle.isEmpty()) {
        return true;
    }
    const QStringList& fields = foldedRows()[sourceRow];
    return std::any_of(fields.begin(), fields.end(),
                       [&needle](const QString& field) { return field.contains(needle); });
}
