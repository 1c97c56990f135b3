#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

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

class StickyNotesCornerTest : public DashboardFixture {
protected:
    // A page with the board in its corner.
    StickyNotesCorner* openBoard()
    {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("notesHost"));
        auto* board = new StickyNotesCorner(page);
        show(page, 640);
        return board;
    }
    static StickyNote stored(const char* text, std::optional<qint64> reminderAt = {})
    {
        StickyNote note(QString::fromUtf8(text), StickyNoteColor::pembe, reminderAt);
        note.createdAt = Clock::nowMs();
        return DatabaseHelper::instance().tasks().insertStickyNote(note);
    }
};

TEST_F(StickyNotesCornerTest, NoNotesDrawNothing)
{
    StickyNotesCorner* board = openBoard();
    EXPECT_FALSE(board->isLoading());
    EXPECT_FALSE(board->isVisible());
}

TEST_F(StickyNotesCornerTest, RequestAddOpensANewNoteThatSavesIntoTheCorner)
{
    StickyNotesCorner* board = openBoard();
    StickyNoteRequests::requestAdd();
    StickyNoteEditor* editor = board->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Yeni Not"));
    EXPECT_EQ(editor->findChild<QPushButton*>(QStringLiteral("noteDelete")), nullptr);

    QTest::keyClicks(editor->findChild<QPlainTextEdit*>(QStringLiteral("noteText")),
                     QStringLiteral("Sigorta yenile"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("noteColor2")),
                      Qt::LeftButton);
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("noteSave")), Qt::LeftButton);

    const QList<StickyNote> notes = StickyNoteStore::load();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].text, QStringLiteral("Sigorta yenile"));
    EXPECT_EQ(notes[0].color, StickyNoteColor::mavi);
    ASSERT_EQ(board->cards().size(), 1);
    EXPECT_TRUE(board->isVisible());
    // Bottom right, 16 pixels in.
    const QRect area = board->geometry();
    EXPECT_EQ(area.right(), root->width() - 1 - StickyNotesCorner::kMargin);
    EXPECT_EQ(area.bottom(), root->height() - 1 - StickyNotesCorner::kMargin);
}

TEST_F(StickyNotesCornerTest, TappingADueNoteAcknowledgesItEvenWhenTheEditorIsCancelled)
{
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
    EXPECT_TRUE(StickyNoteStore::load().isEmpty());
    EXPECT_FALSE(board->isVisible());
}

TEST_F(StickyNotesCornerTest, TheBoardStaysAbovePagesTheShellPushes)
{
    stored("Üstte kalır");
    auto* shell = new HomeShell(ShellContext{[this] { return state->employees(); }, state.get()});
    show(shell, 1000);
    auto* board = shell->findChild<StickyNotesCorner*>();
    ASSERT_NE(board, nullptr);
    shell->innerStack()->push(new QLabel(QStringLiteral("Ayrıntı sayfası")));
    QTest::qWait(0);
    saveScreenShot(&window, QStringLiteral("sticky_notes_over_page"));

    const QPoint centre = board->geometry().center();
    QWidget* hit = shell->childAt(centre);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(board == hit || board->isAncestorOf(hit));
    // Outside its column the page gets the clicks.
    EXPECT_FALSE(board->geometry().contains(QPoint(10, 10)));
}

TEST_F(StickyNotesCornerTest, ALongColumnScrollsAndShowsItsBottomEndFirst)
{
    for (int i = 0; i < 12; ++i) {
        stored("Uzun bir liste için bir not daha");
    }
    StickyNotesCorner* board = openBoard();
    EXPECT_EQ(board->height(), StickyNotesCorner::kMaxHeight);
    auto* scroll = board->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([scroll] {
        return scroll->verticalScrollBar()->maximum() > 0 &&
               scroll->verticalScrollBar()->value() == scroll->verticalScrollBar()->maximum();
    }));
}

TEST_F(StickyNotesCornerTest, AReminderThatPassesWhileShownStartsToPulseAtTheNextRedraw)
{
    FakeClock clock(Clock::nowMs());
    FakeTimerSource& time = FakeTimerSource::install(&clock);
    stored("Toplantı", clock.now() + 10000);
    StickyNotesCorner* board = openBoard();
    ASSERT_EQ(board->cards().size(), 1);
    EXPECT_FALSE(board->cards()[0]->isPulsing());

    time.advance(StickyNotesCorner::kRedrawMs);

    EXPECT_TRUE(board->cards()[0]->isPulsing());
}
