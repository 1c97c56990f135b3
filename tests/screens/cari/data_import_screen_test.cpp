/*
 * Drives the import screen from a chosen file to stored movements: a table goes through the pick,
 * column mapping and review stages, an invoice skips the mapping, and the commit writes the rows
 * and reports the counts in a snack message. Most tests open the screen with openImport(), hand it
 * a file with choose() and move on with press(), waiting for the stage or signal that ends each
 * step. Persons that rows should match are stored before the file is chosen. The results are read
 * from the review model, the database and the screen stack.
 */
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "db/sqlite_database.h"
#include "models/company_info.h"
#include "screens/cari/cari_list_fixture.h"
#include "screens/cari/cari_review_delegate.h"
#include "screens/cari/cari_review_model.h"
#include "screens/cari/data_import_screen.h"
#include "utils/friendly_error.h"
#include "widgets/floating_action_button.h"

namespace {

// The assertions inside choose() and press() end just that helper, so a test runs on after one of
// them fails and its own later checks must not rely on the step having worked.
class DataImportScreenTest : public CariListFixture {
protected:
    // Loads the state before the screen is made but does not require the load to succeed; one test
    // opens the screen with the persons unreadable.
    DataImportScreen* openImport()
    {
        QCoro::waitFor(state->load());
        auto* screen = new DataImportScreen(*state);
        push(screen);
        return screen;
    }
    // Chooses the file as the dialog would and waits for it to be read.
    void choose(DataImportScreen* screen, const QString& path)
    {
        // Replaces the file dialog, which would wait for a user. The path is captured by value
        // because the screen may keep the picker after this call returns.
        screen->setFilePicker([path](QWidget*) { return std::optional<QString>(path); });
        findIn<QPushButton>(screen, "chooseImportFile")->click();
        // qWaitFor() tests its condition before waiting, so this works only if click() has already
        // marked the screen busy, or finished the read, by the time it returns.
        ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isBusy(); }));
    }
    void press(QWidget* screen, const char* name)
    {
        auto* button = findIn<QPushButton>(screen, name);
        ASSERT_NE(button, nullptr);
        // click() does nothing on a disabled button, so without this check the test would fail
        // later, at a wait that names no button.
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
    }
    QStringList names(const CariReviewModel* model)
    {
        QStringList names;
        for (const ParsedCariRow& row : model->rows()) {
            names.append(row.name);
        }
        return names;
    }
    // Gives each movement as the person's name and the amount, such as "Acar Yapı 1250". The name
    // comes from the person record and not from the file, so it shows which spelling was stored.
    QStringList stored()
    {
        QStringList rows;
        for (const CariHareket& movement : db().cari().getAllCariHareketler()) {
            rows.append(db().cari().employeeName(movement.employeeId) + QLatin1Char(' ') +
                        QString::number(movement.amount));
        }
        return rows;
    }
};

