/*
 * Exercises the money side of the project page: budget lines, margin and VAT, invoices,
 * collections, the reminder and the collection warning. Tests write projects and people straight
 * to the database, then openPage loads the state and waits until the page has read its data. A
 * ModalDriver is set up before the action that opens a dialog, because its callback has to fill in
 * and close that dialog while the action is still running. Results are read from the page's labels
 * and rows, from SQL counts, from the recorded notifications and from the recorded prints. Rows
 * deleted on the page leave the tables only after a grace period, which UndoService::flushPending
 * ends at once.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

#include "models/cash_book.h"
#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"
#include "screens/projects/project_rows_view.h"
#include "screens/projects/project_screen.h"
#include "screens/projects/projects_fixture.h"
#include "services/native_channel.h"
#include "support/fake_clock.h"
#include "support/modal_driver.h"
#include "support/one_channel_registry.h"
#include "support/pdf_probe.h"
#include "support/recording_notifier.h"
#include "support/recording_print_channel.h"
#include "support/reshown_dialog.h"
#include "utils/friendly_error.h"
#include "widgets/settings_row.h"
#include "widgets/snack_bar.h"

namespace {

class ProjectMoneyScreenTest : public ProjectsFixture {
protected:
    // The base runs first because it provides the window and stack resized here. The print
    // registry is global, so it is set for each test and taken back in TearDown.
    void SetUp() override
    {
        ProjectsFixture::SetUp();
        window.resize(720, 1400);
        stack->resize(720, 1400);
        NativeChannel::setRegistry(&printing);
    }
    void TearDown() override
    {
        // Reset before the fixture's members go, since the global would otherwise keep pointing at
        // `printing`.
        NativeChannel::setRegistry(nullptr);
        ProjectsFixture::TearDown();
    }

    // `page` moves to the newest page, and the helpers below look only there. The wait uses EXPECT
    // because a function that returns a value cannot use ASSERT.
    ProjectScreen* openPage(const Project& p)
    {
        QCoro::waitFor(state->load());
        page = new ProjectScreen(*state, p);
        push(page);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !page->isLoading(); }));
        return page;
    }
    // Reads the page again and waits for it.
    void reload() { QCoro::waitFor(page->load()); }
    QString textOf(const char* name) const
    {
        auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Tells whether the widget exists, not whether it is visible.
    bool has(const char* name) const
    {
        return page->findChild<QWidget*>(QString::fromLatin1(name)) != nullptr;
    }
    ProjectRowsView* rowsView(const char* name) const
    {
        return page->findChild<ProjectRowsView*>(QString::fromLatin1(name));
    }
    // Joins each row as "title|subtitle|figure", for example "Harç|2 × ₺50,00|₺100,00". A missing
    // view gives an empty list, the same as a view without rows.
    QStringList titles(const char* view) const
    {
        QStringList shown;
        if (ProjectRowsView* rows = rowsView(view)) {
            for (const ProjectRowsModel::Row& row : rows->rowsModel()->rows()) {
                shown.append(row.title + QLatin1Char('|') + row.subtitle + QLatin1Char('|') +
                             row.figure);
            }
        }
        return shown;
    }
    // Clicks a row's button as the user would.
    void clickAction(const char* view, int row, const QString& action)
    {
        ProjectRowsView* rows = rowsView(view);
        ASSERT_NE(rows, nullptr) << view;
        const QRect button = rows->actionRect(row, action);
        ASSERT_FALSE(button.isEmpty()) << action.toStdString();
        // The rectangle is used in viewport coordinates, so the click goes to the viewport and not
        // to the view. If the click opens a dialog, this call returns only after that dialog has
        // closed.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, button.center());
    }
    // A missing button fails the test but leaves only this helper, since ASSERT returns from the
    // function it stands in. The same holds for the other void helpers.
    void click(const char* name)
    {
        auto* button = page->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // setText replaces the whole content, so a prefilled value needs no clearing first.
    static void setField(QWidget* dialog, const char* name, const QString& text)
    {
        auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        field->setText(text);
    }
    static void press(QWidget* dialog, const char* name)
    {
        auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // For buttons looked up by their label, such as "Vazgeç". The first match is clicked, and a
    // missing one is recorded as a failure.
    static void pressText(QWidget* dialog, const QString& text)
    {
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << text.toStdString();
    }
    // Hidden labels are included, so this shows what a dialog contains and not strictly what is on
    // view.
    static QString allText(QWidget* dialog)
    {
        QStringList texts;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        return texts.join(QLatin1Char('\n'));
    }
    // Takes the first value of the query's result; `args` are bound to the question marks in
    // order.
    int count(const QString& sql, const QVariantList& args = {})
    {
        return db().database().scalar(sql, args).toInt();
    }
    // The cast is unchecked and relies on the installed notifier being a RecordingNotifier.
    RecordingNotifier& notifier()
    {
        return static_cast<RecordingNotifier&>(NotificationService::instance().notifier());
    }
    // A project's reminder carries the project id plus 700000, so project 2 is looked up as
    // 700002. An empty result means that nothing is pending for it.
    std::optional<QDateTime> reminderAt(const Project& p)
    {
        for (const ScheduledNotification& n : notifier().pending()) {
            if (n.id == *p.id + 700000) {
                return n.at;
            }
        }
        return std::nullopt;
    }
    // Stores a project with two budget lines, 10 × 100 and 2 × 50, which make a material cost of
    // 1.100. The second line has no unit, so its row reads "2 ×" with nothing between. The amounts
    // expected in the tests rest on these figures.
    Project planned(std::optional<qint64> customer, std::optional<double> margin,
                    std::optional<double> vat)
    {
        Project p(QStringLiteral("Villa"), customer);
        p.karMarjiYuzde = margin;
        p.kdvYuzde = vat;
        p = db().projects().insertProject(p);
        db().projects().insertProjeButceKalemi(
            ProjeButceKalemi(*p.id, {}, QStringLiteral("Tuğla"), QStringLiteral("adet"), 10, 100));
        db().projects().insertProjeButceKalemi(
            ProjeButceKalemi(*p.id, {}, QStringLiteral("Harç"), QString(), 2, 50));
        return p;
    }

    // The whole scrolling page, as a look at every card at once: ORVANTA_REPORT_SAMPLES=<folder>.
    void keepPagePicture(const char* name)
    {
        // Without the variable set nothing happens here. With it set, the window stays at 1280×720
        // for the rest of the test.
        const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES");
        auto* content = page->findChild<QWidget*>(QStringLiteral("projectPage"));
        if (!keep.isEmpty() && content) {
            // Lets pending layout and paint work finish, so the picture shows the page in its
            // final shape.
            QCoreApplication::processEvents();
            content->grab().save(QDir(keep).filePath(QString::fromLatin1(name)));
            // And the window as a user sees it on a 1280×720 screen.
            window.resize(1280, 720);
            stack->resize(1280, 720);
            // The prefix keeps the second picture from overwriting the first: "project_budget.png"
            // is joined by "window_project_budget.png".
            keepPicture(QByteArray(QByteArray("window_") + name).constData());
        }
    }

    // Has to be called from a driver's callback, while the dialog still exists.
    static void keepDialogPicture(QWidget* dialog, const QString& name)
    {
        if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
            dialog->grab().save(QDir(keep).filePath(name));
        }
    }

    RecordingPrintChannel print;
    // Holds the address of `print`, which is therefore declared before it and destroyed after it.
    OneChannelRegistry printing{&print};
    QPointer<ProjectScreen> page;
};

TEST_F(ProjectMoneyScreenTest, TheBudgetCardShowsTheLinesAndThePlan)
{
    openPage(planned(std::nullopt, 20, 20));
    EXPECT_EQ(titles("budgetLines"),
              (QStringList{"Tuğla|10 adet × ₺100,00|₺1.000,00", "Harç|2 × ₺50,00|₺100,00"}));
    EXPECT_EQ(textOf("materialCost"), QStringLiteral("₺1.100,00"));
    // The margin goes on the material cost and VAT on that sum: 1.100 plus 20% is 1.320, and 1.320
    // plus 20% is 1.584. Adding both rates at once would give 1.540.
    EXPECT_EQ(textOf("subtotal"), QStringLiteral("₺1.320,00"));
    EXPECT_EQ(textOf("customerAmount"), QStringLiteral("₺1.584,00"));
    EXPECT_EQ(findIn<QPushButton>(page, "marginChip")->text(), QStringLiteral("%20"));
    EXPECT_EQ(findIn<QPushButton>(page, "vatChip")->text(), QStringLiteral("%20"));
    // The plan is the collection target, and nothing used is all of the plan left.
    EXPECT_EQ(textOf("collectionTarget"), QStringLiteral(" / ₺1.584,00"));
    EXPECT_EQ(textOf("collectionPercent"), QStringLiteral("%0 tahsil edildi"));
    // The deviation is measured against the material cost of 1.100, not against the customer's
    // 1.584.
    EXPECT_EQ(textOf("deviationAmount"), QStringLiteral("+₺1.100,00"));
    // The page answers both template buttons.
    EXPECT_TRUE(findIn<QPushButton>(page, "applyTemplateButton")->isVisibleTo(page));
    EXPECT_TRUE(findIn<QPushButton>(page, "saveTemplateButton")->isVisibleTo(page));
    keepPagePicture("project_budget.png");
}

TEST_F(ProjectMoneyScreenTest, AnEmptyPlanAsksForSettingsAndATarget)
{
    openPage(db().projects().insertProject(Project(QStringLiteral("Villa"), std::nullopt)));
    EXPECT_EQ(textOf("budgetEmpty"), QStringLiteral("Henüz malzeme eklenmedi."));
    // "Ayarla" stands for a percentage that was never set. A stored zero reads "%0" instead, as
    // the next test shows.
    EXPECT_EQ(findIn<QPushButton>(page, "marginChip")->text(), QStringLiteral("Ayarla"));
    EXPECT_EQ(findIn<QPushButton>(page, "vatChip")->text(), QStringLiteral("Ayarla"));
    EXPECT_EQ(textOf("customerAmount"), QStringLiteral("₺0,00"));
    // A target of zero leaves nothing to measure against, so a hint takes the place of the bar,
    // and the deviation and profitability cards are not built at all.
    EXPECT_TRUE(has("collectionHint"));
    EXPECT_FALSE(has("collectionBar"));
    EXPECT_FALSE(has("deviationHeading"));
    EXPECT_FALSE(has("profitabilityHeading"));
    EXPECT_EQ(textOf("invoicesHeading"), QStringLiteral("Fatura (0)"));
    EXPECT_EQ(textOf("noInvoices"), QStringLiteral("Henüz fatura kaydı yok."));
    EXPECT_TRUE(has("noCustomerHint"));
    keepPagePicture("project_empty.png");
}

TEST_F(ProjectMoneyScreenTest, APercentageIsWrittenAtOnceAndNoNumberIsRefused)
{
    const Project p = planned(std::nullopt, std::nullopt, std::nullopt);
    openPage(p);
    // The cases run in turn on the same project, each replacing the value before it. 18,5 is
    // stored in full and only the chip rounds it to 19: the amount is 1.100 × 1,185 = 1.303,50,
    // where 19% would give 1.309,00. Zero and empty lead to the same amount, so only the stored
    // value and the chip tell them apart.
    const struct {
        const char* typed;
        std::optional<double> stored;
        const char* chip;
        const char* customer;
    } cases[] = {
        {"18,5", 18.5, "%19", "₺1.303,50"},
        {"0", 0, "%0", "₺1.100,00"},
        {"", std::nullopt, "Ayarla", "₺1.100,00"},
    };
    for (const auto& c : cases) {
        ModalDriver answer([&](QWidget* dialog) {
            setField(dialog, "yuzdeField", QString::fromUtf8(c.typed));
            press(dialog, "yuzdeSave");
        });
        // Waiting for the task covers the dialog, the write and the new drawing, so the checks
        // below can follow at once.
        QCoro::waitFor(page->editKarMarji());
        EXPECT_EQ(db().projects().getProject(*p.id)->karMarjiYuzde, c.stored) << c.typed;
        EXPECT_EQ(findIn<QPushButton>(page, "marginChip")->text(), QString::fromUtf8(c.chip));
        EXPECT_EQ(textOf("customerAmount"), QString::fromUtf8(c.customer));
    }
    // Letters keep the dialog open with its message; "Vazgeç" changes nothing.
    QString message;
    ModalDriver refused([&](QWidget* dialog) {
        setField(dialog, "yuzdeField", QStringLiteral("on sekiz"));
        press(dialog, "yuzdeSave");
        auto* error = dialog->findChild<QLabel*>(QStringLiteral("yuzdeFieldError"));
        // Read while the dialog is alive and only if the label is visible, since a text kept in a
        // hidden label would not have reached the user.
        message = error->isVisibleTo(dialog) ? error->text() : QString();
        EXPECT_TRUE(dialog->isVisible());
        pressText(dialog, QStringLiteral("Vazgeç"));
    });
    QCoro::waitFor(page->editKdv());
    EXPECT_EQ(message, QStringLiteral("Geçerli bir yüzde girin"));
    EXPECT_FALSE(db().projects().getProject(*p.id)->kdvYuzde.has_value());
}

TEST_F(ProjectMoneyScreenTest, AStockLineIsCheckedAgainstOtherProjectsBeforeItIsSaved)
{
    StokMalzeme cement(QStringLiteral("Çimento"));
    cement.unit = QStringLiteral("torba");
    cement.costPrice = 45;
    // The id is kept because it links both the stock entry and the other project's line to this
    // material.
    const qint64 cementId = *db().stock().insertStokMalzeme(cement).id;
    db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Boya")));
    // Ten units come in and the other project plans four of them, which leaves six for the project
    // under test.
    StokHareket in(cementId, 1000, StokHareketTuru::giris, 10, {});
    in.unitCost = 45;
    db().stock().insertStokHareket(in);
    const Project other = project(QStringLiteral("Okul"));
    db().projects().insertProjeButceKalemi(
        ProjeButceKalemi(*other.id, cementId, QStringLiteral("Çimento"), {}, 4, 45));
    const Project villa = project(QStringLiteral("Villa"));
    openPage(villa);

    // Picking from the stock fills the texts; 2,5 with a comma is 2.5; 6 leaves no shortfall.
    const auto addLine = [&](const QString& quantity, std::unique_ptr<ModalDriver>* question,
                             std::function<void(QWidget*)> answerQuestion) {
        ModalDriver line([&, quantity, answerQuestion](QWidget* dialog) {
            auto* material = dialog->findChild<QComboBox*>(QStringLiteral("butceMaterial"));
            ASSERT_NE(material, nullptr);
            EXPECT_EQ(material->itemText(0), QStringLiteral("— elle gir —"));
            EXPECT_EQ(material->itemText(1), QStringLiteral("Boya"));
            // Entry 0 is for typing by hand. "Boya" comes before "Çimento" although it was
            // inserted later, which puts the cement at index 2.
            material->setCurrentIndex(2);
            EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("butceDescription"))->text(),
                      QStringLiteral("Çimento"));
            EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("butceUnitCost"))->text(),
                      QStringLiteral("45"));
            setField(dialog, "butceQuantity", quantity);
            // The driver for the question is created with the line's dialog already open, but
            // before the save is pressed that brings the question up.
            if (question) {
                *question = std::make_unique<ModalDriver>(answerQuestion);
            }
            press(dialog, "butceSave");
        });
        click("addBudgetLineButton");
        // The button starts work that nobody awaits here. The helper therefore waits until the
        // dialog has been seen and no modal window is left, the question included.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !line.seen().isEmpty() && !QApplication::activeModalWidget(); }));
        QCoreApplication::processEvents();
    };
    // 10 in stock less 4 planned elsewhere less 2,5 leaves 3,5, so no question is expected and no
    // driver is passed for one.
    addLine(QStringLiteral("2,5"), nullptr, {});
    // The row is written after the dialog has closed, so the count is polled. Matching on 2.5 also
    // proves that the comma was read as a decimal sign.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM proje_butce_kalemleri WHERE "
                                    "projectId = ? AND miktar = 2.5 AND stokMalzemeId = ?"),
                     {*villa.id, cementId}) == 1;
    }));

    // 2,5 here and 8 more: the stock is short by 2 beside the other project's 4... and this
    // project's own line is not counted.
    QString asked;
    std::unique_ptr<ModalDriver> question;
    addLine(QStringLiteral("8"), &question, [&](QWidget* dialog) {
        asked = allText(dialog);
        pressText(dialog, QStringLiteral("Vazgeç"));
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }));
    EXPECT_TRUE(asked.contains(QStringLiteral("Depoda yeterli malzeme yok")))
        << asked.toStdString();
    // 4 + 8 − 10 gives the 2 units in the text. Had the project's own 2,5 been counted as well,
    // the text would say 4,5.
    EXPECT_TRUE(asked.contains(QStringLiteral(
        "Çimento'nden depoda 10 birim var, diğer projeler 4 birim planlamış. Bu ekleme sonrası 2 "
        "birim eksik kalacak. Yine de eklemek istiyor musun?")))
        << asked.toStdString();
    // Declining the question leaves only the line from before.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM proje_butce_kalemleri WHERE projectId = ?"),
              {*villa.id}),
        1);

    asked.clear();
    addLine(QStringLiteral("8"), &question, [&](QWidget* dialog) {
        asked = allText(dialog);
        pressText(dialog, QStringLiteral("Yine de ekle"));
    });
    // The same 8 units again, this time accepted: a shortfall only asks and does not forbid.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return count(
                   QStringLiteral("SELECT COUNT(*) FROM proje_butce_kalemleri WHERE projectId = ?"),
                   {*villa.id}) == 2;
    }));
    // The page is drawn after the write, so its rows are waited for separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return titles("budgetLines").size() == 2; }));
}

TEST_F(ProjectMoneyScreenTest, ALineNeedsADescriptionAndAQuantity)
{
    const Project villa = project(QStringLiteral("Villa"));
    openPage(villa);
    // The first three cases fail on the description or the quantity. The last has both in order
    // and so gets as far as the check of the cost.
    const struct {
        const char* description;
        const char* quantity;
        const char* cost;
        const char* message;
    } cases[] = {
        {"", "3", "10", "Açıklama ve miktar gerekli"},
        {"Kum", "0", "10", "Açıklama ve miktar gerekli"},
        {"Kum", "üç", "10", "Açıklama ve miktar gerekli"},
        {"Kum", "3", "on lira", "Geçerli bir tutar girin"},
    };
    for (const auto& c : cases) {
        QString message;
        ModalDriver answer([&](QWidget* dialog) {
            // No stock material exists in this test, so the dialog offers no list to pick from and
            // the description has to be typed.
            EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("butceMaterial")), nullptr);
            setField(dialog, "butceDescription", QString::fromUtf8(c.description));
            setField(dialog, "butceQuantity", QString::fromUtf8(c.quantity));
            setField(dialog, "butceUnitCost", QString::fromUtf8(c.cost));
            press(dialog, "butceSave");
            // Every message appears under the unit cost, including those about the description and
            // the quantity.
            message = dialog->findChild<QLabel*>(QStringLiteral("butceUnitCostError"))->text();
            keepDialogPicture(dialog, QStringLiteral("butce_dialog.png"));
            pressText(dialog, QStringLiteral("Vazgeç"));
        });
        QCoro::waitFor(page->showButceKalemiDialog(std::nullopt));
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.description << c.quantity;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM proje_butce_kalemleri")), 0);
}

// The page drawn anew while a dialog opened from one of its rows is open: the old rows, whose
// click is still under way, stay until the dialog is gone, then go.
TEST_F(ProjectMoneyScreenTest, ARowsClickOutlivesADrawingOfThePageUnderItsDialog)
{
    openPage(planned(std::nullopt, std::nullopt, std::nullopt));
    // A QPointer, so that the test can see when the old view is really destroyed without touching
    // freed memory.
    const QPointer<ProjectRowsView> clicked = rowsView("budgetLines");
    bool keptWhileOpen = false;
    bool drawnAnew = false;
    ModalDriver edit([&](QWidget* dialog) {
        // Runs from inside the dialog, while the old view's mouse handling is still on the call
        // stack. Destroying the view now would make that click return into a deleted object.
        reload();
        // What the dialog's own loop does next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Pending deferred deletions have just been carried out, so a view merely handed to
        // deleteLater would already be gone.
        keptWhileOpen = !clicked.isNull();
        // Looking the view up by name must reach the new one, even though the old one is still
        // alive.
        drawnAnew = rowsView("budgetLines") != clicked.data();
        pressText(dialog, QStringLiteral("Vazgeç"));
    });
    clickAction("budgetLines", 0, QStringLiteral("edit"));
    EXPECT_EQ(edit.seen(), QStringLiteral("ButceKalemiDialog"));
    EXPECT_TRUE(keptWhileOpen);
    EXPECT_TRUE(drawnAnew);
    // Once the click has returned, the old view must go too; keeping it for good would leak one
    // view with each drawing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.isNull(); }));
    EXPECT_EQ(titles("budgetLines").size(), 2);
}

TEST_F(ProjectMoneyScreenTest, ADeletedLineStaysAwayUntilUndoneThenComesBackLast)
{
    const Project p = planned(std::nullopt, std::nullopt, std::nullopt);
    openPage(p);
    // The row disappears and the total drops from ₺1.100,00 to ₺100,00 at once, although the
    // deletion can still be undone.
    clickAction("budgetLines", 0, QStringLiteral("delete"));
    EXPECT_EQ(titles("budgetLines"), (QStringList{"Harç|2 × ₺50,00|₺100,00"}));
    EXPECT_EQ(textOf("materialCost"), QStringLiteral("₺100,00"));
    EXPECT_EQ(snack(), QStringLiteral("Malzeme silindi"));
    // A reload in the grace period neither shows nor sums the line.
    reload();
    EXPECT_EQ(textOf("materialCost"), QStringLiteral("₺100,00"));
    SnackBar::current(stack)->actionButton()->click();
    // The line returns at the end and not in its old first place, which is why the next deletion
    // addresses it as row 1.
    EXPECT_EQ(titles("budgetLines"),
              (QStringList{"Harç|2 × ₺50,00|₺100,00", "Tuğla|10 adet × ₺100,00|₺1.000,00"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM proje_butce_kalemleri")), 2);

    clickAction("budgetLines", 1, QStringLiteral("delete"));
    // Ends the grace period without waiting, so that the row really leaves the table.
    UndoService::flushPending();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM proje_butce_kalemleri")), 1);
    reload();
    EXPECT_EQ(titles("budgetLines").size(), 1);
}

TEST_F(ProjectMoneyScreenTest, InvoicesAndCollectionsFillTheCardsAndThePdf)
{
    // Fixed before the dialog opens, because the invoice's date defaults to today and is compared
    // as text.
    FakeClock clock(QDateTime(QDate(2026, 6, 3), QTime(11, 0)));
    const qint64 customer = person(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri"));
    const Project p = planned(customer, 20, 20);
    db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    openPage(p);

    ModalDriver invoice([&](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("faturaDate"))->text(),
                  QStringLiteral("03 Haz 2026"));
        // The dot groups thousands here: "1.000" means one thousand, not one.
        setField(dialog, "faturaAmount", QStringLiteral("1.000"));
        setField(dialog, "faturaNote", QStringLiteral("1. hakediş"));
        press(dialog, "faturaSave");
    });
    QCoro::waitFor(page->showFaturaDialog());
    ASSERT_TRUE(QTest::qWaitFor([&] { return titles("invoiceRows").size() == 1; }));
    EXPECT_EQ(textOf("invoicesHeading"), QStringLiteral("Fatura (1)"));

    // 300 on the account alone, 284 into the book.
    const struct {
        const char* amount;
        int book;
    } collections[] = {{"300", 0}, {"284", 1}};
    // Both collections go to the same invoice, but only the second picks a cash book, where index
    // 0 means none. Together they make 584.
    for (const auto& c : collections) {
        ModalDriver collect([&](QWidget* dialog) {
            auto* books = dialog->findChild<QComboBox*>(QStringLiteral("tahsilatBook"));
            ASSERT_NE(books, nullptr);
            EXPECT_EQ(books->itemText(0), QStringLiteral("— sadece cari, kasaya işlenmesin —"));
            books->setCurrentIndex(c.book);
            setField(dialog, "tahsilatAmount", QString::fromUtf8(c.amount));
            press(dialog, "tahsilatSave");
        });
        clickAction("invoiceRows", 0, QStringLiteral("collect"));
        ASSERT_FALSE(collect.seen().isEmpty());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The last part is empty because an invoice row has no figure of its own; its amount is
        // the title.
        return titles("invoiceRows") ==
               QStringList{"₺1.000,00|03 Haz 2026 · Tahsil edilen: ₺584,00|"};
    })) << titles("invoiceRows").join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(textOf("collectedAmount"), QStringLiteral("₺584,00"));
    // The page measures against the plan of 1.584: 584 / 1.584 is 36,9%, shown as 37, and 1.000
    // remains. That this equals the invoice's amount is chance.
    EXPECT_EQ(textOf("collectionPercent"), QStringLiteral("%37 tahsil edildi"));
    EXPECT_EQ(textOf("collectionRemaining"), QStringLiteral("₺1.000,00 kaldı"));
    // The book's collection is the project's income.
    EXPECT_EQ(textOf("realisedIncome"), QStringLiteral("₺284,00"));
    EXPECT_EQ(textOf("incomeFigure"), QStringLiteral("₺284,00"));
    keepPagePicture("project_invoices.png");

    clickAction("invoiceRows", 0, QStringLiteral("pdf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return print.dialogPrints().size() == 1; }));
    const QString pdf =
        PdfProbe(print.dialogPrints().first(), homeDir(), QStringLiteral("f.pdf")).text();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Ayşe Demir"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Tahsil edilen: ₺584,00"))) << pdf.toStdString();
    // The PDF measures against the invoice and not the plan: 1.000 − 584 = 416.
    EXPECT_TRUE(pdf.contains(QStringLiteral("Kalan: ₺416,00"))) << pdf.toStdString();

    // Deleting: gone at once, its debt after the grace, the collections stay unlinked.
    clickAction("invoiceRows", 0, QStringLiteral("delete"));
    EXPECT_EQ(textOf("noInvoices"), QStringLiteral("Henüz fatura kaydı yok."));
    EXPECT_EQ(snack(), QStringLiteral("Fatura silindi"));
    // Within the grace period the page must not bring the invoice back when it reads its data
    // again.
    reload();
    EXPECT_TRUE(has("noInvoices"));
    UndoService::flushPending();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM faturalar")), 0);
    // tur 0 is the debt created with the invoice and goes with it. Both collections, tur 1, stay
    // as money received but lose their link to the invoice.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri WHERE tur = 0")), 0);
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM cari_hareketleri WHERE tur = 1 AND faturaId IS NULL")),
              2);
}

TEST_F(ProjectMoneyScreenTest, BadAmountsStayInTheDialogAndAFailedWriteIsTold)
{
    const qint64 customer = person(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri"));
    const Project p = db().projects().insertProject(Project(QStringLiteral("Villa"), customer));
    openPage(p);
    // Empty, zero, negative and a word: an amount has to be a number above zero, and all four get
    // the same message.
    for (const char* typed : {"", "0", "-5", "bin"}) {
        QString message;
        ModalDriver answer([&](QWidget* dialog) {
            setField(dialog, "faturaAmount", QString::fromUtf8(typed));
            press(dialog, "faturaSave");
            auto* error = dialog->findChild<QLabel*>(QStringLiteral("faturaAmountError"));
            message = error->isVisibleTo(dialog) ? error->text() : QString();
            keepDialogPicture(dialog, QStringLiteral("fatura_dialog_%1.png").arg(typed));
            pressText(dialog, QStringLiteral("Vazgeç"));
        });
        QCoro::waitFor(page->showFaturaDialog());
        EXPECT_EQ(message, QStringLiteral("Geçerli bir tutar girin")) << typed;
    }
    // Makes SQLite refuse each new invoice, so the dialog's own checks pass and only the write
    // fails.
    db().database().execute(QStringLiteral(
        "CREATE TRIGGER refuse_invoice BEFORE INSERT ON faturalar BEGIN SELECT RAISE(ABORT, "
        "'disk dolu'); END"));
    // The refused invoice comes back as typed; "Vazgeç" on it stores nothing.
    std::unique_ptr<ModalDriver> again;
    ModalDriver answer([&](QWidget* dialog) {
        // Created while the first dialog is open and before its save, so that it is ready for the
        // dialog shown again after the failed write.
        again = std::make_unique<ModalDriver>(
            [](QWidget* second) { pressText(second, QStringLiteral("Vazgeç")); });
        setField(dialog, "faturaAmount", QStringLiteral("250"));
        press(dialog, "faturaSave");
    });
    QCoro::waitFor(page->showFaturaDialog());
    EXPECT_FALSE(snack().isEmpty());
    // Set only if the first dialog was answered, so this is checked before `again` is used.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->seen(), QStringLiteral("FaturaDialog"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM faturalar")), 0);
    EXPECT_FALSE(page.isNull());
}

// Persons that could not be read are not printed as an unknown customer: the invoice's PDF
// waits, and the user is told why.
TEST_F(ProjectMoneyScreenTest, AnInvoicePdfWhoseCustomerCouldNotBeReadIsRefusedWithTheReason)
{
    const qint64 customer = person(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri"));
    const Project p = db().projects().insertProject(Project(QStringLiteral("Villa"), customer));
    const Fatura invoice = db().trade().insertFatura(Fatura(*p.id, 500, 1000));
    // The program starts with persons it cannot read.
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    // A fresh state has no persons from an earlier load that could hide the failed read. It is
    // replaced before openPage because the page is built on a reference to it.
    state = std::make_unique<AppState>();
    openPage(p);
    ASSERT_TRUE(state->error().has_value());
    QCoro::waitFor(page->exportFaturaPdf(invoice, 0));
    EXPECT_TRUE(print.dialogPrints().isEmpty());
    // The renamed table is missing for the query, which SQLite reports as SQLITE_ERROR. The reason
    // given to the user is built from that code.
    EXPECT_EQ(snack(), QStringLiteral("PDF oluşturulamadı: Kişiler okunamadı: ") +
                           databaseErrorSentence(SQLITE_ERROR));

    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
    // The same page is used again: once the persons load, the print works without opening the page
    // anew.
    QCoro::waitFor(state->load());
    QCoro::waitFor(page->exportFaturaPdf(invoice, 0));
    ASSERT_EQ(print.dialogPrints().size(), 1);
    const QString pdf =
        PdfProbe(print.dialogPrints().first(), homeDir(), QStringLiteral("f.pdf")).text();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Ayşe Demir"))) << pdf.toStdString();
}

TEST_F(ProjectMoneyScreenTest, AnEntryThatCannotBeStoredSaysWhyAndShowsItsDialogAgainAsTyped)
{
    const qint64 customer = person(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri"));
    const Project p = db().projects().insertProject(Project(QStringLiteral("Villa"), customer));
    const Fatura invoice = db().trade().insertFatura(Fatura(*p.id, 500, 1000));
    openPage(p);
    // Each case names the table and event to block, the call that opens the dialog, the field to
    // fill, the button to press and a query counting what a successful save would have left.
    // `open` is a function so that the dialog starts only after the trigger is in place.
    const struct {
        const char* table;
        const char* event;
        std::function<QCoro::Task<>()> open;
        const char* field;
        const char* typed;
        const char* save;
        const char* stored;
    } cases[] = {
        {"faturalar", "INSERT", [&] { return page->showFaturaDialog(); }, "faturaAmount", "250",
         "faturaSave", "SELECT COUNT(*) FROM faturalar WHERE amount = 250"},
        {"cari_hareketleri", "INSERT", [&] { return page->showTahsilatDialog(invoice); },
         "tahsilatAmount", "300", "tahsilatSave",
         "SELECT COUNT(*) FROM cari_hareketleri WHERE tur = 1"},
        {"proje_butce_kalemleri", "INSERT",
         [&] { return page->showButceKalemiDialog(std::nullopt); }, "butceDescription", "Kum",
         "butceSave", "SELECT COUNT(*) FROM proje_butce_kalemleri"},
        {"projects", "UPDATE", [&] { return page->editKarMarji(); }, "yuzdeField", "18,5",
         "yuzdeSave", "SELECT COUNT(*) FROM projects WHERE karMarjiYuzde IS NOT NULL"},
        {"projects", "UPDATE", [&] { return page->editTahsilatEsigi(); }, "gunField", "30",
         "gunSave", "SELECT COUNT(*) FROM projects WHERE tahsilatUyariGunEsigi IS NOT NULL"},
    };
    for (const auto& c : cases) {
        // A message left from the previous case could otherwise satisfy the check below.
        if (SnackBar* earlier = SnackBar::current(stack)) {
            earlier->dismiss();
        }
        db().database().execute(QStringLiteral("CREATE TRIGGER fail BEFORE %1 ON %2 BEGIN "
                                               "SELECT RAISE(ABORT, 'disk dolu'); END")
                                    .arg(QLatin1String(c.event), QLatin1String(c.table)));
        QString reopened;
        ReshownDialog answer(
            [&](QWidget* dialog) {
                setField(dialog, c.field, QString::fromUtf8(c.typed));
                // The budget dialog also needs a quantity and a valid cost. Without them it would
                // refuse the input itself and the write would not be tried.
                if (QString::fromLatin1(c.save) == QStringLiteral("butceSave")) {
                    setField(dialog, "butceQuantity", QStringLiteral("3"));
                    setField(dialog, "butceUnitCost", QStringLiteral("10"));
                }
                press(dialog, c.save);
            },
            [&](QWidget* second) {
                reopened = second->findChild<QLineEdit*>(QLatin1String(c.field))->text();
            });
        QCoro::waitFor(c.open());
        // RAISE(ABORT) in a trigger is reported as SQLITE_CONSTRAINT, so the message must carry
        // the sentence for that code.
        EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
            << c.table << ": " << snack().toStdString();
        // The text has to come back as typed, "18,5" with its comma, and not as a number formatted
        // again.
        EXPECT_EQ(reopened, QString::fromUtf8(c.typed)) << c.table;
        // The invoice inserted at the start does not match amount = 250, so zero means that
        // nothing from the dialog was stored.
        EXPECT_EQ(count(QString::fromLatin1(c.stored)), 0) << c.table;
        // Dropped in each round, since the next case creates a trigger of the same name.
        db().database().execute(QStringLiteral("DROP TRIGGER fail"));
    }
}

TEST_F(ProjectMoneyScreenTest, WithoutACustomerNoCollectionCanStart)
{
    const Project p = db().projects().insertProject(Project(QStringLiteral("Villa"), std::nullopt));
    // An invoice is needed so that there is a row whose collect button can be tried.
    db().trade().insertFatura(Fatura(*p.id, 500, 1000));
    openPage(p);
    EXPECT_EQ(textOf("noCustomerHint"),
              QStringLiteral("Tahsilat girmek için önce projeye müşteri ata."));
    const ProjectRowsModel::Row row = rowsView("invoiceRows")->rowsModel()->rows().first();
    ASSERT_EQ(row.actions.size(), 3);
    EXPECT_FALSE(row.actions[1].enabled);
    // clickAction insists on a real rectangle, so the disabled button is drawn and hit, yet no
    // dialog may open.
    clickAction("invoiceRows", 0, QStringLiteral("collect"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ProjectMoneyScreenTest, TheReminderIsScheduledFromTheCardAndFollowsTheDayCount)
{
    // The reminder dates below are worked out against this fixed day, so the result does not
    // depend on when the test runs.
    FakeClock clock(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    Project p(QStringLiteral("Villa"), std::nullopt);
    p = db().projects().insertProject(p);
    openPage(p);
    auto* row = findIn<SettingsRow>(page, "reminderRow");
    // Without an end date there is nothing to count back from, so the switch is disabled and a
    // hint says why.
    EXPECT_FALSE(row->switchBox()->isEnabled());
    EXPECT_EQ(textOf("reminderHint"), QStringLiteral("Bildirim için önce bitiş tarihi girin."));

    // Another project with an end date.
    p = Project(QStringLiteral("Okul"), std::nullopt);
    p.endDate = QDateTime(QDate(2026, 6, 20), QTime(18, 0)).toMSecsSinceEpoch();
    p = db().projects().insertProject(p);
    openPage(p);
    // Looked up again because `page` is a new page now and the old row belongs to the earlier one.
    row = findIn<SettingsRow>(page, "reminderRow");
    ASSERT_TRUE(row->switchBox()->isEnabled());
    EXPECT_EQ(row->title(), QStringLiteral("Bitişe yaklaşınca bildir"));
    row->switchBox()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reminderAt(p).has_value(); }));
    // Switching on uses 5 days: from 20 June back to 15 June. The time is 09:00 and not the 18:00
    // stored with the end date.
    EXPECT_EQ(reminderAt(p)->toMSecsSinceEpoch(),
              QDateTime(QDate(2026, 6, 15), QTime(9, 0)).toMSecsSinceEpoch());
    EXPECT_EQ(db().projects().getProject(*p.id)->hatirlatmaGunOnce, 5);
    EXPECT_EQ(findIn<SettingsRow>(page, "reminderRow")->title(),
              QStringLiteral("Bitişe 5 gün kala bildir"));

    // The order matters. 10 is accepted and moves the reminder to 10 June; 0, a negative and a
    // fraction are refused and leave 10 in place; 3 then moves it to 17 June.
    const struct {
        const char* typed;
        qint64 days;
        QDate day;
    } counts[] = {{"10", 10, QDate(2026, 6, 10)},
                  {"0", 10, QDate(2026, 6, 10)},
                  {"-3", 10, QDate(2026, 6, 10)},
                  {"2,5", 10, QDate(2026, 6, 10)},
                  {"3", 3, QDate(2026, 6, 17)}};
    for (const auto& c : counts) {
        QString title;
        ModalDriver answer([&](QWidget* dialog) {
            title = dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text();
            setField(dialog, "gunField", QString::fromUtf8(c.typed));
            press(dialog, "gunSave");
        });
        QCoro::waitFor(page->editHatirlatmaGunu());
        EXPECT_EQ(title, QStringLiteral("Kaç gün önce?"));
        EXPECT_EQ(db().projects().getProject(*p.id)->hatirlatmaGunOnce, c.days) << c.typed;
        // Checked in each round, as a refused number must not remove the reminder that is already
        // scheduled.
        ASSERT_TRUE(reminderAt(p).has_value());
        EXPECT_EQ(reminderAt(p)->toMSecsSinceEpoch(),
                  QDateTime(c.day, QTime(9, 0)).toMSecsSinceEpoch())
            << c.typed;
    }

    // Switching off removes both the pending notification and the stored day count, so the title
    // loses its number again.
    findIn<SettingsRow>(page, "reminderRow")->switchBox()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reminderAt(p).has_value(); }));
    EXPECT_FALSE(db().projects().getProject(*p.id)->hatirlatmaGunOnce.has_value());
    EXPECT_EQ(findIn<SettingsRow>(page, "reminderRow")->title(),
              QStringLiteral("Bitişe yaklaşınca bildir"));
}

TEST_F(ProjectMoneyScreenTest, TheCollectionWarningCountsWholeDaysSinceTheLastCollection)
{
    FakeClock clock(QDateTime(QDate(2026, 6, 20), QTime(12, 0)));
    const qint64 customer = person(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri"));
    const Project p = db().projects().insertProject(Project(QStringLiteral("Villa"), customer));
    openPage(p);
    EXPECT_EQ(findIn<SettingsRow>(page, "collectionWarningRow")->title(),
              QStringLiteral("Tahsilat uzun süre hareketsizse uyar"));
    // Switching on stores a threshold of 14 days. With no collection at all the warning appears
    // straight away, without waiting for days to pass.
    findIn<SettingsRow>(page, "collectionWarningRow")->switchBox()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return has("collectionWarning"); }));
    EXPECT_EQ(textOf("collectionWarning"), QStringLiteral("Bu projede hiç tahsilat yapılmadı."));
    EXPECT_EQ(db().projects().getProject(*p.id)->tahsilatUyariGunEsigi, 14);
    EXPECT_EQ(findIn<SettingsRow>(page, "collectionWarningRow")->title(),
              QStringLiteral("Tahsilat 14 gündür hareketsizse uyar"));

    CariHareket paid(customer, CariHareketTuru::odeme, 100, QStringLiteral("Tahsilat"));
    // Ties the payment to this project; the customer alone would not say which project it was
    // collected for.
    paid.projectId = p.id;
    paid.ts = QDateTime(QDate(2026, 6, 6), QTime(11, 0)).toMSecsSinceEpoch();  // 14 d 1 h
    // Written straight to the table, past the page, so the page shows it only after a reload.
    const qint64 id = db().database().insert(QStringLiteral("cari_hareketleri"), paid.toMap());
    reload();
    EXPECT_EQ(textOf("collectionWarning"),
              QStringLiteral("Son tahsilat: 06 Haz 2026 — eşik aşıldı."));
    // Two hours later on the same day. By the calendar it is still 14 days ago, but only 13 full
    // days have passed, so the warning must go. Counting dates instead of elapsed time would keep
    // it.
    db().database().execute(QStringLiteral("UPDATE cari_hareketleri SET ts = ? WHERE id = ?"),
                            {QDateTime(QDate(2026, 6, 6), QTime(13, 0)).toMSecsSinceEpoch(), id});
    reload();  // 13 d 23 h
    EXPECT_FALSE(has("collectionWarning"));
}

}  // namespace
