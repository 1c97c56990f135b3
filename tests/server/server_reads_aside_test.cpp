// The server's long reads run on the database's two server readers, not on the event loop that
// the screens share: each answers the bytes its route makes, with the same access rules, a
// write committed while such a read runs is in every later answer, and a small read is
// answered while large reads wait. Real server and client on 127.0.0.1, a real database file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSemaphore>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <vector>

#include "db/database_helper.h"
#include "models/alis_faturasi.h"
#include "models/app_user.h"
#include "models/attendance_entry.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "models/onay_talebi.h"
#include "models/project.h"
#include "models/receipt.h"
#include "models/satin_alma_talebi.h"
#include "models/servis_talebi.h"
#include "models/site_report.h"
#include "models/stok_malzeme.h"
#include "models/task_item.h"
#include "models/teklif.h"
#include "server/orvo_server.h"
#include "server/raw_connection.h"
#include "server/reply_cache.h"
#include "server/server_fixture.h"
#include "server/server_request.h"
#include "utils/app_paths.h"

namespace {

using Lane = OrvoServer::Lane;

struct ReadCase {
    const char* name;
    const char* path;
    bool owner;  // else the worker with a person
    Lane lane;
};

// Paths with "%p" for the worker's person, "%b" for the book, "%d" for the worker's document.
const ReadCase kReads[] = {
    {"the archive", "/documents", true, Lane::large},
    {"a worker's own archive", "/documents", false, Lane::small},
    {"unassigned", "/documents/unassigned", true, Lane::large},
    {"unassigned refused to a worker", "/documents/unassigned", false, Lane::small},
    {"counts", "/documents/counts", true, Lane::small},
    {"due", "/documents/due/4000000000000", false, Lane::small},
    {"the owner's due", "/documents/due/4000000000000", true, Lane::large},
    {"glance", "/documents/glance/4000000000000", true, Lane::large},
    {"overview", "/documents/overview/1000/2000000000000/4000000000000/SGK/Sözleşme", true,
     Lane::large},
    {"a person's documents", "/documents/employee/%p", true, Lane::small},
    {"a document's file", "/files/%d", false, Lane::small},
    {"the person list", "/employees", true, Lane::large},
    {"the person list without the owner's fields", "/employees", false, Lane::large},
    {"the cash books", "/cash/books", true, Lane::here},
    {"the balances", "/cash/balances", true, Lane::small},
    {"a book's entries", "/cash/books/%b/entries", true, Lane::small},
    {"a book's receipts", "/cash/books/%b/receipts", true, Lane::small},
    {"a bad book id", "/cash/books/x/entries", true, Lane::small},
    {"a month of attendance", "/puantaj/month/2024/5", true, Lane::small},
    {"a worker's month", "/puantaj/employee/%p/2024/5", true, Lane::small},
    {"tasks", "/tasks", false, Lane::large},
    {"site reports", "/site-reports", true, Lane::large},
    {"approval requests", "/onay-talepleri", false, Lane::small},
    {"the owner's approval requests", "/onay-talepleri", true, Lane::large},
    {"purchase invoices", "/alis-faturalari", true, Lane::large},
    {"purchase requests", "/satin-alma", true, Lane::large},
    {"quotes", "/teklifler", true, Lane::large},
    {"sales", "/satislar", true, Lane::large},
    {"materials", "/stok-malzemeleri", false, Lane::small},
    {"projects", "/projects", true, Lane::small},
    {"a project's money", "/projects/%j/financials", true, Lane::here},
    {"a technician's service requests", "/servis-talepleri", false, Lane::small},
    {"the owner's service requests", "/servis-talepleri", true, Lane::large},
};

// Reads started on each server reader so far.
std::pair<int, int> readsOfLanes()
{
    return {OrvoServer::readerOf(Lane::small).readCount(),
            OrvoServer::readerOf(Lane::large).readCount()};
}

// Makes the reading connection of `reader` stop inside its next read, before its first rows
// come, until let go; however the test ends, it is let go and reads on without stopping.
class HeldReader {
public:
    explicit HeldReader(DatabaseReader& reader) : m_reader(reader)
    {
        s_inside = false;
        s_steps = 0;
        m_reader
            .run([] {
                // The schema is read first, or its reading would be what stops.
                DatabaseReader::current()->executeScript(
                    QStringLiteral("SELECT count(*) FROM employees"));
                sqlite3_progress_handler(
                    DatabaseReader::current()->handle(), 50,
                    [](void*) {
                        if (++s_steps == 5) {
                            s_inside = true;
                            s_goOn.acquire();
                        }
                        return 0;
                    },
                    nullptr);
                return 0;
            })
            .waitForFinished();
    }
    ~HeldReader()
    {
        letGo();
        m_reader
            .run([] {
                sqlite3_progress_handler(DatabaseReader::current()->handle(), 0, nullptr, nullptr);
                return 0;
            })
            .waitForFinished();
    }
    HeldReader(const HeldReader&) = delete;
    HeldReader& operator=(const HeldReader&) = delete;

