#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/employee.h"
#include "services/servis_talebi_changes.h"
#include "services/servis_talebi_writes.h"
#include "support/test_environment.h"

namespace {

class ServisTalebiWritesTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        customer = person(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri"));
        usta = person(QStringLiteral("Usta Ali"), QStringLiteral("calisan"));
    }

    DatabaseHelper& db() { return DatabaseHelper::instance(); }
    qint64 person(const QString& name, const QString& role)
    {
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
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
    ServisTalebi stored(qint64 id) { return *db().service().getServisTalebi(id); }

    qint64 customer = 0;
    qint64 usta = 0;
};

TEST_F(ServisTalebiWritesTest, AssignmentSkipsClosedRequestsAndPendingQuotes)
{
    struct Case {
        ServisDurumu durum;
        std::optional<ServisOnayDurumu> quote;
        bool assigned;
        ServisDurumu after;
    };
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
    for (const Case& c : cases) {
        ids.append(request(c.durum, c.quote));
    }
    EXPECT_EQ(ServisTalebiWrites::assignTeknisyen(ids, usta), 4);
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const ServisTalebi after = stored(ids[i]);
        EXPECT_EQ(after.durum, cases[i].after) << i;
        EXPECT_EQ(after.teknisyenId.has_value(), cases[i].assigned) << i;
    }
}

TEST_F(ServisTalebiWritesTest, AssignmentKeepsWhatATechnicianSentMeanwhile)
{
    const qint64 id = request(ServisDurumu::atandi);
    // The technician starts after the list was loaded; the list still shows atandi.
    ServisTalebiChanges::setDurum(stored(id), ServisDurumu::devamEdiyor,
                                  QStringLiteral("Parça bekleniyor"));
    EXPECT_EQ(ServisTalebiWrites::assignTeknisyen({id}, usta), 1);
    EXPECT_EQ(stored(id).durum, ServisDurumu::devamEdiyor);
    EXPECT_EQ(stored(id).note, QStringLiteral("Parça bekleniyor"));
}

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

TEST_F(ServisTalebiWritesTest, ABulkWriteThatFailsChangesNothing)
{
    const QList<qint64> ids = {request(ServisDurumu::beklemede), request(ServisDurumu::beklemede)};
    db().database().execute(
        QStringLiteral(
            "CREATE TRIGGER refuse_second BEFORE UPDATE ON servis_talepleri WHEN OLD.id = %1 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
            .arg(ids[1]));
    EXPECT_ANY_THROW(ServisTalebiWrites::changeOncelik(ids, ServisOnceligi::acil));
    EXPECT_EQ(stored(ids[0]).oncelik, ServisOnceligi::normal);
}

TEST_F(ServisTalebiWritesTest, AnEditKeepsFieldsTheEditorDidNotTouch)
{
    const qint64 id = request(ServisDurumu::atandi);
    const ServisTalebi loaded = stored(id);
    ServisTalebiChanges::setDurum(stored(id), ServisDurumu::sahaTamamlandi,
                                  QStringLiteral("Bitti"));
    ServisTalebiChanges::addPhoto(stored(id), QByteArray("jpeg"), QStringLiteral(".jpg"));

    ServisTalebi edited = loaded;
    edited.sikayet = QStringLiteral("Su kaçırıyor");
    edited.etiketler = {QStringLiteral("VIP")};
    ServisTalebiWrites::saveEdited(loaded, edited);

    const ServisTalebi after = stored(id);
    EXPECT_EQ(after.sikayet, QStringLiteral("Su kaçırıyor"));
    EXPECT_EQ(after.etiketler, QStringList{QStringLiteral("VIP")});
    EXPECT_EQ(after.durum, ServisDurumu::sahaTamamlandi);
    EXPECT_EQ(after.note, QStringLiteral("Bitti"));
    EXPECT_EQ(after.photos.size(), 1);
}

}  // namespace
