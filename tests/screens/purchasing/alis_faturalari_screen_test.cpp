/*
 * Runs the purchase invoice list against the fixture's database: how cards read, sort, open, get
 * selected and get deleted, and what a logged-in client sees through a server in the same process.
 * Deletes are followed in two places, the list model, which changes at once, and the table counts,
 * which change only when the undo grace has run out. The fixture's timers are advanced by hand, so
 * no test sits through the grace. Rows are inserted first; open() then loads the persons, pushes
 * the screen and sets the `screen` and `list` pointers that the checks use.
 */
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QToolButton>

#include <gtest/gtest.h>

#include "data/remote_data_repository.h"
#include "models/app_user.h"
#include "models/user_role.h"
#include "screens/purchasing/alis_faturalari_screen.h"
#include "screens/purchasing/alis_faturasi_editor.h"
#include "screens/purchasing/alis_faturasi_kalemleri_screen.h"
#include "screens/purchasing/purchasing_fixture.h"
#include "screens/purchasing/satin_alma_screen.h"
#include "screens/shell/destination_pages.h"
#include "screens/shell/screen_shot.h"
#include "server/orvo_server.h"
#include "support/fake_clock.h"
#include "widgets/record_table_model.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"

namespace {

// Local time, so that the moment falls on the calendar day the cards print.
qint64 march(int day, int hour = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0)).toMSecsSinceEpoch();
}

class AlisFaturalariScreenTest : public PurchasingFixture {
protected:
    AlisFaturalariScreen* open()
    {
        loadPersons();
        screen = new AlisFaturalariScreen(*state);
        push(screen);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a pointer.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !screen->isLoading(); }));
        list = findIn<QListView>(screen, "alisFaturaList");
        return screen;
    }
    // "title|subtitle" of every card, in the shown order.
    QStringList cards() const
    {
        // Needs open() first. It reads the model the view shows, so the order is the one left by
        // chooseSort(); column 0 holds the title and column 1 the subtitle.
        QStringList shown;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            shown.append(index.data().toString() + QLatin1Char('|') +
                         index.siblingAtColumn(1).data().toString());
        }
        return shown;
    }
    // One invoice of `supplier` with a line and the debt it booked.
    AlisFaturasi invoiceWithLine(qint64 supplier, double amount, qint64 date)
    {
        const AlisFaturasi f = invoice(supplier, amount, date, QStringLiteral("A-1"));
        // Two units at half the amount each make the line add up to the invoice: 2 × 400 for 800.
        db().trade().insertAlisFaturasiKalemi(
            AlisFaturasiKalemi(*f.id, QStringLiteral("Demir"), 2, amount / 2));
        return f;
    }

    AlisFaturalariScreen* screen = nullptr;
    QListView* list = nullptr;
};

TEST_F(AlisFaturalariScreenTest, TheDestinationsOpenThePurchasingScreens)
{
    const SidebarDestination invoices{
        QStringLiteral("alisfatura"), QStringLiteral("Alış Faturaları"), {}, {}};
    const SidebarDestination requests{
        QStringLiteral("satinalma"), QStringLiteral("Satın Alma"), {}, {}};
    // These two screens are never pushed on the stack, so the test owns them itself.
    std::unique_ptr<QWidget> first(DestinationPages::buildScreen(invoices, state.get()));
    std::unique_ptr<QWidget> second(DestinationPages::buildScreen(requests, state.get()));
    EXPECT_NE(qobject_cast<AlisFaturalariScreen*>(first.get()), nullptr);
    EXPECT_NE(qobject_cast<SatinAlmaScreen*>(second.get()), nullptr);

    open();
    EXPECT_TRUE(findIn<QWidget>(screen, "alisFaturaEmpty")->isVisible());
    EXPECT_FALSE(findIn<QToolButton>(screen, "enterSelectionButton")->isEnabled());
    saveScreenShot(&window, QStringLiteral("alis_faturalari_empty"));
    findIn<QPushButton>(screen, "firstAlisFaturaButton")->click();
    EXPECT_NE(qobject_cast<AlisFaturasiEditor*>(stack->top()), nullptr);
}

