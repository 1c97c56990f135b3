/*
 * Stores and lists tasks, sticky notes, zimmet_kayitlari rows and taseron_calisanlari rows. The
 * four groups share no state beyond the database, and each method makes a single database call, so
 * no transaction is opened here. Models go in as the maps built by toMap and come back as typed
 * lists from query.
 */
#include "db/database_helper.h"

#include "models/sticky_note.h"
#include "models/taseron_calisani.h"
#include "models/task_item.h"
#include "models/zimmet_kaydi.h"

QList<TaskItem> DatabaseHelper::getTasks()
{
    // SQLite sorts NULL before other values in ascending order, so a task whose due is NULL would
    // head the list.
    return database().query<TaskItem>(QStringLiteral("SELECT * FROM tasks ORDER BY due ASC"));
}

qint64 DatabaseHelper::insertTask(const TaskItem& task)
{
    // Just the new id is returned; the caller's task is const and keeps the id it came with.
    return database().insert(QStringLiteral("tasks"), task.toMap());
}

void DatabaseHelper::updateTask(const TaskItem& task)
{
    database().update(QStringLiteral("tasks"), task.toMap());
}

void DatabaseHelper::deleteTask(qint64 id)
{
    database().deleteById(QStringLiteral("tasks"), id);
}

QList<StickyNote> DatabaseHelper::getStickyNotes()
{
    // id breaks ties between notes with an equal createdAt, so their order stays the same from one
    // read to the next.
    return database().query<StickyNote>(
        QStringLiteral("SELECT * FROM sticky_notes ORDER BY createdAt DESC, id DESC"));
}

StickyNote DatabaseHelper::insertStickyNote(const StickyNote& note)
{
    // The argument stays unchanged, so the caller must go on with the returned copy to have the id
    // for a later update or delete.
    StickyNote stored = note;
    stored.id = database().insert(QStringLiteral("sticky_notes"), note.toMap());
    return stored;
}

int DatabaseHelper::updateStickyNote(const StickyNote& note)
{
    return database().update(QStringLiteral("sticky_notes"), note.toMap());
}

void DatabaseHelper::deleteStickyNote(qint64 id)
{
    database().deleteById(QStringLiteral("sticky_notes"), id);
}

QList<ZimmetKaydi> DatabaseHelper::getAllZimmetKayitlari()
{
    // status is the first key, so a newer row with a higher status still comes after an older one
    // with a lower status.
    return database().query<ZimmetKaydi>(
        QStringLiteral("SELECT * FROM zimmet_kayitlari ORDER BY status ASC, assignedDate DESC"));
}

QList<ZimmetKaydi> DatabaseHelper::getZimmetKayitlari(qint64 employeeId)
{
    return database().query<ZimmetKaydi>(
        QStringLiteral("SELECT * FROM zimmet_kayitlari WHERE employeeId = ? "
                       "ORDER BY status ASC, assignedDate DESC"),
        {employeeId});
}

ZimmetKaydi DatabaseHelper::insertZimmetKaydi(const ZimmetKaydi& kayit)
{
    ZimmetKaydi stored = kayit;
    stored.id = database().insert(QStringLiteral("zimmet_kayitlari"), kayit.toMap());
    return stored;
}

int DatabaseHelper::updateZimmetKaydi(const ZimmetKaydi& kayit)
{
    return database().update(QStringLiteral("zimmet_kayitlari"), kayit.toMap());
}

void DatabaseHelper::deleteZimmetKaydi(qint64 id)
{
    database().deleteById(QStringLiteral("zimmet_kayitlari"), id);
}

QList<TaseronCalisani> DatabaseHelper::getAllTaseronCalisanlari()
{
    // Without ORDER BY the order of these rows is not guaranteed, unlike the list by
    // taseronEmployeeId below.
    return database().query<TaseronCalisani>(QStringLiteral("SELECT * FROM taseron_calisanlari"));
}

QList<TaseronCalisani> DatabaseHelper::getTaseronCalisanlari(qint64 taseronEmployeeId)
{
    return database().query<TaseronCalisani>(
        QStringLiteral("SELECT * FROM taseron_calisanlari WHERE taseronEmployeeId = ? "
                       "ORDER BY fullName ASC"),
        {taseronEmployeeId});
}

qint64 DatabaseHelper::insertTaseronCalisani(const TaseronCalisani& calisan)
{
    return database().insert(QStringLiteral("taseron_calisanlari"), calisan.toMap());
}

void DatabaseHelper::updateTaseronCalisani(const TaseronCalisani& calisan)
{
    database().update(QStringLiteral("taseron_calisanlari"), calisan.toMap());
}

void DatabaseHelper::deleteTaseronCalisani(qint64 id)
{
    database().deleteById(QStringLiteral("taseron_calisanlari"), id);
}
