/*
 * Covers waybills through IrsaliyeOperations and contracts through SozlesmeOperations, mostly by
 * saving a record and reading the row back. Several tests hold on to an older copy of a record and
 * save or toggle it later, which shows what is taken from the caller and what from the stored row.
 * The two areas differ on a client: waybill writes are refused there, while contracts are still
 * saved but without a new counterparty.
 */
#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

#include "data/task_result.h"
#include "models/user_role.h"
#include "operations/irsaliye_operations.h"
#include "operations/operations_fixture.h"
#include "operations/sozlesme_operations.h"

namespace {

// Milliseconds of a full hour in local time. The hour lets a test place two moments on the same
// calendar day.
qint64 dayMs(int year, int month, int day, int hour = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0)).toMSecsSinceEpoch();
}

class WaybillContractOperationsTest : public OperationsFixture {
protected:
    Irsaliye storedWaybill(qint64 personId, IrsaliyeYon yon = IrsaliyeYon::alis)
    {
        Irsaliye irsaliye(yon, personId, dayMs(2026, 3, 5));
        irsaliye.irsaliyeNo = QStringLiteral("A-1");
        return valueOf(IrsaliyeOperations::save(irsaliye));
    }
    // Builds the contract without saving it. The start at 14:00 matters to the refusal cases,
    // where an end on the same day lies earlier by the clock.
    static Sozlesme contract(const QString& title)
    {
        Sozlesme sozlesme(title, SozlesmeTuru::kira);
        sozlesme.startDate = dayMs(2026, 1, 10, 14);
        return sozlesme;
    }
    // Reads the row from the repository, past SozlesmeOperations, so a check sees what was really
    // stored.
    static std::optional<Sozlesme> storedContract(qint64 id) { return db().site().getSozlesme(id); }
};

TEST_F(WaybillContractOperationsTest, AWaybillIsStoredRewrittenAndReadLatestFirst)
{
    const qint64 supplier = person(QStringLiteral("Çimento A.Ş."), QStringLiteral("tedarikci"));
    Irsaliye first = storedWaybill(supplier);
    ASSERT_TRUE(first.id.has_value());
    Irsaliye later(IrsaliyeYon::satis, supplier, dayMs(2026, 4, 1));
    valueOf(IrsaliyeOperations::save(later));

    // The March waybill is written last but must still be read second, behind the one dated 1
    // April: the order follows the date, not the latest write.
    first.icerik = QStringLiteral("5 palet çimento");
    valueOf(IrsaliyeOperations::save(first));
    const QList<Irsaliye> read = valueOf(IrsaliyeOperations::irsaliyeler());
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read.at(0).date, dayMs(2026, 4, 1));
    EXPECT_EQ(read.at(1), first);
    // The counter shows that the listing went through the database's reader.
    EXPECT_GT(db().reader().readCount(), 0);
}

// A mark turned over on a card whose waybill another page deleted is a failure, not a silent
// success, and leaves nothing behind.
TEST_F(WaybillContractOperationsTest, TheInvoicedMarkIsWrittenAtOnceAndAGoneWaybillFails)
{
    const qint64 supplier = person(QStringLiteral("Kablo Ltd."), QStringLiteral("tedarikci"));
    const Irsaliye irsaliye = storedWaybill(supplier);
    const Irsaliye marked = valueOf(IrsaliyeOperations::toggleFaturalandi(irsaliye));
    EXPECT_TRUE(marked.faturalandi);
    EXPECT_TRUE(valueOf(IrsaliyeOperations::irsaliyeler()).first().faturalandi);
    // Turning the mark over rewrites the row but leaves its creation time alone.
    EXPECT_EQ(valueOf(IrsaliyeOperations::irsaliyeler()).first().createdAt, irsaliye.createdAt);

    valueOf(IrsaliyeOperations::deleteIrsaliye(*irsaliye.id));
    EXPECT_EQ(failureOf(IrsaliyeOperations::toggleFaturalandi(marked)),
              QStringLiteral("Kayıt bulunamadı; silinmiş olabilir."));
    EXPECT_EQ(failureOf(IrsaliyeOperations::save(marked)),
              QStringLiteral("Kayıt bulunamadı; silinmiş olabilir."));
    // Neither the toggle nor the save may insert the deleted waybill again.
    EXPECT_EQ(count(QStringLiteral("irsaliyeler")), 0);
}

// The card's copy may be older than the row: turning its mark over keeps what was changed since.
TEST_F(WaybillContractOperationsTest, TheInvoicedMarkKeepsWhatWasChangedSinceTheCardWasRead)
{
    const qint64 supplier = person(QStringLiteral("Kablo Ltd."), QStringLiteral("tedarikci"));
    const Irsaliye shown = storedWaybill(supplier);
    // The row moves on to number A-2 with a content text, while shown still holds A-1 as the card
    // would.
    Irsaliye changed = shown;
    changed.irsaliyeNo = QStringLiteral("A-2");
    changed.icerik = QStringLiteral("40 torba çimento");
    valueOf(IrsaliyeOperations::save(changed));

    const Irsaliye marked = valueOf(IrsaliyeOperations::toggleFaturalandi(shown));
    changed.faturalandi = true;
    // The toggle given the old copy returns the row's current values with only the mark changed.
    // Had it written shown back, the number would be A-1 again and the content lost.
    EXPECT_EQ(marked, changed);
    EXPECT_EQ(db().trade().getIrsaliyeler(), QList<Irsaliye>{changed});
}

