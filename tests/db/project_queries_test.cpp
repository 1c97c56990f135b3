/*
 * Exercises the project queries against a real SQLite database: deletions that cascade or unlink,
 * replacement of survey rows, list order, and templates. The fixture gets its areas and the raw
 * database from the one DatabaseHelper instance, so the setup, the call under test and the row
 * counts look at the same data. Rollback is tested by planting a trigger that makes a chosen step
 * fail, calling the operation, and checking that the earlier steps left no trace. Change recorders
 * are created after the setup, so they count what the tested call announces and not what the setup
 * did.
 */
#include <functional>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/cari_hareket.h"
#include "models/employee.h"
#include "models/site_report.h"
#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"
#include "models/teklif_kalemi.h"
#include "support/change_recorder.h"
#include "support/db_probe.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

using DbProbe::count;

namespace {

// The body shared by the planted triggers. RAISE(ABORT) undoes just the statement that fired it
// and leaves the surrounding transaction open, so earlier steps vanish only if the tested code
// rolls back itself. The tests expect the error to arrive as a DatabaseError.
const QString kFail = QStringLiteral("BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;");

}  // namespace

class ProjectQueriesTest : public TestEnvironment {
protected:
    DatabaseHelper& helper() { return DatabaseHelper::instance(); }
    ProjectQueries& projects() { return helper().projects(); }
    SqliteDatabase& db() { return helper().database(); }

    // Inserts straight into the employees table and returns the new row id. Repeated calls store
    // the same name, so tests must tell people apart by id.
    qint64 person(const QString& role = QStringLiteral("musteri"))
    {
        return db().insert(QStringLiteral("employees"),
                           Employee(QStringLiteral("Ayşe Demir"), role).toMap());
    }
    // The table and the condition are pasted into the SQL as text and only args are bound, so the
    // condition needs one question mark for each value in args.
    int rowsWhere(const QString& table, const QString& condition, const QVariantList& args)
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") +
                        condition,
                    args)
            .toInt();
    }
    // The argument carries the timing, event and table, and may end in a WHEN clause: "BEFORE
    // DELETE ON hakedisler" becomes "CREATE TRIGGER fail BEFORE DELETE ON hakedisler BEGIN ...
    // END;". The trigger name is fixed, so a second call without stopFailing() in between is an
    // SQL error.
    void failOn(const QString& when)
    {
        db().executeScript(QStringLiteral("CREATE TRIGGER fail ") + when + QLatin1Char(' ') +
                           kFail);
    }
    // Has no IF EXISTS, so it must follow a failOn() call.
    void stopFailing() { db().executeScript(QStringLiteral("DROP TRIGGER fail")); }

    // What hangs off one project: items, a budget line, two payments with surveys, three
    // invoices with their debts, and rows of other areas that name the project.
    struct World {
        qint64 project = 0;
        // In insertion order; the first one is the payment that the first invoice is linked to.
        QList<qint64> payments;
        QList<qint64> invoices;
        // Id of the cari_hareketleri row that a project deletion must keep, unlike the debts
        // stored with the invoices in the same table.
        qint64 collection = 0;
        qint64 siteReport = 0;
        qint64 cashEntry = 0;
        qint64 stockExit = 0;
        qint64 quote = 0;
    };
    // Builds one complete project for the given customer and returns the ids the tests look up
    // later. Quotes, payments and invoices go through the helper's own methods because the rows
    // those add on the side are part of the picture; the collection, cash entry and stock exit are
    // single raw inserts.
    World populate(qint64 customer)
    {
        World w;
        Teklif quote = helper().trade().insertTeklif(Teklif(customer, 500, 1000));
        helper().trade().insertTeklifKalemi(TeklifKalemi(*quote.id, 1, "Sıva", "m²", 10, 50));
        w.quote = *quote.id;
        w.project = *helper().trade().convertTeklifToProject(QStringLiteral("Villa"), quote).id;
        // Converting the quote turned its one line into a work item of the project, so the list
        // has a first element. Without that line first() would be called on an empty list, which
        // Qt does not allow.
        const qint64 item = *projects().getPozKalemleriByProject(w.project).first().id;
        projects().insertProjeButceKalemi(
            ProjeButceKalemi(w.project, {}, QStringLiteral("Çimento"), "torba", 10, 150));
        for (int i = 0; i < 2; ++i) {
            const qint64 payment = *projects().insertHakedis(Hakedis(w.project, 2000 + i, 250)).id;
            // Both surveys measure the same item with a cumulative quantity: 5.0 * 1 = 5 for the
            // first payment and 5.0 * 2 = 10 for the second.
            projects().replaceMetrajGirisleri(payment,
                                              {MetrajGirisi(payment, item, 5.0 * (i + 1))});
            w.payments.append(payment);
        }
        for (int i = 0; i < 3; ++i) {
            Fatura fatura(w.project, 100 * (i + 1), 3000 + i);
            // Just the first of the three invoices bills a payment; the other two hang on the
            // project alone.
            if (i == 0) fatura.hakedisId = w.payments.first();
            // insertFatura also stores a debt movement for the invoice, so three rounds leave
            // three rows in cari_hareketleri.
            w.invoices.append(*helper().trade().insertFatura(fatura).id);
        }
        CariHareket collection(customer, CariHareketTuru::odeme, 50, QStringLiteral("Tahsilat"));
        // The collection names both an invoice and the project, so a project deletion has two
        // links to clear on it.
        collection.faturaId = w.invoices.first();
        collection.projectId = w.project;
        w.collection = db().insert(QStringLiteral("cari_hareketleri"), collection.toMap());
        SiteReport report(QStringLiteral("Villa"), 4000, QStringLiteral("Güneşli"), {}, {});
        report.projectId = w.project;
        w.siteReport = helper().site().insertSiteReport(report);
        const qint64 book = helper().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
        CashEntry entry(book, 75, false, QStringLiteral("Nakliye"));
        entry.projectId = w.project;
        w.cashEntry = db().insert(QStringLiteral("cash_entries"), entry.toMap());
        StokHareket exit(1, 5000, StokHareketTuru::cikis, 3, QStringLiteral("Şantiyeye"));
        exit.projectId = w.project;
        w.stockExit = db().insert(QStringLiteral("stok_hareketleri"), exit.toMap());
        return w;
    }
};

