/*
 * Drives the page that lists the accounts of the server: making, editing, switching off and
 * deleting them, and what is said when the database refuses. Persons and accounts are put into the
 * database directly, mostly before open(), since the page reads its list when it is shown. Dialogs
 * are answered by drivers created before the click that raises them, and results are read both
 * from the database and from the list's subtitles. Failures are brought about behind the page's
 * back, by triggers, deleted rows or a renamed table.
 */
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/database_helper.h"
#include "models/employee.h"
#include "models/user_role.h"
#include "modules/department.h"
#include "screens/settings/server_users_screen.h"
#include "screens/settings/settings_page_fixture.h"
#include "support/modal_driver.h"
#include "support/reshown_dialog.h"
#include "utils/friendly_error.h"
#include "widgets/card_list_model.h"

namespace {

class ServerUsersScreenTest : public SettingsPageFixture {
protected:
    void open()
    {
        screen = new ServerUsersScreen;
        push(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    }

    // Gives back the id of the stored person. The default role is that of a worker; another role,
    // such as "tedarikci", makes a person whom the account dialog does not offer.
    qint64 addPerson(const QString& name, const QString& role = QStringLiteral("calisan"))
    {
        return DatabaseHelper::instance().persons().insertEmployee(Employee(name, role)).id.value();
    }

    // The username goes into the PIN's hash, so a PIN can be verified only together with the name
    // it was hashed for. The PIN is "1234" for every account made here.
    AppUser addUser(const QString& username, const QString& role,
                    std::optional<qint64> person = std::nullopt,
                    std::optional<QString> department = std::nullopt)
    {
        return DatabaseHelper::instance().activity().insertUser(
            AppUser(username, AppUser::hashPinSecure(username, QStringLiteral("1234")), role,
                    person, department));
    }

    CardListView* list() { return findIn<CardListView>(screen, "userList"); }
    // Reads the text from the model's role, so the row need not be scrolled into view or painted.
    QString subtitle(int row)
    {
        return list()->model()->index(row, 0).data(CardListModel::SubtitleRole).toString();
    }
    AppUser stored(const QString& username)
    {
        // value() throws when no such account exists, so a missing account fails the test here
        // instead of yielding an empty one.
        return DatabaseHelper::instance().activity().findUserByUsername(username).value();
    }

    QPointer<ServerUsersScreen> screen;
};

TEST_F(ServerUsersScreenTest, AnOwnerAccountIsMadeWithoutTheDepartmentChosenBefore)
{
    const qint64 worker = addPerson(QStringLiteral("Ayşe Kaya"));
    // A person of another role, present to show that the list offers workers only.
    addPerson(QStringLiteral("Mehmet Usta"), QStringLiteral("tedarikci"));
    open();
    EXPECT_TRUE(findIn<QLabel>(screen, "usersEmpty")->isVisible());
    QStringList offered;
    ModalDriver driver([&](QWidget* dialog) {
        // The spaces around the name are meant: the account is looked up as "veli" below, so they
        // must be gone before it is stored.
        dialog->findChild<QLineEdit*>(QStringLiteral("newUsername"))
            ->setText(QStringLiteral(" veli "));
        dialog->findChild<QLineEdit*>(QStringLiteral("newPin"))->setText(QStringLiteral("123"));
        dialog->findChild<QPushButton*>(QStringLiteral("createButton"))->click();
        // Too short a PIN keeps the dialog open.
        EXPECT_EQ(SnackBar::current(dialog)->text(),
                  QStringLiteral("Kullanıcı adı gir ve en az 4 haneli PIN seç."));
        dialog->findChild<QLineEdit*>(QStringLiteral("newPin"))->setText(QStringLiteral("12345"));
        auto* departments = dialog->findChild<QComboBox*>(QStringLiteral("departmentList"));
        // A department is picked while the role still has one; switching to the owner role later
        // hides this list but does not have to empty it.
        departments->setCurrentIndex(departments->findData(Department::ik));
        auto* persons = dialog->findChild<QComboBox*>(QStringLiteral("personList"));
        // The entries are copied out for checking after the dialog has closed: "—" for no person,
        // then the workers.
        for (int i = 0; i < persons->count(); ++i) {
            offered.append(persons->itemText(i));
        }
        // Entry 0 is "—", so 1 is the first person, Ayşe Kaya.
        persons->setCurrentIndex(1);
        dialog->findChild<QRadioButton*>(QStringLiteral("role_patron"))->click();
        EXPECT_FALSE(departments->isVisible());
        dialog->findChild<QPushButton*>(QStringLiteral("createButton"))->click();
    });
    // Returns after the driver above has gone through the whole dialog, so its results can be
    // checked right away.
    findIn<QPushButton>(screen, "addUserButton")->click();

    EXPECT_EQ(offered, (QStringList{QStringLiteral("—"), QStringLiteral("Ayşe Kaya")}));
    const AppUser made = stored(QStringLiteral("veli"));
    EXPECT_EQ(made.role, UserRole::patron);
    // The department chosen earlier must not slip into the record through the hidden list.
    EXPECT_EQ(made.department, std::nullopt);
    EXPECT_EQ(made.employeeId, worker);
    EXPECT_TRUE(made.active);
    // Verified against the trimmed name. A hash made from " veli " would lock the owner out, as
    // the name is part of it.
    EXPECT_TRUE(
        AppUser::verifyPinSecure(QStringLiteral("veli"), QStringLiteral("12345"), made.pinHash));
    ASSERT_EQ(list()->model()->rowCount(), 1);
    // Role, then person. With no department the middle part is left out together with its
    // separator.
    EXPECT_EQ(subtitle(0), QStringLiteral("Patron · Ayşe Kaya"));
}

TEST_F(ServerUsersScreenTest, ToggleFadesToPassiveAndDeleteRemovesOnlyAfterYes)
{
    addUser(QStringLiteral("ali"), UserRole::personel, std::nullopt, Department::muhasebe);
    addUser(QStringLiteral("Ali"), UserRole::sef);
    open();
    ASSERT_EQ(list()->model()->rowCount(), 2);
    // Usernames differing in case only are two accounts; in the Turkish alphabet's order small
    // letters come first, so "ali" leads.
    EXPECT_EQ(subtitle(0), QStringLiteral("Personel · Muhasebe"));

    // Row 0 is "ali", so the change must reach that account and not "Ali", whose name differs in
    // case only.
    choose(list(), "userMenu", 0, "toggleActiveAction");
    EXPECT_FALSE(stored(QStringLiteral("ali")).active);
    EXPECT_EQ(subtitle(0), QStringLiteral("Personel · Muhasebe · PASİF"));
    keepPicture("server_users_screen.png");

    {
        // The block ends this driver before the next one is made, so that two drivers with
        // opposite answers do not wait at the same time.
        ModalDriver no([](QWidget* dialog) {
            dialog->findChild<QPushButton*>(QStringLiteral("confirmNoButton"))->click();
        });
        choose(list(), "userMenu", 0, "deleteAction");
        EXPECT_EQ(no.seen(), QStringLiteral("ConfirmDialog"));
    }
    // Both accounts are still there after "no".
    EXPECT_EQ(DatabaseHelper::instance().activity().getUsers().size(), 2);
    ModalDriver yes([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmTitle"))->text(),
                  QStringLiteral("Hesap silinsin mi?"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
                  QStringLiteral("ali artık sunucuya bağlanamaz."));
        dialog->findChild<QPushButton*>(QStringLiteral("confirmYesButton"))->click();
    });
    choose(list(), "userMenu", 0, "deleteAction");
    const auto left = DatabaseHelper::instance().activity().getUsers();
    ASSERT_EQ(left.size(), 1);
    // The account that remains shows that the deletion, too, told the two spellings apart.
    EXPECT_EQ(left.at(0).username, QStringLiteral("Ali"));
    EXPECT_EQ(list()->model()->rowCount(), 1);
}

TEST_F(ServerUsersScreenTest, EditingKeepsALinkToAPersonWhoIsNoLongerAWorker)
{
    // Stored as a non-worker from the start, which gives the same state as a linked worker whose
    // role was changed later.
    const qint64 former = addPerson(QStringLiteral("Eski Çalışan"), QStringLiteral("tedarikci"));
    addUser(QStringLiteral("ali"), UserRole::personel, former);
    open();
    EXPECT_EQ(subtitle(0), QStringLiteral("Personel · Eski Çalışan"));
    ModalDriver driver([](QWidget* dialog) {
        // Shown by name after "—", and kept while no other entry is picked.
        auto* persons = dialog->findChild<QComboBox*>(QStringLiteral("personList"));
        // Two entries: "—" and the linked person, who is added although not a worker. Without that
        // entry, saving would drop the link unasked.
        EXPECT_EQ(persons->count(), 2);
        EXPECT_EQ(persons->currentIndex(), 1);
        EXPECT_EQ(persons->currentText(), QStringLiteral("Eski Çalışan"));
        auto* departments = dialog->findChild<QComboBox*>(QStringLiteral("departmentList"));
        departments->setCurrentIndex(departments->findData(Department::santiye));
        dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    });
    // A click on the middle of the card opens the account's dialog, whereas one on its trailing
    // end opens the menu. The event goes to the viewport because that is the widget in which an
    // item view receives its mouse events.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      list()->visualRect(list()->model()->index(0, 0)).center());
    EXPECT_EQ(driver.seen(), QStringLiteral("UserLinkDialog"));
    const AppUser edited = stored(QStringLiteral("ali"));
    // Saving another field must leave the link alone.
    EXPECT_EQ(edited.employeeId, former);
    EXPECT_EQ(edited.department, Department::santiye);
    // The full order of the parts is role, department, person; the department stored as `santiye`
    // is shown as "Saha".
    EXPECT_EQ(subtitle(0), QStringLiteral("Personel · Saha · Eski Çalışan"));
}

TEST_F(ServerUsersScreenTest, AnAccountThatCannotBeMadeSaysWhyAndShowsTheDialogAgainAsTyped)
{
    open();
    // Any insert into the accounts is now aborted, which stands for a database that refuses the
    // write; reading the list still works.
    DatabaseHelper::instance().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON app_users "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    QStringList reshown;
    bool ownerKept = false;
    // The first callback fills in and sends the dialog, the second looks at it when it comes back
    // after the refusal.
    ReshownDialog driver(
        [&](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("newUsername"))
                ->setText(QStringLiteral("veli"));
            dialog->findChild<QLineEdit*>(QStringLiteral("newPin"))
                ->setText(QStringLiteral("12345"));
            dialog->findChild<QRadioButton*>(QStringLiteral("role_patron"))->click();
            dialog->findChild<QPushButton*>(QStringLiteral("createButton"))->click();
        },
        [&](QWidget* second) {
            // Collected in this order, name then PIN, which the comparison below relies on.
            for (const char* name : {"newUsername", "newPin"}) {
                reshown.append(second->findChild<QLineEdit*>(QString::fromLatin1(name))->text());
            }
            ownerKept =
                second->findChild<QRadioButton*>(QStringLiteral("role_patron"))->isChecked();
        });
    findIn<QPushButton>(screen, "addUserButton")->click();
    // The write and the second showing may finish after the click has returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.reshown(); }));
    EXPECT_EQ(snack(),
              QStringLiteral("Kullanıcı eklenemedi: ") + databaseErrorSentence(SQLITE_CONSTRAINT));
    // The PIN is kept as well, so after a failure nothing has to be typed again.
    EXPECT_EQ(reshown, (QStringList{QStringLiteral("veli"), QStringLiteral("12345")}));
    EXPECT_TRUE(ownerKept);
    EXPECT_TRUE(DatabaseHelper::instance().activity().getUsers().isEmpty());
    EXPECT_TRUE(findIn<QLabel>(screen, "usersEmpty")->isVisible());
}

// A write naming an account or a person deleted after the list was read is refused in Turkish;
// the dialog it came from shows again.
TEST_F(ServerUsersScreenTest, AWriteNamingARecordDeletedMeanwhileIsRefusedAndStoresNothing)
{
    // "Hesap Ekle", the account's dialog, or "Pasif yap".
    enum class Way { add, edit, toggle };
    // Each case names the record that vanishes, the way the write is started and the message
    // expected. The first half of a message names the failed action, the second the missing
    // record: "Kişi" for the person, "Kayıt" for the account.
    const struct {
        const char* label;
        // Deleted once the list shows: the account or its person.
        bool accountGone;
        Way action;
        const char* said;
    } cases[] = {
        {"newWithPersonGone", false, Way::add,
         "Kullanıcı eklenemedi: Kişi bulunamadı; silinmiş olabilir."},
        {"editWithPersonGone", false, Way::edit,
         "Kullanıcı kaydedilemedi: Kişi bulunamadı; silinmiş olabilir."},
        {"editOfAccountGone", true, Way::edit,
         "Kullanıcı kaydedilemedi: Kayıt bulunamadı; silinmiş olabilir."},
        {"toggleOfAccountGone", true, Way::toggle,
         "Kullanıcı güncellenemedi: Kayıt bulunamadı; silinmiş olabilir."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Every round starts from empty tables, so it holds exactly one person and one account,
        // whatever the round before deleted.
        DatabaseHelper::instance().database().executeScript(
            QStringLiteral("DELETE FROM app_users; DELETE FROM employees;"));
        const qint64 person = addPerson(QStringLiteral("Ayşe Kaya"));
        const AppUser account = addUser(QStringLiteral("ali"), UserRole::personel);
        // The page must read its list before the deletion below; opened afterwards, it would not
        // offer the deleted record at all.
        open();
        // Deleted through the database and not through the page, so the page goes on showing the
        // record.
        if (c.accountGone) {
            DatabaseHelper::instance().activity().deleteUser(*account.id);
        } else {
            DatabaseHelper::instance().persons().deleteEmployee(person);
        }
        bool reshown = false;
        ReshownDialog driver(
            [&](QWidget* dialog) {
                // This one callback serves both dialogs. The name and PIN fields are found only
                // when an account is being made; in the edit dialog the lookup gives null and they
                // are skipped.
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("newUsername"))) {
                    name->setText(QStringLiteral("veli"));
                    dialog->findChild<QLineEdit*>(QStringLiteral("newPin"))
                        ->setText(QStringLiteral("12345"));
                }
                // Picks the person after "—". In the cases with the person gone, this is the id
                // that no longer exists.
                dialog->findChild<QComboBox*>(QStringLiteral("personList"))->setCurrentIndex(1);
                // The edit dialog has a "saveButton", the one for a new account a "createButton";
                // whichever is present is pressed.
                auto* save = dialog->findChild<QPushButton*>(QStringLiteral("saveButton"));
                (save ? save : dialog->findChild<QPushButton*>(QStringLiteral("createButton")))
                    ->click();
            },
            [&reshown](QWidget* second) { reshown = true; });
        if (c.action == Way::add) {
            findIn<QPushButton>(screen, "addUserButton")->click();
        } else if (c.action == Way::edit) {
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                              list()->visualRect(list()->model()->index(0, 0)).center());
        } else {
            choose(list(), "userMenu", 0, "toggleActiveAction");
        }
        // Waiting for any text at all works because the bar of the round before is dismissed at
        // the end of the loop.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
        EXPECT_EQ(snack(), QString::fromUtf8(c.said));
        // Switching an account off from the menu uses no dialog, so there is none to show again.
        EXPECT_EQ(reshown, c.action != Way::toggle);
        const QList<AppUser> left = DatabaseHelper::instance().activity().getUsers();
        // With the account deleted, none may be left, so a refused edit or toggle has not put it
        // back. With the person deleted, one is left: "ali" as before, and no "veli".
        EXPECT_EQ(left.size(), c.accountGone ? 0 : 1);
        for (const AppUser& user : left) {
            EXPECT_EQ(user.username, QStringLiteral("ali"));
            // "ali" was made without a person, and the refused edit must not have stored the link
            // to the deleted one.
            EXPECT_EQ(user.employeeId, std::nullopt);
        }
        // Leaves the stack as the next round expects it: no old message that would end its wait
        // too early, and no old page beneath the new one.
        SnackBar::current(stack)->dismiss();
        stack->pop();
    }
}

