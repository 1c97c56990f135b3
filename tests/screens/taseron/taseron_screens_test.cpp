/*
 * Stores firms and their crews, opens the firm list or one firm's page, and compares the shown
 * rows with the stored records. A firm is an employee with the supplier role and the subcontractor
 * mark, and crew members are tied to it by its id, so a firm has to be stored before its crew. The
 * list follows later database writes by itself, while the firm's page changes through its row
 * menu, its add dialog and a removal that can be undone. Dialogs need their driver set up
 * beforehand, and removals reach the database only when the fixture's timers pass the grace
 * period.
 */
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "operations/taseron_operations.h"
#include "screens/cari/cari_screen.h"
#include "screens/leave/leave_fixture.h"
#include "screens/persons/employees_screen.h"
#include "screens/shell/destination_pages.h"
#include "screens/taseron/taseron_add_dialog.h"
#include "screens/taseron/taseron_list_model.h"
#include "screens/taseron/taseron_list_screen.h"
#include "screens/taseron/taseron_quick_view.h"
#include "screens/taseron/taseron_screen.h"
#include "support/modal_driver.h"
#include "support/reshown_dialog.h"
#include "utils/friendly_error.h"
#include "widgets/empty_state.h"
#include "widgets/record_card_delegate.h"
#include "widgets/snack_bar.h"

