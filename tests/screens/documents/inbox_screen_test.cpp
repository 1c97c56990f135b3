/*
 * Exercises the inbox of documents that belong to no person yet: how cards are shown, how a click
 * assigns one through the person picker, and how the trailing action trashes one. Documents and
 * persons are inserted into the database, open() loads the state and pushes the screen, and a
 * driver object created before the click answers the dialogs that follow. Failures are produced in
 * the database itself, by renaming a table, adding a trigger or deleting a record while the picker
 * is open. After such a failure the checks look at the message, and at the model and state or the
 * stored counts, to see that nothing was assigned or trashed.
 */
#include <QTest>

#include <sqlite3.h>

#include "screens/documents/inbox_screen.h"
#include "screens/documents/person_picker_probe.h"
#include "screens/settings/app_state_page_fixture.h"
#include "support/modal_driver.h"
#include "support/reshown_dialog.h"
#include "utils/friendly_error.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/floating_action_button.h"
#include "widgets/segment_person_picker.h"
#include "widgets/snack_bar.h"

// The inbox over a real AppState and database.
class InboxScreenTest : public AppStatePageFixture {
protected:
    void addDocument(const QString& title)
    {
        // No person is passed, so the document counts as unassigned and gets a card in the inbox.
        db().documents().insertDocument(
            DocumentRecord(title, QStringLiteral("/yok.pdf"), QStringLiteral("Bordro"),
                           QStringLiteral("toplu.pdf"), QStringLiteral("Ali Veli bordro"), 2));
    }
    void open()
    {
        QCoro::waitFor(state->load());
        screen = new InboxScreen(*state);
        push(screen);
    }
    QString cardTitle(int row) const
    {
        return screen->model()->index(row).data(Qt::DisplayRole).toString();
    }
    void clickCard(int row)
    {
        // visualRect() is given in the viewport's coordinates, so the click goes to the viewport
        // and not to the list widget around it.
        const QRect card = screen->list()->visualRect(screen->model()->index(row));
        QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {}, card.center());
    }

    // Set by open(); a test that opens more than once sees the latest screen here.
    InboxScreen* screen = nullptr;
};

TEST_F(InboxScreenTest, ImportWithoutPersonsShowsTheSnackBarAndNoPicker)
{
    open();
    ModalDriver driver([](QWidget* modal) { modal->close(); });
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    // The absence of a dialog cannot be waited for, so a fixed time gives a wrongly opened picker
    // the chance to appear and be recorded by the driver.
    QTest::qWait(100);
    EXPECT_TRUE(driver.seen().isEmpty());
    const SnackBar* bar = SnackBar::current(screen);
    ASSERT_NE(bar, nullptr);
    // The tab the program has: the inbox named a "Çalışanlar" tab that no sidebar shows.
    EXPECT_EQ(bar->text(), QStringLiteral("Önce \"Kişiler\" sekmesinden en az bir çalışan ekle."));
}

TEST_F(InboxScreenTest, CardsShowTitleOrFallbackAndPages)
{
    // An empty title makes the card fall back to "İsimsiz belge", while the subtitle joins the
    // page count 2 with the source file's name.
    addDocument(QString());
    open();
    ASSERT_EQ(screen->model()->rowCount(), 1);
    EXPECT_EQ(cardTitle(0), QStringLiteral("İsimsiz belge"));
    EXPECT_EQ(screen->model()->index(0).data(CardListModel::SubtitleRole).toString(),
              QStringLiteral("2 sayfa · toplu.pdf"));
}

