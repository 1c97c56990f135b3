/*
 * Tests the page on which report templates are picked, made, edited and deleted, from the click
 * down to the stored text. The fixture puts the page on top of a plain label in a stack, so a
 * depth of 2 means the page is open and 1 that it has closed. open() records what the finished
 * signal hands over; the tests then click cards, menu entries and column boxes and compare the
 * page with what the template service reads back. The fake clock matters because a new template's
 * id is made from the time. The last test checks the column model's moves alone, without a page.
 */
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/report_service.h"
#include "models/cash_entry.h"
#include "screens/reports/report_template_builder_screen.h"
#include "screens/reports/report_template_editor.h"
#include "screens/reports/template_card_delegate.h"
#include "screens/reports/template_card_model.h"
#include "screens/reports/template_card_view.h"
#include "screens/reports/template_column_delegate.h"
#include "screens/reports/template_column_model.h"
#include "utils/memory_preference_store.h"
#include "services/report_template_service.h"
#include "support/fake_clock.h"
#include "support/pdf_probe.h"
#include "support/ui_test_environment.h"
#include "utils/friendly_error.h"
#include "widgets/page_stack.h"
#include "widgets/snack_bar.h"

namespace {

using Columns = std::optional<QList<TemplateColumn>>;

// The labels of the default columns in their order. A card with nothing hidden shows this as its
// subtitle, and the editor's working labels join to the same text.
const QString kAll = QStringLiteral("Tarih, Saat, Tür, Açıklama, Tutar, Bakiye");
const QDateTime kNow(QDate(2025, 6, 15), QTime(10, 30));

// Gives a template with the default columns, for tests that need one in the store before the page
// opens.
ReportTemplate cashTemplate(const QString& id, const QString& name)
{
    return {id, name, QStringLiteral("kasa"), ReportTemplate::defaultKasaColumns()};
}

// Owns the window and the clock and remembers the page's result. An empty result can mean the
// default card or a page left without a choice, so tests look at finishedCount as well as chosen.
class ReportTemplateBuilderScreenTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        clock.emplace(kNow);
        window.resize(480, 800);
        stack = new PageStack(&window);
        stack->resize(480, 800);
        // The page below the tested one; without it the stack would have nothing to go back to
        // when the page closes.
        stack->push(new QLabel(QStringLiteral("Kasa")));
    }
    void TearDown() override
    {
        clock.reset();
        UiTestEnvironment::TearDown();
    }

    // Opens the page as the cash book does and waits until the templates are read.
    void open()
    {
        screen = new ReportTemplateBuilderScreen;
        // Connected before the page is pushed, so that no result can slip by unseen.
        QObject::connect(screen, &ReportTemplateBuilderScreen::finished, screen,
                         [this](const Columns& columns) {
                             ++finishedCount;
                             chosen = columns;
                         });
        stack->push(screen);
        window.show();
        // Visibility checks and clicks at item positions need a window that is really shown and
        // laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    }

    template <typename T>
    T* find(const char* name)
    {
        return findIn<T>(screen, name);
    }

    // The raw text under the templates' key. A missing key and an empty text look the same here,
    // so a test that must tell them apart asks the store with contains().
    QString stored() const
    {
        return PreferenceStore::instance()
            .getString(ReportTemplateService::kKey)
            .value_or(QString());
    }

    // Row 0 is the built-in "Varsayılan" card, so stored templates start at row 1.
    QStringList cardTitles()
    {
        QStringList titles;
        for (int row = 0; row < screen->cardModel()->rowCount(); ++row) {
            titles.append(screen->cardModel()->index(row).data().toString());
        }
        return titles;
    }
    QString subtitle(int row)
    {
        return screen->cardModel()->index(row).data(TemplateCardModel::SubtitleRole).toString();
    }

    void tapCard(int row)
    {
        TemplateCardView* view = screen->cardView();
        // The card is drawn inside its row, so the click is worked out from the card's rectangle
        // and not from the row's.
        const QRect card =
            TemplateCardDelegate::cardRect(view->visualRect(view->model()->index(row, 0)));
        // 40 pixels left of the card's middle, on the card itself and not on its menu button.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, card.center() - QPoint(40, 0));
    }
    // Opens a card's menu with its button and picks an entry.
    void pickFromMenu(int row, const char* action)
    {
        TemplateCardView* view = screen->cardView();
        const QRect menuButton =
            TemplateCardDelegate::menuRect(view->visualRect(view->model()->index(row, 0)));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, menuButton.center());
        QMenu* menu = screen->openMenu();
        ASSERT_NE(menu, nullptr);
        auto* entry = menu->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(entry, nullptr) << action;
        // The menu is closed first, as it would be for a user, because an entry may switch the
        // page to the editor.
        menu->close();
        entry->trigger();
    }

    QListView* columnList() { return find<QListView>("columnList"); }
    QStringList workingLabels()
    {
        QStringList labels;
        // Reads the editor's working copy, which may differ from the stored template until it is
        // saved.
        for (const TemplateColumn& column : screen->editor()->columnModel()->columns()) {
            labels.append(column.label);
        }
        return labels;
    }
    // Clicks a column's box, as the user unticks or ticks it.
    void clickTick(int row)
    {
        QListView* list = columnList();
        const QRect item = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          TemplateColumnDelegate::boxRect(item).center());
    }
    // Replaces the name; the old one is cleared first because insert() adds at the cursor.
    void typeName(const QString& name)
    {
        QLineEdit* field = find<QLineEdit>("templateNameField");
        field->clear();
        field->insert(name);
    }
    void pressSave() { QTest::mouseClick(find<QPushButton>("saveTemplateButton"), Qt::LeftButton); }

    // Empty when no message is showing, so a comparison with the expected text fails cleanly
    // instead of following a null pointer.
    QString snackText() const
    {
        SnackBar* bar = SnackBar::current(stack);
        return bar ? bar->text() : QString();
    }

    // A picture for a look when asked for: ORVANTA_REPORT_SAMPLES=<folder>.
    void keepPicture(const QString& name)
    {
        if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
            window.grab().save(QDir(keep).filePath(name));
        }
    }

    // Optional, so that the fake time starts in SetUp and can be ended before the base tear-down.
    std::optional<FakeClock> clock;
    QWidget window;
    PageStack* stack = nullptr;
    // A guarded pointer: it turns null when the page is deleted after closing, where a plain one
    // would dangle.
    QPointer<ReportTemplateBuilderScreen> screen;
    int finishedCount = 0;
    Columns chosen;
};

}  // namespace

