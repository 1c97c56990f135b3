/*
 * Runs the service queries against an SQLite database and checks the rows they leave behind. The
 * fixture supplies a customer, a cash book and two stock items, and sets the request counter so
 * that ids are predictable. Most of the weight lies on completing a request, which turns its parts
 * into stock exits and its total into either a cash entry or a customer debt, links these with the
 * request, and logs and announces the result once. Other tests cover quotes and their answers,
 * checklist seeding, list orders, equipment owners and the deletion of a vehicle. Failures halfway
 * are provoked with temporary triggers that abort a chosen statement.
 */
#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/employee.h"
#include "models/stok_malzeme.h"
#include "support/change_recorder.h"
#include "support/db_probe.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "utils/moved_on_error.h"

using DbProbe::activityLines;
using DbProbe::count;
using DbProbe::LogLine;

namespace {

const QString kRequests = QStringLiteral("servis_talepleri");

}  // namespace

class ServisQueriesTest : public TestEnvironment {
protected:
    // The base set-up comes first because everything after it already uses the database.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        customer =
            *db().persons()
                 .insertEmployee(Employee(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri")))
                 .id;
        // Request 12 paid into book 3, as the shop would have them after some use.
        for (int i = 0; i < 3; ++i) {
            // The variable keeps the last id, which is 3 in a new file. It differs from the
            // customer's id and the request's, so a mix-up of the three shows in the tests.
            book = db().cash().insertCashBook(CashBook(QStringLiteral("Kasa %1").arg(i)));
        }
        // sqlite_sequence holds the last id given out, so 11 makes the next request 12. SQLite
        // adds a table's row at its first insert; in a new file there is none yet, which is why
        // this is an INSERT and not an UPDATE.
        sql().execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, 11)"),
                      {kRequests});
        filtre = *db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Filtre"))).id;
        conta = *db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Conta"))).id;
    }

    DatabaseHelper& db() { return DatabaseHelper::instance(); }
    SqliteDatabase& sql() { return db().database(); }
    ServisQueries& service() { return db().service(); }

    // A request with parts 2 × 100 and 1 × 50.
    ServisTalebi requestWithParts(ServisDurumu durum = ServisDurumu::devamEdiyor)
    {
        ServisTalebi talep(customer);
        talep.durum = durum;
        // The insert returns the request with its id, which the part rows need. Recording parts
        // moves no stock; the exits are written on completion.
        talep = service().insertServisTalebi(talep);
        service().insertServisParcaKullanimi(ServisParcaKullanimi(*talep.id, filtre, 2, 100));
        service().insertServisParcaKullanimi(ServisParcaKullanimi(*talep.id, conta, 1, 50));
        return talep;
    }

    // Reads the row afresh from the database. The id has to exist, since the optional is
    // dereferenced unchecked.
    ServisTalebi stored(qint64 id) { return *service().getServisTalebi(id); }

    qint64 customer = 0;
    qint64 book = 0;
    qint64 filtre = 0;
    qint64 conta = 0;
};

