/*
 * Tests the page that lists the document types and the editor it opens, through real clicks and
 * keystrokes. SetUp puts the store back to its built-in types and pushes a new page; a test then
 * opens the editor from a card or the add button, saves or leaves, and compares the store and the
 * page's rows with what it expects. The store is reached through static calls and so is shared by
 * the tests, which is why the reset comes first. Names are turned into rows by their place in the
 * store, so the page has to list the types in the store's order.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "engine/category_store.h"
#include "screens/documents/category_editor.h"
#include "screens/documents/category_management_screen.h"
#include "screens/settings/settings_page_fixture.h"
#include "widgets/card_list_model.h"
#include "widgets/confirm_dialog.h"
#include "widgets/floating_action_button.h"
#include "widgets/settings_row.h"
#include "widgets/unsaved_changes_guard.h"

namespace {

class CategoryManagementTest : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        // A type changed by an earlier test in this process would still be in the store, so it is
        // reset before the page is built.
        CategoryStore::resetToBuiltIns();
        window.resize(1280, 720);
        stack->resize(1280, 720);
        screen = new CategoryManagementScreen;
        push(screen);
    }
    // Reads the store and not the page, so comparing two results shows whether a type was added,
    // removed or moved.
    QStringList names() const
    {
        QStringList shown;
        for (const DocCategory& category : CategoryStore::categories()) {
            shown.append(category.name);
        }
        return shown;
    }
    // Gives -1 for a name the store doesn't hold, and callers use the result as a row unchecked,
    // so the name has to exist.
    int rowOf(const QString& name) const { return int(names().indexOf(name)); }
    // Opens the editor of the card in `row` by tapping it.
    CategoryEditor* tapCard(int row)
    {
        // The click lands 60 pixels left of the card's middle: with the middle at x 200 it hits x
        // 140. If no editor opens the result is null, which callers assert before using it.
        const QRect card = screen->list()->visualRect(screen->model()->index(row));
        QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {},
                          card.center() - QPoint(60, 0));
        return screen->editor();
    }
    CategoryEditor* addNew()
    {
        QTest::mouseClick(screen->addButton(), Qt::LeftButton);
        return screen->editor();
    }
    // Selecting the old text first lets the first key replace it; without that the new text would
    // be added to the old. The keys reach the field as a user's typing would, unlike setText,
    // which doesn't emit textEdited.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    CategoryManagementScreen* screen = nullptr;
};

TEST_F(CategoryManagementTest, CardsShowValidityTrackingAndKeywordsInCatalogueOrder)
{
    // This is a copy, so the changes below reach the store with addOrUpdate and not before.
    DocCategory training = CategoryStore::categories().at(rowOf(QStringLiteral("İSG Eğitimi")));
    training.validityMonths = 24;
    training.tracked = true;
    training.keywords = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    CategoryStore::addOrUpdate(training);
    // The store was changed without the page taking part, so the page is told to read it again
    // before its rows are compared.
    screen->refresh();
    keepPicture("category_management.png");

    EXPECT_EQ(CategoryManagementScreen::subtitleOf(training),
              QStringLiteral("24 ay geçerli  ·  takip ediliyor  ·  3 anahtar kelime"));
    ASSERT_EQ(screen->model()->rowCount(), CategoryStore::categories().size());
    const QModelIndex tracked = screen->model()->index(rowOf(QStringLiteral("İSG Eğitimi")));
    EXPECT_EQ(tracked.data(Qt::DisplayRole).toString(), QStringLiteral("İSG Eğitimi"));
    // The icon tells tracked types from untracked ones: the invoice further down is not tracked
    // and has the label icon.
    EXPECT_EQ(tracked.data(CardListModel::IconRole).toString(),
              QStringLiteral("notifications_active"));
    const QModelIndex invoice = screen->model()->index(rowOf(QStringLiteral("Fatura")));
    // A type without a validity reads "süresiz", and the tracking part is left out when the type
    // isn't tracked, so two parts remain of the three above.
    EXPECT_EQ(invoice.data(CardListModel::SubtitleRole).toString(),
              QStringLiteral("süresiz  ·  2 anahtar kelime"));
    EXPECT_EQ(invoice.data(CardListModel::IconRole).toString(), QStringLiteral("label_outline"));
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("categoryExplanation"))
                    ->text()
                    .startsWith(QStringLiteral("Sistem belgeleri bu türlere göre tanır.")));
}

TEST_F(CategoryManagementTest, ValidityChoicesAreLabelledInMonthsAndWholeYears)
{
    struct Case {
        std::optional<int> months;
        const char* label;
    };
    // The years are whole years rounded down: 18 months hold one full year, so the label says "1
    // yıl". The label also works for 18 although the editor's list doesn't offer it.
    const Case cases[] = {{std::nullopt, "Süresiz"}, {12, "12 ay (1 yıl)"}, {24, "24 ay (2 yıl)"},
                          {36, "36 ay (3 yıl)"},     {60, "60 ay (5 yıl)"}, {18, "18 ay (1 yıl)"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CategoryEditor::validityLabel(c.months), QString::fromUtf8(c.label));
    }
    CategoryEditor* editor = addNew();
    ASSERT_NE(editor, nullptr);
    QStringList offered;
    for (int i = 0; i < editor->validityField()->count(); ++i) {
        offered.append(editor->validityField()->itemText(i));
    }
    // The order counts too, since other tests choose by position: index 2 is 24 months and index 4
    // is 60.
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("Süresiz"), QStringLiteral("12 ay (1 yıl)"),
                           QStringLiteral("24 ay (2 yıl)"), QStringLiteral("36 ay (3 yıl)"),
                           QStringLiteral("60 ay (5 yıl)")}));
}

TEST_F(CategoryManagementTest, ANewTypeOfAnExistingNameReplacesItInPlaceWithItsTrimmedKeywords)
{
    const QStringList before = names();
    CategoryEditor* editor = addNew();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("categoryEditorTitle"))->text(),
              QStringLiteral("Yeni Belge Türü"));
    // The spaces around the name have to be dropped for it to match the existing "Fatura". The
    // keywords split at the commas into " a", " ", "b" and " "; trimming leaves a and b, and the
    // two blank parts disappear.
    QTest::keyClicks(editor->nameField(), QStringLiteral("  Fatura "));
    QTest::keyClicks(editor->keywordsField(), QStringLiteral(" a, ,b, "));
    // The picture is saved when the variable names a folder; otherwise this step is skipped and
    // the test goes on unchanged.
    if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
        editor->grab().save(QDir(keep).filePath(QStringLiteral("category_editor.png")));
    }
    editor->validityField()->setCurrentIndex(2);
    QTest::mouseClick(editor->trackedRow()->switchBox(), Qt::LeftButton);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

    // The editor may close on a later turn of the event loop, so the test waits for it to go
    // before looking at the store.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->editor() == nullptr; }));
    // The same names in the same order mean that the type was replaced where it stood, not added
    // at the end.
    EXPECT_EQ(names(), before);
    const DocCategory& stored =
        CategoryStore::categories().at(before.indexOf(QStringLiteral("Fatura")));
    EXPECT_EQ(stored.keywords, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(stored.validityMonths, 24);
    EXPECT_TRUE(stored.tracked);
    // No refresh is called here, so the page itself must have read the store again after the save.
    EXPECT_EQ(screen->model()
                  ->index(rowOf(QStringLiteral("Fatura")))
                  .data(CardListModel::SubtitleRole)
                  .toString(),
              QStringLiteral("24 ay geçerli  ·  takip ediliyor  ·  2 anahtar kelime"));
}

TEST_F(CategoryManagementTest, RenamingOntoAnotherTypeIsRefusedUnderTheNameField)
{
    // The list is copied, so comparing it with the store afterwards reveals a change made by
    // either of the two refused saves.
    const QList<DocCategory> before = CategoryStore::categories();
    CategoryEditor* editor = tapCard(rowOf(QStringLiteral("Sözleşme")));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("categoryEditorTitle"))->text(),
              QStringLiteral("Türü Düzenle"));
    EXPECT_EQ(editor->keywordsField()->text(), QStringLiteral("sözleşme, sozlesme, kontrat"));
    typeInto(editor->nameField(), QStringLiteral("Fatura"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

    // A refused save leaves the same editor open with its button enabled, so the name can be
    // corrected and saved again.
    EXPECT_EQ(screen->editor(), editor);
    EXPECT_TRUE(editor->nameError()->isVisible());
    EXPECT_EQ(editor->nameError()->text(), QStringLiteral("Bu adda bir belge türü zaten var."));
    if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
        editor->grab().save(QDir(keep).filePath(QStringLiteral("category_editor_refused.png")));
    }
    EXPECT_EQ(editor->saveButton()->text(), QStringLiteral("Kaydet"));
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    EXPECT_EQ(CategoryStore::categories(), before);

    // An empty name saves nothing and says nothing.
    typeInto(editor->nameField(), QStringLiteral("   "));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    EXPECT_EQ(screen->editor(), editor);
    EXPECT_EQ(CategoryStore::categories(), before);
}

TEST_F(CategoryManagementTest, OnlyTypedTextMakesLeavingAsk)
{
    const QList<DocCategory> before = CategoryStore::categories();
    // The validity or the switch changed, then Esc: the sheet closes without a question.
    for (const bool viaSwitch : {false, true}) {
        // The previous pass closed its editor, so this one opens a new one and starts from the
        // stored values.
        CategoryEditor* editor = tapCard(rowOf(QStringLiteral("Fatura")));
        ASSERT_NE(editor, nullptr);
        if (viaSwitch) {
            QTest::mouseClick(editor->trackedRow()->switchBox(), Qt::LeftButton);
        } else {
            // Index 4 is 60 months. The built-in invoice has no validity, so this is a real change
            // and not the value it already had.
            editor->validityField()->setCurrentIndex(4);
        }
        // Neither the switch nor the validity makes the editor dirty, so Escape drops the change
        // and the store stays as it was.
        EXPECT_FALSE(editor->isDirty());
        QTest::keyClick(editor, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->editor() == nullptr; })) << viaSwitch;
        EXPECT_EQ(CategoryStore::categories(), before);
    }

    // A typed keyword asks; staying keeps the sheet, losing the changes closes it unsaved.
    CategoryEditor* editor = tapCard(rowOf(QStringLiteral("Fatura")));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor->keywordsField(), QStringLiteral(", irsaliye"));
    EXPECT_TRUE(editor->isDirty());
    QTest::keyClick(editor, Qt::Key_Escape);
    ConfirmDialog* question = editor->guard()->openDialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->yesButton()->text(), QStringLiteral("Değişiklikleri kaybet"));
    QTest::mouseClick(question->noButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->editor(), editor);
    QTest::keyClick(editor, Qt::Key_Escape);
    // The first question has been answered, so the pointer is fetched again for the one that the
    // second Escape brings up.
    question = editor->guard()->openDialog();
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(question->yesButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->editor() == nullptr; }));
    EXPECT_EQ(CategoryStore::categories(), before);
}

TEST_F(CategoryManagementTest, DeleteFromTheMenuRemovesTheTypeAtOnce)
{
    const int row = rowOf(QStringLiteral("Sözleşme"));
    choose(screen->list(), "categoryMenu", row, "deleteCategoryAction");
    EXPECT_FALSE(names().contains(QStringLiteral("Sözleşme")));
    EXPECT_EQ(screen->model()->rowCount(), CategoryStore::categories().size());
    // The type is gone as soon as the menu choice returns, with no wait and no editor in between.
    EXPECT_EQ(screen->editor(), nullptr);

    // The closed menu goes at the next turn of the loop; the next one is a new menu.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The row is looked up again because the types behind a deleted one move up by one.
    choose(screen->list(), "categoryMenu", rowOf(QStringLiteral("Fatura")), "editCategoryAction");
    ASSERT_NE(screen->editor(), nullptr);
    EXPECT_EQ(screen->editor()->nameField()->text(), QStringLiteral("Fatura"));
}

}  // namespace
