#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <QCoroTask>

#include "models/employee.h"
#include "operations/cash_operations.h"
#include "screens/cash/cash_books_screen.h"
#include "screens/cash/cash_screen.h"
#include "screens/cash/ledger_model.h"
#include "screens/cash/receipt_grid_model.h"
#include "screens/cash/receipt_grid_view.h"
#include "screens/cash/receipts_view.h"
#include "screens/cash/stored_cash_book.h"
#include "screens/settings/app_state_page_fixture.h"
#include "server/orvo_server.h"
#include "services/undo_service.h"
#include "support/modal_driver.h"
#include "support/office_login.h"
#include "support/url_recorder.h"
#include "utils/app_paths.h"
#include "widgets/one_write_at_a_time.h"
#include "widgets/tap_row.h"

namespace {

const QString kOfficeActor = QStringLiteral("Ofis");

// The cash screens of a client logged in to the real office server of this process. The
// office's database is this process's database, so what the office stores is read there.
class CashOfficeServerTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        window.resize(520, 900);
        stack->resize(520, 900);
        db().setActorSource([] { return kOfficeActor; });

        ASSERT_TRUE(logInToOffice(QStringLiteral("kasiyer"), QStringLiteral("patron")));
        state = std::make_unique<AppState>();
    }
    void TearDown() override
    {
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        delete stack;
        stack = nullptr;
        state.reset();
        OrvoServer::instance().stop();
        AppStatePageFixture::TearDown();
    }

    CashBook book(const QString& name) { return storedCashBook(name); }
    qint64 supplier()
    {
        return *db().persons()
                    .insertEmployee(
                        Employee(QStringLiteral("Nalbur Ali"), QStringLiteral("tedarikci")))
                    .id;
    }
    template <class Screen>
    Screen* open(Screen* screen)
    {
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    QList<CashEntry> stored(const CashBook& book) { return db().cash().getCashEntries(*book.id); }

    // Presses the button, fills the entry dialog it opens and saves it.
    // With `reopened`, the write is to fail: the dialog shown again gives its amount there and
    // is dismissed.
    static void addEntry(QPushButton* button, const QString& amount, const QString& note,
                         QString* reopened = nullptr)
    {
        std::unique_ptr<ModalDriver> again;
        ModalDriver answer([&](QWidget* dialog) {
            if (reopened) {
                again = std::make_unique<ModalDriver>([reopened](QWidget* second) {
                    *reopened =
                        second->findChild<QLineEdit*>(QStringLiteral("entryAmount"))->text();
                    static_cast<QDialog*>(second)->reject();
                });
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("entryAmount"))->setText(amount);
            dialog->findChild<QLineEdit*>(QStringLiteral("entryNote"))->setText(note);
            dialog->findChild<QPushButton*>(QStringLiteral("entrySave"))->click();
        });
        button->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answer.seen().isEmpty(); }));
        if (reopened) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !again->seen().isEmpty(); }));
        }
    }
};

TEST_F(CashOfficeServerTest, AnEntryLandsInTheOfficesDatabaseUnderTheOfficesActor)
{
    ASSERT_TRUE(DataRepository::instance()->isRemote());
    const CashBook merkez = book(QStringLiteral("Merkez"));
    CashScreen* screen = open(new CashScreen(*state, merkez));

    addEntry(findIn<QPushButton>(screen, "addExpense"), QStringLiteral("1.250,50"),
             QStringLiteral("Yakıt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored(merkez).size() == 1; }));
    const CashEntry saved = stored(merkez).first();
    EXPECT_DOUBLE_EQ(saved.amount, 1250.5);
    EXPECT_FALSE(saved.isIncome);
    EXPECT_EQ(saved.note, QStringLiteral("Yakıt"));
    const Activity logged = db().activity().getActivityLog().value(0);
    EXPECT_EQ(logged.action, QStringLiteral("Kasa gideri eklendi"));
    EXPECT_EQ(logged.actor, kOfficeActor);
    EXPECT_TRUE(logged.detail.contains(QStringLiteral("Yakıt")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->ledger()->rowCount() == 2; }));

    // With the office gone the entry is refused rather than kept here.
    OrvoServer::instance().stop();
    QString reopened;
    addEntry(findIn<QPushButton>(screen, "addIncome"), QStringLiteral("75"),
             QStringLiteral("Tahsilat"), &reopened);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_EQ(reopened, QStringLiteral("75"));
    EXPECT_EQ(stored(merkez).size(), 1);
}

// The office takes a moment to store an entry: the button pressed again meanwhile opens no
// second entry, and one row is stored.
TEST_F(CashOfficeServerTest, ASecondPressWhileTheOfficeStoresTheEntryStoresNothingMore)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    CashScreen* screen = open(new CashScreen(*state, merkez));
    auto* add = findIn<QPushButton>(screen, "addExpense");
    const auto fill = [](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("entryAmount"))->setText(QStringLiteral("90"));
        dialog->findChild<QLineEdit*>(QStringLiteral("entryNote"))
            ->setText(QStringLiteral("Yakıt"));
        dialog->findChild<QPushButton*>(QStringLiteral("entrySave"))->click();
    };
    ModalDriver first(fill);
    QTest::mouseClick(add, Qt::LeftButton);
    // The dialog opens once the office gave its choices; once saved, the entry is on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first.seen().isEmpty(); }));
    ASSERT_TRUE(OneWriteAtATime::waits(screen));
    ASSERT_TRUE(stored(merkez).isEmpty());

    {
        ModalDriver second(fill);
        QTest::mouseClick(add, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !OneWriteAtATime::waits(screen); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->ledger()->rowCount() == 2; }));
        // A read of the office after the presses: a flow the second press began would have
        // shown its dialog by the time this is answered.
        QCoro::waitFor(CashOperations::projects());
        EXPECT_TRUE(second.seen().isEmpty());
        EXPECT_EQ(stored(merkez).size(), 1);
    }

    // Once stored, the next press is a new entry.
    addEntry(add, QStringLiteral("10"), QStringLiteral("Çay"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored(merkez).size() == 2; }));
}

