/*
 * Merges tasks, dated documents and open planned service visits into one list of entries sorted by
 * moment, and answers the agenda's redraws from it. The constructor does the merging and sorting
 * once; an entry carries the position of its record, so the three source lists must keep their
 * order afterwards. sections() turns the given moment into day bounds, drops what passes() refuses
 * and files the remaining positions by groupOf(). Completed tasks are gathered from the task list
 * itself, whatever the person filter.
 */
#include "engine/agenda_board.h"
#include "utils/turkish_text.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace {

qint64 localMidnight(const QDate& day)
{
    return QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch();
}

// The planned moment must exist for a visit to count as open, which lets the constructor
// dereference planlanmaTs after this test alone.
bool isOpenVisit(const ServisTalebi& talep)
{
    return talep.planlanmaTs && talep.durum != ServisDurumu::tamamlandi &&
           talep.durum != ServisDurumu::iptal;
}

}  // namespace

QString AgendaBoard::groupLabel(Group group)
{
    switch (group) {
    case Group::gecikmis:
        return QStringLiteral("Gecikmiş");
    case Group::bugun:
        return QStringLiteral("Bugün");
    case Group::yarin:
        return QStringLiteral("Yarın");
    case Group::buHafta:
        return QStringLiteral("Bu hafta");
    case Group::sonra:
        break;
    }
    return QStringLiteral("Sonra");
}

// The week is the seven days from today, not the calendar week. On a Wednesday, dayAfter is Friday
// and weekEnd the next Wednesday, so "Bu hafta" runs from Friday through Tuesday.
AgendaBoard::DayBounds AgendaBoard::DayBounds::around(qint64 nowMs)
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    return {localMidnight(today), localMidnight(today.addDays(1)), localMidnight(today.addDays(2)),
            localMidnight(today.addDays(7))};
}

// The bounds are tested in ascending order and belong to the later group: an entry exactly at
// tomorrow's midnight is "Yarın". At 14:00, an entry from 08:00 the same day is still "Bugün", not
// overdue.
AgendaBoard::Group AgendaBoard::groupOf(qint64 at, const DayBounds& bounds)
{
    if (at < bounds.today) {
        return Group::gecikmis;
    }
    if (at < bounds.tomorrow) {
        return Group::bugun;
    }
    if (at < bounds.dayAfter) {
        return Group::yarin;
    }
    if (at < bounds.weekEnd) {
        return Group::buHafta;
    }
    return Group::sonra;
}

bool AgendaBoard::Sections::showsList() const
{
    return !completed.isEmpty() || openCount() > 0;
}

int AgendaBoard::Sections::openCount() const
{
    int count = 0;
    for (const QList<int>& group : groups) {
        count += int(group.size());
    }
    return count;
}

AgendaBoard::AgendaBoard(QList<TaskItem> tasks, QList<DueDocument> documents,
                         QList<ServisTalebi> requests)
    : m_tasks(std::move(tasks)), m_documents(std::move(documents)), m_requests(std::move(requests))
{
    m_entries.reserve(m_tasks.size() + m_documents.size() + m_requests.size());
    for (int i = 0; i < m_tasks.size(); ++i) {
        m_entries.append({m_tasks.at(i).due, Kind::task, m_tasks.at(i).done, i});
    }
    for (int i = 0; i < m_documents.size(); ++i) {
        if (const std::optional<qint64> expiry = m_documents.at(i).expiryDate) {
            m_entries.append({*expiry, Kind::document, false, i});
        }
    }
    for (int i = 0; i < m_requests.size(); ++i) {
        const ServisTalebi& talep = m_requests.at(i);
        if (isOpenVisit(talep)) {
            m_entries.append({*talep.planlanmaTs, Kind::servis, false, i});
        }
    }
    // Ties keep the append order above only because the sort is stable. sections() relies on this
    // order, as it does not sort the open groups again.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.at < b.at; });
}

QList<Employee> AgendaBoard::filterPersons(const QList<Employee>& people) const
{
    QSet<qint64> ids;
    for (const TaskItem& task : m_tasks) {
        if (task.assignedTo) {
            ids.insert(*task.assignedTo);
        }
    }
    // Technicians are taken from the entries rather than from m_requests, so a closed or unplanned
    // request offers nobody to filter by.
    for (const Entry& entry : m_entries) {
        if (entry.kind == Kind::servis) {
            if (const std::optional<qint64> technician = requestOf(entry).teknisyenId) {
                ids.insert(*technician);
            }
        }
    }
    QList<Employee> persons;
    for (const Employee& person : people) {
        if (person.id && ids.contains(*person.id)) {
            persons.append(person);
        }
    }
    TurkishText::sortBy(persons, &Employee::fullName);
    return persons;
}

bool AgendaBoard::passes(const Entry& entry, std::optional<qint64> person) const
{
    if (!person) {
        return true;
    }
    switch (entry.kind) {
    case Kind::task:
        // Here `person` holds a value, so an unassigned task, whose assignedTo is empty, never
        // matches.
        return taskOf(entry).assignedTo == person;
    case Kind::servis:
        return requestOf(entry).teknisyenId == person;
    case Kind::document:
        break;
    }
    return false;
}

AgendaBoard::Sections AgendaBoard::sections(std::optional<qint64> person, qint64 nowMs) const
{
    Sections sections;
    const DayBounds bounds = DayBounds::around(nowMs);
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries.at(i);
        if (entry.done || !passes(entry, person)) {
            continue;
        }
        // The enum value is the array index, so a new Group must also raise kGroupCount.
        sections.groups[size_t(groupOf(entry.at, bounds))].append(i);
    }
    for (int i = 0; i < m_tasks.size(); ++i) {
        if (m_tasks.at(i).done) {
            sections.completed.append(i);
        }
    }
    // A task done without a completion time counts as completed at 0.
    std::stable_sort(sections.completed.begin(), sections.completed.end(), [this](int a, int b) {
        return m_tasks.at(a).doneAt.value_or(0) > m_tasks.at(b).doneAt.value_or(0);
    });
    return sections;
}