TEST_F(InboxScreenTest, AssigningAPersonRemovesTheCardAndDismissingKeepsIt)
{
    const auto ali = db().persons().insertEmployee(
        Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
    addDocument(QStringLiteral("Bordro Ocak"));
    open();
    ASSERT_EQ(screen->model()->rowCount(), 1);
    {
        // Closing the picker stands for a user who changes their mind. The driver has to exist
        // before the click, or nothing would answer the dialog.
        ModalDriver driver([](QWidget* modal) { modal->close(); });
        clickCard(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.seen().isEmpty(); }));
    }
    // Lets pending events run first, so a card removed late would be noticed by the count below.
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->model()->rowCount(), 1);
    {
        ModalDriver driver([](QWidget* modal) {
            auto* picker = qobject_cast<SegmentPersonPicker*>(modal);
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->windowTitle(), QStringLiteral("Kime atansın?"));
            // Ali is the only person stored, so the first row of the picker is his.
            const QRect rect = picker->list()->visualRect(picker->list()->model()->index(0, 0));
            QTest::mouseClick(picker->list()->viewport(), Qt::LeftButton, {}, rect.center());
        });
        clickCard(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->model()->rowCount() == 0; }));
    }
    // The counts are keyed by an optional person id, with nullopt for documents without a person:
    // the one document has moved from that key to Ali's.
    EXPECT_EQ(state->documentCounts().value(ali.id), 1);
    EXPECT_EQ(state->documentCounts().value(std::nullopt), 0);
}

// Persons that could not be read are no firm without persons: "Ata" reads them again first,
// says why while they stay unread and opens no empty picker, and offers them once they are read.
TEST_F(InboxScreenTest, AssigningWhileThePersonsAreUnreadReadsThemAgainOrSaysWhy)
{
    db().persons().insertEmployee(Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
    // With the table renamed, reading the persons fails while the documents stay readable. A new
    // AppState is made so that no earlier successful read can stand in for the failed one.
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    state = std::make_unique<AppState>();
    open();
    // A document stored meanwhile has the documents read again, the persons not.
    addDocument(QStringLiteral("Bordro Ocak"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen->model()->rowCount() == 1; }));
    ASSERT_TRUE(state->personsUnread().has_value());
    {
        ModalDriver driver([](QWidget* modal) { modal->close(); });
        clickCard(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return SnackBar::current(screen) != nullptr; }));
        // The snack ends the press: no picker comes after it.
        EXPECT_TRUE(driver.seen().isEmpty());
        EXPECT_EQ(SnackBar::current(screen)->text(), *state->personsUnread());
    }

    // The table is back, but the test does not load the state itself: the click has to read the
    // persons again before the picker opens.
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
    QStringList offered;
    {
        ModalDriver driver([&offered](QWidget* modal) {
            auto* picker = qobject_cast<SegmentPersonPicker*>(modal);
            ASSERT_NE(picker, nullptr);
            const QAbstractItemModel* persons = picker->list()->model();
            // The names are gathered inside the driver, while the picker still exists, and
            // compared after it has closed.
            for (int row = 0; row < persons->rowCount(); ++row) {
                offered.append(persons->index(row, 0).data().toString());
            }
            modal->close();
        });
        clickCard(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.seen().isEmpty(); }));
    }
    EXPECT_EQ(offered, QStringList{QStringLiteral("Ali Veli")});
    EXPECT_FALSE(state->personsUnread().has_value());
}

