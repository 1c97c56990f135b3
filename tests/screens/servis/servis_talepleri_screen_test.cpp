/*
 * Drives the service request list through its real widgets: the cards, the filter chips, selection
 * mode with its bulk buttons, and the editor and detail pages it opens. The usual path is to store
 * requests, then call open(), which loads the AppState, pushes the screen and waits for its first
 * read. What is stored after that reaches the cards through another load. Dialogs are answered by
 * a ModalDriver made before the click that opens them, and outcomes are compared both on screen
 * and in the stored rows.
 */
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "data/unconfigured_data_repository.h"
#include "models/ekipman.h"
#include "screens/servis/servis_fixture.h"
#include "screens/servis/servis_talebi_card_model.h"
#include "screens/servis/servis_talebi_detail_screen.h"
#include "screens/servis/servis_talebi_editor.h"
#include "screens/servis/servis_talepleri_screen.h"
#include "services/servis_talebi_changes.h"
#include "utils/friendly_error.h"
#include "widgets/empty_state.h"

namespace {

// In milliseconds, the unit of the request timestamps. Tests use it to age a request, so a larger
// multiple means an older one.
constexpr qint64 kHour = 3600 * 1000;

class ServisTalepleriScreenTest : public ServisFixture {
protected:
    // Finishes loading the state before the screen exists, so a test that breaks or replaces the
    // state must do so before calling this. The waits use EXPECT because ASSERT cannot be used in
    // a function that returns a value; after a timeout the failure is recorded and the screen is
    // still returned.
    ServisTalepleriScreen* open()
    {
        QCoro::waitFor(state->load());
        auto* screen = new ServisTalepleriScreen(*state);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // Keeps row order, so one comparison with a list of ids checks both which requests are shown
    // and how they are sorted.
    static QList<qint64> shownIds(const ServisTalepleriScreen* screen)
    {
        QList<qint64> ids;
        for (int row = 0; row < screen->model()->rowCount(); ++row) {
            ids.append(
                screen->model()->index(row).data(ServisTalebiCardModel::IdRole).toLongLong());
        }
        return ids;
    }
    // Turns selection mode on and ticks every card.
    static void selectAll(ServisTalepleriScreen* screen)
    {
        findIn<QToolButton>(screen, "selectionModeButton")->click();
        tickAll(screen);
    }
    // Needs selection mode to be on already: outside it, the same click on a row opens the
    // request's page. Tests that look at the buttons before anything is ticked call this directly
    // instead of selectAll().
    static void tickAll(ServisTalepleriScreen* screen)
    {
        auto* list = findIn<QListView>(screen, "servisList");
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            clickRow(list, row);
        }
    }
    // Waits in two steps, first for the dialog and then for the message, so a failure tells which
    // of them never came. Call it only where a dialog is expected; without one the first wait runs
    // into its timeout.
    QString snackAfter(const ModalDriver& driver)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !driver.seen().isEmpty(); }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
        return snack();
    }
};

// Urgency outranks age, and within each priority the newest leads. With urgent requests 0 and 3
// hours old and normal ones 1 and 5 hours old, the order is 0, 3, 1, 5: the urgent one of 3 hours
// stands above the normal one of 1 hour.
TEST_F(ServisTalepleriScreenTest, UrgentRequestsComeFirstNewestUrgentOnTop)
{
    const qint64 oldNormal = request(ServisDurumu::beklemede, ServisOnceligi::normal, 5 * kHour);
    const qint64 olderUrgent = request(ServisDurumu::atandi, ServisOnceligi::acil, 3 * kHour);
    const qint64 newNormal = request(ServisDurumu::beklemede, ServisOnceligi::normal, kHour);
    const qint64 newerUrgent = request(ServisDurumu::beklemede, ServisOnceligi::acil, 0);
    // Starts from the stored row, so the update carries its id and its other values along. The
    // tags, device and complaint are not compared below; they fill out a card for the kept
    // picture.
    ServisTalebi tagged = stored(newNormal);
    tagged.etiketler = {QStringLiteral("VIP"), QStringLiteral("Garanti")};
    tagged.cihazAciklama = QStringLiteral("Vexa Laptop");
    tagged.sikayet = QStringLiteral("Açılmıyor");
    db().service().updateServisTalebi(tagged);
    ServisTalepleriScreen* screen = open();
    EXPECT_EQ(shownIds(screen), (QList<qint64>{newerUrgent, olderUrgent, newNormal, oldNormal}));
    const QModelIndex top = screen->model()->index(0);
    EXPECT_EQ(top.data().toString(), QStringLiteral("Ayşe Kaya"));
    EXPECT_TRUE(top.data(ServisTalebiCardModel::UrgentRole).toBool());
    EXPECT_EQ(top.data(ServisTalebiCardModel::SlaLevelRole).toInt(), int(SlaLevel::yesil));
    keepPicture("servis_list.png");
}

