/*
 * Follows the sticky note board on a page: hidden while empty, folded to a count on a narrow host,
 * changed through its editor, and pulsing once a reminder is due. stored() writes notes straight
 * to the database and openBoard() then shows a board that reads them, so notes are stored first;
 * later changes reach the board through the editor or reload(). What the editor did is checked
 * with StickyNoteStore::load(), which tells what was kept and not just what the widgets show. The
 * last tests count paint events and face draws, so that needless drawing shows up as a failure.
 */
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QRegion>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "screens/dashboard/dashboard_fixture.h"
#include "screens/dashboard/sticky_note_card.h"
#include "screens/dashboard/sticky_note_editor.h"
#include "screens/dashboard/sticky_notes_corner.h"
#include "screens/shell/home_shell.h"
#include "screens/shell/screen_shot.h"
#include "services/sticky_note_requests.h"
#include "services/sticky_note_store.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "utils/friendly_error.h"
#include "widgets/snack_bar.h"

#include <sqlite3.h>

#include <functional>

class StickyNotesCornerTest : public DashboardFixture {
protected:
    // A page with the board in its column at the right, wide enough for it to start open.
    StickyNotesCorner* openBoard(int width = StickyNotesCorner::kOpenFromWidth)
    {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("notesHost"));
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        // The empty widget has stretch 1 and takes the spare width, which pushes the board to the
        // right edge at the width it asks for.
        row->addWidget(new QWidget(page), 1);
        auto* board = new StickyNotesCorner(page);
        row->addWidget(board);
        show(page, width);
        return board;
    }
    // Inserts behind the board's back: a board that is already open does not hear of it from here,
    // so the tests call this before openBoard().
    static StickyNote stored(const char* text, std::optional<qint64> reminderAt = {})
    {
        StickyNote note(QString::fromUtf8(text), StickyNoteColor::pembe, reminderAt);
        // The creation time is filled in by hand because the insert is made directly and not
        // through the editor.
        note.createdAt = Clock::nowMs();
        return DatabaseHelper::instance().tasks().insertStickyNote(note);
    }
};

TEST_F(StickyNotesCornerTest, NoNotesDrawNothing)
{
    StickyNotesCorner* board = openBoard();
    // Loading has already ended, so the board is hidden because there are no notes and not because
    // it is still waiting for them.
    EXPECT_FALSE(board->isLoading());
    EXPECT_FALSE(board->isVisible());
}

TEST_F(StickyNotesCornerTest, RequestAddOpensANewNoteThatSavesIntoTheCorner)
{
    StickyNotesCorner* board = openBoard();
    // The request names no board; it reaches the one that is open, which therefore has to be built
    // first.
    StickyNoteRequests::requestAdd();
    StickyNoteEditor* editor = board->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Yeni Not"));
    // A note that has never been stored cannot be deleted, so its editor has no such button.
    EXPECT_EQ(editor->findChild<QPushButton*>(QStringLiteral("noteDelete")), nullptr);

    QTest::keyClicks(editor->findChild<QPlainTextEdit*>(QStringLiteral("noteText")),
                     QStringLiteral("Sigorta yenile"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("noteColor2")),
                      Qt::LeftButton);
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("noteSave")), Qt::LeftButton);

    // Read from the store and not from the board, so the save has to have reached the database.
    const QList<StickyNote> notes = StickyNoteStore::load();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].text, QStringLiteral("Sigorta yenile"));
    EXPECT_EQ(notes[0].color, StickyNoteColor::mavi);
    ASSERT_EQ(board->cards().size(), 1);
    EXPECT_TRUE(board->isVisible());
    // Its own column at the right edge, the whole height.
    const QRect area = board->geometry();
    // QRect::right() is left + width - 1, so in a host 900 pixels wide a board that touches the
    // edge ends at 899.
    EXPECT_EQ(area.right(), root->width() - 1);
    EXPECT_EQ(area.height(), root->height());
}

