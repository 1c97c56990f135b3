/*
 * Drives the payment section of the project page through its widgets, checking what the page shows
 * and what the database then holds. A test stores its records directly, opens the page with
 * openPage, and arms a ModalDriver before it asks the page for the payment dialog, because the
 * wait for that call lasts until the dialog has been answered. Whether the project has items
 * decides which dialog comes: one typed amount, or a survey whose quantities are cumulative and
 * pay only the increase. The helpers share the page pointer, so openPage has to come before those
 * that read the page.
 */
#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "models/fatura.h"
#include "models/teklif.h"
#include "services/undo_service.h"
#include "modules/business_type_service.h"
#include "screens/projects/hakedis_dialogs.h"
#include "screens/projects/poz_listesi_screen.h"
#include "screens/projects/project_rows_view.h"
#include "screens/projects/project_screen.h"
#include "screens/projects/projects_fixture.h"
#include "screens/teklif/teklif_editor.h"
#include "operations/teklif_operations.h"
#include "models/teklif_kalemi.h"
#include "support/fake_clock.h"
#include "support/modal_driver.h"
#include "utils/friendly_error.h"
#include "widgets/snack_bar.h"

namespace {

class HakedisScreenTest : public ProjectsFixture {
protected:
    void SetUp() override
    {
        ProjectsFixture::SetUp();
        window.resize(720, 1400);
        stack->resize(720, 1400);
    }

