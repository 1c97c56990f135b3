/*
 * Drives the audit screen in the fixture's window over its database and app state, checking the
 * ratings shown, the PDF report written and the messages given when a save or a read fails. Data
 * goes in as persons and documents inserted into the database and as categories marked tracked;
 * open() then loads the app state, pushes a screen and waits until loading ends. From there the
 * checks read the row model, the labels, and dialogs found in the window by object name. Tracked
 * types and persons are set up before open(), because the first rating is made from what is stored
 * by then.
 */
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "engine/category_store.h"
#include "engine/compliance_engine.h"
#include "engine/report_service.h"
#include "models/company_info.h"
#include "screens/documents/denetim_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "server/orvo_server.h"
#include "services/storage_layout.h"
#include "support/fake_clock.h"
#include "support/office_login.h"
#include "support/pdf_probe.h"
#include "support/pipe_gate.h"
#include "utils/app_paths.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/audit_row_model.h"
#include "widgets/loading_stack.h"
#include "widgets/progress_dialog.h"

namespace {

// One day in milliseconds, 24 × 60 × 60 × 1000, the unit in which expiry times are stored and
// compared here. It is qint64 so that products such as 400 days, 34,560,000,000 ms, do not
// overflow a 32-bit int.
constexpr qint64 kAuditDay = 86400000;

class DenetimScreenTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, as it provides the window and stack used below. The
        // categories then go back to the built-in set, so tracked flags set by track() in one test
        // do not decide the ratings in the next.
        AppStatePageFixture::SetUp();
        CategoryStore::resetToBuiltIns();
        window.resize(1280, 720);
        stack->resize(1280, 720);
    }
    void TearDown() override
    {
        // The server is a single shared instance that outlives a test, so it is stopped here,
        // before the base fixture takes its own state down. Tests that never logged in to the
        // office pass through this call too.
        OrvoServer::instance().stop();
        AppStatePageFixture::TearDown();
    }
    static void track(const QString& name)
    {
        // Works on a copy of the category, which reaches the store only through addOrUpdate(). A
        // name that matches no category changes nothing and raises no error, so a misspelt name
        // shows up later as a missing status column.
        for (DocCategory category : CategoryStore::categories()) {
            if (category.name == name) {
                category.tracked = true;
                CategoryStore::addOrUpdate(category);
            }
        }
    }
    qint64 addPerson(const QString& name, const QString& role)
    {
        // Hands back the id the database gave, which the documents need as their link to the
        // person. The role, such as "calisan" or "musteri", is stored as given.
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
    void addDocument(qint64 personId, const QString& type, std::optional<qint64> expiry)
    {
        // The type also serves as the title and as the text, since the ratings depend on type,
        // expiry and person. An expiry of nullopt makes an undated document.
        DocumentRecord document(type, QStringLiteral("/yok/belge.pdf"), type,
                                QStringLiteral("belge.pdf"), type, 1, std::nullopt, expiry,
                                personId);
        db().documents().insertDocument(document);
    }
    void open()
    {
        // The state is loaded to the end before the screen is built on it. The screen then has
        // loading of its own, so its rows may be read only after isLoading() has turned false.
        QCoro::waitFor(state->load());
        screen = new DenetimScreen(*state);
        push(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    }
    int rowOf(const QString& name) const
    {
        // Finds the row by its displayed name, so the checks do not depend on how the screen sorts
        // persons. The result is -1 when the name is not shown.
        for (int i = 0; i < screen->rows()->rowCount(); ++i) {
            if (screen->rows()->index(i).data().toString() == name) {
                return i;
            }
        }
        return -1;
    }
    QStringList statusTexts(const QString& name) const
    {
        // The list holds one text for each tracked type, in the order the summary line names them:
        // with both types tracked, first the check and then the training.
        return screen->rows()
            ->index(rowOf(name))
            .data(AuditRowModel::StatusTextsRole)
            .toStringList();
    }

    // Null until open() has run; the helpers above use it without a check.
    DenetimScreen* screen = nullptr;
};

TEST_F(DenetimScreenTest, WithoutATrackedTypeOnlyTheHintShows)
{
    // A person with a document is stored but track() is not called, so the empty list comes from
    // the lack of a required type and not from a lack of data.
    addDocument(addPerson(QStringLiteral("Ali Kaya"), QStringLiteral("calisan")),
                QStringLiteral("Periyodik Muayene"), std::nullopt);
    open();
    keepPicture("audit_hint.png");
    EXPECT_TRUE(screen->hint()->isVisible());
    EXPECT_TRUE(screen->hint()->text().startsWith(
        QStringLiteral("Denetim modu için önce hangi belgelerin zorunlu olduğunu seç")));
    EXPECT_FALSE(screen->list()->isVisible());
    EXPECT_EQ(screen->rows()->rowCount(), 0);
}

TEST_F(DenetimScreenTest, EveryPersonIsRatedByTheLatestExpiryOfEachTrackedType)
{
    // A fixed time makes the 30 day border exact. With a running clock, an expiry of now + 30 days
    // would already be slightly less than 30 days away when the screen rates it.
    const FakeClock clock(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
    const qint64 now = clock.now();
    track(QStringLiteral("Periyodik Muayene"));
    track(QStringLiteral("İSG Eğitimi"));
    const qint64 ali = addPerson(QStringLiteral("Ali Kaya"), QStringLiteral("calisan"));
    const qint64 ayse = addPerson(QStringLiteral("Ayşe Demir"), QStringLiteral("calisan"));
    const qint64 beta = addPerson(QStringLiteral("Beta Yapı"), QStringLiteral("musteri"));
    addPerson(QStringLiteral("Cem Tedarik"), QStringLiteral("tedarikci"));
    // Ali: an old expired check and a newer one exactly 30 days ahead (valid), and a training
    // without an expiry.
    addDocument(ali, QStringLiteral("Periyodik Muayene"), now - 100 * kAuditDay);
    addDocument(ali, QStringLiteral("Periyodik Muayene"), now + 30 * kAuditDay);
    addDocument(ali, QStringLiteral("İSG Eğitimi"), std::nullopt);
    // Ayşe: her only problem expires in 10 days; an undated training sits beside a dated one.
    addDocument(ayse, QStringLiteral("Periyodik Muayene"), now + 10 * kAuditDay);
    addDocument(ayse, QStringLiteral("İSG Eğitimi"), std::nullopt);
    addDocument(ayse, QStringLiteral("İSG Eğitimi"), now + 200 * kAuditDay);
    // The customer holds an expired training and no check.
    addDocument(beta, QStringLiteral("İSG Eğitimi"), now - kAuditDay);
    open();
    keepPicture("audit_full.png");

    ASSERT_EQ(screen->rows()->rowCount(), 4);
    // Only Ali is complete. Ayşe has a check about to expire, Beta has an expired training and no
    // check, and Cem has no documents, which gives 1 of 4.
    EXPECT_EQ(screen->summaryTitle()->text(), QStringLiteral("1 / 4 kişi tam"));
    EXPECT_EQ(screen->summarySubtitle()->text(),
              QStringLiteral("Zorunlu belge türleri: Periyodik Muayene, İSG Eğitimi"));

    // The newer check wins over the one that expired 100 days ago, so the text is 15 July 2025
    // with no suffix: exactly 30 days ahead does not yet count as soon. The undated training reads
    // "var", present without a date.
    const QModelIndex aliRow = screen->rows()->index(rowOf(QStringLiteral("Ali Kaya")));
    EXPECT_EQ(aliRow.data(AuditRowModel::BadgeRole).toString(), QStringLiteral("TAM"));
    EXPECT_EQ(
        statusTexts(QStringLiteral("Ali Kaya")),
        (QStringList{TurkishFormat::formatDateMs(now + 30 * kAuditDay), QStringLiteral("var")}));

    // The badge and the missing count are separate measures. Both types are on file, so nothing is
    // missing, yet the check that expires on 25 June 2025 is enough to deny the "TAM" badge. For
    // the training, the dated document is shown in place of the undated one.
    const QModelIndex ayseRow = screen->rows()->index(rowOf(QStringLiteral("Ayşe Demir")));
    EXPECT_EQ(ayseRow.data(AuditRowModel::BadgeRole).toString(), QStringLiteral("EKSİK VAR"));
    EXPECT_EQ(ayseRow.data(AuditRowModel::MissingCountRole).toInt(), 0);
    EXPECT_EQ(statusTexts(QStringLiteral("Ayşe Demir")),
              (QStringList{
                  TurkishFormat::formatDateMs(now + 10 * kAuditDay) + QStringLiteral(" — yakında"),
                  TurkishFormat::formatDateMs(now + 200 * kAuditDay)}));

    // Customers and suppliers are rated like workers.
    EXPECT_EQ(statusTexts(QStringLiteral("Beta Yapı")),
              (QStringList{QStringLiteral("EKSİK"), TurkishFormat::formatDateMs(now - kAuditDay) +
                                                        QStringLiteral(" — doldu")}));
    const QModelIndex cemRow = screen->rows()->index(rowOf(QStringLiteral("Cem Tedarik")));
    EXPECT_EQ(cemRow.data(AuditRowModel::MissingCountRole).toInt(), 2);
    EXPECT_EQ(statusTexts(QStringLiteral("Cem Tedarik")),
              (QStringList{QStringLiteral("EKSİK"), QStringLiteral("EKSİK")}));

    // A new document reaches the view through the app state.
    addDocument(beta, QStringLiteral("Periyodik Muayene"), now + 90 * kAuditDay);
    // The screen's own reload() is not called, so the new rating has to come from the state's
    // load. Beta's check turns from "EKSİK" into the date 90 days ahead, 13 September 2025.
    QCoro::waitFor(state->load());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    EXPECT_EQ(statusTexts(QStringLiteral("Beta Yapı")).first(),
              TurkishFormat::formatDateMs(now + 90 * kAuditDay));
}

TEST_F(DenetimScreenTest, TheReportLandsInTheToolsFolderAndNamesEveryPerson)
{
    track(QStringLiteral("Periyodik Muayene"));
    addDocument(addPerson(QStringLiteral("Ali Kaya"), QStringLiteral("calisan")),
                QStringLiteral("Periyodik Muayene"), std::nullopt);
    // Beta has no document at all, so finding the name in the PDF shows that the report also lists
    // persons with nothing on file.
    addPerson(QStringLiteral("Beta Yapı"), QStringLiteral("musteri"));
    open();
    EXPECT_EQ(screen->reportButton()->toolTip(), QStringLiteral("Denetim PDF"));
    QTest::mouseClick(screen->reportButton(), Qt::LeftButton);
    QDialog* sheet = nullptr;
    // The sheet does not exist until the report is finished, so it is looked up again on each
    // poll. The pointer is kept outside the lambda for the checks that follow.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        sheet = window.findChild<QDialog*>(QStringLiteral("pdfReadySheet"));
        return sheet && sheet->isVisible();
    }));
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Denetim raporu hazır"));
    // A picture of the sheet is kept only when the environment variable names a folder; an
    // ordinary run writes none.
    if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
        sheet->grab().save(QDir(keep).filePath(QStringLiteral("audit_report_sheet.png")));
    }
    sheet->reject();

    // The path comes from the screen itself. The file name is checked only by its prefix, and the
    // folder only by its last part.
    const QFileInfo saved(screen->lastReport());
    EXPECT_EQ(saved.dir().dirName(), QString(StorageLayout::kOutputs));
    EXPECT_TRUE(saved.fileName().startsWith(QStringLiteral("Denetim_Raporu_")));
    QFile file(saved.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const PdfProbe pdf(file.readAll(), saved.absolutePath(), QStringLiteral("okunan.pdf"));
    EXPECT_TRUE(pdf.text().contains(QStringLiteral("Ali Kaya")));
    EXPECT_TRUE(pdf.text().contains(QStringLiteral("Beta Yapı")));
}

