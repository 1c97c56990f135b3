#include "db/task_queries.h"

#include "db/database_helper.h"

QList<TaskItem> TaskQueries::getTasks()
{
    return m_helper.database().query<TaskItem>(
        QStringLiteral("SELECT * FROM tasks ORDER BY due ASC"));
}

qint64 TaskQueries::insertTask(const TaskItem& task)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    return m_helper.database().insert(QStringLiteral("tasks"), task.toMap());
}

void TaskQueries::updateTask(const TaskItem& task)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().update(QStringLiteral("tasks"), task.toMap());
}

void TaskQueries::deleteTask(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("tasks"), id);
}

QList<StickyNote> TaskQueries::getStickyNotes()
{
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
    return m_helper.database().query<ZimmetKaydi>(
        QStringLiteral("SELECT * FROM zimmet_kayitlari WHERE employeeId = ? "
                       "ORDER BY status ASC, assignedDate DESC"),
        {employeeId});
}

ZimmetKaydi TaskQueries::insertZimmetKaydi(const ZimmetKaydi& kayit)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    ZimmetKaydi stored = kayit;
    stored.id = m_helper.database().insert(QStringLiteral("zimmet_kayitlari"), kayit.toMap());
    return stored;
}

int TaskQueries::updateZimmetKaydi(const ZimmetKaydi& kayit)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    return m_helper.database().update(QStringLiteral("zimmet_kayitlari"), kayit.toMap());
}

void TaskQueries::deleteZimmetKaydi(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("zimmet_kayitlari"), id);
}

QList<TaseronCalisani> TaskQueries::getAllTaseronCalisanlari()
{
    return m_helper.database().query<TaseronCalisani>(
        QStringLiteral("SELECT * FROM taseron_calisanlari"));
}

QList<TaseronCalisani> TaskQueries::getTaseronCalisanlari(qint64 taseronEmployeeId)
{
    return m_helper.database().query<TaseronCalisani>(
        QStringLiteral("SELECT * FROM taseron_calisanlari WHERE taseronEmployeeId = ? "
                       "ORDER BY fullName ASC"),
        {taseronEmployeeId});
}

qint64 TaskQueries::insertTaseronCalisani(const TaseronCalisani& calisan)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    return m_helper.database().insert(QStringLiteral("taseron_calisanlari"), calisan.toMap());
}

int TaskQueries::updateTaseronCalisani(const TaseronCalisani& calisan)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    return m_helper.database().update(QStringLiteral("taseron_calisanlari"), calisan.toMap());
}

void TaskQueries::deleteTaseronCalisani(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("taseron_calisanlari"), id);
}