    // Loads the state first, so that records a test stored directly are in it when the page is
    // built, then waits for the page's own load. The check is an EXPECT because an ASSERT cannot
    // be used in a function that returns a value.
    ProjectScreen* openPage(const Project& p)
    {
        QCoro::waitFor(state->load());
        page = new ProjectScreen(*state, p);
        push(page);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !page->isLoading(); }));
        return page;
    }
    void reload() { QCoro::waitFor(page->load()); }
    QString textOf(const char* name) const
    {
        auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Reads the rows from the view's model as "title|subtitle", for example "₺1.250,50|03 Haz
    // 2026". Without the view the list is empty, the same as a view with no rows.
    QStringList cards() const
    {
        QStringList shown;
        if (auto* rows = page->findChild<ProjectRowsView*>(QStringLiteral("hakedisRows"))) {
            for (const ProjectRowsModel::Row& row : rows->rowsModel()->rows()) {
                shown.append(row.title + QLatin1Char('|') + row.subtitle);
            }
        }
        return shown;
    }
    // Goes straight to the database, so an open page learns of the item only when it loads again.
    // Tests number sira from 0, matching the row number in the survey's field names.
    PozKalemi item(const Project& p, qint64 sira, const QString& description, double quantity,
                   double price)
    {
        PozKalemi k(*p.id, sira, description, QStringLiteral("m²"), quantity, price);
        return db().projects().insertPozKalemi(k);
    }
    static QLineEdit* field(QWidget* dialog, const QString& name)
    {
        return dialog->findChild<QLineEdit*>(name);
    }
    static QPushButton* button(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QString label(QWidget* dialog, const QString& name)
    {
        auto* l = dialog->findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    // Runs the survey dialog, typing `typed` by row, and saves when `save`.
    void surveyWith(const QList<QString>& typed, bool save, QString* total = nullptr)
    {
        ModalDriver answer([&](QWidget* dialog) {
            // A null string leaves the field as the dialog filled it, while an empty one would
            // clear it. So {QString(), "6"} keeps the first quantity and types only the second.
            for (int i = 0; i < typed.size(); ++i) {
                if (!typed.at(i).isNull()) {
                    field(dialog, QStringLiteral("metrajField_%1").arg(i))->setText(typed.at(i));
                }
            }
            // Read before either button closes the dialog, and also when nothing is saved, so a
            // test can look at a total without storing a payment.
            if (total) {
                *total = label(dialog, QStringLiteral("metrajTotal"));
            }
            // A disabled button ignores click(), which would leave the dialog open and the wait
            // below without an end. Rejecting closes it in that case as well.
            if (save && button(dialog, "metrajSave")->isEnabled()) {
                button(dialog, "metrajSave")->click();
            } else {
                qobject_cast<QDialog*>(dialog)->reject();
            }
        });
        QCoro::waitFor(page->showHakedisDialog());
        if (save) {
            reload();
        }
    }

    // Does nothing unless the environment variable is set. The new size is not put back, so call
    // it as the last step of a test.
    void keepPagePicture(const char* name)
    {
        if (!qEnvironmentVariable("ORVANTA_REPORT_SAMPLES").isEmpty()) {
            window.resize(1280, 720);
            stack->resize(1280, 720);
            if (auto* section = page->findChild<QWidget*>(QStringLiteral("hakedisSection"))) {
                if (auto* scroll =
                        page->findChild<QScrollArea*>(QStringLiteral("projectPageScroll"))) {
                    // The resize has to reach the layout first; otherwise the scroll would work
                    // from the section's old position.
                    QCoreApplication::processEvents();
                    scroll->ensureWidgetVisible(section);
                }
            }
            keepPicture(name);
        }
    }
    // The variable's value is the folder the picture goes into. A picture that cannot be written
    // does not fail the test.
    static void keepDialogPicture(QWidget* dialog, const char* name)
    {
        if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
            QCoreApplication::processEvents();
            dialog->grab().save(QDir(keep).filePath(QString::fromLatin1(name)));
        }
    }
    // Noon local time on a day of May 2026, so day(2) is shown as "02 May 2026".
    static qint64 day(int d)
    {
        return QDateTime(QDate(2026, 5, d), QTime(12, 0)).toMSecsSinceEpoch();
    }
    // Counts what is stored, which can differ from what the page lists while a deletion waits. The
    // table name becomes part of the SQL text, so pass only a plain name.
    int count(const QString& table)
    {
        return db().database().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // The row number is the one in cards(). The click goes to the viewport at the centre of the
    // action's rectangle. A failed ASSERT leaves only this method; the calling test goes on.
    void clickAction(int row)
    {
        auto* rows = page->findChild<ProjectRowsView*>(QStringLiteral("hakedisRows"));
        ASSERT_NE(rows, nullptr);
        const QRect target = rows->actionRect(row, QStringLiteral("delete"));
        ASSERT_FALSE(target.isEmpty());
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, target.center());
    }

    // Becomes null by itself if the page is destroyed, for instance with its place on the stack.
    QPointer<ProjectScreen> page;
};

// With no items the page opens the plain dialog. It must refuse an unusable amount and stay open,
// then store the payment without any survey rows.
TEST_F(HakedisScreenTest, WithoutItemsAPaymentIsTypedByHand)
{
    // Set before the dialog opens, because its date button starts at today: 3 June 2026 here and
    // on the card later.
    FakeClock clock(QDateTime(QDate(2026, 6, 3), QTime(11, 0)));
    const Project p = project(QStringLiteral("Villa"));
    openPage(p);
    EXPECT_EQ(textOf("pozRow"), QStringLiteral("Poz Listesi tanımlı değil — hakediş elle girilir"));
    EXPECT_EQ(textOf("hakedisHeader"), QStringLiteral("Hakediş (0)"));
    EXPECT_EQ(textOf("noHakedis"), QStringLiteral("Henüz hakediş kaydı yok."));

    QString refused;
    ModalDriver answer([&](QWidget* dialog) {
        EXPECT_EQ(label(dialog, QStringLiteral("dialogTitle")), QStringLiteral("Hakediş Ekle"));
        EXPECT_EQ(button(dialog, "hakedisDate")->text(), QStringLiteral("03 Haz 2026"));
        for (const char* typed : {"0", "abc"}) {
            field(dialog, QStringLiteral("hakedisAmount"))->setText(QString::fromUtf8(typed));
            button(dialog, "hakedisSave")->click();
            EXPECT_TRUE(dialog->isVisible()) << typed;
        }
        // Read after the loop, so this is the message for "abc", the last text refused.
        refused = label(dialog, QStringLiteral("hakedisAmountError"));
        // Turkish notation: the dot groups thousands and the comma starts the decimals, so this is
        // 1250.50.
        field(dialog, QStringLiteral("hakedisAmount"))->setText(QStringLiteral("1.250,50"));
        field(dialog, QStringLiteral("hakedisNote"))->setText(QStringLiteral("  1. dönem "));
        keepDialogPicture(dialog, "hakedis_dialog.png");
        button(dialog, "hakedisSave")->click();
    });
    QCoro::waitFor(page->showHakedisDialog());
    EXPECT_EQ(answer.seen(), QStringLiteral("HakedisDialog"));
    EXPECT_EQ(refused, QStringLiteral("Geçerli bir tutar girin"));
    // No reload() is called here: the page has to pick up the new payment by itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards().size() == 1; }));
    EXPECT_EQ(cards(), (QStringList{"₺1.250,50|03 Haz 2026"}));
    EXPECT_EQ(textOf("hakedisHeader"), QStringLiteral("Hakediş (1)"));
    const Hakedis stored = db().projects().getHakedislerByProject(*p.id).first();
    EXPECT_EQ(stored.note, QStringLiteral("1. dönem"));
    EXPECT_EQ(count(QStringLiteral("metraj_girisleri")), 0);
}

// A payment that cannot be stored says why and shows its dialog again as typed, typed by hand
// or from the survey.
TEST_F(HakedisScreenTest, APaymentThatCannotBeStoredShowsItsDialogAgainAsTyped)
{
    const struct {
        bool survey;
        const char* field;
        const char* save;
    } cases[] = {{false, "hakedisAmount", "hakedisSave"}, {true, "metrajField_0", "metrajSave"}};
    // RAISE(ABORT) makes each insert into this table fail with SQLITE_CONSTRAINT, the code whose
    // sentence is expected below. The trigger stays in place for both cases.
    db().database().execute(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON hakedisler "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    for (const auto& c : cases) {
        const Project p = project(c.survey ? QStringLiteral("Okul") : QStringLiteral("Villa"));
        if (c.survey) {
            item(p, 0, QStringLiteral("Sıva işi"), 200, 100);
        }
        openPage(p);
        // A message left from the first case would otherwise satisfy the check of the second.
        if (SnackBar* earlier = SnackBar::current(stack)) {
            earlier->dismiss();
        }
        QString reopened;
        std::unique_ptr<ModalDriver> again;
        ModalDriver answer([&](QWidget* dialog) {
            // The driver for the second dialog is armed before the save that brings it up, and is
            // held outside this lambda so that it outlives the first dialog's answer.
            again = std::make_unique<ModalDriver>([&](QWidget* second) {
                reopened = field(second, QString::fromLatin1(c.field))->text();
                qobject_cast<QDialog*>(second)->reject();
            });
            field(dialog, QString::fromLatin1(c.field))->setText(QStringLiteral("12"));
            button(dialog, c.save)->click();
        });
        QCoro::waitFor(page->showHakedisDialog());
        EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
            << c.field << ": " << snack().toStdString();
        EXPECT_EQ(reopened, QStringLiteral("12")) << c.field;
        EXPECT_TRUE(db().projects().getHakedislerByProject(*p.id).isEmpty()) << c.field;
        // The survey's quantities must not stay behind when their payment was refused.
        EXPECT_EQ(count(QStringLiteral("metraj_girisleri")), 0) << c.field;
        stack->pop();
    }
}

// Three surveys in a row, each starting from what the earlier ones stored. The first pays 10 × 100
// + 4 × 50 = 1200.
TEST_F(HakedisScreenTest, TheSurveyStartsAtThePreviousQuantitiesAndPaysOnlyTheIncrease)
{
    const Project p = project(QStringLiteral("Okul"));
    item(p, 0, QStringLiteral("Sıva işi"), 200, 100);
    item(p, 1, QStringLiteral("Boya"), 100, 50);
    openPage(p);
    EXPECT_EQ(textOf("pozRow"),
              QStringLiteral("Poz Listesi (2 kalem) — hakediş metrajdan hesaplanır"));

    // A first survey: empty fields, previous 0, nothing to pay until something is typed.
    QString firstTotal;
    ModalDriver first([&](QWidget* dialog) {
        EXPECT_EQ(label(dialog, QStringLiteral("dialogTitle")),
                  QStringLiteral("Hakediş Ekle — Metraj"));
        EXPECT_EQ(dialog->width(), MetrajHakedisDialog::kWidth);
        EXPECT_TRUE(field(dialog, QStringLiteral("metrajField_0"))->text().isEmpty());
        EXPECT_EQ(label(dialog, QStringLiteral("metrajPrevious_0")), QStringLiteral("Önceki: 0"));
        EXPECT_FALSE(button(dialog, "metrajSave")->isEnabled());
        EXPECT_TRUE(
            dialog->findChild<QLabel*>(QStringLiteral("metrajWarning"))->isVisibleTo(dialog));
        field(dialog, QStringLiteral("metrajField_0"))->setText(QStringLiteral("10"));
        field(dialog, QStringLiteral("metrajField_1"))->setText(QStringLiteral("4"));
        firstTotal = label(dialog, QStringLiteral("metrajTotal"));
        EXPECT_FALSE(
            dialog->findChild<QLabel*>(QStringLiteral("metrajWarning"))->isVisibleTo(dialog));
        button(dialog, "metrajSave")->click();
    });
    QCoro::waitFor(page->showHakedisDialog());
    reload();
    EXPECT_EQ(firstTotal, QStringLiteral("₺1.200,00"));

    // Previous 10 and 4: typing 15 and 3 pays 5 × 100; a text that is no number holds the save.
    QString total;
    ModalDriver second([&](QWidget* dialog) {
        EXPECT_EQ(field(dialog, QStringLiteral("metrajField_0"))->text(), QStringLiteral("10"));
        EXPECT_EQ(label(dialog, QStringLiteral("metrajPrevious_1")), QStringLiteral("Önceki: 4"));
        EXPECT_EQ(label(dialog, QStringLiteral("metrajTotal")), QStringLiteral("₺0,00"));
        // The prefilled quantities equal the previous ones, so there is nothing to pay and nothing
        // to save.
        EXPECT_FALSE(button(dialog, "metrajSave")->isEnabled());
        field(dialog, QStringLiteral("metrajField_0"))->setText(QStringLiteral("15"));
        field(dialog, QStringLiteral("metrajField_1"))->setText(QStringLiteral("üç"));
        EXPECT_FALSE(button(dialog, "metrajSave")->isEnabled());
        EXPECT_TRUE(
            dialog->findChild<QLabel*>(QStringLiteral("metrajError_1"))->isVisibleTo(dialog));
        // 3 is below the previous 4. The item then adds nothing instead of taking 50 off, so the
        // total is 500 and not 450.
        field(dialog, QStringLiteral("metrajField_1"))->setText(QStringLiteral("3"));
        total = label(dialog, QStringLiteral("metrajTotal"));
        button(dialog, "metrajSave")->click();
    });
    QCoro::waitFor(page->showHakedisDialog());
    reload();
    EXPECT_EQ(total, QStringLiteral("₺500,00"));
    EXPECT_EQ(textOf("hakedisHeader"), QStringLiteral("Hakediş (2)"));

    // Then 15 and 6: item 2 was billed up to 4, so 2 × 50.
    surveyWith({QString(), QStringLiteral("6")}, true, &total);
    // The base for item 2 is the highest quantity billed, 4. Counting from the last survey's 3
    // would bill one unit twice and give 150.
    EXPECT_EQ(total, QStringLiteral("₺100,00"));
    EXPECT_EQ(cards().size(), 3);
    // Three surveys of two items: a row is stored for each item, even when its quantity did not
    // grow.
    EXPECT_EQ(count(QStringLiteral("metraj_girisleri")), 6);
}

// Covers both ends of a deletion: undone within the grace period, and carried out. The quantities
// are 10 and then 15 at a price of 10, hence payments of 100 and 50.
TEST_F(HakedisScreenTest, ADeletedPaymentPutBackStillCountsAtItsDate)
{
    const Project p = project(QStringLiteral("Okul"));
    const PozKalemi k = item(p, 0, QStringLiteral("Sıva işi"), 100, 10);
    const Hakedis p1 = db().projects().insertHakedisWithMetraj(Hakedis(*p.id, day(1), 100),
                                                               {MetrajGirisi(0, *k.id, 10)});
    db().projects().insertHakedisWithMetraj(Hakedis(*p.id, day(2), 50),
                                            {MetrajGirisi(0, *k.id, 15)});
    Fatura invoice(*p.id, 100, 1000);
    invoice.hakedisId = p1.id;
    db().trade().insertFatura(invoice);
    openPage(p);
    ASSERT_EQ(cards().size(), 2);

    // Row 0 is the payment of 1 May, the older one, to which the invoice is linked.
    clickAction(0);
    EXPECT_EQ(cards(), (QStringList{"₺50,00|02 May 2026"}));
    EXPECT_EQ(snack(), QStringLiteral("Hakediş silindi"));
    // A reload in the grace period leaves it out.
    reload();
    EXPECT_EQ(cards().size(), 1);
    SnackBar::current(stack)->actionButton()->click();
    // Back at the end of the list, and still the earlier survey.
    EXPECT_EQ(cards(), (QStringList{"₺50,00|02 May 2026", "₺100,00|01 May 2026"}));
    QString total;
    surveyWith({QStringLiteral("15")}, false, &total);
    // The previous quantity is still 15, from the later date. Had the list order decided, the
    // restored payment's 10 would be the base and the total 5 × 10 = 50.
    EXPECT_EQ(total, QStringLiteral("₺0,00"));

    // Carried out after the grace period: the survey goes, the invoice stays without the link.
    reload();
    // The reload has restored the date order, so row 0 is the 1 May payment again; before it, that
    // payment stood last.
    clickAction(0);
    // Carries out the waiting deletion now, without sitting through the grace period.
    UndoService::flushPending();
    EXPECT_EQ(count(QStringLiteral("hakedisler")), 1);
    EXPECT_EQ(count(QStringLiteral("metraj_girisleri")), 1);
    EXPECT_FALSE(db().trade().getFaturalarByProject(*p.id).first().hakedisId.has_value());
}

// Payments of 100 and 50 against a quote of 10 make 1500 percent, which the header shows as %999,
// its upper limit.
TEST_F(HakedisScreenTest, TheHeaderShowsTheShareOfTheAcceptedQuoteAndOpensIt)
{
    const Project p = project(QStringLiteral("Okul"));
    Teklif quote(person(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri")), 10, 1000);
    quote.status = TeklifDurumu::kabulEdildi;
    quote.projectId = p.id;
    db().trade().insertTeklif(quote);
    db().projects().insertHakedis(Hakedis(*p.id, 1000, 100));
    db().projects().insertHakedis(Hakedis(*p.id, 2000, 50));
    openPage(p);
    EXPECT_EQ(textOf("hakedisHeader"), QStringLiteral("Hakediş: ₺150,00 / Teklif: ₺10,00 (%999)"));
    auto* header = page->findChild<QWidget*>(QStringLiteral("hakedisHeaderTap"));
    ASSERT_NE(header, nullptr);
    QTest::mouseClick(header, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<TeklifEditor*>(stack->top()); }));
    stack->pop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stack->top() == page; }));
}

