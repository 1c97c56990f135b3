// Pictures of the project screens, the project editor and their dialogs at a desktop's 1280×720
// (a dialog at its own size), on fixed rows and a fixed clock, with the page's switches on and a
// project without a customer besides, for comparing a change of their code pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_project_shots
// Not a test of behaviour: each case only checks that its screen came up whole.
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "db/database_helper.h"
#include "models/employee.h"
#include "models/project.h"
#include "models/site_report.h"
#include "models/stok_hareket.h"
#include "providers/app_state.h"
#include "screens/projects/hakedis_dialogs.h"
#include "screens/projects/poz_kalemi_dialog.h"
#include "screens/projects/poz_listesi_screen.h"
#include "screens/projects/proje_sablon_dialogs.h"
#include "screens/projects/proje_sablon_kalemleri_screen.h"
#include "screens/projects/proje_sablonlari_screen.h"
#include "screens/projects/project_editor.h"
#include "screens/projects/project_money_dialogs.h"
#include "screens/projects/project_screen.h"
#include "screens/projects/projects_screen.h"
#include "shots/shot_fixture.h"
#include "widgets/record_table_model_base.h"
#include "widgets/selection_state.h"

namespace {

// Two suites take the pictures here. For the pages, a seed function writes rows and leaves the ids
// of the project and template to open in the shared `seeded`, and the page's opener reads them
// from there, so the seed has to run first. For the dialogs nothing is stored: they are built from
// records made in memory with ids set by hand, pictured as they open and, where a save button is
// named, once more after it is pressed.
struct Seeded {
    qint64 project = 0;
    qint64 sablon = 0;
};

// Shared by the whole file and not reset between cases, so an opener must be paired with a seed
// that sets the id it reads; otherwise it would see what an earlier case left.
Seeded seeded;

// Each call inserts another customer. A seed that needs the same one twice keeps the id, as
// seedProjects does.
qint64 customer(DatabaseHelper& db)
{
    return *db.persons()
                .insertEmployee(Employee(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri")))
                .id;
}

// Three projects in differing states, one of them without a customer. Only the villa's id is kept,
// so it is the project whose page, editor and item list are opened after this seed.
void seedProjects(DatabaseHelper& db)
{
    const qint64 who = customer(db);
    Project villa(QStringLiteral("Villa Projesi"), who);
    villa.startDate = ShotFixture::inDays(-30);
    villa.endDate = ShotFixture::inDays(5);
    villa.note = QStringLiteral("Anahtar teslim.");
    villa.karMarjiYuzde = 20;
    villa.kdvYuzde = 20;
    seeded.project = *db.projects().insertProject(villa).id;
    Project okul(QStringLiteral("Okul Tadilatı"), std::nullopt);
    okul.status = ProjectStatus::tamamlandi;
    db.projects().insertProject(okul);
    Project depo(QStringLiteral("Depo Çatısı"), who);
    depo.status = ProjectStatus::beklemede;
    db.projects().insertProject(depo);
}

// Adds to the villa of seedProjects the rows its page shows: material taken out, budget, priced
// items, a payment with its invoice and a site report. Each is tied to the project by the id that
// seedProjects has just left in `seeded`.
void seedProjectPage(DatabaseHelper& db)
{
    seedProjects(db);
    const qint64 id = seeded.project;
    StokMalzeme cement(QStringLiteral("Çimento"));
    cement.unit = QStringLiteral("torba");
    cement.costPrice = 180;
    const qint64 cementId = *db.stock().insertStokMalzeme(cement).id;
    StokMalzeme sand(QStringLiteral("Kum"));
    sand.unit = QStringLiteral("m³");
    const qint64 sandId = *db.stock().insertStokMalzeme(sand).id;
    // Taken out for the project: the material card's rows, newest first.
    const std::pair<qint64, double> used[] = {{cementId, 40}, {sandId, 12.5}, {cementId, 8}};
    // The days run from -20 to -18, so the last entry is the newest: newest first, the rows read
    // cement 8, sand 12.5, cement 40. Cement comes twice, 48 in all, with another material
    // between.
    for (int i = 0; i < 3; ++i) {
        StokHareket out(used[i].first, ShotFixture::inDays(-20 + i), StokHareketTuru::cikis,
                        used[i].second, QString());
        out.projectId = id;
        db.stock().insertStokHareket(out);
    }
    // This line is tied to the stock material by its id, with the same unit and the same 180 as
    // the material above.
    db.projects().insertProjeButceKalemi(ProjeButceKalemi(id, cementId, QStringLiteral("Çimento"),
                                                          QStringLiteral("torba"), 120, 180));
    // No stock material behind this one, so the page shows both kinds of budget line.
    db.projects().insertProjeButceKalemi(ProjeButceKalemi(id, std::nullopt, QStringLiteral("Demir"),
                                                          QStringLiteral("ton"), 4.5, 21'000.5));
    db.projects().insertPozKalemi(PozKalemi(id, 0, QStringLiteral("Sıva işi"), QStringLiteral("m²"),
                                            200, 15, QStringLiteral("KL 255")));
    // The stored payment is kept because the invoice below needs its id. The invoice carries the
    // same 25'000 and is dated one day later.
    const Hakedis payment = db.projects().insertHakedis(
        Hakedis(id, ShotFixture::inDays(-10), 25'000, QStringLiteral("1. hakediş")));
    Fatura invoice(id, 25'000, ShotFixture::inDays(-9));
    invoice.hakedisId = payment.id;
    invoice.note = QStringLiteral("Fatura 1");
    db.trade().insertFatura(invoice);
    SiteReport report(QStringLiteral("Villa Projesi"), ShotFixture::inDays(-1),
                      QStringLiteral("Güneşli"), {QStringLiteral("Mehmet Usta")},
                      QStringLiteral("Temel betonu döküldü."));
    // The report's first argument is only the project's name as text; this id is what ties it to
    // the project.
    report.projectId = id;
    db.site().insertSiteReport(report);
}

// The page of a project without a customer, its reminder and collection warning on.
void seedPlainProjectPage(DatabaseHelper& db)
{
    // Runs first because it sets `seeded.project` to the villa; the line further down then
    // replaces that with the plain project, whose page is the one opened. The villa's rows stay in
    // the database beside it.
    seedProjectPage(db);
    Project plain(QStringLiteral("Okul Bahçesi"), std::nullopt);
    plain.hatirlatmaGunOnce = 5;
    plain.tahsilatUyariGunEsigi = 14;
    plain.karMarjiYuzde = 12.5;
    seeded.project = *db.projects().insertProject(plain).id;
    // Forty days old, well past the threshold of 14 set above, and no collection is entered
    // against it, so the warning has something to report.
    db.trade().insertFatura(Fatura(seeded.project, 8'000, ShotFixture::inDays(-40)));
}

// Two items at places 0 and 1, the first with a code and the second without, so the list draws
// both forms.
void seedPozListesi(DatabaseHelper& db)
{
    seedProjects(db);
    db.projects().insertPozKalemi(PozKalemi(seeded.project, 0, QStringLiteral("Sıva işi"),
                                            QStringLiteral("m²"), 200, 15,
                                            QStringLiteral("KL 255")));
    db.projects().insertPozKalemi(
        PozKalemi(seeded.project, 1, QStringLiteral("Boya"), QStringLiteral("m²"), 350, 42.75));
}

// Two templates, with lines and an item on the first alone. Its id is kept before they are
// inserted, since each of them refers to it, and it is also the template the lines screen opens.
void seedSablonlar(DatabaseHelper& db)
{
    const ProjeSablonu banyo = db.projects().insertProjeSablonu(
        ProjeSablonu(QStringLiteral("Banyo Yenileme"), BusinessType::insaat));
    seeded.sablon = *banyo.id;
    db.projects().insertProjeSablonu(
        ProjeSablonu(QStringLiteral("Çatı Onarımı"), BusinessType::insaat));
    db.projects().insertProjeSablonKalemi(ProjeSablonKalemi(
        seeded.sablon, std::nullopt, QStringLiteral("Seramik"), QStringLiteral("m²"), 12.5, 350));
    db.projects().insertProjeSablonKalemi(ProjeSablonKalemi(seeded.sablon, std::nullopt,
                                                            QStringLiteral("Yapıştırıcı"),
                                                            QStringLiteral("torba"), 6, 95));
    db.projects().insertProjeSablonPozKalemi(
        ProjeSablonPozKalemi(seeded.sablon, 0, QStringLiteral("KL 255"),
                             QStringLiteral("Fayans döşeme"), QStringLiteral("m²"), 12.5, 400));
}

// A template with no lines, for the empty form of the same lines screen.
void seedEmptySablon(DatabaseHelper& db)
{
    seeded.sablon =
        *db.projects()
             .insertProjeSablonu(ProjeSablonu(QStringLiteral("Boş Şablon"), BusinessType::insaat))
             .id;
}

void none(DatabaseHelper&) {}

// Read from the database when the page is opened, not while seeding. The result is dereferenced
// unchecked, so a case that uses this needs a seed that stored a project.
Project storedProject()
{
    return *DatabaseHelper::instance().projects().getProject(seeded.project);
}

// Made in memory and without an id; sablonKalemleri adds the seeded one before it opens the
// screen.
ProjeSablonu storedSablon()
{
    return ProjeSablonu(QStringLiteral("Banyo Yenileme"), BusinessType::insaat);
}

void selectFirstProject(QWidget* page)
{
    auto* screen = static_cast<ProjectsScreen*>(page);
    screen->selection()->setActive(true);
    // The id comes from the proxy's first row, so it is the first project as the list is sorted,
    // whichever was inserted first. The list must have rows by then.
    screen->selection()->toggle(
        screen->proxy()->index(0, 0).data(RecordTableModelBase::IdRole).toLongLong());
}

// The page's scroll at 1/`part` of its way down (1: the end).
void scrollPage(QWidget* page, int part)
{
    // Found by object name, so the name here must follow the one the project page gives its scroll
    // area.
    auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("projectPageScroll"));
    // Whole-number division: with a maximum of 900, part 3 goes to 300, part 2 to 450 and part 1
    // to 900. The maximum is known only once the page is filled and laid out, so this has to run
    // as the last step before the picture. A part of 0 is not allowed.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / part);
}

QWidget* sablonKalemleri(AppState&)
{
    ProjeSablonu sablon = storedSablon();
    sablon.id = seeded.sablon;
    return new ProjeSablonKalemleriScreen(sablon);
}

// Rows go by position: name, seed, opener, readiness and an optional last step. The long project
// page is taken several times from the same seed, with only the scroll position differing.
const PageShot kShots[] = {
    {"projects_list", &seedProjects, [](AppState& s) { return new ProjectsScreen(s); },
     loaded<ProjectsScreen>()},
    {"projects_list_selecting", &seedProjects, [](AppState& s) { return new ProjectsScreen(s); },
     loaded<ProjectsScreen>(), &selectFirstProject},
    {"projects_list_empty", &none, [](AppState& s) { return new ProjectsScreen(s); },
     loaded<ProjectsScreen>()},
    {"project_page", &seedProjectPage,
     [](AppState& s) { return new ProjectScreen(s, storedProject()); }, loaded<ProjectScreen>()},
    {"project_page_middle", &seedProjectPage,
     [](AppState& s) { return new ProjectScreen(s, storedProject()); }, loaded<ProjectScreen>(),
     [](QWidget* page) { scrollPage(page, 2); }},
    {"project_page_end", &seedProjectPage,
     [](AppState& s) { return new ProjectScreen(s, storedProject()); }, loaded<ProjectScreen>(),
     [](QWidget* page) { scrollPage(page, 1); }},
    {"project_page_plain", &seedProjects,
     [](AppState& s) { return new ProjectScreen(s, storedProject()); }, loaded<ProjectScreen>()},
    {"project_page_no_customer_top", &seedPlainProjectPage,
     [](AppState& s) { return new ProjectScreen(s, storedProject()); }, loaded<ProjectScreen>(),
     [](QWidget* page) { scrollPage(page, 3); }},
    {"project_page_no_customer", &seedPlainProjectPage,
     [](AppState& s) { return new ProjectScreen(s, storedProject()); }, loaded<ProjectScreen>(),
     [](QWidget* page) { scrollPage(page, 1); }},
    {"project_editor_new", &none, [](AppState& s) { return new ProjectEditor(s, std::nullopt); },
     [](QWidget*) { return true; }},
    {"project_editor_stored", &seedProjects,
     [](AppState& s) { return new ProjectEditor(s, storedProject()); },
     [](QWidget*) { return true; }},
    {"poz_listesi", &seedPozListesi,
     [](AppState&) {
         // The screen takes the id and the name apart, so the name is repeated by hand and must
         // match the project in seedProjects.
         return new PozListesiScreen(seeded.project, QStringLiteral("Villa Projesi"));
     },
     loaded<PozListesiScreen>()},
    {"poz_listesi_empty", &seedProjects,
     [](AppState&) {
         return new PozListesiScreen(seeded.project, QStringLiteral("Villa Projesi"));
     },
     loaded<PozListesiScreen>()},
    {"sablonlar", &seedSablonlar, [](AppState&) { return new ProjeSablonlariScreen(); },
     loaded<ProjeSablonlariScreen>()},
    {"sablonlar_empty", &none, [](AppState&) { return new ProjeSablonlariScreen(); },
     loaded<ProjeSablonlariScreen>()},
    {"sablon_kalemleri", &seedSablonlar, &sablonKalemleri, loaded<ProjeSablonKalemleriScreen>()},
    {"sablon_kalemleri_empty", &seedEmptySablon, &sablonKalemleri,
     loaded<ProjeSablonKalemleriScreen>()},
};

class ProjectShots : public PageShots {};

TEST_P(ProjectShots, Take)
{
    takeShot();
}

INSTANTIATE_TEST_SUITE_P(Screens, ProjectShots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

// A dialog as it opens, and after "Kaydet" on what it was given (its refusals showing).
struct DialogCase {
    const char* name;
    // Returns a new dialog that the test then owns and deletes.
    std::function<QDialog*()> open;
    // The name of the button pressed before the second picture; none takes one picture.
    const char* save = nullptr;
};

// Lets GoogleTest print the case by its name, not as the bytes of the struct.
void PrintTo(const DialogCase& c, std::ostream* out)
{
    *out << c.name;
}

// Never stored: the ids 7 and 8 are set by hand so that the dialogs can tell the choices apart.
// Iron has no cost price set, cement has 180.
QList<StokMalzeme> materials()
{
    StokMalzeme cement(QStringLiteral("Çimento"));
    cement.id = 7;
    cement.unit = QStringLiteral("torba");
    cement.costPrice = 180;
    StokMalzeme iron(QStringLiteral("Demir"));
    iron.id = 8;
    iron.unit = QStringLiteral("ton");
    return {cement, iron};
}

// Its second argument, 7, is the id of the cement in materials(), so the stored budget dialog can
// match its line to a choice. Change the two together.
ProjeButceKalemi budgetLine()
{
    ProjeButceKalemi line(1, 7, QStringLiteral("Çimento"), QStringLiteral("torba"), 120, 180);
    line.id = 3;
    return line;
}

// The ids 11 and 12 are fixed because the baseline of the measured payment dialog is keyed by
// them.
QList<PozKalemi> pozItems()
{
    PozKalemi siva(1, 0, QStringLiteral("Sıva işi"), QStringLiteral("m²"), 200, 15,
                   QStringLiteral("KL 255"));
    siva.id = 11;
    PozKalemi boya(1, 1, QStringLiteral("Boya"), QStringLiteral("m²"), 350, 42.75);
    boya.id = 12;
    return {siva, boya};
}

// A save button is named mostly for the dialogs for a new record, which give a second picture; the
// stored ones are taken once. The names are the object names of the buttons.
const DialogCase kDialogs[] = {
    {"dialog_butce_new", [] { return new ButceKalemiDialog(std::nullopt, materials()); },
     "butceSave"},
    {"dialog_butce_stored", [] { return new ButceKalemiDialog(budgetLine(), materials()); }},
    {"dialog_butce_no_stock", [] { return new ButceKalemiDialog(std::nullopt, {}); }},
    {"dialog_yuzde", [] { return new YuzdeDialog(QStringLiteral("Kâr Marjı"), 20.5); }},
    {"dialog_gun", [] { return new GunSayisiDialog(QStringLiteral("Kaç gün önce?"), 7); }},
    {"dialog_fatura",
     [] {
         auto* dialog = new FaturaDialog(
             1, {Hakedis(1, ShotFixture::inDays(-3), 25'000, QStringLiteral("1"))});
         // A day set by hand, so the picture does not depend on the value the dialog starts with.
         dialog->day()->setValue(QDate(2026, 3, 14).startOfDay().toMSecsSinceEpoch());
         return dialog;
     },
     "faturaSave"},
    {"dialog_tahsilat",
     [] {
         CashBook book(QStringLiteral("Merkez Kasa"));
         book.id = 4;
         return new TahsilatDialog({book});
     },
     "tahsilatSave"},
    {"dialog_hakedis",
     [] {
         auto* dialog = new HakedisDialog(1);
         dialog->day()->setValue(QDate(2026, 3, 14).startOfDay().toMSecsSinceEpoch());
         return dialog;
     },
     "hakedisSave"},
    {"dialog_metraj",
     [] {
         HakedisOperations::MetrajBaseline baseline;
         // Item 11, the first of pozItems(), has an earlier 50, while item 12 has no entry, so the
         // dialog shows one item with a past and one without.
         baseline.previous.insert(11, 50);
         auto* dialog = new MetrajHakedisDialog(1, pozItems(), baseline);
         dialog->day()->setValue(QDate(2026, 3, 14).startOfDay().toMSecsSinceEpoch());
         return dialog;
     }},
    {"dialog_poz_new", [] { return new PozKalemiDialog(std::nullopt); }, "pozSave"},
    {"dialog_poz_stored", [] { return new PozKalemiDialog(pozItems().first()); }},
    {"dialog_sablon_stored",
     [] {
         return new ProjeSablonDialog(QStringLiteral("Şablonu Düzenle"),
                                      QStringLiteral("Banyo Yenileme"), BusinessType::asansor);
     }},
    {"dialog_sablon",
     [] {
         return new ProjeSablonDialog(QStringLiteral("Yeni Proje Şablonu"), QString(),
                                      BusinessType::insaat);
     }},
    {"dialog_sablondan_ekle",
     [] {
         ProjeSablonu banyo(QStringLiteral("Banyo Yenileme"), BusinessType::insaat);
         // The template was not stored, so it is given an id by hand.
         banyo.id = 1;
         return new SablondanEkleDialog({banyo}, BusinessType::insaat);
     }},
    {"dialog_sablondan_ekle_none",
     [] { return new SablondanEkleDialog({}, BusinessType::insaat); }},
    {"dialog_sablon_kalemi_new", [] { return new SablonKalemiDialog(std::nullopt, materials()); },
     "sablonKalemSave"},
    {"dialog_sablon_kalemi_no_stock", [] { return new SablonKalemiDialog(std::nullopt, {}); }},
    {"dialog_sablon_poz_new", [] { return new SablonPozKalemiDialog(std::nullopt); },
     "sablonPozSave"},
};

class ProjectDialogShots : public ShotFixture, public ::testing::WithParamInterface<DialogCase> {
protected:
    // The assertions in here leave only this function, not the test that called it: after a failed
    // first picture, Take still goes on to the button.
    void grab(QDialog* dialog, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORVANTA_SCREENSHOT_DIR");
        ASSERT_FALSE(folder.isEmpty());
        // Lets the layout settle.
        QTest::qWait(300);
        // Makes the missing parent folders too, and does no harm when the folder is already there.
        QDir().mkpath(folder);
        // Draws the dialog alone at its own size, without the window's frame, and fails the case
        // if the file cannot be written.
        ASSERT_TRUE(dialog->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }
};

TEST_P(ProjectDialogShots, Take)
{
    const DialogCase& c = GetParam();
    // Deletes the dialog on each way out of the test, including a failed assertion.
    std::unique_ptr<QDialog> dialog(c.open());
    // Shown and not executed: exec() would hold the test in the dialog's own loop until somebody
    // closed it.
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    grab(dialog.get(), QString::fromLatin1(c.name));
    // With a button named, "dialog_poz_new" gives dialog_poz_new.png and then
    // dialog_poz_new_refused.png.
    if (c.save) {
        auto* save = dialog->findChild<QPushButton*>(QLatin1String(c.save));
        ASSERT_NE(save, nullptr);
        // The click runs the dialog's save on what it holds at that moment. The second picture
        // relies on the save being refused, so a case that names a button must open with input the
        // dialog does not accept.
        save->click();
        grab(dialog.get(), QString::fromLatin1(c.name) + QStringLiteral("_refused"));
    }
}

// The names serve as test names as well as file names, so they must be unique and keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, ProjectDialogShots, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
