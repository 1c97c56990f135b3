/*
 * Checks the current-account list from its wording to its exits: balance texts and dots, sorting,
 * the role and open-only filters, the empty and failure pages, the CSV export, and the side panel
 * against the full account page. Apart from the wording table, a test stores persons and
 * movements, opens the list through the fixture and compares the rows shown. A balance is debts
 * minus payments, so a negative one means too much was paid. Reads, retries and exports finish
 * later than the click that starts them, which is why their results are waited for.
 */
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QToolButton>

#include <gtest/gtest.h>

#include "operations/cari_operations.h"
#include "screens/cari/cari_balance_words.h"
#include "screens/cari/cari_colors.h"
#include "screens/cari/cari_quick_view.h"
#include "screens/cari/cari_screen.h"
#include "screens/cari/cari_yaslandirma_screen.h"
#include "screens/cari/cari_list_fixture.h"
#include "screens/cari/data_import_screen.h"
#include "support/save_dialog_answer.h"
#include "widgets/empty_state.h"
#include "utils/work_pool.h"

namespace {

// One balance and the words it must give. The sign means the same for both roles: positive is
// still owed, negative is overpaid; the role decides who owes whom.
struct WordsCase {
    const char* role;
    double balance;
    const char* row;
    const char* panel;
    // An invalid colour, as `QColor()` makes it, stands for no dot.
    QColor dot;
};

TEST(CariBalanceWordsTest, EachStateHasItsRowWordsPanelWordsAndDot)
{
    // The small values mark where "closed" ends: 0.0005 and -0.0009 count as closed, while 0.001
    // is already open, although its amount prints as ₺0,00.
    const WordsCase cases[] = {
        {"musteri", 0.0005, "Bakiye: kapalı", "Bakiye kapalı", QColor()},
        {"musteri", -0.0009, "Bakiye: kapalı", "Bakiye kapalı", QColor()},
        {"musteri", 500, "Alacak: ₺500,00", "Alacağınız: ₺500,00", CariColors::kDebt},
        {"musteri", -50, "Fazla tahsilat: ₺50,00", "Fazla tahsilat: ₺50,00", CariColors::kPayment},
        {"tedarikci", 1234.5, "Borç: ₺1.234,50", "Borcunuz: ₺1.234,50", CariColors::kDebt},
        {"tedarikci", -120, "Fazla ödeme: ₺120,00", "Fazla ödeme: ₺120,00", CariColors::kPayment},
        {"tedarikci", 0.001, "Borç: ₺0,00", "Borcunuz: ₺0,00", CariColors::kDebt},
    };
    for (const WordsCase& c : cases) {
        const QString role = QString::fromLatin1(c.role);
        // The role keys are plain ASCII, but the expected words hold Turkish letters and the lira
        // sign, hence UTF-8.
        EXPECT_EQ(CariBalanceWords::rowText(role, c.balance), QString::fromUtf8(c.row)) << c.row;
        EXPECT_EQ(CariBalanceWords::panelText(role, c.balance), QString::fromUtf8(c.panel));
        EXPECT_EQ(CariBalanceWords::dotColor(c.balance), c.dot) << c.row;
    }
}

class CariListScreenTest : public CariListFixture {};

TEST_F(CariListScreenTest, AClosedCustomerHasNoDotAndTheOpenOnlySwitchHidesIt)
{
    const Employee closed = person(QStringLiteral("Ahu Ticaret"), QStringLiteral("musteri"));
    // Counted in kuruş this debt is 100,00, so the payment of 100 closes the account exactly.
    move(closed, CariHareketTuru::borc, 100.0005);
    move(closed, CariHareketTuru::odeme, 100);
    const Employee supplier = person(QStringLiteral("Bora Ltd"), QStringLiteral("tedarikci"));
    // A payment with no debt before it: 0 - 120 = -120, an overpaid supplier.
    move(supplier, CariHareketTuru::odeme, 120);
    CariListScreen* screen = openList();

    // The default order goes by the size of the balance without its sign: 120 stands before 0,
    // though -120 is the smaller number.
    EXPECT_EQ(shownRows(screen),
              (QStringList{QStringLiteral("Bora Ltd | Tedarikçi · Fazla ödeme: ₺120,00"),
                           QStringLiteral("Ahu Ticaret | Müşteri · Bakiye: kapalı")}));
    EXPECT_EQ(screen->proxy()->index(0, 0).data(CariListModel::DotRole).value<QColor>(),
              CariColors::kPayment);
    // The invalid colour is how the model says that a row has no dot.
    EXPECT_FALSE(
        screen->proxy()->index(1, 0).data(CariListModel::DotRole).value<QColor>().isValid());

    findIn<QPushButton>(screen, "cariOpenOnlyChip")->click();
    EXPECT_EQ(shownRows(screen),
              QStringList{QStringLiteral("Bora Ltd | Tedarikçi · Fazla ödeme: ₺120,00")});
}

TEST_F(CariListScreenTest, EqualBalancesAreOrderedByNameAndNamesByTheTurkishAlphabet)
{
    const Employee zeki = person(QStringLiteral("Zeki Yapı"), QStringLiteral("musteri"));
    move(zeki, CariHareketTuru::borc, 500);
    const Employee ahmet = person(QStringLiteral("Ahmet Nakliyat"), QStringLiteral("tedarikci"));
    // The same size as Zeki's balance with the opposite sign, which makes the two a tie.
    move(ahmet, CariHareketTuru::odeme, 500);
    const Employee sahin = person(QStringLiteral("Şahin Boya"), QStringLiteral("musteri"));
    move(sahin, CariHareketTuru::borc, 20);
    person(QStringLiteral("Cem Usta"), QStringLiteral("musteri"));
    // Workers and others never show, whatever their accounts hold.
    move(person(QStringLiteral("Ali İşçi"), QStringLiteral("calisan")), CariHareketTuru::borc, 900);
    // With 900 and 800, these two would head the list if their roles were let in.
    move(person(QStringLiteral("Diğer Kişi"), QStringLiteral("diger")), CariHareketTuru::borc, 800);
    CariListScreen* screen = openList();

    // Reads the proxy anew at each call, so one lambda serves after every sort and filter.
    auto names = [screen] {
        QStringList names;
        for (const Employee& shown : screen->proxy()->shown()) {
            names.append(shown.fullName);
        }
        return names;
    };
    // The tie at 500 goes to Ahmet by name, then come 20 and 0.
    EXPECT_EQ(names(), (QStringList{"Ahmet Nakliyat", "Zeki Yapı", "Şahin Boya", "Cem Usta"}));
    screen->chooseSort(CariListProxy::byNameAscending);
    // By character code Ş would fall behind Z; in the Turkish alphabet it stands between S and T.
    EXPECT_EQ(names(), (QStringList{"Ahmet Nakliyat", "Cem Usta", "Şahin Boya", "Zeki Yapı"}));
    screen->chooseSort(CariListProxy::byNameDescending);
    EXPECT_EQ(names(), (QStringList{"Zeki Yapı", "Şahin Boya", "Cem Usta", "Ahmet Nakliyat"}));

    findIn<QPushButton>(screen, "cariRoleChip_musteri")->click();
    // The role chip leaves the chosen sort alone: still descending, only the supplier Ahmet is
    // gone.
    EXPECT_EQ(names(), (QStringList{"Zeki Yapı", "Şahin Boya", "Cem Usta"}));
}

TEST_F(CariListScreenTest, NamesAreListedInTheTurkishAlphabetsOrder)
{
    // Stored in an order of their own; small letters, dotted and dotless I among them.
    const QStringList turkish = {"ahmet Usta", "Cem",   "Çağlar", "Işık", "İsmail", "Ozan",
                                 "Ömer",       "Sinan", "Şule",   "umut", "Ümit",   "Zeynep"};
    // Each index from 0 to 11 comes once, in a mixed order, so neither the insertion order nor the
    // ids can give the expected list by chance.
    for (const int i : {11, 2, 6, 8, 10, 4, 0, 9, 1, 3, 5, 7}) {
        // Roles alternate along the alphabet, so a list grouped by role would fail as well.
        person(turkish.at(i), i % 2 == 0 ? QStringLiteral("musteri") : QStringLiteral("tedarikci"));
    }
    CariListScreen* screen = openList();
    screen->chooseSort(CariListProxy::byNameAscending);
    QStringList names;
    for (const Employee& shown : screen->proxy()->shown()) {
        names.append(shown.fullName);
    }
    EXPECT_EQ(names, turkish);
    // All balances equal (closed): the default order goes by name too.
    screen->chooseSort(0);
    EXPECT_EQ(screen->proxy()->shown().first().fullName, QStringLiteral("ahmet Usta"));
    EXPECT_EQ(screen->proxy()->shown().last().fullName, QStringLiteral("Zeynep"));
}

TEST_F(CariListScreenTest, BalancesThatReadAlikeAreOrderedByName)
{
    // Both read "₺300,30"; one is summed from two debts and differs in the last bit.
    move(person(QStringLiteral("Zeki Yapı"), QStringLiteral("musteri")), CariHareketTuru::borc,
         300.3);
    // Stored after Zeki, so the insertion order cannot give the expected result.
    const Employee ayse = person(QStringLiteral("Ayşe Ticaret"), QStringLiteral("musteri"));
    move(ayse, CariHareketTuru::borc, 100.1);
    move(ayse, CariHareketTuru::borc, 200.2);
    CariListScreen* screen = openList();

    // Compared as raw doubles the two balances would differ and the name would never be asked; as
    // equal amounts they go by name, Ayşe first.
    EXPECT_EQ(shownRows(screen),
              (QStringList{QStringLiteral("Ayşe Ticaret | Müşteri · Alacak: ₺300,30"),
                           QStringLiteral("Zeki Yapı | Müşteri · Alacak: ₺300,30")}));
}

TEST_F(CariListScreenTest, NoOpenSupplierShowsTheEmptyState)
{
    move(person(QStringLiteral("Zeki Yapı"), QStringLiteral("musteri")), CariHareketTuru::borc,
         500);
    // No movements, so this supplier's account is closed.
    person(QStringLiteral("Bora Ltd"), QStringLiteral("tedarikci"));
    CariListScreen* screen = openList();
    auto* empty = findIn<EmptyState>(screen, "cariListEmpty");
    EXPECT_FALSE(empty->isVisible());

    findIn<QPushButton>(screen, "cariRoleChip_tedarikci")->click();
    // The role chip alone still leaves Bora, whose closed account is allowed while the open-only
    // switch is off.
    EXPECT_FALSE(empty->isVisible());
    findIn<QPushButton>(screen, "cariOpenOnlyChip")->click();
    // The two filters work together: Zeki is open but a customer, Bora is a supplier but closed,
    // so no row passes both.
    EXPECT_TRUE(empty->isVisible());
    QStringList texts;
    for (const QLabel* label : empty->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Kayıt yok")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Kişiler sekmesinden müşteri/tedarikçi ekleyip cari hesap açabilirsin.")));
}