namespace {

// The subcontractor screens over a real AppState and database on 14 May 2025.
class TaseronScreensTest : public LeaveFixture {
protected:
    // The defaults give a person who belongs in the list; tests change the mark or the role to get
    // one who does not. The stored copy is returned because it carries the id that member()
    // dereferences.
    Employee firm(const QString& name, bool marked = true,
                  const QString& role = QStringLiteral("tedarikci"))
    {
        Employee person(name, role);
        person.isSubcontractor = marked;
        return db().persons().insertEmployee(person);
    }
    // Takes over the id given by the insert, so the returned record can later be compared as a
    // whole with one read from the database.
    TaseronCalisani member(const Employee& of, const QString& name, bool papers,
                           const QString& job = {})
    {
        TaseronCalisani crew(*of.id, name, job, papers);
        crew.id = db().tasks().insertTaseronCalisani(crew);
        return crew;
    }
    // Loads the state first and then goes through DestinationPages, so the test also covers that
    // the "taseron" destination leads to this screen. It returns once the list has finished
    // loading.
    TaseronListScreen* openList()
    {
        QCoro::waitFor(state->load());
        const SidebarDestination destination{
            QStringLiteral("taseron"), QStringLiteral("Taşeron"), {}, {}};
        auto* screen = qobject_cast<TaseronListScreen*>(
            DestinationPages::buildScreen(destination, state.get()));
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // pointer, hence EXPECT here.
        EXPECT_NE(screen, nullptr);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // Waits for the first read, so callers can look at the crew right away.
    TaseronScreen* openFirm(const Employee& of)
    {
        auto* screen = new TaseronScreen(of, state.get());
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    static QStringList names(const QList<Employee>& persons)
    {
        QStringList shown;
        for (const Employee& person : persons) {
            shown.append(person.fullName);
        }
        return shown;
    }
    // Chooses an entry of the member menu of `row`, opened by its menu mark.
    void chooseInMenu(TaseronScreen* page, int row, const char* action)
    {
        // The menu mark is painted by the delegate and is no widget, so its place is computed from
        // the row's rectangle. visualRect() gives viewport coordinates, which is why the click
        // goes to the viewport and not to the list.
        auto* list = findIn<QListView>(page, "taseronCrewList");
        const QRect card = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          RecordCardDelegate::trailingRect(card).center());
        auto* menu = page->findChild<QMenu*>(QStringLiteral("taseronMemberMenu"));
        ASSERT_NE(menu, nullptr);
        auto* entry = menu->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(entry, nullptr) << action;
        // Read before triggering, because the toggle's wording depends on the state that
        // triggering changes.
        lastMenuText = entry->text();
        menu->close();
        // The spy has to be listening before the entry runs, or a quick reload could be missed.
        QSignalSpy loaded(page, &TaseronScreen::loaded);
        entry->trigger();
        // Other entries store something and make the page load again, which is waited for.
        // Removing only takes the row off the page at first, so a wait for `loaded` would run into
        // its timeout.
        if (QLatin1String(action) != QLatin1String("taseronRemoveAction")) {
            ASSERT_TRUE(loaded.wait());
        }
        // Removes the menu so that the next call finds its own one under the same object name.
        delete menu;
    }

    // Carries the entry's text out of chooseInMenu(), which has to return void because of its
    // ASSERTs.
    QString lastMenuText;
};

TEST_F(TaseronScreensTest, OnlyMarkedSuppliersAreListedWithCrewSizeAndMissingPapers)
{
    const Employee kalip = firm(QStringLiteral("Kalıp Ltd"));
    const Employee demir = firm(QStringLiteral("Demir A.Ş."));
    const Employee bos = firm(QStringLiteral("Boş Yapı"));
    // With crews of their own, none of these is a firm.
    const Employee plain = firm(QStringLiteral("Çimento Tedarik"), false);
    // Marked but not suppliers: the mark alone must not bring a customer or a worker into the
    // list.
    const Employee customer = firm(QStringLiteral("Müşteri Bey"), true, QStringLiteral("musteri"));
    const Employee worker = firm(QStringLiteral("Can Usta"), true, QStringLiteral("calisan"));
    member(kalip, QStringLiteral("Hasan"), true, QStringLiteral("Kalıpçı"));
    member(kalip, QStringLiteral("Cem"), false);
    member(kalip, QStringLiteral("Ali"), true);
    member(demir, QStringLiteral("Veli"), true);
    for (const Employee& other : {plain, customer, worker}) {
        member(other, QStringLiteral("Gizli"), false);
    }
    TaseronListScreen* screen = openList();
    EXPECT_EQ(screen->title(), QStringLiteral("Taşeron"));
    // Sorted by name at first. Of the three at Kalıp Ltd only Cem lacks papers, hence "1 evrak
    // eksik"; a complete crew and an empty one both leave the last part blank.
    EXPECT_EQ(rows(screen->proxy()),
              (QStringList{"Boş Yapı | 0 çalışan | ", "Demir A.Ş. | 1 çalışan | ",
                           "Kalıp Ltd | 3 çalışan | 1 evrak eksik"}));
    const QModelIndex kalipRow = screen->proxy()->index(2, 0);
    EXPECT_TRUE(kalipRow.data(WorkerRows::TrailingBadgeRole).toBool());
    EXPECT_EQ(kalipRow.data(WorkerRows::TrailingColorRole).value<QColor>(), WorkerRows::kRed);
    EXPECT_EQ(kalipRow.data(WorkerRows::LeadIconRole).toString(), QStringLiteral("engineering"));
    EXPECT_EQ(kalipRow.data(WorkerRows::ColorRole).value<QColor>(), QColor(0x99, 0x3C, 0x1D));

    // By crew size the firm without crew comes last.
    screen->chooseSort(TaseronListProxy::byCrew);
    EXPECT_EQ(names(screen->proxy()->shown()),
              (QStringList{"Kalıp Ltd", "Demir A.Ş.", "Boş Yapı"}));
    EXPECT_EQ(screen->exportButton(), nullptr);
    keepPicture("taseron_list.png");

    // With every paper complete, no badge.
    for (const TaseronCalisani& crew : db().tasks().getTaseronCalisanlari(*kalip.id)) {
        // The loop variable is const, so a copy is changed and written back. Only Cem's record
        // really differs afterwards.
        TaseronCalisani complete = crew;
        complete.belgelerTam = true;
        db().tasks().updateTaseronCalisani(complete);
    }
    // Nothing asks the list to reload here; it has to notice the writes itself. Row 0 is Kalıp Ltd
    // because the list is still sorted by crew size.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return screen->proxy()->index(0, 0).data(WorkerRows::TrailingRole).toString().isEmpty();
    }));
    // Makes sure the blank badge belongs to Kalıp Ltd and not to another firm that moved to the
    // top.
    EXPECT_EQ(screen->proxy()->index(0, 0).data().toString(), QStringLiteral("Kalıp Ltd"));
    // This firm only has to be in the database; its record is not needed again.
    Q_UNUSED(bos);
}

