/*
 * Covers the step between reading PDFs and archiving them: the page shows a plan of segments, lets
 * the user change the person of each, and stores files and rows on confirmation. Sources made by
 * pdf go to open, which builds the plan, pushes the page and waits for the duplicate check; small
 * helpers then read chips, marks and labels. The end of a save is seen from the snack text or the
 * stack depth, after which the database is compared. Failures are provoked in the database itself,
 * with a trigger or a renamed table, so the page meets real errors.
 */
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

#include "engine/document_processor.h"
#include "engine/pdf/pdf_error.h"
#include "screens/documents/confirm_screen.h"
#include "screens/documents/segment_list_model.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/import_service.h"
#include "support/db_probe.h"
#include "support/file_fixture.h"
#include "support/hand_made_pdf.h"
#include "support/modal_driver.h"
#include "support/page_reader_bounds.h"
#include "support/text_pdf_fixture.h"
#include "utils/friendly_error.h"
#include "widgets/segment_person_picker.h"

// The confirmation over a real AppState and database, fed real PDFs.
class ConfirmScreenTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        ali = db().persons().insertEmployee(
            Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
        ayse = db().persons().insertEmployee(
            Employee(QStringLiteral("Ayşe Kaya"), QStringLiteral("calisan")));
        // The load follows the inserts because open takes the persons from the state, and the plan
        // can match names to no others.
        QCoro::waitFor(state->load());
    }

    // Builds a source without running the page reader: the texts are set directly, beside a PDF
    // made from the same pages. One entry is one page, and an empty entry is a page without text,
    // which the plan shows as a scan.
    static SourceDoc pdf(const QString& name, const QStringList& pages)
    {
        SourceDoc source;
        source.name = name;
        source.bytes = makeTextPdf(pages);
        source.pageTexts = pages;
        return source;
    }

    // The archive refuses the rows of documents read from `file`, as a full disk would.
    void refuseRowsOf(const QString& file)
    {
        // RAISE(ABORT) fails the insert of a matching row and undoes that statement, while rows
        // from other files still go in. The name is placed into the SQL as it stands, so it must
        // not contain a single quote.
        db().database().execute(
            QStringLiteral("CREATE TRIGGER refused BEFORE INSERT ON documents WHEN "
                           "NEW.sourceFile = '%1' BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;")
                .arg(file));
    }

    void open(const QList<SourceDoc>& sources)
    {
        screen =
            new ConfirmScreen(sources, DocumentProcessor::buildPlan(sources, state->employees()),
                              state->employees(), state.get());
        push(screen);
        // Marks read before the check has finished would look like "no duplicate". A failed ASSERT
        // in this helper leaves the helper and not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->duplicatesChecked(); }));
    }

    // A missing label gives "<yok>" instead of a null pointer, so the comparison fails with a
    // readable text.
    QString label(const char* name) const
    {
        auto* found = screen->findChild<QLabel*>(QString::fromLatin1(name));
        return found ? found->text() : QStringLiteral("<yok>");
    }
    QString chip(int row) const
    {
        return screen->model()->index(row).data(SegmentListModel::ChipTextRole).toString();
    }
    bool duplicate(int row) const
    {
        return screen->model()->index(row).data(SegmentListModel::DuplicateRole).toBool();
    }

    // Taps the card and answers "Kime ait?" with `answer`.
    void pick(int row, const std::function<void(SegmentPersonPicker*)>& answer)
    {
        // The driver is set up before the click, so that it is there to answer when the picker
        // opens.
        ModalDriver driver([&](QWidget* modal) {
            auto* picker = qobject_cast<SegmentPersonPicker*>(modal);
            ASSERT_NE(picker, nullptr);
            answer(picker);
        });
        const QRect card = screen->list()->visualRect(screen->model()->index(row));
        QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {}, card.center());
        // Fails if the tap brought up no modal at all, in which case the answer would not have
        // run.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.seen().isEmpty(); }));
        // Lets the events left by the closing picker run before the caller reads the model.
        QCoreApplication::processEvents();
    }

    static void choosePerson(SegmentPersonPicker* picker, int row)
    {
        const QRect rect = picker->list()->visualRect(picker->list()->model()->index(row, 0));
        QTest::mouseClick(picker->list()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // The two texts differ in the name alone, so a file with both pages gives two segments of one
    // page. Two pages that both carry Ali's text make one segment instead.
    const QStringList twoPersons = {
        QStringLiteral("Ali Veli maaş bordrosu Ocak dönemi net ödeme"),
        QStringLiteral("Ayşe Kaya maaş bordrosu Ocak dönemi net ödeme")};

    Employee ali;
    Employee ayse;
    // A QPointer turns null when the page is deleted, so it doesn't dangle once a save has closed
    // the page.
    QPointer<ConfirmScreen> screen;
};

TEST_F(ConfirmScreenTest, ShowsThePlanWithCountsChipsAndTheScannedBanner)
{
    // Two pages with known names and one without text give three parts, two assigned and one
    // unassigned.
    open({pdf(QStringLiteral("bordro.pdf"), twoPersons),
          pdf(QStringLiteral("tarama.pdf"), {QString()})});
    EXPECT_EQ(screen->title(), "Ayrıştırma Önizleme");
    ASSERT_EQ(screen->model()->rowCount(), 3);
    EXPECT_EQ(screen->model()->index(0).data().toString(), "Ali Veli");
    EXPECT_EQ(screen->model()->index(0).data(SegmentListModel::PagesRole).toString(),
              "bordro.pdf · Sayfa 1");
    EXPECT_TRUE(chip(0).startsWith("Yüksek güven (%")) << chip(0).toStdString();
    EXPECT_EQ(screen->model()->index(2).data().toString(), "İsimsiz (atanmadı)");
    EXPECT_EQ(chip(2), "Taranmış — OCR gerekiyor");
    EXPECT_EQ(label("summaryParts"), "3");
    EXPECT_EQ(label("summaryAssigned"), "2");
    EXPECT_EQ(label("summaryUnassigned"), "1");
    EXPECT_NE(screen->findChild<QWidget*>("scannedBanner"), nullptr);
    EXPECT_EQ(screen->findChild<QPushButton*>("confirmSave")->text(), "Onayla ve Kaydet (3 parça)");
    // Nothing has been archived yet, so there is no stored text this one could repeat.
    EXPECT_FALSE(duplicate(0));
    keepPicture("confirm_screen.png");
}

// A file whose pages did not read within the bounds is named with why, and is stored whole.
TEST_F(ConfirmScreenTest, AnUnreadableFileIsNamedAndStoredAsItCame)
{
    using namespace std::chrono_literals;
    const QByteArray endless = HandMadePdf::endlessPage();
    SourceDoc read;
    {
        // The block confines the tightened bounds to this one read. The two times are cut to 1 and
        // 10 seconds to end it early, and the memory limit keeps its usual value.
        const PageReaderBounds bounds({1s, 10s, PdfPageReader::kLimits.memory});
        read = ImportService::buildSourceDoc(QStringLiteral("ekstre.pdf"), endless);
    }
    // If the reader had coped with the page, the rest of the test would be about an ordinary file.
    ASSERT_FALSE(read.unreadable.isEmpty());
    open({read});

    const auto* banner = screen->findChild<QLabel*>("unreadableBannerText");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->text().startsWith(
        PdfError::text(PdfError::Reason::TooHeavy, QStringLiteral("ekstre.pdf"))))
        << banner->text().toStdString();
    // Not taken for a scan.
    EXPECT_EQ(screen->findChild<QWidget*>("scannedBanner"), nullptr);
    EXPECT_EQ(chip(0), "Okunamadı — olduğu gibi saklanır");

    QTest::mouseClick(screen->findChild<QPushButton*>("confirmSave"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "1 belge arşivlendi."; }));
    const QList<DocumentRecord> stored = db().documents().getAllDocuments();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(FileFixture::read(stored.first().filePath), endless);
}

