/*
 * Runs the money operations of a project against the test database: invoices, collections, budget
 * lines, the stock check and the end-date reminder. A test prepares rows through the database
 * helper, waits for the operation under test, then counts table rows with plain SQL, so it sees
 * what was stored and not only what was returned. The repository and the notification service are
 * process-wide instances, set before each test and cleared after it. Reminders end in a recorder
 * whose pending list the tests read. Refused writes are checked twice, by their message and by the
 * rows they must not leave behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QCoroTask>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "engine/project_financials_service.h"
#include "models/cash_book.h"
#include "models/employee.h"
#include "models/stok_malzeme.h"
#include "operations/project_money_operations.h"
#include "operations/project_operations.h"
#include "operations/proje_sablon_operations.h"
#include "services/notification_service.h"
#include "data/task_result.h"
#include "support/db_probe.h"
#include "support/fake_clock.h"
#include "support/recording_notifier.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

namespace {

class ProjectMoneyOperationsTest : public TestEnvironment {
protected:
    // Each test starts with its own repository, notification recorder and one customer.
    void SetUp() override
    {
        // The base environment comes first, because the repository and the customer insert below
        // both reach for the database helper.
        TestEnvironment::SetUp();
        DataRepository::setInstance(std::make_shared<LocalDataRepository>(db()));
        auto recording = std::make_unique<RecordingNotifier>();
        // The plain pointer is taken before the recorder is moved into the service; after the move
        // the unique_ptr is empty and this is the only way left to read what was scheduled.
        notifier = recording.get();
        NotificationService::setInstance(
            std::make_unique<NotificationService>(std::move(recording)));
        // The inserted employee's id is optional and is dereferenced unchecked, so the insert has
        // to succeed for any test here to mean something.
        customer =
            *db().persons()
                 .insertEmployee(Employee(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri")))
                 .id;
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order. The recorder belongs to the service, so notifier must not
        // be used from here on.
        NotificationService::setInstance(nullptr);
        DataRepository::setInstance(nullptr);
        TestEnvironment::TearDown();
    }
    static DatabaseHelper& db() { return DatabaseHelper::instance(); }
    // Reads the single value of a query as an int; the tests pass COUNT(*) queries, and args fill
    // the ? marks in order.
    int rows(const QString& sql, const QVariantList& args = {})
    {
        return db().database().scalar(sql, args).toInt();
    }
    // Inserts through the database helper and not through ProjectOperations, so a test can start
    // from a project in any status, with or without a customer. The returned project carries its
    // id, which callers dereference.
    Project project(const QString& name, std::optional<qint64> customerId = {},
                    ProjectStatus status = ProjectStatus::aktif)
    {
        Project p(name, customerId);
        p.status = status;
        return db().projects().insertProject(p);
    }
    // The reminder of the project as scheduled, if any.
    std::optional<ScheduledNotification> reminderOf(const Project& p) const
    {
        for (const ScheduledNotification& n : notifier->pending()) {
            // A project's reminder is found by its id plus 700000, so project 3 has notification
            // 700003. The offset has to match the one used when scheduling, or every lookup here
            // comes back empty.
            if (n.id == *p.id + 700000) {
                return n;
            }
        }
        return std::nullopt;
    }

    // Not owned: it points into the installed NotificationService and is valid between SetUp and
    // TearDown.
    RecordingNotifier* notifier = nullptr;
    // Id of the person with the role musteri, inserted anew for each test.
    qint64 customer = 0;
};

TEST_F(ProjectMoneyOperationsTest, CollectionsCountOnTheInvoiceAndABookCollectionIsIncome)
{
    const Project villa = project(QStringLiteral("Villa"), customer);
    const qint64 book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    const Fatura invoice = QCoro::waitFor(
        ProjectMoneyOperations::addFatura(Fatura(*villa.id, 1000, 1'780'000'000'000)));
    // Stops the test here if there is no id, since the id is dereferenced in the queries below.
    ASSERT_TRUE(invoice.id.has_value());
    // The call names no customer, yet the debt of 1000 is written to the project's customer and
    // linked to the invoice: addFatura takes the person from the project.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri WHERE faturaId = ? AND "
                                  "tur = 0 AND amount = 1000 AND employeeId = ?"),
                   {*invoice.id, customer}),
              1);

    // No book is given, so this collection is a movement only. The spaces around the note are
    // deliberate: the query further down finds it as 'elden', which holds only if the note is
    // trimmed before it is stored.
    QCoro::waitFor(ProjectMoneyOperations::addTahsilat(invoice, customer, 300,
                                                       QStringLiteral(" elden "), std::nullopt));
    // The same amount through a book also makes a cash entry, which is what sets the two
    // collections apart below.
    QCoro::waitFor(ProjectMoneyOperations::addTahsilat(invoice, customer, 300, QString(), book));
    const QList<CariHareket> movements = db().cari().getCariHareketlerByProject(*villa.id);
    double onInvoice = 0;
    for (const CariHareket& m : movements) {
        // Payments linked to the invoice add up to 300 + 300 = 600; the debt of 1000 is linked to
        // it as well and is left out by its type.
        if (m.tur == CariHareketTuru::odeme && m.faturaId == invoice.id) {
            onInvoice += m.amount;
        }
    }
    EXPECT_DOUBLE_EQ(onInvoice, 600);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri WHERE note = 'elden'")),
              1);
    // Only the collection through the book is the project's income.
    const ProjectFinancials money = ProjectFinancialsService::load(*villa.id);
    // Of the 600 collected, 300 went through the book, and that half alone is income.
    EXPECT_DOUBLE_EQ(money.income, 300);
    EXPECT_TRUE(money.hasCash);
    // The collection through the book ran last, so its line is the latest activity.
    EXPECT_EQ(DbProbe::activityLines().last().first, QStringLiteral("Kasa geliri eklendi"));

    // The invoice goes with its debt; the collections stay without the link.
    QCoro::waitFor(ProjectMoneyOperations::deleteFatura(*invoice.id));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM faturalar")), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri WHERE tur = 0")), 0);
    // Both collections survive with an empty faturaId but keep their projectId, so the project
    // still shows the money it received.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri WHERE tur = 1 AND "
                                  "faturaId IS NULL AND projectId = ?"),
                   {*villa.id}),
              2);
    // The cash entry of the second collection is untouched by the deletion, so the book's balance
    // does not change with it.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM cash_entries")), 1);
}

TEST_F(ProjectMoneyOperationsTest, BadAmountsAndAMissingCustomerAreRefused)
{
    const Project villa = project(QStringLiteral("Villa"));
    // 0.004 is above zero and is refused all the same, so a check of amount > 0 alone would not
    // pass this test.
    for (double amount : {0.0, -5.0, 0.004}) {
        EXPECT_EQ(failureOf(ProjectMoneyOperations::addFatura(Fatura(*villa.id, amount, 1))),
                  QStringLiteral("Geçerli bir tutar girin"))
            << amount;
    }
    // An invoice of a project without customer puts no debt on anyone.
    const Fatura invoice = valueOf(ProjectMoneyOperations::addFatura(Fatura(*villa.id, 100, 1)));
    // The single row is the invoice of 100 just added, which also shows that none of the three
    // refused amounts was stored.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM faturalar")), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri")), 0);
    // The amount of 50 is valid, so the missing customer is the one thing that can be refused; the
    // next check turns this round, with a customer and an amount of 0.
    EXPECT_EQ(
        failureOf(ProjectMoneyOperations::addTahsilat(invoice, std::nullopt, 50, {}, std::nullopt)),
        QStringLiteral("Tahsilat girmek için önce projeye müşteri ata."));
    EXPECT_EQ(
        failureOf(ProjectMoneyOperations::addTahsilat(invoice, customer, 0, {}, std::nullopt)),
        QStringLiteral("Geçerli bir tutar girin"));
    // Each pair breaks one condition and keeps the other valid: a description of spaces with
    // quantity 2, then a real description with quantity 0. Spaces alone count as no description.
    for (const auto& [description, miktar] :
         QList<std::pair<QString, double>>{{QStringLiteral("  "), 2}, {QStringLiteral("Kum"), 0}}) {
        EXPECT_EQ(failureOf(ProjectMoneyOperations::saveButceKalemi(
                      ProjeButceKalemi(*villa.id, {}, description, {}, miktar, 10))),
                  QStringLiteral("Açıklama ve miktar gerekli"));
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri")), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM proje_butce_kalemleri")), 0);
}

// A project, template or stock material deleted while a page or dialog naming it was open takes
// no invoice and no line; the write says why.
TEST_F(ProjectMoneyOperationsTest, WritesNamingARecordDeletedMeanwhileAreRefused)
{
    // The project villa and the template sablon stay alive throughout, so an entry in the table
    // below can pair a deleted record with live ones and its message has one possible cause.
    const qint64 villa = *project(QStringLiteral("Villa"), customer).id;
    const qint64 gone = *project(QStringLiteral("Depo"), customer).id;
    db().projects().deleteProject(gone);
    const qint64 sablon =
        *db().projects()
             .insertProjeSablonu(ProjeSablonu(QStringLiteral("Kaba"), BusinessType::insaat))
             .id;
    // This line names no material. It is the one template line that must still be there, alone, at
    // the end.
    db().projects().insertProjeSablonKalemi(ProjeSablonKalemi(
        sablon, std::nullopt, QStringLiteral("Çimento"), QStringLiteral("torba"), 3, 100));
    const qint64 goneSablon =
        *db().projects()
             .insertProjeSablonu(ProjeSablonu(QStringLiteral("Eski"), BusinessType::insaat))
             .id;
    db().projects().deleteProjeSablonu(goneSablon);
    const qint64 goneMaterial =
        *db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Kum"))).id;
    db().stock().deleteStokMalzeme(goneMaterial);
    // The invoice object outlives its row and keeps its id, as a dialog left open would. Deleting
    // it also removes the debt it created, so the movement count at the end starts from zero.
    const Fatura goneInvoice =
        QCoro::waitFor(ProjectMoneyOperations::addFatura(Fatura(villa, 100, 1)));
    QCoro::waitFor(ProjectMoneyOperations::deleteFatura(*goneInvoice.id));
    const qint64 book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    // The calls are wrapped in functions so that each one runs inside the loop; they capture by
    // reference and use locals that live until the end of the test.
    const struct {
        const char* name;
        std::function<QString()> run;
        QString refusal;
    } writes[] = {
        {"invoice",
         [&] { return failureOf(ProjectMoneyOperations::addFatura(Fatura(gone, 100, 1))); },
         QStringLiteral("Proje bulunamadı; silinmiş olabilir.")},
        {"template to a gone project",
         [&] { return failureOf(ProjeSablonOperations::applyToProject(sablon, gone)); },
         QStringLiteral("Proje bulunamadı; silinmiş olabilir.")},
        {"gone template",
         [&] { return failureOf(ProjeSablonOperations::applyToProject(goneSablon, villa)); },
         QStringLiteral("Şablon bulunamadı; silinmiş olabilir.")},
        {"budget line of a gone material",
         [&] {
             return failureOf(ProjectMoneyOperations::saveButceKalemi(
                 ProjeButceKalemi(villa, goneMaterial, QStringLiteral("Kum"), {}, 2, 10)));
         },
         QStringLiteral("Malzeme bulunamadı; silinmiş olabilir.")},
        {"template line of a gone material",
         [&] {
             return failureOf(ProjeSablonOperations::saveKalem(
                 ProjeSablonKalemi(sablon, goneMaterial, QStringLiteral("Kum"), {}, 2, 10)));
         },
         QStringLiteral("Malzeme bulunamadı; silinmiş olabilir.")},
        {"collection on a gone invoice",
         [&] {
             return failureOf(ProjectMoneyOperations::addTahsilat(goneInvoice, customer, 50,
                                                                  QString(), std::nullopt));
         },
         QStringLiteral("Fatura bulunamadı; silinmiş olabilir.")},
        {"collection into a book on a gone invoice",
         [&] {
             // Tried with a book as well, because that path also writes a cash entry; the last
             // count checks that none was left.
             return failureOf(
                 ProjectMoneyOperations::addTahsilat(goneInvoice, customer, 50, QString(), book));
         },
         QStringLiteral("Fatura bulunamadı; silinmiş olabilir.")},
    };
    for (const auto& write : writes) {
        EXPECT_EQ(write.run(), write.refusal) << write.name;
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM faturalar")), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri")), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM proje_butce_kalemleri")), 0);
    // Only the Çimento line inserted above: the refused line of the deleted material did not join
    // it.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM proje_sablon_kalemleri")), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM cash_entries")), 0);
}

TEST_F(ProjectMoneyOperationsTest, TheStockCheckCountsOnlyOtherLiveProjectsPlans)
{
    const qint64 cement =
        *db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Çimento"))).id;
    // Puts 10 units in stock, the figure expected as onHand below.
    StokHareket in(cement, 1000, StokHareketTuru::giris, 10, {});
    in.unitCost = 50;
    db().stock().insertStokHareket(in);
    const Project villa = project(QStringLiteral("Villa"));
    const Project other = project(QStringLiteral("Okul"), {}, ProjectStatus::beklemede);
    const Project closed = project(QStringLiteral("Eski"), {}, ProjectStatus::tamamlandi);
    // One plan for each case: 4 in a waiting project counts, 50 in a completed one does not, and
    // 30 in villa does not because the question is asked for villa itself. Counting the completed
    // project would give 54 elsewhere, counting villa 34.
    const QList<std::pair<Project, double>> plans = {{other, 4.0}, {closed, 50.0}, {villa, 30.0}};
    for (const auto& [p, miktar] : plans) {
        QCoro::waitFor(ProjectMoneyOperations::saveButceKalemi(
            ProjeButceKalemi(*p.id, cement, QStringLiteral("Çimento"), {}, miktar, 50)));
    }
    const struct {
        double requested;
        bool enough;
        double left;
    } cases[] = {{6, true, 0}, {8, false, -2}, {5.5, true, 0.5}};
    for (const auto& c : cases) {
        const StokRezervasyonSonucu result =
            QCoro::waitFor(ProjectMoneyOperations::stokYeterliligi(cement, *villa.id, c.requested));
        EXPECT_EQ(result.yeterli(), c.enough) << c.requested;
        EXPECT_DOUBLE_EQ(result.onHand, 10);
        EXPECT_DOUBLE_EQ(result.plannedElsewhere, 4);
        EXPECT_DOUBLE_EQ(result.kalan(), c.left);
    }
}

TEST_F(ProjectMoneyOperationsTest, TheReminderFollowsTheProjectsEndDateAndItsDeletion)
{
    // Holds the time at 1 June 2026, 10:00, so the dates below lie ahead or behind by design and
    // not by the day the test is run.
    FakeClock clock(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    Project villa = project(QStringLiteral("Villa"));
    villa.endDate = QDateTime(QDate(2026, 6, 20), QTime(18, 0)).toMSecsSinceEpoch();
    villa.hatirlatmaGunOnce = 5;
    QCoro::waitFor(ProjectMoneyOperations::saveProject(villa));
    // Scheduling is a separate call after saveProject here; ProjectOperations::save, used further
    // down, updates the reminder by itself.
    QCoro::waitFor(ProjectMoneyOperations::scheduleReminder(villa));
    std::optional<ScheduledNotification> reminder = reminderOf(villa);
    ASSERT_TRUE(reminder.has_value());
    // 20 June less 5 days is 15 June. The end time of 18:00 is dropped and the reminder is set for
    // 09:00.
    EXPECT_EQ(reminder->at.toMSecsSinceEpoch(),
              QDateTime(QDate(2026, 6, 15), QTime(9, 0)).toMSecsSinceEpoch());
    EXPECT_EQ(reminder->title, QStringLiteral("Proje bitişi yaklaşıyor"));
    EXPECT_EQ(reminder->body, QStringLiteral("Villa — bitiş tarihine 5 gün kaldı."));
    EXPECT_EQ(reminder->channel, NotificationService::kAgendaChannel);

    // The form's save with another end date moves it; without one it goes.
    villa.endDate = QDateTime(QDate(2026, 6, 25), QTime(8, 0)).toMSecsSinceEpoch();
    QCoro::waitFor(ProjectOperations::save(villa));
    // reminderOf returns a copy, so it has to be asked again after each save.
    reminder = reminderOf(villa);
    ASSERT_TRUE(reminder.has_value());
    EXPECT_EQ(reminder->at.toMSecsSinceEpoch(),
              QDateTime(QDate(2026, 6, 20), QTime(9, 0)).toMSecsSinceEpoch());
    villa.endDate.reset();
    QCoro::waitFor(ProjectOperations::save(villa));
    EXPECT_FALSE(reminderOf(villa).has_value());

    // A time already past is not scheduled.
    clock.set(QDateTime(QDate(2026, 6, 18), QTime(10, 0)));
    // The end date is two days ahead of the clock, but its reminder would fall on 15 June, three
    // days behind it. The reminder's time decides, not the end date.
    villa.endDate = QDateTime(QDate(2026, 6, 20), QTime(18, 0)).toMSecsSinceEpoch();
    QCoro::waitFor(ProjectOperations::save(villa));
    EXPECT_FALSE(reminderOf(villa).has_value());

    // Deleting the project cancels it.
    villa.endDate = QDateTime(QDate(2026, 7, 20), QTime(18, 0)).toMSecsSinceEpoch();
    QCoro::waitFor(ProjectOperations::save(villa));
    // Confirms that a reminder exists first (15 July, ahead of the clock), so its absence after
    // the deletion is the deletion's doing.
    ASSERT_TRUE(reminderOf(villa).has_value());
    QCoro::waitFor(ProjectOperations::deleteProject(*villa.id));
    EXPECT_FALSE(reminderOf(villa).has_value());
}

}  // namespace
