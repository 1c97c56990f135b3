/*
 * Aims writes at an id that no record has and checks the failure from two sides. The route table
 * goes through the plain HTTP client and compares status, content type and JSON body; the client
 * table goes through RemoteDataRepository and looks at the exception that ends the coroutine. Both
 * suites compare DbProbe::contents() before and after the write, and take the first snapshot only
 * after the login, because the account made for it is itself a change in the database.
 */
#include <QJsonObject>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "data/remote_data_repository.h"
#include "data/task_result.h"
#include "server/server_fixture.h"
#include "support/db_probe.h"
#include "utils/app_error.h"

// A write to an id the office no longer has: the server answers 404 with the sentence and
// writes nothing, and a client machine fails with the same sentence.

namespace {

// One id serves all the route families and client writes, so no test here may store a record under
// it.
constexpr qint64 kGone = 4242;

// The id is appended as it is, so a family has to end in a slash: "/tasks/" gives "/tasks/4242".
QString gonePath(const char* family)
{
    return QString::fromLatin1(family) + QString::number(kGone);
}

struct RouteCase {
    // Becomes part of the gtest test name, so it must be unique within its table and hold only
    // letters, digits and underscores.
    const char* name;
    QByteArray method;
    const char* family;  // the path up to the id
    // Left empty for DELETE, which makes ServerClient::call send neither a body nor a content
    // type.
    QJsonObject body;
};

// The PUT rows carry filled-in bodies so that the answer is about the id; a body refused for its
// content would end in another status and hide the 404.
const RouteCase kRoutes[] = {
    {"updateEmployee", "PUT", "/employees/", {{"fullName", "Ali"}, {"role", "usta"}}},
    {"deleteEmployee", "DELETE", "/employees/", {}},
    {"updateCashBook", "PUT", "/cash/books/", {{"name", "Kasa"}}},
    {"deleteCashBook", "DELETE", "/cash/books/", {}},
    {"updateCash", "PUT", "/cash/entries/", {{"bookId", 1}, {"amount", 5}, {"isIncome", 1}}},
    {"deleteCash", "DELETE", "/cash/entries/", {}},
    {"deleteAdvance", "DELETE", "/puantaj/advances/", {}},
    {"updateTask", "PUT", "/tasks/", {{"title", "Sayım"}, {"due", 1000}}},
    {"deleteTask", "DELETE", "/tasks/", {}},
    {"decideOnayTalebi",
     "PUT",
     "/onay-talepleri/",
     {{"durum", 2}, {"bookId", QJsonValue::Null}, {"redNotu", QJsonValue::Null}}},
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of RouteCase;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds only the parameter, since testing::Test already comes in through
// ServerFixture; TestWithParam would bring a second Test base.
class RecordGoneRoutesTest : public ServerFixture, public testing::WithParamInterface<RouteCase> {};

TEST_P(RecordGoneRoutesTest, AWriteToAMissingIdIs404WithTheSentence)
{
    const RouteCase& c = GetParam();
    const QString token = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
    const QStringList before = DbProbe::contents();
    const ServerClient::Result result = client().call(c.method, gonePath(c.family), token, c.body);
    EXPECT_EQ(result.status, 404) << result.body.constData();
    EXPECT_EQ(result.contentType, QByteArrayLiteral("application/json; charset=utf-8"));
    // Comparing the whole object also fails on an extra key beside "error".
    EXPECT_EQ(result.object(), QJsonObject({{"error", RecordGoneError::kText}}));
    EXPECT_EQ(DbProbe::contents(), before);
}

INSTANTIATE_TEST_SUITE_P(WriteRoutes, RecordGoneRoutesTest, testing::ValuesIn(kRoutes),
                         [](const testing::TestParamInfo<RouteCase>& info) {
                             return std::string(info.param.name);
                         });

// The client's writes of one record, each naming the missing id.
struct ClientCase {
    const char* name;
    // The returned task works on the referenced repository, so it must be awaited while that
    // repository lives; the test does so within the same statement.
    std::function<QCoro::Task<>(RemoteDataRepository&)> write;
};

// Works for a default-constructible record with a writable id; the other fields keep their
// defaults unless the caller sets them.
template <class R>
R gone()
{
    R record;
    record.id = kGone;
    return record;
}

const ClientCase kClientWrites[] = {
    {"updateEmployee",
     [](RemoteDataRepository& office) {
         Employee person = gone<Employee>();
         person.fullName = QStringLiteral("Ali");
         return office.updateEmployee(person);
     }},
    {"deleteEmployee", [](RemoteDataRepository& office) { return office.deleteEmployee(kGone); }},
    {"updateCashBook",
     [](RemoteDataRepository& office) { return office.updateCashBook(gone<CashBook>()); }},
    {"deleteCashBook", [](RemoteDataRepository& office) { return office.deleteCashBook(kGone); }},
    {"updateCash",
     [](RemoteDataRepository& office) {
         CashEntry entry = gone<CashEntry>();
         entry.amount = 5;
         return office.updateCash(entry);
     }},
    {"deleteCash", [](RemoteDataRepository& office) { return office.deleteCash(kGone); }},
    {"deleteAdvance", [](RemoteDataRepository& office) { return office.deleteAdvance(kGone); }},
    {"updateTask",
     [](RemoteDataRepository& office) { return office.updateTask(gone<TaskItem>()); }},
    {"deleteTask", [](RemoteDataRepository& office) { return office.deleteTask(kGone); }},
    {"decideOnayTalebi",
     [](RemoteDataRepository& office) {
         return office.decideOnayTalebi(kGone, OnayDurumu::reddedildi, std::nullopt, std::nullopt);
     }},
    {"updateServisTalebiDurum",
     [](RemoteDataRepository& office) {
         return office.updateServisTalebiDurum(kGone, ServisDurumu::devamEdiyor, std::nullopt);
     }},
};

// The sentence of a RecordGoneError the task ends with; "<other>" for any other ending.
QString goneSentenceOf(QCoro::Task<> task)
{
    // The lambda captures nothing and receives the task as a parameter, because parameters are
    // moved into the coroutine frame, while captures stay in the lambda object and would have to
    // outlive each suspension.
    auto wrapped = [](QCoro::Task<> inner) -> QCoro::Task<QString> {
        try {
            co_await inner;
        } catch (const RecordGoneError& gone) {
            co_return gone.message();
        } catch (...) {
        }
        // Reached after a write that succeeded as well as after a foreign exception, so a write
        // that wrongly goes through fails the comparison too.
        co_return QStringLiteral("<other>");
    };
    // Runs the event loop until the coroutine ends, which also lets the server in this same
    // process answer.
    return QCoro::waitFor(wrapped(std::move(task)));
}

void PrintTo(const ClientCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecordGoneClientTest : public ServerFixture,
                             public testing::WithParamInterface<ClientCase> {};

TEST_P(RecordGoneClientTest, TheClientFailsWithTheSentence)
{
    addUser(QStringLiteral("patron"), QStringLiteral("1234"), QStringLiteral("patron"));
    auto office =
        std::make_shared<RemoteDataRepository>(QStringLiteral("http://127.0.0.1:%1").arg(port()));
    valueOf(office->login(QStringLiteral("patron"), QStringLiteral("1234")));
    // Taken after the login, so that only the write under test lies between the two snapshots.
    const QStringList before = DbProbe::contents();
    EXPECT_EQ(goneSentenceOf(GetParam().write(*office)), RecordGoneError::kText);
    EXPECT_EQ(DbProbe::contents(), before);
}

INSTANTIATE_TEST_SUITE_P(ClientWrites, RecordGoneClientTest, testing::ValuesIn(kClientWrites),
                         [](const testing::TestParamInfo<ClientCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
