/*
 * Checks the order, updates and deletions of tasks, sticky notes, handed-out items and
 * subcontractor crews through `helper().tasks()`. Each test stores its rows in an order unlike the
 * one expected, so that a list returned in storage order is not mistaken for a sorted one, except
 * where storage order is itself what is expected. An updated record is then read back and compared
 * whole. The employees that rows refer to are stored in `SetUp`, before a test body runs.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/sticky_note.h"
#include "models/taseron_calisani.h"
#include "models/task_item.h"
#include "models/zimmet_kaydi.h"
#include "support/db_probe.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

class TaskQueriesTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the environment is ready before the first row is
        // written.
        TestEnvironment::SetUp();
        // The persons the rows below name by number.
        DbProbe::addRows(QStringLiteral("employees"), {1, 2, 5, 6, 7});
    }
    DatabaseHelper& helper() { return DatabaseHelper::instance(); }
};

TEST_F(TaskQueriesTest, TasksByDueTimeWithUpdateAndDelete)
{
    // Stored with due times 3000, 1000 and 2000, so neither storage order nor its reverse gives
    // the expected list.
    const qint64 later = helper().tasks().insertTask(TaskItem(QStringLiteral("Fatura kes"), 3000));
    const qint64 sooner =
        helper().tasks().insertTask(TaskItem(QStringLiteral("Teklif gönder"), 1000));
    helper().tasks().insertTask(TaskItem(QStringLiteral("Baret al"), 2000));

    QStringList titles;
    for (const TaskItem& t : helper().tasks().getTasks())
        titles.append(t.title);
    EXPECT_EQ(titles, (QStringList{"Teklif gönder", "Baret al", "Fatura kes"}));

    TaskItem task = helper().tasks().getTasks().first();
    EXPECT_EQ(task.id, sooner);
    // The task is still first after this update, so the 5000 passed here does not count towards
    // the order by due time.
    task = task.copyWith(true, 5000);
    task.assignedTo = 7;
    helper().tasks().updateTask(task);
    EXPECT_EQ(helper().tasks().getTasks().first(), task);

    helper().tasks().deleteTask(later);
    // Deleting an unknown id throws instead of passing silently, and removes nothing: 3 tasks less
    // the one deleted above leave 2.
    EXPECT_THROW(helper().tasks().deleteTask(424242), RecordGoneError);
    EXPECT_EQ(helper().tasks().getTasks().size(), 2);
}

TEST_F(TaskQueriesTest, StickyNotesNewestFirstAndNewestIdOnATie)
{
    FakeClock clock(1000);
    const StickyNote old = helper().tasks().insertStickyNote(StickyNote(QStringLiteral("eski")));
    clock.set(2000);
    // This note and the next share the time 2000, so only the higher id puts "ikinci" ahead of
    // "ilk".
    const StickyNote first = helper().tasks().insertStickyNote(StickyNote(QStringLiteral("ilk")));
    const StickyNote second = helper().tasks().insertStickyNote(
        StickyNote(QStringLiteral("ikinci"), StickyNoteColor::mavi));
    ASSERT_TRUE(second.id.has_value());

    QStringList texts;
    for (const StickyNote& n : helper().tasks().getStickyNotes())
        texts.append(n.text);
    EXPECT_EQ(texts, (QStringList{"ikinci", "ilk", "eski"}));

    StickyNote acknowledged = first;
    acknowledged.reminderAcknowledged = true;
    EXPECT_EQ(helper().tasks().updateStickyNote(acknowledged), 1);
    // The note is still in second place, so acknowledging the reminder does not move it.
    EXPECT_EQ(helper().tasks().getStickyNotes()[1], acknowledged);
    // A copy with an id that no row has: the update throws rather than reporting zero changed
    // rows.
    StickyNote missing = old;
    missing.id = 999;
    EXPECT_THROW(helper().tasks().updateStickyNote(missing), RecordGoneError);

    helper().tasks().deleteStickyNote(*old.id);
    EXPECT_EQ(helper().tasks().getStickyNotes().size(), 2);
}

TEST_F(TaskQueriesTest, AssignmentsHeldFirstThenReturnedThenLostNewestFirst)
{
    // Status ranks above date. For person 1 the held items come first by date, 700 then 100, then
    // the returned ones, 600 then 500. The lost item is last although its date, 900, is the
    // newest.
    const struct {
        qint64 person;
        const char* item;
        ZimmetDurumu status;
        qint64 assigned;
    } rows[] = {
        {1, "Kask (iade)", ZimmetDurumu::iadeEdildi, 500},
        {1, "Matkap (kayıp)", ZimmetDurumu::kayip, 900},
        {1, "Eldiven", ZimmetDurumu::zimmette, 100},
        {2, "Telsiz", ZimmetDurumu::zimmette, 800},
        {1, "Yelek", ZimmetDurumu::zimmette, 700},
        {1, "Gözlük (iade)", ZimmetDurumu::iadeEdildi, 600},
    };
    for (const auto& r : rows) {
        ZimmetKaydi z(r.person, QString::fromUtf8(r.item), 1, r.assigned, QString());
        z.status = r.status;
        // Only items no longer held carry a return date.
        if (r.status != ZimmetDurumu::zimmette) z.returnDate = r.assigned + 50;
        EXPECT_TRUE(helper().tasks().insertZimmetKaydi(z).id.has_value());
    }

    QStringList items;
    for (const ZimmetKaydi& z : helper().tasks().getZimmetKayitlari(1))
        items.append(z.itemName);
    EXPECT_EQ(items,
              (QStringList{"Yelek", "Eldiven", "Gözlük (iade)", "Kask (iade)", "Matkap (kayıp)"}));
    items.clear();
    for (const ZimmetKaydi& z : helper().tasks().getAllZimmetKayitlari())
        items.append(z.itemName);
    // Across all persons the same order applies: "Telsiz" at 800 goes ahead of "Yelek" at 700
    // among the held items, whoever holds them.
    EXPECT_EQ(items, (QStringList{"Telsiz", "Yelek", "Eldiven", "Gözlük (iade)", "Kask (iade)",
                                  "Matkap (kayıp)"}));

    ZimmetKaydi returned = helper().tasks().getZimmetKayitlari(2).first();
    returned.status = ZimmetDurumu::iadeEdildi;
    returned.returnDate = 1234;
    EXPECT_EQ(helper().tasks().updateZimmetKaydi(returned), 1);
    EXPECT_EQ(helper().tasks().getZimmetKayitlari(2).first(), returned);
    helper().tasks().deleteZimmetKaydi(*returned.id);
    EXPECT_TRUE(helper().tasks().getZimmetKayitlari(2).isEmpty());
}

TEST_F(TaskQueriesTest, CrewsInStorageOrderAndPerFirmByName)
{
    const struct {
        qint64 firm;
        const char* name;
    } crew[] = {{5, "Veli"}, {6, "Cemal"}, {5, "Ali"}, {5, "Mustafa"}};
    // Ids are kept in storage order, so `ids[0]` is Veli and `ids[1]` is Cemal.
    QList<qint64> ids;
    for (const auto& c : crew) {
        ids.append(helper().tasks().insertTaseronCalisani(
            TaseronCalisani(c.firm, QString::fromUtf8(c.name), QStringLiteral("Usta"))));
    }

    QStringList names;
    for (const TaseronCalisani& t : helper().tasks().getAllTaseronCalisanlari())
        names.append(t.fullName);
    EXPECT_EQ(names, (QStringList{"Veli", "Cemal", "Ali", "Mustafa"}));
    names.clear();
    for (const TaseronCalisani& t : helper().tasks().getTaseronCalisanlari(5))
        names.append(t.fullName);
    EXPECT_EQ(names, (QStringList{"Ali", "Mustafa", "Veli"}));

    // Veli is last in firm 5 by name. The update below leaves the name alone, so the same position
    // finds him again.
    TaseronCalisani veli = helper().tasks().getTaseronCalisanlari(5).last();
    EXPECT_EQ(veli.id, ids[0]);
    veli.belgelerTam = true;
    veli.gorev = QStringLiteral("Kalıpçı");
    helper().tasks().updateTaseronCalisani(veli);
    EXPECT_EQ(helper().tasks().getTaseronCalisanlari(5).last(), veli);

    // Cemal is the only one stored for firm 6, so its list becomes empty.
    helper().tasks().deleteTaseronCalisani(ids[1]);
    EXPECT_TRUE(helper().tasks().getTaseronCalisanlari(6).isEmpty());
}
