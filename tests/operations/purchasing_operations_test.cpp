/*
 * Checks purchase invoices with their lines, and purchase requests, through the operations that
 * store them. Two rules run through the tests: a record may be linked only while it exists, though
 * a link already stored survives later edits, and a client may not write. A refusal is checked by
 * its message and then by reading the tables, to show that nothing was stored. Tests that become a
 * client insert their rows first.
 */
#include <QDate>

#include <gtest/gtest.h>

#include "data/task_result.h"
#include "models/irsaliye.h"
#include "models/stok_malzeme.h"
#include "models/user_role.h"
#include "operations/client_records.h"
#include "operations/operations_fixture.h"
#include "operations/purchasing_operations.h"
#include "utils/app_error.h"

namespace {

// Adds direct inserts to the common fixture, so a project or request can be prepared without the
// operations under test.
class PurchasingOperationsTest : public OperationsFixture {
protected:
    qint64 project(const QString& name)
    {
        return *db().projects().insertProject(Project(name, std::nullopt)).id;
    }
    // Inserted through the database helper, with a fixed quantity of 10 torba; the returned
    // request carries its id.
    SatinAlmaTalebi request(const QString& name, std::optional<qint64> projectId = std::nullopt)
    {
        SatinAlmaTalebi t(name, 10, QStringLiteral("torba"));
        t.projectId = projectId;
        return db().site().insertSatinAlmaTalebi(t);
    }
};

TEST_F(PurchasingOperationsTest, TheEditorIsOfferedTheProjectsAndOnlyTheIncomingWaybills)
{
    const qint64 supplier = person(QStringLiteral("Demir A.Ş."), QStringLiteral("tedarikci"));
    project(QStringLiteral("Okul"));
    // Both waybills have the same supplier and differ in direction, so the direction is what keeps
    // the outgoing one from being offered for a purchase invoice.
    Irsaliye incoming(IrsaliyeYon::alis, supplier, 2000);
    incoming.irsaliyeNo = QStringLiteral("G-1");
    Irsaliye outgoing(IrsaliyeYon::satis, supplier, 3000);
    outgoing.irsaliyeNo = QStringLiteral("C-1");
    db().trade().insertIrsaliye(incoming);
    db().trade().insertIrsaliye(outgoing);

    const AlisFaturasiOperations::EditorChoices choices =
        valueOf(AlisFaturasiOperations::editorChoices());
    ASSERT_EQ(choices.projects.size(), 1);
    EXPECT_EQ(choices.projects.first().name, QStringLiteral("Okul"));
    ASSERT_EQ(choices.waybills.size(), 1);
    EXPECT_EQ(choices.waybills.first().irsaliyeNo, QStringLiteral("G-1"));
}

TEST_F(PurchasingOperationsTest, ARequestIsStoredThenRewrittenUnderItsIdKeepingItsCreation)
{
    SatinAlmaTalebi typed(QStringLiteral("Kum"), 12.5, QStringLiteral("ton"));
    // An arbitrary value that no real clock would give: finding it again after two saves shows
    // that neither save stamped its own time over it.
    typed.createdAt = 1234;
    SatinAlmaTalebi stored = valueOf(SatinAlmaOperations::save(typed));
    ASSERT_TRUE(stored.id.has_value());
    // The returned object has the id, so this save rewrites the row and the list still holds one
    // request.
    stored.durum = SatinAlmaDurumu::siparis;
    valueOf(SatinAlmaOperations::save(stored));

    const QList<SatinAlmaTalebi> all = db().site().getSatinAlmaTalepleri();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().id, stored.id);
    EXPECT_EQ(all.first().createdAt, 1234);
    EXPECT_EQ(all.first().durum, SatinAlmaDurumu::siparis);
    // 12.5 has an exact binary form, so a plain comparison of doubles is enough.
    EXPECT_EQ(all.first().miktar, 12.5);
}