TEST_F(TaseronScreensTest, TheSidePanelListsTheCrewWithTheirPapersAndJobs)
{
    const Employee kalip = firm(QStringLiteral("Kalıp Ltd"));
    const Employee bos = firm(QStringLiteral("Boş Yapı"));
    // All three lack papers, so the summary counts 3 missing and each line's dot has to be red.
    member(kalip, QStringLiteral("Hasan"), false, QStringLiteral("Kalıpçı"));
    member(kalip, QStringLiteral("Cem"), false);
    member(kalip, QStringLiteral("Ali"), false, QStringLiteral("Demirci"));
    TaseronListScreen* screen = openList();
    screen->tapWorker(kalip);
    TaseronQuickView* panel = screen->quickView();
    EXPECT_TRUE(panel->isVisible());
    auto* summary = findIn<QLabel>(panel, "taseronQuickSummary");
    EXPECT_EQ(summary->text(), QStringLiteral("3 çalışan · 3 evrak eksik"));
    EXPECT_EQ(summary->palette().color(QPalette::WindowText), WorkerRows::kRed);
    const QuickLinesModel* lines = panel->lines();
    ASSERT_EQ(lines->rowCount(), 3);
    QStringList shown;
    for (int row = 0; row < lines->rowCount(); ++row) {
        const QModelIndex index = lines->index(row);
        EXPECT_EQ(index.data(QuickLinesModel::DotRole).value<QColor>(), WorkerRows::kRed);
        shown.append(index.data().toString() + QStringLiteral(" | ") +
                     index.data(QuickLinesModel::SubtitleRole).toString());
    }
    // In storage order, a member without a job by name alone.
    EXPECT_EQ(shown, (QStringList{"Hasan | Kalıpçı", "Cem | ", "Ali | Demirci"}));
    keepPicture("taseron_list_panel.png");

    // Tapping another firm refills the same panel, so the labels fetched earlier stay usable and
    // must now describe the new firm.
    screen->tapWorker(bos);
    EXPECT_EQ(summary->text(), QStringLiteral("0 çalışan"));
    EXPECT_TRUE(findIn<QLabel>(panel, "taseronQuickEmpty")->isVisible());
    EXPECT_EQ(findIn<QLabel>(panel, "taseronQuickEmpty")->text(),
              QStringLiteral("Henüz saha çalışanı eklenmemiş"));
    findIn<QPushButton>(panel, "taseronQuickOpen")->click();
    auto* page = qobject_cast<TaseronScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    // The button has to open the firm tapped last, not the one the panel showed first.
    EXPECT_EQ(page->firm().id, bos.id);
}

TEST_F(TaseronScreensTest, WithoutFirmsKisilereGitOpensTheDirectory)
{
    TaseronListScreen* screen = openList();
    auto* empty = findIn<EmptyState>(screen, "taseronListEmpty");
    EXPECT_TRUE(empty->isVisible());
    QStringList texts;
    // The hint is looked for among all labels of the empty state, so the test does not depend on
    // which of them holds it.
    for (const QLabel* label : empty->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "Kişiler'de bir tedarikçiyi düzenleyip \"Bu bir taşeron firması\" işaretleyerek buraya "
        "ekleyebilirsin.")));
    keepPicture("taseron_list_empty.png");
    auto* go = findIn<QPushButton>(screen, "taseronEmptyAction");
    EXPECT_EQ(go->text(), QStringLiteral("Kişiler'e git"));
    go->click();
    EXPECT_NE(qobject_cast<EmployeesScreen*>(stack->top()), nullptr);
}

