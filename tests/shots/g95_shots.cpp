// Pictures of the archive's pages, the audit page, the import confirmation, the tools and the mail
// and spreadsheet import pages at a desktop's 1280×720, on fixed rows and a fixed clock, for
// comparing a change of their code pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_g95_shots
// Not a test of behaviour: each case only checks that its screen came up whole.
#include <QDir>
#include <QListView>
#include <QTest>

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "engine/document_processor.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "providers/app_state.h"
#include "screens/documents/archive_screen.h"
#include "screens/documents/category_docs_screen.h"
#include "screens/documents/category_management_screen.h"
#include "screens/documents/confirm_screen.h"
#include "screens/documents/denetim_screen.h"
#include "screens/documents/inbox_screen.h"
#include "screens/documents/stats_screen.h"
#include "screens/import/excel_import_screen.h"
#include "screens/mail/email_import_screen.h"
#include "screens/mail/email_notification_settings_screen.h"
#include "screens/tools/file_converter_screen.h"
#include "screens/tools/merge_pdf_screen.h"
#include "screens/tools/photo_to_pdf_screen.h"
#include "screens/tools/tools_screen.h"
#include "screens/tools/tool_sheet.h"
#include "services/email_account_service.h"
#include "shots/shot_fixture.h"
#include "widgets/pdf_ready_sheet.h"