// The persons' failure page is no dead end: "Tekrar Dene" reads the persons and the balances
// again, and the account read meanwhile takes its place.
TEST_F(CariListScreenTest, PersonsThatCannotBeReadAreTriedAgainFromTheirFailurePage)
{
    // Stored before the table is taken away, since `startWithoutPersons()` waits until a person
    // has been read.
    person(QStringLiteral("Zeki Yapı"), QStringLiteral("musteri"));
    startWithoutPersons();
    // The list stops loading after a failed read too, so the fixture's wait still ends.
    CariListScreen* screen = openList();
    ASSERT_TRUE(state->error().has_value());
    auto* failure = findIn<EmptyState>(screen, "cariListError");
    ASSERT_NE(failure, nullptr);
    auto* retry = failure->findChild<QPushButton*>(QStringLiteral("cariListErrorRetry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisible());
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));

    // Still failing: the failure comes back, with its way on.
    const QPointer<EmptyState> first(failure);
    retry->click();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* again = screen->findChild<EmptyState*>(QStringLiteral("cariListError"));
        // The old page must be gone, a new one visible and the state at rest, since its error is
        // read right after.
        return !first && again && again->isVisible() && !state->isLoading();
    }));
    EXPECT_TRUE(state->error().has_value());
    EXPECT_FALSE(findIn<EmptyState>(screen, "cariListEmpty")->isVisible());

    db().database().executeScript(QStringLiteral("ALTER TABLE away RENAME TO employees"));
    // The button is looked up again, because the earlier one belonged to the failure page that was
    // replaced.
    findIn<QPushButton>(screen, "cariListErrorRetry")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownRows(screen).size() == 1; }));
    // Waited for separately, as the rows may appear before the failure page is removed.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return screen->findChild<EmptyState*>(QStringLiteral("cariListError")) == nullptr;
    }));
    EXPECT_FALSE(state->error().has_value());
}