TEST_F(StickyNotesCornerTest, TheColumnFoldsToItsCountAndOpensAgain)
{
    stored("Bir");
    stored("İki");
    StickyNotesCorner* board = openBoard(800);
    // A narrow host starts with the column folded to its toggle.
    EXPECT_TRUE(board->isFolded());
    // Folded, the toggle shows the bare number; opened, it shows the number within a caption.
    auto* toggle = board->findChild<QToolButton*>(QStringLiteral("stickyNotesToggle"));
    EXPECT_EQ(toggle->text(), QStringLiteral("2"));
    EXPECT_FALSE(board->cards()[0]->isVisible());
    const int folded = board->width();

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(board->isFolded());
    EXPECT_EQ(toggle->text(), QStringLiteral("Notlar (2)  ›"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->cards()[0]->isVisible(); }));
    EXPECT_GT(board->width(), folded);
    // The user's choice outlives a resize of the host.
    window.resize(700, 800);
    // The page stack is resized by hand along with the window, and qWait(0) lets the layout
    // follow. At 700 pixels the host is narrower than the 800 that started folded, so the board
    // would close again if the width rule were applied over the user's choice.
    root->resize(window.size());
    QTest::qWait(0);
    EXPECT_FALSE(board->isFolded());
}

TEST_F(StickyNotesCornerTest, TappingADueNoteAcknowledgesItEvenWhenTheEditorIsCancelled)
{
    // The reminder lies one minute in the past, so the card pulses as soon as it is shown.
    stored("Geçmiş hatırlatma", Clock::nowMs() - 60000);
    StickyNotesCorner* board = openBoard();
    ASSERT_EQ(board->cards().size(), 1);
    EXPECT_TRUE(board->cards()[0]->isPulsing());

    QTest::mouseClick(board->cards()[0], Qt::LeftButton);
    StickyNoteEditor* editor = board->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Notu Düzenle"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("noteCancel")),
                      Qt::LeftButton);

    // The tap itself stores the acknowledgement. Reading it from the store after Cancel shows that
    // it does not depend on saving the note.
    EXPECT_TRUE(StickyNoteStore::load()[0].reminderAcknowledged);
    ASSERT_EQ(board->cards().size(), 1);
    EXPECT_FALSE(board->cards()[0]->isPulsing());
}

TEST_F(StickyNotesCornerTest, DeletingFromTheEditorRemovesTheNote)
{
    stored("Silinecek");
    StickyNotesCorner* board = openBoard();
    QTest::mouseClick(board->cards()[0], Qt::LeftButton);
    QTest::mouseClick(board->editor()->findChild<QPushButton*>(QStringLiteral("noteDelete")),
                      Qt::LeftButton);
    // With its last note gone the board hides again, just as it does when it opens without notes.
    EXPECT_TRUE(StickyNoteStore::load().isEmpty());
    EXPECT_FALSE(board->isVisible());
}

TEST_F(StickyNotesCornerTest, TheBoardStaysBesidePagesTheShellPushes)
{
    stored("Yanda kalır");
    auto* shell = new HomeShell(ShellContext{[this] { return state->employees(); }, state.get()});
    show(shell, 1280);
    // The shell makes its own board, so it is searched for by type and openBoard() is not used.
    auto* board = shell->findChild<StickyNotesCorner*>();
    ASSERT_NE(board, nullptr);
    // Pushed on the inner stack, which shares the shell with the board; a page pushed on the root
    // stack would lie over the whole shell.
    shell->innerStack()->push(new QLabel(QStringLiteral("Ayrıntı sayfası")));
    QTest::qWait(0);
    saveScreenShot(&window, QStringLiteral("sticky_notes_beside_page"));

    ASSERT_TRUE(board->isVisible());
    // The stack's rectangle is mapped into the shell's coordinates, so that it can be compared
    // with the place of the board.
    const QRect page(shell->innerStack()->mapTo(shell, QPoint(0, 0)), shell->innerStack()->size());
    EXPECT_FALSE(board->geometry().intersects(page));
    const QPoint centre = board->geometry().center();
    // childAt() gives the topmost visible widget at that point. It may be the board or something
    // inside it, so both are accepted; a page lying over the board would be found instead and fail
    // the check.
    QWidget* hit = shell->childAt(centre);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(board == hit || board->isAncestorOf(hit));
}

TEST_F(StickyNotesCornerTest, ALongColumnScrollsAndShowsTheNewestFirst)
{
    for (int i = 0; i < 12; ++i) {
        stored("Uzun bir liste için bir not daha");
    }
    // Stored after the twelve others, so it has to come first in the column.
    stored("En yeni");
    StickyNotesCorner* board = openBoard();
    auto* scroll = board->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // A maximum above zero means that the cards are taller than the visible part. The value 0
    // below is the top, where the newest note stands.
    ASSERT_TRUE(QTest::qWaitFor([scroll] { return scroll->verticalScrollBar()->maximum() > 0; }));
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
    EXPECT_EQ(board->cards().first()->note().text, QStringLiteral("En yeni"));
    EXPECT_LE(board->height(), root->height());
}

