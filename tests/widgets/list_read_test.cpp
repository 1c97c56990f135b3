/*
 * Checks how a list page gets from an asynchronous read to its rows, a spinner, a failure page or
 * a snack, first on ListRead alone and then on LineListPage built over it. Fake reads come from
 * small coroutines that end with a value or rethrow a stored exception, at once or after a short
 * wait that gives the test time to act in between. ListReadTest sets up a page holding a
 * LoadingStack, and its helper runs a read and then shows its state, in that order.
 * LineListPageTest reuses that page as the parent of small line pages, whose in-memory lists stand
 * for storage and for dialog answers.
 */
#include <QFrame>
#include <QPushButton>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>
#include <functional>
#include <optional>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoroTimer>

#include "support/ui_test_environment.h"
#include "utils/app_error.h"
#include "widgets/empty_state.h"
#include "services/app_shortcut_registry.h"
#include "models/teklif_kalemi.h"
#include "widgets/line_list_page.h"
#include "widgets/list_read.h"
#include "widgets/loading_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"

namespace {

// A read or write that ends with `value`, or with `failure` when it is set; after a short wait
// if asked.
template <typename T>
QCoro::Task<T> outcomeOf(T value, std::exception_ptr failure, bool waits)
{
    // A QCoro task starts running at the call. Without this wait the whole body ends before the
    // caller gets the task back; with it the task suspends, and the test can look at the spinner,
    // start a newer read or remove the page before the outcome comes.
    if (waits) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    }
    // Thrown inside the coroutine, the exception is kept in the task and comes out where the task
    // is awaited, which is how a failing database or network read would reach its caller.
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return value;
}

// Not a coroutine itself: it hands on the task of outcomeOf, so no second coroutine frame stands
// between the read and its outcome.
QCoro::Task<QStringList> readOf(QStringList rows, std::exception_ptr failure, bool waits)
{
    return outcomeOf(std::move(rows), std::move(failure), waits);
}

class ListReadTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        // A fixed size, and a window that is really shown further down, so that the pages in it
        // count as visible.
        window.resize(400, 300);
        // Ownership goes by Qt parents: the window owns the page, the page the stack, and the
        // stack the content. Deleting the page therefore takes the other two along.
        page = new QWidget(&window);
        body = new LoadingStack(page);
        content = new QWidget(body);
        content->setObjectName(QStringLiteral("listContent"));
        body->addWidget(content);
        window.show();
    }

    // Runs one read of `read` into the page as a list page does, then shows its state.
    bool readInto(ListRead* read, QCoro::Task<QStringList> task)
    {
        // waitFor turns an event loop until the task ends, so timers and posted events run
        // meanwhile. The callback is the one place that sets `filled`, which makes it the record
        // of whether rows were handed over.
        const bool shown =
            QCoro::waitFor(read->run(QPointer<QWidget>(page), std::move(task),
                                     [this](QStringList rows) { filled = std::move(rows); }));
        // run() reports true for a failure that was taken as well as for rows; false means that
        // the outcome was dropped. Only a taken outcome may change what the stack shows, and after
        // a drop `content` may no longer exist.
        if (shown) {
            read->showState(content);
        }
        return shown;
    }
    // Pages are told apart by object name: the spinner is "loadingPage", the rows are
    // "listContent", and a failure page bears the name given to its ListRead.
    QString currentName() const { return body->currentWidget()->objectName(); }
    // Gathers the texts of all labels on the page in front, so a test can look for a title or
    // message without knowing how the failure page is laid out. The answer is about the failure
    // only while that page is the current one.
    QStringList failureTexts() const
    {
        QStringList texts;
        for (const QLabel* label : body->currentWidget()->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        return texts;
    }

    QWidget window;
    // A guarded pointer, since one test deletes the page: it turns null then, while `body` and
    // `content` keep their old addresses. Those two may be used only while this one is set.
    QPointer<QWidget> page;
    LoadingStack* body = nullptr;
    QWidget* content = nullptr;
    // Empty means that the callback was not called, which differs from a call with an empty list.
    // Tests reset it before a read whose rows must not arrive.
    std::optional<QStringList> filled;
};

