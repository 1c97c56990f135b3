/*
 * Walks one chain of screens by pressing their buttons: the import page takes a file through
 * picking, column mapping, review and commit, then the list and the aging report are read back.
 * Each step builds on the records left by the one before: the invoice has to find the person the
 * workbook created, and the report has to total what both imports stored. For that reason it is
 * one long test, and its steps cannot be reordered. Dates are counted from the current day so that
 * the age of each debt is the same whenever it runs.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include "models/company_info.h"
#include "screens/cari/cari_aging_model.h"
#include "screens/cari/cari_list_fixture.h"
#include "screens/cari/cari_quick_view.h"
#include "screens/cari/cari_review_model.h"
#include "screens/cari/cari_yaslandirma_screen.h"
#include "screens/cari/data_import_screen.h"
#include "support/libre_office.h"
#include "support/recording_share_channel.h"

namespace {

// A new user's first current accounts, through the screens alone at the size of a small
// laptop: a workbook made by LibreOffice from a Turkish table and one e-invoice are imported,
// then the list and the aging report show them. With ORVANTA_REPORT_SAMPLES set, each step
// leaves its picture there.
class CariImportWalkthroughTest : public CariListFixture {
protected:
    void SetUp() override
    {
        CariListFixture::SetUp();
        resize(1280, 720);
    }
    // The picker is replaced before the click, so no dialog opens and the given path is the
    // answer. A failed ASSERT leaves only this helper and not the test, so callers check the stage
    // themselves before they rely on it.
    void choose(DataImportScreen* screen, const QString& path)
    {
        screen->setFilePicker([path](QWidget*) { return std::optional<QString>(path); });
        findIn<QPushButton>(screen, "chooseImportFile")->click();
        ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isBusy(); }, 20000));
    }
    DataImportScreen* openImport(CariListScreen* list)
    {
        findIn<QToolButton>(list, "cariImportAction")->click();
        auto* screen = qobject_cast<DataImportScreen*>(stack->top());
        // EXPECT and not ASSERT, because the ASSERT macros can only return from a void function.
        EXPECT_NE(screen, nullptr);
        return screen;
    }
};

TEST_F(CariImportWalkthroughTest, AWorkbookAndAnEInvoiceBecomeAccountsWithTheirAging)
{
    if (LibreOffice::program().isEmpty()) {
        GTEST_SKIP() << "soffice is missing: install libreoffice-calc-nogui "
                        "(scripts/install-deps.sh) to make a workbook in LibreOffice";
    }
    // The same number stands as the customer's VKN in the invoice below. That makes the firm the
    // buyer and the supplier the account to book on, so it must be set before the import.
    CompanyInfo::setTaxId(QStringLiteral("1111111111"));
    const QDate today = QDate::currentDate();
    auto day = [](const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); };
    // Typed in Turkish: grouped amounts with decimal commas, days with points.
    const QString csv = file(
        QStringLiteral("cari_listesi.csv"),
        (QStringLiteral("Cari Ünvanı;Tutar;Tür;Tarih;Vade;Açıklama\n") +
         QStringLiteral("Acar Yapı A.Ş.;12.500,00;Borç;%1;%2;Mart hakedişi\n")
             .arg(day(today.addDays(-80)), day(today.addDays(-50))) +
         QStringLiteral("Deniz Nakliyat;3.200,50;Alacak;%1;;Avans\n").arg(day(today.addDays(-20))) +
         QStringLiteral("Acar Yapı A.Ş.;-2.000;;%1;;İade\n").arg(day(today.addDays(-10))) +
         QStringLiteral("Kaya Elektrik;860,75;Borç;%1;%2;Malzeme\n")
             .arg(day(today.addDays(-130)), day(today.addDays(-100))))
            .toUtf8());
    const QString xlsx =
        LibreOffice::convert(csv, QStringLiteral("xlsx"), QStringLiteral("CSV:59,34,76,1,,1055"));
    ASSERT_FALSE(xlsx.isEmpty());

    CariListScreen* list = openList();
    keepPicture("cari_1_list_empty.png");

    DataImportScreen* import = openImport(list);
    keepPicture("cari_2_import_pick.png");
    // A file that is no workbook comes first; the same page must still accept a good one after the
    // error.
    choose(import, file(QStringLiteral("notlar.txt"), "x"));
    keepPicture("cari_3_import_error.png");

    choose(import, xlsx);
    ASSERT_EQ(import->stage(), DataImportScreen::Stage::mapColumns);
    // The six headings are recognised in the order in which they were typed, so each guess is
    // simply the next column number.
    const CariColumnGuess guessed{0, 1, 2, 3, 4, 5};
    EXPECT_EQ(import->guess(), guessed);
    keepPicture("cari_4_import_mapping.png");
    findIn<QPushButton>(import, "mappingContinue")->click();
    ASSERT_TRUE(
        QTest::qWaitFor([import] { return import->stage() == DataImportScreen::Stage::review; }));
    const CariReviewModel* review = import->reviewModel();
    // One row for each line under the heading; the two lines for Acar stay separate until they are
    // committed.
    ASSERT_EQ(review->rowCount(), 4);
    // The workbook keeps numbers and days as numbers; they read back as typed.
    EXPECT_EQ(review->index(0).data(CariReviewModel::DetailRole).toString(),
              QStringLiteral("₺12500.00 · %1 · Vade: %2 · Mart hakedişi")
                  .arg(day(today.addDays(-80)), day(today.addDays(-50))));
    // "Alacak" in the type column makes the row a payment.
    EXPECT_EQ(review->rows().at(1).tur, CariHareketTuru::odeme);
    EXPECT_EQ(review->rows().at(1).amount, 3200.5);
    // This line leaves the type empty, so the minus sign decides: "-2.000" becomes a payment of
    // 2000, with the sign dropped and the point read as grouping.
    EXPECT_EQ(review->rows().at(2).tur, CariHareketTuru::odeme);
    EXPECT_EQ(review->rows().at(2).amount, 2000);
    keepPicture("cari_5_import_review.png");
    findIn<QPushButton>(import, "importCommit")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() == list; }));
    // Four movements but three people, because both Acar lines go to one new person.
    EXPECT_EQ(snack(), QStringLiteral("4 cari hareket kaydedildi (3 yeni kişi, 0 mevcut kişiye "
                                      "eklendi, 0 atlandı)"));
    // The list may fill after the page has closed, so its rows are waited for and not read at
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->proxy()->rowCount() == 3; }));
    keepPicture("cari_6_list.png");

    // An e-invoice from a supplier already imported: the firm is the customer. The reader goes
    // by local names, so the prefixes matter and not which namespaces they stand for.
    const QByteArray invoice =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<Invoice xmlns=\"urn:orvanta-test:fatura\" xmlns:cac=\"urn:orvanta-test:fatura:cac\" "
        "xmlns:cbc=\"urn:orvanta-test:fatura:cbc\">"
        "<cbc:ID>KEL2024000000007</cbc:ID><cbc:IssueDate>" +
        today.addDays(-3).toString(Qt::ISODate).toUtf8() +
        "</cbc:IssueDate><cbc:DocumentCurrencyCode>TRY</cbc:DocumentCurrencyCode>"
        "<cac:AccountingSupplierParty><cac:Party><cac:PartyIdentification>"
        "<cbc:ID schemeID=\"VKN\">3333333333</cbc:ID></cac:PartyIdentification>"
        "<cac:PartyName><cbc:Name>Kaya Elektrik</cbc:Name></cac:PartyName>"
        "<cac:PartyLegalEntity><cbc:RegistrationName>Kaya Elektrik</cbc:RegistrationName>"
        "</cac:PartyLegalEntity></cac:Party></cac:AccountingSupplierParty>"
        "<cac:AccountingCustomerParty><cac:Party><cac:PartyIdentification>"
        "<cbc:ID schemeID=\"VKN\">1111111111</cbc:ID></cac:PartyIdentification>"
        "<cac:PartyLegalEntity><cbc:RegistrationName>Orvanta İnşaat</cbc:RegistrationName>"
        "</cac:PartyLegalEntity></cac:Party></cac:AccountingCustomerParty>"
        "<cac:PaymentTerms><cbc:PaymentDueDate>" +
        today.addDays(27).toString(Qt::ISODate).toUtf8() +
        "</cbc:PaymentDueDate></cac:PaymentTerms>"
        "<cac:LegalMonetaryTotal><cbc:TaxInclusiveAmount currencyID=\"TRY\">4720.00"
        "</cbc:TaxInclusiveAmount><cbc:PayableAmount currencyID=\"TRY\">4720.00"
        "</cbc:PayableAmount></cac:LegalMonetaryTotal></Invoice>";
    import = openImport(list);
    choose(import, file(QStringLiteral("KEL2024000000007.xml"), invoice));
    // An e-invoice has no columns to assign, so the page goes from the file straight to the
    // review.
    ASSERT_EQ(import->stage(), DataImportScreen::Stage::review);
    ASSERT_EQ(import->reviewModel()->rowCount(), 1);
    const ParsedCariRow& fromInvoice = import->reviewModel()->rows().first();
    EXPECT_EQ(fromInvoice.name, QStringLiteral("Kaya Elektrik"));
    // The person made from the workbook is found and linked.
    ASSERT_TRUE(fromInvoice.match.has_value());
    // The row points at the matched person's id, so the commit adds to that account; the message
    // below then counts 0 new people and 1 existing one.
    EXPECT_EQ(fromInvoice.targetId, *fromInvoice.match->employee.id);
    keepPicture("cari_7_invoice_review.png");
    findIn<QPushButton>(import, "importCommit")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() == list; }));
    EXPECT_EQ(snack(), QStringLiteral("1 cari hareket kaydedildi (0 yeni kişi, 1 mevcut kişiye "
                                      "eklendi, 0 atlandı)"));
    // Kaya's row was there before, so a row count would not show that the list was read again. The
    // new balance does: 860,75 + 4.720,00 = 5.580,75.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return shownRows(list).value(1) ==
               QStringLiteral("Kaya Elektrik | Müşteri · Alacak: ₺5.580,75");
    }));
    // Acar owes 12.500 - 2.000 = 10.500. Deniz only has a payment and no debt, so its 3.200,50
    // shows as collected in excess.
    EXPECT_EQ(
        shownRows(list),
        (QStringList{QStringLiteral("Acar Yapı A.Ş. | Müşteri · Alacak: ₺10.500,00"),
                     QStringLiteral("Kaya Elektrik | Müşteri · Alacak: ₺5.580,75"),
                     QStringLiteral("Deniz Nakliyat | Müşteri · Fazla tahsilat: ₺3.200,50")}));
    tapRow(list, 0);
    EXPECT_TRUE(list->quickView()->isVisible());
    keepPicture("cari_8_list_panel.png");

    findIn<QToolButton>(list, "cariAgingAction")->click();
    auto* aging = qobject_cast<CariYaslandirmaScreen*>(stack->top());
    ASSERT_NE(aging, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([aging] { return !aging->isLoading(); }));
    QStringList totals;
    const CariAgingModel* model = aging->model();
    // The last row holds the totals. Acar's debt fell due 50 days ago and Kaya's 100 days ago, so
    // 10.500,00 + 860,75 = 11.360,75. The invoice of 4.720 is due in 27 days and is not in the
    // sum, nor is the excess paid by Deniz.
    for (int column = 0; column < model->columnCount(); ++column) {
        totals.append(model->index(model->rowCount() - 1, column).data().toString());
    }
    // Acar's payment settles part of its debt; Kaya's old debt is past 90 days.
    EXPECT_EQ(totals,
              (QStringList{"TOPLAM", "₺0,00", "₺10.500,00", "₺0,00", "₺860,75", "₺11.360,75"}));
    keepPicture("cari_9_aging.png");

    // In a narrow window the report scrolls sideways and the list keeps its actions in reach.
    resize(600, 720);
    // Lets the pending layout work run first, since the scroll bar's visibility follows from the
    // new width.
    QCoreApplication::processEvents();
    EXPECT_TRUE(aging->table()->horizontalScrollBar()->isVisible());
    keepPicture("cari_10_aging_narrow.png");
    stack->closePage(aging);
    QCoreApplication::processEvents();
    // The panel opened by the tap in the wide window gives way in the narrow one, which leaves
    // room for the actions.
    EXPECT_FALSE(list->quickView()->isVisible());
    EXPECT_TRUE(findIn<QToolButton>(list, "cariImportAction")->isVisible());
    keepPicture("cari_11_list_narrow.png");
}

}  // namespace