TEST_F(AlisFaturalariScreenTest, CardsShowDueDaysFromMidnightNumbersAndTheUnknownSupplier)
{
    // At 09:00 on the 10th a due date of the 10th, stored as midnight, is nine hours past and
    // counts as overdue; midnight of the 11th is still fifteen hours away.
    const FakeClock clock(march(10, 9));
    const qint64 demir = person(QStringLiteral("Demir A.Ş."));
    invoice(demir, 1234.5, march(1), QStringLiteral("7"), march(10));
    invoice(demir, 99, march(3), {}, march(11));
    // A supplier whose row is gone, as the file may hold after a repair or an old version.
    const qint64 gone = person(QStringLiteral("Eski"));
    invoice(gone, 5000, march(2));
    // Removed straight from the table, so the invoice stays behind with a supplier id that names
    // nobody and its card has to fall back to "Bilinmeyen".
    db().database().deleteById(QStringLiteral("employees"), gone);
    open();

    EXPECT_EQ(cards(), (QStringList{
                           "Demir A.Ş.|₺99,00 · 03 Mar 2026 · Vade: 11 Mar 2026",
                           "Bilinmeyen|₺5.000,00 · 02 Mar 2026",
                           "Demir A.Ş.|No: 7 · ₺1.234,50 · 01 Mar 2026 · Vade: 10 Mar 2026 (geçti)",
                       }));
    // Loaded newest first: due the 11th, none, due today.
    const QList<AlisFaturasi> rows = screen->model()->rows();
    EXPECT_FALSE(AlisFaturalariScreen::isOverdue(rows[0]));
    EXPECT_FALSE(AlisFaturalariScreen::isOverdue(rows[1]));
    EXPECT_TRUE(AlisFaturalariScreen::isOverdue(rows[2]));
    saveScreenShot(&window, QStringLiteral("alis_faturalari_list"));

    // The amounts sort as numbers, 5000, 1234.5, 99; compared as text, 99 would come first.
    screen->chooseSort(AlisFaturalariScreen::largestFirst);
    EXPECT_TRUE(cards().first().startsWith(QStringLiteral("Bilinmeyen|₺5.000,00")));
    EXPECT_TRUE(cards().last().startsWith(QStringLiteral("Demir A.Ş.|₺99,00")));
}

TEST_F(AlisFaturalariScreenTest, GeriAlKeepsTheInvoiceItsLinesAndItsDebt)
{
    invoiceWithLine(person(QStringLiteral("Demir A.Ş.")), 800, march(1));
    open();
    clickCardButton(list, 0, 0, 1);
    EXPECT_EQ(snack(), QStringLiteral("Fatura silindi"));
    EXPECT_EQ(list->model()->rowCount(), 0);
    // One millisecond is left of the grace, so the undo is pressed at the last possible moment.
    timers->advance(UndoService::kGraceMs - 1);
    QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
    EXPECT_EQ(list->model()->rowCount(), 1);
    // A deletion still pending would run 1 ms from here. Going well past that shows that the undo
    // cancelled it, for the invoice, its line and its debt alike.
    timers->advance(10'000);
    EXPECT_EQ(count(QStringLiteral("alis_faturalari")), 1);
    EXPECT_EQ(count(QStringLiteral("alis_faturasi_kalemleri")), 1);
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 1);
}

TEST_F(AlisFaturalariScreenTest, ClosingTheScreenStillDeletesEverythingAfterTheGrace)
{
    invoiceWithLine(person(QStringLiteral("Demir A.Ş.")), 800, march(1));
    open();
    clickCardButton(list, 0, 0, 1);
    EXPECT_EQ(snack(), QStringLiteral("Fatura silindi"));
    timers->advance(UndoService::kGraceMs - 1);
    stack->pop();
    // An object given to deleteLater() goes only when this event is delivered. Sending it by hand
    // gets rid of a popped screen before the grace ends, so the deletion cannot lean on the
    // screen. `screen` and `list` must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(count(QStringLiteral("alis_faturalari")), 1);
    // The last millisecond of the grace: only now do the invoice, its line and its debt leave the
    // tables.
    timers->advance(1);
    EXPECT_EQ(count(QStringLiteral("alis_faturalari")), 0);
    EXPECT_EQ(count(QStringLiteral("alis_faturasi_kalemleri")), 0);
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 0);
}

