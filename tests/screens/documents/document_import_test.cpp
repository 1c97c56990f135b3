/*
 * Runs the import flow that reads documents behind a progress dialog and then opens the
 * confirmation page, once for each way a read can end: with documents, with none, with an error,
 * or with its page deleted. Each case supplies a coroutine as the read step, and a ReadSide
 * carries the page in and the dialog's text out. The single test then compares the returned page,
 * the stack, the snack bar and whether the persons were asked for with the case's expectations.
 */
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <functional>
#include <string>

#include <QCoroTask>

#include "screens/documents/confirm_screen.h"
#include "screens/documents/document_import.h"
#include "screens/documents/segment_list_model.h"
#include "screens/settings/app_state_page_fixture.h"
#include "support/text_pdf_fixture.h"
#include "utils/app_error.h"
#include "widgets/progress_dialog.h"
#include "widgets/snack_bar.h"

namespace {

// What a read sees while it runs: the page it reads for and what the progress dialog says.
struct ReadSide {
    // A QPointer turns null when the page is deleted, which lets the test see afterwards whether
    // there is still a page to look for a snack on.
    QPointer<QWidget> page;
    QString dialogText;
};

// The page texts are given alongside the PDF bytes made from them, so both describe the same
// pages.
SourceDoc pdf(const QString& name, const QStringList& pages)
{
    SourceDoc source;
    source.name = name;
    source.bytes = makeTextPdf(pages);
    source.pageTexts = pages;
    return source;
}

QList<SourceDoc> twoDocuments()
{
    // Only the first document names a person from the database. That is why two parts are expected
    // on the confirmation page but just one assignment.
    return {pdf(QStringLiteral("saglik.pdf"), {QStringLiteral("Sağlık Raporu\nAdı: Ali Veli")}),
            pdf(QStringLiteral("fatura.pdf"), {QStringLiteral("Fatura no 12, toplam 1.250 TL")})};
}

// Tells of the first of two documents, notes what the dialog says, then yields both.
QCoro::Task<QList<SourceDoc>> readTwo(ReadSide* side, ImportService::Progress onProgress)
{
    // Reported before the dialog is looked at, so the text noted is the one for 1 of 2, "1 / 2
    // belge okundu".
    onProgress(1, 2);
    if (auto* dialog = side->page->window()->findChild<ProgressDialog*>()) {
        side->dialogText = dialog->text();
    }
    co_return twoDocuments();
}

// The user cancelled the file dialog.
QCoro::Task<QList<SourceDoc>> readNothing(ReadSide*, ImportService::Progress)
{
    co_return QList<SourceDoc>{};
}

QCoro::Task<QList<SourceDoc>> readFailing(ReadSide*, ImportService::Progress)
{
    // The co_return below is never reached, but it makes this function a coroutine. The exception
    // is therefore kept in the task and thrown where the task is awaited, not at the call.
    throw AppError(QStringLiteral("Dosya bozuk"));
    co_return QList<SourceDoc>{};
}

// The page goes while its documents are read.
QCoro::Task<QList<SourceDoc>> readWhilePageGoes(ReadSide* side, ImportService::Progress)
{
    delete side->page.data();
    co_return twoDocuments();
}

// One way for a read to end, with what has to be seen afterwards.
struct ImportCase {
    const char* name;
    std::function<QCoro::Task<QList<SourceDoc>>(ReadSide*, ImportService::Progress)> read;
    // The confirmation page's parts; 0 when none is pushed.
    int confirmedParts;
    // The snack over the page afterwards; empty for none.
    QString snack;
    // True even when nothing was read; false when the read failed or the page went away.
    bool personsAsked;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const ImportCase& row, std::ostream* out)
{
    *out << row.name;
}

const ImportCase kCases[] = {
    {"read_documents_are_confirmed", &readTwo, 2, {}, true},
    {"nothing_read_opens_nothing", &readNothing, 0, {}, true},
    {"a_failed_read_tells_why_after_the_prefix", &readFailing, 0,
     QStringLiteral("Hata: Dosya bozuk"), false},
    {"a_page_gone_meanwhile_asks_no_persons", &readWhilePageGoes, 0, {}, false},
};

class DocumentImportTest : public AppStatePageFixture,
                           public ::testing::WithParamInterface<ImportCase> {};

TEST_P(DocumentImportTest, ReadsThenOpensTheConfirmation)
{
    const ImportCase& row = GetParam();
    db().persons().insertEmployee(Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
    QCoro::waitFor(state->load());
    auto* page = new QLabel(QStringLiteral("Belgeler"));
    push(page);
    // Declared outside the read, since the coroutine holds a pointer to it and the checks below
    // still use it after the flow has ended.
    ReadSide side{page, {}};
    bool personsAsked = false;
    const auto read = row.read;
    // waitFor() keeps the event loop turning until the whole flow is done, so the returned pointer
    // is final: the pushed page, or null when none was opened.
    ConfirmScreen* confirm = QCoro::waitFor(
        DocumentImport::readThenConfirm(page, state.get(),
                                        {.firstText = QStringLiteral("Belgeler okunuyor..."),
                                         .read =
                                             [&side, read](ImportService::Progress onProgress) {
                                                 return read(&side, std::move(onProgress));
                                             },
                                         .persons =
                                             [&] {
                                                 personsAsked = true;
                                                 return state->employees();
                                             },
                                         .failurePrefix = QStringLiteral("Hata: ")}));

    EXPECT_EQ(personsAsked, row.personsAsked);
    // The dialog goes however the read ended.
    QCoreApplication::processEvents();
    // Hidden is enough, as a closed dialog may still be waiting for its deletion.
    for (ProgressDialog* dialog : window.findChildren<ProgressDialog*>()) {
        EXPECT_FALSE(dialog->isVisible());
    }
    if (row.confirmedParts == 0) {
        EXPECT_EQ(confirm, nullptr);
        EXPECT_EQ(stack->findChild<ConfirmScreen*>(), nullptr);
    } else {
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(stack->currentWidget(), confirm);
        EXPECT_EQ(confirm->model()->rowCount(), row.confirmedParts);
        // Ali Veli's page is given to him by the plan made among the persons asked.
        EXPECT_EQ(confirm->model()->assignedCount(), 1);
        EXPECT_EQ(side.dialogText, QStringLiteral("1 / 2 belge okundu"));
    }
    // With the page deleted there is no widget to ask for a snack, so that case skips the check.
    // Otherwise a missing bar counts as an empty text, which matches the cases that expect none.
    if (side.page) {
        const SnackBar* bar = SnackBar::current(side.page);
        EXPECT_EQ(bar ? bar->text() : QString(), row.snack);
    }
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Reads, DocumentImportTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