TEST_F(DenetimScreenTest, TheReportIsLaidOutWhileTheSpinnerTurnsAndReadsAsBuiltAtHand)
{
    track(QStringLiteral("Periyodik Muayene"));
    const qint64 ali = addPerson(QStringLiteral("Ali Kaya"), QStringLiteral("calisan"));
    // The three persons give three different ratings: valid for another 400 days, expired
    // yesterday and missing. The real clock runs here, and these distances keep the ratings the
    // same between the two builds compared at the end.
    addDocument(ali, QStringLiteral("Periyodik Muayene"), Clock::nowMs() + 400 * kAuditDay);
    addDocument(addPerson(QStringLiteral("Veli Can"), QStringLiteral("calisan")),
                QStringLiteral("Periyodik Muayene"), Clock::nowMs() - kAuditDay);
    addPerson(QStringLiteral("Beta Yapı"), QStringLiteral("musteri"));
    CompanyInfo::setName(QStringLiteral("Kaya İnşaat"));
    open();
    // The logo comes through a pipe: laid out on the window's thread, the report would hold
    // the window until the test lets it through.
    QImage logoImage(40, 40, QImage::Format_RGB32);
    logoImage.fill(Qt::darkGreen);
    const QString logoCopy = QDir(AppPaths::programDir()).filePath(QStringLiteral("logo.png"));
    QDir().mkpath(AppPaths::programDir());
    ASSERT_TRUE(logoImage.save(logoCopy));
    CompanyInfo::setLogo(logoCopy);
    QFile logoFile(logoCopy);
    ASSERT_TRUE(logoFile.open(QIODevice::ReadOnly));
    // The gate is given the logo's own bytes, so the report built through the pipe carries the
    // same picture as the one built from the plain file.
    const QByteArray logoBytes = logoFile.readAll();
    const QString storedLogo =
        QDir(AppPaths::documentsDir())
            .filePath(QStringLiteral("mirvel/") + QLatin1String(CompanyInfo::kLogoFileName));
    // Setting the logo has to leave a copy at this path, because the gate takes the place of
    // exactly that file.
    ASSERT_TRUE(QFileInfo::exists(storedLogo));
    {
        PipeGate gate(storedLogo, logoBytes);
        ASSERT_TRUE(gate.made());
        QTest::mouseClick(screen->reportButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const auto* spinner =
                window.findChild<ProgressDialog*>(QStringLiteral("progressDialog"));
            return spinner && spinner->isVisible();
        }));
        // The report is being laid out, and the window is free meanwhile.
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate.readerWaiting(); }));
        // The order matters: the reader is known to be waiting, and nothing has been delivered
        // yet, so the checks up to release() all run in the middle of the build. An empty
        // lastReport() shows that the path is not published early.
        EXPECT_FALSE(gate.delivered());
        EXPECT_TRUE(screen->lastReport().isEmpty());
        // A zero timer fires only when the event loop turns. Seeing it tick while the logo is
        // still held back shows that the build does not block the window's thread.
        bool ticked = false;
        QTimer::singleShot(0, [&ticked] { ticked = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticked; }));
        EXPECT_FALSE(gate.delivered());
        keepPicture("audit_report_progress.png");
        gate.release();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const auto* sheet = window.findChild<QDialog*>(QStringLiteral("pdfReadySheet"));
            return sheet && sheet->isVisible();
        }));
        EXPECT_TRUE(gate.delivered());
    }
    // Puts the plain logo back for the second build below. QFile::copy does not overwrite, so this
    // has to come after the gate's scope has ended.
    QFile(logoCopy).copy(storedLogo);
    QFile saved(screen->lastReport());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray built = saved.readAll();
    // Builds the same report directly on the test's thread, from the same persons and documents,
    // as the measure for the one built behind the spinner.
    const QByteArray atHand = ReportService::buildComplianceReport(
        ReportLetterhead::current(),
        ComplianceEngine::compute(state->employees(), db().documents().getAllDocuments()));
    // Matches dates such as 15.06.2025 and times such as 10:00. The two reports are built at
    // different moments, so their stamps may differ; removing them also drops the expiry dates
    // from the comparison, leaving names, headings and wording.
    static const QRegularExpression stamps(
        QStringLiteral("\\d{2}\\.\\d{2}\\.\\d{4}|\\d{2}:\\d{2}"));
    const QString folder = QFileInfo(saved).absolutePath();
    const PdfProbe builtPdf(built, folder, QStringLiteral("yapilan.pdf"));
    const PdfProbe atHandPdf(atHand, folder, QStringLiteral("elde.pdf"));
    EXPECT_EQ(builtPdf.pageCount(), atHandPdf.pageCount());
    EXPECT_TRUE(builtPdf.text().contains(QStringLiteral("Kaya İnşaat")));
    EXPECT_EQ(builtPdf.text().remove(stamps), atHandPdf.text().remove(stamps));
}