TEST_F(AlisFaturalariScreenTest, ThreeSelectedGoTogetherAndComeBackTogether)
{
    const qint64 demir = person(QStringLiteral("Demir A.Ş."));
    for (int day = 1; day <= 4; ++day) {
        invoice(demir, 100 * day, march(day));
    }
    open();
    findIn<QToolButton>(screen, "enterSelectionButton")->click();
    EXPECT_TRUE(screen->selection()->isActive());
    EXPECT_FALSE(findIn<QPushButton>(screen, "deleteSelectedButton")->isEnabled());
    // While the selection is active, a click on a card selects it and does not open its lines.
    for (int row = 0; row < 3; ++row) {
        clickCard(list, row);
    }
    EXPECT_EQ(screen->selection()->count(), 3);
    findIn<QPushButton>(screen, "deleteSelectedButton")->click();
    EXPECT_EQ(snack(), QStringLiteral("3 fatura silindi"));
    EXPECT_FALSE(screen->selection()->isActive());
    EXPECT_EQ(list->model()->rowCount(), 1);
    // A single undo brings back all three, so the list goes from 1 row to 4.
    QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
    EXPECT_EQ(list->model()->rowCount(), 4);
    timers->advance(10'000);
    EXPECT_EQ(count(QStringLiteral("alis_faturalari")), 4);
}

TEST_F(AlisFaturalariScreenTest, ATapOpensTheInvoicesLines)
{
    invoiceWithLine(person(QStringLiteral("Demir A.Ş.")), 800, march(1));
    open();
    clickCard(list, 0);
    auto* lines = qobject_cast<AlisFaturasiKalemleriScreen*>(stack->top());
    // The cast gives null if another page is on top; stopping here keeps the wait below from using
    // it.
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lines->isLoading(); }));
    EXPECT_EQ(lines->model()->rowCount(), 1);
}

// A client logged in to the real office server of this process.
class AlisFaturalariOfficeTest : public AlisFaturalariScreenTest {
protected:
    void SetUp() override
    {
        AlisFaturalariScreenTest::SetUp();
        // Port 0 asks for a free port, so the real number is read back from the server. If it has
        // none, the ASSERT below fails and gtest skips the test body.
        OrvoServer::instance().start(0);
        port = OrvoServer::instance().port().value_or(0);
        ASSERT_NE(port, 0);
    }
    void TearDown() override
    {
        // The order matters: the screens on the stack were built on *state, so they go before it,
        // and the server stops only when both are gone. The pointer is cleared so that it does not
        // dangle when the base class cleans up.
        delete stack;
        stack = nullptr;
        state.reset();
        OrvoServer::instance().stop();
        AlisFaturalariScreenTest::TearDown();
    }
    // Writes the user straight into the database, logs in over HTTP, and makes the remote
    // repository the one that DataRepository::instance() returns. It must run before open(): it
    // replaces `state`, and a screen built on the old one would be left with a destroyed object.
    void logInAs(const QString& role)
    {
        db().activity().insertUser(AppUser(
            QStringLiteral("kullanici"),
            AppUser::hashPinSecure(QStringLiteral("kullanici"), QStringLiteral("1234")), role));
        auto remote =
            std::make_shared<RemoteDataRepository>(QStringLiteral("http://127.0.0.1:%1").arg(port));
        QCoro::waitFor(remote->login(QStringLiteral("kullanici"), QStringLiteral("1234")));
        DataRepository::setInstance(remote);
        state = std::make_unique<AppState>();
    }

    quint16 port = 0;
};

TEST_F(AlisFaturalariOfficeTest, AUserOtherThanTheOwnerSeesErisilemedi)
{
    // Inserted through the database and not through the client, so there is an invoice to refuse
    // whatever the role may do.
    invoice(person(QStringLiteral("Demir A.Ş.")), 100, march(1));
    logInAs(UserRole::sef);
    open();
    EXPECT_EQ(screen->errorText(),
              QStringLiteral("Exception: Bu bölüm sadece Patron içindir (403)"));
    EXPECT_TRUE(findIn<QWidget>(screen, "alisFaturaError")->isVisible());
    saveScreenShot(&window, QStringLiteral("alis_faturalari_refused"));
}

TEST_F(AlisFaturalariOfficeTest, TheOwnerReadsTheOfficesInvoicesWithoutChangingThem)
{
    invoice(person(QStringLiteral("Demir A.Ş.")), 100, march(1));
    logInAs(UserRole::patron);
    open();
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_TRUE(screen->isReadOnly());
    // Looked up with findChild() because null is the expected answer: on a read-only page these
    // buttons do not exist at all, instead of being hidden or disabled.
    EXPECT_EQ(screen->findChild<QPushButton*>(QStringLiteral("alisFatura-add-fab")), nullptr);
    EXPECT_EQ(screen->findChild<QToolButton*>(QStringLiteral("enterSelectionButton")), nullptr);
    // Neither the card nor the place of its delete button reacts: no page opens, no row goes and
    // no message appears.
    clickCard(list, 0);
    clickCardButton(list, 0, 0, 1);
    EXPECT_EQ(stack->top(), screen);
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(snack(), QString());
}

}  // namespace