TEST_F(CariListScreenTest, PersonsThatCannotBeReadSayWhyInsteadOfAnEmptyList)
{
    // Taken away before the list's first load. No person is stored here, so an empty list would be
    // the tempting but wrong answer.
    db().database().executeScript(QStringLiteral("ALTER TABLE employees RENAME TO away"));
    CariListScreen* screen = openList();
    ASSERT_TRUE(state->error().has_value());
    auto* failure = findIn<EmptyState>(screen, "cariListError");
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_FALSE(findIn<EmptyState>(screen, "cariListEmpty")->isVisible());
    QStringList texts;
    for (const QLabel* label : failure->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    // The reason held by the state must appear word for word as the text of one label.
    EXPECT_TRUE(texts.contains(*state->error())) << texts.join('|').toStdString();

    // Read again, the persons take the failure's place.
    db().database().executeScript(QStringLiteral("ALTER TABLE away RENAME TO employees"));
    person(QStringLiteral("Zeki Yapı"), QStringLiteral("musteri"));
    // The state is loaded directly, without the retry button: the open list has to follow the
    // state by itself.
    QCoro::waitFor(state->load());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownRows(screen).size() == 1; }));
    EXPECT_EQ(screen->findChild<EmptyState*>(QStringLiteral("cariListError")), nullptr);
}

