/*
 * Runs the technician's screens as a client of the office server, which lives in the same process
 * and writes to the same database. A test therefore acts on a screen and then reads the outcome
 * straight from that database with stored(), or plays the office by writing there behind the
 * screen's back. Steps travel through the server, so their effects are waited for and not read
 * right after the click. SetUp logs in as usta, and veli is the technician whose requests that
 * login must not reach.
 */
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include <QCoroTask>

#include "models/stok_malzeme.h"
#include "screens/servis/servis_fixture.h"
#include "screens/servis/servis_gorev_detay_screen.h"
#include "screens/servis/servis_talebi_card_model.h"
#include "screens/servis/servis_talepleri_screen.h"
#include "server/orvo_server.h"
#include "services/servis_talebi_writes.h"
#include "utils/moved_on_error.h"
#include "widgets/empty_state.h"
#include "support/office_login.h"
#include "support/reshown_dialog.h"

namespace {

// The service screens of a technician's client logged in to the real office server of this
// process; the office's database is this process's database.
class ServisOfficeServerTest : public ServisFixture {
protected:
    // The login needs usta, so the base SetUp comes first. A new AppState is then made and loaded
    // after the login, in place of the one the base made before it.
    void SetUp() override
    {
        ServisFixture::SetUp();
        veli = person(QStringLiteral("Usta Veli"), QStringLiteral("calisan"));
        ASSERT_TRUE(logInToOffice(QStringLiteral("ali"), QStringLiteral("personel"), usta));
        state = std::make_unique<AppState>();
        QCoro::waitFor(state->load());
    }
    // The screens were given a reference to the state, so the stack and its pages are deleted
    // before the state, and the server stops after both. The pointer is cleared so that the base
    // TearDown does not meet a deleted widget.
    void TearDown() override
    {
        delete stack;
        stack = nullptr;
        state.reset();
        OrvoServer::instance().stop();
        ServisFixture::TearDown();
    }

    // Writes the request straight to the database, past the server. Its note gives a test
    // something to find unchanged or replaced later.
    qint64 assignedTo(qint64 technician, ServisDurumu durum = ServisDurumu::atandi)
    {
        ServisTalebi talep(ayse);
        talep.teknisyenId = technician;
        talep.durum = durum;
        talep.note = QStringLiteral("Ofis notu");
        return *db().service().insertServisTalebi(talep).id;
    }
    ServisGorevDetayScreen* openTask(qint64 id)
    {
        auto* view = new ServisGorevDetayScreen(stored(id), QStringLiteral("Kombi"),
                                                QStringLiteral("Ayşe Kaya"));
        push(view);
        return view;
    }
    // EXPECT is used because a function that returns a value cannot hold a googletest ASSERT;
    // after a timeout the caller compares an empty text and fails there too.
    QString waitForSnack()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
        return snack();
    }

    qint64 veli = 0;
};

// Starts with no request at all, where the list shows its empty state without the button for a
// first request, and then opens a second screen on a filled database.
TEST_F(ServisOfficeServerTest, ATechnicianSeesOnlyTheirRequestsAndNoOfficeActions)
{
    auto* empty = new ServisTalepleriScreen(*state);
    push(empty);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !empty->isLoading(); }));
    EXPECT_TRUE(findIn<EmptyState>(empty, "servisEmpty")->isVisible());
    EXPECT_EQ(empty->findChild<QPushButton*>(QStringLiteral("firstRequestButton")), nullptr);
    stack->closePage(empty);

    // Three requests are stored: one for usta, one for veli and one with no technician. Only the
    // first may be listed, so a row count of 1 together with its id rules out both others.
    const qint64 mine = assignedTo(usta);
    assignedTo(veli);
    request(ServisDurumu::beklemede);
    auto* screen = new ServisTalepleriScreen(*state);
    push(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    ASSERT_EQ(screen->model()->rowCount(), 1);
    EXPECT_EQ(screen->model()->index(0).data(ServisTalebiCardModel::IdRole).toLongLong(), mine);
    for (const char* name :
         {"servis-add-fab", "selectionModeButton", "distributionButton", "revenueReportButton"}) {
        EXPECT_EQ(screen->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    }

    clickRow(findIn<QListView>(screen, "servisList"), 0);
    EXPECT_NE(qobject_cast<ServisGorevDetayScreen*>(stack->top()), nullptr);
}

// The finish button is absent while the request is still "atandi". Starting work moves it to
// "devamEdiyor" and closes the view.
TEST_F(ServisOfficeServerTest, StartingWorkReachesTheOfficeAndClosesTheView)
{
    const qint64 id = assignedTo(usta);
    ServisGorevDetayScreen* view = openTask(id);
    EXPECT_EQ(view->findChild<QPushButton*>(QStringLiteral("finishFieldButton")), nullptr);
    keepPicture("servis_task_view.png");
    // A note of blanks leaves the office's note as it is.
    findIn<QPlainTextEdit>(view, "gorevNote")->setPlainText(QStringLiteral("   "));
    findIn<QPushButton>(view, "startWorkButton")->click();
    // The click returns before the server has answered, so the stored state is polled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored(id).durum == ServisDurumu::devamEdiyor; }));
    EXPECT_EQ(stored(id).note, QStringLiteral("Ofis notu"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return stack->top() != view; }));
}