TEST_F(ProjectQueriesTest, DeletingAProjectKeepsOtherAreasRowsWithoutIt)
{
    const qint64 customer = person();
    // Both worlds belong to the same customer, so a deletion that picked its rows by customer
    // instead of by project would damage the second one and show up below.
    const World gone = populate(customer);
    const World kept = populate(customer);
    const ChangeRecorder recorder;

    projects().deleteProject(gone.project);

    EXPECT_FALSE(projects().getProject(gone.project).has_value());
    const QVariantList project{gone.project};
    // A count of zero holds for deleted and for unlinked rows alike. The checks by id further down
    // tell which of the two happened.
    for (const char* table :
         {"poz_kalemleri", "proje_butce_kalemleri", "hakedisler", "faturalar", "cari_hareketleri",
          "site_reports", "cash_entries", "stok_hareketleri", "teklifler"}) {
        EXPECT_EQ(rowsWhere(QString::fromLatin1(table), QStringLiteral("projectId = ?"), project),
                  0)
            << table;
    }
    // Survey rows are looked up by their payment, since that is how they hang off the project.
    for (qint64 payment : gone.payments) {
        EXPECT_EQ(rowsWhere("metraj_girisleri", "hakedisId = ?", {payment}), 0);
    }
    // Holds for two reasons: the debts of the invoices are deleted, while the collection stays but
    // loses its faturaId.
    for (qint64 invoice : gone.invoices) {
        EXPECT_EQ(rowsWhere("cari_hareketleri", "faturaId = ?", {invoice}), 0);
    }
    // The collection, the site report, the cash entry and the stock exit stay, unlinked.
    EXPECT_EQ(rowsWhere("cari_hareketleri", "id = ? AND faturaId IS NULL AND projectId IS NULL",
                        {gone.collection}),
              1);
    EXPECT_EQ(rowsWhere("site_reports", "id = ? AND projectId IS NULL", {gone.siteReport}), 1);
    EXPECT_EQ(rowsWhere("cash_entries", "id = ? AND projectId IS NULL", {gone.cashEntry}), 1);
    EXPECT_EQ(rowsWhere("stok_hareketleri", "id = ? AND projectId IS NULL", {gone.stockExit}), 1);
    // The quote it was made from stays, without the link, and can be converted again.
    EXPECT_EQ(rowsWhere("teklifler", "id = ? AND projectId IS NULL", {gone.quote}), 1);
    EXPECT_EQ(rowsWhere("teklifler", "id = ? AND projectId = ?", {kept.quote, kept.project}), 1);

    // The other project is untouched: three debts and a collection, everything else linked.
    const QVariantList other{kept.project};
    EXPECT_EQ(rowsWhere("cari_hareketleri", "projectId = ?", other), 4);
    // The payments themselves and the survey row under each of them, two and two, as populate()
    // made them.
    EXPECT_EQ(rowsWhere("hakedisler", "projectId = ?", other), 2);
    EXPECT_EQ(projects().getMetrajGirisleriByProject(kept.project).size(), 2);
    for (const char* table : {"faturalar", "site_reports", "cash_entries", "stok_hareketleri"}) {
        EXPECT_GT(rowsWhere(QString::fromLatin1(table), "projectId = ?", other), 0) << table;
    }
    // The deletion touches many tables, yet listeners must hear of it once, not once per table or
    // step.
    EXPECT_EQ(recorder.announcements().size(), 1);

    // Reads the quote again from the table so that the conversion works on the row as the deletion
    // left it, with an empty projectId.
    Teklif quote = *db().queryOne<Teklif>(QStringLiteral("SELECT * FROM teklifler WHERE id = ?"),
                                          {gone.quote});
    const Project again = helper().trade().convertTeklifToProject(QStringLiteral("Villa 2"), quote);
    // One item again, made from the quote's single line, which shows that the deletion kept the
    // lines of the quote as well as the quote.
    EXPECT_EQ(projects().getPozKalemleriByProject(*again.id).size(), 1);
}