TEST_F(ServisQueriesTest, CompletionBooksPartsAndMoneyThenLogsOnce)
{
    const struct {
        const char* name;
        SatisOdemeTuru odemeTuru;
    } cases[] = {{"nakit", SatisOdemeTuru::nakit}, {"veresiye", SatisOdemeTuru::veresiye}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one database. Deleting the rows doesn't reset the id counter, so it is
        // set back to 11 here and the second request is number 12 again, as the notes checked
        // below expect.
        sql().executeScript(
            QStringLiteral("DELETE FROM servis_talepleri; DELETE FROM servis_parca_kullanimlari; "
                           "DELETE FROM stok_hareketleri; DELETE FROM cash_entries; "
                           "DELETE FROM cari_hareketleri; DELETE FROM activity_log; "
                           "UPDATE sqlite_sequence SET seq = 11 WHERE name = 'servis_talepleri';"));
        const ServisTalebi talep = requestWithParts(ServisDurumu::sahaTamamlandi);
        ASSERT_EQ(talep.id, 12);
        const bool cash = c.odemeTuru == SatisOdemeTuru::nakit;
        // Created after the request and its parts are stored, so that their announcements are not
        // counted.
        const ChangeRecorder recorder;

        // Cash needs a book to go into; a sale on credit is passed none.
        const auto done = service().tamamlaServisTalebi(
            12, cash ? std::optional<qint64>(book) : std::nullopt, c.odemeTuru, 300);

        ASSERT_TRUE(done.has_value());
        // Parts 2 × 100 + 1 × 50 = 250, plus 300 for labour, make 550.
        EXPECT_EQ(done->total, 550);
        // The result carries the request as it was before completion; the closed state has to be
        // read from the database.
        EXPECT_EQ(done->talep, talep);
        const ServisTalebi closed = stored(12);
        EXPECT_EQ(closed.durum, ServisDurumu::tamamlandi);
        EXPECT_EQ(closed.iscilikUcreti, 300);
        EXPECT_EQ(closed.odemeTuru, c.odemeTuru);
        ASSERT_TRUE(closed.tamamlanmaTs.has_value());

        const QList<StokHareket> exits =
            db().stock().getStokHareketleri(filtre) + db().stock().getStokHareketleri(conta);
        // One exit for each part row, not for each unit: two of the first item and one of the
        // second still give two rows.
        ASSERT_EQ(exits.size(), 2);
        for (const StokHareket& exit : exits) {
            EXPECT_EQ(exit.tur, StokHareketTuru::cikis);
            EXPECT_EQ(exit.note, QStringLiteral("Teknik Servis"));
            EXPECT_EQ(exit.servisTalebiId, 12);
            // The exits carry the very time stored as the completion time, not a clock reading of
            // their own.
            EXPECT_EQ(exit.ts, *closed.tamamlanmaTs);
        }
        // The money goes to one place or the other. The row written points to the request, the
        // request points back to it, and the fields and table of the other way stay empty.
        if (cash) {
            const QList<CashEntry> entries = db().cash().getCashEntries(book);
            ASSERT_EQ(entries.size(), 1);
            EXPECT_EQ(entries[0].amount, 550);
            EXPECT_TRUE(entries[0].isIncome);
            EXPECT_EQ(entries[0].note, QStringLiteral("Teknik Servis #12"));
            EXPECT_EQ(entries[0].category, QStringLiteral("Teknik Servis"));
            EXPECT_EQ(entries[0].servisTalebiId, 12);
            EXPECT_EQ(closed.cashBookId, book);
            EXPECT_EQ(closed.cashEntryId, entries[0].id);
            EXPECT_FALSE(closed.cariHareketId.has_value());
            EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 0);
        } else {
            const QList<CariHareket> debts = db().cari().getCariHareketler(customer);
            ASSERT_EQ(debts.size(), 1);
            EXPECT_EQ(debts[0].tur, CariHareketTuru::borc);
            EXPECT_EQ(debts[0].amount, 550);
            EXPECT_EQ(debts[0].note, QStringLiteral("Teknik Servis #12"));
            EXPECT_EQ(debts[0].servisTalebiId, 12);
            EXPECT_EQ(closed.cariHareketId, debts[0].id);
            EXPECT_FALSE(closed.cashEntryId.has_value());
            EXPECT_FALSE(closed.cashBookId.has_value());
            EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
        }
        EXPECT_EQ(activityLines(), (QList<LogLine>{{QStringLiteral("Teknik Servis tamamlandı"),
                                                    QStringLiteral("550.00 ₺")}}));
        // A single announcement for all the writes together. It comes after the transaction has
        // ended and when the log line is already there, so a listener that reads the database then
        // sees the finished state.
        ASSERT_EQ(recorder.announcements().size(), 1);
        EXPECT_FALSE(recorder.announcements()[0].inTransaction);
        EXPECT_EQ(recorder.announcements()[0].logLines, 1);

        // A second completion finds nothing to do.
        EXPECT_FALSE(service().tamamlaServisTalebi(12, book, SatisOdemeTuru::nakit, 300));
        // The counts are those of the first completion. Adding the two money tables serves both
        // cases: 1 + 0 for cash, 0 + 1 for credit.
        EXPECT_EQ(count(QStringLiteral("stok_hareketleri")), 2);
        EXPECT_EQ(count(QStringLiteral("cash_entries")) + count(QStringLiteral("cari_hareketleri")),
                  1);
        EXPECT_EQ(activityLines().size(), 1);
    }
}

