/*
 * Exercises a person's document folder and the unnamed one by driving the screen's own actions and
 * reading what they leave behind. A typical test stores people and documents first, opens the
 * screen, runs an action to its end with QCoro::waitFor, then compares the cards, the snack text,
 * the database, the files on disk and what the share and print channels recorded. Actions that
 * open a modal dialog need a driver built beforehand, because the wait does not return until the
 * dialog is answered. Two parameterised suites cover the health card's figures and the recovery
 * from a failed read, the latter also on the timeline page.
 */
#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QToolButton>

#include <functional>
#include <memory>
#include <ostream>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "screens/documents/person_picker_probe.h"
#include "screens/personal_docs/docs_fixture.h"
#include "screens/personal_docs/stamped_copy_sheet.h"
#include "screens/personal_docs/timeline_screen.h"
#include "screens/personal_docs/versions_sheet.h"
#include "screens/persons/employees_screen.h"
#include "screens/persons/person_detail_sheet.h"
#include "services/pdf_service.h"
#include "support/event_loop_probe.h"
#include "support/fake_clock.h"
#include "support/modal_driver.h"
#include "support/spinner_before.h"
#include "support/pdf_probe.h"
#include "support/reshown_dialog.h"
#include "support/url_recorder.h"
#include "utils/friendly_error.h"
#include "widgets/progress_dialog.h"
#include "widgets/segment_person_picker.h"

namespace {

// One day in milliseconds: 24 * 60 * 60 * 1000. The 64-bit type matters when it is multiplied by
// an int count of days: 25 days are already 2160000000 ms, more than a 32-bit int can hold.
constexpr qint64 kDay = 86400000;

// Names `picked` in the file dialog the screen opened and accepts it.
void acceptFile(QWidget* modal, const QString& picked)
{
    // The ASSERT lines here end only this helper, not the test that called it, so callers check
    // the outcome for themselves.
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // The folder is set before the name, since only the bare file name is typed and the dialog
    // resolves it against its current folder.
    dialog->setDirectory(QFileInfo(picked).absolutePath());
    // This is the object name Qt gives the line edit in its own widget dialog. A native platform
    // dialog has no such child, and the check below would then fail.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QFileInfo(picked).fileName());
    // QFileDialog redeclares accept() as protected, so the call goes through the public one of
    // QDialog. Being virtual it still runs the file dialog's version, which can refuse the name
    // and stay open.
    static_cast<QDialog*>(dialog)->accept();
}

}  // namespace

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class EmployeeDocsScreenTest : public DocsFixture {};

// One row of the health card table: the tracked types and stored documents go in, the texts the
// card must show come out. The char pointers hold UTF-8 and are converted with fromUtf8 before
// comparing, as a Latin-1 reading would break letters such as ü.
struct HealthCase {
    // Becomes part of the test's name and of the picture's file name, so it must be unique in the
    // suite and made of letters, digits or underscores.
    const char* label;
    // The types the folder is expected to hold. An empty list removes the missing and completion
    // figures and the checklist, not just their values.
    QStringList tracked;
    // Documents as (type, expiry in days from now).
    QList<std::pair<QString, std::optional<int>>> documents;
    // The bare level; the test puts "Risk: " in front of it.
    const char* risk;
    const char* missing;     // "<yok>" when not shown
    const char* completion;  // "<yok>" when not shown
    // Counts documents already past their date as well as those soon to be: the rows with 10 and
    // with -1 days both expect "1".
    const char* expiring;
    // Expected status texts, one per tracked type and in the order they are shown.
    QStringList checklist;
};

// WithParamInterface is used rather than TestWithParam because the fixture already descends from
// testing::Test, and a second Test base would be ambiguous.
class EmployeeDocsHealthCard : public DocsFixture,
                               public ::testing::WithParamInterface<HealthCase> {};

// Stores what the row describes, opens the folder once and compares the finished card, so tracking
// and documents must both be in place before open().
TEST_P(EmployeeDocsHealthCard, FiguresRiskAndChecklist)
{
    const HealthCase& c = GetParam();
    trackOnly(c.tracked);
    const Employee person = addPerson(QStringLiteral("Ayşe Yılmaz"));
    // The type doubles as the title, and each document has one page. A day count becomes an
    // absolute time: -1 gives now minus 86400000 ms, which has expired, while a missing count
    // stores no expiry at all.
    for (const auto& [type, days] : c.documents) {
        addDocument(person, type, type, 1,
                    days ? std::optional<qint64>(QDateTime::currentMSecsSinceEpoch() + *days * kDay)
                         : std::nullopt);
    }
    open(person);
    EXPECT_EQ(label("healthRisk"), QStringLiteral("Risk: ") + QString::fromUtf8(c.risk));
    EXPECT_EQ(label("statBelge"), QString::number(c.documents.size()));
    EXPECT_EQ(label("statEksik"), QString::fromUtf8(c.missing));
    EXPECT_EQ(label("statTamamlanma"), QString::fromUtf8(c.completion));
    EXPECT_EQ(label("statSuresiBitecek"), QString::fromUtf8(c.expiring));
    EXPECT_EQ(texts("checklistStatus"), c.checklist);
    // The joined string is a temporary that lives until the end of this statement, so its c_str()
    // stays valid for the call.
    keepPicture((std::string("docs_") + c.label + ".png").c_str());
    EXPECT_EQ(label("checklistHeading"), c.checklist.isEmpty()
                                             ? QStringLiteral("<yok>")
                                             : QStringLiteral("Belge kontrol listesi"));
}

