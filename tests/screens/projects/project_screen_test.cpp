/*
 * Opens the project detail page on rows written to the database and checks what it shows, hides
 * and changes. A test first inserts its projects, persons, invoices, reports and stock movements,
 * then calls openPage, which reloads the application state and waits until the page has finished
 * loading. After that it finds widgets by their object names, or reads the rows of the list models
 * behind the cards. Failures are provoked by renaming a table, so the page meets a genuine SQL
 * error, and renaming it back lets the next read succeed.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "models/app_user.h"
#include "models/cari_hareket.h"
#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/fatura.h"
#include "models/site_report.h"
#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"
#include "screens/cari/cari_screen.h"
#include "screens/projects/project_editor.h"
#include "screens/projects/project_rows_view.h"
#include "screens/projects/project_screen.h"
#include "screens/projects/projects_fixture.h"
#include "support/db_probe.h"
#include "support/modal_driver.h"
#include "utils/friendly_error.h"
#include "widgets/tap_row.h"

namespace {

// Keeps the open page and the lookups shared by the plain, parametrised and money tests below. The
// lookups go through page, so openPage has to run before them.
class ProjectScreenTest : public ProjectsFixture {
protected:
    // Call this after the rows are inserted: the state is loaded before the page is built, and the
    // page resolves persons such as the customer from it. The wait uses EXPECT because the ASSERT
    // macros cannot be used in a function that returns a value, so after a timeout the test goes
    // on with a page that is still loading.
    ProjectScreen* openPage(const Project& p)
    {
        QCoro::waitFor(state->load());
        page = new ProjectScreen(*state, p);
        push(page);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !page->isLoading(); }));
        return page;
    }
    // A missing label gives a null string, so comparing with a non-empty text fails cleanly
    // instead of crashing. A null string equals an empty one, so use has() to tell a missing label
    // from a blank one.
    QString textOf(const char* name) const
    {
        auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
    // Looks for the widget anywhere below the page, whether visible or not. A section that is
    // merely hidden still counts as present, so the negative checks demand that it is not in the
    // widget tree at all.
    bool has(const char* name) const
    {
        return page->findChild<QWidget*>(QString::fromLatin1(name)) != nullptr;
    }
    // The material card's lines as "name | quantity", in their order.
    QStringList materialLines() const
    {
        // Stays empty both when the card does not exist and when it has no rows. The text comes
        // from the model, so it shows what is handed to the view, not what is painted.
        QStringList lines;
        if (auto* view = page->findChild<ProjectRowsView*>(QStringLiteral("materialLines"))) {
            for (const ProjectRowsModel::Row& row : view->rowsModel()->rows()) {
                lines.append(row.title + QStringLiteral(" | ") + row.figure);
            }
        }
        return lines;
    }
    // Table and condition are joined into the SQL text, so pass literals there and give the values
    // through args, one for each question mark.
    int rowsWhere(const QString& table, const QString& condition, const QVariantList& args)
    {
        return db()
            .database()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") +
                        condition,
                    args)
            .toInt();
    }
    // Clicks the first button whose text matches exactly; with no match nothing is clicked and the
    // dialog stays open. Returning straight after the click matters, since closing the dialog may
    // destroy the remaining buttons in the list.
    static void answer(QWidget* dialog, const QString& text)
    {
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
    }

    // Turns null by itself when the page is destroyed, which the deletion test relies on to notice
    // that the page is gone.
    QPointer<ProjectScreen> page;
};

struct CountdownCase {
    const char* name;
    // Offset from today; negative means the end date has passed.
    int endInDays;
    const char* text;
    // Written as ARGB; the comparison drops the alpha byte.
    QRgb color;
};

class ProjectCountdownChipTest : public ProjectScreenTest,
                                 public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(ProjectCountdownChipTest, ShowsTheDaysLeftInTheirColour)
{
    Project p(QStringLiteral("Villa"), std::nullopt);
    // The end is set to one hour after midnight of the target day, so the count has to go by
    // calendar days and not by elapsed time. At 15:00 the "today" case ended fourteen hours ago,
    // yet the chip must still say 0 days left.
    p.endDate = QDate::currentDate()
                    .addDays(GetParam().endInDays)
                    .startOfDay()
                    .addSecs(3600)
                    .toMSecsSinceEpoch();
    openPage(db().projects().insertProject(p));
    auto* chip = findIn<QLabel>(page, "countdownChip");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->text(), QString::fromUtf8(GetParam().text));
    // name() yields lower-case #rrggbb, so 0xFFEF6C00 is looked up as "#ef6c00"; a style sheet
    // spelling the colour in another way would fail.
    EXPECT_TRUE(chip->styleSheet().contains(QColor::fromRgba(GetParam().color).name()))
        << chip->styleSheet().toStdString();
}

// The rows sit on the borders: 7 days is the last one in the warning colour and 8 the first in
// green, while 0 is not yet late and -1 is shown as a positive 1 with the word for late. The name
// becomes part of the test name, so it must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ProjectCountdownChipTest,
    ::testing::Values(CountdownCase{"today", 0, "0 gün kaldı", 0xFFEF6C00},
                      CountdownCase{"inAWeek", 7, "7 gün kaldı", 0xFFEF6C00},
                      CountdownCase{"inEightDays", 8, "8 gün kaldı", 0xFF2E7D32},
                      CountdownCase{"yesterday", -1, "1 gün gecikti", 0xFFC62828}),
    [](const auto& info) { return std::string(info.param.name); });

// The end date is now, which would give "0 gün kaldı" for a running project, so only the finished
// status can keep the chip away.
TEST_F(ProjectScreenTest, AFinishedProjectShowsNoCountdown)
{
    Project p(QStringLiteral("Villa"), std::nullopt);
    p.endDate = QDateTime::currentMSecsSinceEpoch();
    p.status = ProjectStatus::tamamlandi;
    openPage(db().projects().insertProject(p));
    EXPECT_FALSE(has("countdownChip"));
    EXPECT_EQ(textOf("statusChip"), QStringLiteral("Tamamlandı"));
}

// A project with cash, an invoice debt and a used material, seen by local profiles.
class ProjectMoneyViewTest : public ProjectScreenTest {
protected:
    void SetUp() override
    {
        ProjectScreenTest::SetUp();
        manager = person(QStringLiteral("Mehmet Usta"), QStringLiteral("calisan"));
        const qint64 customer = person(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri"));
        Project p(QStringLiteral("Villa"), customer);
        p.managerId = manager;
        villa = db().projects().insertProject(p);
        const qint64 book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
        // This cash income fills the income figure but does not lower the customer's balance,
        // which stays at the full 250 of the invoice below.
        CashEntry income(book, 1000, true, QStringLiteral("Avans"));
        income.projectId = villa.id;
        db().cash().insertCash(income);
        db().trade().insertFatura(Fatura(*villa.id, 250, 1000));
        StokMalzeme concrete(QStringLiteral("Beton"));
        concrete.unit = QStringLiteral("m3");
        // The movement needs the id given by the database, so the material is inserted first and
        // its id taken from the returned record.
        const qint64 material = *db().stock().insertStokMalzeme(concrete).id;
        StokHareket out(material, 100, StokHareketTuru::cikis, 12.5, {});
        out.projectId = villa.id;
        db().stock().insertStokHareket(out);
    }
    // Changes the session of the one shared service instance, so a page that is already open is
    // affected as well as one opened later.
    void viewAs(const QString& role, std::optional<qint64> personId)
    {
        AppUser user(QStringLiteral("kullanici"), QString(), role);
        user.employeeId = personId;
        LocalSessionService::instance().setCurrent(user);
    }

    qint64 manager = 0;
    // The stored project as returned by the insert, so its id is set and can be dereferenced.
    Project villa;
};

// viewAs is not called here, so the page opens under the session the fixture has left.
TEST_F(ProjectMoneyViewTest, TheOwnerSeesTheMoneyAndTheMaterial)
{
    openPage(villa);
    EXPECT_TRUE(has("financialHeading"));
    EXPECT_EQ(textOf("incomeFigure"), QStringLiteral("₺1.000,00"));
    EXPECT_EQ(textOf("balanceRow"), QStringLiteral("Cari bakiye: ₺250,00 (alacak)"));
    // The divider needs both sides: cash figures and a balance row. ProjectBalanceTest has the
    // balance alone and expects no divider.
    EXPECT_TRUE(has("financialDivider"));
    EXPECT_EQ(materialLines(), QStringList{QStringLiteral("Beton | 12,5 m3")});
    EXPECT_EQ(textOf("customerRow"), QStringLiteral("Ayşe Demir"));
    keepPicture("project_page.png");

    // The balance row opens the customer's account.
    emit page->findChild<TapRow*>(QStringLiteral("balanceTap"))->clicked();
    // Checked without a wait, so the account page must be on the stack by the time the clicked
    // signal returns.
    auto* account = qobject_cast<CariScreen*>(stack->currentWidget());
    ASSERT_NE(account, nullptr);
}

TEST_F(ProjectMoneyViewTest, APersonelProfileSeesNoMoneyButItsManagerDoes)
{
    // This profile carries the manager's own person id, so the role alone is what hides the money.
    // The next switch keeps the id and changes the role, and the last keeps the role and changes
    // the id: both must fit for the financial section to show.
    viewAs(QStringLiteral("personel"), manager);
    openPage(villa);
    EXPECT_FALSE(has("financialHeading"));
    EXPECT_FALSE(has("balanceRow"));
    EXPECT_TRUE(has("materialHeading"));
    EXPECT_TRUE(has("reportsHeading"));
    EXPECT_TRUE(has("pozRow"));

    // Switching the profile redraws the page at once.
    viewAs(QStringLiteral("proje_muduru"), manager);
    EXPECT_TRUE(has("financialHeading"));
    // An id other than the project's managerId: a project manager of something else does not see
    // this project's money. The section must leave the widget tree during the call, as nothing
    // waits for it.
    viewAs(QStringLiteral("proje_muduru"), manager + 100);
    EXPECT_FALSE(has("financialHeading"));
}

// Materials taken out for the project, each summed, newest movement first.
struct UsedMaterial {
    const char* name;
    const char* unit;
    // Each quantity becomes a movement of its own, so two entries test the summing.
    QList<double> taken;
};

TEST_F(ProjectScreenTest, TheMaterialCardPaintsALinePerUsedMaterialWithItsTurkishQuantity)
{
    const Project p = db().projects().insertProject(Project(QStringLiteral("Villa"), std::nullopt));
    const UsedMaterial used[] = {
        {"Çimento", "torba", {40, 8}},
        {"Demir", "kg", {1000, 250.25}},
        {"Kum", "m³", {0.125}},
        {"Vida", "", {3}},
    };
    // Rises with every movement, which fixes the order of the card: Çimento gets 1000 and 1001,
    // Demir 1002 and 1003, Kum 1004 and Vida 1005, so Vida is expected first and Çimento last.
    qint64 at = 1000;
    for (const UsedMaterial& material : used) {
        StokMalzeme stored(QString::fromUtf8(material.name));
        stored.unit = QString::fromUtf8(material.unit);
        const qint64 id = *db().stock().insertStokMalzeme(stored).id;
        for (const double quantity : material.taken) {
            StokHareket out(id, at++, StokHareketTuru::cikis, quantity, {});
            out.projectId = p.id;
            db().stock().insertStokHareket(out);
        }
    }
    openPage(p);

    // Sums and format in one check: 40 + 8 gives 48 without decimals, 1000 + 250.25 gives
    // "1.250,25" with Turkish separators, 0.125 keeps its three decimals, and an empty unit leaves
    // no trailing space after the 3.
    EXPECT_EQ(
        materialLines(),
        (QStringList{QStringLiteral("Vida | 3"), QStringLiteral("Kum | 0,125 m³"),
                     QStringLiteral("Demir | 1.250,25 kg"), QStringLiteral("Çimento | 48 torba")}));
    // The card is as tall as its lines, the page scrolling, never the card: the last line's text
    // shows whole.
    auto* view = page->findChild<ProjectRowsView*>(QStringLiteral("materialLines"));
    ASSERT_NE(view, nullptr);
    const QModelIndex last = view->model()->index(view->model()->rowCount() - 1, 0);
    // visualRect is in viewport coordinates, so the top of the last row plus one text height must
    // lie within the viewport. Only the line of text has to fit, not any padding under it.
    EXPECT_LE(view->visualRect(last).top() + QFontMetrics(view->font()).height(),
              view->viewport()->height());
}

struct BalanceCase {
    const char* name;
    double invoice;
    double payment;
    const char* text;
};

class ProjectBalanceTest : public ProjectScreenTest,
                           public ::testing::WithParamInterface<BalanceCase> {};

// The balance is invoice minus payment, and its sign moves into the word: 250 - 500 = -250 reads
// "₺250,00 (borç)", 500 - 250 = 250 reads "₺250,00 (alacak)", and zero carries no word.
TEST_P(ProjectBalanceTest, NamesTheSideOfTheBalance)
{
    const qint64 customer = person(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri"));
    const Project p = db().projects().insertProject(Project(QStringLiteral("Villa"), customer));
    db().trade().insertFatura(Fatura(*p.id, GetParam().invoice, 1000));
    // The payment names the customer and the project but no invoice, and must still count against
    // the invoice above. It is an account movement, not a cash entry, so it does not bring up the
    // income figure.
    CariHareket paid(customer, CariHareketTuru::odeme, GetParam().payment, QStringLiteral("Ödeme"));
    paid.projectId = p.id;
    db().database().insert(QStringLiteral("cari_hareketleri"), paid.toMap());
    openPage(p);
    EXPECT_EQ(textOf("balanceRow"), QString::fromUtf8(GetParam().text));
    // Without cash entries the figures and the divider stay away.
    EXPECT_FALSE(has("incomeFigure"));
    EXPECT_FALSE(has("financialDivider"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProjectBalanceTest,
    ::testing::Values(BalanceCase{"debt", 250, 500, "Cari bakiye: ₺250,00 (borç)"},
                      BalanceCase{"receivable", 500, 250, "Cari bakiye: ₺250,00 (alacak)"},
                      BalanceCase{"settled", 250, 250, "Cari bakiye: ₺0,00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectScreenTest, SiteReportsShowNewestFirstWithCrewAndWeather)
{
    const Project p = db().projects().insertProject(Project(QStringLiteral("Villa"), std::nullopt));
    SiteReport older(
        QStringLiteral("Villa"), QDateTime(QDate(2026, 3, 2), QTime(9, 0)).toMSecsSinceEpoch(),
        QStringLiteral("Güneşli"), {QStringLiteral("Ali"), QStringLiteral("Veli")}, {});
    older.projectId = p.id;
    // An empty weather text, so the subtitle must be the crew count alone, without the dot that
    // separates the two parts.
    SiteReport newer(QStringLiteral("Villa"),
                     QDateTime(QDate(2026, 3, 4), QTime(9, 0)).toMSecsSinceEpoch(), QString(),
                     {QStringLiteral("Ali")}, {});
    newer.projectId = p.id;
    db().site().insertSiteReport(older);
    db().site().insertSiteReport(newer);
    openPage(p);
    EXPECT_EQ(textOf("reportsHeading"), QStringLiteral("Saha Raporları (2)"));
    auto* reports = page->findChild<ProjectRowsView*>(QStringLiteral("reportCards"));
    ASSERT_NE(reports, nullptr);
    const QList<ProjectRowsModel::Row>& cards = reports->rowsModel()->rows();
    // Stops the test here on a wrong count, because the lines below index both cards.
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0].title, QStringLiteral("04 Mar 2026, Çar"));
    EXPECT_EQ(cards[0].subtitle, QStringLiteral("1 kişi"));
    EXPECT_EQ(cards[1].subtitle, QStringLiteral("2 kişi · Güneşli"));
    EXPECT_FALSE(has("noReports"));
}

TEST_F(ProjectScreenTest, EveryLinkedReportShowsWhole)
{
    const Project p = db().projects().insertProject(Project(QStringLiteral("Villa"), std::nullopt));
    for (int day = 1; day <= 3; ++day) {
        SiteReport report(QStringLiteral("Villa"),
                          QDateTime(QDate(2026, 3, day), QTime(9, 0)).toMSecsSinceEpoch(),
                          QStringLiteral("Güneşli"), {QStringLiteral("Ali")}, {});
        report.projectId = p.id;
        db().site().insertSiteReport(report);
    }
    openPage(p);
    auto* reports = page->findChild<ProjectRowsView*>(QStringLiteral("reportCards"));
    ASSERT_NE(reports, nullptr);
    // The page scrolls, never the list: the list is as tall as its cards, the last one whole
    // at its foot.
    const QRect last = reports->visualRect(reports->model()->index(2, 0));
    // Stricter than the check on the material card: the foot of the last card must equal the
    // height of the list exactly, so a clipped card fails and so does spare space below it.
    EXPECT_EQ(last.top() + ProjectRowsDelegate::labelledHeight(reports->font()), reports->height());
}

TEST_F(ProjectScreenTest, AnEmptyProjectShowsItsPlainRows)
{
    Project p(QStringLiteral("Villa"), 999);
    p.startDate = QDateTime(QDate(2026, 1, 5), QTime(10, 0)).toMSecsSinceEpoch();
    // Person 999 exists only while the project is inserted and is removed before openPage loads
    // the state, so the page gets a customer id with no person behind it.
    DbProbe::addRows(QStringLiteral("employees"), {999});
    const Project stored = db().projects().insertProject(p);
    DbProbe::removeRows(QStringLiteral("employees"), {999});
    openPage(stored);
    EXPECT_TRUE(has("noReports"));
    EXPECT_EQ(textOf("reportsHeading"), QStringLiteral("Saha Raporları (0)"));
    EXPECT_EQ(textOf("pozRow"), QStringLiteral("Poz Listesi tanımlı değil — hakediş elle girilir"));
    // Only the start date is set, so the row shows that single date with no range.
    EXPECT_EQ(textOf("dateRow"), QStringLiteral("05 Oca 2026"));
    // An unknown customer is no customer.
    EXPECT_FALSE(has("customerRow"));
    EXPECT_FALSE(has("financialHeading"));
    EXPECT_FALSE(has("materialHeading"));
}

// A customer that could not be read is not taken for none: the header says why it is missing.
TEST_F(ProjectScreenTest, ACustomerThatCouldNotBeReadIsNotTakenForNone)
{
    const qint64 customer = person(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri"));
    const Project stored =
        db().projects().insertProject(Project(QStringLiteral("Villa"), customer));
    // The program starts with persons it cannot read.
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    // A fresh state has no persons from an earlier load to fall back on. It is replaced before
    // openPage because the page is built on a reference to it.
    state = std::make_unique<AppState>();
    openPage(stored);
    ASSERT_TRUE(state->error().has_value());
    // SQLite reports a missing table as SQLITE_ERROR, so the sentence for that code is expected
    // after the prefix.
    EXPECT_EQ(textOf("customerRow"),
              QStringLiteral("Kişiler okunamadı: ") + databaseErrorSentence(SQLITE_ERROR));
    // The failed page is taken off before a second one opens. That openPage loads the same state
    // again, which now finds the restored table and the name.
    stack->pop();

    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
    openPage(stored);
    EXPECT_EQ(textOf("customerRow"), QStringLiteral("Ayşe Demir"));
}

TEST_F(ProjectScreenTest, DeletingUnlinksReportsPaymentsAndStockAndDropsInvoices)
{
    const qint64 customer = person(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri"));
    const Project p = db().projects().insertProject(Project(QStringLiteral("Villa"), customer));
    SiteReport report(QStringLiteral("Villa"), 1000, QString(), {}, {});
    report.projectId = p.id;
    const qint64 reportId = db().site().insertSiteReport(report);
    const qint64 invoice = *db().trade().insertFatura(Fatura(*p.id, 500, 1000)).id;
    CariHareket paid(customer, CariHareketTuru::odeme, 200, QStringLiteral("Tahsilat"));
    paid.projectId = p.id;
    // Tied to the invoice as well as the project, so the deletion has to clear both links to keep
    // this row.
    paid.faturaId = invoice;
    const qint64 payment = db().database().insert(QStringLiteral("cari_hareketleri"), paid.toMap());
    StokHareket out(1, 100, StokHareketTuru::cikis, 3, {});
    out.projectId = p.id;
    const qint64 movement = db().database().insert(QStringLiteral("stok_hareketleri"), out.toMap());
    openPage(p);

    // "Vazgeç" leaves everything.
    {
        // The driver must exist before confirmDelete, since waitFor does not return until the
        // dialog has been answered. The inner scope destroys it before the confirming driver is
        // made, leaving one driver for each dialog.
        ModalDriver cancel([](QWidget* dialog) { answer(dialog, QStringLiteral("Vazgeç")); });
        QCoro::waitFor(page->confirmDelete());
    }
    EXPECT_TRUE(db().projects().getProject(*p.id).has_value());
    // The page is used again below, so a cancelled deletion that closed it must end the test here.
    ASSERT_FALSE(page.isNull());

    ModalDriver confirm([](QWidget* dialog) {
        EXPECT_TRUE(dialog->findChildren<QLabel*>().size() > 0);
        answer(dialog, QStringLiteral("Sil"));
    });
    QCoro::waitFor(page->confirmDelete());
    EXPECT_EQ(confirm.seen().isEmpty(), false);
    EXPECT_FALSE(db().projects().getProject(*p.id).has_value());
    EXPECT_EQ(rowsWhere("site_reports", "id = ? AND projectId IS NULL", {reportId}), 1);
    EXPECT_EQ(rowsWhere("faturalar", "id = ?", {invoice}), 0);
    // The invoice's debt is gone; the payment stays without invoice and project.
    EXPECT_EQ(rowsWhere("cari_hareketleri", "faturaId = ? OR projectId = ?", {invoice, *p.id}), 0);
    EXPECT_EQ(rowsWhere("cari_hareketleri", "id = ?", {payment}), 1);
    EXPECT_EQ(rowsWhere("stok_hareketleri", "id = ? AND projectId IS NULL", {movement}), 1);
    // Either outcome counts as closed: the page is already destroyed, or it still exists but is no
    // longer on top of the stack.
    EXPECT_TRUE(QTest::qWaitFor([this] { return page.isNull() || stack->top() != page; }));
}

TEST_F(ProjectScreenTest, AnEditReplacesTheHeldProject)
{
    const Project p = db().projects().insertProject(Project(QStringLiteral("Villa"), std::nullopt));
    openPage(p);
    // The wait ends once the editor is open, not once it is saved, which is why the editor can be
    // taken from the top of the stack next.
    QCoro::waitFor(page->edit());
    auto* editor = qobject_cast<ProjectEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    auto* name = findIn<QLineEdit>(editor, "projectNameField");
    // The field starts with the project's current name, so without clearing it the typed text
    // would be added to "Villa".
    name->clear();
    typeText(name, QStringLiteral("Villa B Blok"));
    findIn<QPushButton>(editor, "saveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return stack->top() == page; }));
    // The held project and the title are checked apart, because replacing one does not prove that
    // the other was redrawn.
    EXPECT_EQ(page->project().name, QStringLiteral("Villa B Blok"));
    EXPECT_EQ(findIn<QLabel>(page, "screenTitle")->text(), QStringLiteral("Villa B Blok"));
}

// A page whose first read fails still opens on its header, and says in place of its sections
// that they could not be read, never that they are empty; "Tekrar Dene" reads them again.
TEST_F(ProjectScreenTest, AFirstReadThatFailsSaysSoInsteadOfEmptySections)
{
    const Project p = db().projects().insertProject(Project(QStringLiteral("Villa"), std::nullopt));
    // Inserted before the table is renamed, so the retry has one invoice to find and the heading
    // can be told from an empty "Fatura (0)".
    db().trade().insertFatura(Fatura(*p.id, 500, 1000));
    db().database().execute(QStringLiteral("ALTER TABLE faturalar RENAME TO gone"));
    // openPage waits for loading to end, so a failed read has to end it too.
    openPage(p);
    ASSERT_TRUE(has("projectHeader"));
    EXPECT_EQ(snack(), databaseErrorSentence(SQLITE_ERROR));
    auto* failure = page->findChild<QWidget*>(QStringLiteral("projectReadError"));
    ASSERT_NE(failure, nullptr);
    QStringList said;
    for (QLabel* label : failure->findChildren<QLabel*>()) {
        said.append(label->text());
    }
    EXPECT_TRUE(said.contains(databaseErrorSentence(SQLITE_ERROR))) << said.join('|').toStdString();
    // The reports table is still readable, yet its empty note must be absent as well: one failed
    // read replaces the sections together, not only the invoices.
    for (const char* empty :
         {"noInvoices", "noHakedis", "noReports", "budgetEmpty", "pozRow", "invoicesHeading"}) {
        EXPECT_FALSE(has(empty)) << empty;
    }

    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO faturalar"));
    findIn<QPushButton>(page, "projectRetry")->click();
    // The retry reads asynchronously, so the heading is awaited before the error panel is expected
    // to be gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return has("invoicesHeading"); }));
    EXPECT_FALSE(has("projectReadError"));
    EXPECT_EQ(textOf("invoicesHeading"), QStringLiteral("Fatura (1)"));
    EXPECT_TRUE(has("noReports"));
}

// A project that cannot be read again after its edit keeps the held one, and says why the
// page may not show the edit.
TEST_F(ProjectScreenTest, AProjectThatCannotBeReadAfterAnEditSaysWhy)
{
    const Project p = db().projects().insertProject(Project(QStringLiteral("Villa"), std::nullopt));
    openPage(p);
    QCoro::waitFor(page->edit());
    auto* editor = qobject_cast<ProjectEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    // Renamed only after the editor is open, and saved is emitted by hand, so the editor writes
    // nothing and the page's own read after the edit is what fails.
    db().database().execute(QStringLiteral("ALTER TABLE projects RENAME TO gone"));
    emit editor->saved(p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), databaseErrorSentence(SQLITE_ERROR));
    EXPECT_EQ(page->project().name, QStringLiteral("Villa"));
    EXPECT_EQ(findIn<QLabel>(page, "screenTitle")->text(), QStringLiteral("Villa"));
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO projects"));
}

}  // namespace