TEST_F(CariListScreenTest, TheCsvHoldsTheShownRowsWithSignedBalances)
{
    move(person(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri")), CariHareketTuru::borc,
         600);
    move(person(QStringLiteral("Bora Ltd"), QStringLiteral("tedarikci")), CariHareketTuru::odeme,
         50);
    CariListScreen* screen = openList();
    // Answers the save dialog in the test's home folder and keeps what was asked, so it must exist
    // before the click.
    SaveDialogAnswer answer(homeDir());
    findIn<QToolButton>(screen, "cariExportAction")->click();
    // The file is written off the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(answer.last()); }));
    ASSERT_EQ(answer.asked.size(), 1);
    const QString path = answer.last();
    EXPECT_EQ(answer.asked.first().title, QStringLiteral("Cari Hesaplar"));
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Orvanta_Cari_")));
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // The file opens with the three-byte UTF-8 mark, which is cut off before the text is compared.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The rows keep the list's order, 600 before 50. Where the list says "Fazla ödeme", the file
    // has a minus sign; fields are split by semicolons because the comma is the decimal sign.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)),
              QStringLiteral("Ad;Rol;Bakiye\nNur Ticaret;Müşteri;600,00\n"
                             "Bora Ltd;Tedarikçi;-50,00\n"));
}

