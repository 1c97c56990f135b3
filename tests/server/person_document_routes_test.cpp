/*
 * Checks which persons, documents and files the server gives to each role. Rows are written
 * through db() and files through writeFile(), both behind the server; then clients logged in as
 * the owner, as an account tied to a person and as one tied to none ask for the same things, and
 * the answers are compared. A file goes out when three things hold together: the row is there and
 * not in the trash, the account has a right to it, and the path leads to a file in a document
 * folder.
 */
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "server/person_routes.h"
#include "server/server_fixture.h"
#include "utils/app_paths.h"

namespace {

// Present in the owner's list and absent for other roles. The redact test also uses the number of
// names, so this list and the one behind PersonRoutes::redact() must change together.
const QStringList kHiddenFields = {
    "phone", "iban", "bankName", "idNumber", "dailyWage", "overtimeHourlyRate", "monthlySalary"};

// Random content makes a missing, repeated or swapped piece of a download show up in the
// comparison. The bytes written are returned; an empty result means a size of 0 or a file that
// could not be opened.
QByteArray writeFile(const QString& path, int size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(bytes);
    return bytes;
}

}  // namespace

class PersonDocumentRoutesTest : public ServerFixture {
protected:
    DatabaseHelper& db() { return DatabaseHelper::instance(); }

    // Adds just the row. The file need not exist, which is why the default path will do for the
    // list tests. No person makes the document unassigned, and 0 is returned if the insert gave no
    // id.
    qint64 addDocument(std::optional<qint64> person,
                       const QString& type = QStringLiteral("Sözleşme"),
                       const QString& path = QStringLiteral("/yok.pdf"))
    {
        return db()
            .documents()
            .insertDocument(DocumentRecord(QStringLiteral("Belge"), path, type,
                                           QStringLiteral("kaynak.pdf"), QString(), 1, std::nullopt,
                                           std::nullopt, person))
            .id.value_or(0);
    }
};

TEST_F(PersonDocumentRoutesTest, PersonListHidesTheOwnersFieldsFromOtherRoles)
{
    Employee person(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("calisan"));
    person.phone = QStringLiteral("0555");
    person.iban = QStringLiteral("TR00");
    person.email = QStringLiteral("ayse@example.com");
    person.note = QStringLiteral("not");
    person.dailyWage = 900;
    db().persons().insertEmployee(person);

    const QString owner = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
    const QString staff = loginAs(QStringLiteral("personel"), QStringLiteral("personel"));

    const QJsonObject full = client().get("/employees", owner).array().at(0).toObject();
    const QJsonObject redacted = client().get("/employees", staff).array().at(0).toObject();
    for (const QString& key : kHiddenFields) {
        EXPECT_TRUE(full.contains(key)) << key.toStdString();
        EXPECT_FALSE(redacted.contains(key)) << key.toStdString();
    }
    for (const char* key : {"email", "invoiceAddress", "note", "fullName", "id"}) {
        EXPECT_EQ(redacted.value(QLatin1String(key)), full.value(QLatin1String(key))) << key;
    }
    // Keys travel in the record's column order.
    const QByteArray body = client().get("/employees", owner).body;
    // Tested on the raw bytes because QJsonObject sorts its keys, so the parsed list cannot show
    // the order.
    EXPECT_TRUE(body.startsWith(R"([{"id":)")) << body.left(40).constData();
}

