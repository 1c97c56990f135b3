// The server's large reads run on the database's server reader, not on the event loop that the
// screens share: each answers the bytes its route makes, with the same access rules, and a
// write committed while such a read runs is in every later answer. Real server and client on
// 127.0.0.1, a real database file.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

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
#include "support/reader_hold.h"
#include "utils/app_paths.h"

namespace {

// One GET, the account that sends it and where its answer is expected to be made.
struct ReadCase {
    const char* name;
    const char* path;
    bool owner;  // else the worker with a person
    // True: readCount() has to rise by exactly 1; false: it must stay as it was. Refusals count as
    // well: the worker's "/documents/unassigned" and the bad book id are both expected to take one
    // read.
    bool aside;
};

// Paths with "%p" for the worker's person, "%b" for the book, "%d" for the worker's document.
const ReadCase kReads[] = {
    {"the archive", "/documents", true, true},
    {"a worker's own archive", "/documents", false, true},
    {"unassigned", "/documents/unassigned", true, true},
    {"unassigned refused to a worker", "/documents/unassigned", false, true},
    {"counts", "/documents/counts", true, true},
    {"due", "/documents/due/4000000000000", false, true},
    {"glance", "/documents/glance/4000000000000", true, true},
    {"overview", "/documents/overview/1000/2000000000000/4000000000000/SGK/Sözleşme", true, true},
    {"a person's documents", "/documents/employee/%p", true, true},
    {"a document's file", "/files/%d", false, true},
    {"the person list", "/employees", true, true},
    {"the person list without the owner's fields", "/employees", false, true},
    {"the cash books", "/cash/books", true, false},
    {"the balances", "/cash/balances", true, true},
    {"a book's entries", "/cash/books/%b/entries", true, true},
    {"a book's receipts", "/cash/books/%b/receipts", true, true},
    {"a bad book id", "/cash/books/x/entries", true, true},
    {"a month of attendance", "/puantaj/month/2024/5", true, true},
    {"a worker's month", "/puantaj/employee/%p/2024/5", true, true},
    {"tasks", "/tasks", false, true},
    {"site reports", "/site-reports", true, true},
    {"approval requests", "/onay-talepleri", false, true},
    {"purchase invoices", "/alis-faturalari", true, true},
    {"purchase requests", "/satin-alma", true, true},
    {"quotes", "/teklifler", true, true},
    {"sales", "/satislar", true, true},
    {"materials", "/stok-malzemeleri", false, true},
    {"projects", "/projects", true, true},
    {"a project's money", "/projects/%j/financials", true, false},
    {"a technician's service requests", "/servis-talepleri", false, true},
};

}  // namespace

// Supplies the data that kReads asks for: an owner account, a worker account tied to a person, a
// customer, and records spread over them, so that the same path can give the two accounts
// different answers.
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
        // The account carries the person's id, so the person has to be inserted before it.
        workerToken = loginAs(QStringLiteral("ayse"), QStringLiteral("personel"), person);

        // This document needs a real file, because "/files/%d" answers its bytes and the test
        // reads the same file to compare. The other documents name "/yok.pdf", which no case
        // fetches.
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
        // The expiry values fall into different spans of the requested paths: 1500 lies between
        // the 1000 and 2000000000000 of the overview path, and 3000000000000 between its
        // 2000000000000 and 4000000000000. The two documents after them have no expiry.
        document = addDocument(person, QStringLiteral("SGK"), 3000000000000, file);
        addDocument(person, QStringLiteral("Sözleşme"), 1500, QStringLiteral("/yok.pdf"));
        addDocument(customer, QStringLiteral("SGK"), std::nullopt, QStringLiteral("/yok.pdf"));
        // Belongs to nobody, which gives the unassigned route a record to deal with.
        addDocument(std::nullopt, QStringLiteral("Fatura"), std::nullopt,
                    QStringLiteral("/yok.pdf"));

        book = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
        db.cash().insertCash(CashEntry(book, 1500, true, QStringLiteral("Tahsilat")));
        // The fraction brings the formatting of non-whole numbers into the byte comparison of
        // entries and balances.
        db.cash().insertCash(CashEntry(book, 250.5, false, QStringLiteral("Yakıt")));
        db.cash().insertReceipt(Receipt(book, QStringLiteral("receipts/fis.jpg")));
        // Days 1 to 5 get the statuses 1, 2, 0, 1, 2 and the last argument 1, 0, 1, 0, 1, so the
        // month is a mix and not one entry repeated.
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
        // One request names the worker's person as technician and the next names nobody, so a list
        // that ignored the technician would hold one record more.
        db.service().insertServisTalebi(servis);
        db.service().insertServisTalebi(ServisTalebi(customer));
    }

    // Puts the ids stored by SetUp into a path, with "%j" for the project: for person 7,
    // "/puantaj/employee/%p/2024/5" becomes "/puantaj/employee/7/2024/5". The order of the
    // replacements does not matter, since the inserted digits cannot form a new marker.
    QString pathOf(const char* path) const
    {
        return QString::fromUtf8(path)
            .replace(QLatin1String("%p"), QString::number(person))
            .replace(QLatin1String("%b"), QString::number(book))
            .replace(QLatin1String("%d"), QString::number(document))
            .replace(QLatin1String("%j"), QString::number(projectId));
    }
    // A running total, so the tests compare differences and not absolute values.
    static int asideReads() { return DatabaseHelper::instance().serverReader().readCount(); }

    qint64 person = 0;
    qint64 book = 0;
    qint64 document = 0;
    qint64 projectId = 0;
    QString ownerToken;
    QString workerToken;
};

