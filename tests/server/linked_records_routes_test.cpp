#include <QJsonObject>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/onay_talebi.h"
#include "models/servis_talebi.h"
#include "models/stok_malzeme.h"
#include "server/server_fixture.h"
#include "support/db_probe.h"

namespace {

const char* const kNoBook = "Kasa bulunamadı; silinmiş olabilir.";
const char* const kNoPerson = "Kişi bulunamadı; silinmiş olabilir.";
const char* const kBadAmount = "Geçersiz tutar";
const char* const kBadDay = "Geçersiz tarih";

// A write the office refuses. The path and the body name the stored records as {book},
// {entry}, {person}, {request} and {talep}, {material}; 987654321 names none.
struct RefusedWrite {
    const char* name;
    const char* method;
    const char* path;
    const char* body;
    int status;
    const char* error;
};

class LinkedRecordsRoutesTest : public ServerFixture,
                                public ::testing::WithParamInterface<RefusedWrite> {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        DatabaseHelper& db = DatabaseHelper::instance();
        m_ids[QStringLiteral("{person}")] = addPerson(QStringLiteral("Ali Usta"));
        m_ids[QStringLiteral("{book}")] =
            db.cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
        m_ids[QStringLiteral("{entry}")] = db.cash().insertCash(
            CashEntry(m_ids[QStringLiteral("{book}")], 100, true, QStringLiteral("Açılış")));
        OnayTalebi talep(QStringLiteral("Yakıt"), m_ids[QStringLiteral("{person}")],
                         OnayTuru::harcama);
        talep.amount = 250;
        m_ids[QStringLiteral("{request}")] = *db.approvals().insertOnayTalebi(talep).id;
        StokMalzeme filter(QStringLiteral("Filtre"));
        filter.salePrice = 120;
        m_ids[QStringLiteral("{material}")] = *db.stock().insertStokMalzeme(filter).id;
        ServisTalebi servis(m_ids[QStringLiteral("{person}")]);
        servis.durum = ServisDurumu::atandi;
        m_ids[QStringLiteral("{talep}")] = *db.service().insertServisTalebi(servis).id;
        m_token = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
    }

    QString filled(const char* text) const
    {
        QString result = QString::fromUtf8(text);
        for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it) {
            result.replace(it.key(), QString::number(it.value()));
        }
        return result;
    }

    ServerClient::Result send(const char* method, const char* path, const char* body)
    {
        return client().send(method, filled(path), filled(body).toUtf8(),
                             "Bearer " + m_token.toUtf8());
    }

    QMap<QString, qint64> m_ids;
    QString m_token;
};