// On a client the persons are the office's: no waybill is written here under their ids.
TEST_F(WaybillContractOperationsTest, AClientWritesNoWaybill)
{
    const qint64 supplier = person(QStringLiteral("Kablo Ltd."), QStringLiteral("tedarikci"));
    // Stored before the switch to a client, so that toggling and deleting have a real row they
    // could change.
    const Irsaliye kept = storedWaybill(supplier);
    becomeClient(UserRole::patron);
    const QString refusal = QStringLiteral(
        "İrsaliyeler istemci bilgisayarda tutulamaz; bu işlemi ofis bilgisayarında yapın.");
    EXPECT_EQ(failureOf(IrsaliyeOperations::save(Irsaliye(IrsaliyeYon::alis, 777, 1000))), refusal);
    EXPECT_EQ(failureOf(IrsaliyeOperations::toggleFaturalandi(kept)), refusal);
    EXPECT_EQ(failureOf(IrsaliyeOperations::deleteIrsaliye(*kept.id)), refusal);
    EXPECT_EQ(count(QStringLiteral("irsaliyeler")), 1);
    // The mark is still off, so the refused toggle did not write before it failed.
    EXPECT_FALSE(db().trade().getIrsaliyeler().first().faturalandi);
}

// The form never shows a contract's linked document (only a module backup brings one): an
// update keeps it, and the creation time too.
TEST_F(WaybillContractOperationsTest, AnUpdateKeepsTheLinkedDocumentAndTheCreationTime)
{
    // Inserted through the repository, so the row starts with exactly this document id and
    // creation time.
    Sozlesme imported = contract(QStringLiteral("Ofis Kira"));
    imported.documentId = 42;
    imported.createdAt = 1'000;
    imported = db().site().insertSozlesme(imported);

    Sozlesme edited = imported;
    // The edited copy comes without the document and with another creation time, as from a form
    // that does not know them. The save takes the amount from it but keeps 42 and 1000 from the
    // row.
    edited.documentId.reset();
    edited.createdAt = 99'999;
    edited.amount = 15000.5;
    valueOf(SozlesmeOperations::save(edited));
    const Sozlesme after = *storedContract(*imported.id);
    EXPECT_EQ(after.documentId, 42);
    EXPECT_EQ(after.createdAt, 1'000);
    EXPECT_EQ(after.amount, 15000.5);
}

// One contract to save and the message expected for it. An empty failure means that the contract
// is accepted.
struct ContractRefusal {
    const char* name;
    QString title;
    std::optional<qint64> endDate;
    QString failure;
};

// TEST_P needs a fixture with a parameter, so this one adds it on top of the shared helpers and
// leaves the plain tests without any.
class ContractRefusalTest : public WaybillContractOperationsTest,
                            public ::testing::WithParamInterface<ContractRefusal> {};

TEST_P(ContractRefusalTest, ChecksTitleAndEndByCalendarDay)
{
    Sozlesme sozlesme = contract(GetParam().title);
    sozlesme.endDate = GetParam().endDate;
    // failureOf gives an empty string for a save that succeeded, so accepted and refused cases
    // share this comparison. The row count then has to be 1 or 0 to match.
    EXPECT_EQ(failureOf(SozlesmeOperations::save(sozlesme)), GetParam().failure);
    EXPECT_EQ(count(QStringLiteral("sozlesmeler")), GetParam().failure.isEmpty() ? 1 : 0);
}

// The end on 9 January at 23:00 is only an hour before the start day begins, yet it is refused. A
// title of three spaces counts as missing. The names become part of the test names, so they have
// to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContractRefusalTest,
    ::testing::Values(
        ContractRefusal{"blankTitle", QStringLiteral("   "), std::nullopt,
                        QStringLiteral("Başlık gerekli.")},
        ContractRefusal{"endTheDayBefore", QStringLiteral("Kira"), dayMs(2026, 1, 9, 23),
                        QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz.")},
        // Start at 14:00, end picked as that day's midnight: the same day is accepted.
        ContractRefusal{"endOnTheStartDay", QStringLiteral("Kira"), dayMs(2026, 1, 10), {}},
        ContractRefusal{"noEnd", QStringLiteral("Kira"), std::nullopt, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// On a client the persons are the office's: a local contract never takes one of their ids,
// and the counterparty it had stays.
TEST_F(WaybillContractOperationsTest, AClientStoresNoCounterpartyAndKeepsAStoredOne)
{
    const qint64 customer = person(QStringLiteral("ABC İnşaat"), QStringLiteral("musteri"));
    Sozlesme kept = contract(QStringLiteral("Bakım"));
    // The counterparty is kept in employeeId, here the id of a customer.
    kept.employeeId = customer;
    kept = valueOf(SozlesmeOperations::save(kept));
    becomeClient(UserRole::patron);

    Sozlesme fresh = contract(QStringLiteral("Yeni"));
    fresh.employeeId = 777;
    // Unlike a waybill, the contract is saved; only the id 777 is dropped from it.
    fresh = valueOf(SozlesmeOperations::save(fresh));
    EXPECT_FALSE(storedContract(*fresh.id)->employeeId.has_value());

    // The stored customer wins over 777, while the note from the same save is taken.
    kept.employeeId = 777;
    kept.note = QStringLiteral("İstemciden");
    valueOf(SozlesmeOperations::save(kept));
    const Sozlesme after = *storedContract(*kept.id);
    EXPECT_EQ(after.employeeId, customer);
    EXPECT_EQ(after.note, QStringLiteral("İstemciden"));
    EXPECT_EQ(valueOf(SozlesmeOperations::sozlesmeler()).size(), 2);
}

}  // namespace
