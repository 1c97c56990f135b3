#pragma once

#include <QList>

#include "models/sticky_note.h"
#include "models/taseron_calisani.h"
#include "models/task_item.h"
#include "models/zimmet_kaydi.h"

class DatabaseHelper;

// The agenda's tasks, the dashboard's sticky notes, the equipment handed out to persons
// (assignments) and the workers of subcontractor firms (crews).
class TaskQueries {
public:
    explicit TaskQueries(DatabaseHelper& helper) : m_helper(helper) {}
    TaskQueries(const TaskQueries&) = delete;
    TaskQueries& operator=(const TaskQueries&) = delete;

    QList<TaskItem> getTasks();
    qint64 insertTask(const TaskItem& task);
    void updateTask(const TaskItem& task);
    void deleteTask(qint64 id);
    // Newest first.
    QList<StickyNote> getStickyNotes();
    // Yields the record with its new id set.
    StickyNote insertStickyNote(const StickyNote& note);
    int updateStickyNote(const StickyNote& note);
    void deleteStickyNote(qint64 id);
    // Items still held first, then returned, then lost; each group newest hand-over first.
    QList<ZimmetKaydi> getAllZimmetKayitlari();
    QList<ZimmetKaydi> getZimmetKayitlari(qint64 employeeId);
    // Yields the record with its new id set.
    ZimmetKaydi insertZimmetKaydi(const ZimmetKaydi& kayit);
    int updateZimmetKaydi(const ZimmetKaydi& kayit);
    void deleteZimmetKaydi(qint64 id);
    // Every subcontractor's crew in storage order.
    QList<TaseronCalisani> getAllTaseronCalisanlari();
    // One subcontractor's crew by name.
    QList<TaseronCalisani> getTaseronCalisanlari(qint64 taseronEmployeeId);
    qint64 insertTaseronCalisani(const TaseronCalisani& calisan);
    int updateTaseronCalisani(const TaseronCalisani& calisan);
    void deleteTaseronCalisani(qint64 id);

private:
    DatabaseHelper& m_helper;
};