TEST_F(ServisTalepleriScreenTest, UnknownCustomerAndEquipmentShowTheirStandIns)
{
    // No customer 9999 and no equipment 4242 exist, so both lookups for this card come back
    // without a match.
    ServisTalebi talep(9999);
    talep.ekipmanId = 4242;
    talep.sikayet = QStringLiteral("Çalışmıyor");
    // Stored before its customer and its piece were deleted.
    db().database().insert(QStringLiteral("servis_talepleri"), talep.toMap());
    Ekipman kombi(ayse, QStringLiteral("Kombi"));
    ServisTalebi known(ayse);
    known.ekipmanId = db().service().insertEkipman(kombi).id;
    // One hour older than the request above, which fixes the rows: the unknown customer is row 0
    // and the known one row 1.
    known.olusturmaTs -= kHour;
    db().service().insertServisTalebi(known);
    ServisTalepleriScreen* screen = open();
    EXPECT_EQ(screen->model()->index(0).data().toString(), QStringLiteral("Müşteri"));
    // The device line joins the equipment name and the complaint with a dot. The second request
    // has no complaint, so its line is the name alone, without a trailing separator.
    EXPECT_EQ(screen->model()->index(0).data(ServisTalebiCardModel::DeviceLineRole).toString(),
              QStringLiteral("Ekipman · Çalışmıyor"));
    EXPECT_EQ(screen->model()->index(1).data(ServisTalebiCardModel::DeviceLineRole).toString(),
              QStringLiteral("Kombi"));
}

TEST_F(ServisTalepleriScreenTest, EmptyStatesTellNoRequestsFromAFilterThatHidesThem)
{
    ServisTalepleriScreen* screen = open();
    EXPECT_TRUE(findIn<EmptyState>(screen, "servisEmpty")->isVisible());
    EXPECT_TRUE(findIn<QPushButton>(screen, "firstRequestButton")->isVisible());

    request(ServisDurumu::beklemede);
    request(ServisDurumu::tamamlandi);
    // Both requests were stored after the screen's first read, so the list is read again before
    // the chips are tried.
    QCoro::waitFor(screen->load());
    // Neither stored request is cancelled, so this filter hides both. The message must then be the
    // one about the filter, not the one that offers a first request.
    findIn<QPushButton>(screen, "durumChip_iptal")->click();
    EXPECT_TRUE(findIn<EmptyState>(screen, "servisFilterEmpty")->isVisible());
    findIn<QPushButton>(screen, "durumChip_tamamlandi")->click();
    ASSERT_EQ(screen->model()->rowCount(), 1);
    // A completed request has no deadline level, and the model reports that as -1 rather than as
    // one of the SlaLevel values.
    EXPECT_EQ(screen->model()->index(0).data(ServisTalebiCardModel::SlaLevelRole).toInt(), -1);
    findIn<QPushButton>(screen, "durumChip_all")->click();
    EXPECT_EQ(screen->model()->rowCount(), 2);
}

