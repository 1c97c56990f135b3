// Pictures of the technical service screens at a desktop's 1280×720 and of their dialogs at their
// own size, on fixed rows and a fixed clock, for comparing a change of their code pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_servis_shots
// Not a test of behaviour: each case only checks that its screen came up whole.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/cash_book.h"
#include "models/employee.h"
#include "models/servis_checklist_sablonu.h"
#include "models/servis_parca_kullanimi.h"
#include "models/servis_talebi.h"
#include "models/stok_malzeme.h"
#include "providers/app_state.h"
#include "screens/servis/checklist_sablon_dialog.h"
#include "screens/servis/checklist_sablonlari_screen.h"
#include "screens/servis/choice_dialog.h"
#include "screens/servis/completion_dialog.h"
#include "screens/servis/parca_dialog.h"
#include "screens/servis/servis_gorev_detay_screen.h"
#include "screens/servis/servis_karlilik_raporu_screen.h"
#include "screens/servis/servis_talebi_detail_screen.h"
#include "screens/servis/servis_talebi_editor.h"
#include "screens/servis/servis_talepleri_screen.h"
#include "screens/servis/teklif_dialog.h"
#include "screens/servis/teknisyen_dagilim_screen.h"
#include "screens/servis/visit_picker_dialog.h"
#include "shots/shot_fixture.h"

