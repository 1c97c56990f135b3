// Pictures of the quote, purchasing, stock and sales screens and their dialogs at a desktop's
// 1280×720 (a dialog at its own size), on fixed rows and a fixed clock, for comparing a change
// of their code pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_trade_shots
// Not a test of behaviour: each case only checks that its screen came up whole.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "db/database_helper.h"
#include "models/alis_faturasi.h"
#include "models/alis_faturasi_kalemi.h"
#include "models/cash_book.h"
#include "models/employee.h"
#include "models/project.h"
#include "models/satin_alma_talebi.h"
#include "models/satis.h"
#include "models/satis_kalemi.h"
#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"
#include "models/teklif.h"
#include "models/teklif_kalemi.h"
#include "providers/app_state.h"
#include "screens/purchasing/alis_faturalari_screen.h"
#include "screens/purchasing/alis_faturasi_editor.h"
#include "screens/purchasing/alis_faturasi_kalemi_dialog.h"
#include "screens/purchasing/alis_faturasi_kalemleri_screen.h"
#include "screens/purchasing/satin_alma_editor.h"
#include "screens/purchasing/satin_alma_screen.h"
#include "screens/satis/hizli_satis_screen.h"
#include "screens/satis/satis_history_screen.h"
#include "screens/stock/hareket_dialog.h"
#include "screens/stock/label_count_dialog.h"
#include "screens/stock/stok_list_screen.h"
#include "screens/stock/stok_malzeme_editor.h"
#include "screens/stock/stok_screen.h"
#include "screens/teklif/teklif_editor.h"
#include "screens/teklif/teklif_kalemi_dialog.h"
#include "screens/teklif/teklif_kalemleri_screen.h"
#include "screens/teklif/teklif_screen.h"
#include "shots/shot_fixture.h"

