// The fields whose texts travel to the office stop where the office's limits are, so that
// nothing a user can type there is refused.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "models/cash_entry.h"
#include "models/servis_talebi.h"
#include "models/task_item.h"
#include "models/text_limits.h"
#include "screens/agenda/task_editor.h"
#include "screens/cash/book_dialog.h"
#include "screens/cash/cash_entry_dialog.h"
#include "screens/persons/employee_editor.h"
#include "screens/servis/servis_gorev_detay_screen.h"
#include "screens/settings/app_state_page_fixture.h"

// Declared ahead because FieldCase names the fixture in its function type while the fixture takes
// FieldCase as its parameter. It stands outside the unnamed namespace, where the class is defined
// later.
class TypedTextLimitsTest;

namespace {

// One field to test: `open` shows the screen and returns the widget in which `field` is looked up
// by object name. `limit` counts QChars, not bytes.
struct FieldCase {
    const char* label;
    std::function<QWidget*(TypedTextLimitsTest&)> open;
    const char* field;
    int limit;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of FieldCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* out)
{
    *out << c.label << " " << c.field;
}

}  // namespace

// The helpers are public because the free functions that open the screens call them from outside
// the class.
class TypedTextLimitsTest : public AppStatePageFixture,
                            public ::testing::WithParamInterface<FieldCase> {
public:
    QWidget* page(QWidget* shown)
    {
        push(shown);
        return shown;
    }
    QWidget* dialog(QWidget* shown)
    {
        // A dialog without a parent is put under the test window, which then owns it. The flags
        // are passed along because setParent() with the parent alone would clear them and embed
        // the dialog in the window. This comes before show(), since a change of parent hides a
        // widget.
        if (!shown->parentWidget()) {
            shown->setParent(&window, shown->windowFlags());
        }
        shown->show();
        return shown;
    }
    AppState& appState() { return *state; }
    QWidget* host() { return &window; }
};

// A paste far past the limit keeps its beginning up to the limit; a key typed then adds
// nothing.
TEST_P(TypedTextLimitsTest, AFieldStopsAtItsLimit)
{
    const FieldCase& c = GetParam();
    QWidget* shown = c.open(*this);
    ASSERT_NE(shown, nullptr);
    // The paste is five characters longer than the limit. With a limit of 100 it has 105, and the
    // 100 kept are "Başı " and 95 times "ş". As "ş" takes two bytes in UTF-8, a limit counted in
    // bytes would cut too early and fail.
    const QString pasted = QStringLiteral("Başı ") + QString(c.limit, QChar(u'ş'));
    const QString kept = pasted.left(c.limit);
    if (auto* line = shown->findChild<QLineEdit*>(QString::fromLatin1(c.field))) {
        line->insert(pasted);
        EXPECT_EQ(line->text(), kept);
        QTest::keyClick(line, Qt::Key_A);
        EXPECT_EQ(line->text(), kept);
    } else if (auto* text = shown->findChild<QPlainTextEdit*>(QString::fromLatin1(c.field))) {
        text->insertPlainText(pasted);
        EXPECT_EQ(text->toPlainText(), kept);
        QTest::keyClick(text, Qt::Key_A);
        EXPECT_EQ(text->toPlainText(), kept);
    } else {
        ADD_FAILURE() << "no field " << c.field;
    }
}

// A note already longer than the limit (written before there was one) stays whole: a key adds
// nothing and takes nothing of it away.
TEST_F(TypedTextLimitsTest, ANoteAlreadyPastTheLimitKeepsItsTextAndTakesNoMore)
{
    TaskItem task(QStringLiteral("Teklif hazırla"), 0);
    task.id = 41;
    // Ten characters too many, so both a cut down to the limit and the loss of a single character
    // would show.
    task.note = QString(TextLimits::kNote + 10, QChar(u'ş'));
    auto* editor = dialog(new TaskEditor(task, {}, host()));
    auto* note = editor->findChild<QPlainTextEdit*>(QStringLiteral("taskNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->toPlainText(), task.note);
    // Both ends are tried because a limit that cuts the tail after a key would look right at the
    // end, but at the start it would push out the note's last character.
    for (const QTextCursor::MoveOperation where : {QTextCursor::Start, QTextCursor::End}) {
        note->moveCursor(where);
        QTest::keyClick(note, Qt::Key_A);
        EXPECT_EQ(note->toPlainText(), task.note);
    }
}

namespace {

// This and the other openers must show their fields empty, since the test compares the whole text
// with what it pasted.
QWidget* taskEditor(TypedTextLimitsTest& test)
{
    return test.dialog(new TaskEditor(std::nullopt, {}, test.host()));
}

QWidget* bookDialog(TypedTextLimitsTest& test)
{
    // Built without a parent, so dialog() puts it under the test window.
    return test.dialog(new BookDialog(nullptr));
}

QWidget* entryDialog(TypedTextLimitsTest& test)
{
    return test.dialog(new CashEntryDialog(CashEntry(1, 0, false, {}), true, {}, {}));
}

QWidget* personEditor(TypedTextLimitsTest& test)
{
    return test.page(new EmployeeEditor(test.appState(), std::nullopt));
}

QWidget* serviceTask(TypedTextLimitsTest& test)
{
    ServisTalebi talep(1);
    // The id is set by hand, as this request is never written to the database by the test.
    talep.id = 7;
    return test.page(
        new ServisGorevDetayScreen(talep, QStringLiteral("Kombi"), QStringLiteral("Ayşe Kaya")));
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Screens, TypedTextLimitsTest,
    ::testing::Values(FieldCase{"a task's", taskEditor, "taskTitle", TextLimits::kName},
                      FieldCase{"a task's", taskEditor, "taskNote", TextLimits::kNote},
                      FieldCase{"a cash book's", bookDialog, "bookName", TextLimits::kName},
                      FieldCase{"a cash book's", bookDialog, "bookBankName", TextLimits::kName},
                      FieldCase{"a cash book's", bookDialog, "bookIban", TextLimits::kName},
                      FieldCase{"a cash entry's", entryDialog, "entryCategory", TextLimits::kName},
                      FieldCase{"a person's", personEditor, "emailField", TextLimits::kName},
                      FieldCase{"a person's", personEditor, "bankField", TextLimits::kName},
                      FieldCase{"a person's", personEditor, "noteField", TextLimits::kNote},
                      FieldCase{"a person's", personEditor, "invoiceAddressField",
                                TextLimits::kNote},
                      FieldCase{"a service task's", serviceTask, "gorevNote", TextLimits::kNote}));
