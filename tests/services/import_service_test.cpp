/*
 * Checks how files become SourceDoc values: which paths are skipped, which failures end the
 * operation, and what is kept of a PDF without readable text. The tests write small PDFs into the
 * test home folder, start a reading through ImportService and wait for its task, recording the
 * progress reports on the way. Reading by path passes over missing files, while reading picked
 * files fails on them. One test hands the documents on to DocumentProcessor to see the page texts
 * turned into a plan, and two more hold or overload a reading to see that the rest carries on.
 */
#include <QDir>
#include <QFile>
#include <QPair>
#include <QTest>
#include <QTimer>

#include <QCoroTask>
#include <gtest/gtest.h>

#include "engine/document_processor.h"
#include "engine/pdf/pdf_error.h"
#include "services/import_service.h"
#include "support/hand_made_pdf.h"
#include "support/page_reader_bounds.h"
#include "support/pipe_gate.h"
#include "support/test_environment.h"
#include "support/text_pdf_fixture.h"
#include "utils/app_error.h"

namespace {

using Reports = QList<QPair<int, int>>;

// The message the reading ended with; empty when it completed.
QCoro::Task<QString> failureOf(QCoro::Task<QList<SourceDoc>> reading)
{
    // Catching here lets the caller's waitFor receive a plain string. An exception that is not an
    // AppError is not turned into a message.
    try {
        co_await reading;
    } catch (const AppError& error) {
        co_return error.message();
    }
    co_return QString();
}

class ImportServiceTest : public TestEnvironment {
protected:
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = QDir(homeDir()).filePath(name);
        QFile file(path);
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns one. The file is closed when this function returns, so the bytes are on
        // disk before a reading starts.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(ImportServiceTest, ReadingPathsSkipsWhatCannotBeReadAndReportsEveryPath)
{
    const QString first = writeFile(QStringLiteral("Eğitim listesi.pdf"),
                                    makeTextPdf({QStringLiteral("Katılımcı: Ayşe Demir"),
                                                 QStringLiteral("Katılımcı: Mehmet Yılmaz")}));
    // Starts like a PDF and then breaks off, so it can be opened as a file but not parsed. The two
    // paths below fail earlier: one was never created and the other is a folder.
    const QString broken = writeFile(QStringLiteral("bozuk.pdf"), QByteArray("%PDF-1.4 yarım"));
    const QString missing = QDir(homeDir()).filePath(QStringLiteral("yok.pdf"));
    const QString folder = homeDir();

    Reports reports;
    QCoro::Task<QList<SourceDoc>> task =
        ImportService::readFromPaths({first, missing, folder, broken}, [&](int done, int total) {
            reports.append({done, total});
        });
    // The first report is made at once; the files are read only after the event loop ran.
    EXPECT_EQ(reports, (Reports{{0, 4}}));
    EXPECT_FALSE(task.isReady());

    const QList<SourceDoc> documents = QCoro::waitFor(task);
    // The count goes up for skipped paths as well. Four paths reach 4 of 4 although two documents
    // come out, so progress always ends at the total.
    EXPECT_EQ(reports, (Reports{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    ASSERT_EQ(documents.size(), 2);
    EXPECT_EQ(documents.at(0).name, QStringLiteral("Eğitim listesi.pdf"));
    EXPECT_EQ(documents.at(0).pageTexts, (QStringList{QStringLiteral("Katılımcı: Ayşe Demir"),
                                                      QStringLiteral("Katılımcı: Mehmet Yılmaz")}));
    EXPECT_FALSE(documents.at(0).looksScanned());
    // A PDF that cannot be read is kept as one page without text.
    EXPECT_EQ(documents.at(1).name, QStringLiteral("bozuk.pdf"));
    EXPECT_EQ(documents.at(1).pageTexts, QStringList{QString()});
    EXPECT_TRUE(documents.at(1).looksScanned());
}

TEST_F(ImportServiceTest, TheFilesAreReadWhileTheEventLoopRuns)
{
    const QByteArray pdf = makeTextPdf({QStringLiteral("Katılımcı: Ayşe Demir")});
    const QString first = writeFile(QStringLiteral("ilk.pdf"), pdf);
    // The second file comes through a pipe: read on the window's thread, it would hold the
    // loop until the test lets it through.
    const QString piped = QDir(homeDir()).filePath(QStringLiteral("ek.pdf"));
    // The pipe must exist under this path before the reading starts, or the path would be skipped
    // as missing.
    PipeGate gate(piped, pdf);
    ASSERT_TRUE(gate.made());
    Reports reports;
    QCoro::Task<QList<SourceDoc>> task =
        ImportService::readFromPaths({first, piped}, [&](int done, int total) {
            reports.append({done, total});
        });
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&ticks] { ++ticks; });
    ticking.start(5);
    // Both conditions are needed: the reader is stuck at the pipe, and the 5 ms timer has still
    // fired three times. Together they show that the blocked read does not hold up this thread's
    // event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.readerWaiting() && ticks >= 3; }));
    EXPECT_FALSE(gate.delivered());
    EXPECT_FALSE(task.isReady());
    // Must come before waitFor, because the task cannot finish while the pipe is held.
    gate.release();
    const QList<SourceDoc> documents = QCoro::waitFor(task);
    EXPECT_TRUE(gate.delivered());
    EXPECT_EQ(reports, (Reports{{0, 2}, {1, 2}, {2, 2}}));
    ASSERT_EQ(documents.size(), 2);
    EXPECT_EQ(documents.at(1).name, QStringLiteral("ek.pdf"));
    EXPECT_EQ(documents.at(1).pageTexts, documents.at(0).pageTexts);
    EXPECT_EQ(documents.at(1).pageTexts, QStringList{QStringLiteral("Katılımcı: Ayşe Demir")});
}

TEST_F(ImportServiceTest, AChosenFileThatCannotBeReadEndsTheOperation)
{
    const QString good = writeFile(QStringLiteral("a.pdf"), makeTextPdf({QStringLiteral("Bir")}));
    const QString gone = QDir(homeDir()).filePath(QStringLiteral("silindi.pdf"));
    // The good file does not save the operation: one unreadable file makes the whole task fail,
    // and the message names its path. The empty braces pass no progress callback.
    const QString failure = QCoro::waitFor(
        failureOf(ImportService::readPicked({PickedFile(good), PickedFile(gone)}, {})));
    EXPECT_TRUE(failure.contains(gone)) << failure.toStdString();
}

TEST_F(ImportServiceTest, ScannedPagesKeepTheirEmptyTextAfterTheRecognitionHook)
{
    // The page without text stays in the list as an empty string, so list positions still match
    // page numbers. Text is trimmed at both ends, and one empty page among two is enough for the
    // document to look scanned.
    const SourceDoc doc = ImportService::buildSourceDoc(
        QStringLiteral("tarama.pdf"), makeTextPdf({QString(), QStringLiteral("  sayfa 2  ")}));
    EXPECT_EQ(doc.pageTexts, (QStringList{QString(), QStringLiteral("sayfa 2")}));
    EXPECT_TRUE(doc.looksScanned());
}

TEST_F(ImportServiceTest, GeneratedPdfOfTwoPersonsIsPlannedAsTwoSegments)
{
    const QString a = QStringLiteral("Katılımcı: Ayşe Demir\nTemel İSG eğitimi katılım belgesi");
    const QString b =
        QStringLiteral("Adı Soyadı: Mehmet Yılmaz\nTemel İSG eğitimi katılım belgesi");
    // Names no person, so a page with this text joins the segment before it. In the order a, a,
    // none, b, none, b, page 2 goes to Ayşe and page 4 to Mehmet, which gives 0 to 2 and 3 to 5.
    const QString none = QStringLiteral("Eğitim içeriği, süre ve eğitici imzası");
    const QString path =
        writeFile(QStringLiteral("toplu tarama.pdf"), makeTextPdf({a, a, none, b, none, b}));

    // The ids 7 and 9 differ from the list positions, so the plan can pass only by giving the
    // matched person's id. The name is found after two different labels, Katılımcı and Adı Soyadı.
    Employee ayse(QStringLiteral("Ayşe Demir"), QStringLiteral("calisan"));
    ayse.id = 7;
    Employee mehmet(QStringLiteral("Mehmet Yılmaz"), QStringLiteral("calisan"));
    mehmet.id = 9;
    const QList<SourceDoc> documents = QCoro::waitFor(ImportService::readFromPaths({path}, {}));
    const QList<PlanSegment> plan = DocumentProcessor::buildPlan(documents, {ayse, mehmet});

    ASSERT_EQ(plan.size(), 2);
    EXPECT_EQ(plan.at(0).pageIndexes, (QList<int>{0, 1, 2}));
    EXPECT_EQ(plan.at(0).employeeId, 7);
    EXPECT_EQ(plan.at(0).confidence(), SegmentConfidence::high);
    EXPECT_EQ(plan.at(1).pageIndexes, (QList<int>{3, 4, 5}));
    EXPECT_EQ(plan.at(1).employeeId, 9);
    EXPECT_TRUE(plan.at(1).combinedText().startsWith(QStringLiteral("Adı Soyadı: Mehmet Yılmaz")));
}

// A file that makes poppler work for ever is ended at the page bound, told by name and kept
// as one page to be stored whole; the files around it are read as ever.
TEST_F(ImportServiceTest, APdfThatReadsForEverIsUnreadableByNameAndTheOthersAreRead)
{
    using namespace std::chrono_literals;
    // Held in a named object so that it lasts for the whole test; a temporary would be gone before
    // the reading starts.
    const PageReaderBounds bounds({2s, 30s, PdfPageReader::kLimits.memory});
    const QString before =
        writeFile(QStringLiteral("önce.pdf"), makeTextPdf({QStringLiteral("Katılımcı: Ayşe")}));
    const QString endless = writeFile(QStringLiteral("sonsuz.pdf"), HandMadePdf::endlessPage());
    const QString after =
        writeFile(QStringLiteral("sonra.pdf"), makeTextPdf({QStringLiteral("Katılımcı: Veli")}));

    Reports reports;
    const QList<SourceDoc> documents = QCoro::waitFor(
        ImportService::readFromPaths({before, endless, after}, [&](int done, int total) {
            reports.append({done, total});
        }));

    // The file that was given up counts as done like the others, so the progress still reaches 3
    // of 3.
    EXPECT_EQ(reports, (Reports{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    ASSERT_EQ(documents.size(), 3);
    EXPECT_EQ(documents.at(0).pageTexts, QStringList{QStringLiteral("Katılımcı: Ayşe")});
    EXPECT_TRUE(documents.at(0).unreadable.isEmpty());
    EXPECT_EQ(documents.at(1).name, QStringLiteral("sonsuz.pdf"));
    EXPECT_EQ(documents.at(1).unreadable,
              PdfError::text(PdfError::Reason::TooHeavy, QStringLiteral("sonsuz.pdf")));
    EXPECT_EQ(documents.at(1).pageTexts, QStringList{QString()});
    // The bytes are kept unchanged although no page could be read, so the file can still be stored
    // as it came.
    EXPECT_EQ(documents.at(1).bytes, HandMadePdf::endlessPage());
    EXPECT_EQ(documents.at(2).pageTexts, QStringList{QStringLiteral("Katılımcı: Veli")});
}

}  // namespace