// Amounts stored with more than two decimals: a balance is the sum of its movements as their
// lines show them (in kuruş), on the list as in its CSV and on the account's own page.
TEST_F(CariListScreenTest, ListAndCsvBalancesAddUpTheLinesInKurus)
{
    // Each movement is rounded before it is added. Three times 0.005 gives 3 × 0,01 = 0,03, where
    // the raw sum of 0.015 could not. Twice 0.125 gives 0,26, and less 10,00 for 10.004 that is
    // -9,74, where the raw sum of -9.754 would read -9,75. The last case checks a half that a
    // double cannot hold exactly: 2.675 is stored slightly below its value and must still become
    // 2,68.
    const struct {
        const char* name;
        QList<QPair<CariHareketTuru, double>> moves;
        const char* row;
        const char* cell;
    } cases[] = {
        {"Ayla Yapı",
         {{CariHareketTuru::borc, 0.005},
          {CariHareketTuru::borc, 0.005},
          {CariHareketTuru::borc, 0.005}},
         "Müşteri · Alacak: ₺0,03",
         "0,03"},
        {"Berk İnşaat",
         {{CariHareketTuru::borc, 0.125},
          {CariHareketTuru::borc, 0.125},
          {CariHareketTuru::odeme, 10.004}},
         "Müşteri · Fazla tahsilat: ₺9,74",
         "-9,74"},
        {"Cem Ticaret", {{CariHareketTuru::borc, 2.675}}, "Müşteri · Alacak: ₺2,68", "2,68"},
    };
    QStringList rows;
    QString expected = QStringLiteral("Ad;Rol;Bakiye\n");
    // The expected rows and CSV lines grow in the order of the cases, whose names are already
    // alphabetical.
    for (const auto& c : cases) {
        const Employee who = person(QString::fromUtf8(c.name), QStringLiteral("musteri"));
        for (const auto& [tur, amount] : c.moves) {
            move(who, tur, amount);
        }
        rows.append(QString::fromUtf8(c.name) + QStringLiteral(" | ") + QString::fromUtf8(c.row));
        expected += QString::fromUtf8(c.name) + QStringLiteral(";Müşteri;") +
                    QString::fromLatin1(c.cell) + u'\n';
    }
    CariListScreen* screen = openList();
    QStringList shown = shownRows(screen);
    // The list orders by size (9,74, then 2,68, then 0,03), so its rows are sorted by name to
    // match the expected ones.
    shown.sort();
    EXPECT_EQ(shown, rows);

    SaveDialogAnswer answer(homeDir());
    findIn<QToolButton>(screen, "cariExportAction")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(answer.last()); }));
    QFile csv(answer.last());
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(csv.readAll().mid(3)).split(u'\n');
    // The header stays first and the empty piece after the last line break stays last; sorted
    // along, that empty piece would move to the front.
    std::sort(lines.begin() + 1, lines.end() - 1);
    EXPECT_EQ(lines.join(u'\n'), expected);
}

// The list takes no second press while its file is written: two quick presses save one file.
TEST_F(CariListScreenTest, TwoPressesOnTheExportSaveOneFile)
{
    move(person(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri")), CariHareketTuru::borc,
         600);
    CariListScreen* screen = openList();
    SaveDialogAnswer answer(homeDir());
    auto* button = findIn<QToolButton>(screen, "cariExportAction");
    QTest::mouseClick(button, Qt::LeftButton);
    // Pressed again without waiting for the first export to finish.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(answer.last()); }));
    // Whatever a second press started has written and come back by now.
    WorkPool::instance().waitForDone();
    // Results from the pool come back as events, and handling one may queue another, hence more
    // than one pass.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::processEvents();
    }
    // Dialogs are counted rather than files, so a second save to the same path would be noticed
    // too.
    EXPECT_EQ(answer.asked.size(), 1);
}