// The entry dialog waits for the office's projects: a press while they are read opens no
// second dialog, and one row is stored.
TEST_F(CashOfficeServerTest, ASecondPressWhileTheDialogsChoicesAreReadOpensOneDialog)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    CashScreen* screen = open(new CashScreen(*state, merkez));
    auto* add = findIn<QPushButton>(screen, "addExpense");
    // Every entry dialog that opens is filled and saved, and counted.
    int dialogs = 0;
    int looks = 0;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, &answering, [&dialogs, &looks] {
        ++looks;
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            return;
        }
        ++dialogs;
        dialog->findChild<QLineEdit*>(QStringLiteral("entryAmount"))->setText(QStringLiteral("40"));
        dialog->findChild<QLineEdit*>(QStringLiteral("entryNote"))->setText(QStringLiteral("Su"));
        dialog->findChild<QPushButton*>(QStringLiteral("entrySave"))->click();
    });
    answering.start(20);
    // Both presses land before the office answers the read.
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs > 0 && !OneWriteAtATime::waits(screen); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->ledger()->rowCount() >= 2; }));
    // A read of the office after the presses: a second dialog would be open by its answer, and
    // answered by the next looks.
    QCoro::waitFor(CashOperations::projects());
    const int looked = looks;
    ASSERT_TRUE(QTest::qWaitFor([&] { return looks > looked + 1; }));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(stored(merkez).size(), 1);
}

TEST_F(CashOfficeServerTest, AClientHasNoTransferAndNoPersonField)
{
    book(QStringLiteral("Merkez"));
    const CashBook banka = book(QStringLiteral("Banka"));
    supplier();
    QCoro::waitFor(state->load());
    ASSERT_EQ(state->employees().size(), 1);

    CashBooksScreen* books = open(new CashBooksScreen(*state));
    EXPECT_FALSE(findIn<QPushButton>(books, "transferButton")->isVisible());
    // The rules are this machine's while the books are the office's: no way to them here.
    EXPECT_FALSE(findIn<QPushButton>(books, "recurringButton")->isVisible());

    CashScreen* screen = open(new CashScreen(*state, banka));
    bool hadPerson = true;
    ModalDriver answer([&](QWidget* dialog) {
        hadPerson = dialog->findChild<QComboBox*>(QStringLiteral("entryPerson")) != nullptr;
        static_cast<QDialog*>(dialog)->reject();
    });
    findIn<QPushButton>(screen, "addExpense")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answer.seen().isEmpty(); }));
    EXPECT_FALSE(hadPerson);
}

TEST_F(CashOfficeServerTest, AnEditLeavesALocalMovementOfThatEntryIdAlone)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    const qint64 person = supplier();
    const qint64 entryId =
        db().cash().insertCash(CashEntry(*merkez.id, 300, false, QStringLiteral("Malzeme")));
    // A supplier's expense read here would be booked as a payment; this one is a debt.
    CariHareket local(person, CariHareketTuru::borc, 300, QStringLiteral("Yerel"));
    local.cashEntryId = entryId;
    const qint64 localId = db().cari().insertCariHareket(local);
    QCoro::waitFor(state->load());
    CashScreen* screen = open(new CashScreen(*state, merkez));

    ModalDriver answer([&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("entryAmount"))->setText("350");
        dialog->findChild<QPushButton*>(QStringLiteral("entrySave"))->click();
    });
    emit screen->findChild<QListView*>(QStringLiteral("ledgerList"))
        ->doubleClicked(screen->ledger()->index(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored(merkez).value(0).amount == 350; }));
    EXPECT_EQ(stored(merkez).first().id, entryId);

    // The office keeps its own movement's amount in step (same file here); only an edit read
    // on this side would also turn the kind into a payment.
    const std::optional<CariHareket> after = db().cari().getCariHareketByCashEntryId(entryId);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->id, localId);
    EXPECT_EQ(after->tur, CariHareketTuru::borc);
    EXPECT_EQ(after->employeeId, person);
}