// With nothing stored, the one card is the default. Tapping it closes the page, reports an empty
// result and writes nothing to the store.
TEST_F(ReportTemplateBuilderScreenTest, EmptyStoreShowsOnlyTheDefaultCardWhichClosesWithNoResult)
{
    open();
    EXPECT_EQ(find<QLabel>("screenTitle")->text(), QStringLiteral("Rapor Şablonları"));
    EXPECT_EQ(cardTitles(), QStringList{QStringLiteral("Varsayılan")});
    EXPECT_EQ(subtitle(0), kAll);
    EXPECT_TRUE(find<QPushButton>("newTemplateButton")->isVisible());
    EXPECT_EQ(find<QPushButton>("newTemplateButton")->text(), QStringLiteral("Yeni Şablon"));
    EXPECT_FALSE(find<QPushButton>("saveTemplateButton")->isVisible());

    tapCard(0);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_FALSE(chosen.has_value());
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_TRUE(stored().isEmpty());
}

// Two templates of the same name must stay apart, since the id and not the name tells them from
// each other.
TEST_F(ReportTemplateBuilderScreenTest, NewTemplatesGetTheirTimeAsIdAndTwoOfOneNameAreTwo)
{
    open();
    QTest::mouseClick(find<QPushButton>("newTemplateButton"), Qt::LeftButton);
    ASSERT_TRUE(screen->isEditing());
    EXPECT_EQ(find<QLabel>("screenTitle")->text(), QStringLiteral("Şablon Düzenle"));
    EXPECT_EQ(find<QLineEdit>("templateNameField")->placeholderText(),
              QStringLiteral("ör. Müşteriye Özet"));
    EXPECT_EQ(workingLabels().join(QStringLiteral(", ")), kAll);
    EXPECT_FALSE(find<QPushButton>("newTemplateButton")->isVisible());
    // The blanks around the name are dropped on saving; the check on all[0].name below expects it
    // without them.
    typeName(QStringLiteral("  Müşteriye Özet "));
    // Row 1 is "Saat", the column missing from the first template's subtitle further down.
    clickTick(1);
    keepPicture(QStringLiteral("report_template_editor.png"));
    pressSave();

    ASSERT_FALSE(screen->isEditing());
    // The id holds the time in milliseconds. Moved on by 1500, the second id differs from the
    // first by exactly that number; with the clock standing still, both templates would get the
    // same id.
    clock->advance(1500);
    QTest::mouseClick(find<QPushButton>("newTemplateButton"), Qt::LeftButton);
    // A new template starts from the default columns again, all shown.
    EXPECT_EQ(screen->editor()->reportTemplate().columns, ReportTemplate::defaultKasaColumns());
    EXPECT_TRUE(find<QLineEdit>("templateNameField")->text().isEmpty());
    typeName(QStringLiteral("Müşteriye Özet"));
    pressSave();

    const QList<ReportTemplate> all = ReportTemplateService::readAll();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].id, QStringLiteral("kasa_%1").arg(kNow.toMSecsSinceEpoch()));
    EXPECT_EQ(all[1].id, QStringLiteral("kasa_%1").arg(kNow.toMSecsSinceEpoch() + 1500));
    EXPECT_EQ(all[0].name, QStringLiteral("Müşteriye Özet"));
    EXPECT_EQ(all[0].reportType, QStringLiteral("kasa"));
    // Unticking hides the column but keeps it in the list at its place, so it can be ticked again
    // later.
    EXPECT_FALSE(all[0].columns[1].visible);
    EXPECT_EQ(cardTitles(),
              (QStringList{QStringLiteral("Varsayılan"), QStringLiteral("Müşteriye Özet"),
                           QStringLiteral("Müşteriye Özet")}));
    EXPECT_EQ(subtitle(1), QStringLiteral("Tarih, Tür, Açıklama, Tutar, Bakiye"));
    EXPECT_EQ(subtitle(2), kAll);
    keepPicture(QStringLiteral("report_template_list.png"));
}

