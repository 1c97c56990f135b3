// A page of a record's lines whose read failed offers "Tekrar Dene": the user is not left at
// the failure until they leave the page and come back.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/database_helper.h"
#include "models/alis_faturasi.h"
#include "models/alis_faturasi_kalemi.h"
#include "models/employee.h"
#include "models/poz_kalemi.h"
#include "models/proje_sablon_kalemi.h"
#include "models/proje_sablonu.h"
#include "models/project.h"
#include "models/teklif.h"
#include "models/teklif_kalemi.h"
#include "screens/projects/poz_listesi_screen.h"
#include "screens/projects/proje_sablon_kalemleri_screen.h"
#include "screens/purchasing/alis_faturasi_kalemleri_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "screens/teklif/teklif_kalemleri_screen.h"
#include "utils/friendly_error.h"
#include "widgets/line_list_page.h"

namespace {

// One row of the parameter table. The strings are object names and a table name, so they have to
// match the page and the schema to the letter; a wrong one shows up as a wait that runs out or as
// failing SQL.
struct LinePageCase {
    const char* label;
    // Renamed away before the page's first read, back before "Tekrar Dene".
    const char* table;
    // Also the stem of the retry button's object name: "pozError" leads to the button
    // "pozErrorRetry".
    const char* failureName;
    // What shows the stored line once it was read.
    const char* linesName;
    // Writes one line the page lists, and makes the page.
    std::function<LineListPage*(DatabaseHelper&)> open;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LinePageCase. Without it a failing case is printed as raw bytes.
void PrintTo(const LinePageCase& c, std::ostream* out)
{
    *out << c.label;
}

qint64 person(DatabaseHelper& db, const char* role)
{
    return *db.persons()
                .insertEmployee(Employee(QStringLiteral("Ayşe Yılmaz"), QString::fromLatin1(role)))
                .id;
}

// In each case the parent record goes in first, because the line needs the id its insert returned.
// The page is made last, without a parent; the test pushes it.
const LinePageCase kCases[] = {
    {"quoteLines", "teklif_kalemleri", "kalemlerError", "kalemList",
     [](DatabaseHelper& db) -> LineListPage* {
         const Teklif quote =
             db.trade().insertTeklif(Teklif(person(db, "musteri"), 250, 1709280000000));
         db.trade().insertTeklifKalemi(
             TeklifKalemi(*quote.id, 0, QStringLiteral("Sıva"), QStringLiteral("m²"), 2.5, 100));
         return new TeklifKalemleriScreen(*quote.id);
     }},
    {"purchaseLines", "alis_faturasi_kalemleri", "alisKalemError", "alisKalemList",
     [](DatabaseHelper& db) -> LineListPage* {
         const AlisFaturasi invoice = db.trade().insertAlisFaturasi(
             AlisFaturasi(person(db, "tedarikci"), 40, 1709280000000));
         db.trade().insertAlisFaturasiKalemi(
             AlisFaturasiKalemi(*invoice.id, QStringLiteral("Çimento"), 4, 10));
         return new AlisFaturasiKalemleriScreen(invoice);
     }},
    {"pozList", "poz_kalemleri", "pozError", "pozList",
     [](DatabaseHelper& db) -> LineListPage* {
         const Project project =
             db.projects().insertProject(Project(QStringLiteral("Villa"), std::nullopt));
         db.projects().insertPozKalemi(
             PozKalemi(*project.id, 0, QStringLiteral("Sıva"), QStringLiteral("m²"), 10, 50));
         return new PozListesiScreen(*project.id, project.name);
     }},
    {"templateLines", "proje_sablon_kalemleri", "sablonKalemleriError", "sablonKalemRows",
     [](DatabaseHelper& db) -> LineListPage* {
         const ProjeSablonu sablon = db.projects().insertProjeSablonu(
             ProjeSablonu(QStringLiteral("Villa"), BusinessType::insaat));
         db.projects().insertProjeSablonKalemi(ProjeSablonKalemi(
             *sablon.id, std::nullopt, QStringLiteral("Tuğla"), QStringLiteral("adet"), 100, 2));
         return new ProjeSablonKalemleriScreen(sablon);
     }},
};

class LinePageRetry : public AppStatePageFixture,
                      public ::testing::WithParamInterface<LinePageCase> {
protected:
    void TearDown() override
    {
        // An ASSERT that fails midway leaves the test body before its own renameBack, so the table
        // gets its name back here, while the base fixture's database is still up.
        if (m_renamed) {
            renameBack();
        }
        AppStatePageFixture::TearDown();
    }
    void renameAway()
    {
        // SQL cannot bind a table name as a parameter, so it is put into the text. One spare name
        // serves every case because a test moves a single table.
        db().database().execute(QStringLiteral("ALTER TABLE %1 RENAME TO gone")
                                    .arg(QString::fromLatin1(GetParam().table)));
        // Set after the statement, so that a throw from it leaves TearDown nothing to undo.
        m_renamed = true;
    }
    void renameBack()
    {
        db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO %1")
                                    .arg(QString::fromLatin1(GetParam().table)));
        m_renamed = false;
    }
    // The named widget of the page once it shows; null while it does not.
    static QWidget* shown(QWidget* page, const char* name)
    {
        // isVisible also asks the ancestors: a widget that exists inside a hidden part of the page
        // counts as not shown.
        auto* widget = page->findChild<QWidget*>(QString::fromLatin1(name));
        return widget && widget->isVisible() ? widget : nullptr;
    }

private:
    bool m_renamed = false;
};

TEST_P(LinePageRetry, TekrarDeneReadsTheLinesAgain)
{
    const LinePageCase& c = GetParam();
    LineListPage* page = c.open(db());
    // The table must still have its name while the case writes its line, and must have lost it
    // before push shows the page.
    renameAway();
    push(page);
    QWidget* failure = nullptr;
    // The assignment inside the condition is meant: it keeps the widget that ended the wait for
    // the checks below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (failure = shown(page, c.failureName)); }));
    // SQLite reports a missing table as SQLITE_ERROR, so the sentence expected is the one for that
    // code.
    EXPECT_EQ(findIn<QLabel>(failure, "emptyStateMessage")->text(),
              databaseErrorSentence(SQLITE_ERROR));
    auto* retry = failure->findChild<QPushButton*>(QString::fromLatin1(c.failureName) +
                                                   QStringLiteral("Retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));

    // Still failing: a new failure takes the page, again with its way forward.
    const QPointer<QWidget> first(failure);
    retry->click();
    // The QPointer turns null when the first failure widget is destroyed. Without that condition
    // the wait could end at once on the old widget, before the second read had run.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !first && !page->isLoading() && (failure = shown(page, c.failureName)); }));
    // The old button was a child of the destroyed failure widget, so it has to be looked up again.
    retry = failure->findChild<QPushButton*>(QString::fromLatin1(c.failureName) +
                                             QStringLiteral("Retry"));
    ASSERT_NE(retry, nullptr);

    // Before the click, so that the read it starts finds the table.
    renameBack();
    retry->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(page, c.linesName) != nullptr; }));
    EXPECT_FALSE(page->hasFailed());
    EXPECT_EQ(shown(page, c.failureName), nullptr);
}

// The label becomes the end of the test's name, as in
// Pages/LinePageRetry.TekrarDeneReadsTheLinesAgain/pozList. It must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pages, LinePageRetry, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
