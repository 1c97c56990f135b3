/*
 * Checks the purchase request list from its rows to its side paths: filters, sorting, row texts,
 * deletion with undo, the supplier price comparison and the view a logged-in client gets. Tests
 * store their requests first and then call open(), which loads persons, pushes the screen and
 * waits for its loading to end. Expected orders are read from the screen's proxy, after filter and
 * sort. Tests that need unreadable persons or a client login replace `state` before open(),
 * because the screen is built on the state of that moment.
 */
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "models/project.h"
#include "models/stok_malzeme.h"
#include "models/user_role.h"
#include "screens/purchasing/purchasing_fixture.h"
#include "screens/purchasing/satin_alma_editor.h"
#include "screens/purchasing/satin_alma_karsilastirma_sheet.h"
#include "screens/purchasing/satin_alma_screen.h"
#include "screens/shell/screen_shot.h"
#include "server/orvo_server.h"
#include "support/office_login.h"
#include "utils/friendly_error.h"
#include "widgets/record_table_model.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"

namespace {

// Local midnight of a day in April 2026, in milliseconds, the form in which delivery days are
// stored.
qint64 april(int day)
{
    return QDate(2026, 4, day).startOfDay().toMSecsSinceEpoch();
}

class SatinAlmaScreenTest : public PurchasingFixture {
protected:
    // Quantity and unit are the same for each request made here. The creation time is passed in
    // because the default order depends on it, and fixed values keep that order certain.
    SatinAlmaTalebi request(const QString& name, qint64 createdAt,
                            SatinAlmaDurumu durum = SatinAlmaDurumu::talep)
    {
        SatinAlmaTalebi t(name, 10, QStringLiteral("torba"));
        t.createdAt = createdAt;
        t.durum = durum;
        return db().site().insertSatinAlmaTalebi(t);
    }
    // For requests whose optional fields the test has filled itself.
    SatinAlmaTalebi store(SatinAlmaTalebi t) { return db().site().insertSatinAlmaTalebi(t); }
    SatinAlmaScreen* open()
    {
        loadPersons();
        screen = new SatinAlmaScreen(*state);
        push(screen);
        // The list loads its rows after the screen is pushed, so reading it sooner could find it
        // empty. A timeout is recorded as a failure, but the test goes on.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !screen->isLoading(); }));
        list = findIn<QListView>(screen, "satinAlmaList");
        return screen;
    }
    QStringList shownNames() const
    {
        QStringList names;
        // Goes through the proxy, so the names come in the order and selection the user sees, not
        // as the model holds them.
        for (const SatinAlmaTalebi& t : screen->proxy()->shown()) {
            names.append(t.malzemeAdi);
        }
        return names;
    }