TEST_F(ProjectQueriesTest, AFailedProjectDeletionChangesNothing)
{
    const World w = populate(person());
    // Counted rather than written as a number: populate() stores three debts and one collection
    // here, and the total must be the same after the failure.
    const int movements = count(QStringLiteral("cari_hareketleri"));
    // The last step fails: every earlier step is taken back.
    failOn(QStringLiteral("BEFORE UPDATE ON teklifler"));
    // Clearing the link on the quote is an update of teklifler, which fires the trigger. The
    // trigger stays in place afterwards, but the checks below just read.
    EXPECT_THROW(projects().deleteProject(w.project), DatabaseError);
    EXPECT_TRUE(projects().getProject(w.project).has_value());
    EXPECT_EQ(count(QStringLiteral("faturalar")), 3);
    EXPECT_EQ(count(QStringLiteral("metraj_girisleri")), 2);
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), movements);
    // Rows that would have been unlinked, not deleted, are checked through their projectId,
    // because a plain count would not notice a lost link.
    EXPECT_EQ(rowsWhere("site_reports", "projectId = ?", {w.project}), 1);
    EXPECT_EQ(rowsWhere("stok_hareketleri", "projectId = ?", {w.project}), 1);
    EXPECT_EQ(rowsWhere("teklifler", "id = ? AND projectId = ?", {w.quote, w.project}), 1);
}