TEST_F(PersonDocumentRoutesTest, PersonChangesAreForTheOwner)
{
    const QString owner = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
    const QString staff = loginAs(QStringLiteral("personel"), QStringLiteral("personel"));
    const QString ownerOnly = QStringLiteral("Bu işlem sadece Patron içindir");

    struct Case {
        QByteArray method;
        QString path;
        int staffStatus;
        int ownerStatus;
        QString ownerError;
    };
    // Staff get 403 even for an id that is not a number, so the role is checked before the id. For
    // the owner a bad id is 400, while GET and POST on /employees/5 are 404.
    const Case cases[] = {
        {"GET", "/employees/5", 403, 404, "Bulunamadı"},
        {"PUT", "/employees/abc", 403, 400, "Geçersiz id"},
        {"DELETE", "/employees/x", 403, 400, "Geçersiz id"},
        {"POST", "/employees/5", 403, 404, "Bulunamadı"},
    };
    for (const Case& c : cases) {
        const auto refused = client().call(c.method, c.path, staff);
        EXPECT_EQ(refused.status, c.staffStatus) << c.path.toStdString();
        EXPECT_EQ(refused.error(), ownerOnly);
        // No body at all: the id is checked before the body is read.
        const auto answered = client().call(c.method, c.path, owner);
        EXPECT_EQ(answered.status, c.ownerStatus) << c.path.toStdString();
        EXPECT_EQ(answered.error(), c.ownerError);
    }

    // The id in the body is ignored; the table gives its own.
    const auto created = client().call(
        "POST", "/employees", owner,
        {{"id", 999}, {"fullName", "Mehmet Kaya"}, {"role", "calisan"}, {"phone", "0532"}});
    ASSERT_EQ(created.status, 200) << created.body.constData();
    const qint64 id = created.object().value("id").toInteger();
    EXPECT_NE(id, 999);
    EXPECT_EQ(created.object().value("phone").toString(), QStringLiteral("0532"));

    EXPECT_EQ(client()
                  .call("PUT", QStringLiteral("/employees/%1").arg(id), owner,
                        {{"id", 1}, {"fullName", "Mehmet Kaya Jr."}})
                  .status,
              200);
    EXPECT_EQ(db().persons().getEmployeeById(id)->fullName, QStringLiteral("Mehmet Kaya Jr."));
    EXPECT_EQ(client().call("DELETE", QStringLiteral("/employees/%1").arg(id), owner).status, 200);
    EXPECT_FALSE(db().persons().getEmployeeById(id).has_value());
}

TEST_F(PersonDocumentRoutesTest, DocumentsByRoleAndOwnPerson)
{
    const qint64 p3 = addPerson(QStringLiteral("Üç"));
    const qint64 p7 = addPerson(QStringLiteral("Yedi"));
    const qint64 mine = addDocument(p3, QStringLiteral("Sözleşme"));
    addDocument(p7, QStringLiteral("Rapor"));
    addDocument(std::nullopt, QStringLiteral("Rapor"));
    addDocument(std::nullopt, QStringLiteral("Rapor"));
    // A fifth row, trashed. If it were counted, the owner would get 5 documents, and p3 and
    // Sözleşme would each count 2.
    db().documents().moveToTrash(addDocument(p3));

    const QString owner = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
    const QString own = loginAs(QStringLiteral("uc"), QStringLiteral("personel"), p3);
    const QString nobody = loginAs(QStringLiteral("kimse"), QStringLiteral("sef"));

    EXPECT_EQ(client().get("/documents", owner).array().size(), 4);
    const QJsonArray ownList = client().get("/documents", own).array();
    ASSERT_EQ(ownList.size(), 1);
    EXPECT_EQ(ownList.at(0)["id"].toInteger(), mine);
    EXPECT_EQ(client().get("/documents", nobody).body, QByteArray("[]"));
    EXPECT_EQ(client().get("/documents/unassigned", owner).array().size(), 2);

    const QJsonObject counts = client().get("/documents/counts", owner).object();
    // Unassigned documents are counted under the key "null". Both groupings add up to the same 4:
    // 1 + 1 + 2 by person, 1 + 3 by type.
    EXPECT_EQ(counts["byEmployee"].toObject(),
              (QJsonObject{{QString::number(p3), 1}, {QString::number(p7), 1}, {"null", 2}}));
    EXPECT_EQ(counts["byType"].toObject(), (QJsonObject{{"Sözleşme", 1}, {"Rapor", 3}}));

    struct Case {
        QString token;
        QString path;
        int status;
        QString error;
    };
    const QString ownerOnly = QStringLiteral("Bu bölüm sadece Patron içindir");
    const QString onlyOwn = QStringLiteral("Sadece kendi belgelerinizi görebilirsiniz");
    // With abc the id is refused before the right to it is looked at, hence 400 for an account
    // that may see only its own. An empty error goes with 200.
    const Case cases[] = {
        {own, "/documents/unassigned", 403, ownerOnly},
        {own, "/documents/counts", 403, ownerOnly},
        {own, QStringLiteral("/documents/employee/%1").arg(p7), 403, onlyOwn},
        {nobody, QStringLiteral("/documents/employee/%1").arg(p3), 403, onlyOwn},
        {own, "/documents/employee/abc", 400, "Geçersiz id"},
        {owner, "/documents/other", 404, "Bulunamadı"},
        {own, QStringLiteral("/documents/employee/%1").arg(p3), 200, {}},
        {owner, QStringLiteral("/documents/employee/%1").arg(p7), 200, {}},
    };
    for (const Case& c : cases) {
        const auto result = client().get(c.path, c.token);
        EXPECT_EQ(result.status, c.status) << c.path.toStdString();
        EXPECT_EQ(result.error(), c.error) << c.path.toStdString();
    }
    for (const QString& token : {owner, own}) {
        const auto result =
            client().call("DELETE", QStringLiteral("/documents/%1").arg(mine), token);
        EXPECT_EQ(result.status, 404);
        EXPECT_EQ(result.error(), QStringLiteral("Bulunamadı"));
    }
}

