// Pictures of the dashboard, the search and the home shell on a firm's rows, and of the palette,
// help, day summary and note sheets, at a desktop's 1280×720 on a fixed clock, for comparing a
// change of their code pixel by pixel (the shell's other pages are in
// orvanta_settings_shell_shots):
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_f95_shots
// Not a test of behaviour: each case only checks that its page or sheet came up whole.
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "content/help_catalogue.h"
#include "db/database_helper.h"
#include "models/cari_hareket.h"
#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "models/sticky_note.h"
#include "models/vehicle.h"
#include "providers/app_state.h"
#include "screens/dashboard/daily_summary_sheet.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/sticky_note_editor.h"
#include "screens/help/help_center_sheet.h"
#include "screens/help/help_topic_sheet.h"
#include "screens/palette/command_palette.h"
#include "screens/search/search_screen.h"
#include "screens/shell/home_shell.h"
#include "services/navigation_table.h"
#include "shots/shot_fixture.h"

namespace {

// A firm with money, a customer owing, a vehicle due and a worker's papers, one of them late.
void seedFirm(DatabaseHelper& db)
{
    // The book goes in first because the entry below is tied to it by the id that the insert
    // returns.
    const qint64 book = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez Kasa")));
    CashEntry income(book, 15'000, true, QStringLiteral("Tahsilat"));
    income.ts = ShotFixture::inDays(-2);
    db.cash().insertCash(income);
    const Employee customer = db.persons().insertEmployee(
        Employee(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri")));
    // The insert hands back the person with its id set, and the dereference relies on that. The
    // debt is dated 20 days before the fixed clock and was due 5 days before it, so it is overdue.
    CariHareket debt(*customer.id, CariHareketTuru::borc, 24'000, {});
    debt.ts = ShotFixture::inDays(-20);
    debt.dueDate = ShotFixture::inDays(-5);
    db.cari().insertCariHareket(debt);
    Vehicle truck(QStringLiteral("Kamyon"));
    truck.inspectionExpiry = ShotFixture::inDays(-1);
    db.service().insertVehicle(truck);
    const Employee worker = db.persons().insertEmployee(
        Employee(QStringLiteral("Ali Kaya"), QStringLiteral("calisan")));
    // The three papers cover the three states of an expiry date: past by 4 days here, 20 days
    // ahead in the next one, and none at all in the last.
    db.documents().insertDocument(
        DocumentRecord(QStringLiteral("Sağlık Raporu"), QStringLiteral("saglik.pdf"),
                       QStringLiteral("Sağlık Raporu"), QStringLiteral("saglik.pdf"), {}, 1,
                       ShotFixture::inDays(-300), ShotFixture::inDays(-4), worker.id));
    db.documents().insertDocument(
        DocumentRecord(QStringLiteral("İş Güvenliği Eğitimi"), QStringLiteral("egitim.pdf"),
                       QStringLiteral("İSG Eğitim Sertifikası"), QStringLiteral("egitim.pdf"), {},
                       2, ShotFixture::inDays(-100), ShotFixture::inDays(20), worker.id));
    db.documents().insertDocument(DocumentRecord(
        QStringLiteral("Kira Sözleşmesi"), QStringLiteral("kira.pdf"), QStringLiteral("Sözleşme"),
        QStringLiteral("kira.pdf"), {}, 3, ShotFixture::inDays(-50), std::nullopt, worker.id));
}

// Gives a readiness check that passes without looking at the page, so a case using it waits for no
// flag.
std::function<bool(QWidget*)> atOnce()
{
    return [](QWidget*) { return true; };
}

bool dashboardComplete(QWidget* page)
{
    // The cast is unchecked, so this check may only stand in a row whose page is a
    // DashboardScreen.
    return static_cast<DashboardScreen*>(page)->isComplete();
}

// The dashboard's cards under its head: the share `part` of the way down.
std::function<void(QWidget*)> scrolledTo(double part)
{
    // The share is captured by value, since the returned function runs after scrolledTo has ended.
    return [part](QWidget* page) {
        // The page's height is known once its posted layouts have run.
        QTest::qWait(300);
        if (auto* body = page->findChild<QScrollArea*>(QStringLiteral("dashboardBody"))) {
            QScrollBar* bar = body->verticalScrollBar();
            // The product is cut to a whole number: a maximum of 901 with a share of 0.5 gives
            // 450, while a share of 1.0 gives the maximum itself.
            bar->setValue(int(bar->maximum() * part));
        }
    };
}

bool searchLoaded(QWidget* page)
{
    return static_cast<SearchScreen*>(page)->isLoaded();
}

// Asks the search `question` and waits for its answer.
std::function<void(QWidget*)> asked(const char* question)
{
    // Only the pointer is captured, so the text must live as long as the function does; the string
    // literals in the rows do.
    return [question](QWidget* page) {
        // The spy has to exist before the text is set, because it sees only signals sent after it
        // was connected.
        QSignalSpy shown(static_cast<SearchScreen*>(page), &SearchScreen::resultsShown);
        page->findChild<QLineEdit*>(QStringLiteral("searchField"))
            ->setText(QString::fromUtf8(question));
        // This runs the event loop until resultsShown arrives, for at most 5 seconds.
        shown.wait(5000);
    };
}

// Each screen type named in the table makes a plain function of its own, whose address fits the
// row. It suits screens whose constructor takes the state by reference.
template <typename Screen>
QWidget* withState(AppState& state)
{
    return new Screen(state);
}

QWidget* shell(AppState& state)
{
    // The employees are handed over as a function, so they are read at the time of each call. Both
    // it and the pointer refer to the state, which must outlive the shell.
    return new HomeShell(ShellContext{[&state] { return state.employees(); }, &state});
}

// A row holds the name, the seeding, the maker of the page, the readiness check and, where needed,
// a step that changes the page for its picture, such as a scroll or a typed question.
const PageShot kShots[] = {
    {"dashboard", &seedFirm, &withState<DashboardScreen>, &dashboardComplete},
    {"dashboard_middle", &seedFirm, &withState<DashboardScreen>, &dashboardComplete,
     scrolledTo(0.5)},
    {"dashboard_end", &seedFirm, &withState<DashboardScreen>, &dashboardComplete, scrolledTo(1.0)},
    {"search_hints", &seedFirm, &withState<SearchScreen>, &searchLoaded},
    {"search_documents", &seedFirm, &withState<SearchScreen>, &searchLoaded, asked("sözleşme")},
    {"search_person_missing", &seedFirm, &withState<SearchScreen>, &searchLoaded,
     asked("Ali'nin eksik belgeleri")},
    {"search_nothing", &seedFirm, &withState<SearchScreen>, &searchLoaded, asked("zzzqqq")},
    {"home_shell", &seedFirm, &shell, atOnce()},
};

class F95Shots : public PageShots {};

TEST_P(F95Shots, Take)
{
    takeShot();
}

// The row's name ends the test's name, as in Pages/F95Shots.Take/home_shell, so it must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pages, F95Shots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

// A sheet opened over the window, drawn alone at the size it takes when shown.
struct SheetShot {
    const char* name;
    // The case that calls this deletes the dialog it returns, so each call must make a new one.
    std::function<QDialog*(QWidget* window, AppState& state)> open;
};

// GoogleTest finds this function through the type of its argument, so it must stay in the
// namespace of SheetShot.
void PrintTo(const SheetShot& shot, std::ostream* out)
{
    *out << shot.name;
}

const SheetShot kSheets[] = {
    {"command_palette",
     [](QWidget* window, AppState&) -> QDialog* {
         return new CommandPalette(NavigationTable::sidebarGroups(true, true),
                                   {QStringLiteral("kasa")}, {}, {}, window);
     }},
    {"command_palette_typed",
     [](QWidget* window, AppState&) -> QDialog* {
         auto* palette =
             new CommandPalette(NavigationTable::sidebarGroups(true, true), {}, {}, {}, window);
         // The first line edit is taken whatever its name, and the text is set before the palette
         // is handed to the case that draws it.
         if (auto* field = palette->findChild<QLineEdit*>()) {
             field->setText(QStringLiteral("ka"));
         }
         return palette;
     }},
    {"command_palette_nothing",
     [](QWidget* window, AppState&) -> QDialog* {
         auto* palette =
             new CommandPalette(NavigationTable::sidebarGroups(true, true), {}, {}, {}, window);
         if (auto* field = palette->findChild<QLineEdit*>()) {
             field->setText(QStringLiteral("zzzqqq"));
         }
         return palette;
     }},
    {"help_centre",
     [](QWidget* window, AppState&) -> QDialog* { return new HelpCenterSheet(window); }},
    {"help_centre_typed",
     [](QWidget* window, AppState&) -> QDialog* {
         auto* sheet = new HelpCenterSheet(window);
         if (auto* field = sheet->findChild<QLineEdit*>()) {
             field->setText(QStringLiteral("kasa"));
         }
         return sheet;
     }},
    {"help_topic",
     [](QWidget* window, AppState&) -> QDialog* {
         // The catalogue must hold at least one topic, as first() may not be called on an empty
         // list.
         return new HelpTopicSheet(HelpCatalogue::topics().first(), window);
     }},
    {"daily_summary",
     [](QWidget* window, AppState& state) -> QDialog* {
         // No other entry of this table uses the state.
         return DailySummarySheet::showOver(window, state);
     }},
    {"sticky_note_new",
     [](QWidget* window, AppState&) -> QDialog* {
         return new StickyNoteEditor(std::nullopt, window);
     }},
};

class F95SheetShots : public ShotFixture, public ::testing::WithParamInterface<SheetShot> {};

TEST_P(F95SheetShots, Take)
{
    const SheetShot& shot = GetParam();
    // The rows must be stored before the state loads, or it would read an empty firm. The wait
    // runs the event loop until the load has finished.
    seedFirm(db());
    QCoro::waitFor(state->load());
    window.show();
    // The sheet is a child of the window, yet the pointer may own it: it is deleted as the case
    // ends, before the fixture's window, and a deleted child leaves its parent's list.
    std::unique_ptr<QDialog> dialog(shot.open(&window, *state));
    takeWindow(dialog.get(), QString::fromLatin1(shot.name), {}, 800);
}

INSTANTIATE_TEST_SUITE_P(Sheets, F95SheetShots, ::testing::ValuesIn(kSheets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