TEST_F(ServisQueriesTest, ClosedOrBilledRequestsAreSkippedBeforeTheBookCheck)
{
    ServisTalebi billed(customer);
    // No debt with this id exists. A filled field alone marks the request as billed, even though
    // its status is still open.
    billed.cariHareketId = 99;
    const struct {
        const char* name;
        ServisTalebi talep;
    } cases[] = {
        {"tamamlandi",
         [&] {
             ServisTalebi t(customer);
             t.durum = ServisDurumu::tamamlandi;
             return t;
         }()},
        {"iptal",
         [&] {
             ServisTalebi t(customer);
             t.durum = ServisDurumu::iptal;
             return t;
         }()},
        {"already billed", billed},
    };
    for (const auto& c : cases) {
        const ServisTalebi talep = service().insertServisTalebi(c.talep);
        // Cash without a book is normally refused with a StateError. Getting an empty result here
        // instead shows that the state of the request is looked at first.
        EXPECT_FALSE(
            service().tamamlaServisTalebi(*talep.id, std::nullopt, SatisOdemeTuru::nakit, 300))
            << c.name;
        EXPECT_EQ(stored(*talep.id), talep) << c.name;
    }
    // A request that doesn't exist throws, unlike one that is already closed, so a caller can tell
    // the two apart.
    EXPECT_THROW(service().tamamlaServisTalebi(4242, book, SatisOdemeTuru::nakit, 300),
                 RecordGoneError);
    EXPECT_TRUE(activityLines().isEmpty());
}

TEST_F(ServisQueriesTest, CashWithoutBookIsRefusedAndWritesNothing)
{
    const ServisTalebi talep = requestWithParts();
    try {
        service().tamamlaServisTalebi(*talep.id, std::nullopt, SatisOdemeTuru::nakit, 300);
        // FAIL() leaves the test by returning, so it is not caught below.
        FAIL() << "no refusal";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Nakit tahsilat için bir kasa seçilmeli."));
    }
    // The whole record is compared, so a status or labour fee written before the refusal would
    // show.
    EXPECT_EQ(stored(*talep.id), talep);
    EXPECT_EQ(count(QStringLiteral("stok_hareketleri")), 0);
    EXPECT_TRUE(activityLines().isEmpty());
}

TEST_F(ServisQueriesTest, FailureMidwayRollsEverythingBack)
{
    const ServisTalebi talep = requestWithParts();
    // The first trigger stops the completion at the cash entry. The second stops it later, when
    // the id of the entry just written is put into the request. RAISE(ABORT) undoes the failing
    // statement alone, so earlier writes disappear only if the query rolls back its transaction.
    const QString triggers[] = {
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON cash_entries "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"),
        QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE OF cashEntryId ON servis_talepleri "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"),
    };
    for (const QString& trigger : triggers) {
        sql().executeScript(trigger);
        EXPECT_THROW(service().tamamlaServisTalebi(*talep.id, book, SatisOdemeTuru::nakit, 300),
                     DatabaseError);
        // The same request serves both rounds, which works because each failure leaves it exactly
        // as it was.
        EXPECT_EQ(stored(*talep.id), talep);
        EXPECT_EQ(count(QStringLiteral("stok_hareketleri")), 0);
        EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
        EXPECT_TRUE(activityLines().isEmpty());
        // The next trigger has the same name, and the final completion has to run without one.
        sql().executeScript(QStringLiteral("DROP TRIGGER fail"));
    }
    // After two failed attempts the request can still be completed, so nothing is left that marks
    // it as done.
    EXPECT_TRUE(service().tamamlaServisTalebi(*talep.id, book, SatisOdemeTuru::nakit, 300));
}

TEST_F(ServisQueriesTest, RequestWithoutPartsCompletesWithLabourAlone)
{
    const ServisTalebi talep = service().insertServisTalebi(ServisTalebi(customer));
    const auto done =
        service().tamamlaServisTalebi(*talep.id, std::nullopt, SatisOdemeTuru::veresiye, 300);
    ASSERT_TRUE(done);
    // No parts add 0 to the labour of 300. Credit is used because it needs no book.
    EXPECT_EQ(done->total, 300);
    EXPECT_EQ(count(QStringLiteral("stok_hareketleri")), 0);
}

TEST_F(ServisQueriesTest, QuoteIsTakenOnlyWhileWaiting)
{
    const struct {
        const char* name;
        ServisDurumu durum;
        bool taken;
    } cases[] = {
        {"beklemede", ServisDurumu::beklemede, true},
        {"atandi", ServisDurumu::atandi, false},
        {"iptal", ServisDurumu::iptal, false},
    };
    for (const auto& c : cases) {
        ServisTalebi talep(customer);
        talep.durum = c.durum;
        talep = service().insertServisTalebi(talep);
        if (c.taken) {
            // Sending a quote stores the amount and sets the approval to pending in the same call;
            // both are checked below.
            service().servisTeklifGonder(*talep.id, 750);
        } else {
            // In any other status tried here the quote is refused, and the amount and the approval
            // have to stay empty.
            EXPECT_THROW(service().servisTeklifGonder(*talep.id, 750), MovedOnError) << c.name;
        }
        const ServisTalebi after = stored(*talep.id);
        EXPECT_EQ(after.teklifTutari, c.taken ? std::optional<double>(750) : std::nullopt)
            << c.name;
        EXPECT_EQ(after.onayDurumu,
                  c.taken ? std::optional(ServisOnayDurumu::bekliyor) : std::nullopt)
            << c.name;
    }
}

