/*
 * Drives the approval requests screen through its real dialogs and compares the result with both
 * the database and the list on screen. A typical test seeds rows with stored(), calls open(),
 * files or decides a request, then waits, because storing and reloading finish later through the
 * event loop. Seeding, logins and profile changes come before open(), so that the screen loads
 * with them in place. The database and the screen are waited for separately where both matter,
 * since the stored row changes before the list catches up.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "models/app_user.h"
#include "models/cash_book.h"
#include "models/project.h"
#include "screens/onay/new_onay_talebi_dialog.h"
#include "screens/onay/onay_decision_dialog.h"
#include "screens/onay/onay_talebi_texts.h"
#include "screens/onay/onay_talepleri_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "screens/shell/screen_shot.h"
#include "server/orvo_server.h"
#include "services/local_session_service.h"
#include "support/db_probe.h"
#include "support/office_login.h"
#include "utils/friendly_error.h"
#include "widgets/record_table_model.h"

namespace {

// Shared ground for the tests below: one worker, one customer who must not be offered as a worker,
// two cash books and one project. The counts that tests expect from the pickers follow from these
// rows.
class OnayTalepleriScreenTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        // The base class goes first because the window, the stack and the database used below come
        // from it.
        AppStatePageFixture::SetUp();
        window.resize(1280, 720);
        stack->resize(1280, 720);
        worker =
            *db().persons()
                 .insertEmployee(Employee(QStringLiteral("Ali Usta"), QStringLiteral("calisan")))
                 .id;
        db().persons().insertEmployee(
            Employee(QStringLiteral("Ayşe Hanım"), QStringLiteral("musteri")));
        merkez = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez Kasa")));
        banka = db().cash().insertCashBook(CashBook(QStringLiteral("Banka")));
        projectId = *db().projects()
                         .insertProject(Project(QStringLiteral("Villa Projesi"), std::nullopt))
                         .id;
    }
    void TearDown() override
    {
        // The session and the server are process-wide instances, so a profile or login left in
        // place would carry over into the next test.
        LocalSessionService::instance().clear();
        OrvoServer::instance().stop();
        AppStatePageFixture::TearDown();
    }
    // Writes straight to the database without going through the screen, so a request can start in
    // any state, even already decided. The fixed time gives requests made here equal dates; the
    // returned copy carries the new id.
    OnayTalebi stored(OnayTuru tur, double amount, OnayDurumu durum = OnayDurumu::beklemede,
                      const QString& note = QStringLiteral("Yakıt"))
    {
        OnayTalebi talep(note, worker, tur);
        talep.amount = amount;
        talep.durum = durum;
        talep.requestedAt = QDateTime(QDate(2026, 3, 5), QTime(14, 30)).toMSecsSinceEpoch();
        return db().approvals().insertOnayTalebi(talep);
    }
    void open()
    {
        // The state is loaded to the end before the screen is built on it. Since ASSERT only
        // leaves this helper, a test goes on running after a failed open().
        QCoro::waitFor(state->load());
        screen = new OnayTalepleriScreen(*state);
        push(screen);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isLoading(); }));
    }
    // Reloads and waits until the list holds `rows` requests.
    void waitForRows(qsizetype rows)
    {
        ASSERT_TRUE(QTest::qWaitFor([this, rows] { return screen->requests().size() == rows; }))
            << screen->requests().size();
    }
    // Tells whether the list or the empty page is showing. The cast is unchecked and relies on the
    // list being a direct page of a QStackedWidget, which makes itself the parent of its pages.
    QWidget* shownResult() const
    {
        auto* results = screen->list()->parentWidget();
        return static_cast<QStackedWidget*>(results)->currentWidget();
    }
    // Reads the table afresh on each call, so tests see what was stored and not the screen's copy.
    // Callers that dereference the result at once need the row to exist.
    std::optional<OnayTalebi> storedById(qint64 id)
    {
        for (const OnayTalebi& talep : db().approvals().getOnayTalepleri()) {
            if (talep.id == id) {
                return talep;
            }
        }
        return std::nullopt;
    }
    // QPushButton::click() does nothing on a disabled button, so a click made too early shows up
    // later as a wait that times out, not as a failure here.
    static void click(QWidget* root, const char* name)
    {
        auto* button = findIn<QPushButton>(root, name);
        ASSERT_NE(button, nullptr);
        button->click();
    }

    qint64 worker = 0;
    qint64 merkez = 0;
    qint64 banka = 0;
    qint64 projectId = 0;
    // Becomes null by itself if the stack deletes the screen, so it cannot dangle.
    QPointer<OnayTalepleriScreen> screen;
};

TEST_F(OnayTalepleriScreenTest, CardsShowTheirLinesAndTheChipsFilterThem)
{
    const OnayTalebi expense = [&] {
        OnayTalebi talep(QStringLiteral("Çimento"), worker, OnayTuru::harcama);
        talep.amount = 1234.5;
        talep.category = QStringLiteral("Saha");
        talep.projectId = projectId;
        talep.requestedAt = QDateTime(QDate(2026, 3, 5), QTime(14, 30)).toMSecsSinceEpoch();
        return db().approvals().insertOnayTalebi(talep);
    }();
    OnayTalebi refused(QString(), 999, OnayTuru::avans);  // a deleted person
    refused.amount = 50;
    refused.durum = OnayDurumu::reddedildi;
    refused.redNotu = QStringLiteral("Bütçe yok");
    refused.requestedAt = QDateTime(QDate(2026, 3, 1), QTime(9, 0)).toMSecsSinceEpoch();
    // The person exists just while the request is inserted and is removed afterwards, which leaves
    // a request whose employee id 999 leads nowhere. The card must then read "Bilinmeyen".
    DbProbe::addRows(QStringLiteral("employees"), {999});
    db().approvals().insertOnayTalebi(refused);
    DbProbe::removeRows(QStringLiteral("employees"), {999});
    OnayTalebi openLeave(QString(), worker, OnayTuru::izin);  // stored without its end day
    openLeave.leaveStartYmd = 20260310;
    // One second after the epoch, which makes this the oldest of the three. It still has to come
    // before the refusal of March 2026, which shows that state outranks date in the order.
    openLeave.requestedAt = 1000;
    db().approvals().insertOnayTalebi(openLeave);
    open();

    ASSERT_EQ(screen->model()->rowCount(), 3);
    EXPECT_EQ(shownResult(), screen->list());
    const auto text = [&](int row, int column) {
        return screen->model()->index(row, column).data().toString();
    };
    // Pending first, newest first within; then the refusal.
    EXPECT_EQ(text(0, 0), QStringLiteral("Ali Usta · Harcama Talebi"));
    EXPECT_EQ(text(0, 1), QStringLiteral("₺1.234,50  ·  Saha  ·  Villa Projesi  ·  5 Mart 2026, "
                                         "14:30  ·  Çimento"));
    EXPECT_EQ(text(1, 0), QStringLiteral("Ali Usta · İzin Talebi"));
    // With one leave day missing there is no date range to show, so the line falls back to the
    // amount. Only its start is compared, because the date for a time so close to the epoch
    // depends on the time zone.
    EXPECT_TRUE(text(1, 1).startsWith(QStringLiteral("₺0,00  ·  "))) << text(1, 1).toStdString();
    EXPECT_EQ(text(2, 0), QStringLiteral("Bilinmeyen · Avans Talebi"));
    EXPECT_EQ(text(2, 1), QStringLiteral("₺50,00  ·  1 Mart 2026, 09:00  ·  Sebep: Bütçe yok"));
    EXPECT_EQ(expense.id, screen->model()->rows().value(0).id);

    click(screen, "onayFilter_reddedildi");
    EXPECT_EQ(screen->filterKey(), OnayTalebiTexts::kRejected);
    EXPECT_EQ(screen->model()->rowCount(), 1);
    click(screen, "onayFilter_onaylandi");
    EXPECT_EQ(screen->model()->rowCount(), 0);
    EXPECT_EQ(shownResult()->objectName(), QStringLiteral("onayEmpty"));
    // The filter survives a reload.
    QCoro::waitFor(screen->load());
    // The approved filter matches none of the three rows, so a reload that dropped it would bring
    // rows back and fail the count below.
    EXPECT_EQ(screen->filterKey(), OnayTalebiTexts::kApproved);
    EXPECT_EQ(screen->model()->rowCount(), 0);
}

TEST_F(OnayTalepleriScreenTest, AnEmptyFilterTellsTheOwnerWhatAppearsHere)
{
    // The only request is already approved, so the pending filter has nothing to show although the
    // table is not empty.
    stored(OnayTuru::avans, 100, OnayDurumu::onaylandi);
    open();
    click(screen, "onayFilter_beklemede");
    QWidget* empty = shownResult();
    ASSERT_EQ(empty->objectName(), QStringLiteral("onayEmpty"));
    QStringList texts;
    for (const QLabel* label : empty->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Kayıt yok")));
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Çalışanların avans/harcama talepleri burada görünür.")))
        << texts.join('|').toStdString();
    saveScreenShot(&window, QStringLiteral("onay_empty_owner"));
}

TEST_F(OnayTalepleriScreenTest, AnApprovedExpenseWaitsForABookAndIsPaidFromIt)
{
    const qint64 id = *stored(OnayTuru::harcama, 300).id;
    open();
    saveScreenShot(&window, QStringLiteral("onay_list_owner"));
    QListView* list = screen->list();
    // The click goes to the viewport, where an item view receives its mouse events, so this covers
    // the route from card to dialog that calling openDecision() would skip.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(screen->model()->index(0, 0)).center());
    auto* dialog = window.findChild<OnayDecisionDialog*>(QStringLiteral("onayDecisionDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(findIn<QLabel>(dialog, "dialogTitle")->text(),
              QStringLiteral("Harcama Talebi · ₺300,00"));
    auto* save = findIn<QPushButton>(dialog, "saveButton");
    auto* books = findIn<QComboBox>(dialog, "bookPicker");
    // Approving an expense needs a book to pay from, and none is chosen at first, so saving is
    // blocked. Refusing needs no book, so the button opens up with the reject chip and closes
    // again on the way back, until a book is picked.
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(books->count(), 2);
    saveScreenShot(dialog, QStringLiteral("onay_decision_dialog"));
    click(dialog, "rejectChip");
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(findIn<QLineEdit>(dialog, "reasonField")->isVisibleTo(dialog));
    click(dialog, "approveChip");
    EXPECT_FALSE(save->isEnabled());
    books->setCurrentIndex(1);
    EXPECT_TRUE(save->isEnabled());
    // Taken before saving, because the dialog and its picker may be gone once the decision is
    // stored.
    const qint64 chosen = books->currentData().toLongLong();
    save->click();

    ASSERT_TRUE(QTest::qWaitFor([&] { return storedById(id)->durum == OnayDurumu::onaylandi; }));
    EXPECT_EQ(db().cash().getCashEntries(chosen).size(), 1);
    // A second wait, because the list still holds the pending copy until the screen has reloaded.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return screen->requests().value(0).durum == OnayDurumu::onaylandi; }));
    // A decided card opens nothing any more.
    EXPECT_EQ(screen->openDecision(screen->requests().value(0)), nullptr);
}

// A choice made under one decision and left behind by switching to the other is not stored:
// a refused expense names no book and an approved one carries no refusal note.
TEST_F(OnayTalepleriScreenTest, ADecisionStoresOnlyWhatItsFinalChoiceShows)
{
    // Each case acts under its first chip, then switches; the decided state says which of the two
    // leftovers, book or reason, has to be dropped.
    struct Case {
        const char* name;
        const char* firstChip;
        const char* finalChip;
        OnayDurumu decided;
    };
    const Case cases[] = {
        {"a book chosen, then refused", "approveChip", "rejectChip", OnayDurumu::reddedildi},
        {"a reason typed, then approved", "rejectChip", "approveChip", OnayDurumu::onaylandi},
    };
    QList<qint64> ids;
    for (int i = 0; i < 2; ++i) {
        ids.append(*stored(OnayTuru::harcama, 300).id);
    }
    open();
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        std::optional<OnayTalebi> talep;
        // Found by id, not by position: once the first request is decided, pending ones sort ahead
        // of it and the rows change places.
        for (const OnayTalebi& shown : screen->requests()) {
            if (shown.id == ids[i]) {
                talep = shown;
            }
        }
        ASSERT_TRUE(talep);
        OnayDecisionDialog* dialog = screen->openDecision(*talep);
        ASSERT_NE(dialog, nullptr);
        auto* books = findIn<QComboBox>(dialog, "bookPicker");
        auto* reason = findIn<QLineEdit>(dialog, "reasonField");
        click(dialog, c.firstChip);
        books->setCurrentIndex(1);
        // Keys are sent directly to the field, so the text arrives even while the approve chip is
        // chosen. In the first case the reason typed at that point is the one expected in the
        // stored refusal.
        QTest::keyClicks(reason, QStringLiteral("Para yok"));
        click(dialog, c.finalChip);
        // Chosen again after the switch, so that the book read below is the picker's current one
        // whatever the switch did to the selection. For the refusal it must still not be stored.
        books->setCurrentIndex(1);
        const qint64 book = books->currentData().toLongLong();
        click(dialog, "saveButton");
        ASSERT_TRUE(QTest::qWaitFor([&] { return storedById(ids[i])->durum == c.decided; }));
        const OnayTalebi decided = *storedById(ids[i]);
        if (c.decided == OnayDurumu::onaylandi) {
            EXPECT_EQ(decided.bookId, book);
            EXPECT_EQ(decided.redNotu, std::nullopt);
        } else {
            EXPECT_EQ(decided.bookId, std::nullopt);
            EXPECT_EQ(decided.redNotu, QStringLiteral("Para yok"));
            EXPECT_TRUE(db().cash().getCashEntries(book).isEmpty());
        }
        // The next round picks its request out of the screen's list, so the reload caused by this
        // decision has to arrive first.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (const OnayTalebi& shown : screen->requests()) {
                if (shown.id == ids[i]) {
                    return shown.durum == c.decided;
                }
            }
            return false;
        }));
    }
}

TEST_F(OnayTalepleriScreenTest, ALeaveWithoutItsEndShowsNoLeaveLineAndItsRefusalIsShown)
{
    OnayTalebi leave(QStringLiteral("Düğün"), worker, OnayTuru::izin);
    // Days are stored as year * 10000 + month * 100 + day, so this is 10 March 2026. The end day
    // is deliberately left unset.
    leave.leaveStartYmd = 20260310;
    leave.requestedAt = 1000;
    const qint64 id = *db().approvals().insertOnayTalebi(leave).id;
    open();
    OnayDecisionDialog* dialog = screen->openDecision(screen->requests().value(0));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("leaveLine")), nullptr);
    EXPECT_EQ(findIn<QLabel>(dialog, "requestNote")->text(), QStringLiteral("Düğün"));
    EXPECT_EQ(findIn<QLabel>(dialog, "dialogTitle")->text(), QStringLiteral("İzin Talebi"));
    // Saved without touching a chip. Approving a leave needs no book, so the button works, and it
    // is the missing end day that gets the decision turned down; the row must stay pending.
    findIn<QPushButton>(dialog, "saveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), QStringLiteral("Hata: İzin talebinde tarih aralığı eksik."));
    EXPECT_EQ(storedById(id)->durum, OnayDurumu::beklemede);

    OnayTalebi full = leave;
    full.leaveEndYmd = 20260312;
    // Without a stored leave type the text falls back to "Yıllık İzin".
    full.leaveTypeIndex.reset();
    EXPECT_EQ(OnayTalebiTexts::leaveLine(full),
              QStringLiteral("Yıllık İzin · 10 Mart 2026 - 12 Mart 2026"));
}

struct AmountCase {
    const char* typed;
    // Compared exactly, which works because the typed text is rounded to whole kuruş before it is
    // stored.
    std::optional<double> stored;  // none: refused with the field's message
};

// Joins the screen fixture with a parameter, so each amount below runs against a fresh database
// and screen.
class OnayAmountTest : public OnayTalepleriScreenTest,
                       public ::testing::WithParamInterface<AmountCase> {};

TEST_P(OnayAmountTest, TheAmountIsReadOrRefused)
{
    open();
    NewOnayTalebiDialog* dialog = screen->openNewRequest();
    ASSERT_TRUE(dialog->offersPicker());
    auto* picker = findIn<QComboBox>(dialog, "personPicker");
    ASSERT_EQ(picker->count(), 1);  // workers only
    auto* send = findIn<QPushButton>(dialog, "sendButton");
    // The single worker is listed but not preselected; sending stays blocked until the index is
    // set, even though there is nobody else to choose.
    EXPECT_FALSE(send->isEnabled());
    picker->setCurrentIndex(0);
    EXPECT_TRUE(send->isEnabled());
    QTest::keyClicks(findIn<QLineEdit>(dialog, "amountField"), QString::fromUtf8(GetParam().typed));
    send->click();
    // A refusal is decided inside the dialog at the click, so nothing has to be waited for: the
    // dialog stays open, names the problem and no row is written.
    if (!GetParam().stored) {
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(findIn<QLabel>(dialog, "amountError")->text(),
                  QStringLiteral("Geçerli bir tutar girin"));
        EXPECT_EQ(db().approvals().getOnayTalepleri().size(), 0);
        dialog->reject();
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->requests().size() == 1; }));
    // The screen's list grew to one, so the row is already in the database and can be read without
    // another wait.
    const OnayTalebi filed = db().approvals().getOnayTalepleri().value(0);
    EXPECT_EQ(filed.amount, *GetParam().stored);
    EXPECT_EQ(filed.employeeId, worker);
    EXPECT_EQ(filed.durum, OnayDurumu::beklemede);
}

// The dot groups thousands and the comma starts the decimals, so "1.500" is 1500 and not 1.5.
// "12,345" is 1234.5 kuruş and rounds to 1235, which is 12.35. "0,004" is 0.4 kuruş, rounds to 0
// and is refused just like a typed zero.
INSTANTIATE_TEST_SUITE_P(
    Amounts, OnayAmountTest,
    ::testing::Values(AmountCase{"12,5", 12.5}, AmountCase{"1.500", 1500.0},
                      AmountCase{"1.250,50", 1250.5},
                      // Whole kuruş, halves away from zero.
                      AmountCase{"12,345", 12.35}, AmountCase{"0,004", std::nullopt},
                      AmountCase{"99999999999999999999", std::nullopt},
                      AmountCase{"0", std::nullopt}, AmountCase{"abc", std::nullopt},
                      AmountCase{"", std::nullopt}, AmountCase{"-5", std::nullopt}));

TEST_F(OnayTalepleriScreenTest, ATypedExpenseIsFiledAndBookedInWholeKurus)
{
    open();
    NewOnayTalebiDialog* dialog = screen->openNewRequest();
    findIn<QComboBox>(dialog, "personPicker")->setCurrentIndex(0);
    // The kind chips are numbered 0 for an advance, 1 for an expense and 2 for a leave.
    click(dialog, "kindChip_1");
    QTest::keyClicks(findIn<QLineEdit>(dialog, "noteField"), QStringLiteral("Çivi"));
    auto* amount = findIn<QLineEdit>(dialog, "amountField");
    QTest::keyClicks(amount, QStringLiteral("12,345"));
    // The sign stays before the number while it is typed.
    auto* sign = amount->findChild<QLabel*>(QStringLiteral("currencySign"));
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->isVisible());
    EXPECT_EQ(sign->text(), QStringLiteral("₺"));
    EXPECT_EQ(amount->text(), QStringLiteral("12,345"));
    click(dialog, "sendButton");
    waitForRows(1);
    EXPECT_EQ(db().approvals().getOnayTalepleri().value(0).amount, 12.35);

    OnayDecisionDialog* decision = screen->openDecision(screen->requests().value(0));
    ASSERT_NE(decision, nullptr);
    EXPECT_EQ(findIn<QLabel>(decision, "dialogTitle")->text(),
              QStringLiteral("Harcama Talebi · ₺12,35"));
    click(decision, "approveChip");
    auto* books = findIn<QComboBox>(decision, "bookPicker");
    books->setCurrentIndex(1);
    const qint64 chosen = books->currentData().toLongLong();
    click(decision, "saveButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return db().cash().getCashEntries(chosen).size() == 1; }));
    // The booked entry must carry the same 12.35 as the request; an unrounded 12.345 kept anywhere
    // on the way would make the two differ.
    EXPECT_EQ(db().cash().getCashEntries(chosen).value(0).amount, 12.35);
}

// A request or a decision that cannot be stored says why and shows its dialog again, still
// holding what was typed; nothing is stored.
TEST_F(OnayTalepleriScreenTest, AnAnswerThatCannotBeStoredSaysWhyAndShowsItsDialogAgainAsTyped)
{
    // Stored before the triggers exist, since they would block this insert as well.
    const qint64 pending = *stored(OnayTuru::harcama, 300).id;
    open();
    // RAISE(ABORT) makes SQLite fail the statement with a constraint error, which is why the
    // expected snacks are built from SQLITE_CONSTRAINT. One trigger stops filing, the other stops
    // deciding.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER failInsert BEFORE INSERT ON onay_talepleri "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END; "
                       "CREATE TRIGGER failUpdate BEFORE UPDATE ON onay_talepleri "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    // A QPointer turns null when the dialog is deleted, so the waits below can test it without
    // touching a dead object.
    const QPointer<NewOnayTalebiDialog> filing = screen->openNewRequest();
    findIn<QComboBox>(filing, "personPicker")->setCurrentIndex(0);
    findIn<QLineEdit>(filing, "noteField")->setText(QStringLiteral("Yol parası"));
    QTest::keyClicks(findIn<QLineEdit>(filing, "amountField"), QStringLiteral("150"));
    click(filing, "sendButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(),
              QStringLiteral("Talep gönderilemedi: ") + databaseErrorSentence(SQLITE_CONSTRAINT));
    ASSERT_TRUE(QTest::qWaitFor([&] { return filing && filing->isVisible(); }));
    EXPECT_EQ(findIn<QLineEdit>(filing, "noteField")->text(), QStringLiteral("Yol parası"));
    EXPECT_EQ(findIn<QLineEdit>(filing, "amountField")->text(), QStringLiteral("150"));
    // Just the request seeded at the start; the blocked one left no row.
    EXPECT_EQ(db().approvals().getOnayTalepleri().size(), 1);
    filing->reject();

    const QPointer<OnayDecisionDialog> decision = screen->openDecision(screen->requests().value(0));
    ASSERT_NE(decision, nullptr);
    click(decision, "rejectChip");
    findIn<QLineEdit>(decision, "reasonField")->setText(QStringLiteral("Fiş yok"));
    click(decision, "saveButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return decision && decision->isVisible(); }));
    EXPECT_EQ(snack(), QStringLiteral("Hata: ") + databaseErrorSentence(SQLITE_CONSTRAINT));
    EXPECT_EQ(findIn<QLineEdit>(decision, "reasonField")->text(), QStringLiteral("Fiş yok"));
    EXPECT_EQ(decision->decision(), OnayDurumu::reddedildi);
    EXPECT_EQ(storedById(pending)->durum, OnayDurumu::beklemede);
    decision->reject();
    // Closing a dialog does not delete it on the spot, so the event loop has to run until both
    // pointers are null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !filing && !decision; }));
}

// A card decided meanwhile (from the owner's laptop, say) is told so when it is decided here
// too: the snack says it, the dialog is not shown again, and the card shows the decision that
// stands.
TEST_F(OnayTalepleriScreenTest, ALateDecisionSaysTheRequestWasDecidedAlready)
{
    const qint64 id = *stored(OnayTuru::harcama, 300).id;
    open();
    const QPointer<OnayDecisionDialog> dialog = screen->openDecision(screen->requests().value(0));
    ASSERT_NE(dialog, nullptr);
    click(dialog, "rejectChip");
    findIn<QLineEdit>(dialog, "reasonField")->setText(QStringLiteral("Fiş yok"));
    // Decides behind the screen's back while the dialog is open, so the screen and the dialog
    // still believe the request is pending.
    db().approvals().decideOnayTalebi(id, OnayDurumu::onaylandi, merkez, std::nullopt,
                                      QStringLiteral("patron"));
    const OnayTalebi decided = *storedById(id);
    click(dialog, "saveButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), QStringLiteral("Hata: Bu talep zaten karara bağlanmış."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog; }));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return screen->requests().value(0).durum == OnayDurumu::onaylandi; }));
    // The whole row is compared, so a late refusal that slipped in its note or changed the book
    // would be caught as well. The single cash entry comes from the first decision; the late one
    // must add none.
    EXPECT_EQ(*storedById(id), decided);
    EXPECT_EQ(db().cash().getCashEntries(merkez).size(), 1);
}

TEST_F(OnayTalepleriScreenTest, SwitchingAnExpenseToAnAdvanceSendsNeitherCategoryNorProject)
{
    open();
    NewOnayTalebiDialog* dialog = screen->openNewRequest();
    findIn<QComboBox>(dialog, "personPicker")->setCurrentIndex(0);
    click(dialog, "kindChip_1");
    EXPECT_EQ(findIn<QLabel>(dialog, "noteLabel")->text(), QStringLiteral("Ne için harcandı? *"));
    click(dialog, "categoryChip_2");
    auto* projects = findIn<QComboBox>(dialog, "projectPicker");
    // The first entry stands for no project, so index 1 is the fixture's project.
    EXPECT_EQ(projects->itemText(0), QStringLiteral("—"));
    projects->setCurrentIndex(1);
    saveScreenShot(dialog, QStringLiteral("onay_new_request_expense"));
    // Category and project were chosen while the request was an expense. After the switch they
    // must be left out of what is sent, although the user did not clear them.
    click(dialog, "kindChip_0");
    EXPECT_EQ(findIn<QLabel>(dialog, "noteLabel")->text(), QStringLiteral("Not (opsiyonel)"));
    QTest::keyClicks(findIn<QLineEdit>(dialog, "amountField"), QStringLiteral("200"));
    click(dialog, "sendButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->requests().size() == 1; }));
    const OnayTalebi filed = db().approvals().getOnayTalepleri().value(0);
    EXPECT_EQ(filed.tur, OnayTuru::avans);
    EXPECT_TRUE(filed.category.isEmpty());
    EXPECT_EQ(filed.projectId, std::nullopt);
}

TEST_F(OnayTalepleriScreenTest, ALeaveNeedsBothDaysAndTheEndNeverPrecedesTheStart)
{
    open();
    NewOnayTalebiDialog* dialog = screen->openNewRequest();
    findIn<QComboBox>(dialog, "personPicker")->setCurrentIndex(0);
    click(dialog, "kindChip_2");
    EXPECT_FALSE(findIn<QLineEdit>(dialog, "amountField")->isVisibleTo(dialog));
    click(dialog, "leaveTypeChip_1");
    // Only the start is set, so the first send is refused at once and the dialog stays open with
    // its message.
    dialog->setStartDay(QDate(2026, 12, 30));
    click(dialog, "sendButton");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(findIn<QLabel>(dialog, "dateError")->text(),
              QStringLiteral("Başlangıç ve bitiş tarihi seçin"));
    // The two setters keep the end from falling before the start, each in its own way: an end that
    // is too early is raised to the start, and a start that is too late pulls the end along with
    // it.
    dialog->setEndDay(QDate(2026, 12, 1));  // before the start: held at the start
    EXPECT_EQ(dialog->endDay(), QDate(2026, 12, 30));
    dialog->setEndDay(QDate(2027, 1, 2));
    dialog->setStartDay(QDate(2027, 1, 5));  // past the end: the end follows
    EXPECT_EQ(dialog->endDay(), QDate(2027, 1, 5));
    // The final range crosses New Year, so the packed days become 20261230 and 20270102 and both
    // years have to appear in the texts.
    dialog->setStartDay(QDate(2026, 12, 30));
    dialog->setEndDay(QDate(2027, 1, 2));
    EXPECT_EQ(findIn<QPushButton>(dialog, "startDayButton")->text(),
              QStringLiteral("Başlangıç: 30 Aralık 2026"));
    EXPECT_EQ(findIn<QPushButton>(dialog, "endDayButton")->text(),
              QStringLiteral("Bitiş: 2 Ocak 2027"));
    saveScreenShot(dialog, QStringLiteral("onay_new_request_leave"));
    click(dialog, "sendButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->requests().size() == 1; }));
    const OnayTalebi filed = db().approvals().getOnayTalepleri().value(0);
    EXPECT_EQ(filed.tur, OnayTuru::izin);
    EXPECT_EQ(filed.leaveTypeIndex, 1);
    EXPECT_EQ(filed.leaveStartYmd, 20261230);
    EXPECT_EQ(filed.leaveEndYmd, 20270102);
    EXPECT_EQ(filed.amount, 0);
    // The card's second line is split at its separators; for a full leave the first part is the
    // date range, where other kinds show their amount.
    EXPECT_EQ(screen->model()->index(0, 1).data().toString().section(QStringLiteral("  ·  "), 0, 0),
              QStringLiteral("30 Aralık 2026 - 2 Ocak 2027"));
}

TEST_F(OnayTalepleriScreenTest, ANonOwnerClientsCardsAreInertAndNoBooksAreRead)
{
    stored(OnayTuru::harcama, 80);
    // The login is linked to the fixture's worker and happens before open(), so the screen loads
    // as that client and not as the owner.
    ASSERT_TRUE(logInToOffice(QStringLiteral("ali"), QStringLiteral("personel"), worker));
    open();
    EXPECT_FALSE(screen->viewer().patron);
    EXPECT_TRUE(screen->books().isEmpty());
    ASSERT_EQ(screen->model()->rowCount(), 1);
    QListView* list = screen->list();
    // Tried both ways: a real click on the card must open nothing, and calling openDecision()
    // directly must return null, so the refusal does not rest on the click handling alone.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(screen->model()->index(0, 0)).center());
    EXPECT_EQ(window.findChild<OnayDecisionDialog*>(), nullptr);
    EXPECT_EQ(screen->openDecision(screen->requests().value(0)), nullptr);
    saveScreenShot(&window, QStringLiteral("onay_list_client"));

    // The linked person is filed for without a picker.
    NewOnayTalebiDialog* dialog = screen->openNewRequest();
    EXPECT_FALSE(dialog->offersPicker());
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("personPicker")), nullptr);
    QTest::keyClicks(findIn<QLineEdit>(dialog, "amountField"), QStringLiteral("75"));
    click(dialog, "sendButton");
    waitForRows(2);
    EXPECT_EQ(db().approvals().getOnayTalepleri().size(), 2);

    // Nothing has been refused, so the empty page appears, here with the hint meant for someone
    // who files requests and not the owner's text.
    click(screen, "onayFilter_reddedildi");
    QStringList texts;
    for (const QLabel* label : shownResult()->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(
        QStringLiteral("\"Yeni Talep\" ile avans ya da harcama talebi oluşturabilirsin.")));
}

TEST_F(OnayTalepleriScreenTest, AnUnlinkedNonOwnerIsRefusedByTheOffice)
{
    // No person is passed for this login, which is why the dialog offers the picker again.
    ASSERT_TRUE(logInToOffice(QStringLiteral("misafir"), QStringLiteral("personel")));
    open();
    NewOnayTalebiDialog* dialog = screen->openNewRequest();
    EXPECT_TRUE(dialog->offersPicker());
    dialog->reject();
    // Whoever the account names, the office files nothing for a login without a person.
    OnayTalebi talep(QString(), worker, OnayTuru::avans);
    talep.amount = 75;
    // Sent without the dialog, so the answer comes from the office and not from a check on a form.
    // The phrase appears twice in the snack because the screen puts its own prefix before an
    // office sentence that starts with the same words.
    screen->send(talep);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Talep gönderilemedi: Talep gönderilemedi (")))
        << snack().toStdString();
    EXPECT_EQ(db().approvals().getOnayTalepleri().size(), 0);
}

TEST_F(OnayTalepleriScreenTest, ARestrictedLocalProfileCannotDecide)
{
    stored(OnayTuru::avans, 80);
    // The local profile is set before open(), so books are not loaded for a role that may not
    // decide. TearDown() clears it again.
    LocalSessionService::instance().setCurrent(
        AppUser(QStringLiteral("sef1"), QString(), QStringLiteral("personel")));
    open();
    EXPECT_TRUE(screen->books().isEmpty());
    EXPECT_EQ(screen->openDecision(screen->requests().value(0)), nullptr);
    // Filing stays open to everyone.
    EXPECT_NE(screen->findChild<QPushButton*>(QStringLiteral("onayNewFab")), nullptr);
}

TEST_F(OnayTalepleriScreenTest, AFailedLoadShowsItsReasonInsteadOfTheSpinner)
{
    // open() cannot be used here: it would load the state after data access is gone. Loading the
    // state first leaves the screen's own read as the one that fails.
    QCoro::waitFor(state->load());
    DataRepository::setInstance(nullptr);  // no data access chosen: every read fails
    screen = new OnayTalepleriScreen(*state);
    push(screen);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isLoading(); }));
    EXPECT_FALSE(screen->errorText().isEmpty());
    auto* error = findIn<QWidget>(screen, "onayError");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    saveScreenShot(&window, QStringLiteral("onay_error"));
}

// Persons that could not be read are not "no workers": the picker says so and why "Gönder"
// waits; once they are read again the workers are offered and the message is gone.
TEST_F(OnayTalepleriScreenTest, WorkersThatCannotBeReadAreNotOfferedAsNone)
{
    db().database().executeScript(QStringLiteral("ALTER TABLE employees RENAME TO kisiler_gizli"));
    // A program started now: no persons read before the failure.
    state = std::make_unique<AppState>();
    open();
    ASSERT_TRUE(state->error().has_value());
    // The state reports no employees after a failed read too, so the dialog has to look at the
    // error to tell "could not be read" from "there are none".
    ASSERT_TRUE(state->hasNoEmployees());
    NewOnayTalebiDialog* dialog = screen->openNewRequest();
    auto* picker = findIn<QComboBox>(dialog, "personPicker");
    EXPECT_EQ(picker->count(), 0);
    EXPECT_EQ(picker->placeholderText(), QStringLiteral("Kişiler okunamadı"));
    auto* reason = findIn<QLabel>(dialog, "personPickerReadError");
    ASSERT_NE(reason, nullptr);
    EXPECT_TRUE(reason->isVisible());
    EXPECT_EQ(reason->text(),
              QStringLiteral("Kişiler okunamadı: ") + friendlyError(*state->error()));
    EXPECT_FALSE(findIn<QPushButton>(dialog, "sendButton")->isEnabled());
    dialog->reject();

    db().database().executeScript(QStringLiteral("ALTER TABLE kisiler_gizli RENAME TO employees"));
    // The same state object is loaded again, so the screen stays open and a newly opened dialog
    // picks up the workers.
    QCoro::waitFor(state->load());
    dialog = screen->openNewRequest();
    // Either outcome is accepted, a message that was not created or one that is hidden; what
    // counts is that the user no longer sees it.
    auto* gone = dialog->findChild<QLabel*>(QStringLiteral("personPickerReadError"));
    EXPECT_TRUE(gone == nullptr || !gone->isVisible());
    picker = findIn<QComboBox>(dialog, "personPicker");
    EXPECT_EQ(picker->placeholderText(), QStringLiteral("Çalışan *"));
    ASSERT_EQ(picker->count(), 1);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("Ali Usta"));
    dialog->reject();
}

}  // namespace