TEST_P(LinkedRecordsRoutesTest, TheRefusalNamesTheFaultAndTheFileStaysAsItWas)
{
    const RefusedWrite& c = GetParam();
    const QString before = DbProbe::dump();
    const ServerClient::Result result = send(c.method, c.path, c.body);
    EXPECT_EQ(result.status, c.status) << result.body.constData();
    EXPECT_EQ(result.error(), QString::fromUtf8(c.error));
    EXPECT_EQ(DbProbe::dump(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Server, LinkedRecordsRoutesTest,
    ::testing::Values(
        RefusedWrite{"entryIntoAMissingBook", "POST", "/cash/books/987654321/entries",
                     R"({"amount": 10, "isIncome": 1})", 404, kNoBook},
        RefusedWrite{"entryMovedIntoAMissingBook", "PUT", "/cash/entries/{entry}",
                     R"({"bookId": 987654321, "amount": 100, "isIncome": 1})", 404, kNoBook},
        RefusedWrite{"entryForAMissingProject", "POST", "/cash/books/{book}/entries",
                     R"({"amount": 10, "isIncome": 1, "projectId": 987654321})", 404,
                     "Proje bulunamadı; silinmiş olabilir."},
        RefusedWrite{"hugeIncome", "POST", "/cash/books/{book}/entries",
                     R"({"amount": 1e308, "isIncome": 1})", 400, kBadAmount},
        RefusedWrite{"incomePastWholeKurus", "POST", "/cash/books/{book}/entries",
                     R"({"amount": 10000000000000.01, "isIncome": 1})", 400, kBadAmount},
        RefusedWrite{"negativeIncome", "POST", "/cash/books/{book}/entries",
                     R"({"amount": -5, "isIncome": 1})", 400, kBadAmount},
        RefusedWrite{"hugeAmountOnAnEdit", "PUT", "/cash/entries/{entry}",
                     R"({"bookId": {book}, "amount": 1e300, "isIncome": 1})", 400, kBadAmount},
        RefusedWrite{"expenseApprovedIntoAMissingBook", "PUT", "/onay-talepleri/{request}",
                     R"({"durum": 1, "bookId": 987654321})", 404, kNoBook},
        RefusedWrite{"requestForAMissingPerson", "POST", "/onay-talepleri",
                     R"({"employeeId": 987654321, "tur": 0, "amount": 10})", 404, kNoPerson},
        RefusedWrite{"hugeRequest", "POST", "/onay-talepleri",
                     R"({"employeeId": {person}, "tur": 1, "amount": 1e308})", 400, kBadAmount},
        RefusedWrite{"attendanceOfAMissingPerson", "POST", "/puantaj/entries",
                     R"({"employeeId": 987654321, "ymd": 20260105, "status": 0})", 404, kNoPerson},
        RefusedWrite{"attendanceOnMonthThirteen", "POST", "/puantaj/entries",
                     R"({"employeeId": {person}, "ymd": 20261399, "status": 0})", 400, kBadDay},
        RefusedWrite{"attendanceOnAWrappedDay", "POST", "/puantaj/entries",
                     R"({"employeeId": {person}, "ymd": 42949693220105, "status": 0})", 400,
                     kBadDay},
        RefusedWrite{"overtimeOfMoreThanADay", "POST", "/puantaj/entries",
                     R"({"employeeId": {person}, "ymd": 20260105, "status": 0, "overtime": 25})",
                     400, "Fazla mesai bir günde 24 saati geçemez."},
        RefusedWrite{"advanceOfAMissingPerson", "POST", "/puantaj/advances",
                     R"({"employeeId": 987654321, "ymd": 20260105, "amount": 10})", 404, kNoPerson},
        RefusedWrite{"advanceOnNoDay", "POST", "/puantaj/advances",
                     R"({"employeeId": {person}, "ymd": 20260230, "amount": 10})", 400, kBadDay},
        RefusedWrite{"negativeAdvance", "POST", "/puantaj/advances",
                     R"({"employeeId": {person}, "ymd": 20260105, "amount": -10})", 400,
                     kBadAmount},
        RefusedWrite{"hugeWage", "POST", "/employees",
                     R"({"fullName": "Veli", "dailyWage": 1e308})", 400, kBadAmount},
        RefusedWrite{"taskForAMissingPerson", "POST", "/tasks",
                     R"({"title": "Ara", "assignedTo": 987654321})", 404, kNoPerson},
        RefusedWrite{"hugePartQuantity", "POST", "/servis-talepleri/{talep}/parca",
                     R"({"malzemeId": {material}, "miktar": 1e300})", 400, kBadAmount},
        RefusedWrite{"partLinePastWholeKurus", "POST", "/servis-talepleri/{talep}/parca",
                     R"({"malzemeId": {material}, "miktar": 1000000000000})", 400, kBadAmount}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkedRecordsRoutesTest, AnExpenseDecidedIntoAMissingBookStaysUndecided)
{
    ASSERT_EQ(
        send("PUT", "/onay-talepleri/{request}", R"({"durum": 1, "bookId": 987654321})").status,
        404);
    const QList<OnayTalebi> requests = DatabaseHelper::instance().approvals().getOnayTalepleri();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].isPending());
    EXPECT_FALSE(requests[0].bookId.has_value());

    // Decided into the book that is there, it is approved and booked once.
    ASSERT_EQ(send("PUT", "/onay-talepleri/{request}", R"({"durum": 1, "bookId": {book}})").status,
              200);
    EXPECT_EQ(
        DatabaseHelper::instance().cash().getCashEntries(m_ids[QStringLiteral("{book}")]).size(),
        2);
}

// Two incomes that would make the balance infinite never reach the book, so every client's
// balances still read.
TEST_F(LinkedRecordsRoutesTest, HugeIncomesLeaveTheBalancesReadable)
{
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(send("POST", "/cash/books/{book}/entries", R"({"amount": 1e308, "isIncome": 1})")
                      .status,
                  400);
    }
    const ServerClient::Result balances = client().get(QStringLiteral("/cash/balances"), m_token);
    ASSERT_EQ(balances.status, 200);
    EXPECT_EQ(balances.object().value(QString::number(m_ids[QStringLiteral("{book}")])).toDouble(),
              100.0);
}

}  // namespace