TEST_F(InboxScreenTest, AnAssignmentThatCannotBeStoredSaysWhyAndShowsThePickerAgainOnThePerson)
{
    db().persons().insertEmployee(Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
    // A second person is stored and picked, so that a picker which merely starts on the first
    // entry could be told from one that remembers the choice.
    const auto ayse = db().persons().insertEmployee(
        Employee(QStringLiteral("Ayşe Kaya"), QStringLiteral("calisan")));
    addDocument(QStringLiteral("Bordro Ocak"));
    open();
    // The trigger fires only on updates of employeeId, so reading still works and just the
    // assignment fails. RAISE(ABORT) is reported by SQLite as a constraint error, hence the
    // sentence looked for below.
    db().database().execute(
        QStringLiteral("CREATE TRIGGER no_assign BEFORE UPDATE OF employeeId ON documents "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    QString reshown;
    // The first callback answers the first picker by choosing Ayşe; the second sees the picker
    // that comes back after the failure and notes who is selected in it.
    ReshownDialog driver([&ayse](QWidget* modal) { pickPerson(modal, ayse.fullName); },
                         [&reshown](QWidget* second) { reshown = pickedPerson(second); });
    clickCard(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.reshown(); }));
    EXPECT_TRUE(
        SnackBar::current(screen)->text().contains(databaseErrorSentence(SQLITE_CONSTRAINT)));
    EXPECT_EQ(reshown, ayse.fullName);
    // The card and the state's unassigned list are checked separately, as the view must not drop a
    // document that the state still holds.
    EXPECT_EQ(screen->model()->rowCount(), 1);
    EXPECT_EQ(state->unassigned().size(), 1);
}

// The person or the document deleted while the person list was open: the assignment is refused
// in Turkish and the list shows again.
TEST_F(InboxScreenTest, AnAssignmentNamingARecordDeletedMeanwhileIsRefused)
{
    const struct {
        const char* label;
        bool documentGone;
        const char* said;
    } cases[] = {
        {"personGone", false, "Kişi bulunamadı; silinmiş olabilir."},
        {"documentGone", true, "Kayıt bulunamadı; silinmiş olabilir."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears what the previous round left, so that the inbox holds exactly one card and the
        // document fetched below is the one just added.
        db().database().executeScript(
            QStringLiteral("DELETE FROM documents; DELETE FROM employees;"));
        const auto ali = db().persons().insertEmployee(
            Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
        addDocument(QStringLiteral("Bordro Ocak"));
        open();
        ASSERT_EQ(screen->model()->rowCount(), 1);
        const qint64 document = db().documents().getUnassigned().value(0).id.value();
        ReshownDialog driver(
            [&](QWidget* modal) {
                // Runs when the picker is already open, so the record disappears between offering
                // the persons and storing the choice. The name is picked afterwards from a list
                // that was filled before the deletion.
                if (c.documentGone) {
                    db().documents().deleteDocument(document);
                } else {
                    db().persons().deleteEmployee(*ali.id);
                }
                pickPerson(modal, ali.fullName);
            },
            [](QWidget*) {});
        clickCard(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return driver.reshown(); }));
        EXPECT_EQ(SnackBar::current(screen)->text(), QString::fromUtf8(c.said));
        // Neither refusal may leave a document counted for the person id, whichever of the two
        // records was deleted.
        EXPECT_EQ(db().documents().documentCounts().value(ali.id), 0);
        // Takes this round's screen off the stack before the next round's open() pushes a new one.
        stack->pop();
    }
}

TEST_F(InboxScreenTest, TrashingAsksFirst)
{
    addDocument(QStringLiteral("Fatura"));
    open();
    {
        ModalDriver driver([](QWidget* modal) { modal->close(); });
        // The signal is emitted directly, which spares the test from knowing where on the card the
        // trailing button is drawn. The first dialog is closed, which has to count as a no.
        emit screen->list()->trailingClicked(screen->model()->index(0), {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.seen().isEmpty(); }));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->model()->rowCount(), 1);
    {
        // accept() is the yes. The cast relies on the question being a QDialog and is not checked
        // at run time.
        ModalDriver driver([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
        emit screen->list()->trailingClicked(screen->model()->index(0), {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->model()->rowCount() == 0; }));
    }
    EXPECT_TRUE(state->unassigned().isEmpty());
}

TEST_F(InboxScreenTest, AFailedTrashingSaysWhyAndKeepsTheCard)
{
    addDocument(QStringLiteral("Fatura"));
    open();
    // Trashing sets a flag on the row instead of deleting it, so a trigger on updates of isDeleted
    // is enough to make it fail.
    db().database().execute(
        QStringLiteral("CREATE TRIGGER no_trash BEFORE UPDATE OF isDeleted ON documents "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    // The question is answered with yes, so the card stays because of the failed write and not
    // because the user declined.
    ModalDriver driver([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    emit screen->list()->trailingClicked(screen->model()->index(0), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return SnackBar::current(screen) != nullptr; }));
    EXPECT_TRUE(
        SnackBar::current(screen)->text().contains(databaseErrorSentence(SQLITE_CONSTRAINT)));
    EXPECT_EQ(screen->model()->rowCount(), 1);
    EXPECT_EQ(state->unassigned().size(), 1);
}
