// Pictures of the stock list's other states, the agenda, the fleet and the site screens at a
// desktop's 1280×720, on fixed rows and a fixed clock, for comparing a change of their code pixel
// by pixel (the stock and sales pages on their own rows are in orvanta_trade_shots):
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_h95_shots
// Not a test of behaviour: each case only checks that its screen came up whole.
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "data/data_repository.h"
#include "db/database_helper.h"
#include "models/arac_bakim.h"
#include "models/cash_book.h"
#include "models/employee.h"
#include "models/project.h"
#include "models/satis.h"
#include "models/satis_kalemi.h"
#include "models/site_report.h"
#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"
#include "models/task_item.h"
#include "models/vehicle.h"
#include "providers/app_state.h"
#include "screens/agenda/agenda_screen.h"
#include "screens/agenda/task_editor.h"
#include "screens/filo/vehicle_screen.h"
#include "screens/sites/site_report_editor.h"
#include "screens/sites/voice_entry_screen.h"
#include "screens/stock/stok_list_screen.h"
#include "screens/stock/stok_screen.h"
#include "shots/shot_fixture.h"
#include "widgets/selection_state.h"

namespace {

// Each case fills the fixture's database with one small firm through seed, loads the app state,
// builds one screen or dialog and hands it to the fixture to be pictured. Firm carries the stored
// records with their ids from the seed to the openers, so that a page can open on a vehicle,
// report or task that is really in the database. The order in Take matters: the rows go in first,
// emptyAll then removes some for the empty pages, and the state is loaded only after that, since
// several openers read the employees from it.
struct Firm {
    qint64 worker = 0;
    StokMalzeme cement;
    StokMalzeme brick;
    Vehicle van;
    SiteReport report;
    TaskItem task;
};

// Parents are inserted before the rows that point at them, because each child needs the id the
// insert gave. The inserts of persons, projects, materials and vehicles hand back the stored
// record, while those of reports and tasks hand back only the id, which is why report and call get
// theirs assigned by hand.
Firm seed(DatabaseHelper& db)
{
    Firm firm;
    const qint64 customer =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri")))
             .id;
    firm.worker =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Mehmet Usta"), QStringLiteral("calisan")))
             .id;
    Project villa(QStringLiteral("Villa Projesi"), customer);
    villa.startDate = ShotFixture::inDays(-30);
    const Project project = db.projects().insertProject(villa);

    StokMalzeme cement(QStringLiteral("Çimento"));
    cement.unit = QStringLiteral("torba");
    // The two cement movements below bring in 50 and take out 35, a net of 15, so the cement ends
    // under this level of 20. Keep that relation when changing the amounts.
    cement.criticalLevel = 20;
    cement.salePrice = 250;
    cement.costPrice = 180;
    firm.cement = db.stock().insertStokMalzeme(cement);
    StokMalzeme brick(QStringLiteral("Tuğla"));
    brick.unit = QStringLiteral("adet");
    brick.salePrice = 6.5;
    firm.brick = db.stock().insertStokMalzeme(brick);
    db.stock().insertStokHareket(StokHareket(*firm.cement.id, ShotFixture::inDays(-5),
                                             StokHareketTuru::giris, 50,
                                             QStringLiteral("İlk alım")));
    StokHareket out(*firm.cement.id, ShotFixture::inDays(-1), StokHareketTuru::cikis, 35,
                    QStringLiteral("Villa temeli"));
    out.projectId = project.id;
    db.stock().insertStokHareket(out);
    db.stock().insertStokHareket(StokHareket(*firm.brick.id, ShotFixture::inDays(-3),
                                             StokHareketTuru::giris, 1000, QString()));

    Satis sale;
    sale.cashBookId = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez Kasa")));
    sale.ts = ShotFixture::inDays(-1);
    // Equals the single line of the sale, 5 at 250. Both are written by hand, so they have to be
    // changed together.
    sale.totalAmount = 1'250;
    sale.note = QStringLiteral("Tezgâh satışı");
    db.trade().insertSatis(sale, {SatisKalemi(*firm.cement.id, 5, 250)});

    Vehicle van(QStringLiteral("34 ABC 123"), VehicleType::arac);
    van.brandModel = QStringLiteral("Ford Transit");
    // One date still ahead and one already past, so the vehicle page has both kinds to draw.
    van.inspectionExpiry = ShotFixture::inDays(20);
    van.insuranceExpiry = ShotFixture::inDays(-3);
    van.note = QStringLiteral("Kışlık lastik takıldı.");
    firm.van = db.service().insertVehicle(van);
    AracBakim oil(*firm.van.id, ShotFixture::inDays(-10), QStringLiteral("Yağ değişimi"), 1'250.5);
    oil.km = 125'400;
    db.service().insertAracBakim(oil);
    db.service().insertAracBakim(
        AracBakim(*firm.van.id, ShotFixture::inDays(-60), QStringLiteral("Lastik")));

    SiteReport report(QStringLiteral("Villa Projesi"), ShotFixture::inDays(-1),
                      QStringLiteral("Güneşli"), {QStringLiteral("Mehmet Usta")},
                      QStringLiteral("Temel betonu döküldü."));
    report.note = QStringLiteral("Kalıp yarın sökülecek.");
    // The id goes into the local copy before it is kept in the firm; the editor case then opens on
    // a report that has its row.
    report.id = db.site().insertSiteReport(report);
    firm.report = report;

    TaskItem call(QStringLiteral("Tedarikçiyi ara"), ShotFixture::inDays(1));
    call.assignedTo = firm.worker;
    call.note = QStringLiteral("Demir fiyatını sor.");
    call.id = db.tasks().insertTask(call);
    firm.task = call;
    // Due two days ago without the done mark, beside one task due tomorrow and one finished: the
    // agenda has a late, a coming and a done task.
    db.tasks().insertTask(TaskItem(QStringLiteral("Kira ödemesi"), ShotFixture::inDays(-2)));
    TaskItem done(QStringLiteral("Fatura kes"), ShotFixture::inDays(-4));
    done.done = true;
    done.doneAt = ShotFixture::inDays(-4);
    db.tasks().insertTask(done);
    return firm;
}

// Nothing of the firm but what the app state needs: the empty pages.
void emptyAll(DatabaseHelper& db)
{
    // Just the materials and the tasks are deleted, because the empty cases show the stock list
    // and the agenda. The other rows are not touched here.
    for (const StokMalzeme& material : db.stock().getStokMalzemeleri()) {
        db.stock().deleteStokMalzeme(*material.id);
    }
    for (const TaskItem& task : db.tasks().getTasks()) {
        db.tasks().deleteTask(*task.id);
    }
}

// The table below fills these by position, so `{}, false, true` at the end of a row means no
// preparation, not a dialog, and empty. A new field belongs at the end, or the rows shift.
struct ShotCase {
    const char* name;
    // A sheet opens over `window`, as the agenda opens it over its own window.
    std::function<QWidget*(AppState&, const Firm&, QWidget* window)> open;
    // Used for pages only: Take does not pass it on for a dialog, so the dialog rows give
    // at_once() just to fill the place.
    std::function<bool(QWidget*)> ready;
    std::function<void(QWidget*)> prepare = {};
    // A dialog is its own window: the picture is the dialog at the size it takes.
    bool dialog = false;
    bool empty = false;
};

// GoogleTest finds this by its name and the argument's namespace, and prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const ShotCase& c, std::ostream* out)
{
    *out << c.name;
}

std::function<bool(QWidget*)> at_once()
{
    return [](QWidget*) { return true; };
}

// The cast is unchecked, so Editor must be the very type the same row's opener builds.
template <typename Editor>
std::function<bool(QWidget*)> choicesRead()
{
    return [](QWidget* page) { return static_cast<Editor*>(page)->choicesLoaded(); };
}

// Needs a list that has been read and is not empty, as it takes row 0 without looking. Selection
// is switched on before the row's id is toggled.
void selectFirstMaterial(QWidget* page)
{
    auto* screen = static_cast<StokListScreen*>(page);
    screen->selection()->setActive(true);
    screen->selection()->toggle(*screen->model()->at(0).id);
}

QWidget* stockList(AppState&, const Firm&, QWidget*)
{
    return new StokListScreen;
}

QWidget* agenda(AppState& s, const Firm&, QWidget*)
{
    return new AgendaScreen(s);
}

const ShotCase kShots[] = {
    {"stock_list_selecting", &stockList, loaded<StokListScreen>(), &selectFirstMaterial},
    {"stock_list_empty", &stockList, loaded<StokListScreen>(), {}, false, true},
    {"stock_material_no_movements",
     [](AppState&, const Firm&, QWidget*) {
         // Inserted by the opener and not by seed, so this material stays out of the other
         // pictures. No movement is recorded for it, which is the state to be shown.
         StokMalzeme fresh(QStringLiteral("Kum"));
         fresh.unit = QStringLiteral("m³");
         return new StokScreen(DatabaseHelper::instance().stock().insertStokMalzeme(fresh), false);
     },
     loaded<StokScreen>()},
    {"agenda", &agenda, loaded<AgendaScreen>()},
    {"agenda_empty", &agenda, loaded<AgendaScreen>(), {}, false, true},
    // No repository to read from: the board's read fails and its page says why.
    {"agenda_failed",
     [](AppState& s, const Firm&, QWidget*) {
         // Taken away after Take has loaded the state and before the screen is built, so the state
         // is already filled when the board finds no repository.
         DataRepository::setInstance(nullptr);
         return new AgendaScreen(s);
     },
     loaded<AgendaScreen>()},
    {"task_editor_new",
     [](AppState& s, const Firm&, QWidget* window) {
         return new TaskEditor(std::nullopt, s.employees(), window);
     },
     at_once(),
     {},
     true},
    {"task_editor_stored",
     [](AppState& s, const Firm& f, QWidget* window) {
         return new TaskEditor(f.task, s.employees(), window);
     },
     at_once(),
     {},
     true},
    {"vehicle_page",
     [](AppState& s, const Firm& f, QWidget*) { return new VehicleScreen(s, f.van); },
     loaded<VehicleScreen>()},
    {"site_report_editor_new",
     [](AppState& s, const Firm&, QWidget*) { return new SiteReportEditor(s, std::nullopt); },
     choicesRead<SiteReportEditor>()},
    {"site_report_editor_stored",
     [](AppState& s, const Firm& f, QWidget*) { return new SiteReportEditor(s, f.report); },
     choicesRead<SiteReportEditor>()},
    {"voice_entry", [](AppState& s, const Firm&, QWidget*) { return new VoiceEntryScreen(s); },
     [](QWidget* page) { return !static_cast<VoiceEntryScreen*>(page)->isInitialising(); }},
};

class H95Shots : public ShotFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(H95Shots, Take)
{
    const ShotCase& c = GetParam();
    const Firm firm = seed(db());
    if (c.empty) {
        emptyAll(db());
    }
    // Runs the event loop until the coroutine ends, so the openers can read the state directly on
    // the next line.
    QCoro::waitFor(state->load());
    QWidget* page = c.open(*state, firm, &window);
    if (!c.dialog) {
        take(page, c.name, c.ready, c.prepare);
        return;
    }
    // The dialog is deleted at the end of the test body, while the fixture's window still exists.
    // A widget that goes first leaves its parent's list of children, so it is not deleted a second
    // time.
    std::unique_ptr<QWidget> owned(page);
    takeWindow(page, QLatin1String(c.name), c.prepare);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, H95Shots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