TEST_F(DenetimScreenTest, AReportThatCannotBeSavedSaysWhy)
{
    track(QStringLiteral("Periyodik Muayene"));
    addPerson(QStringLiteral("Ali Kaya"), QStringLiteral("calisan"));
    open();
    // A file where the tools folder should be: the save fails.
    const QString folder = QDir(AppPaths::programDir()).filePath(QString(StorageLayout::kOutputs));
    QDir().mkpath(AppPaths::programDir());
    // The folder has to go first, since a file cannot be created under a name that a directory
    // holds. Once the file stands there, no folder of that name can be made.
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QTest::mouseClick(screen->reportButton(), Qt::LeftButton);
    // Only the prefix is fixed, because the reason after it depends on the failure. The last snack
    // is printed if the wait runs out.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return snack().startsWith(QStringLiteral("Rapor hatası: "));
    })) << qPrintable(snack());
    EXPECT_EQ(window.findChild<QDialog*>(QStringLiteral("pdfReadySheet")), nullptr);
    const QDialog* spinner = window.findChild<QDialog*>(QStringLiteral("progressDialog"));
    // A closed dialog may still await deletion, so both a missing and a hidden spinner are
    // accepted.
    EXPECT_TRUE(spinner == nullptr || !spinner->isVisible());
    keepPicture("audit_report_failed.png");
}

TEST_F(DenetimScreenTest, AFailedReadShowsWhyInsteadOfTheSpinner)
{
    track(QStringLiteral("Periyodik Muayene"));
    addPerson(QStringLiteral("Ali Kaya"), QStringLiteral("calisan"));
    ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
    open();
    // The first read has to succeed, so that the failure below is due to the stopped server and
    // not to the login or the data.
    EXPECT_EQ(screen->rows()->rowCount(), 1);
    OrvoServer::instance().stop();
    screen->reload();
    // Waits up to 20 seconds instead of the default 5, since a lost connection can take longer to
    // be reported than an answer takes to arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 20000));
    const QWidget* failurePage = screen->findChild<QWidget*>(QStringLiteral("auditError"));
    ASSERT_NE(failurePage, nullptr);
    EXPECT_TRUE(failurePage->isVisible());
    EXPECT_FALSE(screen->errorText().isEmpty());
    keepPicture("audit_error.png");
}

}  // namespace
