// Pictures of the archive's pages and its statistics, the import confirmation, the unassigned
// folder and the report templates' editor at a desktop's 1280×720, on fixed rows and a fixed clock,
// for comparing a change of their code pixel by pixel (the analytics, audit and dashboard pages
// on a whole firm's rows are in orvanta_r_shots):
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_f_shots
// Not a test of behaviour: each case only checks that its screen came up whole.
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "engine/document_processor.h"
#include "engine/pdf/pdf_error.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "providers/app_state.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/documents/archive_screen.h"
#include "screens/documents/category_docs_screen.h"
#include "screens/documents/category_management_screen.h"
#include "screens/documents/confirm_screen.h"
#include "screens/documents/inbox_screen.h"
#include "screens/documents/stats_screen.h"
#include "screens/personal_docs/employee_docs_screen.h"
#include "screens/reports/report_template_builder_screen.h"
#include "shots/shot_fixture.h"

namespace {

// A worker's papers of two types, and two documents of nobody waiting in the inbox.
void seedArchive(DatabaseHelper& db)
{
    const Employee worker = db.persons().insertEmployee(
        Employee(QStringLiteral("Ali Kaya"), QStringLiteral("calisan")));
    db.documents().insertDocument(
        DocumentRecord(QStringLiteral("Sağlık Raporu"), QStringLiteral("saglik.pdf"),
                       QStringLiteral("Sağlık Raporu"), QStringLiteral("saglik.pdf"), {}, 1,
                       ShotFixture::inDays(-300), ShotFixture::inDays(-4), worker.id));
    db.documents().insertDocument(
        DocumentRecord(QStringLiteral("Sağlık Raporu 2025"), QStringLiteral("saglik2.pdf"),
                       QStringLiteral("Sağlık Raporu"), QStringLiteral("saglik2.pdf"), {}, 3,
                       ShotFixture::inDays(-30), ShotFixture::inDays(300), worker.id));
    db.documents().insertDocument(
        DocumentRecord(QStringLiteral("İş Güvenliği Eğitimi"), QStringLiteral("egitim.pdf"),
                       QStringLiteral("İSG Eğitim Sertifikası"), QStringLiteral("egitim.pdf"), {},
                       2, ShotFixture::inDays(-100), ShotFixture::inDays(20), worker.id));
    db.documents().insertDocument(
        DocumentRecord(QStringLiteral("Taranmış belge"), QStringLiteral("tarama.pdf"),
                       DocumentRecord::kUnknownType, QStringLiteral("toplu.pdf"), {}, 4,
                       ShotFixture::inDays(-2), std::nullopt, std::nullopt));
    db.documents().insertDocument(DocumentRecord(
        QString(), QStringLiteral("bos.pdf"), QStringLiteral("Fatura"), QStringLiteral("toplu.pdf"),
        {}, 1, ShotFixture::inDays(-1), std::nullopt, std::nullopt));
}

void none(DatabaseHelper&) {}

// The same rows behind a documents table that cannot be read: the pages say why instead of
// showing an empty archive.
void unreadableArchive(DatabaseHelper& db)
{
    seedArchive(db);
    db.database().execute(QStringLiteral("ALTER TABLE documents RENAME TO gone"));
}

QWidget* archive(AppState& state)
{
    return new ArchiveScreen(state);
}

QWidget* inbox(AppState& state)
{
    return new InboxScreen(state);
}

QWidget* unassigned(AppState& state)
{
    return new EmployeeDocsScreen(state, std::nullopt);
}

QWidget* healthType(AppState& state)
{
    return new CategoryDocsScreen(state, QStringLiteral("Sağlık Raporu"));
}

// The dashboard's cards under its head: the share `part` of the way down.
std::function<void(QWidget*)> scrolledTo(double part)
{
    return [part](QWidget* page) {
        // The page's height is known once its posted layouts have run.
        QTest::qWait(300);
        if (auto* body = page->findChild<QScrollArea*>(QStringLiteral("dashboardBody"))) {
            QScrollBar* bar = body->verticalScrollBar();
            bar->setValue(int(bar->maximum() * part));
        }
    };
}

bool dashboardComplete(QWidget* page)
{
    return static_cast<DashboardScreen*>(page)->isComplete();
}

// Complete once the state is read and the page's list is drawn.
bool stateRead(QWidget*)
{
    return true;
}

SourceDoc source(const QString& name, const QStringList& pages)
{
    SourceDoc doc;
    doc.name = name;
    doc.pageTexts = pages;
    return doc;
}

// Two read files: one of Ali Kaya's pages and a nameless one, and a scanned one; and one whose
// pages did not read within the bounds.
QWidget* confirm(AppState& state, bool scanned, bool unreadable = false)
{
    QList<SourceDoc> sources{
        source(QStringLiteral("saglik.pdf"),
               {QStringLiteral("Sağlık Raporu\nAdı Soyadı: Ali Kaya\nİşe giriş muayenesi"),
                QStringLiteral("Fatura no 12\nToplam tutar 1.250,00 TL ödendi")})};
    if (scanned) {
        sources.append(source(QStringLiteral("tarama.pdf"), {QString()}));
    }
    if (unreadable) {
        SourceDoc endless = source(QStringLiteral("Banka ekstresi.pdf"), {QString()});
        endless.unreadable =
            PdfError::text(PdfError::Reason::TooHeavy, QStringLiteral("Banka ekstresi.pdf"));
        sources.append(endless);
    }
    return new ConfirmScreen(sources, DocumentProcessor::buildPlan(sources, state.employees()),
                             state.employees(), &state);
}

bool duplicatesChecked(QWidget* page)
{
    return static_cast<ConfirmScreen*>(page)->duplicatesChecked();
}

const PageShot kShots[] = {
    {"archive", &seedArchive, &archive, &stateRead},
    {"archive_empty", &none, &archive, &stateRead},
    {"inbox", &seedArchive, &inbox, &stateRead},
    {"inbox_empty", &none, &inbox, &stateRead},
    {"archive_unread", &unreadableArchive, &archive, &stateRead},
    {"inbox_unread", &unreadableArchive, &inbox, &stateRead},
    {"type_documents", &seedArchive, &healthType, loaded<CategoryDocsScreen>()},
    {"type_documents_empty", &none, &healthType, loaded<CategoryDocsScreen>()},
    {"type_documents_unread", &unreadableArchive, &healthType, loaded<CategoryDocsScreen>()},
    {"unassigned_documents", &seedArchive, &unassigned, loaded<EmployeeDocsScreen>()},
    {"unassigned_documents_empty", &none, &unassigned, loaded<EmployeeDocsScreen>()},
    {"document_types_scrolled", &none, [](AppState&) { return new CategoryManagementScreen; },
     &stateRead,
     [](QWidget* page) {
         if (auto* list = page->findChild<QListView*>(QStringLiteral("categoryList"))) {
             list->scrollToBottom();
         }
     }},
    {"archive_stats", &seedArchive, [](AppState& s) { return new StatsScreen(s); },
     loaded<StatsScreen>()},
    {"confirm", &seedArchive, [](AppState& s) { return confirm(s, false); }, &duplicatesChecked},
    {"confirm_scanned", &seedArchive, [](AppState& s) { return confirm(s, true); },
     &duplicatesChecked},
    {"confirm_unreadable", &seedArchive, [](AppState& s) { return confirm(s, true, true); },
     &duplicatesChecked},
    {"dashboard_middle", &seedArchive, [](AppState& s) { return new DashboardScreen(s); },
     &dashboardComplete, scrolledTo(0.5)},
    {"dashboard_end", &seedArchive, [](AppState& s) { return new DashboardScreen(s); },
     &dashboardComplete, scrolledTo(1.0)},
    {"dashboard_unread", &unreadableArchive, [](AppState& s) { return new DashboardScreen(s); },
     &dashboardComplete},
    {"report_template_editor", &none, [](AppState&) { return new ReportTemplateBuilderScreen; },
     loaded<ReportTemplateBuilderScreen>(),
     [](QWidget* page) {
         if (auto* add = page->findChild<QPushButton*>(QStringLiteral("newTemplateButton"))) {
             add->click();
         }
     }},
};

class FShots : public PageShots {};

TEST_P(FShots, Take)
{
    takeShot();
}

INSTANTIATE_TEST_SUITE_P(Screens, FShots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