// The office's receipts are only looked at: no adding, only "Aç", and each picture is fetched
// once into this machine's download cache.
TEST_F(CashOfficeServerTest, AClientLooksAtTheOfficesReceiptsAndFetchesEachPictureOnce)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    const CashBook bos = book(QStringLiteral("Boş"));
    const QString folder = QDir(AppPaths::programDir()).filePath(QStringLiteral("receipts"));
    QDir().mkpath(folder);
    const QString office = QDir(folder).filePath(QStringLiteral("fis_1.png"));
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(office));
    Receipt receipt(*merkez.id, office);
    receipt.note = QStringLiteral("Nalbur");
    receipt.id = db().cash().insertReceipt(receipt);

    const auto openReceipts = [&](const CashBook& which) {
        auto* screen = open(new CashScreen(*state, which));
        screen->findChild<QTabWidget*>(QStringLiteral("cashTabs"))->setCurrentIndex(1);
        ReceiptsView* view = screen->receipts();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isLoading(); }));
        return view;
    };

    ReceiptsView* empty = openReceipts(bos);
    EXPECT_EQ(empty->findChild<QWidget*>(QStringLiteral("addReceiptFab")), nullptr);
    bool told = false;
    for (const QLabel* label : empty->findChildren<QLabel*>()) {
        told = told || label->text() == QStringLiteral(
                                            "Bu bilgisayardan yeni fiş eklenemez — "
                                            "fişler sahadaki bilgisayardan kamerayla "
                                            "çekiliyor.");
    }
    EXPECT_TRUE(told);
    stack->pop();

    ReceiptsView* view = openReceipts(merkez);
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("addReceiptFab")), nullptr);
    ASSERT_EQ(view->model()->rowCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return view->model()->pictureState(*receipt.id) == ReceiptGridModel::PictureState::shown;
    }));
    QStringList offered;
    ModalDriver sheet([&](QWidget* dialog) {
        for (const TapRow* row : dialog->findChildren<TapRow*>()) {
            offered.append(row->objectName());
        }
        static_cast<QDialog*>(dialog)->reject();
    });
    ReceiptGridView* grid = view->grid();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return grid->visualRect(grid->model()->index(0, 0)).width() > 100; }));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->menuRect(0).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.seen().isEmpty(); }));
    EXPECT_EQ(offered, QStringList{QStringLiteral("receiptOpen")});
    stack->pop();

    // The office's file gone: the copy fetched before is what the next screen shows.
    ASSERT_TRUE(QFile::remove(office));
    ReceiptsView* again = openReceipts(merkez);
    ASSERT_TRUE(QTest::qWaitFor([&] { return again->model()->withoutPicture().isEmpty(); }));
    EXPECT_EQ(again->model()->pictureState(*receipt.id), ReceiptGridModel::PictureState::shown);
}

// A picture the office cannot give says so when "Aç" asks for it, instead of nothing happening.
TEST_F(CashOfficeServerTest, AReceiptWhosePictureTheOfficeCannotGiveSaysSoWhenOpened)
{
    const CashBook merkez = book(QStringLiteral("Merkez"));
    const QString folder = QDir(AppPaths::programDir()).filePath(QStringLiteral("receipts"));
    QDir().mkpath(folder);
    Receipt receipt(*merkez.id, QDir(folder).filePath(QStringLiteral("kayip.png")));
    receipt.note = QStringLiteral("Kayıp");
    receipt.id = db().cash().insertReceipt(receipt);

    auto* screen = open(new CashScreen(*state, merkez));
    screen->findChild<QTabWidget*>(QStringLiteral("cashTabs"))->setCurrentIndex(1);
    ReceiptsView* view = screen->receipts();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isLoading(); }));
    ASSERT_EQ(view->model()->rowCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->withoutPicture().isEmpty(); }));
    ReceiptGridView* grid = view->grid();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return grid->visualRect(grid->model()->index(0, 0)).width() > 100; }));

    UrlRecorder urls;
    ModalDriver sheet([](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<TapRow*>(QStringLiteral("receiptOpen")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->menuRect(0).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.seen().isEmpty(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_TRUE(snack().contains(QStringLiteral("Fotoğraf sunucudan indirilemedi")))
        << snack().toStdString();
    EXPECT_TRUE(urls.urls().isEmpty());
}

}  // namespace