// Nothing, blanks alone, and tabs or line ends count as no name. The page stays in the editor and
// says what is missing.
TEST_F(ReportTemplateBuilderScreenTest, BlankNameIsRefusedAndNothingIsStored)
{
    for (const char* name : {"", "   ", "\t \n"}) {
        open();
        QTest::mouseClick(find<QPushButton>("newTemplateButton"), Qt::LeftButton);
        typeName(QString::fromUtf8(name));
        pressSave();
        EXPECT_EQ(snackText(), QStringLiteral("Şablona bir ad ver.")) << name;
        EXPECT_TRUE(screen->isEditing());
        // Asks for the key itself, since even an empty list written to the store would be a
        // change.
        EXPECT_FALSE(PreferenceStore::instance().contains(ReportTemplateService::kKey));
        // Leaves without saving, so the next name starts on a new page with the stack back at one.
        screen->leave();
        EXPECT_EQ(stack->depth(), 1);
    }
}

// Follows one edit to its end: the template is reordered, saved, picked and printed, and the PDF
// must show the new column order.
TEST_F(ReportTemplateBuilderScreenTest, EditedTemplateMovesLastWithBakiyeFirstAndPrintsSo)
{
    ReportTemplateService::save(
        cashTemplate(QStringLiteral("kasa_1"), QStringLiteral("Ayrıntılı")));
    ReportTemplateService::save(cashTemplate(QStringLiteral("kasa_2"), QStringLiteral("Kısa")));
    open();
    ASSERT_EQ(cardTitles().size(), 3);

    // Row 1 is "Ayrıntılı", the first stored template, below the default card.
    pickFromMenu(1, "editTemplateAction");
    ASSERT_TRUE(screen->isEditing());
    EXPECT_EQ(find<QLineEdit>("templateNameField")->text(), QStringLiteral("Ayrıntılı"));
    // A drop of "Bakiye" on the top of the list, as the view makes it.
    TemplateColumnModel* columns = screen->editor()->columnModel();
    // Row 5 is "Bakiye", the last of the six columns, and the target 0 puts it before the first.
    ASSERT_TRUE(columns->moveRow({}, 5, {}, 0));
    EXPECT_EQ(columns->index(0).data(TemplateColumnModel::KeyRole), QStringLiteral("balance"));
    // The list shows nothing of the edit before it is saved.
    EXPECT_EQ(subtitle(1), kAll);
    pressSave();

    const QString bakiyeFirst = QStringLiteral("Bakiye, Tarih, Saat, Tür, Açıklama, Tutar");
    // A saved template goes to the end of the list, behind "Kısa", but keeps its id. It is
    // therefore replaced and not added a second time.
    EXPECT_EQ(cardTitles(), (QStringList{QStringLiteral("Varsayılan"), QStringLiteral("Kısa"),
                                         QStringLiteral("Ayrıntılı")}));
    EXPECT_EQ(subtitle(2), bakiyeFirst);
    EXPECT_EQ(ReportTemplateService::readAll().last().id, QStringLiteral("kasa_1"));

    tapCard(2);
    ASSERT_EQ(finishedCount, 1);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->first().key, QStringLiteral("balance"));
    EXPECT_EQ(stack->depth(), 1);

    // A single income of 1000 from the day before. As the only entry, its balance equals its
    // amount, which is why the printed line starts with ₺1.000,00 and ends with the same figure
    // under a plus sign.
    CashEntry income(1, 1000, true, QStringLiteral("Satış"));
    income.ts = kNow.addDays(-1).toMSecsSinceEpoch();
    const PdfProbe report(
        ReportService::buildCashReport(ReportLetterhead::current(), QStringLiteral("Merkez Kasa"),
                                       {income}, chosen),
        homeDir(), QStringLiteral("kasa_sablon.pdf"));
    QStringList lines;
    for (const QString& line : report.layoutText().split(QLatin1Char('\n'))) {
        // The text layout pads the columns with runs of blanks. simplified() makes each run one
        // blank, so a line can be compared without its exact spacing.
        lines.append(line.simplified());
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("Bakiye Tarih Saat Tür Açıklama Tutar")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("₺1.000,00 14.06.2025 10:30 Gelir Satış +₺1.000,00")))
        << lines.join(QLatin1Char('\n')).toStdString();
}

