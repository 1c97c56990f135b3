/*
 * Checks the writes to service requests against a database, mostly by storing a request in a
 * chosen state, running the write and reading the row back. Several tests change the row between
 * the moment a screen would have read it and the moment the write arrives, so the write must go by
 * the stored row and not by the caller's copy. Bulk writes skip what they may not change and
 * report how many rows they took. Single steps either apply, report a closed request or throw, and
 * a refused step leaves the stored state as it was.
 */
#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/employee.h"
#include "services/servis_talebi_changes.h"
#include "services/servis_talebi_writes.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "utils/moved_on_error.h"

namespace {

class ServisTalebiWritesTest : public TestEnvironment {
protected:
    // The base set-up runs first because both inserts below go through the database helper. Each
    // request needs the customer's id, and the assignments need the technician's.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        customer = person(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri"));
        usta = person(QStringLiteral("Usta Ali"), QStringLiteral("calisan"));
    }

    DatabaseHelper& db() { return DatabaseHelper::instance(); }
    // The id is an optional that is filled by the insert, so it is dereferenced on the returned
    // employee and not on the one passed in.
    qint64 person(const QString& name, const QString& role)
    {
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
    // Stores a request directly in the wanted state, without walking through the steps that would
    // lead there. A quote state brings an amount of 1500 with it, so a request is either quoted
    // with both fields or has neither.
    qint64 request(ServisDurumu durum, std::optional<ServisOnayDurumu> quote = std::nullopt)
    {
        ServisTalebi talep(customer);
        talep.durum = durum;
        if (quote) {
            talep.teklifTutari = 1500;
            talep.onayDurumu = quote;
        }
        return *db().service().insertServisTalebi(talep).id;
    }
    // Reads the row afresh on each call, so a check sees what was written and not a copy held by
    // the test. The id must exist, since the result is dereferenced unchecked.
    ServisTalebi stored(qint64 id) { return *db().service().getServisTalebi(id); }

    qint64 customer = 0;
    qint64 usta = 0;
};

// One bulk call covers the whole table, so a skipped request must not stop those after it. Only
// beklemede moves on to atandi; a request that is already further, such as sahaTamamlandi, gets
// the technician but keeps its state.
TEST_F(ServisTalebiWritesTest, AssignmentSkipsClosedRequestsAndPendingQuotes)
{
    struct Case {
        ServisDurumu durum;
        std::optional<ServisOnayDurumu> quote;
        bool assigned;
        ServisDurumu after;
    };
    // The last two rows differ only in the quote: a pending one blocks the assignment, an approved
    // one lets it through. Four rows have assigned set to true, which is the count expected from
    // the call.
    const QList<Case> cases = {
        {ServisDurumu::beklemede, std::nullopt, true, ServisDurumu::atandi},
        {ServisDurumu::atandi, std::nullopt, true, ServisDurumu::atandi},
        {ServisDurumu::sahaTamamlandi, std::nullopt, true, ServisDurumu::sahaTamamlandi},
        {ServisDurumu::tamamlandi, std::nullopt, false, ServisDurumu::tamamlandi},
        {ServisDurumu::iptal, std::nullopt, false, ServisDurumu::iptal},
        {ServisDurumu::beklemede, ServisOnayDurumu::bekliyor, false, ServisDurumu::beklemede},
        {ServisDurumu::beklemede, ServisOnayDurumu::onaylandi, true, ServisDurumu::atandi},
    };
    QList<qint64> ids;
    // Ids are appended in table order, so ids[i] belongs to cases[i] in the checks below.
    for (const Case& c : cases) {
        ids.append(request(c.durum, c.quote));
    }
    EXPECT_EQ(ServisTalebiWrites::assignTeknisyen(ids, usta), 4);
    // The row index is printed on failure, because all rows share one call and the ids alone would
    // not tell which case broke.
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const ServisTalebi after = stored(ids[i]);
        EXPECT_EQ(after.durum, cases[i].after) << i;
        // A skipped request must stay without a technician; checking the state alone would miss
        // that for tamamlandi, whose state is the same before and after.
        EXPECT_EQ(after.teknisyenId.has_value(), cases[i].assigned) << i;
    }
}

