/*
 * Drives the cash, attendance and task routes over HTTP and checks status, body and error text.
 * One parameterised test sends a single GET per account and path to see which role and department
 * gets through. The other tests share a fixture that logs in an accounting user and sends requests
 * with that token, while rows are prepared or checked directly through the database helper. Within
 * a test the steps build on each other: ids come from earlier replies or inserts, and list sizes
 * count on the rows created or deleted before.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/employee.h"
#include "modules/department.h"
#include "server/server_fixture.h"
#include "utils/app_paths.h"

// The base SetUp has to come first, since the login needs what it prepares. The account is an
// ordinary employee in accounting, which the cash routes accept and the attendance routes refuse.
class CashAttendanceTaskRoutesTest : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        token = loginAs(QStringLiteral("muhasebe"), QStringLiteral("personel"), std::nullopt,
                        Department::muhasebe);
    }
    // The same database the routes answer from, so a row inserted here is visible to the next
    // request and a change made over HTTP can be read back without another route.
    DatabaseHelper& db() { return DatabaseHelper::instance(); }
    // Reads the token at the time of the call, so a test that assigns a new login to it sends
    // everything afterwards as that account.
    ServerClient::Result call(const QByteArray& method, const QString& path,
                              const QJsonObject& body = {})
    {
        return client().call(method, path, token, body);
    }

    QString token;
};

// Who passes which gate: the module gates stand in front of the whole family, also for paths
// that the family does not know.
struct GateCase {
    // Role, department and path are plain ASCII and are read as Latin-1; the expected error holds
    // Turkish letters and is read as UTF-8. An empty error goes with status 200.
    const char* role;
    const char* department;  // nullptr: none
    const char* path;
    int status;
    const char* error;
};

// Stands apart from the cash fixture because each row logs in its own account. GoogleTest builds a
// fresh fixture for every row, so one failing row does not stop the others.
class RoleMatrixTest : public ServerFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(RoleMatrixTest, GatesAnswerWithTheirTexts)
{
    const GateCase& c = GetParam();
    // A null department has to become nullopt and not go through fromLatin1, which would turn it
    // into a null string: a department that is present but blank.
    const std::optional<QString> department =
        c.department ? std::optional<QString>(QString::fromLatin1(c.department)) : std::nullopt;
    const QString token =
        loginAs(QStringLiteral("kisi"), QString::fromLatin1(c.role), std::nullopt, department);
    ASSERT_FALSE(token.isEmpty());
    const auto result = client().get(QString::fromLatin1(c.path), token);
    EXPECT_EQ(result.status, c.status) << result.body.constData();
    EXPECT_EQ(result.error(), QString::fromUtf8(c.error));
}

const char* const kCashOnly = "Bu bölüm sadece Patron ve Muhasebe içindir";
const char* const kPuantajOnly = "Bu bölüm sadece Patron, İK ve Şantiye içindir";
const char* const kOwnerOnly = "Bu bölüm sadece Patron içindir";

// Pairs of rows show where a gate ends. For /cash/no-such a manager gets 404, while an employee of
// ik gets 403 on an unknown cash path, so the gate answers before the route lookup. /satislar
// differs: the same ik employee gets 403 on the list but 404 on /satislar/1, so that gate does not
// cover the paths below it.
INSTANTIATE_TEST_SUITE_P(
    Server, RoleMatrixTest,
    ::testing::Values(GateCase{"patron", nullptr, "/cash/books", 200, ""},
                      GateCase{"yonetici", nullptr, "/cash/no-such", 404, "Bulunamadı"},
                      GateCase{"personel", "muhasebe", "/cash/books", 200, ""},
                      GateCase{"personel", "ik", "/cash/books", 403, kCashOnly},
                      GateCase{"personel", "ik", "/cash/no-such/path", 403, kCashOnly},
                      GateCase{"sef", "santiye", "/cash/balances", 403, kCashOnly},
                      GateCase{"proje_muduru", nullptr, "/cash/books", 403, kCashOnly},
                      GateCase{"personel", "ik", "/puantaj/month/2024/5", 200, ""},
                      GateCase{"personel", "santiye", "/puantaj/advances/month/2024/5", 200, ""},
                      GateCase{"personel", "muhasebe", "/puantaj/month/2024/5", 403, kPuantajOnly},
                      GateCase{"personel", nullptr, "/puantaj/x", 403, kPuantajOnly},
                      GateCase{"personel", "isg", "/tasks", 200, ""},
                      GateCase{"personel", nullptr, "/employees", 200, ""},
                      GateCase{"personel", "muhasebe", "/alis-faturalari", 403, kOwnerOnly},
                      GateCase{"personel", "satinalma", "/satin-alma", 403, kOwnerOnly},
                      GateCase{"proje_muduru", nullptr, "/teklifler/1", 403, kOwnerOnly},
                      GateCase{"personel", "muhasebe", "/site-reports", 403,
                               "Bu bölüm sadece Patron ve Şantiye içindir"},
                      GateCase{"personel", "ik", "/satislar", 403,
                               "Bu bölüm sadece Patron veya Muhasebe içindir"},
                      GateCase{"personel", "ik", "/satislar/1", 404, "Bulunamadı"}));

TEST_F(CashAttendanceTaskRoutesTest, BooksEntriesAndBalances)
{
    const auto created = call("POST", "/cash/books", {{"id", 50}, {"name", "Merkez"}});
    ASSERT_EQ(created.status, 200) << created.body.constData();
    // Later steps use the id from the reply, not the 50 sent in the body.
    const qint64 merkez = created.object()["id"].toInteger();
    const qint64 banka = db().cash().insertCashBook(CashBook(QStringLiteral("Banka")));
    // A book without entries: it counts among the three books listed below but has no key in the
    // balances.
    db().cash().insertCashBook(CashBook(QStringLiteral("Boş")));

    // The path and the body name different books on purpose. The entry must land in the one from
    // the path, which the stored bookId confirms.
    const auto entry =
        call("POST", QStringLiteral("/cash/books/%1/entries").arg(merkez),
             {{"bookId", banka}, {"amount", 150.5}, {"isIncome", 1}, {"note", "Satış"}, {"ts", 5}});
    ASSERT_EQ(entry.status, 200) << entry.body.constData();
    const QJsonArray stored =
        call("GET", QStringLiteral("/cash/books/%1/entries").arg(merkez)).array();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["bookId"].toInteger(), merkez);
    // An expense: false makes the 40 count as -40 in the balance.
    db().cash().insertCash(CashEntry(banka, 40, false, QStringLiteral("Kira")));

    // Compares the exact text, so it also fixes the number format (150.5 and -40, no padding) and
    // the absence of the empty book.
    EXPECT_EQ(call("GET", "/cash/balances").body,
              QStringLiteral(R"({"%1":150.5,"%2":-40})").arg(merkez).arg(banka).toUtf8());
    EXPECT_EQ(call("PUT", QStringLiteral("/cash/books/%1").arg(merkez), {{"name", "Kasa"}}).status,
              200);
    EXPECT_EQ(db().cash().cashBookName(merkez), QStringLiteral("Kasa"));
    EXPECT_EQ(call("GET", "/cash/books").array().size(), 3);

    // An id that is not a whole number, including 1.5 and an empty one, gives 400. A well-formed
    // id without a receipt gives 404, and so does a known path with the wrong method.
    expectAnswers(token, {
                             {"PUT", "/cash/books/x", 400, "Geçersiz id"},
                             {"DELETE", "/cash/books/1.5", 400, "Geçersiz id"},
                             {"GET", "/cash/books/x/entries", 400, "Geçersiz id"},
                             {"POST", "/cash/books/x/entries", 400, "Geçersiz id"},
                             {"PUT", "/cash/entries/x", 400, "Geçersiz id"},
                             {"DELETE", "/cash/entries/", 400, "Geçersiz id"},
                             {"GET", "/cash/books/x/receipts", 400, "Geçersiz id"},
                             {"GET", "/cash/receipts/x/photo", 400, "Geçersiz id"},
                             {"GET", "/cash/receipts/999/photo", 404, "Fiş bulunamadı"},
                             {"GET", "/cash/entries", 404, "Bulunamadı"},
                             {"POST", "/cash/balances", 404, "Bulunamadı"},
                         });
    // This book still holds the expense of 40, so deletion is not refused for a book with entries.
    EXPECT_EQ(call("DELETE", QStringLiteral("/cash/books/%1").arg(banka)).status, 200);
    EXPECT_EQ(call("GET", "/cash/books").array().size(), 2);
}

TEST_F(CashAttendanceTaskRoutesTest, EntryChangesCarryTheirLinkedRows)
{
    const qint64 book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    const qint64 other = db().cash().insertCashBook(CashBook(QStringLiteral("Banka")));
    const qint64 customer =
        db().persons()
            .insertEmployee(Employee(QStringLiteral("Müşteri"), QStringLiteral("musteri")))
            .id.value_or(0);
    // Returns the id of the cash entry, which serves both as the path id and as the key to find
    // the customer's movement.
    const qint64 linked = db().cash().insertCashWithCariLink(
        CariHareketTuru::odeme, CashEntry(book, 100, true, QStringLiteral("Tahsilat")), customer);

    const auto changed = call("PUT", QStringLiteral("/cash/entries/%1").arg(linked),
                              {{"id", 1},
                               {"bookId", book},
                               {"amount", 120},
                               {"isIncome", 1},
                               {"note", "Düzeltme"},
                               {"ts", 777}});
    ASSERT_EQ(changed.status, 200) << changed.body.constData();
    // The request only addressed the cash entry; amount, time and note must have followed into the
    // linked movement. The customer is not in the body and has to stay as it was.
    const CariHareket movement = *db().cari().getCariHareketByCashEntryId(linked);
    EXPECT_EQ(movement.amount, 120);
    EXPECT_EQ(movement.ts, 777);
    EXPECT_EQ(movement.note, QStringLiteral("Düzeltme"));
    EXPECT_EQ(movement.employeeId, customer);

    EXPECT_EQ(call("DELETE", QStringLiteral("/cash/entries/%1").arg(linked)).status, 200);
    EXPECT_FALSE(db().cari().getCariHareketByCashEntryId(linked).has_value());

    db().cash().insertVirman(book, QString(), other, 10, 50);
    // The linked entry was deleted above, so the first entry left in this book belongs to the
    // transfer. With that deletion missing, this could pick the wrong row.
    const qint64 half = db().cash().getCashEntries(book).constFirst().id.value_or(0);
    // Deleting the row in one book must leave the other book empty too, otherwise half a transfer
    // would remain in the balances.
    EXPECT_EQ(call("DELETE", QStringLiteral("/cash/entries/%1").arg(half)).status, 200);
    EXPECT_TRUE(db().cash().getCashEntries(book).isEmpty());
    EXPECT_TRUE(db().cash().getCashEntries(other).isEmpty());
}

TEST_F(CashAttendanceTaskRoutesTest, ReceiptPhotosByTheirEnding)
{
    const qint64 book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    const QString folder = AppPaths::programDir() + QStringLiteral("/receipts");
    QDir().mkpath(folder);
    struct Case {
        QString name;
        QByteArray type;
    };
    // Endings count regardless of case, heif is served as image/heic, and a name without an ending
    // falls back to image/jpeg.
    const Case cases[] = {{"a.PNG", "image/png"},   {"b.webp", "image/webp"},
                          {"c.HEIC", "image/heic"}, {"d.heif", "image/heic"},
                          {"e.jpg", "image/jpeg"},  {"f", "image/jpeg"}};
    for (const Case& c : cases) {
        const QString path = folder + QLatin1Char('/') + c.name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The content is just the file name, not an image, so the content type can only come from
        // the ending, and the body shows that the right file was sent.
        file.write(c.name.toUtf8());
        // Closing flushes the buffered bytes before the server opens the file.
        file.close();
        const qint64 receipt = db().cash().insertReceipt(Receipt(book, path));
        const auto result = call("GET", QStringLiteral("/cash/receipts/%1/photo").arg(receipt));
        EXPECT_EQ(result.status, 200) << c.name.toStdString();
        EXPECT_EQ(result.contentType, c.type) << c.name.toStdString();
        EXPECT_EQ(result.body, c.name.toUtf8());
    }
    // One receipt per case above. The count has to be taken before the next insert, which would
    // make it seven.
    EXPECT_EQ(call("GET", QStringLiteral("/cash/books/%1/receipts").arg(book)).array().size(), 6);
    // A receipt row whose file was never written. Its 404 carries a different text from the one
    // for an unknown receipt id.
    const qint64 gone =
        db().cash().insertReceipt(Receipt(book, folder + QStringLiteral("/yok.jpg")));
    const auto missing = call("GET", QStringLiteral("/cash/receipts/%1/photo").arg(gone));
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.error(), QStringLiteral("Dosya sunucuda bulunamadı"));
}

TEST_F(CashAttendanceTaskRoutesTest, AttendanceAndAdvances)
{
    // Replaces the accounting token, which the attendance gate would answer with 403.
    token = loginAs(QStringLiteral("ik"), QStringLiteral("personel"), std::nullopt, Department::ik);
    const qint64 person = addPerson(QStringLiteral("Ali"));
    // The day as one number, year then month then day: 20240507 is 7 May 2024 and so falls under
    // the path 2024/5.
    const qint64 day = 20240507;

    EXPECT_EQ(
        call("POST", "/puantaj/entries", {{"employeeId", person}, {"ymd", day}, {"status", 1}})
            .body,
        QByteArray(R"({"ok":true})"));
    EXPECT_EQ(call("GET", "/puantaj/month/2024/5").array().size(), 1);
    EXPECT_EQ(call("GET", QStringLiteral("/puantaj/employee/%1/2024/5").arg(person)).array().size(),
              1);
    // 13 is a number and passes the parsing, so the answer is an empty list; only text such as x
    // gives 400.
    EXPECT_EQ(call("GET", "/puantaj/month/2024/13").body, QByteArray("[]"));
    // An attendance entry is addressed by person and day, not by an id of its own.
    EXPECT_EQ(call("DELETE", QStringLiteral("/puantaj/entries/%1/%2").arg(person).arg(day)).status,
              200);
    EXPECT_EQ(call("GET", "/puantaj/month/2024/5").body, QByteArray("[]"));

    const auto advance = call("POST", "/puantaj/advances",
                              {{"id", 77}, {"employeeId", person}, {"ymd", day}, {"amount", 500}});
    EXPECT_EQ(advance.body, QByteArray(R"({"ok":true})"));
    // The reply to the POST carries no id, so the one needed for the deletion is read from the
    // month list. The 77 sent in the body must not have been taken over.
    const QJsonArray advances = call("GET", "/puantaj/advances/month/2024/5").array();
    ASSERT_EQ(advances.size(), 1);
    EXPECT_NE(advances[0]["id"].toInteger(), 77);
    EXPECT_EQ(call("GET", QStringLiteral("/puantaj/advances/employee/%1/2024/5").arg(person))
                  .array()
                  .size(),
              1);
    EXPECT_EQ(
        call("DELETE", QStringLiteral("/puantaj/advances/%1").arg(advances[0]["id"].toInteger()))
            .status,
        200);

    const QString badMonth = QStringLiteral("Geçersiz yıl/ay");
    const QString badParameter = QStringLiteral("Geçersiz parametre");
    // A bad value in a known path shape gives 400, with the month text on the month lists and the
    // parameter text where a person is in the path. A path lacking a part, such as
    // /puantaj/month/2024, matches no route and gives 404.
    expectAnswers(token, {
                             {"GET", "/puantaj/month/2024/x", 400, badMonth},
                             {"GET", "/puantaj/month/y/5", 400, badMonth},
                             {"GET", "/puantaj/employee/x/2024/5", 400, badParameter},
                             {"DELETE", "/puantaj/entries/1/x", 400, badParameter},
                             {"GET", "/puantaj/advances/month/2024/x", 400, badMonth},
                             {"GET", "/puantaj/advances/employee/1/2024/x", 400, badParameter},
                             {"DELETE", "/puantaj/advances/x", 400, "Geçersiz id"},
                             {"GET", "/puantaj/entries", 404, "Bulunamadı"},
                             {"GET", "/puantaj/month/2024", 404, "Bulunamadı"},
                             {"POST", "/puantaj/entries", 500, {}},
                         });
}

TEST_F(CashAttendanceTaskRoutesTest, TasksForEveryAccount)
{
    // No department at all: tasks need a login but no particular module.
    token = loginAs(QStringLiteral("herkes"), QStringLiteral("personel"));
    const auto created =
        call("POST", "/tasks", {{"id", 40}, {"title", "Teklif hazırla"}, {"due", 9}});
    ASSERT_EQ(created.status, 200) << created.body.constData();
    const qint64 id = created.object()["id"].toInteger();
    EXPECT_EQ(
        call("PUT", QStringLiteral("/tasks/%1").arg(id), {{"title", "Teklif gönder"}, {"due", 9}})
            .status,
        200);
    const QJsonArray tasks = call("GET", "/tasks").array();
    // Still one task after the PUT, so it changed the existing row and added none.
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks[0]["title"].toString(), QStringLiteral("Teklif gönder"));
    EXPECT_EQ(call("DELETE", QStringLiteral("/tasks/%1").arg(id)).status, 200);
    EXPECT_EQ(call("GET", "/tasks").body, QByteArray("[]"));
    EXPECT_EQ(call("PUT", "/tasks/x").error(), QStringLiteral("Geçersiz id"));
    // The trailing slash is not treated as the list, which answers only at /tasks.
    EXPECT_EQ(call("GET", "/tasks/").status, 404);
}
