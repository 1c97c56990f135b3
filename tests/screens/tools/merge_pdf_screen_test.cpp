/*
 * Tests joining PDFs through the merge page: files are added by an injected picker, reordered by
 * mouse, joined, and the saved PDF is read back page by page. A fixed clock makes the time-stamped
 * output names predictable, and a test can move it on. The page works over an AppState that open()
 * loads from the database, so persons and broken tables have to be prepared before open(). A
 * second fixture logs in to an office server to check which results a client is offered.
 */
#include <QLabel>
#include <optional>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "engine/pdf/pdf_error.h"
#include "screens/documents/confirm_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "screens/shell/screen_shot.h"
#include "screens/tools/merge_pdf_screen.h"
#include "screens/tools/tool_file_card_delegate.h"
#include "screens/tools/tool_files_model.h"
#include "screens/tools/tool_page_fixture.h"
#include "screens/tools/tool_results.h"
#include "server/orvo_server.h"
#include "support/file_fixture.h"
#include "support/office_login.h"
#include "support/pdf_probe.h"
#include "support/text_pdf_fixture.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "widgets/floating_action_button.h"
#include "widgets/reorderable_list_view.h"

namespace {

using namespace ToolPageProbe;

// What the button said as it was disabled: a merge of small files may be done before the click
// returns (the work finished before it was awaited), so the busy look is caught as it is put on.
class BusyLook : public QObject {
public:
    // Qt drops the filter by itself when this object is destroyed, so it can be a local in a test.
    explicit BusyLook(QPushButton* button) { button->installEventFilter(this); }
    // Stays empty until the button is first disabled.
    std::optional<QString> text;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Holds because the filter is installed on this one button only.
        auto* button = static_cast<QPushButton*>(watched);
        // The event arrives after the state has changed, so isEnabled() already gives the new
        // value. Only the first disabling is kept, and the page has to set its busy text before it
        // disables the button for that text to be caught here.
        if (event->type() == QEvent::EnabledChange && !button->isEnabled() && !text) {
            text = button->text();
        }
        // Only listens; the button still gets the event.
        return false;
    }
};

// Milliseconds that reappear in the output names, as in "Birlesik_1700000000000.pdf".
constexpr qint64 kMergedAt = 1'700'000'000'000;

// The merge page over a real AppState and database, its file dialog answered by `next`.
class MergePdfScreenTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        ASSERT_TRUE(files.isValid());
        // Clock and picker read `now` and `next` at each call, so a test can change either in the
        // middle of a run.
        Clock::setSourceForTesting([this] { return now; });
        MergePdfScreen::setPdfPickerForTesting([this](QWidget*) { return next; });
    }
    void TearDown() override
    {
        // The picker is static and holds `this`, so it must not outlive the test.
        MergePdfScreen::setPdfPickerForTesting({});
        AppStatePageFixture::TearDown();
    }
    // Not part of SetUp(), so that a test can first store persons or replace `state`. The wait
    // lets loading finish before the page is built on the state.
    void open()
    {
        QCoro::waitFor(state->load());
        screen = new MergePdfScreen(state.get());
        push(screen);
    }
    // Makes one page for each string, whose text later identifies the page in the joined file.
    QString pdf(const QString& name, const QStringList& pages)
    {
        const QString path = QDir(files.path()).filePath(name);
        FileFixture::write(path, makeTextPdf(pages));
        return path;
    }
    void add(const QStringList& paths)
    {
        // Emptied first, so the dialog returns just these files; what the page already lists stays
        // there.
        next.clear();
        for (const QString& path : paths) {
            next.append(PickedFile(path));
        }
        QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    }
    // Reads the names from the model in row order, which is the order the files are joined in.
    QStringList listed() const
    {
        QStringList names;
        for (int row = 0; row < screen->model()->rowCount(); ++row) {
            names.append(screen->model()->index(row).data().toString());
        }
        return names;
    }
    QPoint centreOf(int row) const
    {
        return screen->list()->visualRect(screen->model()->index(row)).center();
    }
    // Coordinates are those of the viewport, which is why the events go there and not to the list.
    // The short first move starts the drag towards the target: 12 pixels, just above Qt's default
    // start distance of 10. From row 2 to row 0 the target lies higher, so it goes up by 12.
    void drag(int from, int to)
    {
        QWidget* viewport = screen->list()->viewport();
        const QPoint start = centreOf(from);
        const QPoint end = centreOf(to);
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        QTest::mouseMove(viewport, start + QPoint(0, end.y() < start.y() ? -12 : 12));
        QTest::mouseMove(viewport, end);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
    }
    // The close mark is no widget that could be found and clicked; the delegate tells where it
    // lies within the card.
    void close(int row)
    {
        const QRect card = screen->list()->visualRect(screen->model()->index(row));
        QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {},
                          ToolFileCardDelegate::closeRect(card).center());
    }
    void merge()
    {
        QTest::mouseClick(screen->mergeButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 60'000));
    }
    // Checks the page count and returns the text of each page, counted from 1. Trimming removes
    // the white space that extraction leaves around it.
    QStringList pageTexts(const QString& path, int pages)
    {
        const PdfProbe probe(FileFixture::read(path), files.path(), QStringLiteral("okunan.pdf"));
        EXPECT_EQ(probe.pageCount(), pages);
        QStringList texts;
        for (int page = 1; page <= pages; ++page) {
            texts.append(probe.text(page).trimmed());
        }
        return texts;
    }

    QTemporaryDir files;
    QList<PickedFile> next;
    qint64 now = kMergedAt;
    MergePdfScreen* screen = nullptr;
};