// The assignment receives only ids, so it has no old state from the list to write back. It must
// add the technician and leave both the newer state and the note alone.
TEST_F(ServisTalebiWritesTest, AssignmentKeepsWhatATechnicianSentMeanwhile)
{
    const qint64 id = request(ServisDurumu::atandi);
    // The technician starts after the list was loaded; the list still shows atandi.
    ServisTalebiChanges::setDurum(stored(id), ServisDurumu::devamEdiyor,
                                  QStringLiteral("Parça bekleniyor"));
    // The request still counts as assigned, because devamEdiyor is an open state.
    EXPECT_EQ(ServisTalebiWrites::assignTeknisyen({id}, usta), 1);
    EXPECT_EQ(stored(id).durum, ServisDurumu::devamEdiyor);
    EXPECT_EQ(stored(id).note, QStringLiteral("Parça bekleniyor"));
}

// Unlike the assignment, a priority change also reaches cancelled and completed requests. The id
// 9999 matches no row and is passed over without an error, so four ids give a count of three.
TEST_F(ServisTalebiWritesTest, PriorityChangesEveryStoredRequestInOneGo)
{
    const QList<qint64> ids = {request(ServisDurumu::beklemede), request(ServisDurumu::iptal),
                               request(ServisDurumu::tamamlandi)};
    EXPECT_EQ(ServisTalebiWrites::changeOncelik(ids + QList<qint64>{9999}, ServisOnceligi::acil),
              3);
    for (const qint64 id : ids) {
        EXPECT_EQ(stored(id).oncelik, ServisOnceligi::acil);
    }
}

// The trigger refuses the update of the second request only. If the first row were committed on
// its own, it would keep the new priority after the throw, so the check on ids[0] shows that the
// rows succeed or fail together.
TEST_F(ServisTalebiWritesTest, ABulkWriteThatFailsChangesNothing)
{
    const QList<qint64> ids = {request(ServisDurumu::beklemede), request(ServisDurumu::beklemede)};
    // RAISE(ABORT) makes SQLite fail the statement that touches this row. The id is written into
    // the trigger text because it is known only after the insert.
    db().database().execute(
        QStringLiteral(
            "CREATE TRIGGER refuse_second BEFORE UPDATE ON servis_talepleri WHEN OLD.id = %1 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
            .arg(ids[1]));
    EXPECT_ANY_THROW(ServisTalebiWrites::changeOncelik(ids, ServisOnceligi::acil));
    // The requests were stored without setting a priority, so normal is the value they started
    // with.
    EXPECT_EQ(stored(ids[0]).oncelik, ServisOnceligi::normal);
}

// The save gets both the row as loaded and the row as edited, and the difference between them
// tells which fields the editor changed. Only those may be written; the rest must come from the
// stored row.
TEST_F(ServisTalebiWritesTest, AnEditKeepsFieldsTheEditorDidNotTouch)
{
    const qint64 id = request(ServisDurumu::atandi);
    // This copy is taken before the technician's changes, so it still holds atandi and knows
    // nothing of the note or the photo.
    const ServisTalebi loaded = stored(id);
    ServisTalebiChanges::setDurum(stored(id), ServisDurumu::sahaTamamlandi,
                                  QStringLiteral("Bitti"));
    ServisTalebiChanges::addPhoto(stored(id), QByteArray("jpeg"), QStringLiteral(".jpg"));

    // Starting from the stale copy matters: writing it back whole would return the state to atandi
    // and lose the note and the photo.
    ServisTalebi edited = loaded;
    edited.sikayet = QStringLiteral("Su kaçırıyor");
    edited.etiketler = {QStringLiteral("VIP")};
    ServisTalebiWrites::saveEdited(loaded, edited);

    const ServisTalebi after = stored(id);
    EXPECT_EQ(after.sikayet, QStringLiteral("Su kaçırıyor"));
    EXPECT_EQ(after.etiketler, QStringList{QStringLiteral("VIP")});
    // These three values differ between the stale copy and the stored row, so each would expose a
    // save that overwrites untouched fields.
    EXPECT_EQ(after.durum, ServisDurumu::sahaTamamlandi);
    EXPECT_EQ(after.note, QStringLiteral("Bitti"));
    EXPECT_EQ(after.photos.size(), 1);
}

}  // namespace

