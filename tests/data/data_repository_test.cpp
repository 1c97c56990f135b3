/*
 * Runs the DataRepository operations through two of its forms and looks at how their tasks end. A
 * table of calls shows that the unconfigured form fails inside the task with one fixed text, and a
 * further test swaps the process-wide instance to the local form and back. The remaining tests run
 * LocalDataRepository over DatabaseHelper::instance() and compare what it yields with what the
 * same database gives when asked directly. failureOf takes the text of a task's failure and
 * valueOf its value, so a test writes through one side, reads through the other and expects them
 * to agree.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "data/unconfigured_data_repository.h"
#include "data/task_result.h"
#include "db/database_helper.h"
#include "models/servis_parca_kullanimi.h"
#include "support/test_environment.h"
#include "utils/app_paths.h"
#include "utils/moved_on_error.h"

namespace {

// Drops an operation's value: the table below only looks at how each one ends.
template <class T>
QCoro::Task<> ended(QCoro::Task<T> task)
{
    // Awaiting rethrows the inner task's exception, so a failure still reaches the caller and just
    // the value is lost. The task is taken by value because it has to live in this coroutine's
    // frame until it has finished.
    co_await task;
}

struct Operation {
    // It becomes the last part of the test's name, and GoogleTest accepts letters, digits and
    // underscores there and wants the names in one suite to differ.
    const char* name;
    // The repository is passed by reference, so it has to outlive the task that the call returns.
    std::function<QCoro::Task<>(DataRepository&)> call;
};

// Operations that yield a value go through ended(), and those that already return a plain
// QCoro::Task<> are passed on as they are, so the rows share one signature. The arguments are
// default records and small ids with no stored rows behind them, because the form under test is
// expected to fail before they matter. An operation added to the interface is covered here once it
// gets a row of its own.
const Operation kOperations[] = {
    {"getEmployees", [](DataRepository& r) { return ended(r.getEmployees()); }},
    {"insertEmployee", [](DataRepository& r) { return ended(r.insertEmployee(Employee())); }},
    {"updateEmployee", [](DataRepository& r) { return r.updateEmployee(Employee()); }},
    {"deleteEmployee", [](DataRepository& r) { return r.deleteEmployee(1); }},
    {"getAllDocuments", [](DataRepository& r) { return ended(r.getAllDocuments()); }},
    {"getDocumentsForEmployee",
     [](DataRepository& r) { return ended(r.getDocumentsForEmployee(1)); }},
    {"getUnassigned", [](DataRepository& r) { return ended(r.getUnassigned()); }},
    {"typeCounts", [](DataRepository& r) { return ended(r.typeCounts()); }},
    {"documentCounts", [](DataRepository& r) { return ended(r.documentCounts()); }},
    {"resolveOpenablePath",
     [](DataRepository& r) { return ended(r.resolveOpenablePath(DocumentRecord())); }},
    {"getCashBooks", [](DataRepository& r) { return ended(r.getCashBooks()); }},
    {"insertCashBook", [](DataRepository& r) { return ended(r.insertCashBook(CashBook())); }},
    {"updateCashBook", [](DataRepository& r) { return r.updateCashBook(CashBook()); }},
    {"deleteCashBook", [](DataRepository& r) { return r.deleteCashBook(1); }},
    {"cashBookBalances", [](DataRepository& r) { return ended(r.cashBookBalances()); }},
    {"getCashEntries", [](DataRepository& r) { return ended(r.getCashEntries(1)); }},
    {"insertCash", [](DataRepository& r) { return ended(r.insertCash(CashEntry())); }},
    {"updateCash", [](DataRepository& r) { return r.updateCash(CashEntry()); }},
    {"deleteCash", [](DataRepository& r) { return r.deleteCash(1); }},
    {"getReceipts", [](DataRepository& r) { return ended(r.getReceipts(1)); }},
    {"resolveReceiptPhotoPath",
     [](DataRepository& r) { return ended(r.resolveReceiptPhotoPath(Receipt())); }},
    {"getAttendanceMonth", [](DataRepository& r) { return ended(r.getAttendanceMonth(2024, 5)); }},
    {"getAttendanceForEmployeeMonth",
     [](DataRepository& r) { return ended(r.getAttendanceForEmployeeMonth(1, 2024, 5)); }},
    {"setAttendance", [](DataRepository& r) { return r.setAttendance(AttendanceEntry()); }},
    {"clearAttendance", [](DataRepository& r) { return r.clearAttendance(1, 20240501); }},
    {"getAdvancesMonth", [](DataRepository& r) { return ended(r.getAdvancesMonth(2024, 5)); }},
    {"getAdvancesForEmployeeMonth",
     [](DataRepository& r) { return ended(r.getAdvancesForEmployeeMonth(1, 2024, 5)); }},
    {"insertAdvance", [](DataRepository& r) { return r.insertAdvance(Advance()); }},
    {"deleteAdvance", [](DataRepository& r) { return r.deleteAdvance(1); }},
    {"getTasks", [](DataRepository& r) { return ended(r.getTasks()); }},
    {"insertTask", [](DataRepository& r) { return ended(r.insertTask(TaskItem())); }},
    {"updateTask", [](DataRepository& r) { return r.updateTask(TaskItem()); }},
    {"deleteTask", [](DataRepository& r) { return r.deleteTask(1); }},
    {"getSiteReports", [](DataRepository& r) { return ended(r.getSiteReports()); }},
    {"resolveSiteReportPhotoPath",
     [](DataRepository& r) { return ended(r.resolveSiteReportPhotoPath(SiteReport(), 0)); }},
    {"getOnayTalepleri", [](DataRepository& r) { return ended(r.getOnayTalepleri()); }},
    {"insertOnayTalebi", [](DataRepository& r) { return ended(r.insertOnayTalebi(OnayTalebi())); }},
    {"decideOnayTalebi",
     [](DataRepository& r) {
         return r.decideOnayTalebi(1, OnayDurumu::onaylandi, std::nullopt, std::nullopt);
     }},
    {"getAlisFaturalari", [](DataRepository& r) { return ended(r.getAlisFaturalari()); }},
    {"getSatinAlmaTalepleri", [](DataRepository& r) { return ended(r.getSatinAlmaTalepleri()); }},
    {"getTeklifler", [](DataRepository& r) { return ended(r.getTeklifler()); }},
    {"getProjects", [](DataRepository& r) { return ended(r.getProjects()); }},
    {"getStokMalzemeleri", [](DataRepository& r) { return ended(r.getStokMalzemeleri()); }},
    {"getServisTalepleri", [](DataRepository& r) { return ended(r.getServisTalepleri()); }},
    {"updateServisTalebiDurum",
     [](DataRepository& r) {
         return r.updateServisTalebiDurum(1, ServisDurumu::devamEdiyor, std::nullopt);
     }},
    {"servisParcaEkleUzaktan", [](DataRepository& r) { return r.servisParcaEkleUzaktan(1, 1, 1); }},
    {"servisFotoEkleUzaktan",
     [](DataRepository& r) { return r.servisFotoEkleUzaktan(1, "jpeg", QStringLiteral(".jpg")); }},
    {"getProjectFinancials", [](DataRepository& r) { return ended(r.getProjectFinancials(1)); }},
};

class UnconfiguredOperationTest : public ::testing::TestWithParam<Operation> {};

TEST_P(UnconfiguredOperationTest, FailsThroughItsResultWithTheStateError)
{
    // Declared before the task, and so destroyed after it: the task may still refer to the
    // repository.
    UnconfiguredDataRepository repository;
    // The task is made inside ASSERT_NO_THROW but consumed after it. The optional gives it a home
    // outside the macro's statement, and emplace fills it there; a task declared within the macro
    // would be gone before its failure could be read.
    std::optional<QCoro::Task<>> task;
    // The call itself returns; the failure is in the task.
    ASSERT_NO_THROW(task.emplace(GetParam().call(repository)));
    EXPECT_EQ(failureOf(std::move(*task)),
              QStringLiteral("DataRepository.instance main() içinde ayarlanmadan kullanıldı."));
}

// The generator appends the row's name, so a failing row is reported as
// EveryOperation/UnconfiguredOperationTest.FailsThroughItsResultWithTheStateError/getTasks rather
// than by its index.
INSTANTIATE_TEST_SUITE_P(EveryOperation, UnconfiguredOperationTest,
                         ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

// The instance is shared by the whole process, so the first expectation holds as long as no
// earlier test has left another form in place. A test that sets an instance therefore has to end
// by setting null, as this one does.
TEST(DataRepositoryInstanceTest, StartsUnconfiguredAndNullPutsTheUnconfiguredFormBack)
{
    const QString unconfigured =
        QStringLiteral("DataRepository.instance main() içinde ayarlanmadan kullanıldı.");
    EXPECT_EQ(failureOf(DataRepository::instance()->getTasks()), unconfigured);

    // No record operation is asked of this repository. It is compared by pointer and asked for
    // isRemote() and role(), so the test needs no prepared database and can do without the
    // TestEnvironment fixture.
    auto local = std::make_shared<LocalDataRepository>(DatabaseHelper::instance());
    DataRepository::setInstance(local);
    EXPECT_EQ(DataRepository::instance(), local);
    EXPECT_FALSE(DataRepository::instance()->isRemote());
    EXPECT_EQ(DataRepository::instance()->role(), std::nullopt);

    DataRepository::setInstance(nullptr);
    EXPECT_EQ(failureOf(DataRepository::instance()->getTasks()), unconfigured);
}

// The repository and db() work on the same DatabaseHelper, so a row written through one is visible
// through the other at once. The member is built with the fixture object, before SetUp() runs.
class LocalDataRepositoryTest : public TestEnvironment {
protected:
    DatabaseHelper& db() { return DatabaseHelper::instance(); }
    LocalDataRepository repository{DatabaseHelper::instance()};
};

TEST_F(LocalDataRepositoryTest, PersonsAreTheDatabasesAndAnInsertedPersonKeepsItsNewId)
{
    const Employee inserted = valueOf(
        repository.insertEmployee(Employee(QStringLiteral("Ayşe"), QStringLiteral("calisan"))));
    // Stops the test here, because the id is dereferenced in the lines below and an empty optional
    // has no value to give.
    ASSERT_TRUE(inserted.id.has_value());
    EXPECT_EQ(db().persons().getEmployeeById(*inserted.id), inserted);

    Employee changed = inserted;
    changed.fullName = QStringLiteral("Ayşe Demir");
    valueOf(repository.updateEmployee(changed));
    EXPECT_EQ(valueOf(repository.getEmployees()), db().persons().getEmployees());
    // value(0) yields a default Employee when the list is empty, so a lost row shows up as a
    // failed comparison instead of an access past the end.
    EXPECT_EQ(valueOf(repository.getEmployees()).value(0).fullName, QStringLiteral("Ayşe Demir"));

    valueOf(repository.deleteEmployee(*inserted.id));
    EXPECT_TRUE(valueOf(repository.getEmployees()).isEmpty());
}

TEST_F(LocalDataRepositoryTest, DocumentsCountThoseWithoutAPersonUnderTheAbsentKey)
{
    const qint64 person =
        *db().persons()
             .insertEmployee(Employee(QStringLiteral("Ali"), QStringLiteral("calisan")))
             .id;
    // Just a path: no file is created there, which the last expectations of this test depend on.
    const QString gone = homeDir() + QStringLiteral("/silindi.pdf");
    const DocumentRecord own = db().documents().insertDocument(
        DocumentRecord(QStringLiteral("Muayene"), gone, QStringLiteral("Muayene"), {}, {}, 1,
                       std::nullopt, std::nullopt, person));
    db().documents().insertDocument(
        DocumentRecord(QStringLiteral("Fatura"), {}, QStringLiteral("Fatura"), {}, {}));

    EXPECT_EQ(valueOf(repository.getAllDocuments()), db().documents().getAllDocuments());
    // The list must hold Ali's document alone; the invoice without a person must not slip into it.
    EXPECT_EQ(valueOf(repository.getDocumentsForEmployee(person)), QList<DocumentRecord>{own});
    EXPECT_EQ(valueOf(repository.getUnassigned()), db().documents().getUnassigned());
    EXPECT_EQ(valueOf(repository.typeCounts()),
              (QMap<QString, int>{{QStringLiteral("Fatura"), 1}, {QStringLiteral("Muayene"), 1}}));
    // The key is an optional, so documents without a person are counted under nullopt instead of
    // under an invented id such as 0. Here one document belongs to Ali and one to nobody, which
    // gives two entries of 1.
    EXPECT_EQ(valueOf(repository.documentCounts()),
              (QMap<std::optional<qint64>, int>{{std::nullopt, 1}, {person, 1}}));
    // The stored path is given back even when its file is gone.
    ASSERT_FALSE(QFile::exists(gone));
    EXPECT_EQ(valueOf(repository.resolveOpenablePath(own)), gone);
}

TEST_F(LocalDataRepositoryTest, CashInsertsYieldTheNewIdsAndReadsAreTheDatabases)
{
    const qint64 book = valueOf(repository.insertCashBook(CashBook(QStringLiteral("Merkez"))));
    // The third argument tells income (true) from expense (false), while the amount itself stays
    // positive. With 1500 in and 400 out the balance is 1500 - 400 = 1100.
    const qint64 entry =
        valueOf(repository.insertCash(CashEntry(book, 1500, true, QStringLiteral("Tahsilat"))));
    valueOf(repository.insertCash(CashEntry(book, 400, false, QStringLiteral("Yakıt"))));

    EXPECT_EQ(valueOf(repository.getCashBooks()), db().cash().getCashBooks());
    EXPECT_EQ(valueOf(repository.cashBookBalances()), (QMap<qint64, double>{{book, 1100}}));
    const QList<CashEntry> entries = valueOf(repository.getCashEntries(book));
    EXPECT_EQ(entries, db().cash().getCashEntries(book));
    // Without a size check, the comparison above would also pass for two empty lists.
    ASSERT_EQ(entries.size(), 2);

    valueOf(repository.deleteCash(entry));
    // With the income of 1500 deleted, the expense of 400 is what remains, so a balance may go
    // below zero.
    EXPECT_EQ(valueOf(repository.cashBookBalances()), (QMap<qint64, double>{{book, -400}}));

    // The receipt is not stored and its relative path names no prepared file; resolving it still
    // gives the path back as written.
    const Receipt receipt(book, QStringLiteral("fisler/fis.jpg"));
    EXPECT_EQ(valueOf(repository.resolveReceiptPhotoPath(receipt)), receipt.photoPath);
}

TEST_F(LocalDataRepositoryTest, TasksAttendanceAndAdvancesAreTheDatabases)
{
    const qint64 task = valueOf(repository.insertTask(TaskItem(QStringLiteral("Keşif"), 1000)));
    EXPECT_EQ(valueOf(repository.getTasks()), db().tasks().getTasks());
    valueOf(repository.deleteTask(task));
    EXPECT_TRUE(valueOf(repository.getTasks()).isEmpty());

    const qint64 person =
        *db().persons()
             .insertEmployee(Employee(QStringLiteral("Ali"), QStringLiteral("calisan")))
             .id;
    // The same day is used for the attendance, the advance and the clearing, so that all of them
    // fall in the month read below, May 2024.
    const qint64 day = AttendanceEntry::ymdOf(2024, 5, 3);
    valueOf(repository.setAttendance(AttendanceEntry(person, day, AttendanceStatus::yarimGun)));
    valueOf(repository.insertAdvance(Advance(person, day, 250)));
    EXPECT_EQ(valueOf(repository.getAttendanceMonth(2024, 5)),
              db().persons().getAttendanceMonth(2024, 5));
    EXPECT_EQ(valueOf(repository.getAttendanceForEmployeeMonth(person, 2024, 5)).size(), 1);
    // One person's advances can be compared with the whole month's because Ali is the one person
    // with an advance here.
    EXPECT_EQ(valueOf(repository.getAdvancesForEmployeeMonth(person, 2024, 5)),
              db().persons().getAdvancesMonth(2024, 5));
    // Clearing takes the row away instead of storing another status, so the month reads as empty
    // afterwards.
    valueOf(repository.clearAttendance(person, day));
    EXPECT_TRUE(valueOf(repository.getAttendanceMonth(2024, 5)).isEmpty());
}

TEST_F(LocalDataRepositoryTest, ProjectsComeByStatusThenNameAndFinancialsAlwaysHaveAValue)
{
    // Puts the row straight into the projects table. The names contain Turkish letters, so the
    // narrow literals have to be read as UTF-8.
    const auto addProject = [this](const char* name, ProjectStatus status) {
        Project project(QString::fromUtf8(name), std::nullopt);
        project.status = status;
        return db().database().insert(QStringLiteral("projects"), project.toMap());
    };
    // The insertion order differs from the expected one: the two active projects go in with the
    // later name first and the completed one between them, so returning rows in the order of their
    // ids would fail.
    addProject("Zeytin Sitesi", ProjectStatus::aktif);
    addProject("Çarşı", ProjectStatus::tamamlandi);
    addProject("Ana Okul", ProjectStatus::aktif);

    QStringList names;
    for (const Project& project : valueOf(repository.getProjects())) {
        names.append(project.name);
    }
    // Active projects come before the completed one and names decide within a status. Sorted by
    // name in Turkish order alone, "Çarşı" would stand in the middle.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ana Okul"), QStringLiteral("Zeytin Sitesi"),
                                  QStringLiteral("Çarşı")}));
    // An id with no project gives zero-value financials, not an empty optional; the remote form
    // uses the empty one for a refusal.
    EXPECT_EQ(valueOf(repository.getProjectFinancials(999)), ProjectFinancials());
}

TEST_F(LocalDataRepositoryTest, SiteReportsAndTheirStoredPhotoPaths)
{
    SiteReport report(QStringLiteral("Merkez"), 1000, {}, {}, QStringLiteral("Temel"));
    // One relative path and one absolute path without a file, since resolving must not depend on
    // either.
    report.photos = {QStringLiteral("saha/1.jpg"), homeDir() + QStringLiteral("/yok.png")};
    report.id = db().site().insertSiteReport(report);
    db().site().insertSiteReport(SiteReport(QStringLiteral("Yan"), 2000, {}, {}, {}));

    EXPECT_EQ(valueOf(repository.getSiteReports()), db().site().getSiteReports());
    // The stored path itself, whether or not its file is there.
    EXPECT_EQ(valueOf(repository.resolveSiteReportPhotoPath(report, 1)), report.photos.at(1));
    // The report has two photos, so the valid indexes are 0 and 1. Index 2 is the first one past
    // the end and has to come back as a failure of the task.
    EXPECT_EQ(failureOf(repository.resolveSiteReportPhotoPath(report, 2)),
              QStringLiteral("Fotoğraf bulunamadı"));
}

TEST_F(LocalDataRepositoryTest, ApprovalRequestsAndTheDecisionsRefusalsAreTheDatabases)
{
    const qint64 person =
        *db().persons()
             .insertEmployee(Employee(QStringLiteral("Ali"), QStringLiteral("calisan")))
             .id;
    OnayTalebi talep(QStringLiteral("Yakıt"), person, OnayTuru::harcama);
    talep.amount = 300;
    const OnayTalebi stored = valueOf(repository.insertOnayTalebi(talep));
    ASSERT_TRUE(stored.id.has_value());
    // Copying the new id over lets the whole records be compared, which shows that storing changed
    // nothing but the id.
    talep.id = stored.id;
    EXPECT_EQ(stored, talep);
    EXPECT_EQ(valueOf(repository.getOnayTalepleri()), db().approvals().getOnayTalepleri());

    // Approving an expense needs a cash book to pay from, and none is given. The refusal has to
    // leave the request undecided, because the next call rejects the same request, for which no
    // book is needed.
    EXPECT_EQ(failureOf(repository.decideOnayTalebi(*stored.id, OnayDurumu::onaylandi, std::nullopt,
                                                    std::nullopt)),
              QStringLiteral("Harcama onayı için bir kasa seçilmeli."));
    valueOf(repository.decideOnayTalebi(*stored.id, OnayDurumu::reddedildi, std::nullopt,
                                        QStringLiteral("Bütçe yok")));
    const OnayTalebi decided = db().approvals().getOnayTalepleri().value(0);
    EXPECT_EQ(decided.durum, OnayDurumu::reddedildi);
    EXPECT_EQ(decided.redNotu, QStringLiteral("Bütçe yok"));
    // Decided on this machine: no account name.
    EXPECT_EQ(decided.decidedBy, std::nullopt);

    SatinAlmaTalebi demir(QStringLiteral("Demir"), 2, QStringLiteral("ton"));
    db().site().insertSatinAlmaTalebi(demir);
    EXPECT_EQ(valueOf(repository.getSatinAlmaTalepleri()), db().site().getSatinAlmaTalepleri());
}

// Gives its tests one customer and one request in progress. Stored rows are checked through
// stored() and files through photoFiles(), so both halves of a photo upload can be examined.
class LocalServisTalebiTest : public LocalDataRepositoryTest {
protected:
    void SetUp() override
    {
        // The base has to set up its environment first, since the lines after it already write to
        // the database.
        LocalDataRepositoryTest::SetUp();
        customer = *db().persons()
                        .insertEmployee(Employee(QStringLiteral("Ayşe"), QStringLiteral("musteri")))
                        .id;
        talep = addRequest(ServisDurumu::devamEdiyor);
    }

    // The requests differ in their state alone. The photo path is text in the row with no file
    // behind it, so photoFiles() starts out empty.
    qint64 addRequest(ServisDurumu durum)
    {
        ServisTalebi request(customer);
        request.durum = durum;
        request.note = QStringLiteral("Kombi ses yapıyor");
        request.photos = {QStringLiteral("servis_photos/ilk.jpg")};
        return *db().service().insertServisTalebi(request).id;
    }
    // Reads the row anew at each call, so it shows what was saved. The id must exist, because the
    // result is dereferenced unchecked.
    ServisTalebi stored(qint64 id) { return *db().service().getServisTalebi(id); }
    // A folder that does not exist yet lists as empty, so the tests need not create it.
    static QStringList photoFiles()
    {
        return QDir(AppPaths::programDir() + QStringLiteral("/servis_photos"))
            .entryList(QDir::Files);
    }

    qint64 customer = 0;
    qint64 talep = 0;
};

TEST_F(LocalServisTalebiTest, TheStateTakesANoteOnlyWhenOneIsGiven)
{
    EXPECT_EQ(valueOf(repository.getServisTalepleri()), db().service().getServisTalepleri());

    // No note is given, so the state changes and the note stored by addRequest() must survive.
    valueOf(repository.updateServisTalebiDurum(talep, ServisDurumu::sahaTamamlandi, std::nullopt));
    EXPECT_EQ(stored(talep).durum, ServisDurumu::sahaTamamlandi);
    EXPECT_EQ(stored(talep).note, QStringLiteral("Kombi ses yapıyor"));
    // An empty note is a note: it replaces the stored one.
    valueOf(repository.updateServisTalebiDurum(talep, ServisDurumu::devamEdiyor, QString()));
    EXPECT_EQ(stored(talep).durum, ServisDurumu::devamEdiyor);
    EXPECT_EQ(stored(talep).note, QString());
}

// Each of the technician's changes refuses a request that is gone or closed as the office
// server does, and a part of a material that is gone; nothing is stored then.
TEST_F(LocalServisTalebiTest, AMissingOrClosedRequestOrAGoneMaterialRefusesTheChange)
{
    const qint64 closed = addRequest(ServisDurumu::tamamlandi);
    const qint64 cancelled = addRequest(ServisDurumu::iptal);
    StokMalzeme filter(QStringLiteral("Filtre"));
    filter.salePrice = 120;
    const qint64 filtre = *db().stock().insertStokMalzeme(filter).id;
    // Inserted and then deleted, so the id once belonged to a real material and is not merely a
    // number out of range.
    const qint64 gone = *db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Eski"))).id;
    db().stock().deleteStokMalzeme(gone);
    const QList<ServisTalebi> before = db().service().getServisTalepleri();

    struct Change {
        const char* name;
        std::function<QCoro::Task<>(qint64 request)> run;
    };
    // The lambdas capture by reference, which holds because they run within this test. The three
    // changes meet three requests each below, giving nine refusals.
    const QList<Change> changes = {
        {"state",
         [&](qint64 request) {
             return repository.updateServisTalebiDurum(request, ServisDurumu::devamEdiyor,
                                                       QStringLiteral("x"));
         }},
        {"part",
         [&](qint64 request) { return repository.servisParcaEkleUzaktan(request, filtre, 1); }},
        {"photo",
         [&](qint64 request) {
             return repository.servisFotoEkleUzaktan(request, "jpeg", QStringLiteral(".png"));
         }},
    };
    for (const Change& change : changes) {
        // No request has the id 999, which reads as gone; a completed or cancelled one exists but
        // has moved on, and gets the other text.
        EXPECT_EQ(failureOf(change.run(999)), RecordGoneError::kText) << change.name;
        EXPECT_EQ(failureOf(change.run(closed)), MovedOnError::kText) << change.name;
        EXPECT_EQ(failureOf(change.run(cancelled)), MovedOnError::kText) << change.name;
    }
    // This request is open, so the material is the one possible reason for the refusal.
    EXPECT_EQ(failureOf(repository.servisParcaEkleUzaktan(talep, gone, 1)),
              QStringLiteral("Malzeme bulunamadı; silinmiş olabilir."));
    EXPECT_EQ(db().service().getServisTalepleri(), before);
    EXPECT_TRUE(db().service().getAllServisParcaKullanimlari().isEmpty());
    // A photo upload touches both the disk and the row, so an unchanged row is not enough: no file
    // may be left either.
    EXPECT_TRUE(photoFiles().isEmpty());
}

TEST_F(LocalServisTalebiTest, APartIsPricedAtTheMaterialsSalePrice)
{
    StokMalzeme filter(QStringLiteral("Filtre"));
    filter.salePrice = 120;
    const qint64 filtre = *db().stock().insertStokMalzeme(filter).id;

    valueOf(repository.servisParcaEkleUzaktan(talep, filtre, 2));
    const QList<ServisParcaKullanimi> parts = db().service().getServisParcaKullanimlari(talep);
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts.at(0).servisTalebiId, talep);
    EXPECT_EQ(parts.at(0).malzemeId, filtre);
    EXPECT_EQ(parts.at(0).miktar, 2);
    // The price per unit is copied from the material and not multiplied: two pieces at 120 keep
    // 120 here, not 240.
    EXPECT_EQ(parts.at(0).birimFiyat, 120);
}

TEST_F(LocalServisTalebiTest, APhotoIsStoredAndItsPathAddedAtTheEnd)
{
    // The extension comes in capitals and without a dot, and the stored file must still end in
    // ".png".
    valueOf(repository.servisFotoEkleUzaktan(talep, "png-bytes", QStringLiteral("PNG")));
    const QStringList photos = stored(talep).photos;
    ASSERT_EQ(photos.size(), 2);
    EXPECT_EQ(photos.at(0), QStringLiteral("servis_photos/ilk.jpg"));
    EXPECT_TRUE(photos.at(1).endsWith(QLatin1String(".png")));
    QFile photo(photos.at(1));
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    EXPECT_EQ(photo.readAll(), QByteArray("png-bytes"));
}

TEST_F(LocalServisTalebiTest, APhotoWhoseRequestCannotBeSavedLeavesNoFile)
{
    // Makes each later UPDATE of a request fail while reads go on working. It is created after
    // SetUp() has inserted the request, so what fails is saving the new path, and a file already
    // written for it has to be removed again.
    db().database().execute(
        QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON servis_talepleri "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    EXPECT_FALSE(failureOf(repository.servisFotoEkleUzaktan(talep, "jpeg", QStringLiteral(".jpg")))
                     .isEmpty());
    EXPECT_EQ(stored(talep).photos, QStringList{QStringLiteral("servis_photos/ilk.jpg")});
    EXPECT_TRUE(photoFiles().isEmpty());
}

TEST_F(LocalDataRepositoryTest, DatabaseFailuresReachTheCallerUnchanged)
{
    // Closing makes the next read open the database again, and that opening runs into the schema
    // step that throws. The error's own text must come through the repository without a wrapper.
    db().close();
    db().setSchemaStepsForTesting(
        [](SqliteDatabase&, int) { throw DatabaseError(QStringLiteral("disk dolu"), 13); }, {});
    EXPECT_EQ(failureOf(repository.getEmployees()), QStringLiteral("disk dolu"));
}

}  // namespace