TEST_F(TaseronScreensTest, TheFirmsCrewIsByNameWithPapersAndTheToggleIsStoredEachTime)
{
    const Employee kalip = firm(QStringLiteral("Kalıp Ltd"));
    member(kalip, QStringLiteral("Zeki"), true, QStringLiteral("Kalıpçı"));
    const TaseronCalisani cem = member(kalip, QStringLiteral("Cem"), false);
    TaseronScreen* page = openFirm(kalip);
    EXPECT_EQ(page->title(), QStringLiteral("Kalıp Ltd"));
    // Zeki was stored first but Cem comes first, because this page sorts by name, unlike the side
    // panel with its storage order. Cem has no job, so only the note about his papers is shown.
    EXPECT_EQ(cards(page->model()),
              (QStringList{"Cem | Evrakı eksik", "Zeki | Kalıpçı · Evrakları tam"}));
    EXPECT_EQ(findIn<QPushButton>(page, "taseronAccountButton")->text(),
              QStringLiteral("Cari Hesabı Aç"));
    keepPicture("taseron_firm.png");

    // The entry names the state it will set: it offers complete while papers are missing and
    // missing once they are complete. After each choice the stored record is read to show that the
    // toggle was written both times.
    chooseInMenu(page, 0, "taseronToggleAction");
    EXPECT_EQ(lastMenuText, QStringLiteral("Tam olarak işaretle"));
    EXPECT_TRUE(db().tasks().getTaseronCalisanlari(*kalip.id).value(0).belgelerTam);
    EXPECT_EQ(cards(page->model()).value(0), QStringLiteral("Cem | Evrakları tam"));
    chooseInMenu(page, 0, "taseronToggleAction");
    EXPECT_EQ(lastMenuText, QStringLiteral("Eksik olarak işaretle"));
    // Two toggles cancel out, so the whole record must equal the first one, which shows that no
    // other field was touched.
    EXPECT_EQ(db().tasks().getTaseronCalisanlari(*kalip.id).value(0), cem);

    findIn<QPushButton>(page, "taseronAccountButton")->click();
    auto* account = qobject_cast<CariScreen*>(stack->top());
    ASSERT_NE(account, nullptr);
}

TEST_F(TaseronScreensTest, AnAddedMemberStartsWithoutPapersAndAnEmptyNameKeepsTheDialogOpen)
{
    const Employee kalip = firm(QStringLiteral("Kalıp Ltd"));
    TaseronScreen* page = openFirm(kalip);
    EXPECT_TRUE(findIn<EmptyState>(page, "taseronCrewEmpty")->isVisible());
    keepPicture("taseron_firm_empty.png");
    QString refused;
    // One driver plays both attempts in the same dialog: saving with empty fields has to leave it
    // open with an error, then the filled-in save closes it.
    ModalDriver answer([&](QWidget* modal) {
        auto* dialog = qobject_cast<TaseronAddDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Çalışan Ekle"));
        EXPECT_EQ(
            dialog->findChild<QLineEdit*>(QStringLiteral("taseronJobField"))->placeholderText(),
            QStringLiteral("ör. Kalıpçı"));
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("taseronAddSave"));
        EXPECT_EQ(save->text(), QStringLiteral("Ekle"));
        save->click();
        refused = dialog->findChild<QLabel*>(QStringLiteral("taseronNameError"))->text();
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QLineEdit*>(QStringLiteral("taseronNameField"))
            ->setText(QStringLiteral("  Hasan Demir "));
        dialog->findChild<QLineEdit*>(QStringLiteral("taseronJobField"))
            ->setText(QStringLiteral(" Kalıpçı"));
        keepDialog(dialog, "taseron_add_dialog.png");
        save->click();
    });
    // Returns only when the dialog is done and the page has dealt with the answer, so the cards
    // can be compared without a further wait.
    QCoro::waitFor(page->showAddDialog());
    EXPECT_EQ(refused, QStringLiteral("Ad soyad girin"));
    // Outer spaces of name and job are gone, and the member starts with papers missing although
    // the dialog was never told so.
    EXPECT_EQ(cards(page->model()), QStringList{"Hasan Demir | Kalıpçı · Evrakı eksik"});
    const QList<TaseronCalisani> stored = db().tasks().getTaseronCalisanlari(*kalip.id);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_FALSE(stored.first().belgelerTam);
}