namespace {

// Adds nothing to the base fixture; it gives the tests below a suite name of their own while they
// share its people and helpers.
class ServisDetailWritesTest : public ServisTalebiWritesTest {};

// A step has three outcomes: applied, closed as a return value when the stored request is already
// completed or cancelled, and MovedOnError when an open request does not allow the step. Only the
// first changes the row.
TEST_F(ServisDetailWritesTest, AStepIsTakenOnlyFromTheStoredState)
{
    using W = ServisTalebiWrites::DurumChange;
    struct Case {
        ServisDurumu stored;
        ServisDurumu target;
        // None: refused as moved on.
        std::optional<W> outcome;
        ServisDurumu after;
    };
    // Cancelling is allowed from sahaTamamlandi but not from tamamlandi, which is closed. Going
    // back, as from devamEdiyor to atandi, is refused as moved on.
    const QList<Case> cases = {
        {ServisDurumu::beklemede, ServisDurumu::atandi, W::applied, ServisDurumu::atandi},
        {ServisDurumu::atandi, ServisDurumu::devamEdiyor, W::applied, ServisDurumu::devamEdiyor},
        // A stale "İşe Başla" after the technician finished in the field.
        {ServisDurumu::sahaTamamlandi, ServisDurumu::devamEdiyor, std::nullopt,
         ServisDurumu::sahaTamamlandi},
        {ServisDurumu::devamEdiyor, ServisDurumu::atandi, std::nullopt, ServisDurumu::devamEdiyor},
        {ServisDurumu::sahaTamamlandi, ServisDurumu::iptal, W::applied, ServisDurumu::iptal},
        {ServisDurumu::tamamlandi, ServisDurumu::iptal, W::closed, ServisDurumu::tamamlandi},
        {ServisDurumu::iptal, ServisDurumu::devamEdiyor, W::closed, ServisDurumu::iptal},
    };
    for (const Case& c : cases) {
        const qint64 id = request(c.stored);
        if (c.outcome) {
            // The enum values are printed as numbers, since a failure inside the loop would
            // otherwise not tell which step it was.
            EXPECT_EQ(ServisTalebiWrites::changeDurum(id, c.target, usta), *c.outcome)
                << int(c.stored) << "->" << int(c.target);
        } else {
            EXPECT_THROW(ServisTalebiWrites::changeDurum(id, c.target, usta), MovedOnError)
                << int(c.stored) << "->" << int(c.target);
        }
        // Checked after refused steps too, so a write that changes the row and then throws would
        // be caught.
        EXPECT_EQ(stored(id).durum, c.after) << int(c.stored) << "->" << int(c.target);
    }
    // The same step passes in the first row of the table; here the pending quote alone makes it
    // fail, although a technician is given.
    const qint64 quoted = request(ServisDurumu::beklemede, ServisOnayDurumu::bekliyor);
    EXPECT_THROW(ServisTalebiWrites::changeDurum(quoted, ServisDurumu::atandi, usta), MovedOnError);
    // Moving to atandi needs a technician: this request has none stored and the call passes none.
    const qint64 unassigned = request(ServisDurumu::beklemede);
    EXPECT_THROW(ServisTalebiWrites::changeDurum(unassigned, ServisDurumu::atandi, std::nullopt),
                 MovedOnError);
    EXPECT_EQ(stored(quoted).durum, ServisDurumu::beklemede);
    EXPECT_EQ(stored(unassigned).durum, ServisDurumu::beklemede);
}

TEST_F(ServisDetailWritesTest, ATickKeepsTheTechniciansStateAndIsRefusedOnceClosed)
{
    // Built by hand because the request helper has no checklist parameter.
    ServisTalebi talep(customer);
    talep.durum = ServisDurumu::devamEdiyor;
    talep.checklist = {ChecklistItem(QStringLiteral("Basınç"), false)};
    const qint64 id = *db().service().insertServisTalebi(talep).id;
    // The technician finishes in the field before the tick arrives. The tick must change only the
    // item and not bring back devamEdiyor.
    ServisTalebiChanges::setDurum(stored(id), ServisDurumu::sahaTamamlandi, std::nullopt);
    ServisTalebiWrites::toggleChecklistItem(id, 0, true);
    EXPECT_TRUE(stored(id).checklist.first().done);
    EXPECT_EQ(stored(id).durum, ServisDurumu::sahaTamamlandi);

    const qint64 closed = request(ServisDurumu::tamamlandi);
    // A completed request takes no more photos, and the refusal comes as StateError, not as
    // MovedOnError.
    EXPECT_THROW(ServisTalebiWrites::addPhoto(closed, QStringLiteral("/tmp/x.jpg")), StateError);
    // The rating is still accepted on a completed request. Giving the same score again takes it
    // back, so 4 followed by 4 leaves no score.
    ServisTalebiWrites::setMemnuniyet(closed, 4);
    EXPECT_EQ(stored(closed).memnuniyetPuani, 4);
    ServisTalebiWrites::setMemnuniyet(closed, 4);
    EXPECT_EQ(stored(closed).memnuniyetPuani, std::nullopt);
}

// A tick carries the state the user turned the item into: an item someone else turned the same
// way since the page read it is refused, not flipped back, and stays as they left it.
TEST_F(ServisDetailWritesTest, ATickOfAnItemTurnedMeanwhileIsRefusedNotFlippedBack)
{
    struct Case {
        const char* name;
        // The item as the page showed it, as it is stored when the tick arrives, and the state
        // the user asked for.
        bool seen;
        bool stored;
        bool done;
        // True exactly where stored equals done: the item already has the state the user asked
        // for, so someone else got there first.
        bool refused;
    };
    const QList<Case> cases = {
        {"seen unticked, ticked", false, false, true, false},
        {"seen unticked, ticked meanwhile by another", false, true, true, true},
        {"seen ticked, unticked", true, true, false, false},
        {"seen ticked, unticked meanwhile by another", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServisTalebi talep(customer);
        talep.durum = ServisDurumu::devamEdiyor;
        // The first item stays ticked throughout. Comparing whole requests later shows that only
        // index 1 was touched.
        talep.checklist = {ChecklistItem(QStringLiteral("Gaz"), true),
                           ChecklistItem(QStringLiteral("Basınç"), c.seen)};
        // The returned request carries the new id, which the update below needs to find the row.
        talep = db().service().insertServisTalebi(talep);
        // Plays the other user: the row is inserted as the page saw it and then rewritten with the
        // state it has when the tick arrives. In the first and third cases this changes nothing.
        talep.checklist[1] = talep.checklist[1].copyWith(c.stored);
        db().service().updateServisTalebi(talep);
        // Read back from the database, so both sides of the later comparison have passed through
        // storage.
        const ServisTalebi before = stored(*talep.id);

        if (c.refused) {
            EXPECT_THROW(ServisTalebiWrites::toggleChecklistItem(*talep.id, 1, c.done),
                         MovedOnError);
            EXPECT_EQ(stored(*talep.id), before);
        } else {
            ServisTalebiWrites::toggleChecklistItem(*talep.id, 1, c.done);
            // The expected request differs from the earlier one in a single flag, so any other
            // field changed by the tick fails the test.
            ServisTalebi expected = before;
            expected.checklist[1] = expected.checklist[1].copyWith(c.done);
            EXPECT_EQ(stored(*talep.id), expected);
        }
    }
}

TEST_F(ServisDetailWritesTest, RemovingAPhotoDropsEveryCopyOfItsPath)
{
    const qint64 id = request(ServisDurumu::atandi);
    // The same path is added twice around another one, so the list holds three entries. Removal
    // goes by path and not by position, which leaves only b.jpg.
    for (const char* path : {"/p/a.jpg", "/p/b.jpg", "/p/a.jpg"}) {
        ServisTalebiWrites::addPhoto(id, QString::fromLatin1(path));
    }
    ServisTalebiWrites::removePhoto(id, QStringLiteral("/p/a.jpg"));
    EXPECT_EQ(stored(id).photos, QStringList{QStringLiteral("/p/b.jpg")});
}

}  // namespace