TEST_F(ProjectQueriesTest, SurveyReplacement)
{
    const qint64 project = projects().insertProject(Project(QStringLiteral("Okul"), {})).id.value();
    const qint64 a = *projects().insertPozKalemi(PozKalemi(project, 1, "Beton", "m³", 10, 100)).id;
    const qint64 b = *projects().insertPozKalemi(PozKalemi(project, 2, "Demir", "t", 2, 900)).id;
    // Empty because the project has no payment yet; the same check after the payment is stored
    // covers a payment without a survey.
    EXPECT_TRUE(projects().getMetrajGirisleriByProject(project).isEmpty());
    const qint64 payment = *projects().insertHakedis(Hakedis(project, 1000, 0)).id;
    EXPECT_TRUE(projects().getMetrajGirisleriByProject(project).isEmpty());

    const QList<MetrajGirisi> survey = {MetrajGirisi(payment, a, 4), MetrajGirisi(payment, b, 1.5)};
    projects().replaceMetrajGirisleri(payment, survey);
    const QList<MetrajGirisi> first = projects().getMetrajGirisleriByProject(project);
    // The same list a second time must replace the rows, not add to them: two entries stay two,
    // not four.
    projects().replaceMetrajGirisleri(payment, survey);
    const QList<MetrajGirisi> second = projects().getMetrajGirisleriByProject(project);
    // ASSERT ends the test here when the size is wrong, because the loop below indexes into the
    // list.
    ASSERT_EQ(second.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(second[i].pozKalemiId, survey[i].pozKalemiId);
        EXPECT_EQ(second[i].cumulativeQuantity, survey[i].cumulativeQuantity);
        EXPECT_NE(second[i].id, first[i].id);  // new rows, not the old ones again
    }

    // A failure on the second entry keeps the previous survey whole.
    failOn(QStringLiteral("BEFORE INSERT ON metraj_girisleri WHEN NEW.pozKalemiId = ") +
           QString::number(b));
    // The WHEN clause lets the row for item a through and stops the one for item b, so the failure
    // comes in the middle of the new survey. The id is written into the trigger text because
    // SQLite takes no bound parameters inside a trigger.
    EXPECT_THROW(projects().replaceMetrajGirisleri(
                     payment, {MetrajGirisi(payment, a, 9), MetrajGirisi(payment, b, 9)}),
                 DatabaseError);
    EXPECT_EQ(projects().getMetrajGirisleriByProject(project), second);
    stopFailing();

    // An empty list is a valid replacement: it clears the survey and stores nothing, without an
    // error.
    projects().replaceMetrajGirisleri(payment, {});
    EXPECT_TRUE(projects().getMetrajGirisleriByProject(project).isEmpty());
}