TEST_F(PurchasingOperationsTest, AClientNamesTheOfficesProjectsAndMayNotWrite)
{
    const qint64 okul = project(QStringLiteral("Okul İnşaatı"));
    // Has to come before becomeClient, so that the office has a request tied to a project to hand
    // out.
    request(QStringLiteral("Çimento"), okul);
    becomeClient(UserRole::patron);

    const SatinAlmaOperations::ListPage page = valueOf(SatinAlmaOperations::talepler());
    ASSERT_EQ(page.requests.size(), 1);
    // The page brings the projects along, keyed by id, so the client can show a project's name
    // without looking in its own file.
    ASSERT_TRUE(page.projects.contains(okul));
    EXPECT_EQ(page.projects.value(okul).name, QStringLiteral("Okul İnşaatı"));

    // Writes under the office's ids never land in this machine's file.
    const QString refusal = ClientRecords::kRefusal;
    EXPECT_EQ(failureOf(SatinAlmaOperations::save(page.requests.first())), refusal);
    EXPECT_EQ(failureOf(SatinAlmaOperations::deleteTalep(*page.requests.first().id)), refusal);
    EXPECT_EQ(failureOf(AlisFaturasiOperations::save(AlisFaturasi(1, 100, 1000))), refusal);
    // The one request is the row inserted before the login: neither the save added to it nor the
    // deletion removed it.
    EXPECT_EQ(count(QStringLiteral("satin_alma_talepleri")), 1);
    EXPECT_EQ(count(QStringLiteral("alis_faturalari")), 0);
}

TEST_F(PurchasingOperationsTest, ALineOfAnInvoiceDeletedMeanwhileIsRefusedAndNotStored)
{
    const qint64 supplier = person(QStringLiteral("Demir A.Ş."), QStringLiteral("tedarikci"));
    const AlisFaturasi invoice =
        valueOf(AlisFaturasiOperations::save(AlisFaturasi(supplier, 100, 1000)));
    // The local object keeps the id of the deleted invoice, which the line below then names.
    valueOf(AlisFaturasiOperations::deleteFatura(*invoice.id));

    EXPECT_EQ(failureOf(AlisFaturasiOperations::saveKalem(
                  AlisFaturasiKalemi(*invoice.id, QStringLiteral("Çimento"), 2, 50))),
              QStringLiteral("Fatura bulunamadı; silinmiş olabilir."));
    EXPECT_EQ(count(QStringLiteral("alis_faturasi_kalemleri")), 0);
}

TEST_F(PurchasingOperationsTest, AnInvoiceOfASupplierOrProjectDeletedMeanwhileIsNotStored)
{
    const qint64 supplier = person(QStringLiteral("Demir A.Ş."), QStringLiteral("tedarikci"));
    const qint64 gonePerson = person(QStringLiteral("Eski Tedarikçi"), QStringLiteral("tedarikci"));
    db().persons().deleteEmployee(gonePerson);
    const qint64 goneProject = project(QStringLiteral("Okul"));
    db().projects().deleteProject(goneProject);

    AlisFaturasi ofGonePerson(gonePerson, 100, 1000);
    // Uses the living supplier, so the deleted project is the only reason left for a refusal; the
    // invoice above has no project and fails on its person.
    AlisFaturasi ofGoneProject(supplier, 100, 1000);
    ofGoneProject.projectId = goneProject;
    EXPECT_EQ(failureOf(AlisFaturasiOperations::save(ofGonePerson)),
              QStringLiteral("Kişi bulunamadı; silinmiş olabilir."));
    EXPECT_EQ(failureOf(AlisFaturasiOperations::save(ofGoneProject)),
              QStringLiteral("Proje bulunamadı; silinmiş olabilir."));
    EXPECT_EQ(count(QStringLiteral("alis_faturalari")), 0);
    // A refused invoice must not leave an account movement behind either.
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 0);
}