// A template may hide all its columns. It then differs from the default choice, which hands over
// no columns at all: here the result has a value, a list of six hidden ones.
TEST_F(ReportTemplateBuilderScreenTest, EveryColumnHiddenIsStoredWithAnEmptySubtitleAndHandedOver)
{
    open();
    QTest::mouseClick(find<QPushButton>("newTemplateButton"), Qt::LeftButton);
    typeName(QStringLiteral("Boş"));
    // The columns start out ticked, so one click on each of the six boxes hides them.
    for (int row = 0; row < 6; ++row) {
        clickTick(row);
    }
    pressSave();

    const QList<ReportTemplate> all = ReportTemplateService::listKasa();
    ASSERT_EQ(all.size(), 1);
    for (const TemplateColumn& column : all[0].columns) {
        EXPECT_FALSE(column.visible) << column.key.toStdString();
    }
    EXPECT_EQ(subtitle(1), QString());
    tapCard(1);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->size(), 6);
    EXPECT_TRUE(std::none_of(chosen->begin(), chosen->end(),
                             [](const TemplateColumn& c) { return c.visible; }));
}

TEST_F(ReportTemplateBuilderScreenTest, LeavingTheEditorKeepsTheStoredTemplate)
{
    ReportTemplateService::save(
        cashTemplate(QStringLiteral("kasa_1"), QStringLiteral("Ayrıntılı")));
    // The raw text is kept, so the check at the end also notices a save that writes the same
    // template in another form.
    const QString before = stored();
    // The back arrow and Esc both leave the whole page.
    for (const bool byKey : {false, true}) {
        // The connection counts up over both passes, so the count has to start again for the
        // second page.
        finishedCount = 0;
        open();
        pickFromMenu(1, "editTemplateAction");
        // Name, tick and order are all changed, so a leak of any one of them into the store would
        // show.
        typeName(QStringLiteral("Değişti"));
        clickTick(0);
        screen->editor()->columnModel()->moveRow({}, 5, {}, 0);
        if (byKey) {
            // The key is pressed in the name field, where the focus is while typing, and must
            // still reach the page.
            QTest::keyClick(find<QLineEdit>("templateNameField"), Qt::Key_Escape);
        } else {
            QTest::mouseClick(find<QToolButton>("backButton"), Qt::LeftButton);
        }
        EXPECT_EQ(finishedCount, 1) << byKey;
        EXPECT_FALSE(chosen.has_value());
        EXPECT_EQ(stack->depth(), 1);
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(ReportTemplateBuilderScreenTest, DeletingTheLastTemplateLeavesOnlyTheDefault)
{
    ReportTemplateService::save(
        cashTemplate(QStringLiteral("kasa_1"), QStringLiteral("Ayrıntılı")));
    // A template of another report type shares the same store. It gets no card on this page, so
    // row 1 is still "Ayrıntılı".
    ReportTemplateService::save(
        {QStringLiteral("cari_1"), QStringLiteral("Cari"), QStringLiteral("cari"), {}});
    open();
    pickFromMenu(1, "deleteTemplateAction");
    EXPECT_EQ(cardTitles(), QStringList{QStringLiteral("Varsayılan")});
    EXPECT_FALSE(screen->isEditing());
    // Deleting leaves the page open, unlike tapping a card.
    EXPECT_EQ(stack->depth(), 2);
    // Templates of other reports stay.
    ASSERT_EQ(ReportTemplateService::readAll().size(), 1);
    EXPECT_EQ(ReportTemplateService::readAll()[0].id, QStringLiteral("cari_1"));
}

TEST_F(ReportTemplateBuilderScreenTest, UnreadableStoreShowsWhyAndIsNeverOverwritten)
{
    // Four kinds of damage: an object where a list belongs, a template without columns, a column
    // whose key is a number, and text that is not JSON.
    const char* damaged[] = {
        "{\"id\":\"kasa_1\"}",
        "[{\"id\":\"kasa_1\",\"name\":\"A\",\"reportType\":\"kasa\"}]",
        "[{\"id\":\"kasa_1\",\"name\":\"A\",\"reportType\":\"kasa\",\"columns\":[{\"key\":1}]}]",
        "sablon",
    };
    for (const char* text : damaged) {
        preferences().setString(ReportTemplateService::kKey, QString::fromUtf8(text));
        QString expected;
        // The expected sentence is taken from the service's own failure on the same text, so the
        // page has to pass on the actual reason.
        try {
            ReportTemplateService::listKasa();
        } catch (...) {
            expected = friendlyError(std::current_exception());
        }
        // If the service accepted the text there would be no sentence, and the comparison below
        // would prove nothing.
        ASSERT_FALSE(expected.isEmpty()) << text;
        open();
        EXPECT_TRUE(find<QLabel>("templateLoadError")->isVisible()) << text;
        EXPECT_EQ(find<QLabel>("templateLoadError")->text(), expected);
        // With neither the button nor the cards on show, the page offers no step that would write
        // over the text.
        EXPECT_FALSE(find<QPushButton>("newTemplateButton")->isVisible());
        EXPECT_FALSE(screen->cardView()->isVisible());
        EXPECT_EQ(stored(), QString::fromUtf8(text));
        keepPicture(QStringLiteral("report_template_unreadable.png"));
        screen->leave();
    }
}

// The store is readable when the page opens and damaged afterwards, so the failure comes at the
// moment of writing and not at loading.
TEST_F(ReportTemplateBuilderScreenTest, FailedSaveOrDeleteSaysSoAndKeepsTheStoredText)
{
    ReportTemplateService::save(
        cashTemplate(QStringLiteral("kasa_1"), QStringLiteral("Ayrıntılı")));
    open();
    const QString damaged = QStringLiteral("[{\"id\":\"kasa_1\"}]");
    // Another copy of the program damages the text while the page is open.
    preferences().setString(ReportTemplateService::kKey, damaged);

    // The card is still there because the page shows what it read before the damage.
    pickFromMenu(1, "deleteTemplateAction");
    EXPECT_TRUE(snackText().startsWith(QStringLiteral("Şablon silinemedi: ")))
        << snackText().toStdString();
    EXPECT_EQ(stored(), damaged);

    // Works on row 1 again, so the failed deletion must have left the card in place.
    pickFromMenu(1, "editTemplateAction");
    typeName(QStringLiteral("Yeni ad"));
    pressSave();
    EXPECT_TRUE(snackText().startsWith(QStringLiteral("Şablon kaydedilemedi: ")))
        << snackText().toStdString();
    EXPECT_EQ(stored(), damaged);
    // The user stays in the editor with the typed name and a usable button, and can try once more.
    EXPECT_TRUE(screen->isEditing());
    EXPECT_EQ(find<QLineEdit>("templateNameField")->text(), QStringLiteral("Yeni ad"));
    EXPECT_TRUE(find<QPushButton>("saveTemplateButton")->isEnabled());
}

TEST_F(ReportTemplateBuilderScreenTest, KeysMoveAndTickTheCurrentColumn)
{
    open();
    QTest::mouseClick(find<QPushButton>("newTemplateButton"), Qt::LeftButton);
    QListView* list = columnList();
    list->setFocus();
    // Starts on "Bakiye", the last row.
    list->setCurrentIndex(list->model()->index(5, 0));
    // Five steps bring the row to the top. The sixth has nowhere to go and must leave the order as
    // it is.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
    }
    // One step down from the top puts "Bakiye" second, behind "Tarih".
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(workingLabels(), (QStringList{QStringLiteral("Tarih"), QStringLiteral("Bakiye"),
                                            QStringLiteral("Saat"), QStringLiteral("Tür"),
                                            QStringLiteral("Açıklama"), QStringLiteral("Tutar")}));
    // The current row has to travel with the column, otherwise the next key would act on a
    // different one.
    EXPECT_EQ(list->currentIndex().row(), 1);
    // Space toggles the current column, now "Bakiye" in row 1.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(screen->editor()->reportTemplate().columns[1].visible);
    // The handle only drags: a click on it leaves the tick as it is.
    const QRect first = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      TemplateColumnDelegate::handleRect(first).center());
    EXPECT_TRUE(screen->editor()->reportTemplate().columns[0].visible);
}