TEST_F(ServisQueriesTest, AnswerIsTakenOnlyForAPendingQuote)
{
    using O = std::optional<ServisOnayDurumu>;
    // What decides is the approval state before the answer. Accepting leaves the status of the
    // request alone, while refusing also cancels it. The last case sends a refusal after an
    // acceptance, which must neither undo the approval nor cancel the request.
    const struct {
        const char* name;
        O before;
        bool accepted;
        O after;
        ServisDurumu durumAfter;
    } cases[] = {
        {"accepted", ServisOnayDurumu::bekliyor, true, ServisOnayDurumu::onaylandi,
         ServisDurumu::beklemede},
        {"refused cancels", ServisOnayDurumu::bekliyor, false, ServisOnayDurumu::reddedildi,
         ServisDurumu::iptal},
        {"no quote sent", std::nullopt, false, std::nullopt, ServisDurumu::beklemede},
        {"already accepted", ServisOnayDurumu::onaylandi, false, ServisOnayDurumu::onaylandi,
         ServisDurumu::beklemede},
    };
    for (const auto& c : cases) {
        ServisTalebi talep(customer);
        talep.onayDurumu = c.before;
        talep = service().insertServisTalebi(talep);
        // The calls that should succeed are told apart by the pending state itself, so the table
        // needs no column for it.
        if (c.before == ServisOnayDurumu::bekliyor) {
            service().servisTeklifKarari(*talep.id, c.accepted);
        } else {
            EXPECT_THROW(service().servisTeklifKarari(*talep.id, c.accepted), MovedOnError)
                << c.name;
        }
        const ServisTalebi after = stored(*talep.id);
        EXPECT_EQ(after.onayDurumu, c.after) << c.name;
        EXPECT_EQ(after.durum, c.durumAfter) << c.name;
    }
}

TEST_F(ServisQueriesTest, SeedingTwiceAddsEachStarterOnceAndKeepsNamesakes)
{
    // A template of the user's own, stored before seeding, with the same name as the first starter
    // but other items.
    service().insertServisChecklistSablonu(
        ServisChecklistSablonu(QStringLiteral("Kombi Bakımı"), {QStringLiteral("Benim maddem")}));
    const QList<ServisChecklistSablonu> starters{
        ServisChecklistSablonu(QStringLiteral("Kombi Bakımı"), {QStringLiteral("Filtre")}),
        ServisChecklistSablonu(QStringLiteral("Klima Bakımı"),
                               {QStringLiteral("Gaz"), QStringLiteral("Filtre")}),
        ServisChecklistSablonu(QStringLiteral("kombi bakımı"), {QStringLiteral("Filtre")}),
    };
    service().seedChecklistTemplates(starters);
    // The second run must find every starter already present. One own template and two new
    // starters make three in all.
    service().seedChecklistTemplates(starters);
    const QList<ServisChecklistSablonu> templates = service().getServisChecklistSablonlari();
    QStringList names;
    for (const ServisChecklistSablonu& t : templates) {
        names.append(t.ad);
    }
    // The Turkish alphabet's order: a name in small letters before the same in capitals.
    EXPECT_EQ(names, (QStringList{"Klima Bakımı", "kombi bakımı", "Kombi Bakımı"}));
    // The items keep the order they were given in; they are not sorted like the names.
    EXPECT_EQ(templates[0].maddeler, (QStringList{"Gaz", "Filtre"}));
    // The user's template is still the one under this name, with its own item. The starter written
    // in small letters counted as another name and was added beside it.
    EXPECT_EQ(templates[2].maddeler, QStringList{"Benim maddem"});
    EXPECT_FALSE(templates[0].tahminiSureDk.has_value());
}