// Walks the list from empty to two files and back. The button is enabled only from two files on,
// and the hint shows only while the list is empty.
TEST_F(MergePdfScreenTest, JoiningNeedsTwoFilesAndAClosedCardTakesItsFileAway)
{
    open();
    auto* empty = findIn<QLabel>(screen, "mergeEmpty");
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), QStringLiteral("En az 2 PDF ekle (+ ile)."));
    EXPECT_FALSE(screen->mergeButton()->isEnabled());
    EXPECT_EQ(screen->mergeButton()->text(), QStringLiteral("Birleştir"));
    EXPECT_TRUE(screen->addButton()->isVisible());
    // The button's corner is mapped into the page's coordinates to check that all of it lies
    // inside the page.
    EXPECT_TRUE(screen->rect().contains(
        QRect(screen->addButton()->mapTo(screen, QPoint()), screen->addButton()->size())));

    add({pdf(QStringLiteral("Sözleşme.pdf"), {QStringLiteral("S")})});
    EXPECT_FALSE(empty->isVisible());
    EXPECT_FALSE(screen->mergeButton()->isEnabled());
    add({pdf(QStringLiteral("Ek.pdf"), {QStringLiteral("E")})});
    EXPECT_TRUE(screen->mergeButton()->isEnabled());
    saveScreenShot(&window, QStringLiteral("merge_list"));

    close(0);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Ek.pdf")});
    EXPECT_FALSE(screen->mergeButton()->isEnabled());
    // Row 0 again, as the remaining card moved up when the first was closed.
    close(0);
    EXPECT_TRUE(empty->isVisible());
}

TEST_F(MergePdfScreenTest, DraggingTheThirdToTheTopPutsItsPagesFirst)
{
    open();
    add({pdf(QStringLiteral("A.pdf"), {QStringLiteral("A bir"), QStringLiteral("A iki")}),
         pdf(QStringLiteral("B.pdf"), {QStringLiteral("B bir")})});
    // A second visit to the dialog has to append to the list, not replace it.
    add({pdf(QStringLiteral("C.pdf"), {QStringLiteral("C bir")})});
    ASSERT_EQ(listed(), (QStringList{QStringLiteral("A.pdf"), QStringLiteral("B.pdf"),
                                     QStringLiteral("C.pdf")}));

    // The card is moved, not swapped: A, B, C becomes C, A, B, whereas a swap would give C, B, A.
    drag(2, 0);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("C.pdf"), QStringLiteral("A.pdf"),
                                     QStringLiteral("B.pdf")}));
    // -1 means that no drag is under way any more.
    EXPECT_EQ(screen->list()->draggedRow(), -1);

    // Has to be watching before the click, since the busy text may be gone once it returns.
    const BusyLook busy(screen->mergeButton());
    QTest::mouseClick(screen->mergeButton(), Qt::LeftButton);
    EXPECT_EQ(busy.text, QStringLiteral("Birleştiriliyor..."));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 60'000));
    EXPECT_EQ(screen->mergeButton()->text(), QStringLiteral("Birleştir"));

    const QString saved = QStringLiteral("Birlesik_%1.pdf").arg(kMergedAt);
    EXPECT_EQ(outputs(), QStringList{saved});
    // One page from C, two from A and one from B make four, in the order of the list after the
    // drag.
    EXPECT_EQ(pageTexts(output(saved), 4),
              (QStringList{QStringLiteral("C bir"), QStringLiteral("A bir"),
                           QStringLiteral("A iki"), QStringLiteral("B bir")}));
    ToolSheet* sheet = sheetOf(screen);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->headline(), QStringLiteral("PDF'ler birleştirildi"));
    EXPECT_EQ(entriesOf(sheet), (QStringList{ToolResults::kArchiveEntry, ToolResults::kOpenEntry,
                                             ToolResults::kShareEntry}));
    saveScreenShot(&window, QStringLiteral("merge_result_sheet"));
    // The list stays for another run.
    EXPECT_EQ(screen->model()->rowCount(), 3);
}