namespace {

// 60 × 60 × 1000 milliseconds. The type is 64 bits wide so that products with hours are too; in 32
// bits they would overflow from 597 hours on.
constexpr qint64 kHourMs = 3'600'000;

// The two persons the requests refer to. Both ids are 0 until seedPeople has stored them.
struct Firm {
    qint64 customer = 0;
    qint64 technician = 0;
};

// Has to run before any request is built, since requestOf takes the customer's id and the assigned
// requests the technician's.
Firm seedPeople(DatabaseHelper& db)
{
    Firm firm;
    firm.customer =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri")))
             .id;
    firm.technician =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Usta Ali"), QStringLiteral("calisan")))
             .id;
    return firm;
}

// Returns only the id, for callers that link rows to the request or read it back later. It relies
// on the inserted row coming back with its id set.
qint64 insertRequest(DatabaseHelper& db, ServisTalebi talep)
{
    return *db.service().insertServisTalebi(talep).id;
}

// A request of the customer, opened `agoHours` before noon.
ServisTalebi requestOf(const Firm& firm, ServisDurumu durum, qint64 agoHours)
{
    ServisTalebi talep(firm.customer);
    talep.durum = durum;
    // Example: 30 hours are 108,000,000 ms, which from noon leads back to 06:00 of the day before.
    talep.olusturmaTs = ShotFixture::today() - agoHours * kHourMs;
    return talep;
}

// Only builds the request; the caller stores it. One checklist item is ticked and one is open, so
// both looks appear in one picture.
ServisTalebi fullRequest(const Firm& firm)
{
    ServisTalebi talep = requestOf(firm, ServisDurumu::atandi, 3);
    talep.oncelik = ServisOnceligi::acil;
    talep.teknisyenId = firm.technician;
    talep.cihazAciklama = QStringLiteral("Vexa Laptop");
    talep.sikayet = QStringLiteral("Açılmıyor, fan sesi var");
    talep.etiketler = {QStringLiteral("VIP"), QStringLiteral("Garanti")};
    talep.checklist = {ChecklistItem(QStringLiteral("Fan temizliği"), true),
                       ChecklistItem(QStringLiteral("Termal macun"), false)};
    // Opened 3 hours ago and planned for a day ahead, so the visit is still to come.
    talep.planlanmaTs = ShotFixture::inDays(1);
    talep.note = QStringLiteral("Arka kapı zili çalışmıyor.");
    return talep;
}

// The request with every field filled, as seeded last.
qint64 g_fullId = 0;

// Five requests, one in each of five states, so the list shows them all at once. Their ages run
// from 3 to 100 hours, which gives any order by time something to work on.
void seedRequests(DatabaseHelper& db)
{
    const Firm firm = seedPeople(db);
    // The id goes into a global because the lambdas in kShots receive only the state. Each seeding
    // overwrites it, so it belongs to the rows of the current case.
    g_fullId = insertRequest(db, fullRequest(firm));
    insertRequest(db, requestOf(firm, ServisDurumu::beklemede, 30));
    ServisTalebi started = requestOf(firm, ServisDurumu::devamEdiyor, 5);
    started.cihazAciklama = QStringLiteral("Kombi");
    insertRequest(db, started);
    ServisTalebi done = requestOf(firm, ServisDurumu::tamamlandi, 72);
    done.teknisyenId = firm.technician;
    done.iscilikUcreti = 750;
    // Opened 72 hours ago and finished 70 hours ago, so the work took 2 hours.
    done.tamamlanmaTs = ShotFixture::today() - 70 * kHourMs;
    insertRequest(db, done);
    insertRequest(db, requestOf(firm, ServisDurumu::iptal, 100));
}

// Gives the editor of a new request a customer and a technician in the database, but no request.
void seedPeopleOnly(DatabaseHelper& db)
{
    seedPeople(db);
}

// The billed request of seedRevenue.
qint64 g_doneId = 0;

// One finished job with labour of 500 and 2 fans at 100, so 700 in all.
void seedRevenue(DatabaseHelper& db)
{
    const Firm firm = seedPeople(db);
    ServisTalebi done = requestOf(firm, ServisDurumu::tamamlandi, 240);
    done.teknisyenId = firm.technician;
    done.iscilikUcreti = 500;
    // Derived from the opening time, so the job keeps its length of 2 hours if its age is changed.
    // Here it ends 238 hours before noon.
    done.tamamlanmaTs = done.olusturmaTs + 2 * kHourMs;
    const qint64 id = insertRequest(db, done);
    // Kept for seedCompleted, which changes this request, and for the detail page that opens on
    // it.
    g_doneId = id;
    StokMalzeme malzeme(QStringLiteral("Fan"));
    malzeme.unit = QStringLiteral("adet");
    malzeme.salePrice = 100;
    const qint64 malzemeId = *db.stock().insertStokMalzeme(malzeme).id;
    // Links the request to the material, so it comes after both inserts, which supply the two ids.
    db.service().insertServisParcaKullanimi(ServisParcaKullanimi(id, malzemeId, 2, 100));
}

// Two visits on the same day: one at 14:00 with a technician and one at 10:00 without, so the page
// has both an assigned and an unassigned job to place.
void seedDistribution(DatabaseHelper& db)
{
    const Firm firm = seedPeople(db);
    ServisTalebi planned = requestOf(firm, ServisDurumu::atandi, 2);
    planned.teknisyenId = firm.technician;
    planned.planlanmaTs = ShotFixture::today() + 2 * kHourMs;
    planned.cihazAciklama = QStringLiteral("Split Klima");
    insertRequest(db, planned);
    ServisTalebi nobody = requestOf(firm, ServisDurumu::beklemede, 1);
    nobody.planlanmaTs = ShotFixture::today() - 2 * kHourMs;
    nobody.cihazAciklama = QStringLiteral("Jeneratör");
    insertRequest(db, nobody);
}

// The first template has two steps, a duration and a price. The second has one step and neither,
// which shows how a card looks without them.
void seedTemplates(DatabaseHelper& db)
{
    ServisChecklistSablonu klima(
        QStringLiteral("Klima Bakımı"),
        {QStringLiteral("Filtre temizliği"), QStringLiteral("Gaz ölçümü")});
    klima.tahminiSureDk = 45;
    klima.onerilenFiyat = 249.9;
    db.service().insertServisChecklistSablonu(klima);
    db.service().insertServisChecklistSablonu(
        ServisChecklistSablonu(QStringLiteral("Kombi Kontrolü"), {QStringLiteral("Basınç")}));
}

// Leaves the tables in place but adds no rows, unlike the seeds that drop a table to make a read
// fail.
void none(DatabaseHelper&) {}

// Selection on, with the first card ticked.
void selectFirst(QWidget* page)
{
    // Enters selection through the page's own button, as a user would. The widgets are found by
    // object name, so renaming one in the screen breaks this step.
    page->findChild<QToolButton*>(QStringLiteral("selectionModeButton"))->click();
    auto* list = page->findChild<QListView*>(QStringLiteral("servisList"));
    // The click goes to the viewport, which is what receives a list view's mouse events and whose
    // coordinates visualRect uses. There must be a first row, so the case needs seeded requests.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
}

// The form scrolled to its end, where its own "Kaydet" is.
void scrollToEnd(QWidget* page)
{
    // Scrolls every area at any depth, so it need not know which one holds the form. An area with
    // nothing to scroll stays where it is.
    for (QScrollArea* scroll : page->findChildren<QScrollArea*>()) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    }
}