// Takes one ListRead through failure, success and failure again, for each wording and title. The
// default for later failures is used here, so the second failure takes the page just as the first
// did.
TEST_F(ListReadTest, EachReadShowsItsRowsOrItsFailureAndAFailureKeepsTheRows)
{
    // An exception_ptr can be rethrown any number of times, so one object of each kind serves all
    // the cases.
    const auto refused = std::make_exception_ptr(AppError(QStringLiteral("Erişim yok (403)")));
    const auto locked =
        std::make_exception_ptr(DatabaseError(QStringLiteral("database is locked"), SQLITE_BUSY));
    struct Case {
        const char* label;
        ListRead::Wording wording;
        QString title;
        QString refusedText;
        QString lockedText;
    };
    // What the plain sentence wording makes of SQLITE_BUSY: the raw "database is locked" is
    // replaced by advice to the user. The wording with the kind keeps the raw text behind the name
    // of the kind, as the second case expects.
    const QString busy =
        QStringLiteral("Veritabanı dosyası şu anda kullanımda; biraz sonra yeniden deneyin.");
    const Case cases[] = {
        {"sentence", ListRead::Wording::sentence, QStringLiteral("Erişilemedi"),
         QStringLiteral("Erişim yok (403)"), busy},
        {"with its kind", ListRead::Wording::withKind, QStringLiteral("Erişilemedi"),
         QStringLiteral("Exception: Erişim yok (403)"),
         QStringLiteral("DatabaseException: database is locked")},
        {"own title", ListRead::Wording::sentence, QStringLiteral("Ekip okunamadı"),
         QStringLiteral("Erişim yok (403)"), busy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        filled.reset();
        // Made anew for each case, because wording and title are fixed at construction; the stack
        // stays the same through all of them.
        auto* read = new ListRead(body, QStringLiteral("lock"), QStringLiteral("listError"),
                                  c.wording, c.title);
        // Before any read was run the state is already "loading", so showing it brings up the
        // spinner.
        read->showState(content);
        EXPECT_TRUE(read->isLoading());
        EXPECT_EQ(currentName(), QStringLiteral("loadingPage"));

        // The first read fails: no rows, the failure's page with its text.
        EXPECT_TRUE(readInto(read, readOf({}, refused, false)));
        EXPECT_FALSE(read->isLoading());
        EXPECT_FALSE(filled.has_value());
        EXPECT_EQ(read->errorText(), c.refusedText);
        EXPECT_EQ(currentName(), QStringLiteral("listError"));
        EXPECT_TRUE(failureTexts().contains(c.title));
        EXPECT_TRUE(failureTexts().contains(c.refusedText));

        // The next one succeeds: the rows and the content.
        EXPECT_TRUE(readInto(read, readOf({"a", "b"}, nullptr, true)));
        EXPECT_EQ(filled, (QStringList{"a", "b"}));
        EXPECT_TRUE(read->errorText().isEmpty());
        EXPECT_FALSE(body->hasFailed());
        EXPECT_EQ(body->currentWidget(), content);

        // A later failure leaves the rows as they were and shows its own text.
        filled.reset();
        // The row "c" is never delivered: the exception is thrown before the co_return that would
        // hand it over.
        EXPECT_TRUE(readInto(read, readOf({"c"}, locked, true)));
        EXPECT_FALSE(filled.has_value());
        EXPECT_EQ(read->errorText(), c.lockedText);
        EXPECT_EQ(currentName(), QStringLiteral("listError"));
        EXPECT_TRUE(failureTexts().contains(c.lockedText));
        EXPECT_TRUE(failureTexts().contains(c.title));
        // After two failures in one case there is still a single failure page, so a new failure
        // must replace or renew the old page and not pile up another under the same name.
        EXPECT_EQ(body->findChildren<EmptyState*>(QStringLiteral("listError")).size(), 1);

        // The stack outlives the read. Its failure has to go first, or the next case would begin
        // with this case's page still in place.
        body->clearFailure();
        delete read;
    }
}

// With Later::snack the page belongs to the first failure. Further failures go to a snack and
// leave the page, its text and errorText() alone, whether that page shows the first failure or
// rows.
TEST_F(ListReadTest, UnderALaterSnackOnlyTheFirstFailureTakesThePage)
{
    const auto refused = std::make_exception_ptr(AppError(QStringLiteral("Erişim yok (403)")));
    const auto locked =
        std::make_exception_ptr(DatabaseError(QStringLiteral("database is locked"), SQLITE_BUSY));
    const QString busy =
        QStringLiteral("Veritabanı dosyası şu anda kullanımda; biraz sonra yeniden deneyin.");
    // No bar and a bar without text both give an empty string, so isEmpty() serves as the check
    // that no message is up.
    const auto snack = [this] {
        const SnackBar* bar = SnackBar::current(page);
        return bar ? bar->text() : QString();
    };
    auto* read = new ListRead(body, QStringLiteral("cloud_off"), QStringLiteral("listError"),
                              ListRead::Wording::sentence, QStringLiteral("Erişilemedi"),
                              ListRead::Later::snack);

    // The first read's failure takes the page, with no snack.
    EXPECT_TRUE(readInto(read, readOf({}, refused, false)));
    EXPECT_EQ(currentName(), QStringLiteral("listError"));
    EXPECT_EQ(read->errorText(), QStringLiteral("Erişim yok (403)"));
    EXPECT_TRUE(snack().isEmpty());

    // A second failure leaves that page and its text, and shows as a snack.
    EXPECT_TRUE(readInto(read, readOf({}, locked, true)));
    EXPECT_EQ(currentName(), QStringLiteral("listError"));
    // errorText() goes with the page, not with the last read: it still holds the first refusal
    // although the newest failure was the locked database.
    EXPECT_EQ(read->errorText(), QStringLiteral("Erişim yok (403)"));
    EXPECT_TRUE(failureTexts().contains(QStringLiteral("Erişim yok (403)")));
    EXPECT_EQ(snack(), busy);
    // Taken away here, so that the snack checked at the end can come only from the last failure.
    SnackBar::current(page)->dismiss();

    EXPECT_TRUE(readInto(read, readOf({"a", "b"}, nullptr, true)));
    EXPECT_EQ(filled, (QStringList{"a", "b"}));
    EXPECT_EQ(body->currentWidget(), content);

    // A failure after rows were shown keeps them and their page.
    filled.reset();
    EXPECT_TRUE(readInto(read, readOf({"c"}, refused, true)));
    EXPECT_FALSE(filled.has_value());
    EXPECT_EQ(body->currentWidget(), content);
    EXPECT_FALSE(body->hasFailed());
    EXPECT_TRUE(read->errorText().isEmpty());
    EXPECT_EQ(snack(), QStringLiteral("Erişim yok (403)"));
}

// Covers a failure page without a retry, then two presses of its button: the first press ends in
// failure, the second in rows.
TEST_F(ListReadTest, AFailurePageWithARetryReadsAgainUnderTheSpinner)
{
    const auto refused = std::make_exception_ptr(AppError(QStringLiteral("Sunucu kapalı")));
    // Makes reads with the same settings, once to stay without a retry and once to be given one.
    const auto failedRead = [this] {
        return new ListRead(body, QStringLiteral("cloud_off"), QStringLiteral("listError"),
                            ListRead::Wording::sentence, QStringLiteral("Erişilemedi"),
                            ListRead::Later::snack);
    };
    // Without a retry the failure's page has no button of its own.
    ListRead* plain = failedRead();
    EXPECT_TRUE(readInto(plain, readOf({}, refused, false)));
    EXPECT_EQ(currentName(), QStringLiteral("listError"));
    // The button's name is the failure page's name with "Retry" added; without setRetry no such
    // button may exist.
    EXPECT_EQ(body->findChild<QPushButton*>(QStringLiteral("listErrorRetry")), nullptr);
    body->clearFailure();
    delete plain;

    // Each press reads again through the page's own read; the first press fails as well.
    ListRead* read = failedRead();
    int presses = 0;
    // The retry handler returns nothing and cannot be awaited, so it leaves its task here for the
    // test to wait on. The optional is empty until the first press.
    std::optional<QCoro::Task<bool>> pending;
    // Captures the locals by reference, so the handler may run only while this test's variables
    // live; `read` is deleted before they go.
    read->setRetry([&] {
        ++presses;
        // Press 1 finds presses == 1 and gets the refusal, press 2 finds presses == 2 and gets
        // "a". Both wait, which leaves time to see the spinner between the click and the outcome.
        pending.emplace(read->run(QPointer<QWidget>(page),
                                  readOf({"a"}, presses < 2 ? refused : nullptr, true),
                                  [this](QStringList rows) { filled = std::move(rows); }));
    });
    EXPECT_TRUE(readInto(read, readOf({}, refused, false)));
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        // Looked up in each round instead of kept, because the spinner takes the failure page's
        // place in between and the old button need not outlive that.
        auto* retry = body->findChild<QPushButton*>(QStringLiteral("listErrorRetry"));
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));
        retry->click();
        // Waits for the handler instead of expecting it to have run inside click(). The comparison
        // with the round's number also shows that one click starts one read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return presses == press; }, 1000));
        EXPECT_TRUE(read->isLoading());
        EXPECT_EQ(currentName(), QStringLiteral("loadingPage"));
        EXPECT_TRUE(QCoro::waitFor(std::move(*pending)));
        read->showState(content);
        if (press == 1) {
            // A retry's failure takes the page again, never a snack over a spinner.
            EXPECT_EQ(currentName(), QStringLiteral("listError"));
            // Later::snack is set and this is a second failure, yet no snack comes up: the retry
            // had put the spinner in the page's place, so the failure has no older page to stand
            // over.
            EXPECT_EQ(SnackBar::current(page), nullptr);
        }
    }
    EXPECT_EQ(filled, QStringList{"a"});
    EXPECT_EQ(body->currentWidget(), content);
    delete read;
}