// Each path is answered twice, by calling the route directly and over HTTP, and the two must agree
// in status, content type and bytes. The direct answer serves as the expectation, so refusals are
// covered by the same checks and no JSON has to be written out here.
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
        // A file reply carries a path in place of the content, so the bytes are loaded here to
        // match what comes over the wire.
        if (expected.isFile()) {
            QFile file(expected.filePath);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            expected.body = file.readAll();
        }
        // The person list is kept once read; here it is read afresh.
        ReplyCache::instance().clear();

        // Taken right before the request, so the direct call above cannot move the difference.
        const int before = asideReads();
        const ServerClient::Result answer = client().get(path, c.owner ? ownerToken : workerToken);
        EXPECT_EQ(answer.status, expected.status);
        EXPECT_EQ(answer.contentType, expected.contentType);
        EXPECT_EQ(answer.body, expected.body);
        // Keeps two empty bodies from passing as agreement.
        EXPECT_FALSE(answer.body.isEmpty());
        EXPECT_EQ(asideReads() - before, c.aside ? 1 : 0);
    }

    // A kept person list needs no read and is answered at once on the owner's thread.
    const QByteArray first = client().get(QStringLiteral("/employees"), ownerToken).body;
    // Counted only after the first GET, which had to read because the loop cleared the cache
    // before its last request.
    const int before = asideReads();
    EXPECT_EQ(client().get(QStringLiteral("/employees"), ownerToken).body, first);
    EXPECT_EQ(asideReads(), before);
}

// Fixes the order of a race: the reader is stopped inside the list read, the write commits on this
// thread, and only then does the reader go on. The interrupted request may answer the old list,
// but that list must not become the kept one.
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
    // A kept list would answer without a read, and the hold below would not be reached.
    ReplyCache::instance().clear();

    // The reading connection stops inside its next read of the persons until this thread lets
    // it go on.
    ReaderHold hold(db.serverReader(), QStringLiteral("employees"));
    // The ordinary client returns only with its reply, which cannot come while the reader is held.
    // Writing raw bytes returns at once and leaves this thread free to insert.
    RawConnection reading(port());
    reading.write("GET /employees HTTP/1.1\r\nAuthorization: Bearer " + ownerToken.toUtf8() +
                  "\r\n\r\n");
    // Before this point the read may not have begun, and a person inserted then could already be
    // in the first answer.
    ASSERT_TRUE(hold.reached());
    // A screen of the office adds a person while the list is being read.
    db.persons().insertEmployee(Employee(QStringLiteral("Yeni Kişi"), QStringLiteral("calisan")));
    // Has to precede readReply, which would otherwise wait out its ten seconds for a reader that
    // stands still.
    hold.release();

    const std::optional<RawReply> answer = reading.readReply();
    ASSERT_TRUE(answer.has_value());
    // Needed beside the next check: an error body yields no names, and an empty list would pass as
    // not containing the new person.
    EXPECT_EQ(answer->status, 200);
    // The old list is the expected answer here and shows that the insert really fell inside the
    // read.
    EXPECT_FALSE(names(answer->body).contains(QStringLiteral("Yeni Kişi")));
    // The list read before the write is not kept for the next clients.
    for (int i = 0; i < 2; ++i) {
        // The first round has to read afresh and the second may be served from the cache, so both
        // the new read and what is kept of it must hold the person.
        EXPECT_TRUE(names(client().get(QStringLiteral("/employees"), ownerToken).body)
                        .contains(QStringLiteral("Yeni Kişi")))
            << i;
    }
}
