#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

#include "models/due_document.h"
#include "models/employee.h"
#include "models/servis_talebi.h"
#include "models/task_item.h"

// What the agenda lists, by date: every task, every document with an expiry date and every
// open service request with a planned visit. Built once per load; the grouping around today
// and the person filter are worked out again on every redraw, from the same entries.
class AgendaBoard {
public:
    enum class Kind : quint8 { task, document, servis };
    // The day groups in the order they are shown.
    enum class Group : quint8 { gecikmis, bugun, yarin, buHafta, sonra };
    static constexpr int kGroupCount = 5;
    // The group's heading: "Gecikmiş", "Bugün", "Yarın", "Bu hafta", "Sonra".
    static QString groupLabel(Group group);

    // One dated line. `source` is the place of its record in tasks(), documents() or requests().
    struct Entry {
        qint64 at = 0;
        Kind kind = Kind::task;
        bool done = false;
        int source = 0;
    };

    // The local midnights that bound the groups: today, tomorrow, the day after and a week
    // from today. Calendar days, so that a day of 23 or 25 hours still starts at midnight.
    struct DayBounds {
        qint64 today = 0;
        qint64 tomorrow = 0;
        qint64 dayAfter = 0;
        qint64 weekEnd = 0;
        static DayBounds around(qint64 nowMs);
    };
    static Group groupOf(qint64 at, const DayBounds& bounds);

    // What one redraw shows: the open entries of each group (places in entries()), in date
    // order, and the done tasks (places in tasks()), most recently completed first.
    struct Sections {
        std::array<QList<int>, kGroupCount> groups;
        QList<int> completed;
        // An open entry passes the filter or a task is done: the list is shown, not the empty
        // view.
        bool showsList() const;
        int openCount() const;
    };

    AgendaBoard() = default;
    // The documents are expected with their expiry date; one without is left out.
    AgendaBoard(QList<TaskItem> tasks, QList<DueDocument> documents, QList<ServisTalebi> requests);

    const QList<TaskItem>& tasks() const { return m_tasks; }
    const QList<DueDocument>& documents() const { return m_documents; }
    const QList<ServisTalebi>& requests() const { return m_requests; }
    // Earliest first; entries of the same moment keep tasks, documents, requests in read order.
    const QList<Entry>& entries() const { return m_entries; }

    const TaskItem& taskOf(const Entry& entry) const { return m_tasks.at(entry.source); }
    const DueDocument& documentOf(const Entry& entry) const { return m_documents.at(entry.source); }
    const ServisTalebi& requestOf(const Entry& entry) const { return m_requests.at(entry.source); }

    // The persons the list can be narrowed to: those among `people` assigned to a task (done
    // ones too) or the technician of a listed request, by full name in the Turkish alphabet's
    // order.
    QList<Employee> filterPersons(const QList<Employee>& people) const;
    // Documents never pass a person filter.
    bool passes(const Entry& entry, std::optional<qint64> person) const;
    Sections sections(std::optional<qint64> person, qint64 nowMs) const;

private:
    QList<TaskItem> m_tasks;
    QList<DueDocument> m_documents;
    QList<ServisTalebi> m_requests;
    QList<Entry> m_entries;
};