namespace {

// A worker's papers of two types, and two documents of nobody waiting in the inbox.
void seedArchive(DatabaseHelper& db)
{
    // The stored worker's id is what ties the next three papers to a person.
    const Employee worker = db.persons().insertEmployee(
        Employee(QStringLiteral("Ali Kaya"), QStringLiteral("calisan")));
    db.documents().insertDocument(
        DocumentRecord(QStringLiteral("Sağlık Raporu"), QStringLiteral("saglik.pdf"),
                       QStringLiteral("Sağlık Raporu"), QStringLiteral("saglik.pdf"), {}, 1,
                       ShotFixture::inDays(-300), ShotFixture::inDays(-4), worker.id));
    // This has the same type as the paper above but is valid for another 300 days, so the page of
    // that type has both a lapsed and a current paper to show.
    db.documents().insertDocument(
        DocumentRecord(QStringLiteral("Sağlık Raporu 2025"), QStringLiteral("saglik2.pdf"),
                       QStringLiteral("Sağlık Raporu"), QStringLiteral("saglik2.pdf"), {}, 3,
                       ShotFixture::inDays(-30), ShotFixture::inDays(300), worker.id));
    db.documents().insertDocument(
        DocumentRecord(QStringLiteral("İş Güvenliği Eğitimi"), QStringLiteral("egitim.pdf"),
                       QStringLiteral("İSG Eğitim Sertifikası"), QStringLiteral("egitim.pdf"), {},
                       2, ShotFixture::inDays(-100), ShotFixture::inDays(20), worker.id));
    // The last argument is the owner, and leaving it empty here and in the next document is what
    // makes them nobody's. This one has no known type either.
    db.documents().insertDocument(
        DocumentRecord(QStringLiteral("Taranmış belge"), QStringLiteral("tarama.pdf"),
                       DocumentRecord::kUnknownType, QStringLiteral("toplu.pdf"), {}, 4,
                       ShotFixture::inDays(-2), std::nullopt, std::nullopt));
    // A document can have a known type and still have no owner. Its first text is empty too, which
    // gives the pages a row without that text to draw.
    db.documents().insertDocument(DocumentRecord(
        QString(), QStringLiteral("bos.pdf"), QStringLiteral("Fatura"), QStringLiteral("toplu.pdf"),
        {}, 1, ShotFixture::inDays(-1), std::nullopt, std::nullopt));
}

// Gives a case without rows something to call, as each row of the table names a seeding function.
void none(DatabaseHelper&) {}

// The account is saved through the service's static call and not through the database argument,
// which is there only to fit the table.
void mailAccount(DatabaseHelper&)
{
    EmailAccountService::save(QStringLiteral("imap.firma.test"), QStringLiteral("gizli"), 993, true,
                              QStringLiteral("belge@firma.test"));
}

std::function<bool(QWidget*)> at_once()
{
    return [](QWidget*) { return true; };
}

// Serves screens whose constructor takes the state by reference. Those that want a pointer to it
// or a further argument have a lambda in the table instead.
template <typename Screen>
QWidget* make(AppState& state)
{
    return new Screen(state);
}

// The state is ignored but stays in the signature, so that screens built without arguments fit the
// same column of the table.
template <typename Screen>
QWidget* bare(AppState&)
{
    return new Screen;
}

SourceDoc source(const QString& name, const QStringList& pages)
{
    // Only the name and the texts are filled in, one text for each page; the other fields keep
    // their defaults.
    SourceDoc doc;
    doc.name = name;
    doc.pageTexts = pages;
    return doc;
}

// Two read files: one of Ali Kaya's pages and a nameless one, and a scanned one.
QWidget* confirm(AppState& state, bool scanned)
{
    QList<SourceDoc> sources{
        source(QStringLiteral("saglik.pdf"),
               {QStringLiteral("Sağlık Raporu\nAdı Soyadı: Ali Kaya\nİşe giriş muayenesi"),
                QStringLiteral("Fatura no 12\nToplam tutar 1.250,00 TL ödendi")})};
    if (scanned) {
        // The list holds one empty text, not nothing: the file has a page, but no words were read
        // from it.
        sources.append(source(QStringLiteral("tarama.pdf"), {QString()}));
    }
    // The plan is built from the employees the state holds at this moment, so the rows must be
    // seeded and loaded first for Ali Kaya to be among them. The screen gets the same sources and
    // employees as the plan.
    return new ConfirmScreen(sources, DocumentProcessor::buildPlan(sources, state.employees()),
                             state.employees(), &state);
}

bool duplicatesChecked(QWidget* page)
{
    // The cast is unchecked, so only rows that open a ConfirmScreen may use this check.
    return static_cast<ConfirmScreen*>(page)->duplicatesChecked();
}

const PageShot kShots[] = {
    {"archive", &seedArchive, &make<ArchiveScreen>, at_once()},
    {"archive_empty", &none, &make<ArchiveScreen>, at_once()},
    {"inbox", &seedArchive, &make<InboxScreen>, at_once()},
    {"inbox_empty", &none, &make<InboxScreen>, at_once()},
    {"type_documents", &seedArchive,
     [](AppState& s) { return new CategoryDocsScreen(s, QStringLiteral("Sağlık Raporu")); },
     loaded<CategoryDocsScreen>()},
    {"document_types", &none, &bare<CategoryManagementScreen>, at_once()},
    {"document_types_scrolled", &none, &bare<CategoryManagementScreen>, at_once(),
     [](QWidget* page) {
         // The list is looked up by its object name; if none has it, the page stays unscrolled.
         if (auto* list = page->findChild<QListView*>(QStringLiteral("categoryList"))) {
             list->scrollToBottom();
         }
     }},
    {"audit_mode", &seedArchive, &make<DenetimScreen>, loaded<DenetimScreen>()},
    {"audit_mode_empty", &none, &make<DenetimScreen>, loaded<DenetimScreen>()},
    {"archive_stats", &seedArchive, &make<StatsScreen>, loaded<StatsScreen>()},
    {"confirm", &seedArchive, [](AppState& s) { return confirm(s, false); }, &duplicatesChecked},
    {"confirm_scanned", &seedArchive, [](AppState& s) { return confirm(s, true); },
     &duplicatesChecked},
    {"tools", &none, [](AppState& s) { return new ToolsScreen(&s); }, at_once()},
    {"file_converter", &none, &bare<FileConverterScreen>, at_once()},
    {"merge_pdf", &none, [](AppState& s) { return new MergePdfScreen(&s); }, at_once()},
    {"photo_to_pdf", &none, [](AppState& s) { return new PhotoToPdfScreen(&s); }, at_once()},
    {"email_import", &none, &make<EmailImportScreen>, loaded<EmailImportScreen>()},
    {"email_import_configured", &mailAccount, &make<EmailImportScreen>,
     loaded<EmailImportScreen>()},
    {"email_notifications", &none, &bare<EmailNotificationSettingsScreen>,
     loaded<EmailNotificationSettingsScreen>()},
    {"excel_import_employees", &none,
     [](AppState& s) { return new ExcelImportScreen(ExcelImportKind::employees, s); },
     loaded<ExcelImportScreen>()},
    {"excel_import_attendance", &none,
     [](AppState& s) { return new ExcelImportScreen(ExcelImportKind::attendance, s); },
     loaded<ExcelImportScreen>()},
};

class G95Shots : public PageShots {};

TEST_P(G95Shots, Take)
{
    takeShot();
}

// The row's name ends the test's name, as in Screens/G95Shots.Take/merge_pdf, so two rows may not
// share one.
INSTANTIATE_TEST_SUITE_P(Screens, G95Shots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

// The bottom sheets of the tools and of a saved PDF, each drawn alone.
class G95Sheets : public ShotFixture {};

TEST_F(G95Sheets, Take)
{
    const QString folder = qEnvironmentVariable("ORVANTA_SCREENSHOT_DIR");
    // An unset variable reads as an empty text. The assertion then leaves the case at once, before
    // a folder is made or a sheet is opened.
    ASSERT_FALSE(folder.isEmpty()) << "ORVANTA_SCREENSHOT_DIR names the folder of the pictures";
    // The entries differ on purpose: the first has a second line of text, the second has none, and
    // the third adds a colour of its own, the red 198, 40, 40.
    const QList<ToolSheet::Entry> entries{
        {QStringLiteral("addToArchive"), QStringLiteral("move_to_inbox"),
         QStringLiteral("Orvanta'e ekle (kişilere ayır)"),
         QStringLiteral("Belgeyi okuyup arşive yerleştir")},
        {QStringLiteral("openResult"), QStringLiteral("open_in_new"), QStringLiteral("Aç"), {}},
        {QStringLiteral("remove"),
         QStringLiteral("delete_outline"),
         QStringLiteral("Sil"),
         {},
         QColor(0xC6, 0x28, 0x28)}};
    // Each sheet is made only when its turn comes, so just one exists at a time. The lambdas refer
    // to the local entries and the fixture's window, and must not be kept beyond this case.
    const struct {
        const char* name;
        std::function<QWidget*()> make;
    } sheets[] = {
        {"tool_sheet",
         [&] { return new ToolSheet(QStringLiteral("PDF'ler birleştirildi"), entries, &window); }},
        {"tool_sheet_plain", [&] { return new ToolSheet(QString(), entries, &window); }},
        {"pdf_ready_sheet",
         [&] { return new PdfReadySheet(QStringLiteral("Denetim raporu hazır"), &window); }},
    };
    // Makes missing parent folders too, and an existing folder is no error.
    QDir().mkpath(folder);
    for (const auto& sheet : sheets) {
        QWidget* dialog = sheet.make();
        dialog->show();
        // Runs the event loop for 300 ms, so that posted layouts are done before the sheet is
        // drawn.
        QTest::qWait(300);
        // The suffix picks the format, and the first sheet lands in tool_sheet.png. A failed save
        // marks the case as failed, but the loop goes on to the next sheet.
        EXPECT_TRUE(dialog->grab().save(
            QDir(folder).filePath(QString::fromLatin1(sheet.name) + QStringLiteral(".png"))));
        // Deleting the sheet here also takes it off the window's list of children, so the window
        // will not delete it again.
        delete dialog;
    }
}

}  // namespace