// Each deletion takes all of its rows or, failing on its last step, none.
TEST_F(ProjectQueriesTest, DeletionsOfAPaymentAnItemAndATemplateAreAllOrNothing)
{
    const qint64 project = projects().insertProject(Project(QStringLiteral("Okul"), {})).id.value();
    const qint64 item = *projects().insertPozKalemi(PozKalemi(project, 1, "Beton", "m³", 1, 1)).id;
    const qint64 payment = *projects().insertHakedis(Hakedis(project, 1000, 0)).id;
    const qint64 other = *projects().insertHakedis(Hakedis(project, 2000, 0)).id;
    // Two payments measure the same item. Deleting the first payment must leave the other survey
    // row alone, and deleting the item afterwards must remove that remaining row.
    projects().replaceMetrajGirisleri(payment, {MetrajGirisi(payment, item, 3)});
    projects().replaceMetrajGirisleri(other, {MetrajGirisi(other, item, 5)});
    Fatura billed(project, 100, 1000);
    billed.hakedisId = payment;
    // A raw insert, so no debt movement is made for this invoice. It must outlive its payment with
    // an empty hakedisId and its projectId unchanged.
    const qint64 invoice = db().insert(QStringLiteral("faturalar"), billed.toMap());
    const qint64 sablon =
        *projects().insertProjeSablonu(ProjeSablonu(QStringLiteral("Ev"), BusinessType::insaat)).id;
    projects().insertProjeSablonKalemi(ProjeSablonKalemi(sablon, {}, "Kum", "m³", 1, 1));
    projects().insertProjeSablonPozKalemi(ProjeSablonPozKalemi(sablon, 1, "", "Sıva", "m²", 1, 1));

    struct Case {
        const char* name;
        // The table whose row is deleted as the final step. The failure trigger is placed on it,
        // so the steps on the other tables have already run when it fires.
        QString lastTable;
        std::function<void()> deletion;
        std::function<void()> check;
    };
    // The cases share one set of rows and run in this order. The survey table goes from 2 rows to
    // 1 with the payment and to 0 with the item, so swapping those two cases would break the check
    // for the other payment's row.
    const Case cases[] = {
        {"payment", "hakedisler", [&] { projects().deleteHakedis(payment); },
         [&] {
             EXPECT_EQ(rowsWhere("metraj_girisleri", "hakedisId = ?", {payment}), 0);
             EXPECT_EQ(rowsWhere("metraj_girisleri", "hakedisId = ?", {other}), 1);
             EXPECT_EQ(rowsWhere("faturalar", "id = ? AND hakedisId IS NULL AND projectId = ?",
                                 {invoice, project}),
                       1);
         }},
        {"item", "poz_kalemleri", [&] { projects().deletePozKalemi(item); },
         [&] { EXPECT_EQ(count(QStringLiteral("metraj_girisleri")), 0); }},
        {"template", "proje_sablonlari", [&] { projects().deleteProjeSablonu(sablon); },
         [&] {
             EXPECT_EQ(count(QStringLiteral("proje_sablon_kalemleri")), 0);
             EXPECT_EQ(count(QStringLiteral("proje_sablon_poz_kalemleri")), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // lastTable must stay at the end of this list, because before.last() is read below as its
        // row count.
        const QStringList tables = {"metraj_girisleri", "faturalar", "proje_sablon_kalemleri",
                                    "proje_sablon_poz_kalemleri", c.lastTable};
        QList<int> before;
        for (const QString& table : tables)
            before.append(count(table));
        // Row counts cannot show a cleared link, so the links themselves are kept as text.
        // group_concat skips nulls: with the payment linked the text is its id, and after the link
        // is cleared it is empty.
        const QString snapshot =
            db().scalar("SELECT group_concat(hakedisId) FROM faturalar").toString();
        // First the deletion runs into the trigger and must change nothing, then the same deletion
        // runs without the trigger and must succeed on the untouched rows.
        failOn(QStringLiteral("BEFORE DELETE ON ") + c.lastTable);
        EXPECT_THROW(c.deletion(), DatabaseError);
        for (int i = 0; i < tables.size(); ++i)
            EXPECT_EQ(count(tables[i]), before[i]) << tables[i].toStdString();
        EXPECT_EQ(db().scalar("SELECT group_concat(hakedisId) FROM faturalar").toString(),
                  snapshot);
        stopFailing();

        // Created after the failed attempt, so the single announcement expected below belongs to
        // the successful deletion.
        const ChangeRecorder recorder;
        c.deletion();
        // Exactly one record goes. For the payment case that means 2 payments before and 1 after.
        EXPECT_EQ(count(c.lastTable), before.last() - 1);
        c.check();
        EXPECT_EQ(recorder.announcements().size(), 1);
    }
}

TEST_F(ProjectQueriesTest, ListsComeInTheirOrder)
{
    // Stored in an order that matches neither the names nor the statuses. The list must go by
    // status first (aktif, beklemede, tamamlandi, iptal) and then by name, so Akasya comes last
    // although its name sorts first.
    const struct {
        const char* name;
        ProjectStatus status;
    } rows[] = {{"Zeytin", ProjectStatus::aktif},
                {"Çınar", ProjectStatus::tamamlandi},
                {"Ardıç", ProjectStatus::beklemede},
                {"Badem", ProjectStatus::aktif},
                {"Akasya", ProjectStatus::iptal}};
    for (const auto& r : rows) {
        Project p(QString::fromUtf8(r.name), {});
        p.status = r.status;
        projects().insertProject(p);
    }
    QStringList names;
    for (const Project& p : projects().getProjects())
        names.append(p.name);
    EXPECT_EQ(names, (QStringList{"Badem", "Zeytin", "Ardıç", "Çınar", "Akasya"}));

    const qint64 project = *projects().getProjects().first().id;
    // Stored with order number 2 before the two items with number 1. The result must go by number,
    // and the two equal ones keep the order in which they were stored.
    const qint64 late = *projects().insertPozKalemi(PozKalemi(project, 2, "B", "", 1, 1)).id;
    const qint64 early = *projects().insertPozKalemi(PozKalemi(project, 1, "A", "", 1, 1)).id;
    const qint64 tie = *projects().insertPozKalemi(PozKalemi(project, 1, "C", "", 1, 1)).id;
    QList<qint64> ids;
    for (const PozKalemi& k : projects().getPozKalemleriByProject(project))
        ids.append(*k.id);
    EXPECT_EQ(ids, (QList<qint64>{early, tie, late}));

    // The same idea for payments: stored as 2000, 1000, 2000, they must come back as 1000 and then
    // the two of 2000 in insertion order.
    const qint64 second = *projects().insertHakedis(Hakedis(project, 2000, 1)).id;
    const qint64 first = *projects().insertHakedis(Hakedis(project, 1000, 1)).id;
    const qint64 sameDay = *projects().insertHakedis(Hakedis(project, 2000, 1)).id;
    ids.clear();
    for (const Hakedis& h : projects().getHakedislerByProject(project))
        ids.append(*h.id);
    EXPECT_EQ(ids, (QList<qint64>{first, second, sameDay}));

    const qint64 cement = *helper().stock().insertStokMalzeme(StokMalzeme("Çimento")).id;
    ProjeButceKalemi line(project, cement, "Çimento", "torba", 10, 150);
    // The returned copy replaces the local one because it carries the new id, which the update
    // needs to find its row.
    line = projects().insertProjeButceKalemi(line);
    line.miktar = 12;
    // The result is the number of rows changed, so 1 means that the line was found.
    EXPECT_EQ(projects().updateProjeButceKalemi(line), 1);
    EXPECT_EQ(projects().getProjeButceKalemleriByProject(project), QList<ProjeButceKalemi>{line});
}

TEST_F(ProjectQueriesTest, TemplatesBySectorAndByName)
{
    projects().insertProjeSablonu(ProjeSablonu(QStringLiteral("Pano"), BusinessType::teknikServis));
    projects().insertProjeSablonu(ProjeSablonu(QStringLiteral("Bina"), BusinessType::insaat));
    projects().insertProjeSablonu(
        ProjeSablonu(QStringLiteral("Arıza"), BusinessType::teknikServis));
    // Stored with another case: not the sector's name, so it reads as insaat.
    db().execute(
        QStringLiteral("INSERT INTO proje_sablonlari (ad, businessType, createdAt) "
                       "VALUES ('Cihaz', 'TeknikServis', 0)"));

    // Reduces a list of templates to their names, keeping the order of the query.
    const auto names = [](const QList<ProjeSablonu>& list) {
        QStringList result;
        for (const ProjeSablonu& s : list)
            result.append(s.ad);
        return result;
    };
    // The raw row 'Cihaz' is left out although its sector differs from the wanted one just by a
    // capital letter, so the filter compares the stored text exactly.
    EXPECT_EQ(names(projects().getProjeSablonlari(BusinessType::teknikServis)),
              (QStringList{"Arıza", "Pano"}));
    EXPECT_EQ(names(projects().getProjeSablonlari()),
              (QStringList{"Arıza", "Bina", "Cihaz", "Pano"}));
    // Index 2 is 'Cihaz' in the order checked above. The unknown sector text falls back to insaat
    // instead of failing.
    EXPECT_EQ(projects().getProjeSablonlari()[2].businessType, BusinessType::insaat);

    const qint64 sablon = *projects().getProjeSablonlari().first().id;
    // Stored with number 2 before number 1, so the expected order a, b can come from the number
    // alone and not from insertion.
    const auto b =
        projects().insertProjeSablonPozKalemi(ProjeSablonPozKalemi(sablon, 2, "", "B", "", 1, 1));
    const auto a =
        projects().insertProjeSablonPozKalemi(ProjeSablonPozKalemi(sablon, 1, "", "A", "", 1, 1));
    EXPECT_EQ(projects().getProjeSablonPozKalemleri(sablon), (QList<ProjeSablonPozKalemi>{a, b}));
    const qint64 sand = *helper().stock().insertStokMalzeme(StokMalzeme("Kum")).id;
    auto line =
        projects().insertProjeSablonKalemi(ProjeSablonKalemi(sablon, sand, "Kum", "m³", 2, 5));
    // Changes the unit cost from 5 to 6; the list read back must equal this local copy.
    line.birimMaliyet = 6;
    EXPECT_EQ(projects().updateProjeSablonKalemi(line), 1);
    EXPECT_EQ(projects().getProjeSablonKalemleri(sablon), QList<ProjeSablonKalemi>{line});
    projects().deleteProjeSablonKalemi(*line.id);
    EXPECT_TRUE(projects().getProjeSablonKalemleri(sablon).isEmpty());
}
