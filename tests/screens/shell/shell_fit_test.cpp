// The program as a new firm meets it at 1280×720: the sticky notes beside the pages never
// cover a control, and opening a page never makes the window grow.
#include <QAbstractButton>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "models/cash_book.h"
#include "screens/cash/cash_screen.h"
#include "screens/cash/stored_cash_book.h"
#include "screens/dashboard/sticky_notes_corner.h"
#include "screens/settings/app_state_page_fixture.h"
#include "screens/shell/home_shell.h"
#include "screens/shell/mirvel_app.h"
#include "screens/shell/screen_shot.h"
#include "services/sticky_note_store.h"
#include "utils/clock.h"
#include "widgets/page_stack.h"

namespace {

constexpr QSize kWindow(1280, 720);

class ShellFitTest : public AppStatePageFixture {
protected:
    // Writes the note straight into the database, so it must run before the shell that is to show
    // it is built. The text is read as UTF-8 because the notes contain Turkish letters.
    static void addNote(const char* text)
    {
        StickyNote note(QString::fromUtf8(text), StickyNoteColor::sari, std::nullopt);
        note.createdAt = Clock::nowMs();
        DatabaseHelper::instance().tasks().insertStickyNote(note);
    }

    // Every control shown on `page` that the notes' column overlaps, by object name or text.
    static QStringList covered(QWidget* shell, QWidget* page, const QWidget* notes)
    {
        // The column and the controls have different parents, so both are mapped into the shell's
        // coordinates before they are compared.
        const QRect column(notes->mapTo(shell, QPoint(0, 0)), notes->size());
        QStringList out;
        // Adds the control's name to the list if it is covered. isVisible() stays true for a
        // control scrolled out of sight, hence the second test on its centre; a control cut off at
        // an edge but with its centre in view is still checked.
        const auto check = [&](QWidget* control, const QString& name) {
            // Only what is on screen: a control scrolled out of its page is not covered.
            if (!control->isVisible() ||
                !control->visibleRegion().contains(control->rect().center())) {
                return;
            }
            const QRect area(control->mapTo(shell, QPoint(0, 0)), control->size());
            QWidget* hit = shell->childAt(area.center());
            // childAt() gives the innermost widget, which may be a child of the control, such as a
            // label on a button. If it finds none, isAncestorOf(nullptr) is false and the control
            // counts as not reached.
            const bool reached = hit == control || control->isAncestorOf(hit);
            // Two tests, as either can miss a case: the rectangles catch a column that touches
            // only the control's edge, and the hit test catches another widget lying over its
            // centre.
            if (area.intersects(column) || !reached) {
                out.append(name);
            }
        };
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
            // Name and text together, so that a button without an object name can still be
            // recognised in the failure message.
            check(button, button->objectName() + QLatin1Char('|') + button->text());
        }
        for (QLineEdit* field : page->findChildren<QLineEdit*>()) {
            check(field, field->objectName());
        }
        return out;
    }
};

TEST_F(ShellFitTest, TheNotesNeverCoverAControlOfTheScreensAt1280x720)
{
    for (const char* text : {"Sigortayı yenile", "Nalbura 3 torba çimento", "Cuma toplantı"}) {
        addNote(text);
    }
    storedCashBook(QStringLiteral("Merkez Kasa"));
    // Loaded after the cash book is stored and before the first shell reads the state.
    QCoro::waitFor(state->load());
    for (const QSize size : {kWindow, QSize(1440, 900)}) {
        // A new window for each size, so the layout of the first does not carry over. It owns the
        // shell as its central widget and destroys it at the end of the pass.
        QMainWindow main;
        auto* shell =
            new HomeShell(ShellContext{[this] { return state->employees(); }, state.get()});
        main.setCentralWidget(shell);
        main.resize(size);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        auto* notes = shell->findChild<StickyNotesCorner*>();
        ASSERT_NE(notes, nullptr);
        // The notes may appear later than the window, and measuring them earlier would compare
        // against a column not yet on show.
        ASSERT_TRUE(QTest::qWaitFor([notes] { return notes->isVisible(); }));
        const QString suffix = QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());

        for (const char* id : {"bugun", "kasa", "satis", "belgeler", "puantaj", "kisiler"}) {
            ASSERT_TRUE(shell->bridgeNavigate(QString::fromLatin1(id))) << id;
            QTest::qWait(50);
            QWidget* page = shell->innerStack()->top();
            ASSERT_NE(page, nullptr);
            // Compared with an empty list rather than by isEmpty(), so a failure prints the names
            // of the covered controls.
            EXPECT_EQ(covered(shell, page, notes), QStringList()) << id << suffix.toStdString();
            EXPECT_EQ(main.size(), size) << id;
            saveScreenShot(&main, QStringLiteral("fit_") + QString::fromLatin1(id) + suffix);
        }
        // Folded to its strip, the notes still cover nothing.
        notes->setFolded(!notes->isFolded());
        QTest::qWait(50);
        // Checked on the page visited last, "kisiler", which is still on top.
        EXPECT_EQ(covered(shell, shell->innerStack()->top(), notes), QStringList());
        saveScreenShot(&main, QStringLiteral("fit_folded") + suffix);
    }
}

TEST_F(ShellFitTest, OpeningAnEmptyCashBookLeavesTheWindowAsItIs)
{
    const CashBook book = storedCashBook(QStringLiteral("Boş Kasa"));
    QMainWindow main;
    // start() is not called on it, so the root view stays at its spinner and the cash screens are
    // pushed above that.
    auto* app = new MirvelApp({}, nullptr, MirvelApp::Start::onRequest);
    main.setCentralWidget(app);
    main.resize(kWindow);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    auto* screen = new CashScreen(*state, book);
    app->rootStack()->push(screen);
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
    QTest::qWait(50);
    EXPECT_EQ(main.size(), kWindow);
    // The size alone could still hold while the content already asks for more than the 720 pixels
    // of height.
    EXPECT_LE(main.minimumSizeHint().height(), kWindow.height());
    saveScreenShot(&main, QStringLiteral("fit_cash_empty"));

    // With entries the page scrolls inside the window instead of stretching it.
    for (int i = 0; i < 30; ++i) {
        CashEntry entry(*book.id, 100 + i, i % 2 == 0, QStringLiteral("Kayıt %1").arg(i));
        // One hour apart, so the entry with i = 29 lies 29 hours back and the list spans more than
        // one day.
        entry.ts = Clock::nowMs() - i * 3600000LL;
        entry.category = i % 3 == 0 ? QStringLiteral("Yemek") : QStringLiteral("Nalbur");
        db().cash().insertCash(entry);
    }
    // A second screen is pushed for the same book, because the first had finished loading before
    // the entries were stored.
    auto* full = new CashScreen(*state, book);
    app->rootStack()->push(full);
    ASSERT_TRUE(QTest::qWaitFor([full] { return !full->isLoading(); }));
    QTest::qWait(50);
    EXPECT_EQ(main.size(), kWindow);
    saveScreenShot(&main, QStringLiteral("fit_cash_full"));
}

}  // namespace