// The clock stands still, so both runs want the same name and the second has to step aside to "
// (1)".
TEST_F(MergePdfScreenTest, TheSameFileTwiceIsJoinedTwiceAndTwoRunsInOneMillisecondKeepBoth)
{
    open();
    const QString twice =
        pdf(QStringLiteral("Fatura.pdf"), {QStringLiteral("F bir"), QStringLiteral("F iki")});
    // Duplicates are kept: two entries of a two-page file give four pages.
    add({twice, twice});
    merge();
    dismiss(sheetOf(screen));
    merge();

    const QString first = QStringLiteral("Birlesik_%1.pdf").arg(kMergedAt);
    const QString second = QStringLiteral("Birlesik_%1 (1).pdf").arg(kMergedAt);
    // The second file is listed first because the space before "(1)" sorts ahead of the dot.
    EXPECT_EQ(outputs(), (QStringList{second, first}));
    EXPECT_EQ(pageTexts(output(second), 4),
              (QStringList{QStringLiteral("F bir"), QStringLiteral("F iki"),
                           QStringLiteral("F bir"), QStringLiteral("F iki")}));
}

TEST_F(MergePdfScreenTest, ADamagedPdfFailsTheWholeJoinAndTheListStays)
{
    open();
    const QString broken = QDir(files.path()).filePath(QStringLiteral("Bozuk.pdf"));
    FileFixture::write(broken, QByteArrayLiteral("%PDF-1.4\nyarım kalmış"));
    // The sound file comes first, so reading it succeeds before the join fails; still no partial
    // PDF may be saved.
    add({pdf(QStringLiteral("Sağlam.pdf"), {QStringLiteral("S")}), broken});
    merge();

    // The file is named, with why it cannot be read.
    EXPECT_EQ(snack(), QStringLiteral("Hata: ") +
                           PdfError::text(PdfError::Reason::Damaged, QStringLiteral("Bozuk.pdf")));
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_EQ(sheetOf(screen), nullptr);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Sağlam.pdf"), QStringLiteral("Bozuk.pdf")}));
    EXPECT_TRUE(screen->mergeButton()->isEnabled());
}