TEST_F(TaseronScreensTest, AMemberThatCannotBeStoredSaysWhyAndShowsTheDialogAgainAsTyped)
{
    const Employee kalip = firm(QStringLiteral("Kalıp Ltd"));
    TaseronScreen* page = openFirm(kalip);
    // Only inserts into this table fail, and the trigger is created after the page has been
    // opened, so the dialog's write is the first thing it meets.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON taseron_calisanlari "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    QString reopened;
    // The first callback types a name and saves, the second reads the field of the dialog that is
    // shown again. An empty field there would mean that the user's input was lost with the failed
    // write.
    ReshownDialog answer(
        [&](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("taseronNameField"))
                ->setText(QStringLiteral("Hasan Demir"));
            dialog->findChild<QPushButton*>(QStringLiteral("taseronAddSave"))->click();
        },
        [&reopened](QWidget* second) {
            reopened = second->findChild<QLineEdit*>(QStringLiteral("taseronNameField"))->text();
        });
    QCoro::waitFor(page->showAddDialog());
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    EXPECT_EQ(reopened, QStringLiteral("Hasan Demir"));
    EXPECT_TRUE(db().tasks().getTaseronCalisanlari(*kalip.id).isEmpty());
}

TEST_F(TaseronScreensTest, AnUndoneDeletionComesBackAtTheEndUntilTheNextRead)
{
    const Employee kalip = firm(QStringLiteral("Kalıp Ltd"));
    const TaseronCalisani ali = member(kalip, QStringLiteral("Ali"), true);
    member(kalip, QStringLiteral("Cem"), true);
    member(kalip, QStringLiteral("Zeki"), false);
    TaseronScreen* page = openFirm(kalip);
    chooseInMenu(page, 0, "taseronRemoveAction");
    EXPECT_EQ(snack(), QStringLiteral("Çalışan silindi"));
    // The key joins a fixed prefix and the member's id and has to match the one the page
    // registers, or the deletion would not be found as pending.
    EXPECT_TRUE(
        UndoService::isPending(QStringLiteral("taseroncalisani_") + QString::number(*ali.id)));
    EXPECT_EQ(cards(page->model()), (QStringList{"Cem | Evrakları tam", "Zeki | Evrakı eksik"}));
    SnackBar::current(stack)->actionButton()->click();
    // Undoing appends Ali instead of sorting him in, so for now he stands after Zeki.
    EXPECT_EQ(cards(page->model()),
              (QStringList{"Cem | Evrakları tam", "Zeki | Evrakı eksik", "Ali | Evrakları tam"}));
    // The grace period passes and all 3 members are still stored, so undoing stopped the deletion
    // and did not just bring the row back.
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(db().tasks().getTaseronCalisanlari(*kalip.id).size(), 3);
    // Loading again sorts by name, which returns Ali to the first row.
    QCoro::waitFor(page->load());
    EXPECT_EQ(cards(page->model()).value(0), QStringLiteral("Ali | Evrakları tam"));

    // Without "Geri Al" the member is gone for good after the grace period.
    page->remove(*ali.id);
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(db().tasks().getTaseronCalisanlari(*kalip.id).size(), 2);
}

}  // namespace