    SatinAlmaScreen* screen = nullptr;
    QListView* list = nullptr;
};

TEST_F(SatinAlmaScreenTest, OpenRequestsNewestFirstByDefaultAndTheOtherFilters)
{
    request(QStringLiteral("Kum"), 100);
    request(QStringLiteral("Boya"), 300, SatinAlmaDurumu::tamamlandi);
    request(QStringLiteral("Çimento"), 200, SatinAlmaDurumu::siparis);
    request(QStringLiteral("Tuğla"), 400, SatinAlmaDurumu::iptal);
    open();
    // "Boya" (300) and "Tuğla" (400) are newer but completed and cancelled, so the default filter
    // hides them. Of the open ones, 200 comes before 100.
    EXPECT_EQ(shownNames(), (QStringList{"Çimento", "Kum"}));
    EXPECT_TRUE(findIn<QPushButton>(screen, "satinAlmaFilter_acik")->isChecked());
    saveScreenShot(&window, QStringLiteral("satin_alma_list"));

    findIn<QPushButton>(screen, "satinAlmaFilter_tumu")->click();
    // With no status left out, the creation times alone decide: 400, 300, 200, 100.
    EXPECT_EQ(shownNames(), (QStringList{"Tuğla", "Boya", "Çimento", "Kum"}));
    findIn<QPushButton>(screen, "satinAlmaFilter_tamamlandi")->click();
    EXPECT_EQ(shownNames(), QStringList{"Boya"});
    findIn<QPushButton>(screen, "satinAlmaFilter_iptal")->click();
    EXPECT_EQ(shownNames(), QStringList{"Tuğla"});
}

TEST_F(SatinAlmaScreenTest, SortsByDeliveryWithUndatedLastAndByNameInTurkishOrder)
{
    SatinAlmaTalebi a(QStringLiteral("çivi"), 1, {});
    a.createdAt = 1;
    SatinAlmaTalebi b(QStringLiteral("Şap"), 1, {});
    b.createdAt = 2;
    b.expectedDeliveryDate = april(20);
    SatinAlmaTalebi c(QStringLiteral("Zift"), 1, {});
    c.createdAt = 3;
    c.expectedDeliveryDate = april(5);
    SatinAlmaTalebi d(QStringLiteral("Çivi"), 1, {});
    d.createdAt = 4;
    for (const SatinAlmaTalebi& t : {a, b, c, d}) {
        store(t);
    }
    open();
    screen->chooseSort(SatinAlmaScreen::deliveryFirst);
    // 5 April comes before 20 April. The two undated requests follow, and between them the newer
    // one leads: "Çivi" was created at 4, "çivi" at 1.
    EXPECT_EQ(shownNames(), (QStringList{"Zift", "Şap", "Çivi", "çivi"}));
    screen->chooseSort(SatinAlmaScreen::byName);
    // The Turkish alphabet: "Ç" after "C", "Ş" after "S", small letters before capitals.
    EXPECT_EQ(shownNames(), (QStringList{"çivi", "Çivi", "Şap", "Zift"}));
}

TEST_F(SatinAlmaScreenTest, ARowNamesQuantitySupplierProjectTotalAndDelivery)
{
    const qint64 demir = person(QStringLiteral("Demir A.Ş."));
    const qint64 okul = *db().projects().insertProject(Project(QStringLiteral("Okul"), {})).id;
    // The total is quantity times unit price: 2.5 × 1000.5 = 2501.25, shown as ₺2.501,25. The
    // creation times 2 and 1 put this request in row 0 and the bare one in row 1.
    SatinAlmaTalebi full(QStringLiteral("Demir"), 2.5, QStringLiteral("ton"));
    full.supplierId = demir;
    full.projectId = okul;
    full.unitPrice = 1000.5;
    full.expectedDeliveryDate = april(7);
    full.createdAt = 2;
    SatinAlmaTalebi bare(QStringLiteral("Kum"), 0, QStringLiteral("kg"));
    bare.createdAt = 1;
    store(full);
    store(bare);
    open();
    EXPECT_EQ(screen->subtitleOf(screen->proxy()->shown()[0]),
              QStringLiteral("2,5 ton · Demir A.Ş. · Okul · ₺2.501,25 · Teslim: 07 Nis 2026"));
    // With a quantity of 0 the unit "kg" is dropped as well, so nothing remains of the line.
    EXPECT_EQ(screen->subtitleOf(screen->proxy()->shown()[1]), QString());
}

// A supplier whose persons could not be read is not left out of the row as if there were none.
TEST_F(SatinAlmaScreenTest, ARowSaysWhenItsSupplierCouldNotBeRead)
{
    SatinAlmaTalebi t(QStringLiteral("Demir"), 2, QStringLiteral("ton"));
    t.supplierId = person(QStringLiteral("Demir A.Ş."));
    store(t);
    // With the table renamed, reading the persons fails, while the request still holds its
    // supplier's id. That is the difference between an unreadable supplier and none.
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    // A fresh state has no persons from an earlier load. It must be in place before open(), which
    // loads them and hands the state to the screen.
    state = std::make_unique<AppState>();
    open();
    ASSERT_TRUE(state->personsUnreadReason().has_value());
    EXPECT_EQ(screen->subtitleOf(screen->proxy()->shown()[0]),
              QStringLiteral("2 ton · Kişi okunamadı"));
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
}

TEST_F(SatinAlmaScreenTest, DeleteIsTakenBackAndTwoSelectedGoTogether)
{
    request(QStringLiteral("Kum"), 100);
    request(QStringLiteral("Çimento"), 200);
    request(QStringLiteral("Boya"), 300);
    open();
    // Row 0 is the newest request, "Boya", and the Delete key acts on the current row.
    list->setCurrentIndex(list->model()->index(0, 0));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(snack(), QStringLiteral("Talep silindi"));
    EXPECT_EQ(shownNames(), (QStringList{"Çimento", "Kum"}));
    // The button on the snack bar takes the delete back, and the row returns to its old place.
    QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
    EXPECT_EQ(shownNames(), (QStringList{"Boya", "Çimento", "Kum"}));
    // Time moves on after the undo to show that the delete does not happen late: three rows must
    // still be stored.
    timers->advance(10'000);
    EXPECT_EQ(count(QStringLiteral("satin_alma_talepleri")), 3);

    findIn<QToolButton>(screen, "enterSelectionButton")->click();
    // Rows 0 and 2 are "Boya" and "Kum", so "Çimento" between them must be the one left.
    clickCard(list, 0);
    clickCard(list, 2);
    findIn<QPushButton>(screen, "deleteSelectedButton")->click();
    EXPECT_EQ(snack(), QStringLiteral("2 talep silindi"));
    // Deleting the chosen rows also ends selection mode.
    EXPECT_FALSE(screen->selection()->isActive());
    // Once the grace period has run out, the delete must have reached the table.
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(count(QStringLiteral("satin_alma_talepleri")), 1);
    EXPECT_EQ(shownNames(), QStringList{"Çimento"});
}

TEST_F(SatinAlmaScreenTest, TheComparisonUsesEveryLoadedRequestWhateverTheFilter)
{
    const qint64 a = person(QStringLiteral("Ayık Yapı"));
    const qint64 b = person(QStringLiteral("Bora Ticaret"));
    StokMalzeme cement(QStringLiteral("Çimento"));
    const qint64 m = *db().stock().insertStokMalzeme(cement).id;
    // All four requests share one material, which is what makes their prices comparable. Only
    // supplier, price, time and status differ.
    const auto priced = [&](qint64 supplier, double price, qint64 at, SatinAlmaDurumu durum) {
        SatinAlmaTalebi t(QStringLiteral("Çimento"), 10, QStringLiteral("torba"));
        t.malzemeId = m;
        t.supplierId = supplier;
        t.unitPrice = price;
        t.createdAt = at;
        t.durum = durum;
        store(t);
    };
    // The default filter hides these two completed requests, yet the comparison has to count them.
    priced(a, 100, 1, SatinAlmaDurumu::tamamlandi);
    priced(a, 120, 2, SatinAlmaDurumu::tamamlandi);
    priced(b, 95, 3, SatinAlmaDurumu::talep);
    priced(b, 90, 4, SatinAlmaDurumu::teklif);
    open();
    QCoro::waitFor(screen->showComparison());
    auto* sheet = screen->findChild<SatinAlmaKarsilastirmaSheet*>();
    ASSERT_NE(sheet, nullptr);
    // "Son" is the price of the newest request and "Ort" the average: (95 + 90) / 2 = 92.50 for
    // one supplier and (100 + 120) / 2 = 110 for the other, with the number of requests in
    // brackets. The cheaper supplier comes first.
    EXPECT_EQ(sheet->lines(), (QStringList{"Çimento", "Bora Ticaret|Son: ₺90,00 · Ort: ₺92,50 (2)",
                                           "Ayık Yapı|Son: ₺120,00 · Ort: ₺110,00 (2)"}));
    saveScreenShot(sheet, QStringLiteral("satin_alma_karsilastirma"));
    sheet->close();
}

// Suppliers that could not be read are not shown as unknown without a word: the sheet says why.
TEST_F(SatinAlmaScreenTest, TheComparisonSaysWhenItsSuppliersCouldNotBeRead)
{
    const qint64 supplier = person(QStringLiteral("Ayık Yapı"));
    const qint64 m = *db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Çimento"))).id;
    SatinAlmaTalebi t(QStringLiteral("Çimento"), 10, QStringLiteral("torba"));
    t.malzemeId = m;
    t.supplierId = supplier;
    t.unitPrice = 100;
    store(t);
    // The program starts with persons it cannot read.
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    state = std::make_unique<AppState>();
    open();
    ASSERT_TRUE(state->error().has_value());
    // The wait ends while the sheet is still open, so the sheet can be looked up among the
    // screen's children afterwards.
    QCoro::waitFor(screen->showComparison());
    auto* sheet = screen->findChild<SatinAlmaKarsilastirmaSheet*>();
    ASSERT_NE(sheet, nullptr);
    auto* hint = sheet->findChild<QLabel*>(QStringLiteral("karsilastirmaPersonsError"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    // SQLite reports a missing table with the general code SQLITE_ERROR, so the hint must carry
    // the sentence for that code.
    EXPECT_EQ(hint->text(),
              QStringLiteral("Kişiler okunamadı: ") + databaseErrorSentence(SQLITE_ERROR));
    // Its row does not call the supplier unknown either.
    EXPECT_EQ(sheet->lines().value(1),
              QStringLiteral("Kişi okunamadı|Son: ₺100,00 · Ort: ₺100,00 (1)"));
    sheet->close();
    // A closed sheet may still be a child of the screen. Without the delete, the search below
    // could find this one instead of the new sheet.
    delete sheet;

    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
    // The same state and screen are used again: once the persons can be read, the next sheet must
    // show the name and no hint.
    loadPersons();
    QCoro::waitFor(screen->showComparison());
    sheet = screen->findChild<SatinAlmaKarsilastirmaSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("karsilastirmaPersonsError")), nullptr);
    EXPECT_EQ(sheet->lines().value(1), QStringLiteral("Ayık Yapı|Son: ₺100,00 · Ort: ₺100,00 (1)"));
    sheet->close();
}

TEST_F(SatinAlmaScreenTest, WithoutComparableRequestsTheSheetSaysSo)
{
    // This request has no material, supplier or price, so it gives the comparison nothing to work
    // with.
    request(QStringLiteral("Kum"), 100);
    open();
    QCoro::waitFor(screen->showComparison());
    auto* sheet = screen->findChild<SatinAlmaKarsilastirmaSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(
        sheet->lines().first().startsWith(QStringLiteral("Henüz karşılaştırılabilir veri yok")));
    sheet->close();
}

TEST_F(SatinAlmaScreenTest, AFilterWithoutRowsInvitesTheFirstRequestAndATapOpensTheEditor)
{
    request(QStringLiteral("Kum"), 100);
    open();
    // The one stored request is open, so the filter for cancelled requests has no rows.
    findIn<QPushButton>(screen, "satinAlmaFilter_iptal")->click();
    EXPECT_TRUE(findIn<QWidget>(screen, "satinAlmaEmpty")->isVisible());
    EXPECT_TRUE(findIn<QPushButton>(screen, "firstSatinAlmaButton")->isVisible());
    findIn<QPushButton>(screen, "satinAlmaFilter_acik")->click();
    clickCard(list, 0);
    // The cast gives null if the tap opened some other page or none.
    auto* editor = qobject_cast<SatinAlmaEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(findIn<QLineEdit>(editor, "satinAlmaName")->text(), QStringLiteral("Kum"));
}

TEST_F(SatinAlmaScreenTest, AClientReadsTheOfficesRequestsWithItsProjectNamesOnly)
{
    const qint64 okul =
        *db().projects().insertProject(Project(QStringLiteral("Okul İnşaatı"), {})).id;
    // Quantity, unit, supplier and price are left out so that the project name is the whole row
    // text.
    SatinAlmaTalebi t(QStringLiteral("Kum"), 0, {});
    t.projectId = okul;
    store(t);
    ASSERT_TRUE(logInToOffice(QStringLiteral("istemci"), UserRole::patron));
    // The state is made anew after the login, so it starts out as a client's.
    state = std::make_unique<AppState>();
    open();
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_TRUE(screen->isReadOnly());
    EXPECT_EQ(screen->subtitleOf(screen->model()->at(0)), QStringLiteral("Okul İnşaatı"));
    // The controls for adding, comparing and selecting must not exist at all; merely hidden ones
    // would still be found here.
    EXPECT_EQ(screen->findChild<QPushButton*>(QStringLiteral("satinAlma-add-fab")), nullptr);
    EXPECT_EQ(screen->findChild<QToolButton*>(QStringLiteral("satinAlmaCompareButton")), nullptr);
    EXPECT_EQ(screen->findChild<QToolButton*>(QStringLiteral("enterSelectionButton")), nullptr);
    clickCard(list, 0);
    EXPECT_EQ(stack->top(), screen);
    // The order matters: the screens on the stack are built on the state, so they go first, then
    // the state, and the server it talks to stops last. Clearing the pointer keeps later cleanup
    // from using the deleted stack.
    delete stack;
    stack = nullptr;
    state.reset();
    OrvoServer::instance().stop();
}

TEST_F(SatinAlmaScreenTest, AClientOtherThanTheOwnerSeesErisilemedi)
{
    request(QStringLiteral("Kum"), 100);
    ASSERT_TRUE(logInToOffice(QStringLiteral("istemci"), UserRole::sef));
    state = std::make_unique<AppState>();
    open();
    // The office refuses this role, and the screen shows the refusal in place of the list and its
    // filters.
    EXPECT_EQ(screen->errorText(),
              QStringLiteral("Exception: Bu bölüm sadece Patron içindir (403)"));
    EXPECT_TRUE(findIn<QWidget>(screen, "satinAlmaError")->isVisible());
    EXPECT_FALSE(findIn<QWidget>(screen, "satinAlmaFilter_acik")->isVisible());
    delete stack;
    stack = nullptr;
    state.reset();
    OrvoServer::instance().stop();
}

}  // namespace