TEST_F(DataImportScreenTest, TwoRowsOfOneNewNameMakeOnePersonAndTheReportSaysSo)
{
    // One name in small letters and in capitals, as two programs wrote it.
    const QString csv = file(QStringLiteral("cari.csv"),
                             "Cari Adı;Tutar;Tarih\n"
                             "Acar Yapı;1.250,00;05.03.2024\n"
                             "ACAR YAPI ;250;\n");
    DataImportScreen* screen = openImport();
    QSignalSpy finished(screen, &DataImportScreen::finished);
    choose(screen, csv);
    ASSERT_EQ(screen->stage(), DataImportScreen::Stage::mapColumns);
    // The file has three lines, and the header is not counted as a row.
    EXPECT_EQ(findIn<QLabel>(screen, "mappingHeadline")->text(),
              QStringLiteral("cari.csv · 2 satır"));
    EXPECT_EQ(findIn<QComboBox>(screen, "nameColumn")->currentText(), QStringLiteral("Cari Adı"));
    EXPECT_EQ(findIn<QComboBox>(screen, "amountColumn")->currentText(), QStringLiteral("Tutar"));
    // No header suggests a type, so that column stays on the dash; the name and the amount are
    // enough to go on.
    EXPECT_EQ(findIn<QComboBox>(screen, "typeColumn")->currentText(), QStringLiteral("—"));
    press(screen, "mappingContinue");
    ASSERT_TRUE(
        QTest::qWaitFor([screen] { return screen->stage() == DataImportScreen::Stage::review; }));
    const CariReviewModel* review = screen->reviewModel();
    ASSERT_EQ(review->rowCount(), 2);
    EXPECT_EQ(review->index(0).data(CariReviewModel::BadgeRole).toString(), QStringLiteral("Yeni"));
    // The file's "1.250,00" is read with the dot as thousands separator and the comma as decimal
    // sign, giving 1250.
    EXPECT_EQ(review->index(0).data(CariReviewModel::DetailRole).toString(),
              QStringLiteral("₺1250.00 · 05.03.2024"));
    // The review shows the second row going to the person the first one makes.
    EXPECT_EQ(review->index(0).data(CariReviewModel::TargetLabelRole).toString(),
              QStringLiteral("Yeni kişi oluştur"));
    EXPECT_FALSE(review->index(0).data(CariReviewModel::SharesPersonRole).toBool());
    EXPECT_EQ(review->index(1).data(CariReviewModel::TargetLabelRole).toString(),
              QStringLiteral("Ekle: Acar Yapı (yeni kişi)"));
    EXPECT_TRUE(review->index(1).data(CariReviewModel::SharesPersonRole).toBool());
    // Skipping the first row leaves the second to make the person itself, and back.
    CariReviewModel* model = screen->reviewModel();
    // Row 1 depends on what row 0 does, so its label has to be worked out again whenever the
    // target of row 0 changes. Row 0 is set back to kCreate afterwards, because the commit below
    // expects both rows to be stored.
    model->setData(model->index(0), ParsedCariRow::kSkip, CariReviewModel::TargetRole);
    EXPECT_EQ(review->index(1).data(CariReviewModel::TargetLabelRole).toString(),
              QStringLiteral("Yeni kişi oluştur"));
    model->setData(model->index(0), ParsedCariRow::kCreate, CariReviewModel::TargetRole);
    EXPECT_TRUE(review->index(1).data(CariReviewModel::SharesPersonRole).toBool());

    press(screen, "importCommit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(finished.first().first().toBool(), true);
    // The second movement joins a person made by this same import, so it counts neither as a new
    // person nor as an addition to an existing one.
    EXPECT_EQ(snack(), QStringLiteral("2 cari hareket kaydedildi (1 yeni kişi, 0 mevcut kişiye "
                                      "eklendi, 0 atlandı)"));
    // Just the pointer is compared, so it does not matter whether the screen still exists after
    // leaving the stack.
    EXPECT_NE(stack->top(), screen);
    EXPECT_EQ(stored(), (QStringList{"Acar Yapı 1250", "Acar Yapı 250"}));
    // The state holds the new person for the list it returns to.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->employees().size() == 1; }));
    // Nothing in the file or the review chose a role, so the new person becomes a customer.
    EXPECT_EQ(state->employees().first().role, QStringLiteral("musteri"));
}

// Rows are stored one by one and not as a single transaction: what was written before a failure
// stays, and has to leave the review so that the next press cannot write it again.
TEST_F(DataImportScreenTest, AfterAFailureAtRowTwoASecondPressStoresEachRowOnce)
{
    const QString csv = file(QStringLiteral("cari.csv"),
                             "Firma;Tutar;Açıklama\n"
                             "Acar Yapı;100;bir\n"
                             "Deniz Ltd;50;iki\n"
                             "acar yapı;25;üç\n");
    // The trigger rejects just the row whose note is "iki", so row one is stored, row two fails
    // and row three is not reached.
    db().database().executeScript(QStringLiteral(
        "CREATE TRIGGER fail_import BEFORE INSERT ON cari_hareketleri WHEN NEW.note = 'iki' "
        "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    DataImportScreen* screen = openImport();
    QSignalSpy finished(screen, &DataImportScreen::finished);
    choose(screen, csv);
    press(screen, "mappingContinue");
    ASSERT_TRUE(
        QTest::qWaitFor([screen] { return screen->stage() == DataImportScreen::Stage::review; }));

    press(screen, "importCommit");
    // Waits for the saving to end and not for finished, which is not emitted when the import stops
    // halfway.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isSaving(); }));
    // The text between the two checked parts comes from the database error, so only the start and
    // the end are compared.
    EXPECT_TRUE(snack().startsWith(QStringLiteral("İçe aktarma yarıda kaldı: ")));
    EXPECT_TRUE(snack().endsWith(QStringLiteral(" (1 kayıt tamamlandıktan sonra durdu)")));
    EXPECT_EQ(stack->top(), screen);
    EXPECT_EQ(finished.count(), 0);
    // The stored row left the list; the others wait as they were.
    EXPECT_EQ(names(screen->reviewModel()), (QStringList{"Deniz Ltd", "acar yapı"}));
    EXPECT_EQ(stored(), QStringList{"Acar Yapı 100"});

    db().database().executeScript(QStringLiteral("DROP TRIGGER fail_import"));
    press(screen, "importCommit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }));
    // The counts cover both presses: 1 movement from the first and 2 from the second make 3. Acar
    // Yapı, made in the first press, still counts as a new person, and its second movement is not
    // reported as going to an existing one.
    EXPECT_EQ(snack(), QStringLiteral("3 cari hareket kaydedildi (2 yeni kişi, 0 mevcut kişiye "
                                      "eklendi, 0 atlandı)"));
    EXPECT_EQ(stored(), (QStringList{"Acar Yapı 100", "Deniz Ltd 50", "Acar Yapı 25"}));
    // Neither the failed row nor the repeated name leaves a duplicate person behind.
    EXPECT_EQ(db().persons().getEmployees().size(), 2);
}

TEST_F(DataImportScreenTest, AFileOfAnotherKindIsRefusedOnThePickStage)
{
    DataImportScreen* screen = openImport();
    // The content would be a valid table header, so it is the file's extension that gets it
    // refused.
    choose(screen, file(QStringLiteral("notlar.txt"), "Ad;Tutar\n"));
    EXPECT_EQ(screen->stage(), DataImportScreen::Stage::pick);
    EXPECT_EQ(screen->error(), QStringLiteral("Bu dosya formatı desteklenmiyor."));
    EXPECT_TRUE(findIn<QWidget>(screen, "importErrorBox")->isVisible());
    // The box puts the file name before the message, while error() holds the message alone.
    EXPECT_EQ(findIn<QLabel>(screen, "importErrorText")->text(),
              QStringLiteral("notlar.txt: Bu dosya formatı desteklenmiyor."));

    // A damaged workbook says what the reader found; the file can be chosen again.
    choose(screen, file(QStringLiteral("bozuk.xlsx"), "bu bir tablo değil"));
    // The arrow access below needs a value; the comparisons with == elsewhere in this test simply
    // fail on an empty optional.
    ASSERT_TRUE(screen->error().has_value());
    EXPECT_TRUE(screen->error()->startsWith(QStringLiteral("Dosya okunamadı: ")));
    // An empty file has a supported extension and can be read, so it gets a message of its own,
    // which replaces the one before it.
    choose(screen, file(QStringLiteral("bos.csv"), ""));
    EXPECT_EQ(screen->error(), QStringLiteral("Dosyada okunabilir bir veri bulunamadı."));
}

// Rows are matched to the persons known: while they cannot be read, a file is refused with the
// reason instead of making every name a new person; chosen again once they can, it is read.
TEST_F(DataImportScreenTest, AFileIsRefusedWhileThePersonsCannotBeRead)
{
    person(QStringLiteral("Acar Yapı"), QStringLiteral("musteri"));
    const QString csv = file(QStringLiteral("cari.csv"), "Cari Adı;Tutar\nAcar Yapı;100\n");
    // From here the employees table is out of reach under the name "away". This has to follow
    // person(), which needs the table, and precede openImport(), whose load is meant to fail.
    startWithoutPersons();
    DataImportScreen* screen = openImport();
    ASSERT_TRUE(state->error().has_value());
    choose(screen, csv);
    EXPECT_EQ(screen->stage(), DataImportScreen::Stage::pick);
    EXPECT_EQ(screen->error(),
              QStringLiteral("Kişiler okunamadı: ") + friendlyError(*state->error()));
    EXPECT_TRUE(findIn<QWidget>(screen, "importErrorBox")->isVisible());

    // The test does not reload the state after giving the table its name back, so the second
    // choose() succeeds only if choosing a file makes the screen read the persons again.
    db().database().executeScript(QStringLiteral("ALTER TABLE away RENAME TO employees"));
    choose(screen, csv);
    ASSERT_EQ(screen->stage(), DataImportScreen::Stage::mapColumns);
    EXPECT_FALSE(screen->error().has_value());
    press(screen, "mappingContinue");
    ASSERT_TRUE(
        QTest::qWaitFor([screen] { return screen->stage() == DataImportScreen::Stage::review; }));
    // The label lacks the "(yeni kişi)" ending, which shows that the row was matched to the stored
    // person.
    EXPECT_EQ(screen->reviewModel()->index(0).data(CariReviewModel::TargetLabelRole).toString(),
              QStringLiteral("Ekle: Acar Yapı"));
}

TEST_F(DataImportScreenTest, MappingOffersTheHeaderCellsAndNeedsANameAndAnAmount)
{
    DataImportScreen* screen = openImport();
    // The header has three cells and the row four. "Bakiye" is recognised as the amount, but
    // neither "Kod" nor the empty header as a name, so the name is what is missing at first.
    choose(screen, file(QStringLiteral("liste.csv"), "Kod;;Bakiye\nA1;Nur Ticaret;10;fazla\n"));
    ASSERT_EQ(screen->stage(), DataImportScreen::Stage::mapColumns);
    auto* name = findIn<QComboBox>(screen, "nameColumn");
    QStringList entries;
    for (int i = 0; i < name->count(); ++i) {
        entries.append(name->itemText(i));
    }
    // An empty header is named by its place; a cell beyond the header cannot be chosen.
    EXPECT_EQ(entries, (QStringList{"—", "Kod", "Sütun 1", "Bakiye"}));
    auto* next = findIn<QPushButton>(screen, "mappingContinue");
    EXPECT_FALSE(next->isEnabled());
    // The dash takes the first place in the list, so an entry's index is its column plus one:
    // entry 2 is column 1. The number in "Sütun 1" is that same column, counted from zero.
    name->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated, which Qt keeps for a user's choice, so the test
    // emits it to make the screen take the new column.
    emit name->activated(2);
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(screen->guess().nameCol, 1);
    auto* amount = findIn<QComboBox>(screen, "amountColumn");
    amount->setCurrentIndex(0);
    emit amount->activated(0);
    EXPECT_FALSE(next->isEnabled());
}

// The invoice's fields have fixed meanings, so there is no column to map and the screen goes from
// the file to the review. What the user then sets on the card decides what is stored, not the name
// read from the invoice.
TEST_F(DataImportScreenTest, AnInvoiceGoesStraightToReviewAndItsChipsAndTargetAreTheUsers)
{
    const Employee acar = person(QStringLiteral("Acar Yapı A.Ş."), QStringLiteral("tedarikci"));
    person(QStringLiteral("Ali Usta"), QStringLiteral("calisan"));
    const QByteArray invoice =
        "<Invoice><ID>GIB2024000000042</ID><IssueDate>2024-03-15</IssueDate>"
        "<AccountingSupplierParty><Party><PartyName><Name>Acar Yapı A.Ş.</Name></PartyName>"
        "</Party></AccountingSupplierParty>"
        "<AccountingCustomerParty><Party><PartyName><Name>Biz</Name></PartyName></Party>"
        "</AccountingCustomerParty>"
        "<LegalMonetaryTotal><PayableAmount>2360.00</PayableAmount></LegalMonetaryTotal>"
        "</Invoice>";
    preferences();
    CompanyInfo::setTaxId(QString());
    resize(900, 800);
    DataImportScreen* screen = openImport();
    choose(screen, file(QStringLiteral("fatura.xml"), invoice));
    ASSERT_EQ(screen->stage(), DataImportScreen::Stage::review);
    CariReviewModel* review = screen->reviewModel();
    ASSERT_EQ(review->rowCount(), 1);
    // The customer is the account when the firm's tax number is not known.
    EXPECT_EQ(review->rows().first().name, QStringLiteral("Biz"));
    EXPECT_EQ(review->rows().first().note, QStringLiteral("Fatura no: GIB2024000000042"));
    EXPECT_EQ(review->index(0).data(CariReviewModel::DetailRole).toString(),
              QStringLiteral("₺2360.00 · 15.03.2024 · Fatura no: GIB2024000000042"));
    // "Atla", "Yeni kişi oluştur" and the customers and suppliers alone.
    QStringList targets;
    for (const CariReviewModel::Target& target : review->targets()) {
        targets.append(target.label);
    }
    // Ali Usta is stored with the role "calisan" and is therefore not offered. Acar Yapı A.Ş. ends
    // up at index 2, the entry chosen in the drop-down below.
    EXPECT_EQ(targets, (QStringList{"Atla", "Yeni kişi oluştur", "Ekle: Acar Yapı A.Ş."}));

    // The chips of the card, by mouse.
    auto* list = findIn<QListView>(screen, "reviewList");
    // The card is the item's rectangle less 4 pixels at the top and bottom. geometryFor() takes
    // that smaller rectangle, and the chips it returns are in viewport coordinates, where the
    // clicks are sent.
    const QRect card = list->visualRect(review->index(0)).adjusted(0, 4, 0, -4);
    const CariReviewDelegate::Geometry at = CariReviewDelegate::geometryFor(card);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.payment.center());
    EXPECT_EQ(review->rows().first().tur, CariHareketTuru::odeme);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.supplier.center());
    EXPECT_EQ(review->rows().first().newRole, QStringLiteral("tedarikci"));
    // The drop-down opens on its place and sets what happens to the row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.target.center());
    // The combo box is looked up only after the click on the target area, since that click is what
    // opens it.
    auto* combo = list->findChild<QComboBox*>(QStringLiteral("reviewTargetCombo"));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    // The row now points to a stored person, so the role picked above, meant for a new one,
    // creates nobody and the report counts 0 new persons.
    EXPECT_EQ(review->rows().first().targetId, *acar.id);

    press(screen, "importCommit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() != screen; }));
    EXPECT_EQ(snack(), QStringLiteral("1 cari hareket kaydedildi (0 yeni kişi, 1 mevcut kişiye "
                                      "eklendi, 0 atlandı)"));
    const QList<CariHareket> movements = db().cari().getAllCariHareketler();
    ASSERT_EQ(movements.size(), 1);
    EXPECT_EQ(movements.first().employeeId, *acar.id);
    EXPECT_EQ(movements.first().tur, CariHareketTuru::odeme);
}

// A name that is empty or made of spaces drops its row during parsing, so neither line gets to the
// review. Dropped rows are not counted as skipped either: the report says 0, not 2.
TEST_F(DataImportScreenTest, ATableWithoutNamesReachesAnEmptyReviewAndStoresNothing)
{
    DataImportScreen* screen = openImport();
    QSignalSpy finished(screen, &DataImportScreen::finished);
    choose(screen, file(QStringLiteral("bos.csv"), "Firma;Tutar\n;10\n ;20\n"));
    press(screen, "mappingContinue");
    ASSERT_TRUE(
        QTest::qWaitFor([screen] { return screen->stage() == DataImportScreen::Stage::review; }));
    EXPECT_EQ(screen->reviewModel()->rowCount(), 0);
    // The commit button stays enabled with no rows, and the import still finishes and leaves its
    // report.
    press(screen, "importCommit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(snack(), QStringLiteral("0 cari hareket kaydedildi (0 yeni kişi, 0 mevcut kişiye "
                                      "eklendi, 0 atlandı)"));
}

// The program kept in the tray: a file read while the window is hidden is on the page once the
// window is back, not a spinner that never ends; rows parsed meanwhile leave the mapping there
// for another "Devam".
TEST_F(DataImportScreenTest, WorkDoneWhileTheWindowIsHiddenLeavesNoSpinnerBehind)
{
    DataImportScreen* screen = openImport();
    const QString csv = file(QStringLiteral("gizli.csv"), "Cari Adı;Tutar\nAcar Yapı;250\n");
    window.hide();
    // The coroutine is called directly because the hidden window offers no button to press.
    // waitFor() keeps the event loop running until the file is read, so the work is over before
    // the window is shown again.
    QCoro::waitFor(screen->readFile(csv));
    window.show();
    // The visibility checks need the window to be on the screen, and show() alone does not
    // guarantee that yet.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(screen->isBusy());
    ASSERT_EQ(screen->stage(), DataImportScreen::Stage::mapColumns);
    EXPECT_TRUE(findIn<QComboBox>(screen, "nameColumn")->isVisible());

    window.hide();
    // The rows are parsed here and once more by the press below; the final check for a single name
    // shows that the second parse replaces the first and does not add to it.
    QCoro::waitFor(screen->parseRows());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(screen->isBusy());
    EXPECT_TRUE(findIn<QComboBox>(screen, "nameColumn")->isVisible());
    press(screen, "mappingContinue");
    ASSERT_TRUE(
        QTest::qWaitFor([screen] { return screen->stage() == DataImportScreen::Stage::review; }));
    EXPECT_EQ(names(screen->reviewModel()), QStringList{QStringLiteral("Acar Yapı")});
}

}  // namespace
