/*
 * Checks a person's overview page by comparing the text, warning state and visibility of its
 * summary cards with rows the tests write themselves. The first group runs on this machine's
 * database through a repository that counts reads and can be made to fail, so a test can tell
 * which reads a page made and what the cards say when one breaks off. The second group logs in to
 * an office server in the same process and checks what a client may see. In both, rows are written
 * before the page is built, the page is pushed on a stack, and the cards are looked at once its
 * loading has ended.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "modules/module_settings_service.h"
#include "operations/client_offers.h"
#include "operations/search_operations.h"
#include "providers/app_state.h"
#include "screens/leave/leave_fixture.h"
#include "screens/persons/person360_screen.h"
#include "screens/persons/person360_texts.h"
#include "screens/persons/person_detail_sheet.h"
#include "screens/persons/summary_card.h"
#include "screens/puantaj/employee_puantaj_screen.h"
#include "screens/shell/app_sidebar.h"
#include "screens/shell/destination_pages.h"
#include "screens/shell/home_shell.h"
#include "screens/shell/sidebar_model.h"
#include "screens/taseron/taseron_list_screen.h"
#include "screens/zimmet/zimmet_list_screen.h"
#include "screens/zimmet/zimmet_screen.h"
#include "server/orvo_server.h"
#include "services/navigation_table.h"
#include "services/notification_service.h"
#include "services/sidebar_bridge.h"
#include "support/fake_clock.h"
#include "support/office_login.h"
#include "support/recording_notifier.h"
#include "utils/app_error.h"
#include "widgets/page_stack.h"

namespace {

using Card = Person360Screen::Card;

// This machine's file, with the attendance and document reads counted, and made to fail when
// asked.
class CountingRepository : public LocalDataRepository {
public:
    using LocalDataRepository::LocalDataRepository;

    // The count goes up before the failure check, so a read that fails is counted too. As the body
    // is a coroutine, the exception is kept in the task and reaches the caller where it awaits the
    // result, as an error in a real read would.
    QCoro::Task<QList<AttendanceEntry>> getAttendanceForEmployeeMonth(qint64 employeeId, int year,
                                                                      int month) override
    {
        ++attendanceReads;
        if (failAttendance) {
            throw StateError(QStringLiteral("Puantaj okunamadı"));
        }
        co_return co_await LocalDataRepository::getAttendanceForEmployeeMonth(employeeId, year,
                                                                              month);
    }
    QCoro::Task<QList<DocumentRecord>> getDocumentsForEmployee(qint64 employeeId) override
    {
        ++documentReads;
        if (failDocuments) {
            throw StateError(QStringLiteral("Belgeler okunamadı"));
        }
        co_return co_await LocalDataRepository::getDocumentsForEmployee(employeeId);
    }

    // SetUp makes a new repository for each test, so the counts start at zero and tests can
    // compare them with plain numbers such as 1 instead of differences.
    int attendanceReads = 0;
    int documentReads = 0;
    bool failAttendance = false;
    bool failDocuments = false;
};

// The person overview on 14 May 2025 over a real AppState and database.
class Person360Test : public LeaveFixture {
protected:
    // The counting repository is installed after the base set-up, so nothing installed there can
    // take its place. It has to be in place before a test opens a page, or the reads would go
    // uncounted.
    void SetUp() override
    {
        LeaveFixture::SetUp();
        repository = std::make_shared<CountingRepository>(db());
        DataRepository::setInstance(repository);
        ModuleSettingsService::load();
    }
    // Modules are switched through static calls, so a module left off would outlast this fixture
    // and hide cards in a later test. All four are switched on again whatever the test did, before
    // the base fixture takes its parts down.
    void TearDown() override
    {
        for (const char* id : {"izin", "zimmet", "performans", "cari"}) {
            ModuleSettingsService::setEnabled(QString::fromLatin1(id), true);
        }
        LeaveFixture::TearDown();
    }

    // Pushes a new page and runs the event loop until loading ends. A failed load ends as well, so
    // this also serves the failure tests. The check is an EXPECT because the ASSERT macros return
    // without a value and cannot be used in a function that returns one; after a timeout the page
    // is still handed back.
    Person360Screen* open(const Employee& person)
    {
        auto* screen = new Person360Screen(*state, person);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    static QString value(Person360Screen* screen, Card card) { return screen->card(card)->value(); }
    // The date is a number built as year, month, day: 20250514 is 14 May 2025. The person must
    // come from an insert, since the id is dereferenced without a check.
    void day(const Employee& who, qint64 ymd, AttendanceStatus status)
    {
        db().persons().setAttendance(AttendanceEntry(*who.id, ymd, status, 0));
    }
    // Any status other than zimmette also gets a return date, so a lost item carries one just as a
    // returned item does.
    void held(const Employee& who, const QString& name, ZimmetDurumu status)
    {
        ZimmetKaydi item(*who.id, name, 1, clock->now(), {});
        item.status = status;
        if (status != ZimmetDurumu::zimmette) {
            item.returnDate = clock->now();
        }
        db().tasks().insertZimmetKaydi(item);
    }
    // Writes the database row alone; no file is created at the path. The owner's id is passed as
    // an optional, unlike in the helpers above, which dereference it.
    void document(const Employee& who, const QString& title)
    {
        db().documents().insertDocument(DocumentRecord(title, QStringLiteral("/yok/") + title,
                                                       QStringLiteral("Sağlık Raporu"), title, {},
                                                       1, {}, {}, who.id));
    }

    // The same object is held by DataRepository, so a failure flag set here acts on the next read
    // of a page that is already open.
    std::shared_ptr<CountingRepository> repository;
};

TEST_F(Person360Test, AWorkersCardsSayWhereTheyStandAndWarnInRed)
{
    Employee can(QStringLiteral("Can Ali Usta"), QStringLiteral("calisan"));
    can.phone = QStringLiteral("0532 111 22 33");
    // Four full years of service: 14 days, of which 16 taken this year.
    can.startDate = QDateTime(QDate(2021, 2, 1), QTime(9, 0)).toMSecsSinceEpoch();
    can = db().persons().insertEmployee(can);
    // Both ends count, and so does the Sunday in between: 3 to 12 March is 10 days and 7 to 12
    // April is 6, together 16. With 14 days earned the card must show 14 - 16 = -2.
    leave(can, LeaveType::yillik, 20250303, 20250312);
    leave(can, LeaveType::yillik, 20250407, 20250412);
    // Adding d to 20250400 gives 20250401 to 20250412. Were the month not filtered, the card would
    // say 24 full days instead of 12.
    for (int d = 1; d <= 12; ++d) {
        day(can, 20250400 + d, AttendanceStatus::tamGun);  // last month counts in nothing
        day(can, 20250500 + d, AttendanceStatus::tamGun);
    }
    // 15 May lies after the fixture's today, yet the card expects 2 absences, so the whole month
    // counts and not just the days gone by. The leave day on the 16th has no place in the text.
    day(can, 20250513, AttendanceStatus::yarimGun);
    day(can, 20250514, AttendanceStatus::gelmedi);
    day(can, 20250515, AttendanceStatus::gelmedi);
    day(can, 20250516, AttendanceStatus::izinli);
    // Six items in three states: the card names the three still held and the one lost, while the
    // two returned ones must not be counted.
    for (const char* name : {"Baret", "Eldiven", "Yelek"}) {
        held(can, QString::fromUtf8(name), ZimmetDurumu::zimmette);
    }
    held(can, QStringLiteral("Gözlük"), ZimmetDurumu::iadeEdildi);
    held(can, QStringLiteral("Kemer"), ZimmetDurumu::iadeEdildi);
    held(can, QStringLiteral("Matkap"), ZimmetDurumu::kayip);
    // The third quarter is inserted before the first on purpose: the card must pick the latest
    // period, not the row written last. Rating 4 of quarter 3 becomes four filled stars and Ç3.
    db().persons().insertPerformanceReview(PerformanceReview(*can.id, 2025, 3, 4));
    db().persons().insertPerformanceReview(PerformanceReview(*can.id, 2025, 1, 2));
    document(can, QStringLiteral("a.pdf"));
    document(can, QStringLiteral("b.pdf"));

    Person360Screen* screen = open(can);
    EXPECT_EQ(screen->title(), QStringLiteral("Can Ali Usta"));
    EXPECT_EQ(findIn<QLabel>(screen, "person360Name")->text(), QStringLiteral("Can Ali Usta"));
    EXPECT_EQ(findIn<QLabel>(screen, "person360Role")->text(), QStringLiteral("Çalışan"));
    EXPECT_EQ(findIn<QLabel>(screen, "person360Phone")->text(), QStringLiteral("0532 111 22 33"));
    EXPECT_EQ(screen->shownCards(), (QList<Card>{Card::puantaj, Card::izin, Card::zimmet,
                                                 Card::performans, Card::belgeler}));
    // A card that does not apply still exists as a widget and is merely hidden, so it can be asked
    // for without a null check.
    EXPECT_FALSE(screen->card(Card::cari)->isVisible());

    struct Expected {
        Card card;
        const char* value;
        bool warns;
    };
    // Three cards warn, each for its own reason: absences in the month, a leave balance below
    // zero, and a lost item. The rating and the document count give no warning here.
    const Expected cards[] = {
        {Card::puantaj, "Bu ay: 12 tam gün · 1 yarım gün · 2 gelmedi", true},
        {Card::izin, "Kalan: -2 gün · Hakediş: 14", true},
        {Card::zimmet, "3 eşya zimmette · 1 kayıp", true},
        {Card::performans, "★★★★☆ · Ç3 2025", false},
        {Card::belgeler, "2 belge", false},
    };
    // The colour is compared in both directions: a warning that is not red fails, and so does a
    // red value on a card that does not warn.
    const QColor red = AppTheme::current().scheme.error;
    for (const Expected& c : cards) {
        SCOPED_TRACE(c.value);
        SummaryCard* card = screen->card(c.card);
        EXPECT_EQ(card->value(), QString::fromUtf8(c.value));
        EXPECT_EQ(card->warns(), c.warns);
        const QLabel* shown = card->findChild<QLabel*>(QStringLiteral("summaryValue_") +
                                                       Person360Screen::cardTitle(c.card));
        EXPECT_EQ(shown->palette().color(QPalette::WindowText) == red, c.warns);
    }
    keepPicture("person360_worker.png");

    // Each card opens its page for the person; coming back reads nothing again.
    const int reads = repository->documentReads;
    // The page is opened within the click itself, so the top of the stack can be read straight
    // away without waiting. The way back is tried both through closePage and through pop, and
    // neither may make the overview load again.
    QTest::mouseClick(screen->card(Card::zimmet), Qt::LeftButton);
    auto* items = qobject_cast<ZimmetScreen*>(stack->top());
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->person().id, can.id);
    stack->closePage(items);
    QTest::mouseClick(screen->card(Card::puantaj), Qt::LeftButton);
    EXPECT_NE(qobject_cast<EmployeePuantajScreen*>(stack->top()), nullptr);
    stack->pop();
    EXPECT_EQ(repository->documentReads, reads);
}

TEST_F(Person360Test, AWorkerWithoutAbsenceOrReviewShowsNoWarning)
{
    const Employee ali = worker(QStringLiteral("Ali"));
    day(ali, 20250505, AttendanceStatus::tamGun);
    day(ali, 20250506, AttendanceStatus::raporlu);
    Person360Screen* screen = open(ali);
    // With no absence the gelmedi part is left out altogether, while the half days are shown even
    // at 0. The sick day of 6 May adds to neither count.
    EXPECT_EQ(value(screen, Card::puantaj), QStringLiteral("Bu ay: 1 tam gün · 0 yarım gün"));
    EXPECT_FALSE(screen->card(Card::puantaj)->warns());
    EXPECT_EQ(value(screen, Card::izin), QStringLiteral("Kalan: 0 gün · Hakediş: 0"));
    EXPECT_EQ(value(screen, Card::zimmet), QStringLiteral("0 eşya zimmette"));
    EXPECT_EQ(value(screen, Card::performans), QStringLiteral("Değerlendirilmedi"));
    EXPECT_EQ(value(screen, Card::belgeler), QStringLiteral("0 belge"));
    // Without a phone number the label is not created at all, rather than left empty.
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("person360Phone")), nullptr);
}

TEST_F(Person360Test, WithLeaveItemsAndReviewsSwitchedOffOnlyAttendanceAndDocumentsShow)
{
    const Employee ali = worker(QStringLiteral("Ali"));
    // The modules go off before the page is built, so this covers the first layout; the switch
    // further down covers a change while the page is open.
    for (const char* id : {"izin", "zimmet", "performans"}) {
        ModuleSettingsService::setEnabled(QString::fromLatin1(id), false);
    }
    Person360Screen* screen = open(ali);
    EXPECT_EQ(screen->shownCards(), (QList<Card>{Card::puantaj, Card::belgeler}));
    for (const Card hidden : {Card::izin, Card::zimmet, Card::performans, Card::cari}) {
        EXPECT_FALSE(screen->card(hidden)->isVisible());
    }
    keepPicture("person360_modules_off.png");
    // Switched on while the page is open, the card comes back with what was read.
    ModuleSettingsService::setEnabled(QStringLiteral("zimmet"), true);
    // No wait is needed after the switch, because the cards follow it at once. The card returns to
    // its usual place between attendance and documents, not to the end.
    EXPECT_EQ(screen->shownCards(), (QList<Card>{Card::puantaj, Card::zimmet, Card::belgeler}));
    EXPECT_EQ(value(screen, Card::zimmet), QStringLiteral("0 eşya zimmette"));
}

TEST_F(Person360Test, AnOtherPersonGetsOnlyTheDocumentsAndOnlyTheDocumentsAreRead)
{
    const Employee diger = worker(QStringLiteral("Komşu"), std::nullopt, QStringLiteral("diger"));
    document(diger, QStringLiteral("a.pdf"));
    // The state's own reading again of what those writes announced ends first.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Both conditions matter. A refresh still running could read from the database between the
        // two samples of the reader's count and make the comparison below fail for a reason that
        // has nothing to do with the page.
        return state->employeeById(diger.id).has_value() && !state->refreshing();
    }));
    const int readerReads = db().reader().readCount();
    Person360Screen* screen = open(diger);
    EXPECT_EQ(screen->shownCards(), QList<Card>{Card::belgeler});
    EXPECT_EQ(value(screen, Card::belgeler), QStringLiteral("1 belge"));
    EXPECT_EQ(findIn<QLabel>(screen, "person360Role")->text(), QStringLiteral("Diğer"));
    EXPECT_EQ(repository->documentReads, 1);
    EXPECT_EQ(repository->attendanceReads, 0);
    // The count is unchanged although one document read took place, so that read does not go
    // through this reader. A rise here would mean the page had fetched figures for cards this
    // person does not get.
    EXPECT_EQ(db().reader().readCount(), readerReads);
    keepPicture("person360_other.png");
}

TEST_F(Person360Test, TheCurrentAccountLineSaysWhoOwesWhomAndWhatIsOverdue)
{
    struct Case {
        const char* role;
        double balance;
        double overdue;
        const char* text;
        bool warns;
    };
    // The sign of the balance picks between debt and overpayment, and the role picks the wording.
    // Amounts that would show as 0,00, such as 0.004 or -0.0009, count as closed, and then an
    // overdue amount of 50 or 10 is neither shown nor warned about. With 1234.5 open and 200
    // overdue, both appear and the card warns.
    const Case cases[] = {
        {"musteri", 0.0004, 50, "Bakiye kapalı", false},
        {"musteri", -0.0009, 0, "Bakiye kapalı", false},
        {"tedarikci", 0.004, 10, "Bakiye kapalı", false},
        {"tedarikci", -150, 0, "Fazla ödeme: ₺150,00", false},
        {"musteri", -20.5, 0, "Fazla tahsilat: ₺20,50", false},
        {"tedarikci", 10, 0, "Borcunuz: ₺10,00", false},
        {"musteri", 1234.5, 200, "Alacağınız: ₺1.234,50 · ₺200,00 vadesi geçti", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CariSummary summary;
        summary.balance = c.balance;
        summary.overdue = c.overdue;
        EXPECT_EQ(Person360Texts::cari(summary, QString::fromLatin1(c.role)),
                  QString::fromUtf8(c.text));
        EXPECT_EQ(Person360Texts::cariWarns(summary), c.warns);
    }
    // An empty summary means the figures have not arrived yet and must not read like a closed
    // account.
    EXPECT_EQ(Person360Texts::cari(std::nullopt, QStringLiteral("musteri")),
              QStringLiteral("Yükleniyor…"));

    // A supplier paid 150 more than it billed, from this machine's own accounts.
    const Employee supplier =
        worker(QStringLiteral("Kalıp Ltd"), std::nullopt, QStringLiteral("tedarikci"));
    // The balance is what was billed less what was paid: 1000 - 1150 = -150, which for a supplier
    // reads as an overpayment of 150,00.
    db().cari().insertCariHareket(
        CariHareket(*supplier.id, CariHareketTuru::borc, 1000, QStringLiteral("fatura")));
    db().cari().insertCariHareket(
        CariHareket(*supplier.id, CariHareketTuru::odeme, 1150, QStringLiteral("ödeme")));
    Person360Screen* screen = open(supplier);
    EXPECT_EQ(screen->shownCards(), (QList<Card>{Card::cari, Card::belgeler}));
    EXPECT_EQ(value(screen, Card::cari), QStringLiteral("Fazla ödeme: ₺150,00"));
    EXPECT_EQ(repository->attendanceReads, 0);
    keepPicture("person360_supplier.png");
}

TEST_F(Person360Test, AFailedReadEndsTheLoadAndTheCardsNotReadSayYuklenemedi)
{
    const Employee can = worker(QStringLiteral("Can Usta"));
    day(can, 20250505, AttendanceStatus::tamGun);
    held(can, QStringLiteral("Baret"), ZimmetDurumu::zimmette);

    // Documents are read after the other figures, so this failure comes late: the attendance and
    // item cards keep what was read, and the document card alone reports the failure.
    repository->failDocuments = true;
    Person360Screen* late = open(can);
    EXPECT_EQ(value(late, Card::puantaj), QStringLiteral("Bu ay: 1 tam gün · 0 yarım gün"));
    EXPECT_EQ(value(late, Card::zimmet), QStringLiteral("1 eşya zimmette"));
    EXPECT_EQ(value(late, Card::belgeler), QStringLiteral("Yüklenemedi"));
    stack->pop();

    // Attendance is read early, so this time no card gets its figures. The document failure is
    // still switched on, but the load does not get that far: the count stays at the 1 left by the
    // first page.
    repository->failAttendance = true;
    Person360Screen* early = open(can);
    for (const Card card : early->shownCards()) {
        EXPECT_EQ(value(early, card), QStringLiteral("Yüklenemedi")) << int(card);
        EXPECT_FALSE(early->card(card)->warns());
    }
    // The load stopped at the failed read.
    EXPECT_EQ(repository->documentReads, 1);
    keepPicture("person360_failed.png");
}

// Cards that could not be read come with "Tekrar Dene", which reads them again in place.
TEST_F(Person360Test, FiguresThatCouldNotBeReadCanBeReadAgain)
{
    const Employee can = worker(QStringLiteral("Can Usta"));
    day(can, 20250505, AttendanceStatus::tamGun);
    held(can, QStringLiteral("Baret"), ZimmetDurumu::zimmette);
    repository->failAttendance = true;
    Person360Screen* screen = open(can);
    ASSERT_EQ(value(screen, Card::puantaj), QStringLiteral("Yüklenemedi"));
    auto* retry = findIn<QPushButton>(screen, "person360Retry");
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));
    EXPECT_TRUE(retry->isVisible());

    // The fault is removed before the click, so the second load can finish. The click must set the
    // page loading at once, or the wait below would end immediately and the old texts would be
    // compared.
    repository->failAttendance = false;
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    EXPECT_EQ(value(screen, Card::puantaj), QStringLiteral("Bu ay: 1 tam gün · 0 yarım gün"));
    EXPECT_EQ(value(screen, Card::zimmet), QStringLiteral("1 eşya zimmette"));
    // The first load broke off at the attendance, before the documents, so this single read
    // belongs to the retry.
    EXPECT_EQ(repository->documentReads, 1);
    EXPECT_FALSE(retry->isVisible());
}

// The person is not inserted and so has no id to read by. The load must still end, the counts show
// zero, the leave card says there is no balance instead of 0 days, and the item card has no page
// to open.
TEST_F(Person360Test, APersonWithoutAnIdShowsEmptyCardsAndReadsNothing)
{
    Person360Screen* screen =
        open(Employee(QStringLiteral("Yeni Kişi"), QStringLiteral("calisan")));
    EXPECT_EQ(value(screen, Card::puantaj), QStringLiteral("Bu ay: 0 tam gün · 0 yarım gün"));
    EXPECT_EQ(value(screen, Card::izin), QStringLiteral("Bakiye yok"));
    EXPECT_EQ(value(screen, Card::belgeler), QStringLiteral("0 belge"));
    EXPECT_EQ(repository->attendanceReads + repository->documentReads, 0);
    EXPECT_EQ(screen->pageFor(Card::zimmet), nullptr);
}

// A client of the office server of this process: the office's attendance and documents come
// over HTTP, the local areas are not shown, and there is no way into the assignment and
// subcontractor screens.
class Person360OnClientTest : public UiTestEnvironment {
protected:
    // The rows are written straight to the database before any login, and the tests later find the
    // same worker by this id in the data the office sends. The clock stands at 14 May 2025, so the
    // days of 5 and 6 May fall in the current month.
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        clock = std::make_unique<FakeClock>(QDateTime(QDate(2025, 5, 14), QTime(10, 0)));
        NotificationService::setInstance(
            std::make_unique<NotificationService>(std::make_unique<RecordingNotifier>()));
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        ModuleSettingsService::load();
        root = new PageStack(&window);
        window.resize(1280, 720);
        root->resize(window.size());
        DatabaseHelper& db = DatabaseHelper::instance();
        worker = db.persons().insertEmployee(
            Employee(QStringLiteral("Can Usta"), QStringLiteral("calisan")));
        db.persons().setAttendance(
            AttendanceEntry(*worker.id, 20250505, AttendanceStatus::tamGun, 0));
        db.persons().setAttendance(
            AttendanceEntry(*worker.id, 20250506, AttendanceStatus::gelmedi, 0));
        db.documents().insertDocument(
            DocumentRecord(QStringLiteral("Rapor"), QStringLiteral("/yok/rapor.pdf"),
                           QStringLiteral("Sağlık Raporu"), QStringLiteral("rapor.pdf"), {}, 1, {},
                           {}, worker.id));
        // This item is there to be left out: without it, the check that a client's search finds no
        // assignments would pass on an empty table.
        ZimmetKaydi item(*worker.id, QStringLiteral("Baret"), 1, clock->now(), {});
        db.tasks().insertZimmetKaydi(item);
    }
    // The pages go first, because they were built with a reference to the state. Deleting the
    // stack by hand also takes it off the window's list of children, so the window does not delete
    // it a second time. The clock goes last, after the base has finished with everything else.
    void TearDown() override
    {
        delete root;
        state.reset();
        OrvoServer::instance().stop();
        DataRepository::setInstance(nullptr);
        NotificationService::setInstance(nullptr);
        UiTestEnvironment::TearDown();
        clock.reset();
    }

    std::unique_ptr<FakeClock> clock;
    QWidget window;
    PageStack* root = nullptr;
    std::unique_ptr<AppState> state;
    Employee worker;
};

TEST_F(Person360OnClientTest, AClientCountsTheOfficesAttendanceAndDocumentsAndNothingLocal)
{
    // The login has to come before the state is built and loaded, so that the load takes the
    // office's people and not this machine's.
    ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
    ASSERT_TRUE(ClientOffers::isClient());
    state = std::make_unique<AppState>();
    QCoro::waitFor(state->load());
    const std::optional<Employee> officeWorker = state->employeeById(worker.id);
    ASSERT_TRUE(officeWorker);

    // Sampled after the state has loaded, so the comparison further down covers the page alone:
    // its figures must come without a read through the local reader.
    const int readerReads = DatabaseHelper::instance().reader().readCount();
    auto* screen = new Person360Screen(*state, *officeWorker);
    root->push(screen);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    EXPECT_EQ(screen->shownCards(), (QList<Card>{Card::puantaj, Card::belgeler}));
    EXPECT_EQ(screen->card(Card::puantaj)->value(),
              QStringLiteral("Bu ay: 1 tam gün · 0 yarım gün · 1 gelmedi"));
    EXPECT_EQ(screen->card(Card::belgeler)->value(), QStringLiteral("1 belge"));
    EXPECT_EQ(DatabaseHelper::instance().reader().readCount(), readerReads);
    EXPECT_EQ(screen->pageFor(Card::zimmet), nullptr);
    root->pop();

    // No way into either area: the sidebar, a build by id, the person sheet and the search.
    auto* shell = new HomeShell(ShellContext{[] { return QList<Employee>(); }, state.get()});
    root->push(shell);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    SidebarModel* model = shell->findChild<AppSidebar*>()->model();
    QStringList ids;
    for (int row = 0; row < model->rowCount(); ++row) {
        ids.append(model->index(row).data(SidebarModel::IdRole).toString());
    }
    // Shows that the list was really filled; with an empty sidebar the two absences checked below
    // would prove nothing.
    EXPECT_TRUE(ids.contains(QStringLiteral("puantaj")));
    for (const char* id : {"zimmet", "taseron"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(ids.contains(QString::fromLatin1(id)));
        EXPECT_FALSE(SidebarBridge::tryNavigate(QString::fromLatin1(id)));
        // The table still knows both destinations, so it is the build that must hold back. What it
        // returns instead is left open, null included, as long as it is neither of the two
        // screens.
        const auto destination = NavigationTable::find(NavigationTable::sidebarGroups(true, true),
                                                       QString::fromLatin1(id));
        ASSERT_TRUE(destination);
        std::unique_ptr<QWidget> built(DestinationPages::build(*destination, state.get()));
        EXPECT_EQ(qobject_cast<ZimmetListScreen*>(built.get()), nullptr);
        EXPECT_EQ(qobject_cast<TaseronListScreen*>(built.get()), nullptr);
    }
    PersonDetailSheet sheet(*officeWorker);
    // The attendance door is the counterpart that must exist, so a sheet with no doors at all
    // cannot pass the next check.
    EXPECT_NE(sheet.findChild<QWidget*>(QStringLiteral("destination_Puantaj")), nullptr);
    EXPECT_EQ(sheet.findChild<QWidget*>(QStringLiteral("destination_Zimmet")), nullptr);
    const GlobalSearchService::Sources sources =
        QCoro::waitFor(SearchOperations::otherRecords(state->employees()));
    EXPECT_TRUE(sources.assignments.isEmpty());
}

// What the office does not show a login (the attendance outside the departments that keep it,
// another person's documents) leaves its card out; the rest is read, with nothing to try again.
TEST_F(Person360OnClientTest, CardsTheOfficeRefusesTheLoginAreLeftOutAndTheRestRead)
{
    // The two logins mirror each other. The first is the worker's own but belongs to a department
    // without attendance, so just the documents remain; the second belongs to a department that
    // sees attendance but is tied to no person, so the documents drop out.
    const struct {
        const char* username;
        const char* department;
        bool ownPerson;
        QList<Card> shown;
        QString value;
    } cases[] = {
        {"muhasebeci", "muhasebe", true, {Card::belgeler}, QStringLiteral("1 belge")},
        {"santiyeci",
         "santiye",
         false,
         {Card::puantaj},
         QStringLiteral("Bu ay: 1 tam gün · 0 yarım gün · 1 gelmedi")},
    };
    window.show();
    for (const auto& login : cases) {
        SCOPED_TRACE(login.username);
        ASSERT_TRUE(logInToOffice(QString::fromLatin1(login.username), QStringLiteral("personel"),
                                  login.ownPerson ? worker.id : std::nullopt,
                                  QString::fromLatin1(login.department)));
        state = std::make_unique<AppState>();
        QCoro::waitFor(state->load());
        const std::optional<Employee> officeWorker = state->employeeById(worker.id);
        ASSERT_TRUE(officeWorker);

        auto* screen = new Person360Screen(*state, *officeWorker);
        root->push(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        EXPECT_EQ(screen->shownCards(), login.shown);
        EXPECT_EQ(screen->card(login.shown.first())->value(), login.value);
        // A refusal is not a failed read: the retry button exists but stays hidden, since asking
        // again would give the same answer.
        EXPECT_FALSE(
            screen->findChild<QPushButton*>(QStringLiteral("person360Retry"))->isVisible());
        // The page is taken off before the next round replaces the state it was built with.
        root->pop();
    }
}

}  // namespace
