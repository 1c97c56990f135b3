#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <QCoroTimer>

#include "support/ui_test_environment.h"
#include "utils/app_error.h"
#include "widgets/one_write_at_a_time.h"
#include "widgets/snack_bar.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

// Writes held until the test lets them go, as a slow office answers.
struct Gate {
    bool open = false;
    std::exception_ptr failure;
    int started = 0;
    int ended = 0;
    int reloads = 0;
};

// Counted as started at once, as an operation sends its request when it is made.
QCoro::Task<int> heldWrite(Gate* gate)
{
    ++gate->started;
    while (!gate->open) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    }
    if (gate->failure) {
        std::rethrow_exception(gate->failure);
    }
    co_return 7;
}

QCoro::Task<> reloadOf(Gate* gate)
{
    ++gate->reloads;
    co_return;
}

template <typename T>
QCoro::Task<> ignoring(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// One way a screen starts a write on its page.
struct Entry {
    const char* label;
    std::function<QCoro::Task<>(QWidget*, Gate*)> start;
};

const Entry kEntries[] = {
    {"writeThenReload",
     [](QWidget* page, Gate* gate) {
         return writeThenReload(page, heldWrite(gate), [gate] { return reloadOf(gate); });
     }},
    {"awaitWrite",
     [](QWidget* page, Gate* gate) { return ignoring(awaitWrite(page, heldWrite(gate))); }},
    {"awaitDone",
     [](QWidget* page, Gate* gate) { return ignoring(awaitDone(page, heldWrite(gate))); }},
    {"awaitStored",
     [](QWidget* page, Gate* gate) { return ignoring(awaitStored(page, heldWrite(gate))); }},
    {"writeFromDialog",
     [](QWidget* page, Gate* gate) {
         auto* dialog = new QDialog(page);
         return ignoring(writeFromDialog<int, int>(
             page, dialog, [] { return std::optional<int>(1); },
             [gate](int) { return heldWrite(gate); }));
     }},
};

QCoro::Task<> runCounted(Entry entry, QWidget* page, Gate* gate)
{
    co_await entry.start(page, gate);
    ++gate->ended;
}

// A page in its window with a button, a shortcut and a text field; the button and the shortcut
// start the write. Every dialog the page opens is accepted.
struct Page {
    Page(const Entry& entry, Gate* gate)
    {
        window.resize(480, 320);
        page->resize(480, 320);
        button->setObjectName(QStringLiteral("start"));
        button->move(10, 10);
        field->move(10, 60);
        const auto start = [entry, gate, this] { runCounted(entry, page, gate); };
        QObject::connect(button, &QPushButton::clicked, page, start);
        QObject::connect(shortcut, &QShortcut::activated, page, start);
        QObject::connect(&answering, &QTimer::timeout, &answering, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                accepting ? dialog->accept() : dialog->reject();
            }
        });
        answering.start(5);
        window.show();
        activate();
    }

    // Active again once a dialog closed, for the shortcut.
    void activate()
    {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QWidget* page = new QWidget(&window);
    QPushButton* button = new QPushButton(QStringLiteral("Kaydet"), page);
    QLineEdit* field = new QLineEdit(page);
    QShortcut* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), page);
    QTimer answering;
    bool accepting = true;
};

// Lets the waiting write go and waits until its step ended.
void finish(Gate& gate, int ended)
{
    gate.open = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.ended == ended; }));
    gate.open = false;
}

class OneWriteAtATimeTest : public UiTestEnvironment, public testing::WithParamInterface<Entry> {};