// The rows pin how the figures relate. With one of three tracked types present, two are missing
// and completion is 1/3, shown as %33. An expired document still counts as present, giving 0
// missing and %100, yet the risk is high and its checklist line carries the date it ran out. With
// nothing tracked, a document expiring in ten days alone raises the risk to the middle level.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmployeeDocsHealthCard,
    ::testing::Values(
        HealthCase{"twoTrackedNoDocuments",
                   {QStringLiteral("Periyodik Muayene"), QStringLiteral("İSG Eğitimi")},
                   {},
                   "Yüksek",
                   "2",
                   "%0",
                   "0",
                   {QStringLiteral("EKSİK"), QStringLiteral("EKSİK")}},
        HealthCase{"nothingTrackedExpiringInTenDays",
                   {},
                   {{QStringLiteral("Periyodik Muayene"), 10}},
                   "Orta",
                   "<yok>",
                   "<yok>",
                   "1",
                   {}},
        HealthCase{"oneOfThreePresent",
                   {QStringLiteral("Periyodik Muayene"), QStringLiteral("İSG Eğitimi"),
                    QStringLiteral("KKD Zimmet")},
                   {{QStringLiteral("KKD Zimmet"), std::nullopt}},
                   "Yüksek",
                   "2",
                   "%33",
                   "0",
                   {QStringLiteral("EKSİK"), QStringLiteral("EKSİK"), QStringLiteral("var")}},
        HealthCase{
            "expiredYesterday",
            {QStringLiteral("Periyodik Muayene")},
            {{QStringLiteral("Periyodik Muayene"), -1}},
            "Yüksek",
            "0",
            "%100",
            "1",
            {QDateTime::currentDateTime().addDays(-1).toString(QStringLiteral("dd.MM.yyyy")) +
             QStringLiteral(" — doldu")}}),
    [](const auto& info) { return std::string(info.param.label); });

// Missing tracked types do not count as documents: the list still shows its empty text, the last
// action is a dash and the bulk button stays hidden.
TEST_F(EmployeeDocsScreenTest, TwoTrackedTypesWithoutDocumentsShowNoLastAction)
{
    trackOnly({QStringLiteral("Periyodik Muayene"), QStringLiteral("İSG Eğitimi")});
    open(addPerson(QStringLiteral("Ayşe Yılmaz")));
    EXPECT_EQ(label("statSonIslem"), QStringLiteral("-"));
    EXPECT_EQ(label("docsEmpty"), QStringLiteral("Bu klasörde belge yok."));
    // Visibility is checked apart from the text, because a hidden label keeps its text.
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("docsEmpty"))->isVisible());
    EXPECT_FALSE(screen->bulkButton()->isVisible());
}

// Covers the fallbacks beside the plain case: an empty title shows as "Belge", the type "Belirsiz"
// as an unknown type, and a version suffix appears only on the document whose version was raised
// to 3.
TEST_F(EmployeeDocsScreenTest, CardsShowTitlePagesTypeLabelAndVersion)
{
    const Employee person = addPerson(QStringLiteral("Ali Veli"));
    DocumentRecord third =
        addDocument(person, QStringLiteral("Sözleşme"), QStringLiteral("Sözleşme"), 3);
    // The version is written straight to the record, which spares the test from adding two earlier
    // versions.
    third.version = 3;
    db().documents().updateDocument(third);
    addDocument(person, QString(), QStringLiteral("Belirsiz"), 2);
    open(person);
    ASSERT_EQ(screen->model()->rowCount(), 2);
    QStringList cards;
    for (int row = 0; row < 2; ++row) {
        cards.append(screen->model()->index(row).data().toString() + QStringLiteral(" | ") +
                     subtitle(row));
    }
    // Sorting makes the comparison independent of the order in which the folder lists the two
    // cards.
    cards.sort();
    EXPECT_EQ(cards, (QStringList{QStringLiteral("Belge | 2 sayfa · Tür bilinmiyor"),
                                  QStringLiteral("Sözleşme | 3 sayfa · Sözleşme · v3")}));
    EXPECT_TRUE(screen->bulkButton()->isVisible());
}

// Each entry is the action's key, a colon and the visible label. The keys are the same strings
// other tests hand to runAction, so renaming one breaks both.
TEST_F(EmployeeDocsScreenTest, TheCardMenuOffersTheNineActionsInOrder)
{
    const Employee person = addPerson(QStringLiteral("Ali Veli"));
    addDocument(person, QStringLiteral("Bordro"), QStringLiteral("Bordro"));
    open(person);
    EXPECT_EQ(
        menuEntries(0),
        (QStringList{QStringLiteral("open:Aç"), QStringLiteral("share:Paylaş"),
                     QStringLiteral("print:Yazdır"), QStringLiteral("printDirect:Doğrudan Yazdır"),
                     QStringLiteral("stamp:Damgala"), QStringLiteral("version:Yeni sürüm ekle"),
                     QStringLiteral("versions:Sürümler"),
                     QStringLiteral("reassign:Başka kişiye taşı"), QStringLiteral("delete:Sil")}));
}