TEST_F(PersonDocumentRoutesTest, FileDownloadStreamsTheSameBytesOnlyFromTheDocumentFolders)
{
    const QString root = AppPaths::programDir();
    const qint64 p3 = addPerson(QStringLiteral("Üç"));
    const QString inside = root + QStringLiteral("/kisi_%1/sözleşme.pdf").arg(p3);
    // 3145745 bytes: too long for one small read, and the odd 17 leaves a last piece shorter than
    // the others for blocks of a usual size.
    const QByteArray bytes = writeFile(inside, 3 * 1024 * 1024 + 17);
    const QString outside = homeDir() + QStringLiteral("/gizli.pdf");
    writeFile(outside, 100);
    // The link lies in a document folder but its target does not, so a check of the written path
    // alone would let it through.
    const QString link = root + QStringLiteral("/isimsiz/link.pdf");
    QDir().mkpath(root + QStringLiteral("/isimsiz"));
    ASSERT_TRUE(QFile::link(outside, link));
    // Files of the program folder that are not documents: a row pointing at one of them gets
    // nothing of it, whoever asks.
    db().database();
    const QString dbFile = DatabaseHelper::instance().dbFilePath();
    // The order counts, as the lines below pick entries by index. kisi_x has the shape of a
    // person's folder but no number, and the last entry goes through isimsiz, a document folder,
    // and back out to mirvel.db.
    QStringList notDocuments = {dbFile,
                                dbFile + QStringLiteral("-journal"),
                                root + QStringLiteral("/backups/mirvel_yedek.zip"),
                                root + QStringLiteral("/araclar/Bordro.pdf"),
                                root + QStringLiteral("/receipts/fis_1.jpg"),
                                root + QStringLiteral("/kisi_x/sahte.pdf"),
                                root + QStringLiteral("/isimsiz/../mirvel.db")};
    // An empty journal is never taken for one left by a crash.
    writeFile(notDocuments.at(1), 0);
    // Entries 2 to 5. The database (0 and 6) must not be overwritten and the journal (1) has to
    // stay empty.
    for (const QString& path : notDocuments.mid(2, 4)) {
        writeFile(path, 64);
    }
    ASSERT_TRUE(QFile::exists(dbFile));
    QList<qint64> hidden;
    // hidden keeps the order of notDocuments; the loop at the end reports failures by the shared
    // index.
    for (const QString& path : notDocuments) {
        hidden.append(addDocument(std::nullopt, QStringLiteral("Rapor"), path));
    }

    // doc, unassigned and trashed point at one file, so a different answer can come only from the
    // row or the account.
    const qint64 doc = addDocument(p3, QStringLiteral("Sözleşme"), inside);
    const qint64 unassigned = addDocument(std::nullopt, QStringLiteral("Rapor"), inside);
    const qint64 trashed = addDocument(p3, QStringLiteral("Rapor"), inside);
    db().documents().moveToTrash(trashed);
    const qint64 missing =
        addDocument(p3, QStringLiteral("Rapor"), root + QStringLiteral("/yok.pdf"));
    const qint64 escapes = addDocument(std::nullopt, QStringLiteral("Rapor"), outside);
    const qint64 dotted =
        addDocument(std::nullopt, QStringLiteral("Rapor"), root + QStringLiteral("/../gizli.pdf"));
    const qint64 linked = addDocument(std::nullopt, QStringLiteral("Rapor"), link);

    const QString owner = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
    const QString own = loginAs(QStringLiteral("uc"), QStringLiteral("personel"), p3);
    const QString nobody = loginAs(QStringLiteral("kimse"), QStringLiteral("personel"));

    const auto download = client().get(QStringLiteral("/files/%1").arg(doc), own);
    EXPECT_EQ(download.status, 200);
    EXPECT_EQ(download.contentType, QByteArray("application/pdf"));
    // Compared outside EXPECT_EQ so that a failure prints the size and not megabytes of content.
    EXPECT_TRUE(download.body == bytes) << download.body.size() << " bytes";

    const QString notFile = QStringLiteral("Dosya sunucuda bulunamadı");
    const QString noRight = QStringLiteral("Bu belgeye erişim yetkiniz yok");
    struct Case {
        QString token;
        QString id;
        int status;
        QString error;
    };
    // own is refused the unassigned row although the file lies in p3's folder: the row's person
    // decides, not the path. For the last four the account has the right, so the answer is about
    // the file; outside, dotted and linked paths read the same as a missing one.
    const Case cases[] = {
        {owner, QString::number(unassigned), 200, {}},
        {own, QString::number(unassigned), 403, noRight},
        {nobody, QString::number(unassigned), 403, noRight},
        {nobody, QString::number(doc), 403, noRight},
        {owner, QString::number(trashed), 404, "Belge bulunamadı"},
        {owner, "99999", 404, "Belge bulunamadı"},
        {owner, "x", 400, "Geçersiz id"},
        {own, QString::number(missing), 404, notFile},
        {owner, QString::number(escapes), 404, notFile},
        {owner, QString::number(dotted), 404, notFile},
        {owner, QString::number(linked), 404, notFile},
    };
    for (const Case& c : cases) {
        const auto result = client().get(QStringLiteral("/files/") + c.id, c.token);
        EXPECT_EQ(result.status, c.status) << c.id.toStdString();
        EXPECT_EQ(result.error(), c.error) << c.id.toStdString();
    }
    // Even the owner, who has the right to unassigned rows, gets none of them, in the same words
    // as for a missing file.
    for (qsizetype i = 0; i < hidden.size(); ++i) {
        const auto result = client().get(QStringLiteral("/files/%1").arg(hidden.at(i)), owner);
        EXPECT_EQ(result.status, 404) << notDocuments.at(i).toStdString();
        EXPECT_EQ(result.error(), notFile) << notDocuments.at(i).toStdString();
    }
    EXPECT_EQ(client().call("POST", QStringLiteral("/files/%1").arg(doc), owner).status, 404);
}

