#include <QHBoxLayout>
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

class StickyNotesCornerTest : public DashboardFixture {
protected:
    // A page with the board in its column at the right, wide enough for it to start open.
    StickyNotesCorner* openBoard(int width = StickyNotesCorner::kOpenFromWidth)
    {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("notesHost"));
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QWidget(page), 1);
        auto* board = new StickyNotesCorner(page);
        row->addWidget(board);
        show(page, width);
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
    // Its own column at the right edge, the whole height.
    const QRect area = board->geometry();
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
    root->resize(window.size());
    QTest::qWait(0);
    EXPECT_FALSE(board->isFolded());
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

TEST_F(StickyNotesCornerTest, TheBoardStaysBesidePagesTheShellPushes)
{
    stored("Yanda kalır");
    auto* shell = new HomeShell(ShellContext{[this] { return state->employees(); }, state.get()});
    show(shell, 1280);
    auto* board = shell->findChild<StickyNotesCorner*>();
    ASSERT_NE(board, nullptr);
    shell->innerStack()->push(new QLabel(QStringLiteral("Ayrıntı sayfası")));
    QTest::qWait(0);
    saveScreenShot(&window, QStringLiteral("sticky_notes_beside_page"));

    ASSERT_TRUE(board->isVisible());
    const QRect page(shell->innerStack()->mapTo(shell, QPoint(0, 0)), shell->innerStack()->size());
    EXPECT_FALSE(board->geometry().intersects(page));
    const QPoint centre = board->geometry().center();
    QWidget* hit = shell->childAt(centre);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(board == hit || board->isAncestorOf(hit));
}

TEST_F(StickyNotesCornerTest, ALongColumnScrollsAndShowsTheNewestFirst)
{
    for (int i = 0; i < 12; ++i) {
        stored("Uzun bir liste için bir not daha");
    }
    stored("En yeni");
    StickyNotesCorner* board = openBoard();
    auto* scroll = board->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([scroll] { return scroll->verticalScrollBar()->maximum() > 0; }));
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
    EXPECT_EQ(board->cards().first()->note().text, QStringLiteral("En yeni"));
    EXPECT_LE(board->height(), root->height());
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

// A write that fails keeps the editor open with what the user typed and says why; the same
// press once the store is back stores it.
TEST_F(StickyNotesCornerTest, AFailedWriteKeepsTheEditorOpenWithItsText)
{
    struct Case {
        const char* button;
        bool existing;
    };
    for (const Case& c :
         {Case{"noteSave", false}, Case{"noteSave", true}, Case{"noteDelete", true}}) {
        SCOPED_TRACE(c.button + std::string(c.existing ? " existing" : " new"));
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
        const QPointer<StickyNoteEditor> editor = board->editor();
        ASSERT_NE(editor, nullptr);
        auto* text = editor->findChild<QPlainTextEdit*>(QStringLiteral("noteText"));
        text->setPlainText(QStringLiteral("Yeni metin"));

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
        EXPECT_EQ(snack->text(), databaseErrorSentence(SQLITE_ERROR));

        QTest::mouseClick(press, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor; }));
        const QList<StickyNote> notes = StickyNoteStore::load();
        if (c.button == std::string("noteDelete")) {
            EXPECT_TRUE(notes.isEmpty());
        } else {
            ASSERT_EQ(notes.size(), 1);
            EXPECT_EQ(notes[0].text, QStringLiteral("Yeni metin"));
        }
        delete root->top();
    }
}