// A single document must reach the printer byte for byte as stored, which a pass through the
// joining step would not promise. Two documents become one print job holding the pages of both.
TEST_F(EmployeeDocsScreenTest, PrintAllOfOneDocumentPrintsItUnmergedAndSeveralAreJoined)
{
    const Employee person = addPerson(QStringLiteral("Ali Veli"));
    const DocumentRecord only =
        addDocument(person, QStringLiteral("Tek"), QStringLiteral("Bordro"), 2);
    open(person);
    auto* bulkPrint =
        screen->bulkButton()->menu()->findChild<QAction*>(QStringLiteral("bulkPrint"));
    ASSERT_NE(bulkPrint, nullptr);
    EXPECT_EQ(bulkPrint->text(), QStringLiteral("Tümünü yazdır"));
    // Triggering the menu entry returns before the print is made and gives no task to wait on, so
    // the next line polls the recorded prints instead.
    bulkPrint->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !channels->printing.dialogPrints().isEmpty(); }));
    ASSERT_EQ(channels->printing.dialogPrints().size(), 1);
    EXPECT_EQ(channels->printing.dialogPrints().first(), PdfService::readFile(only.filePath));

    addDocument(person, QStringLiteral("İkinci"), QStringLiteral("Bordro"), 3);
    // The folder is closed and opened again so that it reads the second document, which was added
    // to the database while the first screen was up.
    screen->close();
    open(person);
    // The argument true sends the job straight to the printer, hence the check on directPrints
    // rather than dialogPrints.
    QCoro::waitFor(screen->printAll(true));
    ASSERT_EQ(channels->printing.directPrints().size(), 1);
    const PdfProbe joined(channels->printing.directPrints().first(), homeDir(),
                          QStringLiteral("birlesik.pdf"));
    // 2 pages of the first document plus 3 of the second.
    EXPECT_EQ(joined.pageCount(), 5);
}

TEST_F(EmployeeDocsScreenTest, APrintFailureNamesItself)
{
    const Employee person = addPerson(QStringLiteral("Ali Veli"));
    const DocumentRecord document =
        addDocument(person, QStringLiteral("Kayıp"), QStringLiteral("Bordro"));
    // Only the file goes; the database record stays, so the card is still listed and the failure
    // comes from reading the file for the print.
    QFile::remove(document.filePath);
    open(person);
    QCoro::waitFor(screen->runAction(QStringLiteral("print"), screen->documents().first()));
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Yazdırma hatası: "))) << snack().toStdString();
    EXPECT_TRUE(channels->printing.dialogPrints().isEmpty());
}