TEST_F(ServisQueriesTest, ListsComeInTheirOrder)
{
    const Ekipman kombi = service().insertEkipman(Ekipman(customer, QStringLiteral("Kombi")));
    service().insertEkipman(Ekipman(customer, QStringLiteral("Klima")));
    // Inserted neither in rising nor in falling order, so a list in id order can't pass for one
    // with the newest first.
    for (qint64 ts : {2000, 3000, 1000}) {
        ServisTalebi talep(customer);
        talep.olusturmaTs = ts;
        // The request of time 1000 has no piece of equipment, which leaves two for the lookup by
        // equipment below.
        talep.ekipmanId = ts == 1000 ? std::nullopt : kombi.id;
        service().insertServisTalebi(talep);
    }
    QList<qint64> times;
    for (const ServisTalebi& t : service().getServisTalepleri())
        times.append(t.olusturmaTs);
    EXPECT_EQ(times, (QList<qint64>{3000, 2000, 1000}));
    EXPECT_EQ(service().getServisTalepleriForEkipman(*kombi.id).size(), 2);
    // Inserted second but listed first, so the pieces come by name and not by id.
    EXPECT_EQ(service().getEkipmanlarForCustomer(customer).first().name, QStringLiteral("Klima"));

    // The insert order is the exact reverse of the expected one, so a list in id order would fail.
    service().insertVehicle(Vehicle(QStringLiteral("Vinç"), VehicleType::makine));
    service().insertVehicle(Vehicle(QStringLiteral("Transit"), VehicleType::arac));
    service().insertVehicle(Vehicle(QStringLiteral("Doblo"), VehicleType::arac));
    QStringList vehicles;
    for (const Vehicle& v : service().getVehicles())
        vehicles.append(v.name);
    EXPECT_EQ(vehicles, (QStringList{"Doblo", "Transit", "Vinç"}));
}

TEST_F(ServisQueriesTest, OwnerNamesAreThoseOfThePiecesOwners)
{
    EXPECT_TRUE(service().getEkipmanOwnerNames().isEmpty());
    const qint64 other =
        *db().persons()
             .insertEmployee(Employee(QStringLiteral("Şahin Öz"), QStringLiteral("musteri")))
             .id;
    // A person without equipment, who must not appear in the result.
    const qint64 bystander =
        *db().persons()
             .insertEmployee(Employee(QStringLiteral("Can"), QStringLiteral("calisan")))
             .id;
    // Two pieces of one owner still give a single entry, as the result is keyed by the person's
    // id.
    service().insertEkipman(Ekipman(customer, QStringLiteral("Kombi")));
    service().insertEkipman(Ekipman(customer, QStringLiteral("Klima")));
    service().insertEkipman(Ekipman(other, QStringLiteral("Pompa")));
    // An owner no longer among the persons has no name to give; such a piece was stored before
    // writes checked its owner.
    db().database().insert(QStringLiteral("ekipmanlar"),
                           Ekipman(bystander + 100, QStringLiteral("Kazan")).toMap());

    const QHash<qint64, QString> expected = {{customer, QStringLiteral("Ayşe Kaya")},
                                             {other, QStringLiteral("Şahin Öz")}};
    EXPECT_EQ(service().getEkipmanOwnerNames(), expected);
}

TEST_F(ServisQueriesTest, VehicleGoesWithItsLogInOneTransaction)
{
    const Vehicle van = service().insertVehicle(Vehicle(QStringLiteral("Transit")));
    // The first two entries share the time 1000, and there the later insert comes first. The entry
    // of time 500 is inserted last but listed last too, so time goes before id.
    const AracBakim first = service().insertAracBakim(AracBakim(*van.id, 1000, "Yağ", 500));
    const AracBakim second = service().insertAracBakim(AracBakim(*van.id, 1000, "Lastik", 900));
    const AracBakim older = service().insertAracBakim(AracBakim(*van.id, 500, "Fren", 300));
    QList<std::optional<qint64>> order;
    for (const AracBakim& b : service().getAracBakimlari(*van.id))
        order.append(b.id);
    EXPECT_EQ(order, (QList<std::optional<qint64>>{second.id, first.id, older.id}));

    // The trigger stops the deletion of the vehicle row itself. All three log rows must still be
    // there afterwards, whichever of the two deletions runs first.
    sql().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE DELETE ON vehicles "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    EXPECT_THROW(service().deleteVehicle(*van.id), DatabaseError);
    EXPECT_EQ(count(QStringLiteral("arac_bakimlari")), 3);
    sql().executeScript(QStringLiteral("DROP TRIGGER fail"));

    // Created after the failed attempt, so it counts the successful deletion alone: one
    // announcement for the vehicle and its three log rows together.
    const ChangeRecorder recorder;
    service().deleteVehicle(*van.id);
    EXPECT_EQ(count(QStringLiteral("arac_bakimlari")), 0);
    EXPECT_EQ(count(QStringLiteral("vehicles")), 0);
    EXPECT_EQ(recorder.announcements().size(), 1);
}
