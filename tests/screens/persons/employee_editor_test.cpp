/*
 * Drives the person editor inside the screen stack: fields are filled and buttons pressed by
 * object name, and the outcome is read from the database, the app state, the labels and the stack.
 * openEditor first opens the directory if it is not there yet, and save presses the button and
 * waits until the editor is idle or gone. A successful save takes the editor off the stack, so a
 * test must not use its editor pointer afterwards, while a rejected one leaves it there with its
 * messages. The cases run from storing and field errors to drafts, duplicate warnings and a photo
 * that cannot be kept.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "screens/persons/employee_editor.h"
#include "screens/persons/persons_fixture.h"
#include "screens/shell/screen_shot.h"
#include "services/draft_service.h"
#include "services/storage_layout.h"
#include "support/file_fixture.h"
#include "support/modal_driver.h"
#include "utils/app_paths.h"
#include "widgets/confirm_dialog.h"
#include "widgets/unsaved_changes_guard.h"

namespace {

class EmployeeEditorTest : public PersonsFixture {
protected:
    // Without a person the editor starts a new one. The check is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value; callers get null if something else is on
    // top.
    EmployeeEditor* openEditor(const std::optional<Employee>& person = std::nullopt)
    {
        if (!screen) {
            open();
        }
        screen->openEditor(person);
        auto* editor = qobject_cast<EmployeeEditor*>(stack->top());
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    static QLineEdit* field(EmployeeEditor* editor, const char* name)
    {
        return findIn<QLineEdit>(editor, name);
    }
    // Clears first, because the field may already hold text: the field cases type a valid name and
    // then replace it with blanks.
    static void type(EmployeeEditor* editor, const char* name, const QString& text)
    {
        field(editor, name)->clear();
        typeText(field(editor, name), text);
    }
    static void click(EmployeeEditor* editor, const char* name)
    {
        QTest::mouseClick(findIn<QAbstractButton>(editor, name), Qt::LeftButton);
    }
    // Presses "Kaydet" and waits for the save to end.
    static void save(EmployeeEditor* editor)
    {
        // The editor may be deleted while the wait runs. The QPointer turns null then, and it is
        // tested before isSaving is called, so no dead object is touched.
        const QPointer<EmployeeEditor> alive(editor);
        click(editor, "saveButton");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alive || !alive->isSaving(); }));
    }
    // Reads the database and not the state's list, so a hit proves that the person was really
    // written. The name must match exactly, which also shows that outer blanks were trimmed.
    std::optional<Employee> stored(const QString& name)
    {
        for (const Employee& person : db().persons().getEmployees()) {
            if (person.fullName == name) {
                return person;
            }
        }
        return std::nullopt;
    }
};

TEST_F(EmployeeEditorTest, ANewWorkerIsStoredWithTrimmedAliasesAndTheWageRead)
{
    EmployeeEditor* editor = openEditor();
    saveScreenShot(&window, QStringLiteral("person_editor_new"));
    type(editor, "nameField", QStringLiteral("  Şükrü Çelik "));
    type(editor, "aliasesField", QStringLiteral(" Şük , ,x "));
    type(editor, "wageField", QStringLiteral("1.250"));
    type(editor, "phoneField", QStringLiteral("0532 111 22 33"));
    save(editor);
    const auto person = stored(QStringLiteral("Şükrü Çelik"));
    ASSERT_TRUE(person);
    // " Şük , ,x " is cut at the commas into three parts; each is trimmed and the empty middle one
    // is dropped, which leaves two aliases.
    EXPECT_EQ(person->aliases, (QStringList{QStringLiteral("Şük"), QStringLiteral("x")}));
    // The point in "1.250" groups thousands and is no decimal sign; read the other way, the wage
    // would be 1.25.
    EXPECT_EQ(person->dailyWage, 1250);
    EXPECT_EQ(person->phone, QStringLiteral("0532 111 22 33"));
    // No role button was pressed, so this is the role a new person starts with.
    EXPECT_EQ(person->role, QStringLiteral("calisan"));
    EXPECT_EQ(state->employees().size(), 1);
    // The save closed the editor and left the directory on top. The draft must be gone as well, or
    // the next new person would open with this one's data.
    EXPECT_EQ(stack->top(), screen.data());
    EXPECT_FALSE(DraftService::load(EmployeeEditor::kDraftKey));
}

// field and error are object names: the input that gets the text and the label that must show the
// message.
struct FieldCase {
    const char* field;
    const char* text;
    const char* error;
    const char* message;
};

class EmployeeEditorFieldTest : public EmployeeEditorTest,
                                public ::testing::WithParamInterface<FieldCase> {};

TEST_P(EmployeeEditorFieldTest, AWrongFieldShowsItsMessageAndStoresNothing)
{
    EmployeeEditor* editor = openEditor();
    // A valid name goes in first, so that the field under test is the only wrong one. When that
    // field is the name itself, the second call replaces it.
    type(editor, "nameField", QStringLiteral("Ali Veli"));
    type(editor, GetParam().field, QString::fromUtf8(GetParam().text));
    save(editor);
    auto* error = findIn<QLabel>(editor, GetParam().error);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QString::fromUtf8(GetParam().message));
    EXPECT_TRUE(db().persons().getEmployees().isEmpty());
}

// "DE12" is too short as well, yet the country prefix is what gets reported, so the prefix is
// judged before the length. "TR12" passes the prefix and is then counted: 4 characters instead of
// 26. A name made of blanks counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Messages, EmployeeEditorFieldTest,
    ::testing::Values(
        FieldCase{"nameField", "   ", "nameError", "Bu alan gerekli"},
        FieldCase{"phoneField", "0532 111", "phoneError",
                  "Telefon numarası 10 haneli olmalı (ör. 5xx xxx xx xx)"},
        FieldCase{"emailField", "ali@firma", "emailError", "Geçerli bir e-posta adresi gir"},
        FieldCase{"ibanField", "DE12", "ibanError", "IBAN \"TR\" ile başlamalı"},
        FieldCase{"ibanField", "TR12", "ibanError", "IBAN 26 karakter olmalı (girilen: 4)"},
        FieldCase{"wageField", "12a", "wageError", "Geçerli bir tutar girin"}));

TEST_F(EmployeeEditorTest, ASupplierTurnedCustomerLosesTheSubcontractorFlag)
{
    Employee supplier(QStringLiteral("Beton AŞ"), QStringLiteral("tedarikci"));
    supplier.isSubcontractor = true;
    supplier.dailyWage = 500;
    supplier = db().persons().insertEmployee(supplier);
    // The directory is opened after the insert, so its first read already finds the supplier.
    open();
    EmployeeEditor* editor = openEditor(supplier);
    EXPECT_TRUE(findIn<QCheckBox>(editor, "subcontractorBox")->isChecked());
    click(editor, "role_musteri");
    // Pressing a role button alone counts as an unsaved change; no text was typed.
    EXPECT_TRUE(editor->guard()->isDirty());
    save(editor);
    const auto person = stored(QStringLiteral("Beton AŞ"));
    ASSERT_TRUE(person);
    EXPECT_EQ(person->role, QStringLiteral("musteri"));
    // The flag was set on the supplier and must not survive the change to customer. The wage of
    // 500 does survive, so changing the role does not wipe the other values.
    EXPECT_FALSE(person->isSubcontractor);
    EXPECT_EQ(person->dailyWage, 500);
}

TEST_F(EmployeeEditorTest, AnAbandonedNewPersonComesBackFromItsDraft)
{
    EmployeeEditor* editor = openEditor();
    type(editor, "nameField", QStringLiteral("Yarım Kişi"));
    click(editor, "role_tedarikci");
    // Moves the fixture's timers forward, so that a draft waiting for its delay is written before
    // the editor is popped.
    timers->advance(600);
    stack->pop();

    editor = openEditor();
    // Both the typed name and the chosen role come back, so the draft holds more than the text
    // fields.
    EXPECT_EQ(field(editor, "nameField")->text(), QStringLiteral("Yarım Kişi"));
    EXPECT_TRUE(findIn<QPushButton>(editor, "role_tedarikci")->isChecked());
    auto* banner = findIn<QLabel>(editor, "draftBannerText");
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->text(), QStringLiteral("Yarım kalan taslaktan geri yüklendi"));
    saveScreenShot(&window, QStringLiteral("person_editor_draft"));

    // Clearing must reset the form to its starting role and drop the stored draft too; the editor
    // opened afterwards proves the second part by showing no banner.
    click(editor, "draftClearButton");
    EXPECT_TRUE(field(editor, "nameField")->text().isEmpty());
    EXPECT_TRUE(findIn<QPushButton>(editor, "role_calisan")->isChecked());
    stack->pop();
    editor = openEditor();
    EXPECT_FALSE(findIn<QLabel>(editor, "draftBannerText")->isVisible());
}

TEST_F(EmployeeEditorTest, TheDuplicateWarningFollowsTheMatchedPerson)
{
    addPerson(QStringLiteral("Mehmet Yılmaz"), QStringLiteral("calisan"));
    EmployeeEditor* editor = openEditor();
    type(editor, "nameField", QStringLiteral("Mehmet Yılmaz"));
    auto* warning = findIn<QLabel>(editor, "duplicateWarning");
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text(), QStringLiteral("\"Mehmet Yılmaz\" ile benzer — bu kayıt daha önce "
                                              "eklenmiş olabilir."));
    // The backspace turns the name into "Mehmet Yılma", which still matches the same person. The
    // count must stand still, because the warning is redrawn when the matched person changes and
    // not at each key.
    const int redraws = editor->duplicateRedraws();
    QTest::keyClick(field(editor, "nameField"), Qt::Key_Backspace);
    EXPECT_EQ(editor->duplicateRedraws(), redraws);
    type(editor, "nameField", QStringLiteral("Me"));
    EXPECT_FALSE(warning->isVisible());

    // The person being edited never warns about itself.
    stack->pop();
    // The only stored person is opened here, so the name in the field equals a stored one exactly
    // and would warn if the person's own record were compared.
    editor = openEditor(state->employees().first());
    EXPECT_FALSE(findIn<QLabel>(editor, "duplicateWarning")->isVisible());
}

TEST_F(EmployeeEditorTest, TwoQuickSavesStoreOnePerson)
{
    EmployeeEditor* editor = openEditor();
    type(editor, "nameField", QStringLiteral("Tek Kişi"));
    // Both saves are called before either is waited for, as with a double press. The tasks can
    // only be moved, not copied, hence the std::move below.
    auto first = editor->save();
    auto second = editor->save();
    QCoro::waitFor(std::move(first));
    QCoro::waitFor(std::move(second));
    EXPECT_EQ(db().persons().getEmployees().size(), 1);
}

TEST_F(EmployeeEditorTest, AStoredWageIsShownByTheSharedWriter)
{
    // A wage of zero gives an empty field rather than "0". Whole amounts carry no decimals, the
    // comma separates decimals and the point groups thousands, the same form that the new-worker
    // test types in.
    EXPECT_EQ(EmployeeEditor::wageText(0), QString());
    EXPECT_EQ(EmployeeEditor::wageText(850), QStringLiteral("850"));
    EXPECT_EQ(EmployeeEditor::wageText(850.5), QStringLiteral("850,5"));
    EXPECT_EQ(EmployeeEditor::wageText(1500), QStringLiteral("1.500"));
}

// A picked photo that cannot be stored says why, and the editor keeps the picture it had.
TEST_F(EmployeeEditorTest, APhotoThatCannotBeStoredSaysWhyAndChangesNothing)
{
    EmployeeEditor* editor = openEditor();
    // A file stands where the photos' folder would be made.
    const QString folder =
        QDir(AppPaths::programDir()).absoluteFilePath(StorageLayout::kPersonPhotos);
    // A plain file in the way makes creating the folder fail without touching permissions, which
    // an administrator account could pass.
    FileFixture::write(folder, QByteArray("x"));
    QTemporaryDir dir;
    // The picture is a valid one, so that the failure can come only from storing it and not from
    // reading it.
    QImage face(8, 8, QImage::Format_RGB32);
    face.fill(Qt::red);
    ASSERT_TRUE(face.save(dir.filePath(QStringLiteral("yuz.png"))));
    // The driver is set up before the dialog opens, because a modal dialog runs its own event loop
    // and the test body stands still until it closes.
    ModalDriver driver([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        files->setDirectory(dir.path());
        files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("yuz.png"));
        // accept is protected in QFileDialog but public in QDialog. The call through the base
        // class is virtual and still runs the file dialog's own version.
        static_cast<QDialog*>(files)->accept();
    });
    click(editor, "photoButton");
    auto* menu = editor->findChild<QMenu*>(QStringLiteral("photoMenu"));
    ASSERT_NE(menu, nullptr);
    QAction* gallery = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Galeriden seç")) {
            gallery = action;
        }
    }
    ASSERT_NE(gallery, nullptr);
    // The popup is closed first so that it does not hold the input when the file dialog appears;
    // the action is then triggered directly.
    menu->close();
    gallery->trigger();
    // Shows that the file dialog really came up. Without it, the checks inside the driver might
    // not have run at all.
    EXPECT_FALSE(driver.seen().isEmpty());
    EXPECT_EQ(snack(), QStringLiteral("Klasör oluşturulamadı: ") + folder);
    EXPECT_FALSE(editor->guard()->isDirty());
    // Frees the path again, so that the photo folder can be made later under the same program
    // directory.
    QFile::remove(folder);
}

}  // namespace