namespace {

// Takes one picture for each case in kShots. Take fills the database through seed, lets AppState
// read it, has the case open its page with the seeded Firm, and then hands the page to the
// fixture. Firm carries the stored records and ids from seed to the cases, so a case can open a
// screen on a row that exists. Pages go through take, with a condition to wait for, while dialogs
// go through takeWindow without one. The optional prepare step, pressSave in this table, acts on
// the page before it is drawn.
struct Firm {
    qint64 customer = 0;
    qint64 supplier = 0;
    Teklif quote;
    AlisFaturasi invoice;
    StokMalzeme cement;
    StokMalzeme brick;
    // Also handed to the stock movement dialogs as their list of projects, so they need no read of
    // their own.
    QList<Project> projects;
    SatinAlmaTalebi request;
    // Kept so that sales_history_empty can delete it by its id.
    Satis sale;
};

// Stores rows in the order of their references: persons before the project and the quote,
// materials before their movements, the cash book before the sale. Each insert used later returns
// its record with the id the database gave, and Firm keeps that copy rather than the one built
// here.
Firm seed(DatabaseHelper& db)
{
    Firm firm;
    firm.customer =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri")))
             .id;
    firm.supplier =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Yapı Market"), QStringLiteral("tedarikci")))
             .id;
    Project villa(QStringLiteral("Villa Projesi"), firm.customer);
    villa.startDate = ShotFixture::inDays(-30);
    firm.projects.append(db.projects().insertProject(villa));

    // The quote goes in before its lines because they carry its id. The lines come to 120 × 185.5
    // = 22,260 and 200 × 75 = 15,000, and their presence is what quote_editor_stored waits for
    // through kalemBazli.
    Teklif open(firm.customer, 48'500.25, ShotFixture::inDays(-2));
    open.validUntil = ShotFixture::inDays(12);
    firm.quote = db.trade().insertTeklif(open);
    db.trade().insertTeklifKalemi(TeklifKalemi(*firm.quote.id, 0, QStringLiteral("Sıva işi"),
                                               QStringLiteral("m²"), 120, 185.5));
    db.trade().insertTeklifKalemi(
        TeklifKalemi(*firm.quote.id, 1, QStringLiteral("Boya"), QStringLiteral("m²"), 200, 75));
    // A second quote in another status and without lines, so the list shows more than one state.
    // No case opens it, so its id is not kept.
    Teklif won(firm.customer, 125'000, ShotFixture::inDays(-20));
    won.status = TeklifDurumu::kabulEdildi;
    db.trade().insertTeklif(won);

    StokMalzeme cement(QStringLiteral("Çimento"));
    cement.unit = QStringLiteral("torba");
    cement.criticalLevel = 20;
    cement.salePrice = 250;
    cement.costPrice = 180;
    firm.cement = db.stock().insertStokMalzeme(cement);
    StokMalzeme brick(QStringLiteral("Tuğla"));
    brick.unit = QStringLiteral("adet");
    brick.salePrice = 6.5;
    firm.brick = db.stock().insertStokMalzeme(brick);
    // The cement's two movements net 50 - 35 = 15, under the critical level of 20 set above.
    // Changing either amount can move the material to the other side of that level in the
    // pictures.
    db.stock().insertStokHareket(StokHareket(*firm.cement.id, ShotFixture::inDays(-5),
                                             StokHareketTuru::giris, 50,
                                             QStringLiteral("İlk alım")));
    StokHareket out(*firm.cement.id, ShotFixture::inDays(-1), StokHareketTuru::cikis, 35,
                    QStringLiteral("Villa temeli"));
    // Takes the project from the list filled above, so the villa must be stored before this line.
    out.projectId = firm.projects.first().id;
    db.stock().insertStokHareket(out);
    // Has no note, unlike the cement's movements, and the brick has no critical level or cost
    // price set here either. It is the sparse row of the stock pictures.
    db.stock().insertStokHareket(StokHareket(*firm.brick.id, ShotFixture::inDays(-3),
                                             StokHareketTuru::giris, 1000, QString()));

    AlisFaturasi invoice(firm.supplier, 9'000, ShotFixture::inDays(-4));
    invoice.faturaNo = QStringLiteral("A-2041");
    firm.invoice = db.trade().insertAlisFaturasi(invoice);
    // The line comes to 50 × 180 = 9,000, the total given to the invoice above. Keep the two equal
    // when changing one.
    AlisFaturasiKalemi line(*firm.invoice.id, QStringLiteral("Çimento"), 50, 180);
    line.stokMalzemeId = firm.cement.id;
    line.unit = QStringLiteral("torba");
    db.trade().insertAlisFaturasiKalemi(line);

    // A request with project, supplier, price and delivery date filled in. It is also the one
    // purchase_request_editor_stored opens.
    SatinAlmaTalebi request(QStringLiteral("Demir"), 2, QStringLiteral("ton"));
    request.projectId = firm.projects.first().id;
    request.supplierId = firm.supplier;
    request.unitPrice = 24'000;
    request.requestedBy = QStringLiteral("Mehmet Usta");
    request.expectedDeliveryDate = ShotFixture::inDays(7);
    firm.request = db.site().insertSatinAlmaTalebi(request);
    // The opposite case: already delivered, with no project, supplier or price, so the list also
    // shows a row with those left out.
    SatinAlmaTalebi done(QStringLiteral("Kum"), 10, QStringLiteral("m³"));
    done.durum = SatinAlmaDurumu::teslim;
    db.site().insertSatinAlmaTalebi(done);

    Satis sale;
    // The cash book is stored first because the sale needs its id.
    sale.cashBookId = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez Kasa")));
    sale.ts = ShotFixture::inDays(-1);
    sale.totalAmount = 1'250;
    sale.note = QStringLiteral("Tezgâh satışı");
    // The one item comes to 5 × 250 = 1,250, the total set above, at the cement's own sale price.
    firm.sale = db.trade().insertSatis(sale, {SatisKalemi(*firm.cement.id, 5, 250)});
    return firm;
}

using Ready = std::function<bool(QWidget*)>;
using Prepare = std::function<void(QWidget*)>;

// One picture: how to open the page, when it is complete and what to do before it is drawn. The
// name also ends up in the test's name, so it must be unique and hold only letters, digits and
// underscores, as GoogleTest requires.
struct ShotCase {
    const char* name;
    // Runs inside the test, after the seed and the load, so it may read the database or change it.
    std::function<QWidget*(AppState&, const Firm&)> open;
    Ready ready;
    Prepare prepare = {};
    // True for a page that is a window of its own. Take then passes the page to takeWindow and
    // leaves ready unused, which is why at_once() in those cases only fills the position before
    // prepare.
    bool dialog = false;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failing case
// would be shown as raw bytes.
void PrintTo(const ShotCase& c, std::ostream* out)
{
    *out << c.name;
}

// A condition that holds at the first ask, whatever the page's state. Use it only for pages that
// need no wait, since it cannot notice a read still running.
Ready at_once()
{
    return [](QWidget*) { return true; };
}

// "Kaydet" pressed on the form as it opened, its refusals shown.
// A dialog's default button, or an editor's "Kaydet" in its title bar.
void pressSave(QWidget* page)
{
    // Searches the whole widget tree and presses the first match only. A button counts as visible
    // only once its window is shown, so this has to run on a shown page. If nothing matches, it
    // does nothing and the picture shows the page unpressed.
    for (auto* button : page->findChildren<QPushButton*>()) {
        if ((button->isDefault() || button->text() == QStringLiteral("Kaydet")) &&
            button->isVisible()) {
            // Leaves the loop right after the click, because the click may change or delete the
            // other buttons in the list.
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
}

// Fields are filled by position, so a dialog without a prepare step writes {} before its true. The
// casts in the ready conditions are unchecked: each must name the class that the same case opens.
const ShotCase kShots[] = {
    {"quotes_list", [](AppState& s, const Firm&) { return new TeklifScreen(s); },
     loaded<TeklifScreen>()},
    {"quote_editor_new", [](AppState& s, const Firm&) { return new TeklifEditor(s, std::nullopt); },
     at_once()},
    {"quote_editor_stored", [](AppState& s, const Firm& f) { return new TeklifEditor(s, f.quote); },
     [](QWidget* page) { return static_cast<TeklifEditor*>(page)->kalemBazli(); }},
    {"quote_lines", [](AppState&, const Firm& f) { return new TeklifKalemleriScreen(*f.quote.id); },
     loaded<TeklifKalemleriScreen>()},
    {"quote_line_dialog_new",
     [](AppState&, const Firm&) { return new TeklifKalemiDialog(std::nullopt); },
     at_once(),
     {},
     true},
    {"quote_line_dialog_refused",
     [](AppState&, const Firm&) { return new TeklifKalemiDialog(std::nullopt); }, at_once(),
     &pressSave, true},
    {"quote_line_dialog_stored",
     [](AppState&, const Firm& f) {
         // The same values as the first seeded line, but built here without an id, so nothing is
         // read for this dialog.
         return new TeklifKalemiDialog(TeklifKalemi(*f.quote.id, 0, QStringLiteral("Sıva işi"),
                                                    QStringLiteral("m²"), 120, 185.5));
     },
     at_once(),
     {},
     true},
    {"purchase_invoices_list", [](AppState& s, const Firm&) { return new AlisFaturalariScreen(s); },
     loaded<AlisFaturalariScreen>()},
    {"purchase_invoice_editor", [](AppState& s, const Firm&) { return new AlisFaturasiEditor(s); },
     [](QWidget* page) { return static_cast<AlisFaturasiEditor*>(page)->hasChoices(); }},
    {"purchase_invoice_editor_refused",
     [](AppState& s, const Firm&) { return new AlisFaturasiEditor(s); },
     [](QWidget* page) { return static_cast<AlisFaturasiEditor*>(page)->hasChoices(); },
     &pressSave},
    {"purchase_lines",
     [](AppState&, const Firm& f) { return new AlisFaturasiKalemleriScreen(f.invoice); },
     loaded<AlisFaturasiKalemleriScreen>()},
    {"purchase_line_dialog_new",
     [](AppState&, const Firm& f) {
         // Quantity 1, price 0 and no name. The refused case below differs in starting from
         // quantity 0 and in pressing the button.
         return new AlisFaturasiKalemiDialog(AlisFaturasiKalemi(*f.invoice.id, {}, 1, 0), false,
                                             {f.cement, f.brick});
     },
     at_once(),
     {},
     true},
    {"purchase_line_dialog_refused",
     [](AppState&, const Firm& f) {
         return new AlisFaturasiKalemiDialog(AlisFaturasiKalemi(*f.invoice.id, {}, 0, 0), false,
                                             {f.cement, f.brick});
     },
     at_once(), &pressSave, true},
    {"purchase_line_dialog_plain",
     [](AppState&, const Firm& f) {
         // A line with no stock material behind it: stokMalzemeId stays unset and the list of
         // materials is empty, unlike the cases above.
         AlisFaturasiKalemi line(*f.invoice.id, QStringLiteral("Çivi"), 3, 12.5);
         line.unit = QStringLiteral("kg");
         return new AlisFaturasiKalemiDialog(line, true, {});
     },
     at_once(),
     {},
     true},
    {"purchase_requests_list", [](AppState& s, const Firm&) { return new SatinAlmaScreen(s); },
     loaded<SatinAlmaScreen>()},
    {"purchase_request_editor_new",
     [](AppState& s, const Firm&) { return new SatinAlmaEditor(s, std::nullopt); }, at_once()},
    {"purchase_request_editor_stored",
     [](AppState& s, const Firm& f) { return new SatinAlmaEditor(s, f.request); }, at_once()},
    {"purchase_request_editor_refused",
     [](AppState& s, const Firm&) { return new SatinAlmaEditor(s, std::nullopt); }, at_once(),
     &pressSave},
    {"stock_list", [](AppState&, const Firm&) { return new StokListScreen; },
     loaded<StokListScreen>()},
    {"stock_material", [](AppState&, const Firm& f) { return new StokScreen(f.cement, false); },
     loaded<StokScreen>()},
    {"stock_material_editor_new",
     [](AppState&, const Firm&) { return new StokMalzemeEditor(std::nullopt); }, at_once()},
    {"stock_material_editor_stored",
     [](AppState&, const Firm& f) { return new StokMalzemeEditor(f.cement); }, at_once()},
    {"stock_movement_in",
     [](AppState&, const Firm& f) {
         return new HareketDialog(StokHareketTuru::giris, QStringLiteral("torba"), f.projects,
                                  ShotFixture::today());
     },
     at_once(),
     {},
     true},
    {"stock_movement_out_refused",
     [](AppState&, const Firm& f) {
         return new HareketDialog(StokHareketTuru::cikis, QStringLiteral("torba"), f.projects,
                                  ShotFixture::today());
     },
     at_once(), &pressSave, true},
    {"label_count_dialog",
     [](AppState&, const Firm&) {
         return new LabelCountDialog(QStringLiteral("Etiket Yazdır"), QStringLiteral("Adet"));
     },
     at_once(),
     {},
     true},
    {"label_count_dialog_refused",
     [](AppState&, const Firm&) {
         auto* dialog =
             new LabelCountDialog(QStringLiteral("Etiket Yazdır"), QStringLiteral("Adet"));
         // Typed while the case is being opened, so the prepare step can stay the shared
         // pressSave.
         dialog->countField()->setText(QStringLiteral("5000"));
         return dialog;
     },
     at_once(), &pressSave, true},
    {"quick_sale", [](AppState& s, const Firm&) { return new HizliSatisScreen(s); },
     loaded<HizliSatisScreen>()},
    {"sales_history", [](AppState&, const Firm&) { return new SatisHistoryScreen; },
     loaded<SatisHistoryScreen>()},
    // The line pages without lines, and the purchase editors as they open.
    {"quote_lines_empty", [](AppState&, const Firm&) { return new TeklifKalemleriScreen(999); },
     loaded<TeklifKalemleriScreen>()},
    {"purchase_lines_empty",
     [](AppState&, const Firm& f) {
         // The seeded firm is const, so the id is changed on a copy, which keeps the invoice's
         // supplier, number and total.
         AlisFaturasi none = f.invoice;
         // Far above the id of the single invoice seed stores, so no stored line belongs to it.
         // The quote case above uses 999 in the same way.
         none.id = 999;
         return new AlisFaturasiKalemleriScreen(none);
     },
     loaded<AlisFaturasiKalemleriScreen>()},
    {"purchase_invoice_editor_typed",
     [](AppState& s, const Firm& f) {
         auto* editor = new AlisFaturasiEditor(s);
         auto* supplier = editor->findChild<QComboBox*>(QStringLiteral("alisFaturaSupplier"));
         // Looks the supplier up by the id stored with the row, not by its visible name. For an id
         // not in the list findData gives -1, which would clear the choice.
         supplier->setCurrentIndex(supplier->findData(f.supplier));
         // Both fields are found by object name, so a rename in the editor must be followed here.
         // With a supplier chosen, the amount "abc" is what remains to be refused when pressSave
         // runs.
         editor->findChild<QLineEdit*>(QStringLiteral("alisFaturaAmount"))
             ->setText(QStringLiteral("abc"));
         return editor;
     },
     [](QWidget* page) { return static_cast<AlisFaturasiEditor*>(page)->hasChoices(); },
     &pressSave},
    {"quote_editor_refused",
     [](AppState& s, const Firm&) { return new TeklifEditor(s, std::nullopt); }, at_once(),
     &pressSave},
    // The sales history once its only sale is gone.
    {"sales_history_empty",
     [](AppState&, const Firm& f) {
         // Goes through the shared instance because a case gets no database handle. It must come
         // before the screen is built, or the screen could still read the sale.
         DatabaseHelper::instance().trade().deleteSatis(*f.sale.id);
         return new SatisHistoryScreen;
     },
     loaded<SatisHistoryScreen>()},
};

class TradeShots : public ShotFixture, public ::testing::WithParamInterface<ShotCase> {};

// GoogleTest builds a new fixture object for each case and the body seeds again, so a case that
// deletes rows does not rely on the order of the cases.
TEST_P(TradeShots, Take)
{
    const ShotCase& c = GetParam();
    const Firm firm = seed(db());
    // AppState reads what seed stored, so the seed must come first. waitFor runs an event loop
    // until the load is done, so the page opens on complete state.
    QCoro::waitFor(state->load());
    QWidget* page = c.open(*state, firm);
    // A plain page is handed over without an owner on this side. Only a dialog is held here, and
    // it is deleted at the end of the test.
    if (!c.dialog) {
        take(page, c.name, c.ready, c.prepare);
        return;
    }
    // A dialog is its own window: the picture is the dialog at the size it takes.
    std::unique_ptr<QWidget> owned(page);
    takeWindow(page, QLatin1String(c.name), c.prepare);
}

// The generator returns the case's own name, giving tests such as
// Screens/TradeShots.Take/quotes_list instead of a number at the end, so a single picture can be
// chosen with a filter.
INSTANTIATE_TEST_SUITE_P(Screens, TradeShots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