// A line may name a material only while it exists, but one it names already stays named: the
// line is still edited after its material was deleted.
TEST_F(PurchasingOperationsTest, ALineNamesAMaterialAnewOnlyWhileItExists)
{
    const qint64 supplier = person(QStringLiteral("Demir A.Ş."), QStringLiteral("tedarikci"));
    const AlisFaturasi invoice =
        valueOf(AlisFaturasiOperations::save(AlisFaturasi(supplier, 100, 1000)));
    // Takes a plain C string, so the name is converted from UTF-8 at run time; QStringLiteral
    // works only on literals.
    const auto material = [this](const char* name) {
        return *db().stock().insertStokMalzeme(StokMalzeme(QString::fromUtf8(name))).id;
    };
    const qint64 cement = material("Çimento");
    const qint64 gone = material("Kum");
    db().stock().deleteStokMalzeme(gone);
    const QString missing = QStringLiteral("Malzeme bulunamadı; silinmiş olabilir.");

    AlisFaturasiKalemi typed(*invoice.id, QStringLiteral("Kum"), 2, 50);
    typed.stokMalzemeId = gone;
    EXPECT_EQ(failureOf(AlisFaturasiOperations::saveKalem(typed)), missing);
    EXPECT_EQ(count(QStringLiteral("alis_faturasi_kalemleri")), 0);

    // The refused save stored nothing, so typed still has no id and the same object can be saved
    // as a new line once it names a living material.
    typed.stokMalzemeId = cement;
    AlisFaturasiKalemi stored = valueOf(AlisFaturasiOperations::saveKalem(typed));
    db().stock().deleteStokMalzeme(cement);
    // The material is gone by now, but the line named it before and does not change it, so the new
    // price of 60 is accepted.
    stored.birimFiyat = 60;
    valueOf(AlisFaturasiOperations::saveKalem(stored));
    EXPECT_EQ(db().trade().getAlisFaturasiKalemleri(*invoice.id),
              QList<AlisFaturasiKalemi>{stored});

    // Keeps the line's id but switches it to another deleted material. That is a new link, so it
    // is refused, and the row must still hold the price 60 and not 70.
    AlisFaturasiKalemi moved = stored;
    moved.stokMalzemeId = gone;
    moved.birimFiyat = 70;
    EXPECT_EQ(failureOf(AlisFaturasiOperations::saveKalem(moved)), missing);
    EXPECT_EQ(db().trade().getAlisFaturasiKalemleri(*invoice.id),
              QList<AlisFaturasiKalemi>{stored});
}

// A request is tied to an invoice only while it exists; one tied already keeps its tie.
TEST_F(PurchasingOperationsTest, ARequestNamesAnInvoiceAnewOnlyWhileItExists)
{
    const qint64 supplier = person(QStringLiteral("Demir A.Ş."), QStringLiteral("tedarikci"));
    // Stores a fresh invoice on each call and gives back its id, so kept and gone are two separate
    // records.
    const auto invoice = [this, supplier] {
        return *valueOf(AlisFaturasiOperations::save(AlisFaturasi(supplier, 100, 1000))).id;
    };
    const qint64 kept = invoice();
    const qint64 gone = invoice();
    valueOf(AlisFaturasiOperations::deleteFatura(gone));

    SatinAlmaTalebi typed(QStringLiteral("Kum"), 12, QStringLiteral("ton"));
    typed.alisFaturasiId = gone;
    EXPECT_EQ(failureOf(SatinAlmaOperations::save(typed)),
              QStringLiteral("Fatura bulunamadı; silinmiş olabilir."));
    EXPECT_EQ(count(QStringLiteral("satin_alma_talepleri")), 0);

    typed.alisFaturasiId = kept;
    SatinAlmaTalebi stored = valueOf(SatinAlmaOperations::save(typed));
    // Deleted only after the request was tied to it; stored still carries its id, and the save
    // below must accept that unchanged link.
    valueOf(AlisFaturasiOperations::deleteFatura(kept));
    stored.durum = SatinAlmaDurumu::teslim;
    valueOf(SatinAlmaOperations::save(stored));
    // Compares the row read back with the object last saved: the change to teslim went in and the
    // list still holds a single request.
    EXPECT_EQ(db().site().getSatinAlmaTalepleri(), QList<SatinAlmaTalebi>{stored});
}

TEST_F(PurchasingOperationsTest, AClientOtherThanTheOwnerIsRefusedTheRequests)
{
    // Gives the office a request to withhold; the refusal is a failure with a message, not an
    // empty list.
    request(QStringLiteral("Çimento"));
    // The role is what differs from the earlier client test, where a patron could read the same
    // list.
    becomeClient(UserRole::sef);
    EXPECT_EQ(failureOf(SatinAlmaOperations::talepler()),
              QStringLiteral("Bu bölüm sadece Patron içindir (403)"));
}

}  // namespace
