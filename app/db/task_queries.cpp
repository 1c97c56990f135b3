/*
 * Reads and writes the tables tasks, sticky_notes, zimmet_kayitlari and taseron_calisanlari
 * through the helper's database, keeping nothing between calls. Reads turn whole rows into
 * records. Inserts and updates of records that name a person go through insertLinked and
 * updateLinked, which are told the member holding the person's id, while sticky notes and the
 * deletes open a DataChangeHub::Scope and write directly.
 */
#include "db/task_queries.h"

#include "db/announced_writes.h"

QList<TaskItem> TaskQueries::getTasks()
{
    return m_helper.database().query<TaskItem>(
        QStringLiteral("SELECT * FROM tasks ORDER BY due ASC"));
}

qint64 TaskQueries::insertTask(const TaskItem& task)
{
    // The id is set on the returned record, not on the caller's task, which is const; later
    // updates and deletes need this returned value.
    return *insertLinked(m_helper, task, naming(LinkedRecords::Kind::person, &TaskItem::assignedTo))
                .id;
}

void TaskQueries::updateTask(const TaskItem& task)
{
    updateLinked(m_helper, task, naming(LinkedRecords::Kind::person, &TaskItem::assignedTo));
}

void TaskQueries::deleteTask(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("tasks"), id);
}

QList<StickyNote> TaskQueries::getStickyNotes()
{
    // The id settles ties: of two notes with the same createdAt and ids 7 and 9, note 9 comes
    // first, so the order stays the same from read to read.
    return m_helper.database().query<StickyNote>(
        QStringLiteral("SELECT * FROM sticky_notes ORDER BY createdAt DESC, id DESC"));
}

StickyNote TaskQueries::insertStickyNote(const StickyNote& note)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    StickyNote stored = note;
    stored.id = m_helper.database().insert(QStringLiteral("sticky_notes"), note.toMap());
    return stored;
}

int TaskQueries::updateStickyNote(const StickyNote& note)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    return m_helper.database().update(QStringLiteral("sticky_notes"), note.toMap());
}

void TaskQueries::deleteStickyNote(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("sticky_notes"), id);
}

QList<ZimmetKaydi> TaskQueries::getAllZimmetKayitlari()
{
    return m_helper.database().query<ZimmetKaydi>(
        QStringLiteral("SELECT * FROM zimmet_kayitlari ORDER BY status ASC, assignedDate DESC"));
}

QList<ZimmetKaydi> TaskQueries::getZimmetKayitlari(qint64 employeeId)
{
    // Sorted as in getAllZimmetKayitlari, so one person's list keeps the order it has within the
    // full one.
    return m_helper.database().query<ZimmetKaydi>(
        QStringLiteral("SELECT * FROM zimmet_kayitlari WHERE employeeId = ? "
                       "ORDER BY status ASC, assignedDate DESC"),
        {employeeId});
}

ZimmetKaydi TaskQueries::insertZimmetKaydi(const ZimmetKaydi& kayit)
{
    return insertLinked(m_helper, kayit,
                        naming(LinkedRecords::Kind::person, &ZimmetKaydi::employeeId));
}

int TaskQueries::updateZimmetKaydi(const ZimmetKaydi& kayit)
{
    return updateLinked(m_helper, kayit,
                        naming(LinkedRecords::Kind::person, &ZimmetKaydi::employeeId));
}

void TaskQueries::deleteZimmetKaydi(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("zimmet_kayitlari"), id);
}

QList<TaseronCalisani> TaskQueries::getAllTaseronCalisanlari()
{
    // Without ORDER BY, SQLite promises no order; a caller that needs one must sort the rows.
    return m_helper.database().query<TaseronCalisani>(
        QStringLiteral("SELECT * FROM taseron_calisanlari"));
}

QList<TaseronCalisani> TaskQueries::getTaseronCalisanlari(qint64 taseronEmployeeId)
{
    // TURKCE is not one of SQLite's built-in collations, so it must be registered on the
    // connection before this statement can run.
    return m_helper.database().query<TaseronCalisani>(
        QStringLiteral("SELECT * FROM taseron_calisanlari WHERE taseronEmployeeId = ? "
                       "ORDER BY fullName COLLATE TURKCE ASC"),
        {taseronEmployeeId});
}

qint64 TaskQueries::insertTaseronCalisani(const TaseronCalisani& calisan)
{
    return *insertLinked(m_helper, calisan,
                         naming(LinkedRecords::Kind::person, &TaseronCalisani::taseronEmployeeId))
                .id;
}

int TaskQueries::updateTaseronCalisani(const TaseronCalisani& calisan)
{
    return updateLinked(m_helper, calisan,
                        naming(LinkedRecords::Kind::person, &TaseronCalisani::taseronEmployeeId));
}

void TaskQueries::deleteTaseronCalisani(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("taseron_calisanlari"), id);
}