TEST_F(ConfirmScreenTest, ConfirmingStoresEverySegmentAndReportsTheCount)
{
    open({pdf(QStringLiteral("bordro.pdf"), twoPersons)});
    ASSERT_EQ(screen->model()->rowCount(), 2);
    EXPECT_EQ(screen->findChild<QLabel*>("scannedBanner"), nullptr);
    QTest::mouseClick(screen->findChild<QPushButton*>("confirmSave"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "2 belge arşivlendi."; }));
    // A depth of 1 means that the confirmation page has closed and the page below it is showing.
    EXPECT_EQ(stack->depth(), 1);

    const QList<DocumentRecord> stored = db().documents().getAllDocuments();
    ASSERT_EQ(stored.size(), 2);
    // Keyed by person, so the checks below don't depend on the order in which the database lists
    // the rows.
    QMap<qint64, DocumentRecord> byPerson;
    for (const DocumentRecord& document : stored) {
        ASSERT_TRUE(document.employeeId);
        byPerson.insert(*document.employeeId, document);
        EXPECT_TRUE(QFileInfo::exists(document.filePath)) << document.filePath.toStdString();
        EXPECT_EQ(document.pageCount, 1);
        EXPECT_EQ(document.sourceFile, "bordro.pdf");
    }
    // The title joins the person and the source's name without its extension by a long dash; the
    // file name further down has a plain hyphen in that place.
    EXPECT_EQ(byPerson.value(*ali.id).title, "Ali Veli — bordro");
    EXPECT_EQ(QFileInfo(byPerson.value(*ayse.id).filePath).fileName(), "Ayşe Kaya - bordro.pdf");
}