    static bool inside() { return s_inside; }
    void letGo()
    {
        if (!m_released) s_goOn.release();
        m_released = true;
    }

private:
    DatabaseReader& m_reader;
    bool m_released = false;
    static inline std::atomic<bool> s_inside{false};
    static inline std::atomic<int> s_steps{0};
    static inline QSemaphore s_goOn{0};
};

}  // namespace

class ServerReadsAsideTest : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        DatabaseHelper& db = DatabaseHelper::instance();
        person = addPerson(QStringLiteral("Ayşe Yılmaz"));
        const qint64 customer =
            *db.persons()
                 .insertEmployee(Employee(QStringLiteral("Kaya Yapı"), QStringLiteral("musteri")))
                 .id;
        ownerToken = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
        workerToken = loginAs(QStringLiteral("ayse"), QStringLiteral("personel"), person);

        const QString file =
            AppPaths::programDir() + QStringLiteral("/kisi_%1/sgk.pdf").arg(person);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4 bir belge");
        pdf.close();
        const auto addDocument = [&](std::optional<qint64> owner, const QString& type,
                                     std::optional<qint64> expiry, const QString& path) {
            DocumentRecord record(QStringLiteral("Belge ") + type, path, type,
                                  QStringLiteral("tarama.pdf"), QStringLiteral("sayfa metni"), 1,
                                  std::nullopt, expiry, owner);
            return *db.documents().insertDocument(record).id;
        };
        document = addDocument(person, QStringLiteral("SGK"), 3000000000000, file);
        addDocument(person, QStringLiteral("Sözleşme"), 1500, QStringLiteral("/yok.pdf"));
        addDocument(customer, QStringLiteral("SGK"), std::nullopt, QStringLiteral("/yok.pdf"));
        addDocument(std::nullopt, QStringLiteral("Fatura"), std::nullopt,
                    QStringLiteral("/yok.pdf"));

        book = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
        db.cash().insertCash(CashEntry(book, 1500, true, QStringLiteral("Tahsilat")));
        db.cash().insertCash(CashEntry(book, 250.5, false, QStringLiteral("Yakıt")));
        db.cash().insertReceipt(Receipt(book, QStringLiteral("receipts/fis.jpg")));
        for (int day = 1; day <= 5; ++day) {
            db.persons().setAttendance(AttendanceEntry(person, AttendanceEntry::ymdOf(2024, 5, day),
                                                       static_cast<AttendanceStatus>(day % 3),
                                                       day % 2));
        }
        db.tasks().insertTask(TaskItem(QStringLiteral("Keşif"), 1000));
        db.site().insertSiteReport(SiteReport(QStringLiteral("Şantiye"), 2000,
                                              QStringLiteral("Güneşli"), {QStringLiteral("Ali")},
                                              QStringLiteral("Kalıp")));
        OnayTalebi talep(QStringLiteral("Yakıt"), person, OnayTuru::harcama);
        talep.amount = 250;
        db.approvals().insertOnayTalebi(talep);
        db.trade().insertAlisFaturasi(AlisFaturasi(customer, 1000, 1));
        db.site().insertSatinAlmaTalebi(
            SatinAlmaTalebi(QStringLiteral("Demir"), 2, QStringLiteral("ton")));
        db.trade().insertTeklif(Teklif(customer, 5000, 3));
        db.stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Çimento")));
        Project project(QStringLiteral("Konut"), customer);
        project.managerId = person;
        projectId = *db.projects().insertProject(project).id;
        ServisTalebi servis(customer);
        servis.teknisyenId = person;
        db.service().insertServisTalebi(servis);
        db.service().insertServisTalebi(ServisTalebi(customer));
    }

    QString pathOf(const char* path) const
    {
        return QString::fromUtf8(path)
            .replace(QLatin1String("%p"), QString::number(person))
            .replace(QLatin1String("%b"), QString::number(book))
            .replace(QLatin1String("%d"), QString::number(document))
            .replace(QLatin1String("%j"), QString::number(projectId));
    }

    qint64 person = 0;
    qint64 book = 0;
    qint64 document = 0;
    qint64 projectId = 0;
    QString ownerToken;
    QString workerToken;
};