TEST_F(HakedisScreenTest, ThePozRowOpensTheListAndThePageFollowsItWhenItCloses)
{
    const Project p = project(QStringLiteral("Okul"));
    openPage(p);
    QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("pozRowTap")), Qt::LeftButton);
    auto* list = qobject_cast<PozListesiScreen*>(stack->top());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isLoading(); }));
    // Stored after the list has loaded and without going through it, so the page can know of the
    // item only by reading again when the list closes.
    item(p, 0, QStringLiteral("Sıva işi"), 10, 10);
    stack->pop();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return textOf("pozRow") ==
               QStringLiteral("Poz Listesi (1 kalem) — hakediş metrajdan hesaplanır");
    }));
}

// As a new user would go: a quote with two lines turned into a project, whose page then takes
// a quantity-survey payment against the quote.
TEST_F(HakedisScreenTest, AConvertedQuotesLinesBecomeTheSurveyOfItsPayments)
{
    const qint64 customer = person(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri"));
    Teklif quote(customer, 4500, QDateTime(QDate(2026, 5, 1), QTime(12, 0)).toMSecsSinceEpoch());
    quote.status = TeklifDurumu::kabulEdildi;
    // The returned quote replaces the local one because it carries the id that the lines below
    // need.
    quote = db().trade().insertTeklif(quote);
    db().trade().insertTeklifKalemi(
        TeklifKalemi(*quote.id, 0, QStringLiteral("Sıva işi"), QStringLiteral("m²"), 200, 15));
    db().trade().insertTeklifKalemi(
        TeklifKalemi(*quote.id, 1, QStringLiteral("Boya"), QStringLiteral("m²"), 150, 10));
    // The lines are stored before this call, since the quote object passed in does not hold them.
    // They come to 200 × 15 + 150 × 10 = 4500, the quote's amount.
    const Project p =
        QCoro::waitFor(TeklifOperations::convertToProject(quote, QStringLiteral("Villa")));
    openPage(p);
    EXPECT_EQ(textOf("pozRow"),
              QStringLiteral("Poz Listesi (2 kalem) — hakediş metrajdan hesaplanır"));
    EXPECT_EQ(textOf("hakedisHeader"), QStringLiteral("Hakediş: ₺0,00 / Teklif: ₺4.500,00 (%0)"));

    ModalDriver answer([&](QWidget* dialog) {
        field(dialog, QStringLiteral("metrajField_0"))->setText(QStringLiteral("50"));
        field(dialog, QStringLiteral("metrajField_1"))->setText(QStringLiteral("30"));
        keepDialogPicture(dialog, "hakedis_metraj_dialog.png");
        button(dialog, "metrajSave")->click();
    });
    QCoro::waitFor(page->showHakedisDialog());
    reload();
    // 50 × 15 + 30 × 10 = 1050, and 1050 / 4500 is 23.3 percent, shown as %23.
    EXPECT_EQ(textOf("hakedisHeader"),
              QStringLiteral("Hakediş: ₺1.050,00 / Teklif: ₺4.500,00 (%23)"));
    keepPagePicture("hakedis_page.png");
}

}  // namespace