TEST_F(ConfirmScreenTest, KimeAitReassignsOrLeavesTheSegmentUnnamed)
{
    open({pdf(QStringLiteral("bordro.pdf"), twoPersons)});
    const QString oldChip = chip(1);
    ASSERT_TRUE(oldChip.startsWith("Yüksek güven (%")) << oldChip.toStdString();
    // Keeps the end of the chip from the blank before the bracket on: "Yüksek güven (%90)" would
    // give " (%90)". It is needed below to check that the percentage survives.
    const QString percent = oldChip.mid(oldChip.indexOf(" (%"));

    // The picker lists the persons in the state's order.
    int row = -1;
    for (int i = 0; i < state->employees().size(); ++i) {
        if (state->employees().at(i).id == ayse.id) {
            row = i;
        }
    }
    ASSERT_GE(row, 0);
    pick(0, [row](SegmentPersonPicker* picker) { choosePerson(picker, row); });
    EXPECT_EQ(screen->model()->index(0).data().toString(), "Ayşe Kaya");
    EXPECT_EQ(chip(0), "İsim bulunamadı");
    // Both segments now belong to Ayşe, and the number stays at two because it counts segments and
    // not persons.
    EXPECT_EQ(label("summaryAssigned"), "2");

    pick(1, [](SegmentPersonPicker* picker) {
        picker->findChild<QPushButton*>("pickerLeaveUnnamed")->click();
    });
    EXPECT_EQ(screen->model()->index(1).data().toString(), "İsimsiz (atanmadı)");
    // The two corrections leave different chips: the segment given to another person shows no
    // percentage, while the one left unnamed keeps the one it had.
    EXPECT_EQ(chip(1), "İsim bulunamadı" + percent);
    EXPECT_EQ(label("summaryAssigned"), "1");
    EXPECT_EQ(label("summaryUnassigned"), "1");

    // Closing the picker without a choice must leave the segment as it was, here still unnamed.
    pick(1, [](SegmentPersonPicker* picker) { picker->reject(); });
    EXPECT_EQ(screen->model()->index(1).data().toString(), "İsimsiz (atanmadı)");

    QTest::mouseClick(screen->findChild<QPushButton*>("confirmSave"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "2 belge arşivlendi."; }));
    EXPECT_EQ(db().documents().getDocumentsForEmployee(*ayse.id).size(), 1);
    EXPECT_EQ(db().documents().getUnassigned().size(), 1);
}

TEST_F(ConfirmScreenTest, MarksATextAlreadyArchived)
{
    // Archives Ali's text first, so that the second plan has something to match. The second file
    // has another name and one more page, so the match has to come from the segment's text.
    open({pdf(QStringLiteral("ilk.pdf"), {twoPersons.first()})});
    QTest::mouseClick(screen->findChild<QPushButton*>("confirmSave"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "1 belge arşivlendi."; }));

    // The duplicate check reads the stored texts once for the hashes and the likeness both.
    const int readsBefore = db().reader().readCount();
    open({pdf(QStringLiteral("yeni.pdf"), twoPersons)});
    EXPECT_EQ(db().reader().readCount(), readsBefore + 1);
    EXPECT_TRUE(duplicate(0));
    EXPECT_FALSE(duplicate(1));
    // The mark only warns: the marked segment is stored like the other one.
    QTest::mouseClick(screen->findChild<QPushButton*>("confirmSave"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "2 belge arşivlendi."; }));
    // One document from the first save and two from the second, the marked one included.
    EXPECT_EQ(db().documents().getAllDocuments().size(), 3);
}

