/*
 * Drives the office's page of one service request through quotes, assignment, parts, completion,
 * photos, signature and the service form. A test stores a request, opens the page on it, presses a
 * button and then compares three things: the stored request, the snack bar's text and the widgets
 * the page now has. Several tests change the request in the database after the page was opened, to
 * prove that a step works on the stored request and not on the copy shown. Dialogs are modal, so
 * the driver that answers one must exist before the click that opens it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

#include "models/cash_entry.h"
#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"
#include "screens/cash/stored_cash_book.h"
#include "screens/servis/completion_dialog.h"
#include "screens/servis/parca_dialog.h"
#include "screens/servis/servis_durum_timeline.h"
#include "screens/servis/servis_fixture.h"
#include "screens/servis/servis_talebi_detail_screen.h"
#include "screens/servis/servis_talebi_editor.h"
#include "screens/servis/signature_capture_screen.h"
#include "screens/servis/teklif_dialog.h"
#include "services/servis_talebi_changes.h"
#include "services/servis_talebi_writes.h"
#include "support/fake_clock.h"
#include "support/oriented_photo.h"
#include "support/pdf_probe.h"
#include "support/reshown_dialog.h"
#include "support/shown_text.h"
#include "utils/app_paths.h"
#include "utils/friendly_error.h"
#include "utils/moved_on_error.h"
#include "utils/turkish_format.h"
#include "widgets/signature_pad.h"
#include "widgets/snack_bar.h"

namespace {

class ServisTalebiDetailScreenTest : public ServisFixture {
protected:
    // Pushes the page and waits for its first read, since its buttons depend on the request read.
    // EXPECT is used because the function returns a value.
    ServisTalebiDetailScreen* open(qint64 id)
    {
        auto* screen = new ServisTalebiDetailScreen(*state, id);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    qint64 material(const QString& name, double salePrice)
    {
        StokMalzeme malzeme(name);
        malzeme.unit = QStringLiteral("adet");
        malzeme.salePrice = salePrice;
        return *db().stock().insertStokMalzeme(malzeme).id;
    }
    // Stores the part directly and tells no page, so it has to come before open() for the page to
    // show it.
    void addPart(qint64 id, qint64 malzeme, double miktar, double fiyat)
    {
        db().service().insertServisParcaKullanimi(ServisParcaKullanimi(id, malzeme, miktar, fiyat));
    }
    // Gives null for a widget that does not exist, which is how the tests prove that a button is
    // not offered in a state.
    template <class T>
    static T* maybe(QWidget* root, const char* name)
    {
        return root->findChild<T*>(QString::fromLatin1(name));
    }
    // Presses "Tamamla ve Faturala" and answers the dialog; `again`, when given, answers the
    // dialog shown again after a refusal.
    void completeWith(ServisTalebiDetailScreen* screen, const QString& labour, bool cash,
                      const std::function<void(QWidget*)>& again = {})
    {
        // Declared outside the driver's function so that it outlives it: the second driver has to
        // be alive when the refused dialog is shown again, which is after the first answer has
        // returned.
        std::unique_ptr<ModalDriver> second;
        ModalDriver answer([&](QWidget* dialog) {
            if (again) {
                // Made before the confirm button is pressed, because the refusal and the second
                // dialog follow from that press.
                second = std::make_unique<ModalDriver>(again);
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("completionLabour"))->setText(labour);
            dialog
                ->findChild<QPushButton*>(cash ? QStringLiteral("payNakit")
                                               : QStringLiteral("payVeresiye"))
                ->click();
            dialog->findChild<QPushButton*>(QStringLiteral("completionConfirm"))->click();
        });
        findIn<QPushButton>(screen, "completeButton")->click();
        // Without this check a click that opened no dialog would pass unnoticed, as the answer
        // would simply never run.
        ASSERT_FALSE(answer.seen().isEmpty());
    }
};

TEST_F(ServisTalebiDetailScreenTest, APendingQuoteBlocksAssignmentAndARefusalCancels)
{
    const qint64 id = request(ServisDurumu::beklemede);
    // The quote is sent through the database before the page opens, so the page first reads a
    // request that already waits for the customer's approval.
    db().service().servisTeklifGonder(id, 1500);
    ServisTalebiDetailScreen* screen = open(id);
    EXPECT_EQ(maybe<QPushButton>(screen, "assignButton"), nullptr);
    EXPECT_EQ(maybe<QPushButton>(screen, "sendQuoteButton"), nullptr);
    EXPECT_TRUE(findIn<QWidget>(screen, "quoteBox")->isVisible());
    keepPicture("servis_detail_quote.png");
    // Counting starts after the page has opened, so that only the refusal's own change is counted.
    int notified = 0;
    QObject::connect(state.get(), &AppState::changed, [&] { ++notified; });

    findIn<QPushButton>(screen, "quoteRejectButton")->click();
    // One press sets both the request's state and the approval, and it announces them as a single
    // change.
    EXPECT_EQ(stored(id).durum, ServisDurumu::iptal);
    EXPECT_EQ(stored(id).onayDurumu, ServisOnayDurumu::reddedildi);
    EXPECT_EQ(notified, 1);
    // A cancelled request offers no further step and no way to edit it; the form as a PDF can
    // still be made.
    for (const char* gone : {"cancelButton", "completeButton", "detailTimeline", "quoteBox",
                             "detailEditButton", "addPartButton", "photoCamera"}) {
        EXPECT_EQ(maybe<QWidget>(screen, gone), nullptr) << gone;
    }
    EXPECT_NE(maybe<QWidget>(screen, "detailPdfButton"), nullptr);
}

struct StateWordCase {
    ServisDurumu durum;
    const char* word;
};

// Adds only the parameter, so the page helpers of the base class can be used in a parameterised
// test.
class ServisStateWordTest : public ServisTalebiDetailScreenTest,
                            public ::testing::WithParamInterface<StateWordCase> {};

// One word for one state: the status card and the timeline's current step say the same.
TEST_P(ServisStateWordTest, TheStatusCardAndTheTimelineSayTheSameWord)
{
    window.resize(1280, 720);
    stack->resize(1280, 720);
    ServisTalebiDetailScreen* screen = open(request(GetParam().durum));
    const QString word = QString::fromUtf8(GetParam().word);
    EXPECT_EQ(findIn<QLabel>(screen, "detailStatusLabel")->text(), word);
    auto* timeline = findIn<ServisDurumTimeline>(screen, "detailTimeline");
    ASSERT_NE(timeline, nullptr);
    // The timeline gives an index, and stepLabel turns it into the word that is compared with the
    // card's.
    EXPECT_EQ(ServisDurumTimeline::stepLabel(timeline->currentIndex()), word);
    keepPicture(("servis_state_" + std::to_string(int(GetParam().durum)) + ".png").c_str());
}

INSTANTIATE_TEST_SUITE_P(States, ServisStateWordTest,
                         ::testing::Values(StateWordCase{ServisDurumu::beklemede, "Bekliyor"},
                                           StateWordCase{ServisDurumu::atandi, "Teknisyene Atandı"},
                                           StateWordCase{ServisDurumu::devamEdiyor, "Devam Ediyor"},
                                           StateWordCase{ServisDurumu::tamamlandi, "Tamamlandı"}));

// Between work and billing the request can be cancelled or completed, but not assigned, started or
// quoted again. The deadline line is gone too, and the timeline stands at index 2.
TEST_F(ServisTalebiDetailScreenTest, AFieldFinishedRequestWaitsForBilling)
{
    const qint64 id = request(ServisDurumu::sahaTamamlandi);
    ServisTalebiDetailScreen* screen = open(id);
    EXPECT_EQ(findIn<QLabel>(screen, "detailFieldFinished")->text(),
              QStringLiteral("Sahada bitti — ofis faturalamayı bekliyor"));
    EXPECT_EQ(findIn<ServisDurumTimeline>(screen, "detailTimeline")->currentIndex(), 2);
    EXPECT_NE(maybe<QPushButton>(screen, "cancelButton"), nullptr);
    for (const char* absent : {"assignButton", "startButton", "sendQuoteButton", "detailSla"}) {
        EXPECT_EQ(maybe<QWidget>(screen, absent), nullptr) << absent;
    }
    EXPECT_NE(maybe<QPushButton>(screen, "completeButton"), nullptr);
}

TEST_F(ServisTalebiDetailScreenTest, AssigningAsksForATechnicianOnlyWhenThereIsNone)
{
    const qint64 id = request(ServisDurumu::beklemede);
    ServisTalebiDetailScreen* screen = open(id);
    {
        // The braces end this driver before the next one is made, so the two never wait for the
        // same dialog.
        ModalDriver dismiss([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        findIn<QPushButton>(screen, "assignButton")->click();
    }
    // Leaving the choice without a technician must not move the request on.
    EXPECT_EQ(stored(id).durum, ServisDurumu::beklemede);
    const ModalDriver pick = chooser(QStringLiteral("Usta Ali"));
    findIn<QPushButton>(screen, "assignButton")->click();
    // One choice stores both the technician and the state, and the page then shows his name and
    // the button for the next step.
    EXPECT_EQ(stored(id).durum, ServisDurumu::atandi);
    EXPECT_EQ(stored(id).teknisyenId, usta);
    EXPECT_EQ(findIn<QLabel>(screen, "detailTechnician")->text(), QStringLiteral("Usta Ali"));
    EXPECT_NE(maybe<QPushButton>(screen, "startButton"), nullptr);
}

// Three stale steps in a row on one page: a tick, a change of state and a cancellation. Only the
// tick is stored, since it does not conflict with what happened meanwhile.
TEST_F(ServisTalebiDetailScreenTest, StaleCopiesNeitherUndoTheTechnicianNorReopenAClosedRequest)
{
    ServisTalebi talep(ayse);
    talep.durum = ServisDurumu::atandi;
    talep.teknisyenId = usta;
    talep.checklist = {ChecklistItem(QStringLiteral("Basınç"), false)};
    const qint64 id = *db().service().insertServisTalebi(talep).id;
    ServisTalebiDetailScreen* screen = open(id);
    // The technician finishes in the field while the page shows "atandi".
    ServisTalebiChanges::setDurum(stored(id), ServisDurumu::sahaTamamlandi,
                                  QStringLiteral("Bitti"));
    auto* tick = findIn<QCheckBox>(screen, "checklistItem_0");
    // Proves that the page is still stale: it offers the start although the stored request is
    // already finished in the field.
    ASSERT_NE(maybe<QPushButton>(screen, "startButton"), nullptr);
    tick->click();
    // The tick writes the item without the old state the page holds. Writing the whole shown
    // request back would have returned it to "atandi".
    EXPECT_TRUE(stored(id).checklist.first().done);
    EXPECT_EQ(stored(id).durum, ServisDurumu::sahaTamamlandi);
    // The reload has no "İşe Başla" any more; the stale button still answers by reloading.
    EXPECT_EQ(maybe<QPushButton>(screen, "startButton"), nullptr);
    // Called directly, as the button no longer exists. The step would lead back from
    // "sahaTamamlandi" to "devamEdiyor", so neither the state nor the technician's note may
    // change.
    screen->changeDurum(ServisDurumu::devamEdiyor);
    EXPECT_EQ(stored(id).durum, ServisDurumu::sahaTamamlandi);
    EXPECT_EQ(stored(id).note, QStringLiteral("Bitti"));

    const CashBook kasa = storedCashBook(QStringLiteral("Merkez"));
    // The request is billed behind the page, which still has its cancel button. The press is
    // answered with the sentence for a closed request, and the completion stands.
    db().service().tamamlaServisTalebi(id, kasa.id, SatisOdemeTuru::nakit, 100);
    findIn<QPushButton>(screen, "cancelButton")->click();
    EXPECT_EQ(snack(), ServisTalebiWrites::kClosedText);
    EXPECT_EQ(stored(id).durum, ServisDurumu::tamamlandi);
}

// A checklist line shows as it was typed, "&" and all, and takes no Alt key from it.
TEST_F(ServisTalebiDetailScreenTest, AChecklistLineShowsAsTyped)
{
    ServisTalebi talep(ayse);
    talep.durum = ServisDurumu::atandi;
    talep.teknisyenId = usta;
    // In a check box's text Qt takes a single "&" as the mark of an Alt key and does not draw it.
    // The tags show that the line is not read as markup either.
    const QString line = QStringLiteral("Kablo & <b>priz</b> kontrolü");
    talep.checklist = {ChecklistItem(line, false)};
    const qint64 id = *db().service().insertServisTalebi(talep).id;
    ServisTalebiDetailScreen* screen = open(id);
    auto* tick = findIn<QCheckBox>(screen, "checklistItem_0");
    EXPECT_EQ(shownText(tick), line);
    EXPECT_EQ(altKeyOf(tick), QString());
    tick->click();
    EXPECT_TRUE(stored(id).checklist.first().done);
    // The text shown may need its "&" treated specially, so the stored text is compared as well: a
    // tick must not write the display form back.
    EXPECT_EQ(stored(id).checklist.first().text, line);
}

// Another user moved the request on while the page showed it: the step says so in one
// sentence, stores nothing, and the page shows the request as it now stands.
TEST_F(ServisTalebiDetailScreenTest, AStepOnARequestThatMovedOnSaysSoAndShowsTheNewState)
{
    // The field shown prepares the request before it is stored and opened, and meanwhile is the
    // other user's change to the stored copy. In the last case the page shows "atandi" with its
    // start button while the database already says "sahaTamamlandi".
    struct Case {
        const char* button;
        std::function<void(ServisTalebi&)> shown;
        std::function<void(ServisTalebi&)> meanwhile;
        // The quote dialog, when the step asks for an amount.
        bool asksAmount;
    };
    const QList<Case> cases = {
        {"sendQuoteButton", [](ServisTalebi&) {},
         [this](ServisTalebi& talep) {
             talep.durum = ServisDurumu::atandi;
             talep.teknisyenId = usta;
         },
         true},
        {"quoteApproveButton",
         [](ServisTalebi& talep) {
             talep.teklifTutari = 1500;
             talep.onayDurumu = ServisOnayDurumu::bekliyor;
         },
         [](ServisTalebi& talep) {
             talep.onayDurumu = ServisOnayDurumu::reddedildi;
             talep.durum = ServisDurumu::iptal;
         },
         false},
        {"startButton",
         [this](ServisTalebi& talep) {
             talep.durum = ServisDurumu::atandi;
             talep.teknisyenId = usta;
         },
         [](ServisTalebi& talep) { talep.durum = ServisDurumu::sahaTamamlandi; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ServisTalebi talep(ayse);
        c.shown(talep);
        const qint64 id = *db().service().insertServisTalebi(talep).id;
        ServisTalebiDetailScreen* screen = open(id);
        // Read back so that talep holds what the database holds, id included. After the other
        // user's change it is the exact request expected at the end.
        talep = stored(id);
        c.meanwhile(talep);
        db().service().updateServisTalebi(talep);
        int notified = 0;
        // The connection is kept because the function counts into a variable of this pass. Left
        // connected, a signal in the next pass would write to a variable that is gone.
        const QMetaObject::Connection counting =
            QObject::connect(state.get(), &AppState::changed, [&] { ++notified; });

        // Kept until the end of the pass, since it must be waiting before the click and is asked
        // afterwards whether the dialog came back.
        std::unique_ptr<ReshownDialog> amount;
        if (c.asksAmount) {
            amount = std::make_unique<ReshownDialog>(
                [](QWidget* dialog) {
                    dialog->findChild<QLineEdit*>(QStringLiteral("teklifAmount"))
                        ->setText(QStringLiteral("750"));
                    dialog->findChild<QPushButton*>(QStringLiteral("teklifSend"))->click();
                },
                [](QWidget*) {});
        }
        findIn<QPushButton>(screen, c.button)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
        EXPECT_EQ(snack(), MovedOnError::kText);
        // The label is looked up in each poll and not kept, as the page may replace its widgets
        // when it reads the request again.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return findIn<QLabel>(screen, "detailStatusLabel")->text() ==
                   servisDurumuLabel(talep.durum);
        }));
        EXPECT_EQ(maybe<QPushButton>(screen, c.button), nullptr);
        if (amount) {
            // A new amount would not help on a request that has moved on, so the quote dialog
            // stays closed.
            EXPECT_FALSE(amount->reshown());
        }
        // Compares the whole request, so a refused step that touched any compared field would show
        // up here.
        EXPECT_EQ(stored(id), talep);
        // Nothing was stored by the step, so nothing may be announced to the other pages.
        EXPECT_EQ(notified, 0);
        QObject::disconnect(counting);
        stack->closePage(screen);
        // The message is taken away before the next pass. Otherwise that pass would find the old
        // text at once and its wait for a message would prove nothing.
        if (SnackBar* bar = SnackBar::current(stack)) {
            bar->dismiss();
        }
    }
}

// Another user turned a checklist item while the page showed it: the press says so in one
// sentence instead of undoing their tick, and the page shows the item as it is now stored.
TEST_F(ServisTalebiDetailScreenTest, ATickOnAnItemTurnedMeanwhileSaysSoAndShowsItsState)
{
    struct Case {
        const char* name;
        // What the page showed of the item; the other user turned it the other way.
        bool shown;
    };
    for (const Case& c : {Case{"tick", false}, Case{"untick", true}}) {
        SCOPED_TRACE(c.name);
        ServisTalebi talep(ayse);
        talep.durum = ServisDurumu::devamEdiyor;
        talep.teknisyenId = usta;
        talep.checklist = {ChecklistItem(QStringLiteral("Gaz"), false),
                           ChecklistItem(QStringLiteral("Basınç"), c.shown)};
        const qint64 id = *db().service().insertServisTalebi(talep).id;
        ServisTalebiDetailScreen* screen = open(id);
        talep = stored(id);
        // Only the second item is turned; the first stays open, so the count below depends on this
        // one alone.
        talep.checklist[1] = talep.checklist[1].copyWith(!c.shown);
        db().service().updateServisTalebi(talep);

        auto* box = findIn<QCheckBox>(screen, "checklistItem_1");
        // The page must still show the old tick here, or the click would mean the opposite step.
        ASSERT_EQ(box->isChecked(), c.shown);
        box->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
        EXPECT_EQ(snack(), MovedOnError::kText);
        // The press asks for the state the other user has already set. Turning the stored item
        // blindly would undo their tick, so the request must equal their version.
        EXPECT_EQ(stored(id), talep);
        // The page read the request again: the count and the box as the other user left them.
        const QString count = QStringLiteral("Kontrol Listesi (%1/2)").arg(c.shown ? 0 : 1);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return findIn<QLabel>(screen, "checklistTitle")->text() == count; }));
        // Looked up again, as the box that was clicked may have been replaced by the reload.
        EXPECT_EQ(findIn<QCheckBox>(screen, "checklistItem_1")->isChecked(), !c.shown);
        stack->closePage(screen);
        if (SnackBar* bar = SnackBar::current(stack)) {
            bar->dismiss();
        }
    }
}

// The first press on the fourth star stores 4 and hides the hint. The second press on the same
// star stores no score at all, not 0, and the hint returns.
TEST_F(ServisTalebiDetailScreenTest, TheSameStarTwiceClearsTheScore)
{
    const qint64 id = request(ServisDurumu::tamamlandi);
    ServisTalebiDetailScreen* screen = open(id);
    EXPECT_TRUE(findIn<QLabel>(screen, "starsHint")->isVisible());
    findIn<QToolButton>(screen, "star4")->click();
    EXPECT_EQ(stored(id).memnuniyetPuani, 4);
    EXPECT_EQ(maybe<QLabel>(screen, "starsHint"), nullptr);
    EXPECT_TRUE(findIn<QToolButton>(screen, "star4")->isChecked());
    EXPECT_FALSE(findIn<QToolButton>(screen, "star5")->isChecked());
    findIn<QToolButton>(screen, "star4")->click();
    EXPECT_EQ(stored(id).memnuniyetPuani, std::nullopt);
    EXPECT_NE(maybe<QLabel>(screen, "starsHint"), nullptr);
}

// Follows one completion through everything it writes: the request, the stock, the cash book and
// the activity log. The amounts are chosen so that parts and labour can be told apart in the
// total.
TEST_F(ServisTalebiDetailScreenTest, ACashCompletionMovesStockAndBooksOneIncome)
{
    const CashBook kasa = storedCashBook(QStringLiteral("Merkez"));
    const qint64 id = request(ServisDurumu::devamEdiyor);
    const QList<qint64> materials = {material(QStringLiteral("Filtre"), 120),
                                     material(QStringLiteral("Conta"), 15),
                                     material(QStringLiteral("Sensör"), 300)};
    ServisTalebiDetailScreen* screen = open(id);
    // The drop-down lists the materials by name: Conta, Filtre, Sensör.
    for (int row = 0; row < 3; ++row) {
        // The row is captured by value and the quantity is left as the dialog offers it. The next
        // driver is made only in the next pass, so one driver answers one dialog.
        ModalDriver answer([row](QWidget* dialog) {
            dialog->findChild<QComboBox*>(QStringLiteral("partMaterial"))->setCurrentIndex(row);
            dialog->findChild<QPushButton*>(QStringLiteral("partAdd"))->click();
        });
        findIn<QPushButton>(screen, "addPartButton")->click();
        ASSERT_FALSE(answer.seen().isEmpty());
    }
    ASSERT_EQ(db().service().getServisParcaKullanimlari(id).size(), 3);
    // One of each material at its sale price: 15 + 120 + 300 = 435. The page's total has to follow
    // the parts added without being opened again.
    EXPECT_DOUBLE_EQ(screen->parcaToplami(), 435);

    // The comma is the decimal mark, so the labour is 12.5 and the invoice is 435 + 12.5 = 447.5.
    completeWith(screen, QStringLiteral("12,5"), true);
    EXPECT_EQ(snack(), QStringLiteral("Servis tamamlandı ve faturalandı."));
    const ServisTalebi done = stored(id);
    EXPECT_EQ(done.durum, ServisDurumu::tamamlandi);
    EXPECT_DOUBLE_EQ(done.iscilikUcreti, 12.5);
    for (const qint64 malzeme : materials) {
        // Each material leaves the stock in exactly one movement, so a second booking of the same
        // part would be seen.
        const QList<StokHareket> moves = db().stock().getStokHareketleri(malzeme);
        ASSERT_EQ(moves.size(), 1);
        EXPECT_EQ(moves.first().tur, StokHareketTuru::cikis);
    }
    const QList<CashEntry> income = db().cash().getCashEntries(*kasa.id);
    // Parts and labour are booked together as one entry, whose note carries the request's id and
    // whose own id is kept in the request.
    ASSERT_EQ(income.size(), 1);
    EXPECT_DOUBLE_EQ(income.first().amount, 447.5);
    EXPECT_EQ(income.first().note, QStringLiteral("Teknik Servis #%1").arg(id));
    EXPECT_EQ(done.cashEntryId, income.first().id);
    // value(0) gives an empty entry when the log is empty, so a missing line fails the comparison
    // instead of the list access.
    EXPECT_EQ(db().activity().getActivityLog().value(0).action,
              QStringLiteral("Teknik Servis tamamlandı"));
    EXPECT_TRUE(findIn<QWidget>(screen, "invoiceSummary")->isVisible());
    EXPECT_EQ(findIn<QLabel>(screen, "invoiceTotal")->text(), QStringLiteral("Toplam: ₺447,50"));
    EXPECT_EQ(maybe<QPushButton>(screen, "completeButton"), nullptr);
    keepPicture("servis_detail_completed.png");
}

TEST_F(ServisTalebiDetailScreenTest, AnAccountCompletionBooksADebtOnly)
{
    const qint64 id = request(ServisDurumu::sahaTamamlandi);
    ServisTalebiDetailScreen* screen = open(id);
    // Here the dot groups thousands and the comma starts the decimals, so the text is read as
    // 1250.5.
    completeWith(screen, QStringLiteral("1.250,50"), false);
    const ServisTalebi done = stored(id);
    EXPECT_EQ(done.durum, ServisDurumu::tamamlandi);
    EXPECT_DOUBLE_EQ(done.iscilikUcreti, 1250.5);
    EXPECT_EQ(done.odemeTuru, SatisOdemeTuru::veresiye);
    // Nothing was paid yet, so the request names neither a cash entry nor a cash book. It points
    // to the customer's account movement instead, and there is exactly one.
    EXPECT_EQ(done.cashEntryId, std::nullopt);
    EXPECT_EQ(done.cashBookId, std::nullopt);
    ASSERT_TRUE(done.cariHareketId.has_value());
    EXPECT_EQ(db().cari().getCariHareketler(ayse).size(), 1);
}

TEST_F(ServisTalebiDetailScreenTest, ACompletionOnAStalePageWritesNothingAndSaysWhy)
{
    const qint64 id = request(ServisDurumu::devamEdiyor);
    ServisTalebiDetailScreen* screen = open(id);
    // Billed with a labour of 100 while the page still offers to complete it.
    db().service().tamamlaServisTalebi(id, std::nullopt, SatisOdemeTuru::veresiye, 100);
    completeWith(screen, QStringLiteral("50"), false);
    EXPECT_EQ(snack(), ServisTalebiWrites::kClosedText);
    // The second completion asked for 50. One movement and a labour of 100 show that it neither
    // added a debt nor replaced the first invoice.
    EXPECT_EQ(db().cari().getCariHareketler(ayse).size(), 1);
    EXPECT_DOUBLE_EQ(stored(id).iscilikUcreti, 100);
}

TEST_F(ServisTalebiDetailScreenTest, ACheckBeforeCompletingStopsIt)
{
    const qint64 id = request(ServisDurumu::devamEdiyor);
    ServisTalebiDetailScreen* screen = open(id);
    // The refused answer comes back as typed, to be mended.
    QString reopened;
    // Takes down what the dialog holds when it comes back and then rejects it, since the
    // completion would otherwise wait in the open dialog.
    const auto keep = [&reopened](QWidget* dialog) {
        reopened = dialog->findChild<QLineEdit*>(QStringLiteral("completionLabour"))->text();
        static_cast<QDialog*>(dialog)->reject();
    };
    // The request has no parts, so a labour of 0 makes the total 0, which is refused.
    completeWith(screen, QStringLiteral("0"), false, keep);
    EXPECT_EQ(snack(),
              QStringLiteral("Toplam tutar sıfır olamaz — işçilik ücreti veya parça girin."));
    EXPECT_EQ(reopened, QStringLiteral("0"));
    // The total is fine now, but this test stores no cash book that could take the money. Paying
    // cash is therefore refused, again before anything is written.
    completeWith(screen, QStringLiteral("100"), true, keep);
    EXPECT_EQ(snack(), QStringLiteral("Nakit tahsilat için bir kasa seçin."));
    EXPECT_EQ(reopened, QStringLiteral("100"));
    EXPECT_EQ(stored(id).durum, ServisDurumu::devamEdiyor);
}

// A quote, a part or a completion that cannot be stored says why and shows its dialog again,
// still holding what was typed; nothing is stored.
TEST_F(ServisTalebiDetailScreenTest, AnAnswerThatCannotBeStoredSaysWhyAndShowsTheDialogAgain)
{
    // The field table holds the event together with the table, as "UPDATE ON servis_talepleri",
    // because it is put whole into the trigger's statement.
    struct Case {
        ServisDurumu durum;
        const char* button;
        const char* table;
        const char* field;
        const char* typed;
        const char* confirm;
    };
    const Case cases[] = {
        {ServisDurumu::beklemede, "sendQuoteButton", "UPDATE ON servis_talepleri", "teklifAmount",
         "1.500", "teklifSend"},
        {ServisDurumu::devamEdiyor, "addPartButton", "INSERT ON servis_parca_kullanimlari",
         "partQuantity", "2,5", "partAdd"},
        {ServisDurumu::devamEdiyor, "completeButton", "UPDATE ON servis_talepleri",
         "completionLabour", "250", "completionConfirm"},
    };
    material(QStringLiteral("Filtre"), 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const qint64 id = request(c.durum);
        ServisTalebiDetailScreen* screen = open(id);
        const ServisTalebi before = stored(id);
        // The trigger comes after the request was stored and the page opened, so it stops only the
        // step under test. RAISE(ABORT) undoes the statement and reaches the program as a
        // constraint error, which is the sentence expected below.
        DatabaseHelper::instance().database().executeScript(
            QStringLiteral("CREATE TRIGGER fail BEFORE %1 BEGIN SELECT RAISE(ABORT, 'disk dolu'); "
                           "END")
                .arg(QString::fromLatin1(c.table)));
        QString reopened;
        ReshownDialog answer(
            [&](QWidget* dialog) {
                // One function answers three different dialogs, so it fills the material and the
                // kind of payment only where such a widget exists.
                if (auto* material =
                        dialog->findChild<QComboBox*>(QStringLiteral("partMaterial"))) {
                    material->setCurrentIndex(0);
                }
                if (auto* account =
                        dialog->findChild<QPushButton*>(QStringLiteral("payVeresiye"))) {
                    // On account, as a cash payment without a cash book would be refused by the
                    // dialog's check and never reach the trigger.
                    account->click();
                }
                dialog->findChild<QLineEdit*>(QString::fromLatin1(c.field))
                    ->setText(QString::fromLatin1(c.typed));
                dialog->findChild<QPushButton*>(QString::fromLatin1(c.confirm))->click();
            },
            [&](QWidget* second) {
                reopened = second->findChild<QLineEdit*>(QString::fromLatin1(c.field))->text();
            });
        findIn<QPushButton>(screen, c.button)->click();
        // The text read from the second dialog is the sign that it came back. It can be waited for
        // because none of the typed values is empty.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !reopened.isEmpty(); }));
        EXPECT_EQ(reopened, QString::fromLatin1(c.typed));
        EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
            << snack().toStdString();
        const ServisTalebi after = stored(id);
        // The quote, the part and the debt are looked for after each case. An empty result in all
        // three places shows that nothing was left half stored.
        EXPECT_EQ(after.durum, before.durum);
        EXPECT_EQ(after.teklifTutari, std::nullopt);
        EXPECT_TRUE(db().service().getServisParcaKullanimlari(id).isEmpty());
        EXPECT_TRUE(db().cari().getCariHareketler(ayse).isEmpty());
        // Dropped in each pass, because the next one creates a trigger of the same name and must
        // first store its own request and open its page.
        DatabaseHelper::instance().database().executeScript(QStringLiteral("DROP TRIGGER fail"));
        stack->closePage(screen);
    }
}

// A page opened before its request was billed elsewhere neither adds nor takes off a part: the
// invoice keeps the parts it was billed for.
TEST_F(ServisTalebiDetailScreenTest, APartOnAPageOfARequestBilledMeanwhileIsRefused)
{
    const qint64 filtre = material(QStringLiteral("Filtre"), 100);
    // Both directions start from a request billed with one part, so an accepted addition would
    // leave two parts and an accepted removal none.
    for (const bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "add" : "remove");
        const qint64 id = request(ServisDurumu::devamEdiyor);
        addPart(id, filtre, 1, 100);
        ServisTalebiDetailScreen* screen = open(id);
        db().service().tamamlaServisTalebi(id, std::nullopt, SatisOdemeTuru::veresiye, 50);
        if (adding) {
            std::unique_ptr<ModalDriver> again;
            ModalDriver answer([&again](QWidget* dialog) {
                // The refused part brings the dialog back, so a second driver has to be waiting to
                // reject it.
                again = std::make_unique<ModalDriver>(
                    [](QWidget* second) { static_cast<QDialog*>(second)->reject(); });
                dialog->findChild<QComboBox*>(QStringLiteral("partMaterial"))->setCurrentIndex(0);
                dialog->findChild<QPushButton*>(QStringLiteral("partAdd"))->click();
            });
            findIn<QPushButton>(screen, "addPartButton")->click();
            ASSERT_FALSE(answer.seen().isEmpty());
        } else {
            findIn<QToolButton>(screen, "partRemove")->click();
        }
        EXPECT_EQ(snack(), ServisTalebiWrites::kClosedText);
        const QList<ServisParcaKullanimi> parts = db().service().getServisParcaKullanimlari(id);
        ASSERT_EQ(parts.size(), 1);
        // The quantity is checked besides the count, as a part added to the same material could
        // also have raised the existing line to 2.
        EXPECT_EQ(parts.first().miktar, 1);
        stack->closePage(screen);
    }
}

TEST_F(ServisTalebiDetailScreenTest, TheServiceFormIsAPdfNamedAfterTheRequest)
{
    const qint64 id = request(ServisDurumu::atandi);
    ServisTalebiDetailScreen* screen = open(id);
    // The export is a coroutine; waitFor runs the event loop until it gives the path of the file
    // it wrote.
    const QString path = QCoro::waitFor(screen->exportServisFormuPdf());
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(stored(id).servisNo() + QStringLiteral("_Servis_Formu.pdf")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is judged by the text inside it, so an empty or broken PDF with the right name
    // would not pass.
    const PdfProbe probe(file.readAll(), homeDir(), QStringLiteral("form.pdf"));
    EXPECT_TRUE(probe.text().contains(QStringLiteral("Servis Formu")));
    // The sheet with the choices stays open after the export has returned, so it is looked up
    // below the page and rejected at the end.
    auto* sheet = findIn<QDialog>(screen, "servisFormuSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    for (const char* choice : {"formOpen", "formShare", "formPrint"}) {
        EXPECT_NE(maybe<QPushButton>(sheet, choice), nullptr) << choice;
    }
    sheet->reject();
}

// Two filters at 100 and one gasket at 15 make 215. Taking off the last line leaves 200 in the
// page's sum and in its label.
TEST_F(ServisTalebiDetailScreenTest, APartTakenOffGoesWithItsShareOfTheTotal)
{
    const qint64 id = request(ServisDurumu::devamEdiyor);
    const qint64 filtre = material(QStringLiteral("Filtre"), 100);
    addPart(id, filtre, 2, 100);
    addPart(id, material(QStringLiteral("Conta"), 15), 1, 15);
    ServisTalebiDetailScreen* screen = open(id);
    EXPECT_EQ(screen->parcaToplami(), 215);
    // The buttons share one object name, one for each part line, so they are told apart by their
    // order. The last belongs to the part stored last.
    const QList<QToolButton*> removes =
        screen->findChildren<QToolButton*>(QStringLiteral("partRemove"));
    ASSERT_EQ(removes.size(), 2);
    removes.constLast()->click();
    const QList<ServisParcaKullanimi> left = db().service().getServisParcaKullanimlari(id);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().malzemeId, filtre);
    EXPECT_EQ(screen->parcaToplami(), 200);
    EXPECT_EQ(findIn<QLabel>(screen, "partsTotal")->text(),
              QStringLiteral("Parça Toplamı: ") + TurkishFormat::formatMoney(200));
}

// A phone photo taken sideways (stored lying down, turned by its EXIF orientation) shows
// upright on the request's page, as in its form.
TEST_F(ServisTalebiDetailScreenTest, ASidewaysPhonePhotoShowsUpright)
{
    ServisTalebi talep(ayse);
    // The path is stored directly, without the page's own copying, so the test is about the
    // drawing of the thumbnail only.
    talep.photos = {OrientedPhoto::save(QDir(homeDir()).filePath(QStringLiteral("kombi.jpg")))};
    const qint64 id = *db().service().insertServisTalebi(talep).id;
    ServisTalebiDetailScreen* screen = open(id);

    const QLabel* thumb = maybe<QLabel>(screen, "photoThumb");
    ASSERT_NE(thumb, nullptr);
    // The pixels drawn are examined, as the file itself stays stored lying down.
    const QImage shown = thumb->pixmap().toImage();
    EXPECT_TRUE(OrientedPhoto::drawnUpright(shown)) << OrientedPhoto::describe(shown).toStdString();
}

TEST_F(ServisTalebiDetailScreenTest, APhotoIsCopiedUnderTheProgramFolderAndRemovedFromTheRequest)
{
    // The copy is named after the current time, so the clock is held still to make that name
    // known. It has to stand before the photo is picked.
    const FakeClock clock(QDateTime(QDate(2026, 5, 4), QTime(9, 30)));
    const qint64 id = request(ServisDurumu::atandi);
    ServisTalebiDetailScreen* screen = open(id);
    QTemporaryDir dir;
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("kombi.png"))));
    ModalDriver answer([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        files->setDirectory(dir.path());
        files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("kombi.png"));
        // The call goes through the QDialog base because QFileDialog keeps its own accept()
        // protected.
        static_cast<QDialog*>(files)->accept();
    });
    findIn<QToolButton>(screen, "photoGallery")->click();
    const QString copy =
        AppPaths::programDir() + QStringLiteral("/servis_photos/servis_%1.png").arg(clock.now());
    // The request must hold the copy's path. The picked file lies in a temporary folder that goes
    // away with the test, as a user's own file might.
    EXPECT_EQ(stored(id).photos, QStringList{copy});
    EXPECT_TRUE(QFile::exists(copy));
    ASSERT_NE(maybe<QLabel>(screen, "photoThumb"), nullptr);
    findIn<QToolButton>(screen, "photoRemove")->click();
    EXPECT_TRUE(stored(id).photos.isEmpty());
    // Removing the photo takes its path out of the request and leaves the copy on the disk.
    EXPECT_TRUE(QFile::exists(copy));
}

// A completed request can no longer be edited, but it can be copied. The editor opens with the
// title of a new request, so saving it must add one and not change the original.
TEST_F(ServisTalebiDetailScreenTest, ASimilarRequestStartsFromThisOne)
{
    const qint64 id = request(ServisDurumu::tamamlandi);
    ServisTalebiDetailScreen* screen = open(id);
    EXPECT_EQ(maybe<QToolButton>(screen, "detailEditButton"), nullptr);
    findIn<QToolButton>(screen, "detailCopyButton")->click();
    auto* editor = qobject_cast<ServisTalebiEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isLoading(); }));
    EXPECT_EQ(findIn<QLabel>(editor, "screenTitle")->text(), QStringLiteral("Yeni Servis Talebi"));
    findIn<QPushButton>(editor, "saveButton")->click();
    // Saving closes the editor and leads back to the page it was opened from.
    ASSERT_EQ(stack->top(), screen);
    const QList<ServisTalebi> all = db().service().getServisTalepleri();
    ASSERT_EQ(all.size(), 2);
    // The new request is the first of the list. It keeps the customer but starts as pending,
    // although the original is completed.
    EXPECT_EQ(all.first().durum, ServisDurumu::beklemede);
    EXPECT_EQ(all.first().customerId, ayse);
}

TEST_F(ServisTalebiDetailScreenTest, ASignatureDrawnIsStoredAsAPngWithItsTime)
{
    const qint64 id = request(ServisDurumu::devamEdiyor);
    ServisTalebiDetailScreen* screen = open(id);
    EXPECT_TRUE(findIn<QLabel>(screen, "signatureNone")->isVisible());
    findIn<QPushButton>(screen, "signatureButton")->click();
    auto* capture = qobject_cast<SignatureCaptureScreen*>(stack->top());
    ASSERT_NE(capture, nullptr);
    // Lets the waiting events run once, so that the pushed page is set up before it is used.
    QTest::qWait(0);
    auto* save = findIn<QPushButton>(capture, "signatureSave");
    // An untouched pad has nothing to store, so saving is refused with a hint and the page stays
    // open.
    save->click();
    EXPECT_EQ(snack(), QStringLiteral("Önce imza çizin."));

    SignaturePad* pad = capture->pad();
    QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(20, 20));
    for (int x = 30; x <= 200; x += 10) {
        // The remainder makes the line go up and down: x = 30 gives y = 50, 40 gives 20, 50 gives
        // 30. Such a stroke leaves clearly more ink than a dot.
        QTest::mouseMove(pad, QPoint(x, 20 + (x % 40)));
    }
    QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(200, 40));
    findIn<QPushButton>(capture, "signatureClearPad")->click();
    // After clearing, the pad must count as untouched again; otherwise an empty picture would be
    // stored as a signature.
    save->click();
    EXPECT_EQ(snack(), QStringLiteral("Önce imza çizin."));

    QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(20, 20));
    for (int x = 30; x <= 200; x += 10) {
        QTest::mouseMove(pad, QPoint(x, 20 + (x % 40)));
    }
    QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(200, 40));
    save->click();
    ASSERT_EQ(stack->top(), screen);
    const ServisTalebi signed_ = stored(id);
    ASSERT_TRUE(signed_.imzaPath.has_value());
    ASSERT_TRUE(signed_.imzaTs.has_value());
    // The file's name and the stored time come from the same moment, so the one can be checked
    // with the other.
    EXPECT_TRUE(signed_.imzaPath->endsWith(
        QStringLiteral("/servis_imzalar/imza_%1.png").arg(*signed_.imzaTs)));
    const QImage image(*signed_.imzaPath);
    ASSERT_FALSE(image.isNull());
    // A picture of the right name could still be blank, so dark pixels are counted. More than 20
    // of them mean that the stroke was drawn into the file.
    EXPECT_GT(PdfProbe::countPixels(image, image.rect(),
                                    [](const QColor& pixel) { return pixel.lightness() < 100; }),
              20);
    EXPECT_TRUE(findIn<QLabel>(screen, "signatureImage")->isVisible());
    findIn<QToolButton>(screen, "signatureClear")->click();
    EXPECT_EQ(stored(id).imzaPath, std::nullopt);
    // Clearing only takes the path out of the request; the picture file stays where it is.
    EXPECT_TRUE(QFile::exists(*signed_.imzaPath));
}

// Tests the dialogs alone, without a page: the wrong text must stay in its field, with the message
// beside it, and the dialog must not count as accepted.
TEST_F(ServisTalebiDetailScreenTest, AnUnreadableAmountKeepsTheDialogWithAMessage)
{
    StokMalzeme filtre(QStringLiteral("Filtre"));
    // The dialog works on a list handed to it, so the copy in memory gets the stored material's
    // id. Its price of 0 leaves the price to the field under test.
    filtre.id = material(QStringLiteral("Filtre"), 0);
    const QList<StokMalzeme> materials{filtre};
    const auto parcaOf = [&](const QString& quantity) {
        auto* dialog = new ParcaDialog(materials, ParcaDialog::Mode::office);
        dialog->findChild<QComboBox*>(QStringLiteral("partMaterial"))->setCurrentIndex(0);
        dialog->findChild<QLineEdit*>(QStringLiteral("partQuantity"))->setText(quantity);
        return dialog;
    };
    const auto parca = [&] { return parcaOf(QStringLiteral("1")); };
    // A quantity that fits, whose line at this price no longer fits whole kuruş.
    const auto bigParca = [&] { return parcaOf(QStringLiteral("1.000.000.000.000")); };
    struct Case {
        std::function<CutCornerDialog*()> make;
        const char* field;
        const char* text;
        const char* error;
        QString message;
    };
    const QString amount = QStringLiteral("Geçerli bir tutar girin");
    // Besides texts with letters in them there is "1,234.56": its comma comes before its dot,
    // which is the wrong order for a Turkish amount, so it is refused and not guessed at.
    const QList<Case> cases{
        {[] { return new TeklifDialog; }, "teklifAmount", "1.5x", "teklifAmountError", amount},
        {parca, "partQuantity", "iki", "partQuantityError",
         QStringLiteral("Geçerli bir miktar girin")},
        {parca, "partPrice", "12a", "partPriceError", amount},
        {bigParca, "partPrice", "1.000.000.000.000", "partPriceError", amount},
        {[] { return new CompletionDialog(100, false, {}); }, "completionLabour", "1,234.56",
         "completionLabourError", amount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The make function gives a dialog without a parent, so it is owned here and deleted after
        // its case.
        const std::unique_ptr<CutCornerDialog> dialog(c.make());
        auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(c.field));
        field->setText(QString::fromUtf8(c.text));
        // Called without showing the dialog, so no driver is needed and the result can be read
        // directly.
        dialog->accept();
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.text));
        auto* error = dialog->findChild<QLabel*>(QString::fromLatin1(c.error));
        ASSERT_NE(error, nullptr);
        // isVisible() would be false for a child of a dialog that was never shown. isVisibleTo
        // tells whether the label would appear together with it.
        EXPECT_TRUE(error->isVisibleTo(dialog.get()));
        EXPECT_EQ(error->text(), c.message);
    }
}

TEST_F(ServisTalebiDetailScreenTest, AnIdWithoutARequestSaysSo)
{
    // No request was stored, so this id has nothing behind it. The page is pushed by hand, as the
    // message itself is what the test waits for.
    auto* screen = new ServisTalebiDetailScreen(*state, 4242);
    push(screen);
    auto* message = findIn<QLabel>(screen, "detailMessage");
    ASSERT_TRUE(QTest::qWaitFor([&] { return message->isVisible(); }));
    EXPECT_EQ(message->text(), QStringLiteral("Servis talebi bulunamadı."));
}

}  // namespace