TEST_F(StickyNotesCornerTest, AReminderThatPassesWhileShownStartsToPulseAtTheNextRedraw)
{
    // Clock and timer source are replaced before the board is built, so that its redraw timer runs
    // on the fake time and no real waiting is needed.
    FakeClock clock(Clock::nowMs());
    FakeTimerSource& time = FakeTimerSource::install(&clock);
    stored("Toplantı", clock.now() + 10000);
    StickyNotesCorner* board = openBoard();
    ASSERT_EQ(board->cards().size(), 1);
    EXPECT_FALSE(board->cards()[0]->isPulsing());

    // One redraw step has to carry the clock past the reminder, which is ten seconds ahead; with
    // kRedrawMs below 10000 the card would rightly still be calm.
    time.advance(StickyNotesCorner::kRedrawMs);

    EXPECT_TRUE(board->cards()[0]->isPulsing());
}

// A write that fails keeps the editor open with what the user typed and says why; the same
// press once the store is back stores it.
TEST_F(StickyNotesCornerTest, AFailedWriteKeepsTheEditorOpenWithItsText)
{
    struct Case {
        const char* button;
        bool existing;
    };
    // Deleting is tried with an existing note alone, as the editor of a new note has no delete
    // button.
    for (const Case& c :
         {Case{"noteSave", false}, Case{"noteSave", true}, Case{"noteDelete", true}}) {
        SCOPED_TRACE(c.button + std::string(c.existing ? " existing" : " new"));
        // The three rounds share one database, so the note left by the round before is removed
        // first.
        DatabaseHelper::instance().database().execute(QStringLiteral("DELETE FROM sticky_notes"));
        if (c.existing) {
            stored("Eski metin");
        }
        StickyNotesCorner* board = openBoard();
        if (c.existing) {
            QTest::mouseClick(board->cards()[0], Qt::LeftButton);
        } else {
            StickyNoteRequests::requestAdd();
        }
        // A QPointer turns null when its editor is destroyed, which lets the end of the round see
        // that the editor has closed.
        const QPointer<StickyNoteEditor> editor = board->editor();
        ASSERT_NE(editor, nullptr);
        auto* text = editor->findChild<QPlainTextEdit*>(QStringLiteral("noteText"));
        text->setPlainText(QStringLiteral("Yeni metin"));

        // With the table renamed, the write fails on a missing table. It gets its name back right
        // after the press, rows intact, so the second press meets a working store.
        DatabaseHelper::instance().database().execute(
            QStringLiteral("ALTER TABLE sticky_notes RENAME TO sticky_gone"));
        auto* press = editor->findChild<QPushButton*>(QString::fromLatin1(c.button));
        QTest::mouseClick(press, Qt::LeftButton);
        DatabaseHelper::instance().database().execute(
            QStringLiteral("ALTER TABLE sticky_gone RENAME TO sticky_notes"));

        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(text->toPlainText(), QStringLiteral("Yeni metin"));
        SnackBar* snack = SnackBar::current(editor);
        ASSERT_NE(snack, nullptr);
        // SQLITE_ERROR is the general code SQLite gives for a statement that names an unknown
        // table.
        EXPECT_EQ(snack->text(), databaseErrorSentence(SQLITE_ERROR));

        QTest::mouseClick(press, Qt::LeftButton);
        // Waits, because a closed editor may be destroyed only after control returns to the event
        // loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor; }));
        const QList<StickyNote> notes = StickyNoteStore::load();
        // The std::string makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        if (c.button == std::string("noteDelete")) {
            EXPECT_TRUE(notes.isEmpty());
        } else {
            ASSERT_EQ(notes.size(), 1);
            EXPECT_EQ(notes[0].text, QStringLiteral("Yeni metin"));
        }
        // Takes this round's page away, board included, so the next openBoard() starts without it.
        delete root->top();
    }
}

namespace {

// The regions a widget was asked to paint.
class PaintWatch : public QObject {
public:
    // Qt drops an event filter when the filter object is destroyed, so the watch may end before
    // the watched widget does.
    explicit PaintWatch(QWidget* watched) { watched->installEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            regions.append(static_cast<QPaintEvent*>(event)->region());
        }
        // False passes the event on, so the widget still paints as usual while it is being
        // watched.
        return false;
    }
};

}  // namespace