// The editor's first read fails: its templates are gone.
void seedBrokenTemplates(DatabaseHelper& db)
{
    // The requests are stored first, because the editor opens on one of them. Only the templates
    // are missing when it reads.
    seedRequests(db);
    db.database().execute(QStringLiteral("DROP TABLE servis_checklist_sablonlari"));
}

// Builds on seedRevenue, which has to run first as it sets g_doneId. The request is read back,
// given a rating and a tag, and written again, so its other fields stay as they were.
void seedCompleted(DatabaseHelper& db)
{
    seedRevenue(db);
    ServisTalebi done = *db.service().getServisTalebi(g_doneId);
    done.memnuniyetPuani = 4;
    done.etiketler = {QStringLiteral("VIP")};
    db.service().updateServisTalebi(done);
}

// The reports' reads fail: the parts table is gone.
void seedBrokenParts(DatabaseHelper& db)
{
    // The rows go in before the table is dropped, because seedRevenue itself writes to the parts
    // table.
    seedRevenue(db);
    db.database().execute(QStringLiteral("DROP TABLE servis_parca_kullanimlari"));
}

void seedBrokenRequests(DatabaseHelper& db)
{
    // The persons stay readable and only the requests are gone. Both the list and the technicians'
    // distribution are pictured in this state.
    seedPeople(db);
    db.database().execute(QStringLiteral("DROP TABLE servis_talepleri"));
}

// For the templates page, which is waited for with the usual loaded predicate even though its
// table is gone.
void seedBrokenTemplatesOnly(DatabaseHelper& db)
{
    db.database().execute(QStringLiteral("DROP TABLE servis_checklist_sablonlari"));
}

// Only tests that the widget exists, at any depth and whether visible or not. It suits pages that
// have no such widget until a read has failed.
bool failed(QWidget* page, const char* name)
{
    return page->findChild<QWidget*>(QString::fromLatin1(name)) != nullptr;
}

// Reads the request anew, so the page gets the stored row with its id. It may only be called after
// seedRequests, on its own or within seedBrokenTemplates; otherwise g_fullId names no row and the
// dereference is invalid.
ServisTalebi storedFull()
{
    return *DatabaseHelper::instance().service().getServisTalebi(g_fullId);
}

// Each row names the picture, seeds the database, opens the page and tells when it is complete; a
// fifth entry acts on the page first. The failed cases mostly wait for an error widget in place of
// the loaded predicate.
const PageShot kShots[] = {
    {"servis_list", &seedRequests, [](AppState& s) { return new ServisTalepleriScreen(s); },
     loaded<ServisTalepleriScreen>()},
    {"servis_list_selecting", &seedRequests,
     [](AppState& s) { return new ServisTalepleriScreen(s); }, loaded<ServisTalepleriScreen>(),
     &selectFirst},
    {"servis_list_empty", &none, [](AppState& s) { return new ServisTalepleriScreen(s); },
     loaded<ServisTalepleriScreen>()},
    {"servis_editor_new", &seedPeopleOnly,
     [](AppState&) { return new ServisTalebiEditor(std::nullopt, std::nullopt); },
     loaded<ServisTalebiEditor>()},
    {"servis_editor_stored", &seedRequests,
     [](AppState&) { return new ServisTalebiEditor(storedFull(), std::nullopt); },
     loaded<ServisTalebiEditor>()},
    {"servis_editor_stored_end", &seedRequests,
     [](AppState&) { return new ServisTalebiEditor(storedFull(), std::nullopt); },
     loaded<ServisTalebiEditor>(), &scrollToEnd},
    {"servis_editor_failed", &seedBrokenTemplates,
     [](AppState&) { return new ServisTalebiEditor(storedFull(), std::nullopt); },
     [](QWidget* page) { return page->findChild<QWidget*>(QStringLiteral("editorLoadError")); }},
    {"servis_editor_similar", &seedRequests,
     [](AppState&) { return new ServisTalebiEditor(std::nullopt, storedFull()); },
     loaded<ServisTalebiEditor>()},
    {"servis_list_failed", &seedBrokenRequests,
     [](AppState& s) { return new ServisTalepleriScreen(s); },
     [](QWidget* page) { return failed(page, "servisErrorText"); }},
    {"servis_detail_done", &seedCompleted,
     [](AppState& s) { return new ServisTalebiDetailScreen(s, g_doneId); },
     loaded<ServisTalebiDetailScreen>()},
    {"servis_detail_missing", &none,
     [](AppState& s) { return new ServisTalebiDetailScreen(s, 4711); },
     [](QWidget* page) {
         // No request is seeded here, so the id 4711 matches nothing and the page has only its
         // message to show. Visibility is checked as well, so a message widget that exists but is
         // still hidden does not count as complete.
         auto* message = page->findChild<QWidget*>(QStringLiteral("detailMessage"));
         return message && message->isVisible();
     }},
    {"servis_revenue_failed", &seedBrokenParts,
     [](AppState&) { return new ServisKarlilikRaporuScreen; },
     [](QWidget* page) { return failed(page, "gelirRaporuError"); }},
    {"servis_distribution_failed", &seedBrokenRequests,
     [](AppState& s) { return new TeknisyenDagilimScreen(s); },
     [](QWidget* page) { return failed(page, "dagilimError"); }},
    {"servis_templates_failed", &seedBrokenTemplatesOnly,
     [](AppState&) { return new ChecklistSablonlariScreen; }, loaded<ChecklistSablonlariScreen>()},
    {"servis_detail", &seedRequests,
     [](AppState& s) { return new ServisTalebiDetailScreen(s, *storedFull().id); },
     loaded<ServisTalebiDetailScreen>()},
    {"servis_task_view", &seedRequests,
     [](AppState&) {
         // The page gets device and customer as ready texts. They repeat the values from
         // fullRequest and seedPeople and have to be changed along with them. Its case counts as
         // complete at once.
         return new ServisGorevDetayScreen(storedFull(), QStringLiteral("Vexa Laptop"),
                                           QStringLiteral("Ayşe Kaya"));
     },
     [](QWidget*) { return true; }},
    {"servis_revenue", &seedRevenue, [](AppState&) { return new ServisKarlilikRaporuScreen; },
     loaded<ServisKarlilikRaporuScreen>()},
    {"servis_revenue_empty", &none, [](AppState&) { return new ServisKarlilikRaporuScreen; },
     loaded<ServisKarlilikRaporuScreen>()},
    {"servis_distribution", &seedDistribution,
     [](AppState& s) { return new TeknisyenDagilimScreen(s); }, loaded<TeknisyenDagilimScreen>()},
    {"servis_distribution_empty", &none, [](AppState& s) { return new TeknisyenDagilimScreen(s); },
     loaded<TeknisyenDagilimScreen>()},
    {"servis_templates", &seedTemplates, [](AppState&) { return new ChecklistSablonlariScreen; },
     loaded<ChecklistSablonlariScreen>()},
    {"servis_templates_empty", &none, [](AppState&) { return new ChecklistSablonlariScreen; },
     loaded<ChecklistSablonlariScreen>()},
};