TEST_P(OneWriteAtATimeTest, ASecondPressWhileTheWriteWaitsStartsNothing)
{
    Gate gate;
    Page shown(GetParam(), &gate);
    QTest::mouseClick(shown.button, Qt::LeftButton);
    ASSERT_EQ(gate.started, 1);
    EXPECT_TRUE(OneWriteAtATime::waits(shown.button));
    shown.activate();

    // A click, a double click, Space on the button and the shortcut: none starts another.
    QTest::mouseClick(shown.button, Qt::LeftButton);
    QTest::mouseDClick(shown.button, Qt::LeftButton);
    shown.button->setFocus();
    QTest::keyClick(shown.button, Qt::Key_Space);
    QTest::keyClick(shown.page, Qt::Key_S, Qt::ControlModifier);
    // Typing in a field of the page is no press: it goes on.
    QTest::keyClicks(shown.field, QStringLiteral("not"));
    EXPECT_EQ(shown.field->text(), QStringLiteral("not"));
    EXPECT_EQ(gate.started, 1);

    finish(gate, 1);
    EXPECT_EQ(gate.started, 1);
    EXPECT_FALSE(OneWriteAtATime::waits(shown.button));
    EXPECT_EQ(gate.reloads, QStringLiteral("writeThenReload") == GetParam().label ? 1 : 0);

    // Once it ended the page takes the next one, by click or by the shortcut.
    QTest::mouseClick(shown.button, Qt::LeftButton);
    EXPECT_EQ(gate.started, 2);
    finish(gate, 2);
    shown.activate();
    QTest::keyClick(shown.page, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(gate.started, 3);
    finish(gate, 3);
}

TEST_P(OneWriteAtATimeTest, AFailedWriteSaysSoOnceAndFreesThePage)
{
    Gate gate;
    gate.failure = std::make_exception_ptr(AppError(QStringLiteral("Kayıt reddedildi")));
    Page shown(GetParam(), &gate);
    QTest::mouseClick(shown.button, Qt::LeftButton);
    QTest::mouseClick(shown.button, Qt::LeftButton);
    EXPECT_EQ(gate.started, 1);
    // A write from a dialog asks again after a failure; dismissing it ends the step.
    shown.accepting = false;
    gate.open = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.ended == 1; }));
    gate.open = false;
    const SnackBar* bar = SnackBar::current(shown.page);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), QStringLiteral("Kayıt reddedildi"));
    EXPECT_EQ(shown.window.findChildren<SnackBar*>().size(), 1);

    gate.failure = nullptr;
    shown.accepting = true;
    QTest::mouseClick(shown.button, Qt::LeftButton);
    EXPECT_EQ(gate.started, 2);
    finish(gate, 2);
}

INSTANTIATE_TEST_SUITE_P(EveryWriteStep, OneWriteAtATimeTest, testing::ValuesIn(kEntries),
                         [](const testing::TestParamInfo<Entry>& info) {
                             return std::string(info.param.label);
                         });

class OneWriteAtATimeDialogTest : public UiTestEnvironment {};

// A dialog flow begun while a write on its page waits shows nothing and writes nothing; the
// page's own dialogs, windows of their own, still answer meanwhile.
TEST_F(OneWriteAtATimeDialogTest, ADialogFlowBegunWhileAWriteWaitsShowsNothing)
{
    Gate gate;
    Page shown(kEntries[0], &gate);
    QTest::mouseClick(shown.button, Qt::LeftButton);
    ASSERT_EQ(gate.started, 1);

    Gate second;
    const QPointer<QDialog> refused = new QDialog(shown.page);
    bool asked = false;
    const std::optional<int> stored = QCoro::waitFor(writeFromDialog<int, int>(
        shown.page, refused,
        [&asked] {
            asked = true;
            return std::optional<int>(1);
        },
        [&second](int) { return heldWrite(&second); }));
    EXPECT_EQ(stored, std::nullopt);
    EXPECT_FALSE(asked);
    EXPECT_EQ(second.started, 0);
    EXPECT_TRUE(refused.isNull());

    shown.answering.stop();
    QDialog question(shown.page);
    auto* yes = new QPushButton(QStringLiteral("Evet"), &question);
    QObject::connect(yes, &QPushButton::clicked, &question, &QDialog::accept);
    QTimer::singleShot(0, &question, [&] { QTest::mouseClick(yes, Qt::LeftButton); });
    EXPECT_EQ(question.exec(), QDialog::Accepted);

    finish(gate, 1);
}

}  // namespace