TEST_F(MergePdfScreenTest, AddingToTheArchiveOpensTheConfirmationWithTheJoinedPdf)
{
    // Stored before open(), so that loading finds a person; without one the archive is refused.
    db().persons().insertEmployee(Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
    open();
    add({pdf(QStringLiteral("A.pdf"), {QStringLiteral("Ali Veli sağlık raporu")}),
         pdf(QStringLiteral("B.pdf"), {QStringLiteral("Ali Veli eğitim belgesi")})});
    merge();
    const QByteArray saved = FileFixture::read(output(QStringLiteral("Birlesik_%1.pdf").arg(now)));
    // Moves the clock by 2.5 seconds, so the name given to the confirmation can be told apart from
    // the saved one.
    now += 2500;

    chooseEntry(sheetOf(screen), ToolResults::kArchiveEntry);
    // The confirmation may open some time after the click; the cast yields null as long as another
    // page is on top.
    ASSERT_TRUE(QTest::qWaitFor([this] { return qobject_cast<ConfirmScreen*>(stack->top()); }));
    auto* confirm = qobject_cast<ConfirmScreen*>(stack->top());
    ASSERT_EQ(confirm->sources().size(), 1);
    const SourceDoc& source = confirm->sources().first();
    // A new stamp, not the saved file's name.
    EXPECT_EQ(source.name, QStringLiteral("Birlesik_%1.pdf").arg(kMergedAt + 2500));
    // The document handed over holds the same bytes as the saved file, under a different name.
    EXPECT_EQ(source.bytes, saved);
    EXPECT_EQ(source.pageTexts, (QStringList{QStringLiteral("Ali Veli sağlık raporu"),
                                             QStringLiteral("Ali Veli eğitim belgesi")}));
    saveScreenShot(&window, QStringLiteral("merge_to_confirmation"));
}

TEST_F(MergePdfScreenTest, WithoutPersonsTheArchiveIsRefusedAndTheFileStays)
{
    open();
    add({pdf(QStringLiteral("A.pdf"), {QStringLiteral("a")}),
         pdf(QStringLiteral("B.pdf"), {QStringLiteral("b")})});
    merge();
    chooseEntry(sheetOf(screen), ToolResults::kArchiveEntry);

    EXPECT_EQ(snack(), QStringLiteral("Önce \"Kişiler\" sekmesinden kişi ekle."));
    EXPECT_EQ(stack->top(), screen);
    // The refusal concerns only the archive; the PDF that was already saved stays.
    EXPECT_EQ(outputs().size(), 1);
}

// Persons that could not be read are no empty directory: the refusal gives the reason instead
// of asking for a first person.
TEST_F(MergePdfScreenTest, PersonsThatCannotBeReadAreGivenAsTheReasonTheArchiveIsRefused)
{
    db().persons().insertEmployee(Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
    // Renaming the table makes reading the persons fail while the stored row itself is kept. It
    // has to happen before open() loads the state.
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    // As at a start over it: the state of the set-up was told of the stored person.
    state = std::make_unique<AppState>();
    open();
    // Makes sure the load really failed, as the expected message is built from this error.
    ASSERT_TRUE(state->error().has_value());
    add({pdf(QStringLiteral("A.pdf"), {QStringLiteral("a")}),
         pdf(QStringLiteral("B.pdf"), {QStringLiteral("b")})});
    merge();
    chooseEntry(sheetOf(screen), ToolResults::kArchiveEntry);

    EXPECT_EQ(snack(),
              QStringLiteral("Hata: Kişiler okunamadı: ") + friendlyError(*state->error()));
    EXPECT_EQ(stack->top(), screen);
    EXPECT_EQ(outputs().size(), 1);
    // Gives the table its name back before TearDown() runs.
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
}

// A client machine: the office server runs in this process on loopback.
class MergePdfOfficeServerTest : public MergePdfScreenTest {
protected:
    void SetUp() override
    {
        MergePdfScreenTest::SetUp();
        ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
        // Replaces the state made before the login, so the page works with one created on a
        // logged-in client.
        state = std::make_unique<AppState>();
    }
    void TearDown() override
    {
        // The order matters: the page holds a bare pointer to the state, so the stack goes first,
        // then the state, and the server stops last. The pointer is cleared so that the deleted
        // stack is not used again.
        delete stack;
        stack = nullptr;
        state.reset();
        OrvoServer::instance().stop();
        MergePdfScreenTest::TearDown();
    }
};

TEST_F(MergePdfOfficeServerTest, AClientSavesOpensAndSharesButDoesNotAddToTheArchive)
{
    db().persons().insertEmployee(Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
    open();
    // Rules out the other reason for a refusal: the client does know a person, so the missing
    // archive entry comes from its being a client.
    ASSERT_FALSE(state->hasNoEmployees());
    add({pdf(QStringLiteral("A.pdf"), {QStringLiteral("a")}),
         pdf(QStringLiteral("B.pdf"), {QStringLiteral("b")})});
    merge();

    EXPECT_EQ(outputs().size(), 1);
    ToolSheet* sheet = sheetOf(screen);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(entriesOf(sheet), (QStringList{ToolResults::kOpenEntry, ToolResults::kShareEntry}));
}

}  // namespace
