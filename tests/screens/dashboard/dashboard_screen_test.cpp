/*
 * Checks the dashboard over a local database with the clock held at one moment, so that states and
 * dates come out the same on each run. Tests choose the tracked type, insert persons and
 * documents, and call open(), which loads the state and waits for the page; the failure tests
 * build the page themselves because something has to break between those steps. The page is then
 * read through object names and label texts. Cards, suggestions and retries arrive later than the
 * page itself, so they are waited for separately.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "engine/compliance_engine.h"
#include "screens/dashboard/compliance_donut.h"
#include "screens/dashboard/dashboard_fixture.h"
#include "models/company_info.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/suggestion_card.h"
#include "screens/shell/screen_shot.h"
#include "support/db_probe.h"
#include "support/fake_clock.h"
#include "support/persons_unread_start.h"
#include "support/shown_text.h"
#include "utils/friendly_error.h"

namespace {

constexpr qint64 kDay = 86400000;
// Mid-morning on the last day of a month: the tests' dates are counted from here, so two days back
// is 29.03.2025.
const QDateTime kNow(QDate(2025, 3, 31), QTime(10, 0));
const QString kTracked = QStringLiteral("Periyodik Muayene");

}  // namespace

class DashboardScreenTest : public DashboardFixture {
protected:
    void SetUp() override
    {
        DashboardFixture::SetUp();
        clock = std::make_unique<FakeClock>(kNow);
        // The base stored the backup time by the real clock, before the fake one stood; it is
        // stored again so that the backup is fresh at kNow too.
        preferences().setInt(QString(BackupService::kLastBackupKey), kNow.toMSecsSinceEpoch());
    }
    void TearDown() override
    {
        // Goes before the base's teardown, in the reverse order of SetUp.
        clock.reset();
        DashboardFixture::TearDown();
    }

    // Returns the new row's id, which document() takes to tie a document to its person.
    qint64 person(const char* name)
    {
        return *DatabaseHelper::instance()
                    .persons()
                    .insertEmployee(Employee(QString::fromUtf8(name), QStringLiteral("calisan")))
                    .id;
    }
    // The type is always kTracked, so whether the document counts towards compliance rests on the
    // test's trackOnly() call. A null personId stores a document that belongs to nobody.
    static void document(std::optional<qint64> personId, const char* title, qint64 expiry)
    {
        DatabaseHelper::instance().documents().insertDocument(
            DocumentRecord(QString::fromUtf8(title), QStringLiteral("/yok.pdf"), kTracked,
                           QStringLiteral("x.pdf"), QString(), 1, std::nullopt, expiry, personId));
    }
    DashboardScreen* open()
    {
        // Loads the persons inserted by the test before the page is built on the state; rows added
        // after this call are not waited for.
        QCoro::waitFor(state->load());
        auto* screen = new DashboardScreen(*state);
        show(screen, 700);
        EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
        return screen;
    }

    std::unique_ptr<FakeClock> clock;
};

TEST_F(DashboardScreenTest, TrackedTypeShowsTheDonutThePersonsAndTheExpiringDocuments)
{
    trackOnly(kTracked);
    const qint64 valid = person("Ali Veli");
    const qint64 lapsed = person("Ayşe Kaya");
    person("Mehmet Can");
    // One person for each state: Ali's document has 90 days left, Ayşe's lapsed two days ago and
    // Mehmet has none. The fourth case, due at this very moment, belongs to no person.
    document(valid, "Muayene Ali", kNow.toMSecsSinceEpoch() + 90 * kDay);
    document(lapsed, "Muayene Ayşe", kNow.toMSecsSinceEpoch() - 2 * kDay);
    document(std::nullopt, "Vinç raporu", kNow.toMSecsSinceEpoch());

    DashboardScreen* screen = open();
    saveScreenShot(&window, QStringLiteral("dashboard_tracked"));

    auto* donut = screen->findChild<ComplianceDonut*>();
    ASSERT_NE(donut, nullptr);
    QStringList legend;
    for (QLabel* entry : donut->findChildren<QLabel*>(QStringLiteral("donutLegend"))) {
        // The label's text carries markup for the dot, so the bare words are read from the
        // property and compared with the shown text below.
        legend.append(entry->property("plainText").toString());
        // The coloured dot is the program's own markup.
        EXPECT_EQ(shownText(entry), QStringLiteral("● ") + legend.last());
    }
    EXPECT_EQ(legend, QStringList({"Tamam (1)", "Dolmuş (1)", "Eksik (1)"}));
    // One of three persons is in order: 1 / 3 gives 33 percent, written with the sign in front as
    // Turkish does. The document without a person is passed in as well and does not change the
    // share.
    EXPECT_EQ(ComplianceDonut::centreText(ComplianceEngine::compute(
                  state->employees(), DatabaseHelper::instance().documents().getAllDocuments())),
              QStringLiteral("%33"));
    // The title counts one, although Ayşe's lapsed document and Mehmet's lack of one make two
    // persons who are not in order.
    EXPECT_EQ(texts(screen, "complianceSectionTitle"), QStringList({"Kişi Bazlı Takip (1 eksik)"}));
    // The earliest date comes first. A document due today is still running out, not lapsed, and
    // Ali's, 90 days away, is not listed.
    EXPECT_EQ(texts(screen, "expiryState"),
              QStringList({"Doldu\n29.03.2025", "Doluyor\n31.03.2025"}));
    // In the same order as the states above; the document without a person gets the unnamed text
    // in place of a name.
    EXPECT_EQ(texts(screen, "expirySubtitle"),
              QStringList({"Ayşe Kaya · Periyodik Muayene", "İsimsiz · Periyodik Muayene"}));
    // The hero counts every stored document, so the one without a person is among the three.
    EXPECT_EQ(texts(screen, "heroDocumentCount"), QStringList({"3"}));
    EXPECT_EQ(texts(screen, "heroPersonCount"), QStringList({"3"}));
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("dashboardEmptyHint")), nullptr);
}

TEST_F(DashboardScreenTest, NothingTrackedOrExpiringEndsWithTheHint)
{
    person("Ali Veli");
    // Forty days away is too far for the expiring list, and the base fixture has left no type
    // tracked, so neither part of the page has anything to show.
    document(std::nullopt, "Eski", kNow.toMSecsSinceEpoch() + 40 * kDay);

    DashboardScreen* screen = open();

    EXPECT_NE(screen->findChild<QWidget*>(QStringLiteral("dashboardEmptyHint")), nullptr);
    EXPECT_EQ(screen->findChild<ComplianceDonut*>(), nullptr);
    EXPECT_TRUE(texts(screen, "expiryState").isEmpty());
}

TEST_F(DashboardScreenTest, TrackedTypesWithoutPersonsHaveNoDonutAndNoneMissing)
{
    trackOnly(kTracked);
    DashboardScreen* screen = open();

    EXPECT_EQ(screen->findChild<ComplianceDonut*>(), nullptr);
    // With a type tracked the section stays, with a zero in its title, and the hint below must be
    // absent: tracking alone is enough to keep the page from counting as empty.
    EXPECT_EQ(texts(screen, "complianceSectionTitle"), QStringList({"Kişi Bazlı Takip (0 eksik)"}));
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("dashboardEmptyHint")), nullptr);
}

TEST_F(DashboardScreenTest, FailedDocumentLoadShowsTheReason)
{
    // Without a repository there is nothing to read from, so the load has to end in the error
    // label and not in a crash or an endless spinner.
    DataRepository::setInstance(nullptr);
    auto* screen = new DashboardScreen(*state);
    show(screen);
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
    auto* error = screen->findChild<QLabel*>(QStringLiteral("dashboardError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_FALSE(error->text().isEmpty());
}

// A failed read is no dead end: "Tekrar Dene" shows the spinner and reads the page again,
// which then shows the archive it could not read before.
TEST_F(DashboardScreenTest, AFailedReadIsReadAgainOnTekrarDene)
{
    trackOnly(kTracked);
    const qint64 ali = person("Ali Veli");
    document(ali, "Muayene", kNow.toMSecsSinceEpoch() + 5 * kDay);
    // Loaded while the table is still there, so the read that fails is the page's own and not the
    // state's.
    QCoro::waitFor(state->load());
    DatabaseHelper::instance().database().execute(
        QStringLiteral("ALTER TABLE documents RENAME TO gone"));
    auto* screen = new DashboardScreen(*state);
    show(screen, 700);
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
    auto* error = screen->findChild<QLabel*>(QStringLiteral("dashboardError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    // SQLite's own wording must not reach the user.
    EXPECT_FALSE(error->text().contains(QStringLiteral("no such table")));
    auto* retry = screen->findChild<QPushButton*>(QStringLiteral("dashboardErrorRetry"));
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(retry->isVisible());
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));

    // The rename back brings the row with it, so the second read finds Ali's document without
    // storing it again.
    DatabaseHelper::instance().database().execute(
        QStringLiteral("ALTER TABLE gone RENAME TO documents"));
    QTest::mouseClick(retry, Qt::LeftButton);
    // isLoading() is false after the failed read as well as after a good one; the visible body is
    // what tells the second read has come through.
    ASSERT_TRUE(QTest::qWaitFor([screen] {
        auto* body = screen->findChild<QScrollArea*>(QStringLiteral("dashboardBody"));
        return !screen->isLoading() && body && body->isVisible();
    }));
    // This is the label found before the retry, so the page has to keep it and hide it over a
    // reload; deleting it would leave this pointer dangling.
    EXPECT_FALSE(error->isVisible());
    // The cards may follow the body, so they get a wait of their own.
    EXPECT_TRUE(QTest::qWaitFor([screen] {
        return screen->findChildren<QWidget*>(QStringLiteral("employeeComplianceCard")).size() == 1;
    }));
}

// Persons the program could not read are no firm without persons: the reason stands over the
// counts, and "Tekrar Dene" reads them again and rebuilds the page with them.
TEST_F(DashboardScreenTest, PersonsThatCouldNotBeReadSayWhyAndAreReadAgainOnTekrarDene)
{
    trackOnly(kTracked);
    const qint64 ali = person("Ali Veli");
    document(ali, "Muayene", kNow.toMSecsSinceEpoch() + 5 * kDay);
    startWithPersonsUnread(state);
    // Without an error in the state the rest would only test an ordinary page.
    ASSERT_TRUE(state->error());
    auto* screen = new DashboardScreen(*state);
    show(screen, 700);
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
    auto* failure = screen->findChild<QWidget*>(QStringLiteral("dashboardPersonsError"));
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(
        texts(screen, "dashboardPersonsErrorText"),
        QStringList({QStringLiteral("Kişiler okunamadı: ") + friendlyError(*state->error())}));
    // Ali is in the database, but unread persons must give no cards at all, rather than cards that
    // call something missing.
    EXPECT_TRUE(screen->findChildren<QWidget*>(QStringLiteral("employeeComplianceCard")).isEmpty());

    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("dashboardPersonsRetry")),
                      Qt::LeftButton);
    // The page was not loading before the click either, so the card is what proves the persons
    // were read again.
    ASSERT_TRUE(QTest::qWaitFor([screen] {
        return !screen->isLoading() &&
               screen->findChildren<QWidget*>(QStringLiteral("employeeComplianceCard")).size() == 1;
    }));
    EXPECT_FALSE(state->error());
    // Here the widget itself must be gone, unlike the document error, which is only hidden; the
    // wait leaves time for its removal.
    EXPECT_TRUE(QTest::qWaitFor([screen] {
        return screen->findChild<QWidget*>(QStringLiteral("dashboardPersonsError")) == nullptr;
    }));
}

// A due document of a person the program could not read is not called unnamed: its tile says
// the person is unread, while one that never had a person stays unnamed.
TEST_F(DashboardScreenTest, DueDocumentsOfUnreadPersonsSayTheyAreUnread)
{
    // Both documents fall within the due list, at three and five days, and differ in whether they
    // name a person.
    trackOnly(kTracked);
    const qint64 ali = person("Ali Veli");
    document(ali, "Muayene Ali", kNow.toMSecsSinceEpoch() + 3 * kDay);
    document(std::nullopt, "Vinç raporu", kNow.toMSecsSinceEpoch() + 5 * kDay);
    startWithPersonsUnread(state);
    ASSERT_TRUE(state->error());
    auto* screen = new DashboardScreen(*state);
    show(screen, 700);
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
    // In whichever order the page lists them.
    QStringList subtitles = texts(screen, "expirySubtitle");
    subtitles.sort();
    // The sorted list matches only while the unread text sorts before the unnamed one; a change to
    // either wording may call for swapping the two.
    EXPECT_EQ(subtitles,
              QStringList({AppState::kPersonUnread + QStringLiteral(" · Periyodik Muayene"),
                           AppState::kUnnamedPerson + QStringLiteral(" · Periyodik Muayene")}));
}

TEST_F(DashboardScreenTest, ManyPersonsComeInBatchesAsTheEndNears)
{
    trackOnly(kTracked);
    for (int i = 0; i < 75; ++i) {
        // Two digits with a leading zero, "Kişi 00" to "Kişi 74", so the names sort in the order
        // of their numbers.
        DatabaseHelper::instance().persons().insertEmployee(Employee(
            QStringLiteral("Kişi %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("calisan")));
    }
    DashboardScreen* screen = open();
    const auto shown = [screen] {
        return int(screen->findChildren<QWidget*>(QStringLiteral("employeeComplianceCard")).size());
    };
    // Shown and pending cards must add up to the 75 persons, so none is lost between the batches.
    // The test needs kFirstCards to stay below 75 to have something pending.
    EXPECT_EQ(shown(), DashboardScreen::kFirstCards);
    EXPECT_EQ(screen->pendingCards(), 75 - DashboardScreen::kFirstCards);

    auto* scroll = screen->findChild<QScrollArea*>(QStringLiteral("dashboardBody"));
    ASSERT_NE(scroll, nullptr);
    // Each batch lengthens the page once its layout has run: scroll to the new end until none
    // is left (a busy machine may take more turns for the layout than an idle one).
    EXPECT_TRUE(QTest::qWaitFor([screen, scroll] {
        // qWaitFor calls this again and again with the event loop running in between, so each call
        // scrolls to the end as the last layout left it.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        return screen->pendingCards() == 0;
    }));
    EXPECT_EQ(shown(), 75);
}

TEST_F(DashboardScreenTest, HeaderNamesTheFirmOnlyWhenItHasAName)
{
    DashboardScreen* unnamed = open();
    EXPECT_EQ(unnamed->findChild<QLabel*>(QStringLiteral("heroCompanyName")), nullptr);

    CompanyInfo::setName(QStringLiteral("Yıldız Yapı"));
    // The page reads again on changed(), so the signal is sent by hand once the name is stored;
    // the same page, not a new one, must then gain the label.
    emit state->changed();
    ASSERT_TRUE(QTest::qWaitFor([unnamed] {
        return unnamed->findChild<QLabel*>(QStringLiteral("heroCompanyName")) != nullptr;
    }));
    EXPECT_EQ(texts(unnamed, "heroCompanyName"), QStringList({"Yıldız Yapı"}));
}

TEST_F(DashboardScreenTest, SuggestionLooksAtTheListItIsAbout)
{
    Teklif quote(1, 5000, kNow.toMSecsSinceEpoch());
    // An accepted quote that no project has come from is what the expected suggestion speaks of.
    quote.status = TeklifDurumu::kabulEdildi;
    // The person row stands only while the quote is inserted and is gone before the page opens, so
    // the page finds the quote but no person.
    DbProbe::addRows(QStringLiteral("employees"), {1});
    DatabaseHelper::instance().trade().insertTeklif(quote);
    DbProbe::removeRows(QStringLiteral("employees"), {1});
    DashboardScreen* screen = open();
    SuggestionCard* card = screen->suggestionCard();
    // The card loads by itself, apart from the page that open() has waited for.
    ASSERT_TRUE(QTest::qWaitFor([card] { return !card->isLoading(); }));
    EXPECT_EQ(texts(screen, "suggestionTitle"),
              QStringList({"Kabul edilen bir teklif henüz projeye dönüştürülmedi"}));

    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("suggestionLookButton")),
                      Qt::LeftButton);
    // The dashboard pushed by show() is the first page on the stack; the list opened by the button
    // is the second.
    ASSERT_EQ(root->depth(), 2);
    EXPECT_EQ(SuggestionCard::destinationFor(QStringLiteral("teklif")), QStringLiteral("teklif"));
    EXPECT_EQ(SuggestionCard::destinationFor(QStringLiteral("cari")), QStringLiteral("cari"));
}