// The stamp and the prints read, stamp and join their files on a worker. The first document's
// file is a pipe that gives its bytes only when the test writes them: meanwhile the window turns
// under the spinner and nothing is made; then the result arrives.
TEST_F(EmployeeDocsScreenTest, StampAndPrintsWorkOffTheWindowsThread)
{
    // One long action and the sign that it has finished. `made` is asked twice, before the bytes
    // are released and after the task ends, and has to turn from false to true in between.
    struct Case {
        const char* name;
        std::function<QCoro::Task<>(EmployeeDocsScreen*)> run;
        std::function<bool(const DocsChannels&)> made;
    };
    // The cases share one screen and one set of channels, so each looks at a different output:
    // saved copies, dialog prints, direct prints. A result left by an earlier case therefore
    // cannot satisfy a later one.
    const Case cases[] = {
        {"stamp",
         [](EmployeeDocsScreen* s) {
             return s->runAction(QStringLiteral("stamp"), s->documents().first());
         },
         [](const DocsChannels&) { return outputs().size() == 1; }},
        {"print one",
         [](EmployeeDocsScreen* s) {
             return s->runAction(QStringLiteral("print"), s->documents().first());
         },
         [](const DocsChannels& c) { return c.printing.dialogPrints().size() == 1; }},
        {"print all", [](EmployeeDocsScreen* s) { return s->printAll(true); },
         [this](const DocsChannels& c) {
             // The size is tested first because first() on an empty list is not allowed. The
             // joined job has 2 + 3 = 5 pages.
             return c.printing.directPrints().size() == 1 &&
                    PdfProbe(c.printing.directPrints().first(), homeDir(),
                             QStringLiteral("hepsi.pdf"))
                            .pageCount() == 5;
         }},
    };
    const Employee person = addPerson(QStringLiteral("Ayşe Yılmaz"));
    addDocument(person, QStringLiteral("Muayene"), QStringLiteral("Periyodik Muayene"), 2);
    addDocument(person, QStringLiteral("Bordro"), QStringLiteral("Bordro"), 3);
    open(person);
    const QString path = screen->documents().first().filePath;
    // Read while the path is still a regular file; once it is a pipe, a read here would block the
    // test's own thread.
    const QByteArray bytes = PdfService::readFile(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::remove(path));
        // mkfifo fails if the path exists, so the stored file is removed just before.
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // Starts with no permits, so the writer thread holds back until release() below.
        QSemaphore write;
        // Written when the test says so; a read that stopped the window gets it after a while,
        // so that such a fault fails the test instead of hanging it.
        std::thread writer([&write, &path, &bytes] {
            write.tryAcquire(1, 10000);
            // Opening a pipe for writing blocks until a reader has opened the other end, so the
            // writer also waits here for the action's worker if that is late.
            QFile pipe(path);
            if (pipe.open(QIODevice::WriteOnly)) {
                pipe.write(bytes);
            }
        });
        // A QCoro task starts running at the call and returns at its first suspension. Here that
        // happens with the worker stuck on the pipe, so the checks below see the action half done.
        QCoro::Task<> work = c.run(screen);
        EventLoopProbe probe;
        // Ten ticks can only be counted if the event loop keeps turning while the read is blocked;
        // a read on this thread would have stopped them.
        EXPECT_TRUE(QTest::qWaitFor([&probe] { return probe.ticks() >= 10; }));
        EXPECT_NE(qobject_cast<ProgressDialog*>(QApplication::activeModalWidget()), nullptr);
        EXPECT_FALSE(c.made(*channels));
        write.release();
        // Joining blocks this thread without turning its event loop, which works because the pipe
        // is drained by a worker. Once the writer is done its end is closed, so the reader meets
        // the end of the data, and only then is the task waited for.
        writer.join();
        // The task can be moved but not copied, hence std::move.
        QCoro::waitFor(std::move(work));
        EXPECT_TRUE(c.made(*channels));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The stamped copy's sheet is closed choosing nothing.
        if (auto* sheet = screen->findChild<StampedCopySheet*>()) {
            sheet->reject();
        }
        // The pipe is replaced by a regular file with the same bytes, since the next case begins
        // by removing the path and the later actions need the document readable. The QFile closes
        // and flushes when the loop body ends.
        ASSERT_TRUE(QFile::remove(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
}

// The colon in the person's name cannot stand in a file name everywhere, so "Ali: Veli" gives a
// ZIP starting "Ali_ Veli_". A document whose file is gone is left out without spoiling the rest.
TEST_F(EmployeeDocsScreenTest, ZipHoldsBaseNamesAndLeavesOutAMissingFile)
{
    const Employee person = addPerson(QStringLiteral("Ali: Veli"));
    const DocumentRecord kept =
        addDocument(person, QStringLiteral("Diploma"), QStringLiteral("Belirsiz"));
    const DocumentRecord lost =
        addDocument(person, QStringLiteral("Kayıp"), QStringLiteral("Belirsiz"));
    QFile::remove(lost.filePath);
    open(person);
    QCoro::waitFor(screen->zipAll());
    ASSERT_EQ(channels->share.shared.size(), 1);
    const QStringList paths =
        channels->share.shared.first().value(QStringLiteral("paths")).toStringList();
    ASSERT_EQ(paths.size(), 1);
    EXPECT_TRUE(QFileInfo(paths.first()).fileName().startsWith(QStringLiteral("Ali_ Veli_")))
        << paths.first().toStdString();
    EXPECT_EQ(zipEntries(paths.first()), QStringList{QFileInfo(kept.filePath).fileName()});
}

// Packing a person's papers is long work: the spinner stands over the window from the press
// until the ZIP is handed on, so the page takes no second press meanwhile. (Seen as it shows:
// a small ZIP may be done before the call returns.)
TEST_F(EmployeeDocsScreenTest, ZipIsPackedUnderTheSpinner)
{
    const Employee person = addPerson(QStringLiteral("Ali Veli"));
    addDocument(person, QStringLiteral("Diploma"), QStringLiteral("Belirsiz"));
    open(person);
    // Built before the call so that it is already watching when the work starts; the condition
    // tells it when the ZIP has been handed on.
    SpinnerBefore spinner([this] { return !channels->share.shared.isEmpty(); });
    QCoro::waitFor(screen->zipAll());
    EXPECT_TRUE(spinner.shown());
    EXPECT_EQ(channels->share.shared.size(), 1);
    // The spinner may close a little after the share is recorded, so its going is waited for
    // rather than checked at once.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
}

// One share call carries both paths, not one call per file, and its text holds the person's name
// and the number of documents.
TEST_F(EmployeeDocsScreenTest, ShareAllHandsEveryFileWithTheFolderText)
{
    const Employee person = addPerson(QStringLiteral("Ali Veli"));
    addDocument(person, QStringLiteral("Bir"), QStringLiteral("Bordro"));
    addDocument(person, QStringLiteral("İki"), QStringLiteral("Bordro"));
    open(person);
    QCoro::waitFor(screen->shareAll());
    ASSERT_EQ(channels->share.shared.size(), 1);
    EXPECT_EQ(channels->share.shared.first().value(QStringLiteral("paths")).toStringList().size(),
              2);
    EXPECT_EQ(channels->share.shared.first().value(QStringLiteral("text")).toString(),
              QStringLiteral("Ali Veli belgeleri (2)"));
}

TEST_F(EmployeeDocsScreenTest, StampSavesAStampedCopyAndLeavesTheArchivedFile)
{
    const QDateTime now(QDate(2026, 4, 2), QTime(11, 0));
    // The clock is held still because the time enters the result twice: as milliseconds in the
    // output's file name and as the date 02.04.2026 in the stamp.
    FakeClock clock(now);
    const Employee person = addPerson(QStringLiteral("Ayşe Yılmaz"));
    const DocumentRecord document =
        addDocument(person, QStringLiteral("Muayene"), QStringLiteral("Periyodik Muayene"), 2);
    // Kept to prove at the end that stamping wrote to a new file and left the stored one byte for
    // byte the same.
    const QByteArray before = PdfService::readFile(document.filePath);
    open(person);
    QCoro::waitFor(screen->runAction(QStringLiteral("stamp"), screen->documents().first()));
    // The sheet leaves the window free: no modal dialog waits for an answer.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    auto* sheet = screen->findChild<StampedCopySheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->isModal());
    // The copy is shared from the sheet's button, so the path checked at the end is the one the
    // sheet passes on, and it must be the saved file.
    sheet->findChild<QPushButton*>(QStringLiteral("stampedShare"))->click();
    const QString name = QStringLiteral("Damgali_%1.pdf").arg(now.toMSecsSinceEpoch());
    ASSERT_EQ(outputs(), QStringList{name});
    const QString saved =
        QDir(QDir(AppPaths::programDir()).filePath(QStringLiteral("araclar"))).filePath(name);
    const PdfProbe probe(PdfService::readFile(saved), homeDir(), QStringLiteral("bak.pdf"));
    // The stamped copy keeps both pages. The stamp is looked for on page 2 and the original text
    // on page 1, so neither a stamp limited to the first page nor one that replaced the content
    // would pass.
    EXPECT_EQ(probe.pageCount(), 2);
    // pdftotext reads a run of blanks as one.
    EXPECT_TRUE(probe.text(2).simplified().contains(QStringLiteral("Ayşe Yılmaz · 02.04.2026")))
        << probe.text(2).toStdString();
    EXPECT_TRUE(probe.text(1).contains(QStringLiteral("Muayene sayfa 1")));
    EXPECT_EQ(PdfService::readFile(document.filePath), before);
    ASSERT_EQ(channels->share.shared.size(), 1);
    EXPECT_EQ(channels->share.shared.first().value(QStringLiteral("paths")).toStringList(),
              QStringList{saved});
}

TEST_F(EmployeeDocsScreenTest, AStampOfAnUnreadableFileSaysSoAndSavesNothing)
{
    const Employee person = addPerson(QStringLiteral("Ali Veli"));
    const DocumentRecord document =
        addDocument(person, QStringLiteral("Bozuk"), QStringLiteral("Bordro"));
    // The file stays in place but no longer holds a PDF, so reading it succeeds and the stamping
    // step is what fails. It is closed before the action so that the new bytes are on disk.
    QFile file(document.filePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("pdf değil");
    file.close();
    open(person);
    QCoro::waitFor(screen->runAction(QStringLiteral("stamp"), screen->documents().first()));
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Damga hatası: "))) << snack().toStdString();
    EXPECT_TRUE(outputs().isEmpty());
}

// Follows the folder with no person through title, stamp and ZIP. The health card and the timeline
// button are not built at all, which is why findChild must give null rather than a hidden widget.
TEST_F(EmployeeDocsScreenTest, WithoutAPersonTheFolderIsTheUnnamedOne)
{
    FakeClock clock(QDateTime(QDate(2026, 5, 6), QTime(8, 0)));
    addDocument(std::nullopt, QStringLiteral("Sahipsiz"), QStringLiteral("Belirsiz"));
    open(std::nullopt);
    EXPECT_EQ(screen->title(), QStringLiteral("İsimsiz Belgeler"));
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("healthCard")), nullptr);
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("docsTimelineButton")), nullptr);
    ASSERT_EQ(screen->model()->rowCount(), 1);
    // The text itself has two blanks on each side of the dot. The check on the PDF further down
    // collapses them with simplified(), so it expects one.
    EXPECT_EQ(EmployeeDocsScreen::stampText(std::nullopt, QDate(2026, 5, 6)),
              QStringLiteral("İsimsiz  ·  06.05.2026"));
    QCoro::waitFor(screen->runAction(QStringLiteral("stamp"), screen->documents().first()));
    ASSERT_NE(screen->findChild<StampedCopySheet*>(), nullptr);
    // Closed without sharing, so the only share recorded later is the ZIP's.
    screen->findChild<StampedCopySheet*>()->reject();
    ASSERT_EQ(outputs().size(), 1);
    const PdfProbe probe(
        PdfService::readFile(QDir(QDir(AppPaths::programDir()).filePath(QStringLiteral("araclar")))
                                 .filePath(outputs().first())),
        homeDir(), QStringLiteral("isimsiz.pdf"));
    EXPECT_TRUE(probe.text().simplified().contains(QStringLiteral("İsimsiz · 06.05.2026")))
        << probe.text().toStdString();

    QCoro::waitFor(screen->zipAll());
    ASSERT_EQ(channels->share.shared.size(), 1);
    const QString zip =
        channels->share.shared.first().value(QStringLiteral("paths")).toStringList().value(0);
    // The file name uses a plain "I", unlike the "İ" in the title and the stamp.
    EXPECT_TRUE(QFileInfo(zip).fileName().startsWith(QStringLiteral("Isimsiz_")))
        << zip.toStdString();
}