// Runs the model's moveRow() over valid and refused moves and compares both its answer and the
// resulting order.
TEST(TemplateColumnModelTest, DropsMoveOneColumnAndRefuseWhatWouldNotMove)
{
    // "before" follows Qt's rule for moves: it is the row the item goes in front of, counted
    // before the move. Moving 1 before 4 puts "time" in front of "amount", where it ends up in row
    // 3. A value of 6, the row count, means the end.
    struct Case {
        int from;
        int before;
        bool moved;
        const char* keys;
    };
    const Case cases[] = {
        {5, 0, true, "balance date time type note amount"},
        {0, 6, true, "time type note amount balance date"},
        {1, 4, true, "date type note time amount balance"},
        {4, 1, true, "date amount time type note balance"},
        // Onto its own place, and from or to outside the list.
        {2, 2, false, "date time type note amount balance"},
        {2, 3, false, "date time type note amount balance"},
        {6, 0, false, "date time type note amount balance"},
        {0, 7, false, "date time type note amount balance"},
        {-1, 0, false, "date time type note amount balance"},
    };
    for (const Case& c : cases) {
        const QList<TemplateColumn> original = ReportTemplate::defaultKasaColumns();
        // A new model for each case, so the order left by one move does not carry over into the
        // next.
        TemplateColumnModel model;
        model.setColumns(original);
        EXPECT_EQ(model.moveRow({}, c.from, {}, c.before), c.moved) << c.from << " " << c.before;
        // Read back after refused moves too, as a refusal must leave the order unchanged.
        QStringList keys;
        for (int row = 0; row < model.rowCount(); ++row) {
            keys.append(model.index(row).data(TemplateColumnModel::KeyRole).toString());
        }
        EXPECT_EQ(keys.join(QLatin1Char(' ')), QString::fromLatin1(c.keys)) << c.from;
        // The editor works on its own copy.
        EXPECT_EQ(original, ReportTemplate::defaultKasaColumns());
    }
}