// A refused write leaves the account as it was, and says which change failed and why.
TEST_F(ServerUsersScreenTest, ARefusedChangeSaysWhyAndTheAccountStays)
{
    // `refused` is the SQL verb put into the trigger and `action` the menu entry to choose. A null
    // `action` means the change is made in the account's dialog.
    const struct {
        const char* label;
        const char* refused;
        const char* action;
        const char* prefix;
    } cases[] = {
        {"toggle", "UPDATE", "toggleActiveAction", "Kullanıcı güncellenemedi: "},
        {"delete", "DELETE", "deleteAction", "Kullanıcı silinemedi: "},
        {"edit", "UPDATE", nullptr, "Kullanıcı kaydedilemedi: "},
    };
    // One account and one page serve all three rounds, which works because a refused change must
    // leave both as they were.
    addUser(QStringLiteral("ali"), UserRole::personel, std::nullopt, Department::muhasebe);
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // For "UPDATE" this gives "BEFORE UPDATE ON app_users", so reads and the other kinds of
        // write still go through.
        DatabaseHelper::instance().database().executeScript(
            QStringLiteral("CREATE TRIGGER refused BEFORE %1 ON app_users "
                           "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;")
                .arg(QString::fromLatin1(c.refused)));
        // Yes to the question, or "Kaydet" in the account's dialog with another department;
        // that dialog shows again holding it, and is then left.
        QVariant reshown;
        // Declared outside the callback because it has to outlive it: the dialog it waits for
        // appears after the first one has been answered.
        std::unique_ptr<ModalDriver> again;
        ModalDriver driver([&](QWidget* dialog) {
            // Only the deletion asks a question. The toggle shows no dialog, so this callback does
            // not run for it.
            if (auto* yes = dialog->findChild<QPushButton*>(QStringLiteral("confirmYesButton"))) {
                yes->click();
                return;
            }
            // Made while the first dialog is open and before it is saved, so that it is ready for
            // the second showing.
            again = std::make_unique<ModalDriver>([&reshown](QWidget* second) {
                reshown =
                    second->findChild<QComboBox*>(QStringLiteral("departmentList"))->currentData();
                // Left without saving, since another try would be refused again and bring the
                // dialog back once more.
                static_cast<QDialog*>(second)->reject();
            });
            auto* departments = dialog->findChild<QComboBox*>(QStringLiteral("departmentList"));
            departments->setCurrentIndex(departments->findData(Department::santiye));
            dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        });
        if (c.action) {
            choose(list(), "userMenu", 0, c.action);
        } else {
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                              list()->visualRect(list()->model()->index(0, 0)).center());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
        EXPECT_EQ(snack(), QString::fromUtf8(c.prefix) + databaseErrorSentence(SQLITE_CONSTRAINT));
        // An invalid QVariant means that no dialog came back, as expected for the two menu
        // actions. The edit must still hold `santiye`, although "muhasebe" is what remains stored.
        EXPECT_EQ(reshown, c.action ? QVariant() : QVariant(Department::santiye));
        const AppUser kept = stored(QStringLiteral("ali"));
        EXPECT_TRUE(kept.active);
        EXPECT_EQ(kept.department, Department::muhasebe);
        // The list, too, must show the old state and not the change that was tried.
        ASSERT_EQ(list()->model()->rowCount(), 1);
        EXPECT_EQ(subtitle(0), QStringLiteral("Personel · Muhasebe"));
        SnackBar::current(stack)->dismiss();
        // The next round creates a trigger of the same name, which SQLite would refuse while this
        // one exists.
        DatabaseHelper::instance().database().execute(QStringLiteral("DROP TRIGGER refused"));
    }
}