// The same action runs twice with opposite answers: refusing keeps the card, accepting moves the
// document to the trash, where it can still be found. Each driver lives in its own block so that
// it answers only its own question.
TEST_F(EmployeeDocsScreenTest, TrashAsksFirstThenTheCardLeaves)
{
    const Employee person = addPerson(QStringLiteral("Ali Veli"));
    addDocument(person, QStringLiteral("Eski"), QStringLiteral("Bordro"));
    open(person);
    {
        ModalDriver driver([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
        QCoro::waitFor(screen->runAction(QStringLiteral("delete"), screen->documents().first()));
    }
    EXPECT_EQ(screen->model()->rowCount(), 1);
    {
        ModalDriver driver([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
        QCoro::waitFor(screen->runAction(QStringLiteral("delete"), screen->documents().first()));
    }
    EXPECT_EQ(screen->model()->rowCount(), 0);
    EXPECT_EQ(db().documents().getTrash().size(), 1);
}

TEST_F(EmployeeDocsScreenTest, MovingToAnotherPersonTakesTheCardAway)
{
    const Employee from = addPerson(QStringLiteral("Ali Veli"));
    const Employee to = addPerson(QStringLiteral("Zeynep Kaya"));
    addDocument(from, QStringLiteral("Taşınacak"), QStringLiteral("Bordro"));
    open(from);
    {
        ModalDriver driver([](QWidget* modal) {
            auto* picker = qobject_cast<SegmentPersonPicker*>(modal);
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->windowTitle(), QStringLiteral("Kime taşınsın?"));
            EXPECT_EQ(
                picker->findChild<QAbstractButton*>(QStringLiteral("pickerLeaveUnnamed"))->text(),
                QStringLiteral("İsimsize taşı"));
            // Row 1 is Zeynep Kaya, as the database check at the end confirms. visualRect gives
            // viewport coordinates, so the click has to go to the viewport and not to the list
            // itself.
            const QRect rect = picker->list()->visualRect(picker->list()->model()->index(1, 0));
            QTest::mouseClick(picker->list()->viewport(), Qt::LeftButton, {}, rect.center());
        });
        QCoro::waitFor(screen->runAction(QStringLiteral("reassign"), screen->documents().first()));
    }
    EXPECT_EQ(screen->model()->rowCount(), 0);
    ASSERT_EQ(db().documents().getDocumentsForEmployee(*to.id).size(), 1);
}

// A move that cannot be stored says why and shows the person list again on the one picked.
TEST_F(EmployeeDocsScreenTest, AMoveThatCannotBeStoredSaysWhyAndShowsThePickerAgainOnThePerson)
{
    const Employee from = addPerson(QStringLiteral("Ali Veli"));
    const Employee to = addPerson(QStringLiteral("Zeynep Kaya"));
    addDocument(from, QStringLiteral("Taşınacak"), QStringLiteral("Bordro"));
    open(from);
    // The trigger makes SQLite abort just the update that changes the owner, while reads go on
    // working. RAISE(ABORT) is reported as a constraint error, which is why the sentence for
    // SQLITE_CONSTRAINT is expected in the snack.
    db().database().execute(
        QStringLiteral("CREATE TRIGGER no_move BEFORE UPDATE OF employeeId ON documents "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    QString reshown;
    {
        // The first function answers the picker by choosing the target; the second looks at the
        // picker when it comes back and notes who is selected.
        ReshownDialog driver([&to](QWidget* modal) { pickPerson(modal, to.fullName); },
                             [&reshown](QWidget* second) { reshown = pickedPerson(second); });
        QCoro::waitFor(screen->runAction(QStringLiteral("reassign"), screen->documents().first()));
    }
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    EXPECT_EQ(reshown, to.fullName);
    EXPECT_EQ(screen->model()->rowCount(), 1);
    EXPECT_TRUE(db().documents().getDocumentsForEmployee(*to.id).isEmpty());
}

// With a single version there is nothing to choose from, so a snack takes the place of the sheet
// and no modal driver is needed.
TEST_F(EmployeeDocsScreenTest, ADocumentWithoutVersionsSaysSo)
{
    const Employee person = addPerson(QStringLiteral("Ali Veli"));
    addDocument(person, QStringLiteral("Tek"), QStringLiteral("Bordro"));
    open(person);
    QCoro::waitFor(screen->runAction(QStringLiteral("versions"), screen->documents().first()));
    EXPECT_EQ(snack(), QStringLiteral("Bu belgenin tek sürümü var."));
}

TEST_F(EmployeeDocsScreenTest, TheTimelineButtonOpensThePersonsTimeline)
{
    const Employee person = addPerson(QStringLiteral("Ali Veli"));
    open(person);
    auto* button = screen->findChild<QToolButton*>(QStringLiteral("docsTimelineButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Zaman çizelgesi"));
    // The click pushes the timeline at once, so the top of the stack can be read on the next line
    // without waiting.
    button->click();
    auto* timeline = qobject_cast<TimelineScreen*>(stack->top());
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->title(), QStringLiteral("Ali Veli · Zaman Çizelgesi"));
}

// A file that is gone once picked adds no version and says why, instead of nothing at all.
TEST_F(EmployeeDocsScreenTest, ANewVersionWhoseFileIsGoneOncePickedShowsItsFailure)
{
    const Employee person = addPerson(QStringLiteral("Ali Veli"));
    addDocument(person, QStringLiteral("Sözleşme"), QStringLiteral("Sözleşme"), 1);
    const QString picked = QDir(homeDir()).filePath(QStringLiteral("silinen.pdf"));
    {
        // The inner block closes the file, so its bytes are on disk before the dialog looks for
        // it.
        QFile file(picked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(makeTextPdf({QStringLiteral("İkinci sürüm")}));
    }
    open(person);
    {
        ModalDriver driver([&picked](QWidget* modal) {
            acceptFile(modal, picked);
            // The file has to exist while the dialog accepts it and be gone when the screen reads
            // it; removing it inside the driver hits exactly that gap.
            QFile::remove(picked);
        });
        // The failure must end in the snack and not leave the action as an exception. The list of
        // seen dialogs then shows that no error box was opened either.
        EXPECT_NO_THROW(QCoro::waitFor(
            screen->runAction(QStringLiteral("version"), screen->documents().first())));
        EXPECT_EQ(driver.seen(), QStringLiteral("QFileDialog"));
    }
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Dosya okunamadı"))) << snack().toStdString();
    EXPECT_EQ(screen->model()->rowCount(), 1);
}

TEST_F(EmployeeDocsScreenTest, ANewVersionJoinsTheFolderAndTheVersionsSheetOpensOne)
{
    const Employee person = addPerson(QStringLiteral("Ali Veli"));
    addDocument(person, QStringLiteral("Sözleşme"), QStringLiteral("Sözleşme"), 1);
    const QString picked = QDir(homeDir()).filePath(QStringLiteral("yeni_sozlesme.pdf"));
    {
        QFile file(picked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(makeTextPdf({QStringLiteral("İkinci sürüm"), QStringLiteral("Ek")}));
    }
    open(person);
    {
        ModalDriver driver([&picked](QWidget* modal) {
            acceptFile(modal, picked);
            // A dialog that refused the name is still open, and the action would wait on it
            // without end. Rejecting it lets the test finish with a failure.
            if (modal->isVisible()) {
                ADD_FAILURE() << "the file dialog did not take the file";
                static_cast<QDialog*>(modal)->reject();
            }
        });
        QCoro::waitFor(screen->runAction(QStringLiteral("version"), screen->documents().first()));
        EXPECT_EQ(driver.seen(), QStringLiteral("QFileDialog"));
    }
    EXPECT_EQ(snack(), QStringLiteral("Yeni sürüm eklendi."));
    // The new version is a document of its own beside the old one. Its page count comes from the
    // picked file: two texts, two pages.
    ASSERT_EQ(screen->model()->rowCount(), 2);
    QStringList subtitles = {subtitle(0), subtitle(1)};
    subtitles.sort();
    EXPECT_EQ(subtitles, (QStringList{QStringLiteral("1 sayfa · Sözleşme"),
                                      QStringLiteral("2 sayfa · Sözleşme · v2")}));

    // The sheet lists the newest first; tapping the older one opens its file.
    const DocumentRecord first = screen->documents().at(subtitle(0).endsWith(u"v2") ? 1 : 0);
    // Catches the address the sheet opens, so no outside viewer starts. It must exist before the
    // action runs.
    UrlRecorder urls;
    QStringList lines;
    ModalDriver driver([&lines](QWidget* modal) {
        auto* sheet = qobject_cast<VersionsSheet*>(modal);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Sürümler"));
        const QAbstractItemModel* model = sheet->list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            lines.append(model->index(row, 0).data().toString());
        }
        // With the newest first, row 1 is the original version.
        const QRect older = sheet->list()->visualRect(model->index(1, 0));
        QTest::mouseClick(sheet->list()->viewport(), Qt::LeftButton, {}, older.center());
    });
    QCoro::waitFor(screen->runAction(QStringLiteral("versions"), first));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral("2 sayfa")));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Sözleşme\n1 sayfa")));
    // The file may be opened only after the action has ended, so the recorder is polled before its
    // first entry is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !urls.urls().isEmpty(); }));
    EXPECT_EQ(urls.urls().first().toLocalFile(), first.filePath);
}

TEST_F(EmployeeDocsScreenTest, ThePersonSheetsDocumentsDoorOpensTheFolder)
{
    const Employee person = addPerson(QStringLiteral("Ali Veli"));
    addDocument(person, QStringLiteral("Bordro"), QStringLiteral("Bordro"));
    // The people list takes its rows from the state, so the state is loaded before the screen is
    // built and first() is called on it.
    QCoro::waitFor(state->load());
    auto* people = new EmployeesScreen(*state);
    push(people);
    people->openDetail(state->employees().first());
    auto* sheet = people->findChild<PersonDetailSheet*>();
    ASSERT_NE(sheet, nullptr);
    // Emitting the signal stands in for a tap on the sheet's entry; what is tested is how the
    // people screen reacts to it.
    emit sheet->destinationChosen(QStringLiteral("Belgeler"));
    auto* folder = qobject_cast<EmployeeDocsScreen*>(stack->top());
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->title(), QStringLiteral("Ali Veli"));
    // This folder was opened by the application and not by the fixture's open(), so the end of its
    // read has to be waited for here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !folder->isLoading(); }));
    EXPECT_EQ(folder->documents().size(), 1);
}

namespace {

// One page that lists documents, with the object names the test needs to find its failure panel
// and its list.
struct DocsRetryCase {
    const char* label;
    // Also the stem of the retry button's name: "timelineError" leads to "timelineErrorRetry".
    const char* failureName;
    const char* listName;
    // The unnamed folder lists what the state read, so the state's read fails too.
    bool stateFails;
    // Builds the page once the table is already broken, so the very first read fails. The person
    // is empty in the case where the state fails.
    std::function<QWidget*(AppState&, const std::optional<Employee>&)> open;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failing case
// would be shown as the raw bytes of the struct.
void PrintTo(const DocsRetryCase& c, std::ostream* out)
{
    *out << c.label;
}

class DocsRetryTest : public DocsFixture, public ::testing::WithParamInterface<DocsRetryCase> {};

// A folder whose documents could not be read says why, never "no document", and its
// "Tekrar Dene" reads again until they show.
TEST_P(DocsRetryTest, AFailedReadOffersToReadAgain)
{
    const DocsRetryCase& c = GetParam();
    const std::optional<Employee> person =
        c.stateFails ? std::nullopt : std::optional(addPerson(QStringLiteral("Ali Veli")));
    addDocument(person, QStringLiteral("Ehliyet"), QStringLiteral("Belirsiz"));
    if (c.stateFails) {
        // The document is stored but, as at start-up, not yet read.
        state = std::make_unique<AppState>();
    } else {
        QCoro::waitFor(state->load());
    }
    // Renaming the table makes the next read fail with SQLITE_ERROR and keeps the rows for later.
    // It must come after the load above, since the person cases need a state that was read without
    // error.
    db().database().executeScript(QStringLiteral("ALTER TABLE documents RENAME TO gone"));
    if (c.stateFails) {
        QCoro::waitFor(state->load());
        ASSERT_TRUE(state->error().has_value());
    }
    QWidget* page = c.open(*state, person);
    push(page);
    const QString failureName = QString::fromLatin1(c.failureName);
    // Looked up afresh on each call, because a retry replaces the panel and a stored pointer would
    // dangle.
    const auto failure = [&] { return page->findChild<QWidget*>(failureName); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return failure() && failure()->isVisible(); }));
    QStringList texts;
    for (const QLabel* label : failure()->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Belgeler okunamadı")))
        << texts.join(u'|').toStdString();
    // The unnamed folder repeats the error kept by the state, while the other pages meet the
    // database error in their own read.
    const QString reason =
        c.stateFails ? friendlyError(*state->error()) : databaseErrorSentence(SQLITE_ERROR);
    EXPECT_TRUE(texts.contains(reason)) << texts.join(u'|').toStdString();

    // The first round retries with the table still missing and must end in a new failure panel;
    // the second puts the table back and must end in the list. This shows that the button works
    // more than once.
    for (const bool readable : {false, true}) {
        SCOPED_TRACE(readable);
        if (readable) {
            db().database().executeScript(QStringLiteral("ALTER TABLE gone RENAME TO documents"));
        }
        // The QPointer turns null when the button is destroyed, which the wait below uses as the
        // sign that this retry has ended.
        const QPointer<QPushButton> retry =
            page->findChild<QPushButton*>(failureName + QStringLiteral("Retry"));
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));
        EXPECT_TRUE(retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        // The button goes with its page once the read ends, failed or not.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !retry && !state->isLoading() && (!failure() || failure()->isVisible()); },
            3000));
        EXPECT_EQ(failure() != nullptr, !readable);
    }
    auto* list = page->findChild<QListView*>(QString::fromLatin1(c.listName));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->model()->rowCount(), 1);
}

// The timeline dereferences the person, which holds because its row has stateFails false and so
// gets one. The unnamed folder ignores the argument and passes none.
INSTANTIATE_TEST_SUITE_P(
    Folders, DocsRetryTest,
    ::testing::Values(
        DocsRetryCase{"personFolder", "employeeDocsError", "docsList", false,
                      [](AppState& state, const std::optional<Employee>& person) -> QWidget* {
                          return new EmployeeDocsScreen(state, person);
                      }},
        DocsRetryCase{"unnamedFolder", "employeeDocsError", "docsList", true,
                      [](AppState& state, const std::optional<Employee>&) -> QWidget* {
                          return new EmployeeDocsScreen(state, std::nullopt);
                      }},
        DocsRetryCase{"timeline", "timelineError", "timelineList", false,
                      [](AppState& state, const std::optional<Employee>& person) -> QWidget* {
                          return new TimelineScreen(state, *person);
                      }}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