TEST_F(ServerReadsAsideTest, ALargeReadAnswersTheBytesOfItsRouteFromTheServerReader)
{
    ActivityQueries& accounts = DatabaseHelper::instance().activity();
    const AppUser owner = *accounts.findUserByUsername(QStringLiteral("patron"));
    const AppUser worker = *accounts.findUserByUsername(QStringLiteral("ayse"));
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.name);
        const QString path = pathOf(c.path);
        // What the route makes when it is called here, on the owner's thread.
        ServerReply expected = OrvoServer::answerHere(
            ServerRequest(QStringLiteral("GET"), ServerRequest::splitPath(path)),
            c.owner ? owner : worker);
        if (expected.isFile()) {
            QFile file(expected.filePath);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            expected.body = file.readAll();
        }
        // The person list is kept once read; here it is read afresh.
        ReplyCache::instance().clear();

        const auto [small, large] = readsOfLanes();
        const ServerClient::Result answer = client().get(path, c.owner ? ownerToken : workerToken);
        EXPECT_EQ(answer.status, expected.status);
        EXPECT_EQ(answer.contentType, expected.contentType);
        EXPECT_EQ(answer.body, expected.body);
        EXPECT_FALSE(answer.body.isEmpty());
        const auto [smallAfter, largeAfter] = readsOfLanes();
        EXPECT_EQ(smallAfter - small, c.lane == Lane::small ? 1 : 0);
        EXPECT_EQ(largeAfter - large, c.lane == Lane::large ? 1 : 0);
    }

    // A kept person list needs no read and is answered at once on the owner's thread.
    const QByteArray first = client().get(QStringLiteral("/employees"), ownerToken).body;
    const auto before = readsOfLanes();
    EXPECT_EQ(client().get(QStringLiteral("/employees"), ownerToken).body, first);
    EXPECT_EQ(readsOfLanes(), before);
}

TEST_F(ServerReadsAsideTest, AWriteCommittedWhileAListIsReadIsInEveryLaterAnswer)
{
    const auto names = [](const QByteArray& body) {
        QStringList found;
        for (const QJsonValue& item : QJsonDocument::fromJson(body).array()) {
            found.append(item.toObject().value(QLatin1String("fullName")).toString());
        }
        return found;
    };
    DatabaseHelper& db = DatabaseHelper::instance();
    for (int i = 0; i < 200; ++i) {
        addPerson(QStringLiteral("Kişi %1").arg(i));
    }
    ReplyCache::instance().clear();

    // The reading connection stops well inside its next read until this thread lets it go on.
    HeldReader held(OrvoServer::readerOf(Lane::large));

    RawConnection reading(port());
    reading.write("GET /employees HTTP/1.1\r\nAuthorization: Bearer " + ownerToken.toUtf8() +
                  "\r\n\r\n");
    ASSERT_TRUE(waitFor([] { return HeldReader::inside(); }));
    // A screen of the office adds a person while the list is being read.
    db.persons().insertEmployee(Employee(QStringLiteral("Yeni Kişi"), QStringLiteral("calisan")));
    held.letGo();

    const std::optional<RawReply> answer = reading.readReply();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, 200);
    EXPECT_FALSE(names(answer->body).contains(QStringLiteral("Yeni Kişi")));
    // The list read before the write is not kept for the next clients.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(names(client().get(QStringLiteral("/employees"), ownerToken).body)
                        .contains(QStringLiteral("Yeni Kişi")))
            << i;
    }
}

// While the owner's archive is being read and more such reads wait behind it, a technician's
// list is read and answered: a large read never holds a small one.
TEST_F(ServerReadsAsideTest, ASmallReadIsAnsweredWhileLargeReadsWait)
{
    // Enough of an archive that its read stops well inside.
    for (int i = 0; i < 100; ++i) {
        DatabaseHelper::instance().documents().insertDocument(DocumentRecord(
            QStringLiteral("Arşiv %1").arg(i), QStringLiteral("/yok.pdf"), QStringLiteral("Fatura"),
            QStringLiteral("tarama.pdf"), QStringLiteral("sayfa metni"), 1));
    }
    HeldReader held(DatabaseHelper::instance().serverReader());
    std::vector<std::unique_ptr<RawConnection>> archive;
    for (int i = 0; i < 3; ++i) {
        archive.push_back(std::make_unique<RawConnection>(port()));
        archive.back()->write("GET /documents HTTP/1.1\r\nAuthorization: Bearer " +
                              ownerToken.toUtf8() + "\r\n\r\n");
    }
    ASSERT_TRUE(waitFor([] { return HeldReader::inside(); }));

    const QByteArray expected =
        OrvoServer::answerHere(
            ServerRequest(QStringLiteral("GET"), {QStringLiteral("servis-talepleri")}),
            *DatabaseHelper::instance().activity().findUserByUsername(QStringLiteral("ayse")))
            .body;
    RawConnection technician(port());
    technician.write("GET /servis-talepleri HTTP/1.1\r\nAuthorization: Bearer " +
                     workerToken.toUtf8() + "\r\n\r\n");
    const std::optional<RawReply> list = technician.readReply();
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->status, 200);
    EXPECT_EQ(list->body, expected);
    EXPECT_EQ(QJsonDocument::fromJson(list->body).array().size(), 1);
    // The archive's reads are still waiting.
    for (auto& connection : archive) {
        connection->socket().waitForReadyRead(0);
        EXPECT_EQ(connection->socket().bytesAvailable(), 0);
    }

    held.letGo();
    for (auto& connection : archive) {
        const std::optional<RawReply> answer = connection->readReply();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->status, 200);
    }
}