// An archive that could not be searched for stored copies is said so, not shown as a plan with
// no copy in it; the plan can still be stored.
TEST_F(ConfirmScreenTest, AnArchiveThatCannotBeSearchedForCopiesSaysSo)
{
    open({pdf(QStringLiteral("ilk.pdf"), {twoPersons.first()})});
    QTest::mouseClick(screen->findChild<QPushButton*>("confirmSave"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "1 belge arşivlendi."; }));

    // With the table under another name its reads fail with SQLITE_ERROR, while the rows stay
    // intact for the name to be put back.
    db().database().execute(QStringLiteral("ALTER TABLE documents RENAME TO gone"));
    open({pdf(QStringLiteral("yeni.pdf"), twoPersons)});
    // A read that failed at once told it while the page was being built.
    const QString unchecked = ConfirmScreen::kUncheckedLead + databaseErrorSentence(SQLITE_ERROR);
    EXPECT_TRUE(QTest::qWaitFor([&] { return snack() == unchecked; })) << snack().toStdString();
    // Ali's text is in the archive, yet no mark appears because the search failed; the snack is
    // what tells this from a plan without copies.
    EXPECT_FALSE(duplicate(0));
    // The table gets its name back before the save, which has to insert into it. The page stays
    // open, so the plan that went unchecked is the one stored: one document and two more make
    // three.
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO documents"));
    QTest::mouseClick(screen->findChild<QPushButton*>("confirmSave"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "2 belge arşivlendi."; }));
    EXPECT_EQ(db().documents().getAllDocuments().size(), 3);
}

TEST_F(ConfirmScreenTest, AFailedCommitClosesWithTheReasonInsteadOfSpinning)
{
    refuseRowsOf(QStringLiteral("bozuk.pdf"));
    open({pdf(QStringLiteral("bozuk.pdf"), {twoPersons.first(), twoPersons.first()})});
    QTest::mouseClick(screen->findChild<QPushButton*>("confirmSave"), Qt::LeftButton);
    // Waits for the page to close and not for a certain text, because the wording of the reason
    // isn't fixed here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->depth() == 1; }));
    EXPECT_FALSE(snack().isEmpty());
    // The failure must not be reported in the words of a successful save with a count of zero.
    EXPECT_NE(snack(), "0 belge arşivlendi.");
    EXPECT_TRUE(db().documents().getAllDocuments().isEmpty());
}

TEST_F(ConfirmScreenTest, ACommitThatStopsPartWaySaysHowManyWereStoredAndWhy)
{
    refuseRowsOf(QStringLiteral("bozuk.pdf"));
    // The good file comes first, so its two segments are stored before the refused one is reached.
    // That gives two stored and one left over.
    open({pdf(QStringLiteral("bordro.pdf"), twoPersons),
          pdf(QStringLiteral("bozuk.pdf"), {twoPersons.first(), twoPersons.first()})});
    ASSERT_EQ(screen->model()->rowCount(), 3);
    QTest::mouseClick(screen->findChild<QPushButton*>("confirmSave"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->depth() == 1; }));

    EXPECT_TRUE(
        snack().startsWith(QStringLiteral("2 belge arşivlendi, kalan 1 belge "
                                          "kaydedilemedi: ")))
        << snack().toStdString();
    // A snack longer than this lead has the reason after it; the reason's own wording is left
    // open.
    EXPECT_GT(snack().size(),
              QStringLiteral("2 belge arşivlendi, kalan 1 belge kaydedilemedi: ").size());
    EXPECT_EQ(db().documents().getAllDocuments().size(), 2);
    // The lists read again: the stored two count for their persons.
    EXPECT_EQ(state->documentCounts().value(ali.id), 1);
    EXPECT_EQ(state->documentCounts().value(ayse.id), 1);
    // The log holds one line for the whole save, with the number stored and not the three that
    // were planned.
    EXPECT_EQ(DbProbe::activityLines(),
              (QList<DbProbe::LogLine>{
                  {QStringLiteral("İçe aktarma"), QStringLiteral("2 belge arşive eklendi")}}));
}