// Persons that cannot be read fail the page's read: the page says why and reads again on
// "Tekrar Dene"; meanwhile a new account's person list says they could not be read, not that
// there are none, and the account is made without a person.
TEST_F(ServerUsersScreenTest, UnreadPersonsAreSaidSoAndTheListIsReadAgainOnRetry)
{
    addPerson(QStringLiteral("Ayşe Kaya"));
    addUser(QStringLiteral("ali"), UserRole::personel);
    auto& database = DatabaseHelper::instance().database();
    // Renaming the table makes any read of "employees" fail with SQLITE_ERROR but keeps its rows,
    // so that the rename further down can undo it.
    database.execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    open();
    QWidget* failure = findIn<QWidget>(screen, "usersError");
    ASSERT_TRUE(failure->isVisible());
    EXPECT_EQ(findIn<QLabel>(failure, "emptyStateMessage")->text(),
              databaseErrorSentence(SQLITE_ERROR));

    // These begin with values that fail the checks below, so a dialog lacking the list or the
    // label is noticed without a null pointer being followed.
    bool listShut = false;
    QString placeholder;
    QString reason;
    ModalDriver driver([&](QWidget* dialog) {
        // Read without stopping: the dialog is answered whatever it shows.
        if (auto* persons = dialog->findChild<QComboBox*>(QStringLiteral("personList"))) {
            listShut = !persons->isEnabled();
            // A placeholder is seen only while no entry is current. If the list shows an entry,
            // this stays empty and the comparison fails.
            placeholder = persons->currentText().isEmpty() ? persons->placeholderText() : QString();
        }
        if (auto* why = dialog->findChild<QLabel*>(QStringLiteral("personListReadError"))) {
            reason = why->text();
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("newUsername"))
            ->setText(QStringLiteral("veli"));
        dialog->findChild<QLineEdit*>(QStringLiteral("newPin"))->setText(QStringLiteral("1234"));
        dialog->findChild<QPushButton*>(QStringLiteral("createButton"))->click();
    });
    findIn<QPushButton>(screen, "addUserButton")->click();
    EXPECT_TRUE(listShut);
    EXPECT_EQ(placeholder, QStringLiteral("Kişiler okunamadı"));
    EXPECT_EQ(reason, QStringLiteral("Kişiler okunamadı: ") + databaseErrorSentence(SQLITE_ERROR));
    // Without readable persons the account is still made, just with no link.
    EXPECT_EQ(stored(QStringLiteral("veli")).employeeId, std::nullopt);

    // From here on the reads can succeed again, but the page does not find out until it is told to
    // read.
    database.execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
    // The read after the account was made failed as well; its page offers the way on.
    auto* retry = findIn<QPushButton>(screen, "usersErrorRetry");
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));
    QTest::mouseClick(retry, Qt::LeftButton);
    // Waits for the list itself, which takes the place of the error once the second read succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->isVisible(); }, 3000));
    // "ali" from before and "veli", made while the list could not be read.
    ASSERT_EQ(list()->model()->rowCount(), 2);
    EXPECT_EQ(subtitle(0), QStringLiteral("Personel"));
    EXPECT_FALSE(findIn<QLabel>(screen, "usersEmpty")->isVisible());
}

}  // namespace