TEST_F(CariListScreenTest, At699PixelsATapOpensTheAccountAt700TheSidePanel)
{
    const Employee nur = person(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri"),
                                QStringLiteral("0532 111 22 33"));
    move(nur, CariHareketTuru::borc, 250);
    // One pixel below the limit; the size is set before the list is opened.
    resize(699, 800);
    CariListScreen* screen = openList();
    ASSERT_EQ(screen->width(), 699);
    tapRow(screen, 0);
    auto* page = qobject_cast<CariScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    // On a narrow list a tap opens the page and selects nothing.
    EXPECT_FALSE(screen->selectedId().has_value());
    stack->closePage(page);

    // The limit itself belongs to the wide layout.
    resize(700, 800);
    ASSERT_EQ(screen->width(), 700);
    tapRow(screen, 0);
    // No page was pushed: the account is shown beside the list.
    EXPECT_EQ(stack->top(), screen);
    EXPECT_EQ(screen->selectedId(), nur.id);
    CariQuickView* panel = screen->quickView();
    EXPECT_TRUE(panel->isVisible());
    // The panel speaks to the user with "Alacağınız", where the row has the shorter "Alacak".
    EXPECT_EQ(panel->balanceText(), QStringLiteral("Alacağınız: ₺250,00"));
    EXPECT_EQ(findIn<QLabel>(panel, "cariQuickRole")->text(), QStringLiteral("Müşteri"));
    EXPECT_EQ(findIn<QLabel>(panel, "cariQuickPhone")->text(), QStringLiteral("0532 111 22 33"));

    // Narrow again: the selection stays, the panel goes.
    resize(699, 800);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(screen->selectedId(), nur.id);
    resize(900, 800);
    // The kept selection brings the panel back without another tap.
    EXPECT_TRUE(panel->isVisible());
    findIn<QToolButton>(panel, "cariQuickClose")->click();
    // Closing the panel drops the selection, unlike narrowing the window, which only hides it.
    EXPECT_FALSE(screen->selectedId().has_value());
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(CariListScreenTest, ReturningFromTheAccountPageRefreshesTheRowAndThePanel)
{
    const Employee nur = person(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri"));
    move(nur, CariHareketTuru::borc, 250);
    // Wide enough for the tap to fill the side panel, whose button then leads to the account page.
    resize(1000, 800);
    CariListScreen* screen = openList();
    tapRow(screen, 0);
    findIn<QPushButton>(screen->quickView(), "cariQuickOpen")->click();
    auto* page = qobject_cast<CariScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    // The page finishes its own read first, so the payment is added to an account already shown.
    ASSERT_TRUE(QTest::qWaitFor([page] { return !page->isLoading(); }));
    // A payment recorded on the page.
    QCoro::waitFor(CariOperations::addMovement(
        CariHareket(*nur.id, CariHareketTuru::odeme, 300, QStringLiteral("Havale"))));
    stack->closePage(page);

    // 250 - 300 = -50, so the words change from money owed to money overpaid. The refresh after
    // closing runs on its own time, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([screen] {
        return screen->quickView()->balanceText() == QStringLiteral("Fazla tahsilat: ₺50,00");
    }));
    EXPECT_EQ(shownRows(screen),
              QStringList{QStringLiteral("Nur Ticaret | Müşteri · Fazla tahsilat: ₺50,00")});
}

TEST_F(CariListScreenTest, TheActionsOpenTheAgingReportAndTheImport)
{
    CariListScreen* screen = openList();
    findIn<QToolButton>(screen, "cariAgingAction")->click();
    EXPECT_NE(qobject_cast<CariYaslandirmaScreen*>(stack->top()), nullptr);
    // Back to the list first, so that the next check sees the page opened by the second action.
    stack->pop();
    findIn<QToolButton>(screen, "cariImportAction")->click();
    EXPECT_NE(qobject_cast<DataImportScreen*>(stack->top()), nullptr);
}

}  // namespace