// Switching pages repaints the column: a card that has not changed is shown from its picture,
// not drawn again, also after the board reloads its notes.
TEST_F(StickyNotesCornerTest, ACardUnchangedIsShownFromItsPictureNotDrawnAgain)
{
    stored("Çizilen bir kez");
    // The reminder is an hour away, so this card does not pulse and adds no repaints of its own.
    stored("Yanındaki not", Clock::nowMs() + 3600000);
    StickyNotesCorner* board = openBoard();
    ASSERT_EQ(board->cards().size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->cards()[1]->isVisible(); }));
    const auto repaintAll = [board] {
        for (StickyNoteCard* card : board->cards()) {
            // repaint() paints at once, whereas update() may merge several requests into one
            // event. That is why three passes give exactly three regions below.
            card->repaint();
        }
    };
    repaintAll();
    // The counter is shared by the cards, so it is read after both have been drawn once and later
    // values are compared with this one.
    const int drawn = StickyNoteCard::faceDraws();
    const PaintWatch paints(board->cards()[0]);

    for (int pass = 0; pass < 3; ++pass) {
        repaintAll();
    }
    EXPECT_EQ(paints.regions.size(), 3);
    board->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->cards()[1]->isVisible(); }));
    repaintAll();
    EXPECT_EQ(StickyNoteCard::faceDraws(), drawn);

    // A changed note is drawn anew.
    StickyNote changed = board->cards()[0]->note();
    changed.text = QStringLiteral("Değişen metin");
    // One of the two notes changes, so the counter may rise by one: the other card must still come
    // from its picture.
    DatabaseHelper::instance().tasks().updateStickyNote(changed);
    board->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->cards()[0]->isVisible(); }));
    repaintAll();
    EXPECT_EQ(StickyNoteCard::faceDraws(), drawn + 1);
}

// A due note pulses for ever: each step repaints its border ring alone, a few times a second,
// and the steps rest while nobody can see them.
TEST_F(StickyNotesCornerTest, ThePulseRepaintsOnlyTheBorderAndRestsWhileUnseen)
{
    // Each case is one way for the window to drop out of sight or lose the focus; the checks
    // around it are the same.
    struct Case {
        const char* name;
        std::function<void(QWidget& window, QWidget& other)> leave;
    };
    const Case cases[] = {
        {"hidden", [](QWidget& window, QWidget&) { window.hide(); }},
        {"minimised", [](QWidget& window, QWidget&) { window.showMinimized(); }},
        {"inactive",
         [](QWidget&, QWidget& other) {
             other.show();
             other.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
         }},
    };
    stored("Süresi geldi", Clock::nowMs() - 60000);
    StickyNotesCorner* board = openBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the round before did to the window, so that each case starts from a visible,
        // active one.
        window.showNormal();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // value(0) gives null for an empty list, which the next line can report, where an index
        // would be out of range.
        StickyNoteCard* card = board->cards().value(0);
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([card] { return card->isAnimating(); }));
        // Lets the repaints that come with showing and activating the window pass before the watch
        // begins.
        QTest::qWait(50);

        PaintWatch paints(card);
        QTest::qWait(1000);
        // The lower bound proves that the pulse runs at all, since the checks on the regions would
        // pass with an empty list. As for the upper one, a step of 200 ms would allow 1000 / 200 +
        // 2 = 7 paints.
        ASSERT_GE(paints.regions.size(), 3);
        // Far from the screen's sixty frames a second.
        EXPECT_LE(paints.regions.size(), 1000 / StickyNoteCard::kPulseStepMs + 2);
        const QPoint middle = card->rect().center();
        for (const QRegion& region : paints.regions) {
            // Taking the ring away from the region must leave nothing. The middle is checked as
            // well, in case the ring itself ever grew to cover the face.
            EXPECT_TRUE((region - card->borderRing()).isEmpty());
            EXPECT_FALSE(region.contains(middle));
        }

        QWidget other;
        other.resize(200, 100);
        c.leave(window, other);
        ASSERT_TRUE(QTest::qWaitFor([card] { return !card->isAnimating(); }));
        // The note remains due while unseen: isPulsing() holds the state, isAnimating() tells
        // whether the steps are running.
        EXPECT_TRUE(card->isPulsing());
        // Forgets the paints seen so far, including those caused by leaving, before the quiet time
        // is measured.
        paints.regions.clear();
        QTest::qWait(300);
        EXPECT_TRUE(paints.regions.isEmpty());
    }
    window.showNormal();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The steps have to start again by themselves once the window is back, after the last case
    // too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return board->cards()[0]->isAnimating(); }));
}
