/*
 * Drives progress payments, the items they measure and the project templates through their
 * operations, and checks amounts and stored rows. A survey goes in order: read the project's
 * payments and items, derive a baseline of previous and already billed quantities, then store the
 * payment with the newly typed cumulative quantities, from which its amount is computed. Tests of
 * all-or-nothing writes plant a trigger that fails partway and count the rows left. The template
 * fixture extends the payment fixture and reuses its project and item helpers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/task_result.h"
#include "models/user_role.h"
#include "operations/client_records.h"
#include "operations/hakedis_operations.h"
#include "operations/operations_fixture.h"
#include "operations/proje_sablon_operations.h"
#include "services/undo_service.h"

namespace {

// Projects and items are inserted directly as groundwork, while the payments under test go through
// the operations.
class HakedisOperationsTest : public OperationsFixture {
protected:
    void TearDown() override
    {
        // Pending deletions are held behind static calls and not in this fixture, so one left over
        // could hide rows from a later test.
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        OperationsFixture::TearDown();
    }
    qint64 project(const QString& name = QStringLiteral("Okul"))
    {
        return *db().projects().insertProject(Project(name, std::nullopt)).id;
    }
    // Skips savePozKalemi, so nothing is trimmed or checked. The last numbers are quantity, then
    // unit price.
    PozKalemi item(qint64 projectId, qint64 sira, double quantity, double price,
                   const QString& description = QStringLiteral("Sıva"))
    {
        return db().projects().insertPozKalemi(
            PozKalemi(projectId, sira, description, QStringLiteral("m²"), quantity, price));
    }
    // A survey payment dated `date` with the typed quantities.
    Hakedis survey(qint64 projectId, qint64 date, const CumulativeMap& typed)
    {
        // Payments and items are read again on each call, so a survey builds on those stored
        // before it. The payment is handed over with amount 0 and comes back with the computed
        // one.
        const QList<Hakedis> shown = db().projects().getHakedislerByProject(projectId);
        const QList<PozKalemi> items = db().projects().getPozKalemleriByProject(projectId);
        const auto baseline = valueOf(HakedisOperations::metrajBaseline(projectId, shown));
        return valueOf(HakedisOperations::addMetrajHakedis(Hakedis(projectId, date, 0), items,
                                                           baseline, typed));
    }
    // Reads what the payment stored for each item, in the order of itemIds; expected lists must
    // use the same order.
    QList<double> snapshotOf(const Hakedis& payment, const QList<qint64>& itemIds)
    {
        QList<double> quantities;
        for (qint64 id : itemIds) {
            quantities.append(db().database()
                                  .scalar(QStringLiteral("SELECT cumulativeQuantity FROM "
                                                         "metraj_girisleri WHERE hakedisId = ? "
                                                         "AND pozKalemiId = ?"),
                                          {*payment.id, id})
                                  .toDouble());
        }
        return quantities;
    }
};

TEST_F(HakedisOperationsTest, ASurveyStoresEveryItemAndNeverBillsWorkTwice)
{
    const qint64 p = project();
    const qint64 a = *item(p, 0, 200, 100).id;
    const qint64 b = *item(p, 1, 100, 50).id;
    // Sets the starting point: 10 of a and 4 of b are billed.
    survey(p, 1000, {{a, 10}, {b, 4}});

    // Item a rises from 10 to 15, which pays 5 × 100 = 500. Item b falls from 4 to 3 and pays
    // nothing; it is not deducted as -50.
    const Hakedis second = survey(p, 2000, {{a, 15}, {b, 3}});
    EXPECT_DOUBLE_EQ(second.amount, 500);
    // The snapshot keeps the lowered 3 as typed, although 4 stays the billed mark. The two numbers
    // are tracked apart, and the next survey depends on that.
    EXPECT_EQ(snapshotOf(second, {a, b}), (QList<double>{15, 3}));

    // Item b was lowered to 3 after 4 had been billed: raising it to 6 pays 2, not 3.
    const Hakedis third = survey(p, 3000, {{b, 6}});
    EXPECT_DOUBLE_EQ(third.amount, 100);
    // The blank item keeps its previous quantity in the snapshot.
    EXPECT_EQ(snapshotOf(third, {a, b}), (QList<double>{15, 6}));

    // Nothing changed: refused, nothing stored.
    EXPECT_FALSE(failureOf(HakedisOperations::addMetrajHakedis(
                               Hakedis(p, 4000, 0), db().projects().getPozKalemleriByProject(p),
                               valueOf(HakedisOperations::metrajBaseline(
                                   p, db().projects().getHakedislerByProject(p))),
                               {}))
                     .isEmpty());
    // The refused call added no payment. Three payments with two items each make 6 survey rows,
    // because the third also stored item a, which was left blank.
    EXPECT_EQ(count(QStringLiteral("hakedisler")), 3);
    EXPECT_EQ(count(QStringLiteral("metraj_girisleri")), 6);
}

TEST_F(HakedisOperationsTest, APaymentPutBackAtTheEndStillCountsAtItsDate)
{
    const qint64 p = project();
    const qint64 a = *item(p, 0, 100, 10).id;
    // The payments are dated 1000 and 2000, and the list passed below holds them in the opposite
    // order.
    const Hakedis p1 = survey(p, 1000, {{a, 10}});
    const Hakedis p2 = survey(p, 2000, {{a, 15}});
    // "Geri Al" puts P1 back at the end of the page's list.
    const auto baseline = valueOf(HakedisOperations::metrajBaseline(p, {p2, p1}));
    // The previous quantity comes from the latest date, 15, and not from the last list element,
    // which would give 10.
    EXPECT_EQ(baseline.previous.value(a), 15);
    // Typing 15 again when 15 is billed pays 0, so the changed list order does not bill work a
    // second time.
    EXPECT_EQ(HakedisMetrajService::computeAmountKurus(
                  {{a, 15}}, db().projects().getPozKalemleriByProject(p), baseline.billed),
              0);
}

TEST_F(HakedisOperationsTest, ManualPaymentsBeforeTheFirstItemLeaveTheWholeQuantityToPay)
{
    const qint64 p = project();
    // A payment typed by hand has an amount but no quantities, and here the project does not have
    // an item yet.
    valueOf(HakedisOperations::addHakedis(Hakedis(p, 1000, 750, QStringLiteral("  avans  "))));
    EXPECT_EQ(db().projects().getHakedislerByProject(p).first().note, QStringLiteral("avans"));
    const qint64 a = *item(p, 0, 100, 10).id;
    // The 750 paid by hand is not set off against the work: 30 × 10 = 300 is due in full.
    EXPECT_DOUBLE_EQ(survey(p, 2000, {{a, 30}}).amount, 300);
    // By hand, an amount of 0 is refused; a survey passes 0 as well, but there the amount is
    // computed.
    EXPECT_EQ(failureOf(HakedisOperations::addHakedis(Hakedis(p, 1000, 0))),
              QStringLiteral("Geçerli bir tutar girin"));
}

TEST_F(HakedisOperationsTest, APaymentAndItsSurveyAreStoredTogetherOrNotAtAll)
{
    const qint64 p = project();
    const qint64 a = *item(p, 0, 100, 10).id;
    const qint64 b = *item(p, 1, 100, 10).id;
    // The WHEN clause limits the failure to item b, so whatever was written before b's row has to
    // be undone. The id is joined into the text because SQLite allows no bound parameters inside a
    // trigger.
    db().database().executeScript(
        QStringLiteral(
            "CREATE TRIGGER fail BEFORE INSERT ON metraj_girisleri WHEN NEW.pozKalemiId = ") +
        QString::number(b) + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    // The empty baseline stands for a project where nothing has been billed.
    EXPECT_FALSE(failureOf(HakedisOperations::addMetrajHakedis(
                               Hakedis(p, 1000, 0), db().projects().getPozKalemleriByProject(p), {},
                               {{a, 5}, {b, 5}}))
                     .isEmpty());
    EXPECT_EQ(count(QStringLiteral("hakedisler")), 0);
    EXPECT_EQ(count(QStringLiteral("metraj_girisleri")), 0);
}

TEST_F(HakedisOperationsTest, ThePozListLeavesOutPendingDeletions)
{
    const qint64 p = project();
    const qint64 a = *item(p, 0, 200, 15).id;
    const qint64 b = *item(p, 1, 10, 1).id;
    const Hakedis first = survey(p, 1000, {{a, 50}});
    survey(p, 2000, {{a, 80}});
    // The callbacks are empty, so no row is deleted: the item and the payment stay in the database
    // and are merely marked as pending.
    UndoService::scheduleDelete(HakedisOperations::pozKalemiKey(b), [] {});
    // Relies on the repository listing the payment dated 2000 last.
    const Hakedis latest = db().projects().getHakedislerByProject(p).last();
    UndoService::scheduleDelete(HakedisOperations::hakedisKey(*latest.id), [] {});

    const HakedisOperations::PozListesi list = valueOf(HakedisOperations::pozListesi(p));
    // Item b is still stored but its deletion is pending, so a alone is listed.
    ASSERT_EQ(list.items.size(), 1);
    EXPECT_EQ(list.items.first().id, a);
    // With the second payment pending, the quantity falls back from its 80 to the 50 of the first.
    EXPECT_EQ(list.cumulative.value(a), 50);
    EXPECT_TRUE(first.id.has_value());
}

TEST_F(HakedisOperationsTest, AnItemNeedsADescriptionAQuantityAndAPrice)
{
    const qint64 p = project();
    struct Case {
        const char* name;
        PozKalemi item;
        const char* failure;
    };
    // Each case has a single thing wrong, so the message shows which check refused it. A
    // description of two spaces counts as empty.
    const Case cases[] = {
        {"noDescription", PozKalemi(p, 0, QStringLiteral("  "), {}, 1, 1), "Açıklama girin"},
        {"noQuantity", PozKalemi(p, 0, QStringLiteral("Sıva"), {}, 0, 1),
         "Geçerli bir miktar girin"},
        {"noPrice", PozKalemi(p, 0, QStringLiteral("Sıva"), {}, 1, 0), "Geçerli bir fiyat girin"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureOf(HakedisOperations::savePozKalemi(c.item)), QString::fromUtf8(c.failure))
            << c.name;
    }
    // None of the refused items was stored; the valid one below is then saved with its code,
    // description and unit trimmed.
    EXPECT_EQ(count(QStringLiteral("poz_kalemleri")), 0);
    const PozKalemi stored = valueOf(HakedisOperations::savePozKalemi(
        PozKalemi(p, 0, QStringLiteral(" Sıva "), QStringLiteral(" m² "), 2.5, 10,
                  QStringLiteral(" KL 255 "))));
    EXPECT_EQ(stored.kod, QStringLiteral("KL 255"));
    EXPECT_EQ(stored.description, QStringLiteral("Sıva"));
    EXPECT_EQ(stored.unit, QStringLiteral("m²"));
}

// Templates.
class ProjeSablonOperationsTest : public HakedisOperationsTest {
protected:
    // Saved through the operation, so a test that needs a template before becoming a client or
    // planting a trigger can make it up front.
    qint64 sablon(const QString& ad, BusinessType sector)
    {
        return *valueOf(ProjeSablonOperations::saveSablon(ProjeSablonu(ad, sector))).id;
    }
    // Joins description and number into strings such as "old0", so one comparison covers both the
    // order and the numbering.
    QStringList pozOrder(qint64 projectId)
    {
        QStringList shown;
        for (const PozKalemi& k : db().projects().getPozKalemleriByProject(projectId)) {
            shown.append(k.description + QString::number(k.sira));
        }
        return shown;
    }
};

TEST_F(ProjeSablonOperationsTest, ApplyingCopiesEveryLineAndTwiceDoublesThem)
{
    const qint64 s = sablon(QStringLiteral("Villa"), BusinessType::insaat);
    // The template gets one material line and two poz lines, numbered 0 and 1. The project below
    // already has items 0, 1 and 2, so the numbers collide.
    valueOf(ProjeSablonOperations::saveKalem(ProjeSablonKalemi(
        s, std::nullopt, QStringLiteral("Çimento"), QStringLiteral("torba"), 3, 100)));
    valueOf(ProjeSablonOperations::savePozKalemi(ProjeSablonPozKalemi(
        s, 0, QStringLiteral("KL"), QStringLiteral("copy"), QStringLiteral("m²"), 10, 5)));
    valueOf(ProjeSablonOperations::savePozKalemi(
        ProjeSablonPozKalemi(s, 1, {}, QStringLiteral("copy"), QStringLiteral("m²"), 10, 5)));
    const qint64 p = project();
    item(p, 0, 1, 1, QStringLiteral("old"));
    item(p, 1, 1, 1, QStringLiteral("old"));
    item(p, 2, 1, 1, QStringLiteral("old"));

    // The result counts both kinds of line: 1 material + 2 poz = 3.
    EXPECT_EQ(valueOf(ProjeSablonOperations::applyToProject(s, p)), 3);
    // Equal numbers keep the older item first.
    EXPECT_EQ(pozOrder(p), (QStringList{"old0", "copy0", "old1", "copy1", "old2"}));
    // Applying again is not recognised as a repeat. The budget lines go from 1 to 2 and the items
    // to 3 old + 2 × 2 copied = 7.
    valueOf(ProjeSablonOperations::applyToProject(s, p));
    EXPECT_EQ(db().projects().getProjeButceKalemleriByProject(p).size(), 2);
    EXPECT_EQ(db().projects().getPozKalemleriByProject(p).size(), 7);
    const ProjeButceKalemi copied = db().projects().getProjeButceKalemleriByProject(p).first();
    EXPECT_EQ(copied.description, QStringLiteral("Çimento"));
    // Quantity and unit cost are copied as they are: 3 × 100 = 300.
    EXPECT_DOUBLE_EQ(copied.miktar * copied.birimMaliyet, 300);
}

TEST_F(ProjeSablonOperationsTest, AFailureMidwayCopiesNothingInEitherDirection)
{
    const qint64 s = sablon(QStringLiteral("Villa"), BusinessType::insaat);
    valueOf(ProjeSablonOperations::saveKalem(ProjeSablonKalemi(
        s, std::nullopt, QStringLiteral("Çimento"), QStringLiteral("torba"), 3, 100)));
    // The template must be complete before the triggers exist, since one of them blocks this very
    // table.
    valueOf(ProjeSablonOperations::savePozKalemi(
        ProjeSablonPozKalemi(s, 0, {}, QStringLiteral("Sıva"), QStringLiteral("m²"), 10, 5)));
    const qint64 p = project();
    // Both triggers hit the poz tables while the material tables stay writable. A half-finished
    // copy would therefore show up as a material line without its items, in either direction.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail_poz BEFORE INSERT ON poz_kalemleri "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"
                       "CREATE TRIGGER fail_sablon_poz BEFORE INSERT ON proje_sablon_poz_kalemleri "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));

    EXPECT_FALSE(failureOf(ProjeSablonOperations::applyToProject(s, p)).isEmpty());
    // The template's material line must not remain in the project once its poz line has failed.
    EXPECT_EQ(count(QStringLiteral("proje_butce_kalemleri")), 0);

    // The other direction: a project's lines become a template, and the failure comes from the
    // second trigger.
    const QList<ProjeButceKalemi> lines = {
        ProjeButceKalemi(p, std::nullopt, QStringLiteral("Tuğla"), QStringLiteral("adet"), 10, 2)};
    const QList<PozKalemi> items = {
        PozKalemi(p, 0, QStringLiteral("Sıva"), QStringLiteral("m²"), 1, 1)};
    EXPECT_FALSE(failureOf(ProjeSablonOperations::saveProjectAsSablon(
                               QStringLiteral("Yeni"), BusinessType::asansor, lines, items))
                     .isEmpty());
    // What remains is the "Villa" template and its one material line, both stored before the
    // triggers.
    EXPECT_EQ(count(QStringLiteral("proje_sablonlari")), 1);
    EXPECT_EQ(count(QStringLiteral("proje_sablon_kalemleri")), 1);
}

TEST_F(ProjeSablonOperationsTest, AProjectSavedAsATemplateKeepsItsLinesAndTheListSumsThem)
{
    const qint64 p = project();
    // Their total is 3 × 100 + 2 × 50 = 400, expected below as 40000 kuruş. The second line has no
    // unit, which does not prevent saving.
    const QList<ProjeButceKalemi> lines = {
        ProjeButceKalemi(p, std::nullopt, QStringLiteral("Tuğla"), QStringLiteral("adet"), 3, 100),
        ProjeButceKalemi(p, std::nullopt, QStringLiteral("Harç"), {}, 2, 50)};
    const QList<PozKalemi> items = {
        PozKalemi(p, 4, QStringLiteral("Sıva"), QStringLiteral("m²"), 1, 1, QStringLiteral("KL"))};
    const ProjeSablonu made = valueOf(ProjeSablonOperations::saveProjectAsSablon(
        QStringLiteral(" Asansör bakımı "), BusinessType::asansor, lines, items));
    EXPECT_EQ(made.ad, QStringLiteral("Asansör bakımı"));
    const QList<ProjeSablonPozKalemi> pozlar = db().projects().getProjeSablonPozKalemleri(*made.id);
    ASSERT_EQ(pozlar.size(), 1);
    // The number 4 is kept; items are not renumbered from 0 when they become template lines.
    EXPECT_EQ(pozlar.first().sira, 4);
    EXPECT_EQ(pozlar.first().kod, QStringLiteral("KL"));
    // A template of another sector gives the filter below something to leave out.
    sablon(QStringLiteral("Başka"), BusinessType::insaat);

    const QList<ProjeSablonOperations::Ozet> asansor =
        valueOf(ProjeSablonOperations::ozetler(BusinessType::asansor));
    ASSERT_EQ(asansor.size(), 1);
    // Two material lines are counted; the poz line is not among them and adds nothing to the sum.
    EXPECT_EQ(asansor.first().malzemeSayisi, 2);
    EXPECT_EQ(asansor.first().toplamKurus, 40000);
    // Without a sector, both templates are listed.
    EXPECT_EQ(valueOf(ProjeSablonOperations::ozetler(std::nullopt)).size(), 2);
    // With neither materials nor items there is nothing to make a template of, so the save is
    // refused.
    EXPECT_EQ(failureOf(ProjeSablonOperations::saveProjectAsSablon(QStringLiteral("Boş"),
                                                                   BusinessType::insaat, {}, {})),
              QStringLiteral("Önce en az bir malzeme ya da poz kalemi ekleyin."));
}

// On a client the project is the office's: none of its writes lands here; the templates,
// this machine's own, still change.
TEST_F(ProjeSablonOperationsTest, AClientWritesNoneOfAProjectsPaymentsItemsOrCopies)
{
    // Project, template and item are made while the machine still works alone; the template copy
    // would be refused later for being a client, not for lacking data.
    const qint64 p = project();
    const qint64 s = sablon(QStringLiteral("Villa"), BusinessType::insaat);
    valueOf(ProjeSablonOperations::saveKalem(ProjeSablonKalemi(
        s, std::nullopt, QStringLiteral("Çimento"), QStringLiteral("torba"), 3, 100)));
    const PozKalemi existing = item(p, 0, 10, 10);
    becomeClient(UserRole::patron);

    // The call is wrapped in a function so that it runs in the loop below, after the machine has
    // become a client, and its failure can be reported by name.
    struct Write {
        const char* name;
        std::function<QString()> run;
    };
    const QList<Write> writes = {
        {"manual", [&] { return failureOf(HakedisOperations::addHakedis(Hakedis(p, 1, 10))); }},
        {"survey",
         [&] {
             // Nothing is typed, which alone would be refused; getting the client sentence shows
             // that this check comes first.
             return failureOf(
                 HakedisOperations::addMetrajHakedis(Hakedis(p, 1, 0), {existing}, {}, {}));
         }},
        {"item",
         [&] {
             return failureOf(HakedisOperations::savePozKalemi(
                 PozKalemi(p, 1, QStringLiteral("Boya"), {}, 1, 1)));
         }},
        {"apply", [&] { return failureOf(ProjeSablonOperations::applyToProject(s, p)); }},
        {"saveAs",
         [&] {
             // This one writes a template, yet it is refused too because its content comes from a
             // project. Saving a plain template further down is allowed.
             return failureOf(ProjeSablonOperations::saveProjectAsSablon(
                 QStringLiteral("X"), BusinessType::insaat, {}, {existing}));
         }},
    };
    for (const Write& write : writes) {
        EXPECT_EQ(write.run(), ClientRecords::kRefusal) << write.name;
    }
    // The single item and the single template are those made before the switch, so none of the
    // five calls left a row.
    EXPECT_EQ(count(QStringLiteral("hakedisler")), 0);
    EXPECT_EQ(count(QStringLiteral("poz_kalemleri")), 1);
    EXPECT_EQ(count(QStringLiteral("proje_butce_kalemleri")), 0);
    EXPECT_EQ(count(QStringLiteral("proje_sablonlari")), 1);
    valueOf(ProjeSablonOperations::saveSablon(
        ProjeSablonu(QStringLiteral("Yerel"), BusinessType::asansor)));
    EXPECT_EQ(count(QStringLiteral("proje_sablonlari")), 2);
}

}  // namespace
