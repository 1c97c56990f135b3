// Pictures of the person and worker screens (persons, leave, reviews, attendance, assigned items,
// subcontractors, personal documents) at a desktop's 1280×720, on fixed rows and a fixed clock,
// for comparing a change of their code pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_worker_area_shots
// Not a test of behaviour: each case only checks that its screen came up whole.
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "data/data_repository.h"
#include "db/database_helper.h"
#include "models/attendance_entry.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "models/leave_record.h"
#include "models/performance_review.h"
#include "providers/app_state.h"
#include "screens/leave/leave_add_dialog.h"
#include "screens/leave/leave_list_screen.h"
#include "screens/leave/leave_screen.h"
#include "screens/performance/performance_list_screen.h"
#include "screens/performance/performance_screen.h"
#include "screens/performance/review_add_dialog.h"
#include "screens/persons/employee_editor.h"
#include "screens/persons/employees_screen.h"
#include "screens/persons/person360_screen.h"
#include "screens/persons/person_detail_sheet.h"
#include "screens/personal_docs/employee_docs_screen.h"
#include "screens/personal_docs/stamped_copy_sheet.h"
#include "screens/personal_docs/timeline_screen.h"
#include "screens/personal_docs/versions_sheet.h"
#include "screens/puantaj/advance_dialog.h"
#include "screens/puantaj/employee_puantaj_screen.h"
#include "screens/puantaj/puantaj_screen.h"
#include "screens/puantaj/puantaj_summary_screen.h"
#include "screens/puantaj/wage_dialog.h"
#include "screens/taseron/taseron_add_dialog.h"
#include "screens/taseron/taseron_list_screen.h"
#include "screens/taseron/taseron_screen.h"
#include "screens/zimmet/zimmet_add_dialog.h"
#include "screens/zimmet/zimmet_list_screen.h"
#include "screens/zimmet/zimmet_screen.h"
#include "screens/zimmet/zimmet_status_dialog.h"
#include "shots/shot_fixture.h"

