/*
 * Takes service requests through the office's page and through a technician's client, and checks
 * the stored rows after each step. Requests are mostly put straight into the database in the state
 * a test needs, then worked on through ServiceOperations. Three outcomes are told apart: a step
 * that goes through, a client refused an office step, and a step refused because the request
 * changed after it was read. Refusals are compared by their sentence, and the rows and the photo
 * folder are then checked for leftovers.
 */
#include <QDir>

#include <gtest/gtest.h>

#include <functional>

#include "data/task_result.h"
#include "models/cash_book.h"
#include "models/ekipman.h"
#include "models/stok_malzeme.h"
#include "models/user_role.h"
#include "operations/client_records.h"
#include "operations/operations_fixture.h"
#include "operations/service_operations.h"
#include "utils/app_paths.h"
#include "utils/moved_on_error.h"

namespace {

// Drops the outcome of a state change so that it fits beside steps that return nothing. The task
// is taken by value, which keeps it alive in this coroutine's frame while it is awaited.
QCoro::Task<> withoutOutcome(QCoro::Task<ServisTalebiWrites::DurumChange> step)
{
    // A refusal thrown by the step passes through this co_await, so failureOf still sees it.
    co_await std::move(step);
}

class ServiceOperationsTest : public OperationsFixture {
protected:
    void SetUp() override
    {
        OperationsFixture::SetUp();
        customer = person(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri"));
        technician = person(QStringLiteral("Usta Ali"), QStringLiteral("calisan"));
        // The device belongs to the customer, so the customer has to be stored before it.
        ekipman = *db().service().insertEkipman(Ekipman(customer, QStringLiteral("Kombi"))).id;
        malzeme = *db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Conta"))).id;
    }
    // Writes the request directly in the wanted state, without walking it there through the steps
    // under test.
    qint64 request(ServisDurumu durum = ServisDurumu::atandi)
    {
        ServisTalebi talep(customer);
        talep.ekipmanId = ekipman;
        talep.teknisyenId = technician;
        talep.durum = durum;
        return *db().service().insertServisTalebi(talep).id;
    }
    // Reads the row anew on each call, so it shows what was written and not a kept copy. The id
    // must exist, as the result is dereferenced unchecked.
    ServisTalebi stored(qint64 id) { return *db().service().getServisTalebi(id); }

    qint64 customer = 0;
    qint64 technician = 0;
    qint64 ekipman = 0;
    qint64 malzeme = 0;
};

TEST_F(ServiceOperationsTest, TheOfficePageReadsTheRequestWithItsPeopleDeviceAndParts)
{
    const qint64 id = request();
    // The part goes in through the operation, so the page below shows what addPart really stored.
    valueOf(ServiceOperations::addPart(ServisParcaKullanimi(id, malzeme, 2, 15)));

    const ServiceOperations::Board board = valueOf(ServiceOperations::board());
    ASSERT_EQ(board.requests.size(), 1);
    EXPECT_EQ(board.equipmentNames.value(ekipman), QStringLiteral("Kombi"));

    const std::optional<ServiceOperations::RequestPage> page = valueOf(ServiceOperations::page(id));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->customer->fullName, QStringLiteral("Ayşe Kaya"));
    EXPECT_EQ(page->technician->fullName, QStringLiteral("Usta Ali"));
    EXPECT_EQ(page->equipment->name, QStringLiteral("Kombi"));
    ASSERT_EQ(page->parts.size(), 1);
    EXPECT_EQ(page->parts.first().miktar, 2);
    // Only one request exists, so this id belongs to none: the page answers with nothing instead
    // of failing.
    EXPECT_EQ(valueOf(ServiceOperations::page(id + 100)), std::nullopt);
}

TEST_F(ServiceOperationsTest, ACompletionBillsOnceAndASecondOneFindsItClosed)
{
    const qint64 id = request(ServisDurumu::devamEdiyor);
    const qint64 book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez Kasa")));
    valueOf(ServiceOperations::addPart(ServisParcaKullanimi(id, malzeme, 2, 15)));

    EXPECT_TRUE(valueOf(ServiceOperations::complete(id, book, SatisOdemeTuru::nakit, 100)));
    // The second call is no error: it answers false, and the sums below show that it billed
    // nothing.
    EXPECT_FALSE(valueOf(ServiceOperations::complete(id, book, SatisOdemeTuru::nakit, 100)));

    EXPECT_EQ(stored(id).durum, ServisDurumu::tamamlandi);
    // Labour 100 and parts 2 × 15 make 130; billing twice would give 260.
    EXPECT_EQ(db().cash().cashBookBalances().value(book), 130);
    // One part line leaves one stock movement, and the repeated completion adds no other.
    EXPECT_EQ(count(QStringLiteral("stok_hareketleri")), 1);
}

TEST_F(ServiceOperationsTest, APhotoTheRequestCannotTakeLeavesNoFileBehind)
{
    // Already completed, which is why the photo is refused.
    const qint64 id = request(ServisDurumu::tamamlandi);
    EXPECT_FALSE(
        failureOf(ServiceOperations::addPhoto(id, QByteArray("jpeg"), QStringLiteral(".jpg")))
            .isEmpty());
    // The folder is looked at as well as the row, because a file written before the refusal would
    // show only here. A folder that was never made lists as empty too.
    const QDir photos(AppPaths::programDir() + QStringLiteral("/servis_photos"));
    EXPECT_TRUE(photos.entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(stored(id).photos.isEmpty());
}

// A technician's client: the office's requests come and go through the office server, and
// nothing of the office's page reaches this machine's file under an office request's id.
TEST_F(ServiceOperationsTest, ATechniciansClientWorksThroughTheOfficeAndNeverWritesHere)
{
    // Stored before becomeClient, while the fixture still acts as the office.
    const qint64 id = request();
    becomeClient(UserRole::personel, technician);

    const ServiceOperations::Board board = valueOf(ServiceOperations::board());
    ASSERT_EQ(board.requests.size(), 1);
    // The client gets the request but no device names, unlike the office's board.
    EXPECT_TRUE(board.equipmentNames.isEmpty());

    valueOf(ServiceOperations::technicianSetDurum(id, ServisDurumu::devamEdiyor,
                                                  QStringLiteral("Yoldayım")));
    valueOf(ServiceOperations::technicianAddPart(id, malzeme, 1.5));
    // The row itself is read, which shows that the technician's step reached the office's
    // database.
    EXPECT_EQ(stored(id).durum, ServisDurumu::devamEdiyor);
    EXPECT_EQ(stored(id).note, QStringLiteral("Yoldayım"));
    EXPECT_EQ(count(QStringLiteral("servis_parca_kullanimlari")), 1);

    // Each run gives back the refusal text, so that operations with different result types fit one
    // list.
    struct Write {
        const char* name;
        std::function<QString()> run;
    };
    // The steps only an office may take. The lambdas capture by reference and run within this
    // test, while id and the fixture's fields are alive.
    const QList<Write> writes = {
        {"office page", [&] { return failureOf(ServiceOperations::page(id)); }},
        {"new request",
         [&] { return failureOf(ServiceOperations::saveRequest({}, ServisTalebi(customer))); }},
        {"bulk assignment",
         [&] { return failureOf(ServiceOperations::assignTeknisyen({id}, technician)); }},
        {"bulk priority",
         [&] { return failureOf(ServiceOperations::changeOncelik({id}, ServisOnceligi::acil)); }},
        {"state step",
         [&] { return failureOf(ServiceOperations::changeDurum(id, ServisDurumu::iptal, {})); }},
        {"quote", [&] { return failureOf(ServiceOperations::sendQuote(id, 500)); }},
        {"part",
         [&] {
             return failureOf(ServiceOperations::addPart(ServisParcaKullanimi(id, malzeme, 1, 1)));
         }},
        {"completion",
         [&] {
             return failureOf(ServiceOperations::complete(id, {}, SatisOdemeTuru::veresiye, 10));
         }},
    };
    for (const Write& write : writes) {
        EXPECT_EQ(write.run(), ClientRecords::kRefusal) << write.name;
    }
    // Still the technician's state: the refused cancellation did not get through.
    EXPECT_EQ(stored(id).durum, ServisDurumu::devamEdiyor);
    // The bulk change asked for acil, so normal shows that it was refused before any write.
    EXPECT_EQ(stored(id).oncelik, ServisOnceligi::normal);
    EXPECT_EQ(count(QStringLiteral("servis_talepleri")), 1);
    // The one part is the technician's own from above; the office's addPart would have made it
    // two.
    EXPECT_EQ(count(QStringLiteral("servis_parca_kullanimlari")), 1);
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 0);
}

// Every step of the office's page, taken on a request that another user or the technician moved
// on after the page was read: each is refused with the one sentence, and nothing is stored.
TEST_F(ServiceOperationsTest, AStepOnARequestThatMovedOnIsRefusedAndStoresNothing)
{
    using Talep = ServisTalebi;
    struct Case {
        const char* name;
        // The request as the page read it, then what changed underneath.
        std::function<void(Talep&)> shown;
        // Applied to the stored request after shown, it plays the other user's change.
        std::function<void(Talep&)> meanwhile;
        // Takes the id at call time, because the request is only stored inside the loop.
        std::function<QCoro::Task<>(qint64)> step;
    };
    // A quote waiting for its answer, shared by the acceptance and the refusal case.
    const auto pendingQuote = [](Talep& talep) {
        talep.durum = ServisDurumu::beklemede;
        talep.teklifTutari = 1500;
        talep.onayDurumu = ServisOnayDurumu::bekliyor;
    };
    // Changes the answer alone and leaves the state as it was, so the refusal has to come from the
    // quote's answer and not from the state.
    const auto answered = [](Talep& talep) { talep.onayDurumu = ServisOnayDurumu::onaylandi; };
    const QList<Case> cases = {
        {"quote on a request assigned meanwhile",
         [](Talep& talep) { talep.durum = ServisDurumu::beklemede; },
         [](Talep& talep) { talep.durum = ServisDurumu::atandi; },
         [](qint64 id) { return ServiceOperations::sendQuote(id, 750); }},
        {"acceptance of a quote answered meanwhile", pendingQuote, answered,
         [](qint64 id) { return ServiceOperations::decideQuote(id, true); }},
        {"refusal of a quote answered meanwhile", pendingQuote, answered,
         [](qint64 id) { return ServiceOperations::decideQuote(id, false); }},
        {"start after the field finished", [](Talep& talep) { talep.durum = ServisDurumu::atandi; },
         [](Talep& talep) { talep.durum = ServisDurumu::sahaTamamlandi; },
         [](qint64 id) {
             return withoutOutcome(
                 ServiceOperations::changeDurum(id, ServisDurumu::devamEdiyor, {}));
         }},
        {"assignment after a quote was sent",
         [](Talep& talep) { talep.durum = ServisDurumu::beklemede; },
         [](Talep& talep) {
             // The state stays beklemede here too; only the quote stands in the way of the
             // assignment.
             talep.teklifTutari = 900;
             talep.onayDurumu = ServisOnayDurumu::bekliyor;
         },
         [](qint64 id) {
             return withoutOutcome(ServiceOperations::changeDurum(id, ServisDurumu::atandi, {}));
         }},
        {"tick of an item taken off the checklist",
         [](Talep& talep) {
             // Two items, of which the second is then removed: index 1 was valid on the page and
             // points past the end when the tick arrives.
             talep.checklist = {ChecklistItem(QStringLiteral("Basınç"), false),
                                ChecklistItem(QStringLiteral("Kaçak"), false)};
         },
         [](Talep& talep) { talep.checklist.removeLast(); },
         [](qint64 id) { return ServiceOperations::toggleChecklistItem(id, 1, true); }},
        {"tick of an item another user ticked meanwhile",
         [](Talep& talep) { talep.checklist = {ChecklistItem(QStringLiteral("Basınç"), false)}; },
         [](Talep& talep) { talep.checklist[0] = talep.checklist[0].copyWith(true); },
         [](qint64 id) { return ServiceOperations::toggleChecklistItem(id, 0, true); }},
        {"untick of an item another user unticked meanwhile",
         [](Talep& talep) { talep.checklist = {ChecklistItem(QStringLiteral("Basınç"), true)}; },
         [](Talep& talep) { talep.checklist[0] = talep.checklist[0].copyWith(false); },
         [](qint64 id) { return ServiceOperations::toggleChecklistItem(id, 0, false); }},
        {"photo taken off meanwhile",
         [](Talep& talep) { talep.photos = {QStringLiteral("/p/a.jpg")}; },
         [](Talep& talep) { talep.photos.clear(); },
         [](qint64 id) { return ServiceOperations::removePhoto(id, QStringLiteral("/p/a.jpg")); }},
    };
    for (const Case& c : cases) {
        // Names the case in every failure below, including those raised inside the helpers.
        SCOPED_TRACE(c.name);
        Talep talep(customer);
        talep.teknisyenId = technician;
        c.shown(talep);
        // The returned record carries its new id; without it the update below would have no row to
        // aim at.
        talep = db().service().insertServisTalebi(talep);
        c.meanwhile(talep);
        // Goes straight to the database, so the change is stored without passing the checks of the
        // operations.
        db().service().updateServisTalebi(talep);
        const qint64 id = *talep.id;
        // Taken after the other user's change, so the comparison shows that the refused step
        // neither added to it nor undid it.
        const ServisTalebi before = stored(id);

        EXPECT_EQ(failureOf(c.step(id)), MovedOnError::kText);
        EXPECT_EQ(stored(id), before);
    }

    // A part taken off elsewhere: the second removal finds nothing left to take off.
    const qint64 id = request(ServisDurumu::devamEdiyor);
    const ServisParcaKullanimi part =
        valueOf(ServiceOperations::addPart(ServisParcaKullanimi(id, malzeme, 1, 15)));
    // A second part of the same material stays on the request, to show that a removal goes by the
    // part's id.
    const ServisParcaKullanimi other =
        valueOf(ServiceOperations::addPart(ServisParcaKullanimi(id, malzeme, 3, 15)));
    valueOf(ServiceOperations::removePart(id, *part.id));
    EXPECT_EQ(failureOf(ServiceOperations::removePart(id, *part.id)), MovedOnError::kText);
    // Nor is another request's part taken off through this one.
    const qint64 elsewhere = request(ServisDurumu::devamEdiyor);
    // The part does exist, but on the first request; an id that is valid elsewhere is refused just
    // like one that is gone.
    EXPECT_EQ(failureOf(ServiceOperations::removePart(elsewhere, *other.id)), MovedOnError::kText);
    // The other part is left whole, with its quantity of 3, after one removal and two refusals.
    EXPECT_EQ(db().service().getServisParcaKullanimlari(id), QList<ServisParcaKullanimi>{other});
}

// The technician's client through the real office server: a request the office closed after
// the client read it is refused with the same sentence as on the office's own page.
TEST_F(ServiceOperationsTest, ATechniciansStepOnARequestTheOfficeClosedGetsTheSameSentence)
{
    const qint64 id = request(ServisDurumu::devamEdiyor);
    becomeClient(UserRole::personel, technician);
    // The client reads the request while it is still open, which makes the steps below late ones.
    ASSERT_EQ(valueOf(ServiceOperations::board()).requests.size(), 1);
    // Closed directly in the office's database, on account and without a cash book. If this
    // failed, the steps would meet an open request, so the test stops here.
    ASSERT_TRUE(
        db().service().tamamlaServisTalebi(id, std::nullopt, SatisOdemeTuru::veresiye, 100));
    // The closed request is the reference: none of the three steps may alter it.
    const ServisTalebi before = stored(id);

    struct Step {
        const char* name;
        std::function<QCoro::Task<>()> run;
    };
    // These are the technician's own steps, which the client may normally take, so the refusal is
    // due to the closed request alone.
    const QList<Step> steps = {
        {"state",
         [&] {
             return ServiceOperations::technicianSetDurum(id, ServisDurumu::sahaTamamlandi, {});
         }},
        {"part", [&] { return ServiceOperations::technicianAddPart(id, malzeme, 1); }},
        {"photo",
         [&] {
             return ServiceOperations::technicianAddPhoto(id, QByteArray("jpeg"),
                                                          QStringLiteral(".jpg"));
         }},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(failureOf(step.run()), MovedOnError::kText) << step.name;
    }
    EXPECT_EQ(stored(id), before);
    // No part had been added before, so a single row would come from the refused step.
    EXPECT_EQ(count(QStringLiteral("servis_parca_kullanimlari")), 0);
    const QDir photos(AppPaths::programDir() + QStringLiteral("/servis_photos"));
    // The photo's bytes were handed over with the step, and the refusal must leave no file of
    // them.
    EXPECT_TRUE(photos.entryList(QDir::Files).isEmpty());
}

}  // namespace