TEST(PersonRoutes, RedactRemovesOnlyTheHiddenKeys)
{
    Employee person(QStringLiteral("Ayşe"), QStringLiteral("calisan"));
    const RecordMap full = person.toMap();
    const RecordMap redacted = PersonRoutes::redact(full);
    // Seven entries fewer, with no hidden key left and the other values unchanged, means that
    // exactly the hidden ones were removed.
    EXPECT_EQ(redacted.size(), full.size() - kHiddenFields.size());
    for (const auto& [key, value] : redacted.entries()) {
        EXPECT_FALSE(kHiddenFields.contains(key));
        EXPECT_EQ(value, full.value(key));
    }
}

TEST_F(PersonDocumentRoutesTest, PersonListFollowsEveryCommittedWrite)
{
    const QString owner = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
    const QString staff = loginAs(QStringLiteral("personel"), QStringLiteral("personel"));
    const qint64 id = addPerson(QStringLiteral("Ali"));
    // Both lists are asked for before the first write, so an answer the server might have kept
    // would show up as stale below.
    EXPECT_EQ(client().get("/employees", owner).array().size(), 1);
    EXPECT_EQ(client().get("/employees", staff).array().size(), 1);

    struct Step {
        const char* name;
        std::function<void()> write;
        QString firstName;
    };
    // The steps run in this order on the same row. The bare statements have no WHERE, which is
    // enough with one person in the table, and go past updateEmployee(); the last also closes the
    // database, so the next request has to work from the file opened again.
    const Step steps[] = {
        {"through the queries",
         [&] {
             Employee e = *db().persons().getEmployeeById(id);
             e.fullName = QStringLiteral("Ali Veli");
             db().persons().updateEmployee(e);
         },
         "Ali Veli"},
        {"a bare statement",
         [&] { db().database().execute(QStringLiteral("UPDATE employees SET fullName = 'Can'")); },
         "Can"},
        {"the file opened again",
         [&] {
             db().database().execute(QStringLiteral("UPDATE employees SET fullName = 'Deniz'"));
             db().close();
         },
         "Deniz"},
    };
    for (const Step& step : steps) {
        step.write();
        // The full and the redacted list are checked separately, as one could be fresh and the
        // other old.
        for (const QString& token : {owner, staff}) {
            EXPECT_EQ(client().get("/employees", token).array().at(0)["fullName"].toString(),
                      step.firstName)
                << step.name;
        }
    }
}
