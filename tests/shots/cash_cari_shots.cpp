// Pictures of the cash, current-account, cash-view and cheque screens and their money dialogs at
// a desktop's 1280×720, on fixed rows and a fixed clock, for comparing a change of their code
// pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_cash_cari_shots
// Not a test of behaviour: each case only checks that its screen came up whole.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "db/database_helper.h"
#include "models/cari_hareket.h"
#include "models/cash_book.h"
#include "models/cek_senet.h"
#include "models/employee.h"
#include "models/onay_talebi.h"
#include "models/recurring_rule.h"
#include "providers/app_state.h"
#include "screens/cari/cari_entry_dialog.h"
#include "screens/cari/cari_list_screen.h"
#include "screens/cari/cari_screen.h"
#include "screens/cari/cari_yaslandirma_screen.h"
#include "screens/cari/data_import_screen.h"
#include "screens/cari/mutabakat_dialog.h"
#include "screens/cash/cash_books_screen.h"
#include "screens/cash/cash_entry_dialog.h"
#include "screens/cash/book_dialog.h"
#include "screens/cash/cash_screen.h"
#include "screens/cash/receipts_view.h"
#include "screens/cash/transfer_dialog.h"
#include "screens/ceksenet/cek_senet_add_dialog.h"
#include "screens/ceksenet/cek_senet_screen.h"
#include "screens/ceksenet/cek_senet_status_dialog.h"
#include "screens/nakit/nakit_kriz_screen.h"
#include "screens/nakit/para_nerede_screen.h"
#include "screens/onay/new_onay_talebi_dialog.h"
#include "screens/onay/onay_decision_dialog.h"
#include "screens/onay/onay_talepleri_screen.h"
#include "screens/recurring/recurring_rule_dialog.h"
#include "screens/recurring/recurring_rules_screen.h"
#include "shots/shot_fixture.h"