// The server refuses the step because the request belongs to veli. Its sentence and status reach
// the user, and unlike a step that succeeded, the view stays open.
TEST_F(ServisOfficeServerTest, AnotherTechniciansRequestIsRefusedWithTheReason)
{
    ServisGorevDetayScreen* view = openTask(assignedTo(veli));
    findIn<QPushButton>(view, "startWorkButton")->click();
    EXPECT_EQ(waitForSnack(), QStringLiteral("Hata: Bu talep size atanmadı (403)"));
    EXPECT_EQ(stack->top(), view);
}

// The office completed the request while the technician's view was open: the part is refused
// with the sentence of a request that moved on, and the view gives way to the list read again.
TEST_F(ServisOfficeServerTest, APartAfterTheOfficeCompletedSaysTheRequestMovedOn)
{
    StokMalzeme filtre(QStringLiteral("Filtre"));
    filtre.unit = QStringLiteral("adet");
    filtre.salePrice = 120;
    db().stock().insertStokMalzeme(filtre);
    const qint64 id = assignedTo(usta, ServisDurumu::devamEdiyor);
    ServisGorevDetayScreen* view = openTask(id);
    // The office's change is made on a fresh copy after the view was opened, so the view still
    // shows "devamEdiyor" and offers to add a part.
    ServisTalebi closed = stored(id);
    closed.durum = ServisDurumu::tamamlandi;
    db().service().updateServisTalebi(closed);

    // The first function answers the dialog. The second would answer it if it were shown again,
    // which reshown() tells afterwards.
    ReshownDialog answer(
        [&](QWidget* dialog) {
            auto* material = dialog->findChild<QComboBox*>(QStringLiteral("partMaterial"));
            EXPECT_EQ(material->itemText(0), QStringLiteral("Filtre (adet)"));
            material->setCurrentIndex(0);
            auto* quantity = dialog->findChild<QLineEdit*>(QStringLiteral("partQuantity"));
            // A quantity this machine refuses keeps the dialog open, as before.
            quantity->setText(QStringLiteral("0"));
            dialog->findChild<QPushButton*>(QStringLiteral("partAdd"))->click();
            EXPECT_TRUE(dialog->isVisible());
            // The comma is the decimal mark, so this is one and a half, a quantity the dialog
            // accepts and passes on to the server.
            quantity->setText(QStringLiteral("1,5"));
            dialog->findChild<QPushButton*>(QStringLiteral("partAdd"))->click();
        },
        [](QWidget*) {});
    findIn<QPushButton>(view, "addPartButton")->click();
    EXPECT_EQ(waitForSnack(), QStringLiteral("Hata: ") + MovedOnError::kText);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stack->top() != view; }));
    // Mending the quantity could not help on a completed request, so the dialog must not come
    // back.
    EXPECT_FALSE(answer.reshown());
    EXPECT_TRUE(db().service().getServisParcaKullanimlari(id).isEmpty());
    EXPECT_EQ(stored(id).durum, ServisDurumu::tamamlandi);
}

// The picked file's name tells nothing of its type, yet the stored photo has to end in ".jpg", and
// the view counts it as sent.
TEST_F(ServisOfficeServerTest, APhotoWithoutExtensionIsSentAsJpeg)
{
    const qint64 id = assignedTo(usta);
    ServisGorevDetayScreen* view = openTask(id);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kombi_foto"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xFF\xD8\xFF\xE0 jpeg");
    file.close();
    ModalDriver answer([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        files->setDirectory(dir.path());
        files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("kombi_foto"));
        // QFileDialog keeps its own accept() protected; through the QDialog base the same virtual
        // method can be called.
        static_cast<QDialog*>(files)->accept();
    });
    findIn<QPushButton>(view, "photoGalleryButton")->click();
    EXPECT_EQ(waitForSnack(), QStringLiteral("Fotoğraf gönderildi."));
    ASSERT_EQ(stored(id).photos.size(), 1);
    EXPECT_TRUE(stored(id).photos.first().endsWith(QStringLiteral(".jpg")));
    EXPECT_EQ(findIn<QLabel>(view, "sentLine")->text(), QStringLiteral("1 fotoğraf gönderildi"));
}

// Guards against a bulk change that writes back a whole old request. Priority and technician are
// changed after the technician's step, and the state and note of that step must still be there.
TEST_F(ServisOfficeServerTest, AStateSentThroughTheServerSurvivesTheOfficesBulkChanges)
{
    const qint64 id = assignedTo(usta);
    // The office loaded the request while it was "atandi"; then the technician starts.
    QCoro::waitFor(DataRepository::instance()->updateServisTalebiDurum(
        id, ServisDurumu::devamEdiyor, QStringLiteral("Yoldayım")));
    ASSERT_EQ(stored(id).durum, ServisDurumu::devamEdiyor);
    // The return value is the number of requests changed, here the single id passed in.
    EXPECT_EQ(ServisTalebiWrites::changeOncelik({id}, ServisOnceligi::acil), 1);
    EXPECT_EQ(ServisTalebiWrites::assignTeknisyen({id}, veli), 1);
    const ServisTalebi after = stored(id);
    EXPECT_EQ(after.durum, ServisDurumu::devamEdiyor);
    EXPECT_EQ(after.note, QStringLiteral("Yoldayım"));
    EXPECT_EQ(after.oncelik, ServisOnceligi::acil);
    EXPECT_EQ(after.teknisyenId, veli);
}

}  // namespace