namespace {

// The people every picture but the empty ones shows: two workers, a customer and a
// subcontracting firm with its crew, with leave, reviews, marked days and assigned items.
struct Seeded {
    // Holds the record as stored, with its id, when seedPeople filled it. After noOne or
    // unreadablePeople all three are default records without an id, so a case that opens a page on
    // one of them needs a seed that stores people.
    Employee ali;
    Employee veli;
    // The subcontracting firm that taseron_firm opens and that both crew members belong to.
    Employee firm;
};

// Stores the persons first and keeps what each insert returns, because leave, reviews, attendance,
// items and crew all refer to a person by id. The customer is stored but not returned, as no case
// opens a page on her.
Seeded seedPeople(DatabaseHelper& db)
{
    const QDate today = QDate::currentDate();
    Employee ali(QStringLiteral("Ali Kaya"), QStringLiteral("calisan"));
    ali.phone = QStringLiteral("0532 111 22 33");
    ali.dailyWage = 1'250;
    ali.startDate = ShotFixture::inDays(-3 * 365);
    // Replaces the local record with the stored one. Without this, ali.id would be empty where it
    // is dereferenced below.
    ali = db.persons().insertEmployee(ali);
    Employee veli(QStringLiteral("Veli Demir"), QStringLiteral("calisan"));
    veli.dailyWage = 900;
    veli.startDate = ShotFixture::inDays(-200);
    veli = db.persons().insertEmployee(veli);
    db.persons().insertEmployee(Employee(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri")));
    Employee firm(QStringLiteral("Güneş İnşaat"), QStringLiteral("tedarikci"));
    // The firm has the same kind as a plain supplier, and this flag is what sets it apart.
    firm.isSubcontractor = true;
    firm = db.persons().insertEmployee(firm);

    // Turns a date into the day value that leave and attendance records use, so that both are
    // built by the same ymdOf.
    const auto ymd = [](const QDate& day) {
        return AttendanceEntry::ymdOf(day.year(), day.month(), day.day());
    };
    // From 20 to 16 days ago, which is five days with both ends counted.
    db.persons().insertLeaveRecord(
        LeaveRecord(*ali.id, LeaveType::yillik, ymd(today.addDays(-20)), ymd(today.addDays(-16))));
    // The quarter comes from integer division: January gives (1 + 2) / 3 = 1, March 5 / 3 = 1,
    // April 6 / 3 = 2 and December 14 / 3 = 4. This review therefore falls in the current quarter,
    // while Veli's below stays in the first and has no note.
    db.persons().insertPerformanceReview(PerformanceReview(
        *ali.id, today.year(), (today.month() + 2) / 3, 4, QStringLiteral("Zamanında teslim")));
    db.persons().insertPerformanceReview(PerformanceReview(*veli.id, today.year(), 1, 2));
    // Marks the first five days of the current month, which exist in every month: day 3 as a half
    // day, the other four as full days.
    for (int day = 1; day <= 5; ++day) {
        db.persons().setAttendance(
            AttendanceEntry(*ali.id, AttendanceEntry::ymdOf(today.year(), today.month(), day),
                            day == 3 ? AttendanceStatus::yarimGun : AttendanceStatus::tamGun));
    }
    // One absence for the second worker, so the month's pages hold all three marks used here.
    db.persons().setAttendance(
        AttendanceEntry(*veli.id, AttendanceEntry::ymdOf(today.year(), today.month(), 2),
                        AttendanceStatus::gelmedi));

    ZimmetKaydi drill(*ali.id, QStringLiteral("Matkap"), 1, ShotFixture::inDays(-10),
                      QStringLiteral("Seri no 42"));
    db.tasks().insertZimmetKaydi(drill);
    // The returned counterpart of the drill: status and return date are set together, 25 days
    // after it was handed out.
    ZimmetKaydi helmet(*ali.id, QStringLiteral("Baret"), 2, ShotFixture::inDays(-30), {});
    helmet.status = ZimmetDurumu::iadeEdildi;
    helmet.returnDate = ShotFixture::inDays(-5);
    db.tasks().insertZimmetKaydi(helmet);

    // The two crew members differ in the last argument, so the firm's page shows both values of
    // that flag.
    TaseronCalisani usta(*firm.id, QStringLiteral("Hasan Usta"), QStringLiteral("Kalıpçı"), true);
    db.tasks().insertTaseronCalisani(usta);
    TaseronCalisani helper(*firm.id, QStringLiteral("Murat"), QStringLiteral("Yardımcı"), false);
    db.tasks().insertTaseronCalisani(helper);
    return {ali, veli, firm};
}

// Takes a database it does not use so that it fits the seed pointer of ShotCase. The pages then
// open on whatever an unseeded database holds.
Seeded noOne(DatabaseHelper&)
{
    return {};
}

// The same people with Ali's two papers and a scanned one no one owns.
Seeded seedPeopleWithPapers(DatabaseHelper& db)
{
    // All papers below go to Ali or to no one. Veli has none, which is what the empty documents
    // and timeline cases rely on.
    const Seeded seeded = seedPeople(db);
    const Employee& ali = seeded.ali;
    // The second date differs across the three papers: 4 days past here, 20 days ahead on the
    // next, none on the last.
    db.documents().insertDocument(
        DocumentRecord(QStringLiteral("Sağlık Raporu"), QStringLiteral("saglik.pdf"),
                       QStringLiteral("Sağlık Raporu"), QStringLiteral("saglik.pdf"), {}, 1,
                       ShotFixture::inDays(-300), ShotFixture::inDays(-4), ali.id));
    db.documents().insertDocument(
        DocumentRecord(QStringLiteral("İş Güvenliği Eğitimi"), QStringLiteral("egitim.pdf"),
                       QStringLiteral("İSG Eğitim Sertifikası"), QStringLiteral("egitim.pdf"), {},
                       2, ShotFixture::inDays(-100), ShotFixture::inDays(20), ali.id));
    // The last argument is the owner, empty here where the others give Ali's id. The
    // unassigned_documents case likewise opens its screen with no person.
    db.documents().insertDocument(
        DocumentRecord(QStringLiteral("Taranmış belge"), QStringLiteral("tarama.pdf"),
                       DocumentRecord::kUnknownType, QStringLiteral("toplu.pdf"), {}, 4,
                       ShotFixture::inDays(-2), std::nullopt, std::nullopt));
    return seeded;
}

// No persons can be read when the app starts: their table is gone.
Seeded unreadablePeople(DatabaseHelper& db)
{
    // Runs before Take loads AppState, so it is that first read which fails. Nobody is seeded, so
    // cases using this must not open a page on a person.
    db.database().execute(QStringLiteral("DROP TABLE employees"));
    return {};
}

// The same people, but the advances cannot be read for a month's summary.
Seeded unreadableAdvances(DatabaseHelper& db)
{
    // The people are stored first and stay readable. Only a query that names the advances table
    // fails afterwards, so the summary gets its persons but not their advances.
    const Seeded seeded = seedPeople(db);
    db.database().execute(QStringLiteral("ALTER TABLE advances RENAME TO gone"));
    return seeded;
}

// One page picture, with its own seed, since these cases differ in the data they start from. The
// name becomes part of the test's name and must be unique, with only letters, digits and
// underscores.
struct ShotCase {
    const char* name;
    // A plain function pointer, enough because the seeds capture nothing. Take calls it before
    // anything is loaded or opened.
    Seeded (*seed)(DatabaseHelper&);
    std::function<QWidget*(AppState&, const Seeded&)> open;
    std::function<bool(QWidget*)> ready;
    // What is done on the complete page before the picture, as opening the side panel.
    std::function<void(QWidget*)> prepare = {};
};

// Lets GoogleTest print the case's name on a failure instead of the bytes of the struct.
void PrintTo(const ShotCase& c, std::ostream* out)
{
    *out << c.name;
}

// For the pages that say nothing of their read: the read is awaited once more.
template <typename Screen>
std::function<bool(QWidget*)> readAgain()
{
    // Awaits a load started here, so the page is up to date when the answer is given. It answers
    // true whatever the read brought, which lets the unread and failed cases be pictured too. The
    // cast is unchecked, so Screen must be the class the case opens.
    return [](QWidget* page) {
        QCoro::waitFor(static_cast<Screen*>(page)->load());
        return true;
    };
}

// The pages that show what AppState holds, read before they open.
bool whole(QWidget*)
{
    return true;
}

// Gives screens built from AppState alone one common signature, so the table can name
// &onState<Screen> instead of repeating a lambda. The seeded people are ignored, as the screen
// finds its own rows.
template <typename Screen>
QWidget* onState(AppState& state, const Seeded&)
{
    return new Screen(state);
}

// The same for screens built on one person. It needs a seed that stores Ali, because otherwise it
// would open on a default record.
template <typename Screen>
QWidget* ofAli(AppState&, const Seeded& seeded)
{
    return new Screen(seeded.ali);
}

// The first worker in the side panel, as a wide window shows a tap.
void tapFirst(QWidget* page)
{
    // Skips lists that are hidden, have no model or have no rows, and stops at the first that
    // qualifies. With no such list the picture shows the page without its panel.
    for (auto* list : page->findChildren<QListView*>()) {
        if (list->isVisible() && list->model() && list->model()->rowCount() > 0) {
            // Sends the signal directly instead of a mouse click, so no row position on screen is
            // needed. The list's own selection is not changed by this.
            emit list->clicked(list->model()->index(0, 0));
            return;
        }
    }
}

// Pairs each page with the seed that gives it its state, so one screen appears several times:
// EmployeesScreen with people, with none, with an unreadable table and with a search that finds
// nothing.
const ShotCase kShots[] = {
    {"persons_list", &seedPeople, &onState<EmployeesScreen>, whole},
    {"persons_list_empty", &noOne, &onState<EmployeesScreen>, whole},
    {"persons_list_unread", &unreadablePeople, &onState<EmployeesScreen>, whole},
    {"persons_list_no_match", &seedPeopleWithPapers, &onState<EmployeesScreen>, whole,
     [](QWidget* page) {
         if (auto* search = page->findChild<QLineEdit*>(QStringLiteral("personSearch"))) {
             // Occurs in none of the seeded names, so the filter leaves no row although people are
             // loaded.
             search->setText(QStringLiteral("zzz"));
         }
     }},
    {"person_editor_new", &noOne,
     [](AppState& s, const Seeded&) { return new EmployeeEditor(s, std::nullopt); }, whole},
    {"person_editor_stored", &seedPeople,
     [](AppState& s, const Seeded& seeded) { return new EmployeeEditor(s, seeded.ali); }, whole},
    {"person_editor_refused", &noOne,
     [](AppState& s, const Seeded&) { return new EmployeeEditor(s, std::nullopt); }, whole,
     [](QWidget* page) {
         if (auto* phone = page->findChild<QLineEdit*>(QStringLiteral("phoneField"))) {
             // Too short for a phone number, and the name is left empty as well, so the form has
             // something to refuse.
             phone->setText(QStringLiteral("12"));
         }
         // Calls save directly and waits for it to end, so its messages are in place before the
         // picture is taken.
         QCoro::waitFor(static_cast<EmployeeEditor*>(page)->save());
     }},
    {"person_360", &seedPeople,
     [](AppState& s, const Seeded& seeded) { return new Person360Screen(s, seeded.ali); },
     loaded<Person360Screen>()},
    {"leave_list", &seedPeople, &onState<LeaveListScreen>, loaded<LeaveListScreen>()},
    {"leave_list_panel", &seedPeople, &onState<LeaveListScreen>, loaded<LeaveListScreen>(),
     &tapFirst},
    {"leave_list_empty", &noOne, &onState<LeaveListScreen>, loaded<LeaveListScreen>()},
    {"leave_person", &seedPeople, &ofAli<LeaveScreen>, loaded<LeaveScreen>()},
    {"performance_list", &seedPeople, &onState<PerformanceListScreen>,
     loaded<PerformanceListScreen>()},
    {"performance_list_panel", &seedPeople, &onState<PerformanceListScreen>,
     loaded<PerformanceListScreen>(), &tapFirst},
    {"performance_person", &seedPeople, &ofAli<PerformanceScreen>, loaded<PerformanceScreen>()},
    {"zimmet_list", &seedPeople, &onState<ZimmetListScreen>, loaded<ZimmetListScreen>()},
    {"zimmet_list_panel", &seedPeople, &onState<ZimmetListScreen>, loaded<ZimmetListScreen>(),
     &tapFirst},
    {"zimmet_person", &seedPeople, &ofAli<ZimmetScreen>, loaded<ZimmetScreen>()},
    {"taseron_list", &seedPeople, &onState<TaseronListScreen>, loaded<TaseronListScreen>()},
    {"taseron_firm", &seedPeople,
     [](AppState& s, const Seeded& seeded) { return new TaseronScreen(seeded.firm, &s); },
     loaded<TaseronScreen>()},
    {"puantaj_list", &seedPeople, &onState<PuantajScreen>, readAgain<PuantajScreen>()},
    {"puantaj_list_empty", &noOne, &onState<PuantajScreen>, readAgain<PuantajScreen>()},
    {"puantaj_list_unread", &unreadablePeople, &onState<PuantajScreen>, readAgain<PuantajScreen>()},
    {"puantaj_person", &seedPeople,
     [](AppState& s, const Seeded& seeded) {
         const QDate today = QDate::currentDate();
         // The screen gets the first day of the current month, the month in which seedPeople marks
         // the attendance.
         return new EmployeePuantajScreen(s, seeded.ali, QDate(today.year(), today.month(), 1));
     },
     readAgain<EmployeePuantajScreen>()},
    {"puantaj_summary", &seedPeople,
     [](AppState& s, const Seeded&) {
         const QDate today = QDate::currentDate();
         return new PuantajSummaryScreen(s, QDate(today.year(), today.month(), 1));
     },
     readAgain<PuantajSummaryScreen>()},
    {"puantaj_summary_failed", &unreadableAdvances,
     [](AppState& s, const Seeded&) {
         // The same call as in puantaj_summary. Only the seed differs, so the two pictures differ
         // by the failed read alone.
         const QDate today = QDate::currentDate();
         return new PuantajSummaryScreen(s, QDate(today.year(), today.month(), 1));
     },
     readAgain<PuantajSummaryScreen>()},
    {"person_documents", &seedPeopleWithPapers,
     [](AppState& s, const Seeded& seeded) { return new EmployeeDocsScreen(s, seeded.ali); },
     loaded<EmployeeDocsScreen>()},
    {"person_documents_empty", &seedPeopleWithPapers,
     [](AppState& s, const Seeded& seeded) { return new EmployeeDocsScreen(s, seeded.veli); },
     loaded<EmployeeDocsScreen>()},
    {"unassigned_documents", &seedPeopleWithPapers,
     [](AppState& s, const Seeded&) { return new EmployeeDocsScreen(s, std::nullopt); },
     loaded<EmployeeDocsScreen>()},
    {"person_timeline", &seedPeopleWithPapers,
     [](AppState& s, const Seeded& seeded) { return new TimelineScreen(s, seeded.ali); },
     loaded<TimelineScreen>()},
    {"person_timeline_empty", &seedPeopleWithPapers,
     [](AppState& s, const Seeded& seeded) { return new TimelineScreen(s, seeded.veli); },
     loaded<TimelineScreen>()},
};

class WorkerAreaShots : public ShotFixture, public ::testing::WithParamInterface<ShotCase> {};

// Keeps a fixed order: seed, load AppState, open, draw. Screens that use whole as their condition
// depend on it, because they show what AppState already holds and nothing waits for them
// afterwards.
TEST_P(WorkerAreaShots, Take)
{
    const ShotCase& c = GetParam();
    const Seeded seeded = c.seed(db());
    QCoro::waitFor(state->load());
    // Every case here is a page, so all go through take. Dialogs have their own table and test
    // below.
    take(c.open(*state, seeded), c.name, c.ready, c.prepare);
}

INSTANTIATE_TEST_SUITE_P(Screens, WorkerAreaShots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

// The area's dialogs, each drawn alone at the size it takes when shown; a refused one after its
// answer was pressed on bad input, so that its messages show.
struct DialogCase {
    const char* name;
    // Gets the fixture's window as parent and returns a dialog that the test then owns.
    std::function<QDialog*(QWidget*)> open;
    // Empty for dialogs drawn as they open. The refused ones get theirs from refusedWith.
    std::function<void(QDialog*)> prepare = {};
};

void PrintTo(const DialogCase& c, std::ostream* out)
{
    *out << c.name;
}

// Types `text` into the dialog's field `name`, then presses its answer.
std::function<void(QDialog*)> refusedWith(const char* name, const char* text)
{
    // Captures the two pointers, not the text, so both must outlive the table. The string literals
    // passed in kDialogs do.
    return [name, text](QDialog* dialog) {
        if (auto* field = dialog->findChild<QLineEdit*>(QLatin1String(name))) {
            // Read as UTF-8 because the text may hold Turkish letters, as "Kalıpçı" does, while
            // object names are plain ASCII.
            field->setText(QString::fromUtf8(text));
        }
        // Calls the dialog's accept directly, so no button has to be found. It runs even if the
        // field was not found, and the dialog then answers on its untouched input.
        dialog->accept();
    };
}

// Built in memory with an id set by hand, as nothing is stored for the dialogs. The status and
// return date go together, as in the seeded helmet.
ZimmetKaydi returnedItem()
{
    ZimmetKaydi item(1, QStringLiteral("Baret"), 2, ShotFixture::inDays(-30),
                     QStringLiteral("Seri no 42"));
    item.id = 1;
    item.status = ZimmetDurumu::iadeEdildi;
    item.returnDate = ShotFixture::inDays(-5);
    return item;
}

// A worker with a daily wage and a start date but no contact details, used by the wage dialogs and
// by the worker's sheet.
Employee paidWorker()
{
    Employee ali(QStringLiteral("Ali Kaya"), QStringLiteral("calisan"));
    ali.id = 1;
    ali.dailyWage = 1'250.5;
    ali.startDate = ShotFixture::inDays(-3 * 365);
    return ali;
}

// The counterpart of paidWorker: phone, e-mail and bank details are filled in and there is no
// wage, so the same sheet is drawn with other rows.
Employee fullCustomer()
{
    Employee ayse(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri"));
    ayse.id = 3;
    ayse.phone = QStringLiteral("0532 111 22 33");
    ayse.email = QStringLiteral("ayse@firma.com");
    ayse.iban = QStringLiteral("TR330006100519786457841326");
    ayse.bankName = QStringLiteral("Ziraat Bankası");
    return ayse;
}

QList<DocumentRecord> twoVersions()
{
    DocumentRecord first(QStringLiteral("Sağlık Raporu"), QStringLiteral("saglik.pdf"),
                         QStringLiteral("Sağlık Raporu"), QStringLiteral("saglik.pdf"), {}, 1,
                         ShotFixture::inDays(-300), ShotFixture::inDays(-4), 1);
    first.id = 1;
    // Copied after the first id is set, then given its own id, version and page count. Title,
    // dates and owner stay the same, which makes the two read as versions of one paper.
    DocumentRecord second = first;
    second.id = 2;
    second.version = 2;
    second.pageCount = 3;
    // Newest first. The sheet gets the list in this order.
    return {second, first};
}

// Dialogs are built from fixed values such as person id 1, without a seed. Each refused case opens
// the same dialog as the plain one and adds a single bad or incomplete entry: a quantity of "0", a
// job without a name, or "abc" for an amount.
const DialogCase kDialogs[] = {
    {"zimmet_add", [](QWidget* p) { return new ZimmetAddDialog(1, ShotFixture::today(), p); }},
    {"zimmet_add_refused",
     [](QWidget* p) { return new ZimmetAddDialog(1, ShotFixture::today(), p); },
     refusedWith("zimmetQuantityField", "0")},
    {"zimmet_status", [](QWidget* p) { return new ZimmetStatusDialog(returnedItem(), p); }},
    {"taseron_add", [](QWidget* p) { return new TaseronAddDialog(1, p); }},
    {"taseron_add_refused", [](QWidget* p) { return new TaseronAddDialog(1, p); },
     refusedWith("taseronJobField", "Kalıpçı")},
    {"leave_add", [](QWidget* p) { return new LeaveAddDialog(1, p); }},
    {"review_add",
     [](QWidget* p) { return new ReviewAddDialog(1, QDate::currentDate().year(), 2, p); }},
    {"advance", [](QWidget* p) { return new AdvanceDialog(p); }},
    {"advance_refused", [](QWidget* p) { return new AdvanceDialog(p); },
     refusedWith("advanceAmount", "abc")},
    {"wage", [](QWidget* p) { return new WageDialog(paidWorker(), p); }},
    {"wage_refused", [](QWidget* p) { return new WageDialog(paidWorker(), p); },
     refusedWith("overtimeRateField", "abc")},
    {"person_sheet_worker", [](QWidget* p) { return new PersonDetailSheet(paidWorker(), p); }},
    {"person_sheet_customer", [](QWidget* p) { return new PersonDetailSheet(fullCustomer(), p); }},
    {"stamped_copy", [](QWidget* p) { return new StampedCopySheet(p); }},
    {"versions", [](QWidget* p) { return new VersionsSheet(twoVersions(), p); }},
};

class WorkerAreaDialogShots : public ShotFixture,
                              public ::testing::WithParamInterface<DialogCase> {};

// No seed, no load and no condition to wait for, so a dialog must be complete once it is built and
// shown.
TEST_P(WorkerAreaDialogShots, Take)
{
    const DialogCase& c = GetParam();
    // The dialog has both a parent and this owner. It is destroyed at the end of the test, before
    // the fixture's window, and leaves its parent's list then, so it is not deleted twice.
    std::unique_ptr<QDialog> dialog(c.open(&window));
    takeWindow(dialog.get(), QString::fromLatin1(c.name), c.prepare, 500);
}

// The prefix Dialogs keeps these apart from the pages, as in
// Dialogs/WorkerAreaDialogShots.Take/wage.
INSTANTIATE_TEST_SUITE_P(Dialogs, WorkerAreaDialogShots, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