namespace {

// The seeded records that the cases refer to later, by id or as a whole. Rows that only need to
// appear on a screen are stored by seedFirm without being kept here.
struct Firm {
    Employee customer;
    Employee supplier;
    Employee worker;
    CashBook book;
    CashBook bank;
    RecurringRule rent;
    OnayTalebi expense;
};

// Returns the record as insertEmployee gives it back, because the callers go on to use its id.
Employee storedPerson(DatabaseHelper& db, const QString& name, const QString& role)
{
    Employee person(name, role);
    person.phone = QStringLiteral("0532 111 22 33");
    return db.persons().insertEmployee(person);
}

// Both day counts start from the fixture's day, not from each other: -40 with a due day of -10 is
// a movement forty days old that fell due ten days ago. Without `dueDays` the movement has no due
// date set. `who` must already be stored, since its id is dereferenced.
void moveOf(DatabaseHelper& db, const Employee& who, CariHareketTuru tur, double amount,
            const QString& note, int days, std::optional<int> dueDays = std::nullopt)
{
    CariHareket h(*who.id, tur, amount, note);
    h.ts = ShotFixture::inDays(days);
    if (dueDays) {
        h.dueDate = ShotFixture::inDays(*dueDays);
    }
    db.cari().insertCariHareket(h);
}

// The amount is positive either way; `income` alone gives the direction. The book must have its id
// by now.
void entryOf(DatabaseHelper& db, const CashBook& book, double amount, bool income,
             const QString& note, int days, const QString& category = {})
{
    CashEntry entry(*book.id, amount, income, note);
    entry.ts = ShotFixture::inDays(days);
    entry.category = category;
    db.cash().insertCash(entry);
}

// Fills an empty database in order of dependence: people and books come first, because movements,
// entries, cheques, rules and requests carry their ids. Dates are offsets from the fixture's day,
// so the pictures do not change from one day to the next.
Firm seedFirm(DatabaseHelper& db)
{
    Firm firm;
    firm.customer = storedPerson(db, QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri"));
    firm.supplier =
        storedPerson(db, QStringLiteral("Demir Yapı Ltd."), QStringLiteral("tedarikci"));
    // Has no movements, and no case needs its id, so the result is dropped.
    storedPerson(db, QStringLiteral("Çağrı İnşaat"), QStringLiteral("musteri"));
    // The customer ends up owing 48,500.25 - 12,000 = 36,500.25, the balance that the "mutabakat"
    // dialog case states. Change them together.
    moveOf(db, firm.customer, CariHareketTuru::borc, 48'500.25, QStringLiteral("Fatura 12"), -40,
           -10);
    moveOf(db, firm.customer, CariHareketTuru::odeme, 12'000, QStringLiteral("Havale"), -5);
    moveOf(db, firm.supplier, CariHareketTuru::borc, 9'900, QStringLiteral("Malzeme"), -3, 20);
    firm.book = CashBook(QStringLiteral("Merkez Kasa"));
    firm.book.createdAt = ShotFixture::inDays(-60);
    // insertCashBook returns just the id, unlike insertEmployee, so it is put into the record that
    // the cases will use.
    firm.book.id = db.cash().insertCashBook(firm.book);
    firm.bank = CashBook(QStringLiteral("Ziraat"));
    firm.bank.isBank = true;
    firm.bank.bankName = QStringLiteral("Ziraat Bankası");
    firm.bank.iban = QStringLiteral("TR00 0001 0000 0000 0000 0000 00");
    firm.bank.createdAt = ShotFixture::inDays(-60);
    firm.bank.id = db.cash().insertCashBook(firm.bank);
    // The entries of this book add up to 25,000 - 3,250.50 - 800 = 20,949.50; the bank's single
    // entry is an expense of 1,500.
    entryOf(db, firm.book, 25'000, true, QStringLiteral("Tahsilat"), -2, QStringLiteral("Satış"));
    entryOf(db, firm.book, 3'250.5, false, QStringLiteral("Yakıt"), -1, QStringLiteral("Ulaşım"));
    entryOf(db, firm.book, 800, false, QStringLiteral("Kırtasiye"), 0, QStringLiteral("Ofis"));
    entryOf(db, firm.bank, 1'500, false, QStringLiteral("Kira"), -3, QStringLiteral("Kira"));
    CekSenet cheque(CekSenetYon::alinan, CekSenetTuru::cek, *firm.customer.id, 15'000,
                    ShotFixture::inDays(25), QStringLiteral("Ziraat 123456"), {});
    db.cari().insertCekSenet(cheque);
    // Two days past its date, whereas the cheque above still has twenty-five days to run, so the
    // list shows both situations.
    CekSenet note(CekSenetYon::verilen, CekSenetTuru::senet, *firm.supplier.id, 7'500,
                  ShotFixture::inDays(-2), {}, QStringLiteral("Malzeme"));
    db.cari().insertCekSenet(note);
    firm.worker = storedPerson(db, QStringLiteral("Ali Usta"), QStringLiteral("calisan"));
    // Kept for the "recurring_rule_edit" dialog. It has no end date, while the rule after it ends
    // in 300 days.
    firm.rent = db.cari().insertRecurringRule(
        RecurringRule(QStringLiteral("Ofis Kirası"), 12'000, false, *firm.bank.id,
                      QStringLiteral("Kira"), 5, ShotFixture::inDays(-90), std::nullopt, {}));
    db.cari().insertRecurringRule(RecurringRule(QStringLiteral("Danışmanlık"), 4'500, true,
                                                *firm.book.id, {}, 15, ShotFixture::inDays(-30),
                                                ShotFixture::inDays(300), QStringLiteral("Aylık")));
    OnayTalebi advance(QStringLiteral("Bayram öncesi"), *firm.worker.id, OnayTuru::avans);
    advance.amount = 2'000;
    advance.requestedAt = ShotFixture::inDays(-1);
    db.approvals().insertOnayTalebi(advance);
    firm.expense = OnayTalebi(QStringLiteral("Nalbur"), *firm.worker.id, OnayTuru::harcama);
    firm.expense.amount = 640;
    firm.expense.category = QStringLiteral("Malzeme");
    firm.expense.requestedAt = ShotFixture::inDays(-2);
    // The stored copy replaces the typed one, so that the decision dialogs get the request as the
    // database returned it.
    firm.expense = db.approvals().insertOnayTalebi(firm.expense);
    return firm;
}

// A CSV file of two names, one of them again in capitals, in a folder that lasts the program's
// run.
QString importFile()
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cari.csv"));
    QFile file(path);
    // WriteOnly truncates, so each call leaves the same content however often the file was chosen
    // before.
    if (file.open(QIODevice::WriteOnly)) {
        // Semicolons separate the columns because the comma is the decimal sign in "1.250,00". The
        // last two rows leave the date empty, and "Ayşe Yılmaz" is also the name of a seeded
        // customer.
        file.write(
            "Cari Adı;Tutar;Tarih\n"
            "Acar Yapı;1.250,00;05.03.2024\n"
            "Ayşe Yılmaz;250;\n"
            "ACAR YAPI;100;\n");
    }
    return path;
}

// Chooses the import file and, to reach the review, confirms the columns.
void importUpTo(QWidget* page, DataImportScreen::Stage stage)
{
    // The cast is unchecked: only cases whose `open` makes a DataImportScreen may use this as
    // their `prepare`.
    auto* screen = static_cast<DataImportScreen*>(page);
    // Set before the click, so that the button takes the prepared file instead of asking for one.
    screen->setFilePicker([](QWidget*) { return std::optional<QString>(importFile()); });
    screen->findChild<QPushButton*>(QStringLiteral("chooseImportFile"))->click();
    // Waits with the event loop running, since the file is not read by the time click() returns. A
    // failed ASSERT leaves this function only; the calling test carries on with its own steps.
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isBusy(); }));
    // For the column stage nothing more is pressed: the page is left as it stands after reading
    // the file.
    if (stage == DataImportScreen::Stage::review) {
        screen->findChild<QPushButton*>(QStringLiteral("mappingContinue"))->click();
        ASSERT_TRUE(QTest::qWaitFor([screen, stage] { return screen->stage() == stage; }));
    }
}

// Shared by the tables below, whose lambdas capture nothing and look here only when they are
// called. A test must assign it before opening its page or dialog. Cases with `seed` false must
// not read it, as it may still hold the records of an earlier test, whose ids mean nothing in the
// current database.
Firm seeded;

// One row of the picture table. The functions run inside the test, after the seeding, so they may
// use `seeded` even though the table itself is built at program start.
struct ShotCase {
    const char* name;
    // False leaves the database without the firm's rows, for the pictures of empty pages.
    bool seed;
    std::function<QWidget*(AppState&)> open;
    // Tells when the page is complete enough to go on; pages with nothing to wait for simply
    // return true.
    std::function<bool(QWidget*)> ready;
    // What is done on the complete page before the picture, as opening the side panel.
    std::function<void(QWidget*)> prepare = {};
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages,
// where it would otherwise dump the struct's raw bytes.
void PrintTo(const ShotCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each name serves both as the picture's name and as the test's suffix. It must therefore be
// unique in this table and consist of letters, digits and underscores. Renaming a case also breaks
// the comparison with pictures taken earlier.
const ShotCase kShots[] = {
    {"cash_books", true, [](AppState& s) { return new CashBooksScreen(s); },
     loaded<CashBooksScreen>()},
    {"cash_books_empty", false, [](AppState& s) { return new CashBooksScreen(s); },
     loaded<CashBooksScreen>()},
    {"cash_ledger", true, [](AppState& s) { return new CashScreen(s, seeded.book); },
     loaded<CashScreen>()},
    {"cash_ledger_bank", true, [](AppState& s) { return new CashScreen(s, seeded.bank); },
     loaded<CashScreen>()},
    {"cari_list", true, [](AppState& s) { return new CariListScreen(s); },
     loaded<CariListScreen>()},
    {"cari_list_side_panel", true, [](AppState& s) { return new CariListScreen(s); },
     loaded<CariListScreen>(),
     [](QWidget* page) { static_cast<CariListScreen*>(page)->tapPerson(seeded.customer); }},
    {"cari_list_suppliers_open", true, [](AppState& s) { return new CariListScreen(s); },
     loaded<CariListScreen>(),
     [](QWidget* page) {
         // Both filters apply together: the role narrows the list to suppliers, then only those
         // with something open remain.
         auto* screen = static_cast<CariListScreen*>(page);
         screen->chooseRole(QStringLiteral("tedarikci"));
         screen->setOpenOnly(true);
     }},
    {"cari_list_sorted", true, [](AppState& s) { return new CariListScreen(s); },
     loaded<CariListScreen>(),
     [](QWidget* page) { static_cast<CariListScreen*>(page)->chooseSort(2); }},
    {"cek_senet_empty", false, [](AppState& s) { return new CekSenetScreen(s); },
     loaded<CekSenetScreen>()},
    {"cari_list_empty", false, [](AppState& s) { return new CariListScreen(s); },
     loaded<CariListScreen>()},
    {"cari_account", true, [](AppState& s) { return new CariScreen(seeded.customer, &s); },
     loaded<CariScreen>()},
    {"cari_account_supplier", true, [](AppState& s) { return new CariScreen(seeded.supplier, &s); },
     loaded<CariScreen>()},
    {"nakit_kriz", true, [](AppState&) { return new NakitKrizScreen; }, loaded<NakitKrizScreen>()},
    {"nakit_kriz_empty", false, [](AppState&) { return new NakitKrizScreen; },
     loaded<NakitKrizScreen>()},
    {"para_nerede", true, [](AppState&) { return new ParaNeredeScreen; },
     loaded<ParaNeredeScreen>()},
    {"cek_senet_list", true, [](AppState& s) { return new CekSenetScreen(s); },
     loaded<CekSenetScreen>()},
    {"cari_aging", true, [](AppState& s) { return new CariYaslandirmaScreen(s); },
     loaded<CariYaslandirmaScreen>()},
    {"data_import_pick", false, [](AppState& s) { return new DataImportScreen(s); },
     [](QWidget*) { return true; }},
    {"data_import_columns", true, [](AppState& s) { return new DataImportScreen(s); },
     [](QWidget*) { return true; },
     [](QWidget* page) { importUpTo(page, DataImportScreen::Stage::mapColumns); }},
    {"data_import_review", true, [](AppState& s) { return new DataImportScreen(s); },
     [](QWidget*) { return true; },
     [](QWidget* page) { importUpTo(page, DataImportScreen::Stage::review); }},
    {"recurring_rules", true,
     [](AppState&) {
         // This screen takes its books as an argument instead of the application state, so the
         // seeded ones are handed over directly.
         return new RecurringRulesScreen({seeded.book, seeded.bank});
     },
     loaded<RecurringRulesScreen>()},
    {"recurring_rules_empty", false, [](AppState&) { return new RecurringRulesScreen({}); },
     loaded<RecurringRulesScreen>()},
    {"onay_talepleri", true, [](AppState& s) { return new OnayTalepleriScreen(s); },
     loaded<OnayTalepleriScreen>()},
    // The cash pages on their own.
    // The cash screen reads its receipts once their tab shows; alone, once in place.
    {"cash_receipts", true,
     [](AppState&) {
         auto* view = new ReceiptsView(seeded.book);
         // The zero timer runs the load once the event loop turns, after the view has been
         // returned and placed. Naming the view as context cancels the call if the view is
         // destroyed first.
         QTimer::singleShot(0, view, [view] { view->load(); });
         return view;
     },
     loaded<ReceiptsView>()},
};

class CashCariShots : public ShotFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(CashCariShots, Take)
{
    const ShotCase& c = GetParam();
    if (c.seed) {
        // Must come before the state loads, or the state would be read from a database without
        // these rows.
        seeded = seedFirm(db());
    }
    // Blocks until the asynchronous load has finished, so the page is opened on a filled state.
    QCoro::waitFor(state->load());
    take(c.open(*state), c.name, c.ready, c.prepare);
}

INSTANTIATE_TEST_SUITE_P(Screens, CashCariShots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

// Has no seed flag, unlike ShotCase, because the dialog test seeds the firm for each case.
struct DialogCase {
    const char* name;
    std::function<QDialog*(QWidget*)> open;
};

void PrintTo(const DialogCase& c, std::ostream* out)
{
    *out << c.name;
}

// Everything the entry dialogs can offer. The books and the customer come from `seeded`, but the
// project and the invoice are built in memory alone: no row exists for them, and their id of 1 is
// set by hand. That is enough for a dialog that is drawn and never saved to the database.
CariEntryDialog::Choices allChoices()
{
    CariEntryDialog::Choices choices;
    Project project(QStringLiteral("Villa Projesi"), *seeded.customer.id);
    project.id = 1;
    choices.projects = {project};
    choices.books = {seeded.book, seeded.bank};
    DocumentRecord invoice(QStringLiteral("Fatura 12"), QStringLiteral("/yok.pdf"),
                           QStringLiteral("Fatura"), QStringLiteral("f.pdf"), QString(), 1,
                           std::nullopt, ShotFixture::today(), *seeded.customer.id);
    invoice.id = 1;
    choices.invoices = {invoice};
    return choices;
}

// Repeats the values of the customer's cheque from seedFirm, which does not keep that record. The
// id is again set by hand, so a change to the seeded cheque has to be repeated here.
CekSenet receivedCheque()
{
    CekSenet paper(CekSenetYon::alinan, CekSenetTuru::cek, *seeded.customer.id, 15'000,
                   ShotFixture::inDays(25), QStringLiteral("Ziraat 123456"), {});
    paper.id = 1;
    return paper;
}

// Presses the dialog's button named `name` once it is shown, so that its refusals show.
void pressLater(QDialog* dialog, const char* name)
{
    // The dialog is the timer's context, so the press is dropped if the dialog goes away first.
    // `name` is captured as a bare pointer and read later, so callers must pass a string literal.
    // It has to match a button's object name, because the result of findChild is used unchecked.
    QTimer::singleShot(0, dialog, [dialog, name] {
        dialog->findChild<QPushButton*>(QLatin1String(name))->click();
    });
}

// Like the seeded fuel expense, but dated on the fixture's day and without an id, as it has not
// been stored.
CashEntry typedEntry()
{
    CashEntry entry(*seeded.book.id, 3'250.5, false, QStringLiteral("Yakıt"));
    entry.ts = ShotFixture::today();
    entry.category = QStringLiteral("Ulaşım");
    return entry;
}

// The functions build a dialog under the given parent and return it unshown; the test shows and
// deletes it. Cases ending in "refused" press the save or send button on input that is incomplete,
// so that the picture includes the dialog's complaints.
const DialogCase kDialogs[] = {
    {"cari_entry_debt",
     [](QWidget* parent) {
         return new CariEntryDialog(CariHareketTuru::borc, true, allChoices(), parent);
     }},
    {"cari_entry_collection",
     [](QWidget* parent) {
         return new CariEntryDialog(CariHareketTuru::odeme, true, allChoices(), parent);
     }},
    {"cari_entry_payment_bare",
     [](QWidget* parent) {
         return new CariEntryDialog(CariHareketTuru::odeme, false, {}, parent);
     }},
    {"cash_entry_new",
     [](QWidget* parent) {
         return new CashEntryDialog(typedEntry(), true, {seeded.customer, seeded.supplier},
                                    allChoices().projects, parent);
     }},
    {"cash_entry_stored_bare",
     [](QWidget* parent) { return new CashEntryDialog(typedEntry(), false, {}, {}, parent); }},
    {"cek_senet_add",
     [](QWidget* parent) {
         return new CekSenetAddDialog({seeded.customer, seeded.supplier}, parent);
     }},
    {"mutabakat",
     [](QWidget* parent) {
         // The balance is the customer's seeded 48,500.25 less the 12,000 paid.
         return new MutabakatDialog(*seeded.customer.id, 36'500.25,
                                    QDateTime::fromMSecsSinceEpoch(ShotFixture::today()), parent);
     }},
    {"cek_senet_status_pending",
     [](QWidget* parent) {
         return new CekSenetStatusDialog(receivedCheque(), {seeded.bank}, parent);
     }},
    {"cek_senet_status_collected",
     [](QWidget* parent) {
         CekSenet paper = receivedCheque();
         paper.status = CekSenetDurumu::tahsilEdildi;
         // The paper points to the same bank account that is offered in the list below, so the
         // dialog can find the book it names.
         paper.bookId = seeded.bank.id;
         return new CekSenetStatusDialog(paper, {seeded.bank}, parent);
     }},
    {"cek_senet_status_no_bank",
     [](QWidget* parent) { return new CekSenetStatusDialog(receivedCheque(), {}, parent); }},
    {"recurring_rule_new",
     [](QWidget* parent) {
         return new RecurringRuleDialog({seeded.book, seeded.bank}, std::nullopt, parent);
     }},
    {"recurring_rule_edit",
     [](QWidget* parent) {
         return new RecurringRuleDialog({seeded.book, seeded.bank}, seeded.rent, parent);
     }},
    {"recurring_rule_refused",
     [](QWidget* parent) {
         auto* dialog = new RecurringRuleDialog({}, std::nullopt, parent);
         pressLater(dialog, "ruleSave");
         return dialog;
     }},
    {"mutabakat_refused",
     [](QWidget* parent) {
         auto* dialog = new MutabakatDialog(
             *seeded.customer.id, 0, QDateTime::fromMSecsSinceEpoch(ShotFixture::today()), parent);
         // The constructor needs a number, so 0 goes in and the text is removed afterwards; the
         // save is then pressed on an empty field.
         dialog->findChild<QLineEdit*>(QStringLiteral("mutabakatBalance"))->clear();
         pressLater(dialog, "mutabakatSave");
         return dialog;
     }},
    {"onay_new_advance",
     [](QWidget* parent) {
         return new NewOnayTalebiDialog({seeded.customer, seeded.worker}, allChoices().projects,
                                        std::nullopt, parent);
     }},
    {"onay_new_expense",
     [](QWidget* parent) {
         auto* dialog = new NewOnayTalebiDialog({seeded.worker}, allChoices().projects,
                                                seeded.worker.id, parent);
         // The kind is switched through the setter after construction, since the constructor has
         // no argument for it.
         dialog->setKind(OnayTuru::harcama);
         return dialog;
     }},
    {"onay_new_leave",
     [](QWidget* parent) {
         auto* dialog = new NewOnayTalebiDialog({seeded.worker}, {}, seeded.worker.id, parent);
         dialog->setKind(OnayTuru::izin);
         dialog->setStartDay(QDate::currentDate());
         return dialog;
     }},
    {"onay_new_leave_refused",
     [](QWidget* parent) {
         auto* dialog = new NewOnayTalebiDialog({seeded.worker}, {}, seeded.worker.id, parent);
         dialog->setKind(OnayTuru::izin);
         // No start day is set here, in contrast to the leave case above, and the request is sent
         // as it stands.
         pressLater(dialog, "sendButton");
         return dialog;
     }},
    {"onay_new_advance_refused",
     [](QWidget* parent) {
         auto* dialog = new NewOnayTalebiDialog({seeded.worker}, {}, seeded.worker.id, parent);
         pressLater(dialog, "sendButton");
         return dialog;
     }},
    {"onay_decision_expense",
     [](QWidget* parent) {
         return new OnayDecisionDialog(seeded.expense, {seeded.book, seeded.bank}, parent);
     }},
    {"onay_decision_reject",
     [](QWidget* parent) {
         auto* dialog = new OnayDecisionDialog(seeded.expense, {seeded.book}, parent);
         dialog->setDecision(OnayDurumu::reddedildi);
         return dialog;
     }},
    // The cash dialogs, one refused as "Kaydet" leaves it.
    {"cash_entry_refused",
     [](QWidget* parent) {
         CashEntry entry = typedEntry();
         entry.amount = 0;
         auto* dialog = new CashEntryDialog(entry, true, {}, {}, parent);
         // Clicked at once instead of through pressLater, so the refusal of the zero amount is
         // already in place before the dialog is first shown.
         dialog->findChild<QPushButton*>(QStringLiteral("entrySave"))->click();
         return dialog;
     }},
    {"cash_book_new", [](QWidget* parent) { return new BookDialog(nullptr, parent); }},
    {"cash_book_stored_bank", [](QWidget* parent) { return new BookDialog(&seeded.bank, parent); }},
    {"cash_transfer",
     [](QWidget* parent) {
         return new TransferDialog({seeded.book, seeded.bank}, parent);
     }},
};

// A fixture of its own, because a parameterised GoogleTest fixture has one parameter type and
// dialogs use DialogCase.
class CashCariDialogShots : public ShotFixture, public ::testing::WithParamInterface<DialogCase> {};

// A dialog is drawn alone, at the size it takes when shown.
TEST_P(CashCariDialogShots, Take)
{
    const DialogCase& c = GetParam();
    // The application state is not loaded here: the dialogs get all their data through constructor
    // arguments taken from `seeded`, which therefore has to be filled before `open` runs.
    seeded = seedFirm(db());
    // The dialog has the fixture's window as parent and this pointer as owner. The pointer goes
    // first, at the end of the test body, and a destroyed child removes itself from its parent, so
    // it is not deleted twice.
    std::unique_ptr<QDialog> dialog(c.open(&window));
    takeWindow(dialog.get(), QString::fromLatin1(c.name), {}, 500);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CashCariDialogShots, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
