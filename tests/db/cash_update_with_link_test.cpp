/*
 * Checks that editing a cash entry and the cari movement tied to it happens as one step. The tests
 * store a pair with insertCashWithCariLink, read the entry back by id, change fields on that copy
 * and hand it to updateCashWithCariLink, then read both tables again. They cover a linked entry,
 * an entry that has no movement, and a movement update that the database refuses.
 */
#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/employee.h"
#include "support/db_probe.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

class CashUpdateWithLinkTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
        person = sql().insert(
            QStringLiteral("employees"),
            Employee(QStringLiteral("Örnek Müşteri"), QStringLiteral("musteri")).toMap());
    }

    DatabaseHelper& db() { return DatabaseHelper::instance(); }
    SqliteDatabase& sql() { return db().database(); }

    // Throws when the id has no row, so a test stops with a clear error instead of comparing a
    // default entry.
    CashEntry entryById(qint64 id)
    {
        auto entry = sql().queryOne<CashEntry>(
            QStringLiteral("SELECT * FROM cash_entries WHERE id = ?"), {id});
        if (!entry) throw StateError(QStringLiteral("kayıt yok"));
        return *entry;
    }

    qint64 book = 0;
    qint64 person = 0;
};

TEST_F(CashUpdateWithLinkTest, MovementFollowsAmountTimeAndNoteOnly)
{
    CashEntry entry(book, 400, true, QStringLiteral("Tahsilat"));
    entry.ts = 1000;
    const qint64 cashId = db().cash().insertCashWithCariLink(CariHareketTuru::odeme, entry, person,
                                                             /*documentId=*/12);
    const CariHareket before = *db().cari().getCariHareketByCashEntryId(cashId);

    // Reads the stored row back because the local entry was never given the id returned by the
    // insert.
    CashEntry changed = entryById(cashId);
    changed.amount = 550;
    changed.ts = 2000;
    changed.note = QStringLiteral("Düzeltildi");
    db().cash().updateCashWithCariLink(changed);

    EXPECT_EQ(entryById(cashId).amount, 550);
    const CariHareket after = *db().cari().getCariHareketByCashEntryId(cashId);
    // Starts from the movement as it was before the update, so the map comparison also fails if a
    // mapped field other than amount, ts or note has moved.
    CariHareket expected = before;
    expected.amount = 550;
    expected.ts = 2000;
    expected.note = QStringLiteral("Düzeltildi");
    EXPECT_EQ(after.toMap(), expected.toMap());
}

TEST_F(CashUpdateWithLinkTest, EntryWithoutMovementIsUpdatedAlone)
{
    const qint64 cashId = db().cash().insertCash(CashEntry(book, 10, false, QStringLiteral("Çay")));
    CashEntry changed = entryById(cashId);
    changed.amount = 12;
    db().cash().updateCashWithCariLink(changed);
    EXPECT_EQ(entryById(cashId).amount, 12);
    // Zero rows shows that neither the plain insert nor the update made up a movement.
    EXPECT_EQ(DbProbe::count(QStringLiteral("cari_hareketleri")), 0);
}

TEST_F(CashUpdateWithLinkTest, FailingMovementKeepsTheEntryAsItWas)
{
    const qint64 cashId = db().cash().insertCashWithCariLink(
        CariHareketTuru::odeme, CashEntry(book, 400, true, QStringLiteral("Tahsilat")), person);
    // Fires on updates only, and is created after the pair is stored. The refused movement must
    // take the entry's change from 400 to 999 back with it.
    sql().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON cari_hareketleri "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    CashEntry changed = entryById(cashId);
    changed.amount = 999;
    EXPECT_THROW(db().cash().updateCashWithCariLink(changed), DatabaseError);
    EXPECT_EQ(entryById(cashId).amount, 400);
    EXPECT_EQ(db().cari().getCariHareketByCashEntryId(cashId)->amount, 400);
}