// The office may answer an older read after a newer one: the newer one's rows stand.
// Reads that end in the order they began are each taken.
TEST_F(ListReadTest, AReadOvertakenByALaterOneIsDropped)
{
    struct Case {
        const char* label;
        // Null lets the older read end with its row "eski"; both endings must be dropped alike.
        std::exception_ptr olderFailure;
    };
    const Case cases[] = {
        {"older read ends with rows", nullptr},
        {"older read ends in failure",
         std::make_exception_ptr(AppError(QStringLiteral("Sunucu kapalı")))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        filled.reset();
        auto* read =
            new ListRead(body, QStringLiteral("error_outline"), QStringLiteral("listError"));
        // Started but not awaited: the older read runs up to its wait and stays there. The newer
        // one below does not wait, so it ends first although it began second.
        QCoro::Task<bool> older =
            read->run(QPointer<QWidget>(page), readOf({"eski"}, c.olderFailure, true),
                      [this](QStringList rows) { filled = std::move(rows); });
        EXPECT_TRUE(readInto(read, readOf({"yeni"}, nullptr, false)));

        // False tells the caller that the outcome was not taken, and a late failure does not come
        // out as an exception either.
        EXPECT_FALSE(QCoro::waitFor(std::move(older)));
        EXPECT_EQ(filled, QStringList{"yeni"});
        EXPECT_FALSE(body->hasFailed());
        EXPECT_TRUE(read->errorText().isEmpty());
        EXPECT_EQ(currentName(), QStringLiteral("listContent"));
        delete read;
    }
}

// A page taken off its place or deleted when the read ends is left as it was; a page whose
// window was only hidden meanwhile (the program kept in the tray) takes its rows, so that the
// window does not come back to old rows or an endless spinner.
TEST_F(ListReadTest, APageGoneWhenTheReadEndsIsLeftAsItWasAndOneInAHiddenWindowIsNot)
{
    struct Case {
        const char* label;
        // What happens to the page while the read is under way.
        std::function<void()> leave;
        bool takes;
    };
    // The order matters: the last case deletes the page, and nothing makes it again for a case
    // after it.
    const Case cases[] = {
        {"window hidden", [this] { window.hide(); }, true},
        {"taken off its place",
         [this] {
             page->hide();
             page->setParent(nullptr);
         },
         false},
        // The read and the stack go with the page.
        {"deleted", [this] { delete page; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Brings the window back after the case that hid it.
        window.show();
        filled.reset();
        // Guarded, because the read is a child of the stack and dies with the page in the last
        // case.
        const QPointer<ListRead> read =
            new ListRead(body, QStringLiteral("error_outline"), QStringLiteral("listError"));
        QCoro::Task<bool> running =
            read->run(QPointer<QWidget>(page), readOf({"a"}, nullptr, true),
                      [this](QStringList rows) { filled = std::move(rows); });
        // The read is still in its wait here, so the page changes between its start and its end.
        c.leave();
        EXPECT_EQ(QCoro::waitFor(std::move(running)), c.takes);
        EXPECT_EQ(filled.has_value(), c.takes);
        if (page) {
            // A dropped outcome leaves the read loading, as it was when the page left. After the
            // page's deletion `read` and `body` may not be touched, hence the check on `page`
            // around this.
            EXPECT_EQ(read->isLoading(), !c.takes);
            EXPECT_FALSE(body->hasFailed());
        }
        // Puts the page that was taken off back under the window, for the next case and so that
        // the window owns it again.
        if (page && !page->parentWidget()) {
            page->setParent(&window);
            page->show();
        }
        // Does nothing when the page already took the read with it, as deleting a null pointer is
        // allowed.
        delete read.data();
    }
}

}  // namespace

namespace {

// A page of lines read from `stored`, or refused with `readFailure`; a line's dialog answers
// from `answers` in turn (none: dismissed) and is written to `stored`, or refused with
// `writeFailure`.
class TestLines : public LineListPage {
public:
    using LineListPage::Options;

    // The base class makes the stack, so body() can be used here; the content joins it as the page
    // for rows.
    explicit TestLines(Options options, QWidget* parent) : LineListPage(std::move(options), parent)
    {
        content = new QWidget(body());
        content->setObjectName(QStringLiteral("linesContent"));
        body()->addWidget(content);
    }

    // The page starts its first read through this override and calls it again after a written
    // line. Tests also call it directly to force a read.
    QCoro::Task<> load() override
    {
        // The waiting read keeps the spinner up long enough to be checked. `stored` and
        // `readFailure` are copied at the call, so changing them later affects the next read only.
        const bool shown = co_await read<QStringList>(
            readOf(stored, readFailure, true), [this](QStringList lines) { shownLines = lines; });
        if (shown) {
            showState(content);
        }
    }
    // Gives editLine its three steps: ask for the text, complete it by trimming, then write it. An
    // answer of " Kum " is thus stored as "Kum".
    QCoro::Task<> edit(QString typed)
    {
        return editLine<QString>(
            std::move(typed),
            [this](const std::optional<QString>& opened) -> std::optional<QString> {
                // A new line without text and a line with empty text are both noted as an empty
                // string.
                asked.append(opened.value_or(QString()));
                // Each opening uses up one answer. With none left the dialog counts as dismissed,
                // which also ends a page that keeps asking again after failures.
                return answers.isEmpty() ? std::nullopt
                                         : std::optional<QString>(answers.takeFirst());
            },
            [](QString line) { return line.trimmed(); },
            [this](QString line) {
                // Stored before the wait, so the line is there once the task ends; a refused write
                // leaves the list as it was.
                if (!writeFailure) {
                    stored.append(line);
                }
                return outcomeOf(std::move(line), writeFailure, true);
            });
    }
    QString currentName() const { return body()->currentWidget()->objectName(); }
    QStringList pageTexts() const
    {
        QStringList texts;
        for (const QLabel* label : body()->currentWidget()->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        return texts;
    }

    QWidget* content = nullptr;
    // Stands for the storage: load() reads it and a successful write appends to it.
    QStringList stored;
    QStringList shownLines;
    std::exception_ptr readFailure;
    std::exception_ptr writeFailure;
    QStringList answers;
    // The text with which each dialog opened, in order.
    QStringList asked;

    // Gives the caller the label for the sum, not the card around it. The card goes to the end of
    // `column`, so the order of the calls is the order on the page.
    QLabel* totalCard(QVBoxLayout* column)
    {
        return addTotalCard(column, QStringLiteral("testTotalCard"), QStringLiteral("Toplam"),
                            QStringLiteral("testTotal"));
    }
    QToolButton* roundAdd(QVBoxLayout* column)
    {
        return addRoundAdd(column, QStringLiteral("testAdd"), QStringLiteral("Kalem Ekle"),
                           Qt::AlignRight);
    }

protected:
    // The task is dropped here, but it has started at the call and goes on by itself.
    void addLine() override { edit(QString()); }
};

class LineListPageTest : public ListReadTest {
protected:
    TestLines* open(TestLines::Options options, std::exception_ptr readFailure = {})
    {
        // A child of the fixture's page, which is why snacks are looked up through that page.
        auto* lines = new TestLines(std::move(options), page);
        // Set before the page is shown, so that the first read, which starts by itself, already
        // meets them.
        lines->readFailure = readFailure;
        lines->stored = {QStringLiteral("Sıva")};
        lines->show();
        // The first read starts once the page is in place.
        EXPECT_TRUE(lines->isLoading());
        EXPECT_EQ(lines->currentName(), QStringLiteral("loadingPage"));
        // Failed reads count as done too; otherwise opening a page with a refused first read would
        // wait in vain.
        EXPECT_TRUE(QTest::qWaitFor([&] { return lines->loadsDone() == 1; }));
        return lines;
    }
    QString snack() const
    {
        const SnackBar* bar = SnackBar::current(page);
        return bar ? bar->text() : QString();
    }
};

}  // namespace

// Three reads for each option: a refused one, one with a line, and a refused one again. The first
// failure takes the page under both options; the last shows which option is set.
TEST_F(LineListPageTest, TheFirstReadShowsTheLinesOrItsFailureAndALaterOneAsTheOptionsSay)
{
    const auto locked =
        std::make_exception_ptr(DatabaseError(QStringLiteral("database is locked"), SQLITE_BUSY));
    const QString busy =
        QStringLiteral("Veritabanı dosyası şu anda kullanımda; biraz sonra yeniden deneyin.");
    struct Case {
        const char* label;
        ListRead::Later later;
        // After lines were shown, a failed read: its page, or this snack over the lines.
        bool pageLater;
        QString snack;
    };
    const Case cases[] = {
        {"a failure page each time", ListRead::Later::failurePage, true, {}},
        {"a snack with its lead over the lines", ListRead::Later::snackOverContent, false,
         QStringLiteral("Kalemler okunamadı: ") + busy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestLines* lines = open({.name = QStringLiteral("testLines"),
                                 .title = QStringLiteral("Kalemler"),
                                 .failureName = QStringLiteral("linesError"),
                                 .failureTitle = QStringLiteral("Yüklenemedi"),
                                 .later = c.later,
                                 .snackLead = QStringLiteral("Kalemler okunamadı: ")},
                                locked);
        EXPECT_EQ(lines->objectName(), QStringLiteral("testLines"));
        EXPECT_TRUE(lines->hasFailed());
        EXPECT_EQ(lines->currentName(), QStringLiteral("linesError"));
        EXPECT_TRUE(lines->pageTexts().contains(QStringLiteral("Yüklenemedi")));
        EXPECT_TRUE(lines->pageTexts().contains(busy));

        lines->readFailure = nullptr;
        QCoro::waitFor(lines->load());
        EXPECT_EQ(lines->shownLines, QStringList{QStringLiteral("Sıva")});
        EXPECT_EQ(lines->currentName(), QStringLiteral("linesContent"));
        EXPECT_EQ(lines->loadsDone(), 2);

        lines->readFailure = locked;
        QCoro::waitFor(lines->load());
        EXPECT_EQ(lines->hasFailed(), c.pageLater);
        EXPECT_EQ(lines->currentName(),
                  c.pageLater ? QStringLiteral("linesError") : QStringLiteral("linesContent"));
        // With the snack over the content the message is the lead followed by the busy sentence;
        // with a page each time there is no snack and the text is empty.
        EXPECT_EQ(snack(), c.snack);
        EXPECT_EQ(lines->shownLines, QStringList{QStringLiteral("Sıva")});
        // The bar belongs to the fixture's page and would outlast `lines`, reaching into the next
        // case.
        if (SnackBar* bar = SnackBar::current(page)) {
            bar->dismiss();
        }
        delete lines;
    }
}

// A refused write must store nothing, read nothing and say why. With askAgainAfterFailure the
// dialog opens again on what was typed.
TEST_F(LineListPageTest, AnAnsweredLineIsWrittenAndReadOrItsFailureSaysWhyAndAsksAgainIfSoSet)
{
    const auto refused = std::make_exception_ptr(AppError(QStringLiteral("Disk dolu")));
    struct Case {
        const char* label;
        bool askAgain;
        // The dialog's openings after a refused write, the first included.
        QStringList asked;
    };
    // Trace for the second case: the dialog opens on "Boya" and is answered " Kum ", the write is
    // refused, and it opens again on " Kum " with its blanks, not on the trimmed "Kum". No answer
    // is left then, so it is dismissed.
    const Case cases[] = {
        {"once", false, {QStringLiteral("Boya")}},
        {"again on the input", true, {QStringLiteral("Boya"), QStringLiteral(" Kum ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestLines* lines = open({.name = QStringLiteral("testLines"),
                                 .title = QStringLiteral("Kalemler"),
                                 .failureName = QStringLiteral("linesError"),
                                 .askAgainAfterFailure = c.askAgain});
        lines->writeFailure = refused;
        lines->answers = {QStringLiteral(" Kum ")};
        QCoro::waitFor(lines->edit(QStringLiteral("Boya")));
        EXPECT_EQ(lines->asked, c.asked);
        EXPECT_EQ(snack(), QStringLiteral("Disk dolu"));
        EXPECT_EQ(lines->stored, QStringList{QStringLiteral("Sıva")});
        // No read after a refused write.
        EXPECT_EQ(lines->loadsDone(), 1);
        SnackBar::current(page)->dismiss();

        // Written as completed, then the lines are read again; a dismissed dialog writes nothing.
        lines->writeFailure = nullptr;
        lines->asked.clear();
        lines->answers = {QStringLiteral(" Kum ")};
        QCoro::waitFor(lines->edit(QString()));
        // The read after a write may end later than the edit's own task, so it is waited for
        // separately.
        EXPECT_TRUE(QTest::qWaitFor([&] { return lines->loadsDone() == 2; }));
        EXPECT_EQ(lines->stored, (QStringList{QStringLiteral("Sıva"), QStringLiteral("Kum")}));
        EXPECT_EQ(lines->shownLines, lines->stored);
        // The single answer was used up by the edit before, so this dialog is dismissed and the
        // two lines stay two.
        QCoro::waitFor(lines->edit(QString()));
        EXPECT_EQ(lines->stored.size(), 2);
        delete lines;
    }
}

TEST_F(LineListPageTest, CtrlNOpensANewLineOnlyWhereThePageHasTheKey)
{
    for (const bool addKey : {true, false}) {
        SCOPED_TRACE(addKey ? "with the key" : "without the key");
        TestLines* lines = open({.name = QStringLiteral("testLines"),
                                 .title = QStringLiteral("Kalemler"),
                                 .failureName = QStringLiteral("linesError"),
                                 .addKey = addKey});
        AppShortcutRegistry::triggerAddNew();
        // The page is the key's owner exactly when the option is on; without it the key must reach
        // no dialog of this page.
        EXPECT_EQ(AppShortcutRegistry::addNewOwner() == lines, addKey);
        EXPECT_EQ(lines->asked, addKey ? QStringList{QString()} : QStringList());
        delete lines;
    }
}

TEST_F(LineListPageTest, TheTotalCardAndTheRoundAddButtonStandOverAndUnderTheLines)
{
    TestLines* lines = open({.name = QStringLiteral("testLines"),
                             .title = QStringLiteral("Kalemler"),
                             .failureName = QStringLiteral("linesError")});
    // The content has no layout of its own yet; this one receives the card and the button in the
    // order of the two calls below.
    auto* column = new QVBoxLayout(lines->content);
    QLabel* total = lines->totalCard(column);
    total->setText(QStringLiteral("₺12,50"));
    QToolButton* add = lines->roundAdd(column);
    ASSERT_EQ(column->count(), 2);
    auto* card = lines->findChild<QFrame*>(QStringLiteral("testTotalCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(column->itemAt(0)->widget(), card);
    EXPECT_EQ(column->itemAt(1)->widget(), add);
    EXPECT_EQ(column->itemAt(1)->alignment(), Qt::AlignRight);
    EXPECT_EQ(total->objectName(), QStringLiteral("testTotal"));
    EXPECT_EQ(total->parent(), card);
    const QList<QLabel*> texts = card->findChildren<QLabel*>();
    // The caption and the sum are the card's only labels, with the caption first.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.first()->text(), QStringLiteral("Toplam"));
    EXPECT_EQ(add->objectName(), QStringLiteral("testAdd"));
    EXPECT_EQ(add->toolTip(), QStringLiteral("Kalem Ekle"));
    // The button opens a new line's dialog, as Ctrl+N does.
    add->click();
    EXPECT_EQ(lines->asked, QStringList{QString()});
}

namespace {

// Ends at once, without the wait of outcomeOf, since the card tests look only at the state after a
// read.
QCoro::Task<QList<TeklifKalemi>> linesOf(QList<TeklifKalemi> lines)
{
    co_return lines;
}

TeklifKalemi cardLine(qint64 id, const QString& description)
{
    TeklifKalemi line;
    line.id = id;
    line.description = description;
    return line;
}

// Lines shown as cards under their total ("n kalem"): a click on a card or Delete on it is
// noted with its description, or, given by record, with the record's description and its id.
class TestCardLines : public LineListPage {
public:
    explicit TestCardLines(QWidget* parent, bool byRecord = false)
        : LineListPage({.name = QStringLiteral("testCardLines"),
                        .title = QStringLiteral("Kalemler"),
                        .failureName = QStringLiteral("cardLinesError")},
                       parent)
    {
        // The tests go by the description alone, so the other two columns give empty text.
        model = new RecordTableModel<TeklifKalemi>(
            {{QStringLiteral("Açıklama"), [](const TeklifKalemi& k) { return k.description; }},
             {QStringLiteral("Miktar"), [](const TeklifKalemi&) { return QString(); }},
             {QStringLiteral("Tutar"), [](const TeklifKalemi&) { return QString(); }}},
            this);
        // The total is a function, not a text: it counts the model's rows whenever the page asks,
        // so it stays right when rows leave or return.
        const Cards cards{
            .listName = QStringLiteral("cardLineList"),
            .deleteActionName = QStringLiteral("cardLineDelete"),
            .totalCardName = QStringLiteral("cardLineTotalCard"),
            .totalLabel = QStringLiteral("Toplam"),
            .totalName = QStringLiteral("cardLineTotal"),
            .total = [this] { return QStringLiteral("%1 kalem").arg(model->rowCount()); },
            .emptyIcon = QStringLiteral("list_alt"),
            .emptyTitle = QStringLiteral("Kalem eklenmedi"),
            .emptyText = QStringLiteral("Kalem ekleyin."),
            .emptyName = QStringLiteral("cardLinesEmpty"),
            .addText = QStringLiteral("Kalem Ekle"),
            .firstName = QStringLiteral("firstCardLine"),
            .addName = QStringLiteral("cardLineAdd"),
            .addAlignment = Qt::AlignHCenter};
        if (byRecord) {
            // This overload is given the typed model and hands over the record itself, and for a
            // removal its id.
            list = addCards(
                model, cards, [this](const TeklifKalemi& line) { opened.append(line.description); },
                [this](qint64 id) { removed.append(QString::number(id)); });
            return;
        }
        // The cast selects the overload that works with model indexes; the handlers then look up
        // the record on their own.
        list = addCards(
            static_cast<QAbstractItemModel*>(model), cards,
            [this](const QModelIndex& index) {
                opened.append(model->recordAt(index)->description);
            },
            [this](const QModelIndex& index) {
                removed.append(model->recordAt(index)->description);
            });
    }

    QCoro::Task<> load() override
    {
        // Only fills the model. Switching between the cards and the empty state is left to the
        // page, which follows the rows.
        co_await read<QList<TeklifKalemi>>(
            linesOf(stored), [this](QList<TeklifKalemi> lines) { model->setRows(lines); });
    }
    QWidget* current() const { return body()->currentWidget(); }
    QString currentName() const { return current()->objectName(); }
    QString total() const { return findChild<QLabel*>(QStringLiteral("cardLineTotal"))->text(); }

    RecordTableModel<TeklifKalemi>* model = nullptr;
    RecordListView* list = nullptr;
    QList<TeklifKalemi> stored;
    QStringList opened;
    QStringList removed;
    int adds = 0;

protected:
    void addLine() override { ++adds; }
};

}  // namespace

// No lines: the empty state with its first button; lines: their cards under the total with the
// round add under them; a card opens on a click and goes by Delete; a row taken out or put back
// renews the total and, with none left, brings the empty state back.
TEST_F(LineListPageTest, TheCardsOrTheEmptyStateFollowTheLinesAndTheirTotal)
{
    auto* lines = new TestCardLines(page);
    lines->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines->loadsDone() == 1; }));
    EXPECT_EQ(lines->currentName(), QStringLiteral("cardLinesEmpty"));
    findIn<QPushButton>(lines, "firstCardLine")->click();
    EXPECT_EQ(lines->adds, 1);

    lines->stored = {cardLine(1, QStringLiteral("Sıva")), cardLine(2, QStringLiteral("Boya"))};
    // The task is dropped and the count of reads is waited for instead.
    lines->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines->loadsDone() == 2; }));
    auto* content = lines->current();
    EXPECT_TRUE(content->isAncestorOf(lines->list));
    EXPECT_EQ(lines->total(), QStringLiteral("2 kalem"));
    auto* column = qobject_cast<QVBoxLayout*>(content->layout());
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->count(), 3);
    EXPECT_EQ(column->itemAt(0)->widget()->objectName(), QStringLiteral("cardLineTotalCard"));
    EXPECT_EQ(column->itemAt(1)->widget(), lines->list);
    EXPECT_EQ(column->itemAt(2)->widget()->objectName(), QStringLiteral("cardLineAdd"));
    EXPECT_EQ(column->itemAt(2)->alignment(), Qt::AlignHCenter);
    findIn<QToolButton>(lines, "cardLineAdd")->click();
    EXPECT_EQ(lines->adds, 2);

    // visualRect is in the viewport's coordinates, so the click goes to the viewport and not to
    // the list. Row 1 is "Boya".
    QTest::mouseClick(lines->list->viewport(), Qt::LeftButton, {},
                      lines->list->visualRect(lines->model->index(1, 0)).center());
    EXPECT_EQ(lines->opened, QStringList{QStringLiteral("Boya")});
    // Delete acts on the current card and needs the keyboard focus in the list.
    lines->list->setCurrentIndex(lines->model->index(0, 0));
    lines->list->setFocus();
    QTest::keyClick(lines->list, Qt::Key_Delete);
    // The handler only notes the removal, so both rows are still in the model for the steps below.
    EXPECT_EQ(lines->removed, QStringList{QStringLiteral("Sıva")});

    // The total goes from 2 to 1, then the last row leaves and the empty state comes, then one row
    // is put back and the cards return with a total of 1. No read takes place in between.
    const auto first = lines->model->takeRows(qint64(1));
    EXPECT_EQ(lines->total(), QStringLiteral("1 kalem"));
    const auto second = lines->model->takeRows(qint64(2));
    EXPECT_EQ(lines->currentName(), QStringLiteral("cardLinesEmpty"));
    lines->model->putBack(first, RecordTableModelBase::Placement::AtEnd);
    EXPECT_EQ(lines->total(), QStringLiteral("1 kalem"));
    EXPECT_TRUE(lines->current()->isAncestorOf(lines->list));
}

// Cards of a model of records: a click opens the card's record, Delete removes its id.
TEST_F(LineListPageTest, ACardOfARecordOpensThatRecordAndIsRemovedByItsId)
{
    auto* lines = new TestCardLines(page, true);
    // Ids 7 and 9 differ from the rows 0 and 1, so a row number handed over in place of an id
    // would show.
    lines->stored = {cardLine(7, QStringLiteral("Sıva")), cardLine(9, QStringLiteral("Boya"))};
    lines->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines->loadsDone() == 1; }));

    QTest::mouseClick(lines->list->viewport(), Qt::LeftButton, {},
                      lines->list->visualRect(lines->model->index(1, 0)).center());
    lines->list->setCurrentIndex(lines->model->index(0, 0));
    lines->list->setFocus();
    QTest::keyClick(lines->list, Qt::Key_Delete);

    EXPECT_EQ(lines->opened, QStringList{QStringLiteral("Boya")});
    EXPECT_EQ(lines->removed, QStringList{QStringLiteral("7")});
}