TEST_F(ServisTalepleriScreenTest, AFailedLoadShowsItsReason)
{
    // Swapped in before the screen is made, so its very first read is the one that fails. open()
    // is not used here, since it would also load the state from this repository.
    DataRepository::setInstance(std::make_shared<UnconfiguredDataRepository>());
    auto* screen = new ServisTalepleriScreen(*state);
    push(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    auto* failure = findIn<QWidget>(screen, "servisErrorText");
    EXPECT_TRUE(failure->isVisible());
    // Under its title, the reason.
    QStringList reasons;
    // Skips empty labels and the fixed title; whatever text is left counts as the reason. The test
    // thus asks for some explanation without tying itself to the wording.
    for (const QLabel* label : failure->findChildren<QLabel*>()) {
        if (!label->text().isEmpty() && label->text() != QStringLiteral("Görüntülenemiyor")) {
            reasons.append(label->text());
        }
    }
    EXPECT_FALSE(reasons.isEmpty());
}

TEST_F(ServisTalepleriScreenTest, BulkAssignmentCountsOnlyTheRequestsItMayAssign)
{
    const qint64 waiting = request(ServisDurumu::beklemede);
    const qint64 assigned = request(ServisDurumu::atandi);
    const qint64 completed = request(ServisDurumu::tamamlandi);
    const qint64 cancelled = request(ServisDurumu::iptal);
    // The row stays in the state beklemede, so its state alone would let it be assigned. The
    // approval still pending on the quote is what must keep it out.
    ServisTalebi quoted(ayse);
    quoted.teklifTutari = 1500;
    quoted.onayDurumu = ServisOnayDurumu::bekliyor;
    const qint64 quote = *db().service().insertServisTalebi(quoted).id;

    ServisTalepleriScreen* screen = open();
    auto* assign = findIn<QPushButton>(screen, "bulkAssignButton");
    findIn<QToolButton>(screen, "selectionModeButton")->click();
    // Selection mode hides the add button at once, but the bulk button stays disabled until at
    // least one card is ticked.
    EXPECT_FALSE(findIn<QWidget>(screen, "servis-add-fab")->isVisible());
    EXPECT_FALSE(assign->isEnabled());
    tickAll(screen);
    EXPECT_EQ(findIn<QLabel>(screen, "selectedCount")->text(), QStringLiteral("5 seçili"));

    // Has to exist before the click, because the click opens the dialog it answers.
    const ModalDriver pick = chooser(QStringLiteral("Usta Ali"));
    assign->click();
    // Five are ticked but two are counted: the waiting and the already assigned request. The
    // completed one, the cancelled one and the open quote are passed over and keep no technician.
    EXPECT_EQ(snackAfter(pick), QStringLiteral("2 talep teknisyene atandı."));
    EXPECT_FALSE(screen->isSelecting());
    // Assigning also moves a waiting request on to atandi.
    EXPECT_EQ(stored(waiting).durum, ServisDurumu::atandi);
    EXPECT_EQ(stored(waiting).teknisyenId, usta);
    EXPECT_EQ(stored(assigned).teknisyenId, usta);
    for (const qint64 id : {completed, cancelled, quote}) {
        EXPECT_EQ(stored(id).teknisyenId, std::nullopt) << id;
    }
    EXPECT_EQ(stored(quote).durum, ServisDurumu::beklemede);
}

// Persons that could not be read leave no one to assign: the press says why instead of asking
// to choose among nobody.
TEST_F(ServisTalepleriScreenTest, BulkAssignmentWithPersonsUnreadSaysWhyAndAsksNothing)
{
    const qint64 waiting = request(ServisDurumu::beklemede);
    // With the table renamed, reading the persons fails while the requests can still be read, so
    // the list opens with cards to tick.
    db().database().executeScript(QStringLiteral("ALTER TABLE employees RENAME TO kisiler_gizli"));
    // A program started now: no persons read before the failure.
    state = std::make_unique<AppState>();
    ServisTalepleriScreen* screen = open();
    ASSERT_TRUE(state->error().has_value());
    selectAll(screen);
    // Stands by only to close a dialog that should not appear. If one did open, it would be
    // rejected and named in seen(), instead of blocking the test.
    const ModalDriver refuse([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    findIn<QPushButton>(screen, "bulkAssignButton")->click();
    // Waits for the message alone, because snackAfter() would first wait for a dialog.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), QStringLiteral("Kişiler okunamadı: ") + friendlyError(*state->error()));
    EXPECT_TRUE(refuse.seen().isEmpty());
    // Still chosen, for a press once the persons are read.
    EXPECT_TRUE(screen->isSelecting());
    EXPECT_EQ(stored(waiting).teknisyenId, std::nullopt);
}

// A customer whose person could not be read is not called unknown: the card says the persons
// are unread, and names the customer once they are.
TEST_F(ServisTalepleriScreenTest, ACardSaysItsCustomerIsUnreadWhileThePersonsAre)
{
    request(ServisDurumu::beklemede);
    db().database().executeScript(QStringLiteral("ALTER TABLE employees RENAME TO kisiler_gizli"));
    state = std::make_unique<AppState>();
    ServisTalepleriScreen* screen = open();
    ASSERT_TRUE(state->personsUnreadReason().has_value());
    ASSERT_EQ(screen->model()->rowCount(), 1);
    EXPECT_EQ(screen->model()->index(0).data().toString(), AppState::kPersonUnread);

    db().database().executeScript(QStringLiteral("ALTER TABLE kisiler_gizli RENAME TO employees"));
    // Only the state is loaded again, not the screen: the card already on show has to pick up the
    // customer's name by itself.
    QCoro::waitFor(state->load());
    ASSERT_FALSE(state->personsUnreadReason().has_value());
    EXPECT_EQ(screen->model()->index(0).data().toString(), QStringLiteral("Ayşe Kaya"));
}

TEST_F(ServisTalepleriScreenTest, BulkPriorityCountsEverySelectedRequestAndKeepsALaterState)
{
    const qint64 first = request(ServisDurumu::atandi);
    const qint64 second = request(ServisDurumu::beklemede);
    const qint64 cancelled = request(ServisDurumu::iptal);
    ServisTalepleriScreen* screen = open();
    // The technician starts work after the list was read.
    ServisTalebiChanges::setDurum(stored(first), ServisDurumu::devamEdiyor, std::nullopt);

    selectAll(screen);
    const ModalDriver pick = chooser(QStringLiteral("Acil"));
    findIn<QPushButton>(screen, "bulkPriorityButton")->click();
    // Unlike assignment, a priority may be set in any of these three states, the cancelled one
    // included, so the count equals the number ticked.
    EXPECT_EQ(snackAfter(pick), QStringLiteral("3 talebin önceliği güncellendi."));
    for (const qint64 id : {first, second, cancelled}) {
        EXPECT_EQ(stored(id).oncelik, ServisOnceligi::acil) << id;
    }
    // The list was read while this request was still atandi. Writing that older copy back whole
    // would undo the start of work, so the change must leave the stored state as it is.
    EXPECT_EQ(stored(first).durum, ServisDurumu::devamEdiyor);
    EXPECT_EQ(stored(cancelled).durum, ServisDurumu::iptal);
}

TEST_F(ServisTalepleriScreenTest, ANewRequestSavedFromTheListShowsUp)
{
    ServisTalepleriScreen* screen = open();
    findIn<QPushButton>(screen, "servis-add-fab")->click();
    auto* editor = qobject_cast<ServisTalebiEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isLoading(); }));
    // The customer is the one field filled in, which is enough to save. The wait above matters, as
    // the choice needs the loaded customers.
    choose(findIn<QComboBox>(editor, "customerField"), QStringLiteral("Ayşe Kaya"));
    findIn<QPushButton>(editor, "saveButton")->click();
    // The test never calls load() itself: the row can appear only if the list reads again after
    // the save.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->model()->rowCount() == 1; }));
    EXPECT_EQ(stack->top(), screen);
}

TEST_F(ServisTalepleriScreenTest, ATapOpensTheRequestPageAndItsCloseReloadsTheList)
{
    const qint64 id = request(ServisDurumu::atandi);
    ServisTalepleriScreen* screen = open();
    clickRow(findIn<QListView>(screen, "servisList"), 0);
    auto* detail = qobject_cast<ServisTalebiDetailScreen*>(stack->top());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail->isLoading(); }));
    // The start is stored by the time the click returns, so the next line compares without
    // waiting. The list's own reload after the page closes takes time and is waited for.
    findIn<QPushButton>(detail, "startButton")->click();
    EXPECT_EQ(stored(id).durum, ServisDurumu::devamEdiyor);
    stack->closePage(detail);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return screen->model()->index(0).data(ServisTalebiCardModel::DurumRole).toInt() ==
               int(ServisDurumu::devamEdiyor);
    }));
}

}  // namespace
