/*
 * Drives RemoteDataRepository over real HTTP against two kinds of server. ServerFixture runs the
 * office server on the same DatabaseHelper that the tests read, so a value fetched through the
 * network can be compared with the stored one, and roles, refusals and the file cache are tried
 * end to end. CannedHttpServer answers with a fixed status and body and records what it was sent,
 * which pins down paths, bodies, headers and the reaction to odd answers. Tests on the office
 * server log in before asking for records, while those on canned answers pass an identity or go
 * without one.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "data/canned_http_server.h"
#include "data/remote_data_repository.h"
#include "data/remote_file_cache.h"
#include "data/remote_http.h"
#include "data/task_result.h"
#include "db/database_helper.h"
#include "models/servis_parca_kullanimi.h"
#include "server/server_fixture.h"
#include "utils/app_error.h"
#include "utils/friendly_error.h"
#include "utils/app_paths.h"

namespace {

// Begins with the PDF signature, because a download is kept when its content is a PDF or a
// picture, whatever the file's name says.
const QByteArray kPdf =
    QByteArrayLiteral("%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n");
// Compared byte for byte after an upload or a download, so a change on the way would show.
const QByteArray kPng = QByteArray::fromHex(
    "89504e470d0a1a0a0000000d4948445200000001000000010806000000"
    "1f15c4890000000d49444154789c6360000002000001e221bc330000000049454e44ae426082");

// Puts a file under the program folder, creating the folders in between, and returns its full path
// for use in a record. The open is an EXPECT, so a failure is reported while the caller carries
// on.
QString writeProgramFile(const QString& relative, const QByteArray& bytes)
{
    const QString path = QDir(AppPaths::programDir()).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Closed by its destructor when the function returns, so the bytes are on disk before the
    // caller uses the path.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Names of the files now in the cache. A folder that was not created yet gives an empty list, so
// "nothing was kept" needs no special case.
QStringList cachedNames()
{
    return QDir(RemoteFileCache::folder()).entryList(QDir::Files);
}

// Accounts are added on the server's side and then used by the client, and both work on one
// database in one process. That is why db() can confirm what a remote call has changed.
class RemoteDataRepositoryTest : public ServerFixture {
protected:
    DatabaseHelper& db() { return DatabaseHelper::instance(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

    // A repository logged in as a new account of that role.
    std::shared_ptr<RemoteDataRepository> loggedIn(const QString& username, const QString& role,
                                                   std::optional<qint64> person = std::nullopt)
    {
        // The account has to exist before the login, and a username can serve just one call within
        // a test, since each call adds it anew.
        addUser(username, QStringLiteral("1234"), role, person);
        auto repository = std::make_shared<RemoteDataRepository>(base());
        valueOf(repository->login(username, QStringLiteral("1234")));
        return repository;
    }

    // Writes the row directly and does not look at the path, so a test can have a document whose
    // file is absent from the server.
    qint64 addDocument(std::optional<qint64> person, const QString& type, const QString& path)
    {
        return *db().documents()
                    .insertDocument(DocumentRecord(QStringLiteral("Belge"), path, type, {}, {}, 1,
                                                   std::nullopt, std::nullopt, person))
                    .id;
    }
};

TEST_F(RemoteDataRepositoryTest, LoginKeepsTheUsersIdentityAndAnyRefusalReadsTheSame)
{
    const qint64 person = addPerson(QStringLiteral("Ayşe"));
    addUser(QStringLiteral("ayse"), QStringLiteral("1234"), QStringLiteral("sef"), person,
            QStringLiteral("Şantiye"));
    auto repository = std::make_shared<RemoteDataRepository>(base());
    EXPECT_TRUE(repository->isRemote());
    EXPECT_TRUE(valueOf(repository->checkHealth()));

    // First a known user with a wrong PIN, then an unknown user with a PIN that is right for
    // somebody else. Both read the same, so the answer does not tell which half was wrong.
    for (const auto& [username, pin] : {std::pair{"ayse", "9999"}, std::pair{"kimse", "1234"}}) {
        EXPECT_EQ(failureOf(repository->login(QString::fromUtf8(username), QString::fromUtf8(pin))),
                  RemoteDataRepository::kLoginRefused);
    }
    // A refused login must leave no token behind; the later login starts from an empty identity.
    EXPECT_EQ(repository->identity().token, std::nullopt);

    valueOf(repository->login(QStringLiteral("ayse"), QStringLiteral("1234")));
    EXPECT_FALSE(repository->identity().token.value_or(QString()).isEmpty());
    EXPECT_EQ(repository->identity().username, QStringLiteral("ayse"));
    EXPECT_EQ(repository->role(), QStringLiteral("sef"));
    EXPECT_EQ(repository->department(), QStringLiteral("Şantiye"));
    // Role, department and person come from the account made above, not from anything the client
    // was told at login.
    EXPECT_EQ(repository->employeeId(), person);
}

TEST_F(RemoteDataRepositoryTest, HealthIsTrueOnlyFor200)
{
    // 204 also belongs to the success statuses, yet it does not count as healthy.
    CannedHttpServer noContent(204);
    // The bad cases fail at different stages: the server answers with a refusal, a server answers
    // with another status, nothing accepts the connection at port 1, and the last address has an
    // IPv6 bracket that is not closed.
    const struct {
        const char* name;
        QString base;
        bool healthy;
    } cases[] = {
        {"the server", base(), true},
        {"a path the server refuses", base() + QStringLiteral("/yok"), false},
        {"another status", noContent.baseUrl(), false},
        {"a refused connection", QStringLiteral("http://127.0.0.1:1"), false},
        {"an address that does not parse", QStringLiteral("http://[::1"), false},
    };
    for (const auto& c : cases) {
        RemoteDataRepository repository(c.base);
        // Read with valueOf, because an unreachable office is a plain false here and not a failed
        // task.
        EXPECT_EQ(valueOf(repository.checkHealth()), c.healthy) << c.name;
    }
}

TEST_F(RemoteDataRepositoryTest, PersonsGoThroughTheServerAndTheInsertedPersonGetsItsId)
{
    auto owner = loggedIn(QStringLiteral("patron"), QStringLiteral("patron"));
    Employee person =
        valueOf(owner->insertEmployee(Employee(QStringLiteral("Ali"), QStringLiteral("calisan"))));
    // The id is what the server assigned; the lines below use it to find the row directly.
    ASSERT_TRUE(person.id.has_value());
    EXPECT_EQ(db().persons().getEmployeeById(*person.id)->fullName, QStringLiteral("Ali"));

    person.fullName = QStringLiteral("Ali Kaya");
    valueOf(owner->updateEmployee(person));
    EXPECT_EQ(valueOf(owner->getEmployees()), db().persons().getEmployees());
    // The first comparison shows that both sides agree, this one that the new name was really
    // stored.
    EXPECT_EQ(db().persons().getEmployeeById(*person.id)->fullName, QStringLiteral("Ali Kaya"));

    // The worker is logged in while the owner stays logged in: two repositories hold separate
    // identities against one server.
    auto worker = loggedIn(QStringLiteral("isci"), QStringLiteral("personel"));
    // The refusal carries the operation's own sentence with the status in parentheses. The person
    // must still be there afterwards, since the owner deletes the same id next.
    EXPECT_EQ(failureOf(worker->deleteEmployee(*person.id)),
              QStringLiteral("Kişi silinemedi (403)"));
    valueOf(owner->deleteEmployee(*person.id));
    EXPECT_TRUE(db().persons().getEmployees().isEmpty());
}

TEST_F(RemoteDataRepositoryTest, DocumentsAndTheirCountsKeepTheAbsentPersonKey)
{
    const qint64 person = addPerson(QStringLiteral("Ali"));
    // The paths point to no files, which does not matter as the lists and counts come from the
    // rows.
    addDocument(person, QStringLiteral("Muayene"), QStringLiteral("/a.pdf"));
    addDocument(std::nullopt, QStringLiteral("Fatura"), QStringLiteral("/b.pdf"));
    addDocument(std::nullopt, QStringLiteral("Fatura"), QStringLiteral("/c.pdf"));
    auto owner = loggedIn(QStringLiteral("patron"), QStringLiteral("patron"));

    EXPECT_EQ(valueOf(owner->getAllDocuments()), db().documents().getAllDocuments());
    EXPECT_EQ(valueOf(owner->getDocumentsForEmployee(person)),
              db().documents().getDocumentsForEmployee(person));
    EXPECT_EQ(valueOf(owner->getUnassigned()), db().documents().getUnassigned());
    EXPECT_EQ(valueOf(owner->typeCounts()), db().documents().typeCounts());
    // Two documents without a person and one of Ali's. JSON object keys are text, so the absent
    // person has to survive the trip as a key and turn back into nullopt instead of a number.
    EXPECT_EQ(valueOf(owner->documentCounts()),
              (QMap<std::optional<qint64>, int>{{std::nullopt, 2}, {person, 1}}));
}

TEST_F(RemoteDataRepositoryTest, CashBooksEntriesAndBalancesGoThroughTheServer)
{
    auto owner = loggedIn(QStringLiteral("patron"), QStringLiteral("patron"));
    const qint64 book = valueOf(owner->insertCashBook(CashBook(QStringLiteral("Merkez"))));
    // Taken from the database so that it carries its id, which the update needs to find the book.
    CashBook renamed = db().cash().getCashBooks().value(0);
    renamed.name = QStringLiteral("Merkez Kasa");
    valueOf(owner->updateCashBook(renamed));
    EXPECT_EQ(valueOf(owner->getCashBooks()), db().cash().getCashBooks());

    const qint64 income =
        valueOf(owner->insertCash(CashEntry(book, 1500.5, true, QStringLiteral("Tahsilat"))));
    valueOf(owner->insertCash(CashEntry(book, 500, false, QStringLiteral("Yakıt"))));
    // 1500.5 in and 500 out leave 1000.5; the half shows that amounts are not cut to whole numbers
    // on the way.
    EXPECT_EQ(valueOf(owner->cashBookBalances()), (QMap<qint64, double>{{book, 1000.5}}));
    // Finds the income entry among the two without assuming in which order the list comes: if the
    // last one does not have its id, the first one must.
    CashEntry changed = *db().cash().getCashEntries(book).constLast().id == income
                            ? db().cash().getCashEntries(book).constLast()
                            : db().cash().getCashEntries(book).constFirst();
    changed.amount = 2000;
    valueOf(owner->updateCash(changed));
    EXPECT_EQ(valueOf(owner->getCashEntries(book)), db().cash().getCashEntries(book));
    valueOf(owner->deleteCash(income));
    // The income, by now changed to 2000, is gone as a whole, so the expense of 500 alone gives
    // -500.
    EXPECT_EQ(valueOf(owner->cashBookBalances()), (QMap<qint64, double>{{book, -500}}));

    // Stored directly in the database, as the test asks the repository just to read receipts.
    db().cash().insertReceipt(Receipt(book, QStringLiteral("fis.jpg")));
    EXPECT_EQ(valueOf(owner->getReceipts(book)), db().cash().getReceipts(book));
    // The book still holds an expense and a receipt at this point, and deleting it must work all
    // the same.
    valueOf(owner->deleteCashBook(book));
    EXPECT_TRUE(db().cash().getCashBooks().isEmpty());
}

TEST_F(RemoteDataRepositoryTest, AttendanceAdvancesAndTasksGoThroughTheServer)
{
    const qint64 person = addPerson(QStringLiteral("Ali"));
    auto owner = loggedIn(QStringLiteral("patron"), QStringLiteral("patron"));
    const qint64 day = AttendanceEntry::ymdOf(2024, 5, 3);

    valueOf(owner->setAttendance(AttendanceEntry(person, day, AttendanceStatus::izinli)));
    EXPECT_EQ(valueOf(owner->getAttendanceMonth(2024, 5)),
              db().persons().getAttendanceMonth(2024, 5));
    // value(0) gives a default entry for an empty list, so a lost row ends in a failed comparison
    // and not in a crash.
    EXPECT_EQ(valueOf(owner->getAttendanceForEmployeeMonth(person, 2024, 5)).value(0).status,
              AttendanceStatus::izinli);
    valueOf(owner->clearAttendance(person, day));
    EXPECT_TRUE(db().persons().getAttendanceMonth(2024, 5).isEmpty());

    valueOf(owner->insertAdvance(Advance(person, day, 300, QStringLiteral("Yol"))));
    const QList<Advance> advances = valueOf(owner->getAdvancesMonth(2024, 5));
    EXPECT_EQ(advances, db().persons().getAdvancesMonth(2024, 5));
    // Ali has the one advance of that month, so his own list and the month's list are equal.
    EXPECT_EQ(valueOf(owner->getAdvancesForEmployeeMonth(person, 2024, 5)), advances);
    // Guards the access to the first advance below, whose id is needed for the deletion.
    ASSERT_EQ(advances.size(), 1);
    valueOf(owner->deleteAdvance(*advances.at(0).id));
    EXPECT_TRUE(db().persons().getAdvancesMonth(2024, 5).isEmpty());

    const qint64 task = valueOf(owner->insertTask(TaskItem(QStringLiteral("Keşif"), 1000)));
    // Read back from the database to get the id along with the other fields, then changed in the
    // title alone.
    TaskItem changed = db().tasks().getTasks().value(0);
    changed.title = QStringLiteral("Keşif ve ölçü");
    valueOf(owner->updateTask(changed));
    EXPECT_EQ(valueOf(owner->getTasks()), db().tasks().getTasks());
    valueOf(owner->deleteTask(task));
    EXPECT_TRUE(db().tasks().getTasks().isEmpty());
}

TEST_F(RemoteDataRepositoryTest, AnEndedSessionAnswers401WithTheOperationsText)
{
    auto owner = loggedIn(QStringLiteral("patron"), QStringLiteral("patron"));
    // Ends the session behind the repository's back, through the fixture's own client but with the
    // repository's token. The repository goes on sending a token that the server no longer
    // accepts.
    ASSERT_EQ(client().call("POST", QStringLiteral("/logout"), *owner->identity().token).status,
              200);

    // A 401 is worded in two ways: the first four operations say that the session has ended, the
    // two lists after them use their usual text with the status. A change to one group must not
    // carry over to the other.
    const QString ended = RemoteDataRepository::kSessionEnded;
    EXPECT_EQ(failureOf(owner->getEmployees()), ended);
    EXPECT_EQ(failureOf(owner->getUnassigned()), ended);
    EXPECT_EQ(failureOf(owner->typeCounts()), ended);
    EXPECT_EQ(failureOf(owner->documentCounts()), ended);
    EXPECT_EQ(failureOf(owner->getCashBooks()),
              QStringLiteral("Sunucudan kasalar alınamadı (401)"));
    EXPECT_EQ(failureOf(owner->getAllDocuments()),
              QStringLiteral("Sunucudan belgeler alınamadı (401)"));
}

TEST_F(RemoteDataRepositoryTest, AnOwnerOnlyListRefusedWith403GivesItsOwnText)
{
    // One account is refused twice with the same status, so the different texts come from the
    // operations and not from the server's answer.
    auto worker = loggedIn(QStringLiteral("isci"), QStringLiteral("personel"));
    EXPECT_EQ(failureOf(worker->getAlisFaturalari()),
              QStringLiteral("Bu bölüm sadece Patron içindir (403)"));
    EXPECT_EQ(failureOf(worker->getCashBooks()),
              QStringLiteral("Sunucudan kasalar alınamadı (403)"));
}

TEST_F(RemoteDataRepositoryTest, ApprovalRequestsGoThroughTheServerUnderTheAccountsPerson)
{
    const qint64 me = addPerson(QStringLiteral("Ali"));
    const qint64 other = addPerson(QStringLiteral("Veli"));
    auto worker = loggedIn(QStringLiteral("ali"), QStringLiteral("personel"), me);

    // Asks in another person's name and claims to be approved already. The server must keep
    // neither, as the checks on the stored request show.
    OnayTalebi talep(QStringLiteral("Avans"), other, OnayTuru::avans);
    talep.amount = 500;
    talep.durum = OnayDurumu::onaylandi;
    const OnayTalebi stored = valueOf(worker->insertOnayTalebi(talep));
    // The server's version comes back: pending, under the account's own person.
    ASSERT_TRUE(stored.id.has_value());
    EXPECT_EQ(stored.employeeId, me);
    EXPECT_TRUE(stored.isPending());
    // A worker's list holds their own request, the one just made.
    EXPECT_EQ(valueOf(worker->getOnayTalepleri()), QList<OnayTalebi>{stored});
    // Workers may ask but not decide; the request must stay pending, because the owner decides it
    // further down.
    EXPECT_EQ(failureOf(worker->decideOnayTalebi(*stored.id, OnayDurumu::onaylandi, std::nullopt,
                                                 std::nullopt)),
              QStringLiteral("Bu bölüm sadece Patron içindir (403)"));
    EXPECT_EQ(failureOf(worker->getSatinAlmaTalepleri()),
              QStringLiteral("Bu bölüm sadece Patron içindir (403)"));

    auto owner = loggedIn(QStringLiteral("patron"), QStringLiteral("patron"));
    OnayTalebi expense(QStringLiteral("Yakıt"), other, OnayTuru::harcama);
    expense.amount = 75;
    const OnayTalebi ownersOwn = valueOf(owner->insertOnayTalebi(expense));
    // The owner, unlike the worker, may enter a request for another person, so the given person is
    // kept.
    EXPECT_EQ(ownersOwn.employeeId, other);
    // The decision's refusal answers 400, reported with the operation's own text.
    EXPECT_EQ(failureOf(owner->decideOnayTalebi(*ownersOwn.id, OnayDurumu::onaylandi, std::nullopt,
                                                std::nullopt)),
              QStringLiteral("Karar kaydedilemedi (400)"));
    valueOf(owner->decideOnayTalebi(*stored.id, OnayDurumu::reddedildi, std::nullopt,
                                    QStringLiteral("Sonra")));
    // The owner sees the requests of both people, which equals the whole table.
    EXPECT_EQ(valueOf(owner->getOnayTalepleri()), db().approvals().getOnayTalepleri());
    const OnayTalebi rejected = db().approvals().getOnayTalepleriByEmployee(me).value(0);
    EXPECT_EQ(rejected.durum, OnayDurumu::reddedildi);
    // The server fills in the name of the account that decided. The local form leaves this field
    // empty, since there is no account there.
    EXPECT_EQ(rejected.decidedBy, QStringLiteral("patron"));

    db().site().insertSatinAlmaTalebi(
        SatinAlmaTalebi(QStringLiteral("Demir"), 2, QStringLiteral("ton")));
    EXPECT_EQ(valueOf(owner->getSatinAlmaTalepleri()), db().site().getSatinAlmaTalepleri());
}

TEST_F(RemoteDataRepositoryTest, TheTechnicianChangesTheirOwnServiceRequestThroughTheServer)
{
    const qint64 customer = addPerson(QStringLiteral("Ayşe"));
    const qint64 me = addPerson(QStringLiteral("Usta Ali"));
    const qint64 other = addPerson(QStringLiteral("Usta Veli"));
    StokMalzeme filter(QStringLiteral("Filtre"));
    filter.salePrice = 80;
    const qint64 filtre = *db().stock().insertStokMalzeme(filter).id;
    ServisTalebi talep(customer);
    // The technician is what makes a request one's own: the account logged in below belongs to
    // this person.
    talep.teknisyenId = me;
    talep.note = QStringLiteral("İlk not");
    const qint64 mine = *db().service().insertServisTalebi(talep).id;
    // The same record is stored a second time with nothing but the technician changed, so that is
    // the one difference that can explain the refusals below.
    talep.teknisyenId = other;
    const qint64 others = *db().service().insertServisTalebi(talep).id;
    auto technician = loggedIn(QStringLiteral("ali"), QStringLiteral("personel"), me);

    // Two requests are stored but one is assigned to this technician, and the other must not
    // appear.
    const QList<ServisTalebi> assigned = valueOf(technician->getServisTalepleri());
    ASSERT_EQ(assigned.size(), 1);
    EXPECT_EQ(assigned.at(0), *db().service().getServisTalebi(mine));

    valueOf(technician->updateServisTalebiDurum(mine, ServisDurumu::devamEdiyor, std::nullopt));
    EXPECT_EQ(db().service().getServisTalebi(mine)->durum, ServisDurumu::devamEdiyor);
    // The state was sent without a note, so the old note stays. The next call sends one, which
    // replaces it.
    EXPECT_EQ(db().service().getServisTalebi(mine)->note, QStringLiteral("İlk not"));
    valueOf(technician->updateServisTalebiDurum(mine, ServisDurumu::sahaTamamlandi,
                                                QStringLiteral("Bitti")));
    EXPECT_EQ(db().service().getServisTalebi(mine)->note, QStringLiteral("Bitti"));
    valueOf(technician->servisParcaEkleUzaktan(mine, filtre, 3));
    // The client names just the material and the quantity; 80 is the material's sale price, looked
    // up by the server.
    EXPECT_EQ(db().service().getServisParcaKullanimlari(mine).value(0).birimFiyat, 80);
    valueOf(technician->servisFotoEkleUzaktan(mine, kPng, QStringLiteral(".png")));
    const QStringList photos = db().service().getServisTalebi(mine)->photos;
    ASSERT_EQ(photos.size(), 1);
    // The stored path belongs to the server's disk. It can be opened here because client and
    // server share one machine in the test.
    QFile photo(photos.at(0));
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    EXPECT_EQ(photo.readAll(), kPng);

    // One text for the three kinds of change, so it does not depend on which of them was tried on
    // the other technician's request.
    const QString notMine = QStringLiteral("Bu talep size atanmadı (403)");
    EXPECT_EQ(failureOf(technician->updateServisTalebiDurum(others, ServisDurumu::devamEdiyor,
                                                            std::nullopt)),
              notMine);
    EXPECT_EQ(failureOf(technician->servisParcaEkleUzaktan(others, filtre, 1)), notMine);
    EXPECT_EQ(failureOf(technician->servisFotoEkleUzaktan(others, kPng, QStringLiteral(".png"))),
              notMine);
    // A state that only the office gives is refused with the operation's own text.
    EXPECT_EQ(failureOf(technician->updateServisTalebiDurum(mine, ServisDurumu::tamamlandi,
                                                            std::nullopt)),
              QStringLiteral("Durum güncellenemedi (400)"));
    // A request the office no longer has reads as gone.
    EXPECT_EQ(failureOf(technician->servisFotoEkleUzaktan(999, kPng, QStringLiteral(".png"))),
              RecordGoneError::kText);
}

TEST_F(RemoteDataRepositoryTest, SiteReportsAndAPhotoFetchedOnceIntoTheCache)
{
    // The colon is there on purpose: it is not allowed in file names everywhere, so the cached
    // name has to replace it.
    const QString photo = writeProgramFile(QStringLiteral("site_photos/temel:1.png"), kPng);
    SiteReport report(QStringLiteral("Merkez"), 1000, {}, {}, QStringLiteral("Temel"));
    report.photos = {photo};
    report.id = db().site().insertSiteReport(report);
    auto owner = loggedIn(QStringLiteral("patron"), QStringLiteral("patron"));

    EXPECT_EQ(valueOf(owner->getSiteReports()), db().site().getSiteReports());
    const QString path = valueOf(owner->resolveSiteReportPhotoPath(report, 0));
    // Built from the report's id, the photo's index and the cleaned file name. For report 1 and
    // photo 0, "temel:1.png" becomes "sr1_0_temel_1.png", so photos of the same name in different
    // reports do not collide.
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("sr%1_0_temel_1.png").arg(*report.id));
    QFile cached(path);
    ASSERT_TRUE(cached.open(QIODevice::ReadOnly));
    EXPECT_EQ(cached.readAll(), kPng);
    // The report has a single photo, so index 1 is past its end. Here the server notices it and
    // answers 404, where the local form fails by itself.
    EXPECT_EQ(failureOf(owner->resolveSiteReportPhotoPath(report, 1)),
              QStringLiteral("Fotoğraf sunucudan indirilemedi (404)"));
    // Served from the cache once the report is gone.
    db().site().deleteSiteReport(*report.id);
    EXPECT_EQ(valueOf(owner->resolveSiteReportPhotoPath(report, 0)), path);
}

TEST_F(RemoteDataRepositoryTest, AFileIsFetchedOnceIntoThePrivateCacheUnderItsCachedName)
{
    // The folder is not part of the cached name below; the id in front keeps files of the same
    // name apart.
    const QString pdf = writeProgramFile(QStringLiteral("isimsiz/Muayene.pdf"), kPdf);
    const qint64 document = addDocument(std::nullopt, QStringLiteral("Muayene"), pdf);
    const qint64 book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    // A space in the name has to survive both the request and the cached name.
    const QString photo = writeProgramFile(QStringLiteral("receipts/fis 1.png"), kPng);
    const Receipt receipt =
        db().cash().getReceipt(db().cash().insertReceipt(Receipt(book, photo))).value();
    auto owner = loggedIn(QStringLiteral("patron"), QStringLiteral("patron"));

    // Taken before the rows are deleted, because the later calls need the records when the server
    // no longer has them.
    const DocumentRecord record = db().documents().getAllDocuments().value(0);
    const QString path = valueOf(owner->resolveOpenablePath(record));
    EXPECT_EQ(path,
              QDir(AppPaths::privateTempDir())
                  .filePath(QStringLiteral("orvo_remote_cache/%1_Muayene.pdf").arg(document)));
    QFile cached(path);
    ASSERT_TRUE(cached.open(QIODevice::ReadOnly));
    EXPECT_EQ(cached.readAll(), kPdf);
    const QString photoPath = valueOf(owner->resolveReceiptPhotoPath(receipt));
    // Receipts carry "rc" before the id while documents have the bare id, so document 1 and
    // receipt 1 can lie in the same folder.
    EXPECT_EQ(QFileInfo(photoPath).fileName(), QStringLiteral("rc%1_fis 1.png").arg(*receipt.id));

    // Gone from the server, both are still served from the cache without a request.
    db().documents().deleteDocument(document);
    db().cash().deleteReceipt(*receipt.id);
    EXPECT_EQ(valueOf(owner->resolveOpenablePath(record)), path);
    EXPECT_EQ(valueOf(owner->resolveReceiptPhotoPath(receipt)), photoPath);
    // Four calls have left two files, so the repeated ones did not store a second copy.
    EXPECT_EQ(cachedNames().size(), 2);
}

TEST_F(RemoteDataRepositoryTest, OnlyAPdfOrAPictureIsKeptAndAFailedDownloadLeavesNoFile)
{
    // Named like a PDF but holding plain text: the content decides, not the extension.
    const QString text = writeProgramFile(QStringLiteral("isimsiz/not.pdf"), "merhaba dünya");
    const qint64 document = addDocument(std::nullopt, QStringLiteral("Muayene"), text);
    // The row exists but its file does not, so the server finds the document and still has nothing
    // to send.
    const qint64 missing =
        addDocument(std::nullopt, QStringLiteral("Muayene"), QStringLiteral("/yok.pdf"));
    auto owner = loggedIn(QStringLiteral("patron"), QStringLiteral("patron"));

    // Whichever row comes first, the id and path are overwritten below, so the order of the list
    // does not matter.
    DocumentRecord notPdf = db().documents().getAllDocuments().value(0);
    notPdf.id = document;
    notPdf.filePath = text;
    DocumentRecord absent = notPdf;
    absent.id = missing;
    absent.filePath = QStringLiteral("/yok.pdf");
    EXPECT_EQ(failureOf(owner->resolveOpenablePath(notPdf)),
              QStringLiteral("Sunucudan gelen dosya PDF ya da resim değil"));
    EXPECT_EQ(failureOf(owner->resolveOpenablePath(absent)),
              QStringLiteral("Belge sunucudan indirilemedi (404)"));
    // Not stored on the server, so the id 99 is unknown there and the download ends in a 404.
    Receipt unknown(1, QStringLiteral("fis.png"));
    unknown.id = 99;
    EXPECT_EQ(failureOf(owner->resolveReceiptPhotoPath(unknown)),
              QStringLiteral("Fotoğraf sunucudan indirilemedi (404)"));
    // Three downloads failed in different ways, and none may leave a file that a later call would
    // take for a cached copy.
    EXPECT_TRUE(cachedNames().isEmpty());
}

TEST_F(RemoteDataRepositoryTest, AnOfficeThatRefusesTheConnectionIsSaidInTurkish)
{
    // The identity is handed over ready-made with the token "t", since there is no server to log
    // in to. Nothing listens on port 1, so the connection is refused at once.
    RemoteDataRepository repository(QStringLiteral("http://127.0.0.1:1"),
                                    {QStringLiteral("t"), {}, {}, {}, {}});
    const QString refused =
        QStringLiteral("Ofis sunucusuna bağlanılamadı: bağlantı reddedildi, sunucu açık mı?");
    EXPECT_EQ(failureOf(repository.getTasks()), refused);
    // What a screen shows: the sentence alone, without the kind of failure in front.
    const auto shown = [](QCoro::Task<QList<Employee>> task) -> QCoro::Task<QString> {
        try {
            // The list itself is of no interest; awaiting it is what throws the failure handed to
            // friendlyError().
            co_await task;
        } catch (const std::exception& failure) {
            co_return friendlyError(failure);
        }
        // Reached when nothing failed; the empty text then makes the comparison below fail.
        co_return QString();
    };
    EXPECT_EQ(QCoro::waitFor(shown(repository.getEmployees())), refused);
}

TEST_F(RemoteDataRepositoryTest, AStalledServerGivesTheTimeOutAndNoCachedFile)
{
    // Accepts a connection and then gives no answer, so the client's own time limit has to end the
    // wait.
    CannedHttpServer stalled(0);
    RemoteDataRepository repository(stalled.baseUrl(), {QStringLiteral("t"), {}, {}, {}, {}});
    // Shortened to 300 ms each, so the three waits below take about a second together instead of
    // the usual limits.
    repository.setTimeLimitsForTesting(std::chrono::milliseconds(300),
                                       std::chrono::milliseconds(300));
    DocumentRecord document;
    document.id = 7;
    document.filePath = QStringLiteral("Muayene.pdf");

    EXPECT_EQ(failureOf(repository.resolveOpenablePath(document)), RemoteHttp::kTimeoutMessage);
    EXPECT_EQ(failureOf(repository.getTasks()), RemoteHttp::kTimeoutMessage);
    // The same silence that fails the other two operations is just "not healthy" here.
    EXPECT_FALSE(valueOf(repository.checkHealth()));
    // Shows that the server was reached, so the time-outs come from its silence and not from a
    // connection that was never made.
    EXPECT_GE(stalled.connections(), 1);
    EXPECT_TRUE(cachedNames().isEmpty());
}

// Answers the real server does not give: any status but 200 fails, and a 200 must carry the
// expected JSON.
class CannedAnswerTest : public TestEnvironment {};

TEST_F(CannedAnswerTest, OnlyStatus200SucceedsAndOtherStatusesCarryTheOperationsText)
{
    const struct {
        int status;
        QByteArray body;
        // The calls return text merely to share one signature; as they are expected to fail, the
        // text is not looked at.
        std::function<QCoro::Task<QString>(RemoteDataRepository&)> call;
        QString failure;
    } cases[] = {
        {201, R"({"id":5})",
         [](RemoteDataRepository& r) -> QCoro::Task<QString> {
             // The body holds a usable id, and the call must fail all the same because the status
             // is 201 and not 200.
             co_return QString::number(co_await r.insertTask(TaskItem(QStringLiteral("a"), 1)));
         },
         QStringLiteral("Görev eklenemedi (201)")},
        {204,
         {},
         [](RemoteDataRepository& r) -> QCoro::Task<QString> {
             co_await r.deleteCash(3);
             co_return QString();
         },
         QStringLiteral("Hareket silinemedi (204)")},
        {500,
         {},
         [](RemoteDataRepository& r) -> QCoro::Task<QString> {
             co_return QString::number((co_await r.insertEmployee(Employee())).id.value_or(0));
         },
         QStringLiteral("Kişi eklenemedi (500)")},
        {404,
         {},
         [](RemoteDataRepository& r) -> QCoro::Task<QString> {
             // A 404 is a failure with the operation's text; a 403 on the same operation is
             // treated differently, as the next test shows.
             co_await r.getProjectFinancials(4);
             co_return QString();
         },
         QStringLiteral("Proje finansalları alınamadı (404)")},
        {403,
         {},
         [](RemoteDataRepository& r) -> QCoro::Task<QString> {
             // This case and the next both answer 403, but the projects speak of the user's own
             // projects and the offers of the owner, so the wording is chosen per operation.
             co_await r.getProjects();
             co_return QString();
         },
         QStringLiteral("Bu bölüm sadece yetkiniz olan projeler içindir (403)")},
        {403,
         {},
         [](RemoteDataRepository& r) -> QCoro::Task<QString> {
             co_await r.getTeklifler();
             co_return QString();
         },
         QStringLiteral("Bu bölüm sadece Patron içindir (403)")},
        {404,
         {},
         [](RemoteDataRepository& r) -> QCoro::Task<QString> {
             co_await r.getStokMalzemeleri();
             co_return QString();
         },
         QStringLiteral("Malzeme listesi alınamadı (404)")},
        {302,
         {},
         [](RemoteDataRepository& r) -> QCoro::Task<QString> {
             // A redirect status is reported like any other refusal.
             co_await r.getTasks();
             co_return QString();
         },
         QStringLiteral("Görevler alınamadı (302)")},
    };
    for (const auto& c : cases) {
        // A fresh server for each case, as its status and body are fixed when it is made.
        CannedHttpServer server(c.status, c.body);
        RemoteDataRepository repository(server.baseUrl());
        EXPECT_EQ(failureOf(c.call(repository)), c.failure) << c.status;
    }
}

TEST_F(CannedAnswerTest, FinancialsRefusedWith403AreNone)
{
    CannedHttpServer refused(403, R"({"error":"Yetkiniz yok"})");
    RemoteDataRepository repository(refused.baseUrl());
    // Being refused is a normal outcome for this operation: the task succeeds with an empty
    // optional, so the caller can tell "not allowed to see" from a real failure.
    EXPECT_EQ(valueOf(repository.getProjectFinancials(4)), std::nullopt);
}

TEST_F(CannedAnswerTest, ADecisionSendsAllThreeKeysAndTheListsCarryTheirTexts)
{
    CannedHttpServer server(200, R"({"ok":true})");
    RemoteDataRepository repository(server.baseUrl());
    // Neither a book nor a note is given, and both keys must still be sent with the value null
    // instead of being left out.
    valueOf(repository.decideOnayTalebi(7, OnayDurumu::reddedildi, std::nullopt, std::nullopt));
    valueOf(repository.decideOnayTalebi(8, OnayDurumu::onaylandi, 3, QStringLiteral("Tamam")));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests().at(0).method, "PUT");
    EXPECT_EQ(server.requests().at(0).path, "/onay-talepleri/7");
    // Compared as raw text, which also fixes the keys' alphabetical order as QJsonObject keeps
    // them, the compact form, and the number 2 for a rejection.
    EXPECT_EQ(server.requests().at(0).body, R"({"bookId":null,"durum":2,"redNotu":null})");
    // Parsed before comparing, so here just the keys and values count: 1 for an approval, book 3
    // and the note.
    EXPECT_EQ(QJsonDocument::fromJson(server.requests().at(1).body).object(),
              (QJsonObject{{"durum", 1}, {"bookId", 3}, {"redNotu", "Tamam"}}));

    const struct {
        std::function<QCoro::Task<>(RemoteDataRepository&)> call;
        QString failure;
    } cases[] = {
        {[](RemoteDataRepository& r) -> QCoro::Task<> { co_await r.getSiteReports(); },
         QStringLiteral("Saha raporları alınamadı (500)")},
        {[](RemoteDataRepository& r) -> QCoro::Task<> { co_await r.getOnayTalepleri(); },
         QStringLiteral("Talepler alınamadı (500)")},
        {[](RemoteDataRepository& r) -> QCoro::Task<> {
             co_await r.insertOnayTalebi(OnayTalebi());
         },
         QStringLiteral("Talep gönderilemedi (500)")},
        {[](RemoteDataRepository& r) -> QCoro::Task<> {
             co_await r.decideOnayTalebi(1, OnayDurumu::onaylandi, 1, std::nullopt);
         },
         QStringLiteral("Karar kaydedilemedi (500)")},
        {[](RemoteDataRepository& r) -> QCoro::Task<> { co_await r.getSatinAlmaTalepleri(); },
         QStringLiteral("Satın alma talepleri alınamadı (500)")},
    };
    // Its body carries an error text of its own, which must not appear in the failures: they
    // consist of the operation's sentence and the status.
    CannedHttpServer failing(500, R"({"error":"x"})");
    RemoteDataRepository broken(failing.baseUrl());
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(c.call(broken)), c.failure);
    }
}

TEST_F(CannedAnswerTest, ServiceChangesSendTheirBodiesAndCarryTheirTexts)
{
    CannedHttpServer server(200, R"({"ok":true})");
    RemoteDataRepository repository(server.baseUrl());
    valueOf(repository.updateServisTalebiDurum(4, ServisDurumu::devamEdiyor, std::nullopt));
    // QString() is a given but empty note, unlike std::nullopt in the call above, and the two must
    // differ in the body.
    valueOf(repository.updateServisTalebiDurum(4, ServisDurumu::sahaTamamlandi, QString()));
    valueOf(repository.servisParcaEkleUzaktan(4, 9, 1.5));
    valueOf(repository.servisFotoEkleUzaktan(4, QByteArray("\xff\xd8\xff"), QStringLiteral("JPG")));
    // The requests are looked up by position below, in the order of the four calls above.
    ASSERT_EQ(server.requests().size(), 4);
    const auto body = [&server](int i) {
        return QJsonDocument::fromJson(server.requests().at(i).body).object();
    };
    EXPECT_EQ(server.requests().at(0).method, "POST");
    EXPECT_EQ(server.requests().at(0).path, "/servis-talepleri/4/durum");
    // Without a note only the state goes; an empty note is still sent.
    EXPECT_EQ(body(0), (QJsonObject{{"durum", "devamEdiyor"}}));
    EXPECT_EQ(body(1), (QJsonObject{{"durum", "sahaTamamlandi"}, {"not", ""}}));
    EXPECT_EQ(server.requests().at(2).path, "/servis-talepleri/4/parca");
    // No price is sent; the quantity may be a fraction.
    EXPECT_EQ(body(2), (QJsonObject{{"malzemeId", 9}, {"miktar", 1.5}}));
    EXPECT_EQ(server.requests().at(3).path, "/servis-talepleri/4/foto");
    // The three bytes ff d8 ff make exactly four Base64 characters, "/9j/", without padding. The
    // extension is sent as it was given, capitals included.
    EXPECT_EQ(body(3), (QJsonObject{{"dataBase64", "/9j/"}, {"extension", "JPG"}}));

    const struct {
        std::function<QCoro::Task<>(RemoteDataRepository&)> call;
        QString failure;
    } cases[] = {
        {[](RemoteDataRepository& r) -> QCoro::Task<> { co_await r.getServisTalepleri(); },
         QStringLiteral("Servis talepleri alınamadı (500)")},
        {[](RemoteDataRepository& r) {
             return r.updateServisTalebiDurum(1, ServisDurumu::devamEdiyor, std::nullopt);
         },
         QStringLiteral("Durum güncellenemedi (500)")},
        {[](RemoteDataRepository& r) { return r.servisParcaEkleUzaktan(1, 1, 1); },
         QStringLiteral("Parça eklenemedi (500)")},
        {[](RemoteDataRepository& r) {
             return r.servisFotoEkleUzaktan(1, "x", QStringLiteral(".jpg"));
         },
         QStringLiteral("Fotoğraf yüklenemedi (500)")},
    };
    CannedHttpServer failing(500, R"({"error":"x"})");
    RemoteDataRepository broken(failing.baseUrl());
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(c.call(broken)), c.failure);
    }
}

TEST_F(CannedAnswerTest, A200WithAnotherShapeFailsAsUnreadable)
{
    // In order: an object where a list is due, a list whose element is no record, JSON that breaks
    // off, bytes that are not valid UTF-8, and an id given as a word.
    const QByteArray bodies[] = {
        "{}", "[1]", "[{\"title\":\"a\"", "\xff\xfe[]", "[{\"id\":\"yedi\",\"title\":\"a\"}]",
    };
    for (const QByteArray& body : bodies) {
        CannedHttpServer server(200, body);
        RemoteDataRepository repository(server.baseUrl());
        EXPECT_FALSE(failureOf(repository.getTasks()).isEmpty()) << body.constData();
    }
    // The counts per person use ids as keys, and "on iki" is not a number. It has to fail instead
    // of being counted under some id.
    CannedHttpServer counts(200, R"({"byType":{},"byEmployee":{"on iki":1}})");
    EXPECT_FALSE(failureOf(RemoteDataRepository(counts.baseUrl()).documentCounts()).isEmpty());
    // A token alone does not make a login: with the other fields of the identity absent, the
    // answer is refused as a whole.
    CannedHttpServer login(200, R"({"token":"t","username":"a"})");
    EXPECT_FALSE(
        failureOf(
            RemoteDataRepository(login.baseUrl()).login(QStringLiteral("a"), QStringLiteral("1")))
            .isEmpty());
}

TEST_F(CannedAnswerTest, RequestsCarryTheTokenTheRecordsMapAndThePathAsWritten)
{
    // The key "null" stands for documents without a person and has to become nullopt, while "12"
    // becomes the id 12.
    CannedHttpServer server(200, R"({"byType":{"Fatura":2},"byEmployee":{"null":2,"12":1}})");
    RemoteDataRepository repository(
        server.baseUrl() + QLatin1Char('/'),
        {QStringLiteral("gizli"), QStringLiteral("patron"), {}, {}, {}});
    EXPECT_EQ(valueOf(repository.documentCounts()),
              (QMap<std::optional<qint64>, int>{{std::nullopt, 2}, {12, 1}}));
    // Has no id, which is why the path checked below ends in "/tasks/null".
    TaskItem task(QStringLiteral("Keşif"), 1000);
    valueOf(repository.updateTask(task));

    ASSERT_EQ(server.requests().size(), 2);
    const CannedHttpServer::Request& counts = server.requests().at(0);
    EXPECT_EQ(counts.method, "GET");
    // The address is the base and the path as written; Qt's client sends the doubled slash
    // of a base ending in "/" as one.
    EXPECT_EQ(counts.path, "/documents/counts");
    EXPECT_EQ(counts.headers.value("authorization"), "Bearer gizli");
    // Sent with a GET as well, though that has no body.
    EXPECT_EQ(counts.headers.value("content-type"), "application/json");
    const CannedHttpServer::Request& update = server.requests().at(1);
    EXPECT_EQ(update.method, "PUT");
    EXPECT_EQ(update.path, "/tasks/null");
    // The body is the task's own map turned into JSON, the absent id included.
    EXPECT_EQ(QJsonDocument::fromJson(update.body).object(), task.toMap().toJson());
}

// The narrow reads of the archive: an office that does not know them (404) gives none, for the
// whole rows to be read instead; any other refusal carries the whole rows' own text; the types
// travel percent-encoded, one segment each.
TEST_F(CannedAnswerTest, TheNarrowArchiveReadsAreNoneFor404AndTheirTypesTravelEncoded)
{
    // Stands for an office that does not know these addresses. The empty result tells the caller
    // to fall back on reading the whole rows.
    CannedHttpServer older(404, R"({"error":"Bulunamadı"})");
    RemoteDataRepository olderOffice(older.baseUrl());
    EXPECT_EQ(valueOf(olderOffice.dueDocuments(5)), std::nullopt);
    EXPECT_FALSE(valueOf(olderOffice.archiveOverview(1, 2, 3, {})).has_value());
    EXPECT_FALSE(valueOf(olderOffice.archiveGlance(std::nullopt)).has_value());
    // Asked both without a person and with one, since either way must give none for a 404.
    EXPECT_FALSE(valueOf(olderOffice.archiveGlance(5)).has_value());

    // With 500 the office knows the address but failed, so falling back would hide the trouble;
    // the three reads fail with the text of the full document list.
    CannedHttpServer failing(500, R"({"error":"x"})");
    RemoteDataRepository broken(failing.baseUrl());
    EXPECT_EQ(failureOf(broken.dueDocuments(5)),
              QStringLiteral("Sunucudan belgeler alınamadı (500)"));
    EXPECT_EQ(failureOf(broken.archiveOverview(1, 2, 3, {})),
              QStringLiteral("Sunucudan belgeler alınamadı (500)"));
    EXPECT_EQ(failureOf(broken.archiveGlance(5)),
              QStringLiteral("Sunucudan belgeler alınamadı (500)"));

    // One answer with the counts, a due document and a fact. The null values test the optional
    // fields, and the type with a slash and Turkish letters must come back unchanged.
    CannedHttpServer server(
        200, R"({"archiveSize":4,"expired":1,"expiring":2,)"
             R"("due":[{"id":9,"employeeId":null,"title":"Muayene","filePath":"/a.pdf",)"
             R"("docType":"Periyodik Muayene","expiryDate":1000}],)"
             R"("facts":[{"employeeId":3,"docType":"İSG / Eğitim","expiryDate":null}]})");
    RemoteDataRepository repository(server.baseUrl());
    // The first number is negative to show that it goes into the path as it is. The two types
    // contain what would break a path if left raw: a space, a slash and a percent sign.
    const std::optional<RemoteDataRepository::ArchiveOverview> overview =
        valueOf(repository.archiveOverview(
            -1, 20, 300, {QStringLiteral("İSG / Eğitim"), QStringLiteral("a%b")}));
    ASSERT_TRUE(overview.has_value());
    EXPECT_EQ(overview->archiveSize, 4);
    EXPECT_EQ(overview->expiryCounts, std::make_pair(1, 2));
    // Built field by field to match the answer; employeeId stays unset, as the answer has null
    // there.
    DueDocument due;
    due.id = 9;
    due.title = QStringLiteral("Muayene");
    due.filePath = QStringLiteral("/a.pdf");
    due.docType = QStringLiteral("Periyodik Muayene");
    due.expiryDate = 1000;
    EXPECT_EQ(overview->dueBefore, QList<DueDocument>{due});
    ASSERT_EQ(overview->facts.size(), 1);
    EXPECT_EQ(overview->facts[0].employeeId, 3);
    EXPECT_EQ(overview->facts[0].docType, QStringLiteral("İSG / Eğitim"));
    EXPECT_EQ(overview->facts[0].expiryDate, std::nullopt);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].method, "GET");
    // The slash inside the first type becomes %2F, so it cannot split the segment in two, and the
    // percent sign of "a%b" becomes %25, so it is not taken for the start of an escape. "İ" turns
    // into its two UTF-8 bytes, %C4%B0.
    EXPECT_EQ(server.requests()[0].path,
              "/documents/overview/-1/20/300/%C4%B0SG%20%2F%20E%C4%9Fitim/a%25b");

    // Each body breaks one thing: "due" is an object, a type is a number, the size is text,
    // "expiring" is absent, or the whole is a list. Such an answer must fail and not pass as zeros
    // or empty lists.
    const QByteArray shapes[] = {
        R"({"archiveSize":4,"expired":1,"expiring":2,"due":{},"facts":[]})",
        R"({"archiveSize":4,"expired":1,"expiring":2,"due":[],"facts":[{"docType":5}]})",
        R"({"archiveSize":"4","expired":1,"expiring":2,"due":[],"facts":[]})",
        R"({"archiveSize":4,"expired":1,"due":[],"facts":[]})",
        R"([])",
    };
    for (const QByteArray& body : shapes) {
        CannedHttpServer odd(200, body);
        EXPECT_FALSE(
            failureOf(RemoteDataRepository(odd.baseUrl()).archiveOverview(1, 2, 3, {})).isEmpty())
            << body.constData();
    }
}

TEST_F(CannedAnswerTest, AnOperationRunningOnAReplacedFormStillFinishes)
{
    CannedHttpServer server(200, R"([{"id":1,"title":"Keşif","due":5}])");
    // The shared instance is given the one reference to this repository; the test keeps none
    // itself.
    DataRepository::setInstance(std::make_shared<RemoteDataRepository>(server.baseUrl()));
    QCoro::Task<QList<TaskItem>> running = DataRepository::instance()->getTasks();
    // Drops that reference while the request is still under way, so the running task has to hold
    // on to whatever it needs until the answer arrives. It also puts the unconfigured form back
    // for the tests that follow.
    DataRepository::setInstance(nullptr);

    // The answer is awaited after the swap, so the list must come from the replaced form; the
    // unconfigured one would have failed.
    const QList<TaskItem> tasks = valueOf(std::move(running));
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks.at(0).title, QStringLiteral("Keşif"));
}

}  // namespace