// Adds nothing to PageShots but the suite name that the test and its instantiation share.
class ServisShots : public PageShots {};

TEST_P(ServisShots, Take)
{
    takeShot();
}

// Takes only the page cases; the dialogs have a suite and an instantiation of their own further
// down.
INSTANTIATE_TEST_SUITE_P(Screens, ServisShots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

// One picture of a dialog at the size it takes: how it opens and what is typed and pressed.
struct DialogShot {
    const char* name;
    // Makes a new dialog on each call. The caller takes ownership of it.
    std::function<QDialog*()> open;
    // Left empty in the cases that show the dialog just as it opens.
    std::function<void(QDialog*)> prepare = {};
};

// Lets GoogleTest print the name of the case rather than its bytes. It is found through the
// namespace of DialogShot.
void PrintTo(const DialogShot& shot, std::ostream* out)
{
    *out << shot.name;
}

// Types `text` into the field `name`, then presses the button `press`.
std::function<void(QDialog*)> typeThenPress(const char* name, const QString& text,
                                            const char* press)
{
    // The text is copied into the function, but both names are captured as bare pointers, so they
    // have to be string literals. The function runs long after typeThenPress has returned.
    return [name, text, press](QDialog* dialog) {
        auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
        // Without this the typed text would be added to what the field holds: 45 followed by kirk
        // would give 45kirk.
        field->clear();
        QTest::keyClicks(field, text);
        dialog->findChild<QPushButton*>(QString::fromLatin1(press))->click();
    };
}

// Built in memory and not stored, so the completion dialog gets its cash books without any
// seeding.
QList<CashBook> books()
{
    return {CashBook(QStringLiteral("Merkez Kasa")), CashBook(QStringLiteral("Banka"))};
}

QList<StokMalzeme> materials()
{
    StokMalzeme fan(QStringLiteral("Fan"));
    // The ids are set by hand because no insert assigns them, and they differ so that the two
    // materials can be told apart.
    fan.id = 1;
    fan.unit = QStringLiteral("adet");
    fan.salePrice = 100;
    // Has a unit but no sale price, in contrast to the fan.
    StokMalzeme paste(QStringLiteral("Termal macun"));
    paste.id = 2;
    paste.unit = QStringLiteral("gr");
    return {fan, paste};
}

// The same content as the first template of seedTemplates, but with its id set by hand, since it
// is handed straight to the dialog and not stored.
ServisChecklistSablonu storedTemplate()
{
    ServisChecklistSablonu klima(
        QStringLiteral("Klima Bakımı"),
        {QStringLiteral("Filtre temizliği"), QStringLiteral("Gaz ölçümü")});
    klima.id = 7;
    klima.tahminiSureDk = 45;
    klima.onerilenFiyat = 249.9;
    return klima;
}

// No case here seeds anything: the dialogs get all they show as arguments. The refused cases enter
// text such as abc or 0 and press the confirming button, to picture the dialog's answer.
const DialogShot kDialogShots[] = {
    {"completion", [] { return new CompletionDialog(200, false, books()); }},
    {"completion_warranty", [] { return new CompletionDialog(200, true, books()); }},
    {"completion_refused", [] { return new CompletionDialog(200, false, books()); },
     typeThenPress("completionLabour", QStringLiteral("abc"), "completionConfirm")},
    {"completion_veresiye", [] { return new CompletionDialog(200, false, books()); },
     [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("payVeresiye"))->click(); }},
    {"template_new", [] { return new ChecklistSablonDialog(std::nullopt); }},
    {"template_stored", [] { return new ChecklistSablonDialog(storedTemplate()); }},
    {"template_refused", [] { return new ChecklistSablonDialog(storedTemplate()); },
     [](QDialog* d) {
         // typeThenPress only builds a function; the trailing (d) runs it at once. The button is
         // pressed twice, first with bad minutes and then with a bad price as well.
         typeThenPress("sablonMinutes", QStringLiteral("kirk"), "sablonSave")(d);
         typeThenPress("sablonPrice", QStringLiteral("x"), "sablonSave")(d);
     }},
    {"template_too_long", [] { return new ChecklistSablonDialog(storedTemplate()); },
     typeThenPress("sablonMinutes", QStringLiteral("99999"), "sablonSave")},
    {"quote", [] { return new TeklifDialog; }},
    {"quote_refused", [] { return new TeklifDialog; },
     typeThenPress("teklifAmount", QStringLiteral("0"), "teklifSend")},
    {"part_office", [] { return new ParcaDialog(materials(), ParcaDialog::Mode::office); }},
    {"part_remote", [] { return new ParcaDialog(materials(), ParcaDialog::Mode::remote); }},
    {"part_refused", [] { return new ParcaDialog(materials(), ParcaDialog::Mode::office); },
     [](QDialog* d) {
         // An entry is chosen before either press, so what remains to be refused is the quantity
         // of 0 and then the price y.
         d->findChild<QComboBox*>(QStringLiteral("partMaterial"))->setCurrentIndex(0);
         typeThenPress("partQuantity", QStringLiteral("0"), "partAdd")(d);
         typeThenPress("partPrice", QStringLiteral("y"), "partAdd")(d);
     }},
    {"choice",
     [] {
         // The names are plain texts for the picture and need no persons in the database.
         return new ChoiceDialog(QStringLiteral("Teknisyen seç"),
                                 {QStringLiteral("Usta Ali"), QStringLiteral("Usta Veli")});
     }},
    {"visit", [] { return new VisitPickerDialog(QDateTime(QDate(2026, 3, 5), QTime(14, 30))); }},
};

// Uses ShotFixture directly, because a DialogShot has neither rows to seed nor a page to open. The
// second base supplies GetParam.
class ServisDialogShots : public ShotFixture, public ::testing::WithParamInterface<DialogShot> {};

TEST_P(ServisDialogShots, Take)
{
    const DialogShot& shot = GetParam();
    // Owns the dialog for the length of the test and deletes it at the end, also when the test
    // returns early.
    std::unique_ptr<QDialog> dialog(shot.open());
    // The prefix keeps these names apart from those of the pages: the case quote is taken as
    // dialog_quote. The call gets a bare pointer, as ownership stays with the test.
    takeWindow(dialog.get(), QStringLiteral("dialog_") + QLatin1String(shot.name), shot.prepare);
}

// The prefix dialog_ is not part of the test's name, which reads
// Dialogs/ServisDialogShots.Take/quote.
INSTANTIATE_TEST_SUITE_P(Dialogs, ServisDialogShots, ::testing::ValuesIn(kDialogShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
