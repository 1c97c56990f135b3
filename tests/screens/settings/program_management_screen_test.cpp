/*
 * Drives the settings page for modules and business sector with mouse clicks, then checks the
 * stored settings, the rows on the page and the checklist templates in the database. The tests
 * first call open(), which shows the page and waits until it has loaded, because the rows are
 * looked up straight afterwards. A dialog raised by a click is answered inside that click, so the
 * driver holding the answer has to exist beforehand. Module settings live in a static service that
 * outlasts the fixture, which is why they are loaded again at both ends of a test.
 */
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/database_helper.h"
#include "modules/business_type_service.h"
#include "modules/feature_registry.h"
#include "modules/module_settings_service.h"
#include "screens/projects/proje_sablonlari_screen.h"
#include "screens/settings/business_type_dialog.h"
#include "screens/settings/program_management_screen.h"
#include "screens/settings/settings_page_fixture.h"
#include "screens/shell/screen_shot.h"
#include "support/modal_driver.h"
#include "support/reshown_dialog.h"
#include "utils/friendly_error.h"
#include "utils/preference_store.h"
#include "widgets/confirm_dialog.h"
#include "widgets/page_title_bar.h"
#include "widgets/settings_row.h"
#include "widgets/shell_page.h"

namespace {

class ProgramManagementScreenTest : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        // Comes after the base set-up, so the service reads the preferences of this test and not
        // what the previous one left in memory.
        ModuleSettingsService::load();
    }
    void TearDown() override
    {
        // The stack is a child of `window`, which lasts until the fixture object itself is
        // destroyed. Deleting it here takes the page down while the database and preferences are
        // still in place; Qt then drops it from its parent, so it is not deleted twice.
        delete stack;
        stack = nullptr;
        ModuleSettingsService::load();
        SettingsPageFixture::TearDown();
    }

    void open()
    {
        // The stack takes the page over; the QPointer turns null by itself once the page is
        // deleted.
        screen = new ProgramManagementScreen;
        push(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    }

    void flip(const QString& id)
    {
        // Hits the switch box inside the row, not the row itself. If the change raises a question,
        // this call returns after it is answered.
        QTest::mouseClick(screen->moduleRow(id)->switchBox(), Qt::LeftButton);
    }

    QStringList checklistNames() const
    {
        QStringList names;
        // Asks the database anew at each call, so a test sees what was stored and not what the
        // page believes.
        for (const auto& sablon :
             DatabaseHelper::instance().service().getServisChecklistSablonlari()) {
            names.append(sablon.ad);
        }
        return names;
    }

    QPointer<ProgramManagementScreen> screen;
};

TEST_F(ProgramManagementScreenTest, ShowsEveryModuleOnAndNoSectorYet)
{
    open();
    EXPECT_EQ(findIn<QLabel>(screen, "businessTypeLabel")->text(),
              "Seçilmedi — tüm modüller açık kalıyor");
    // The expected rows come from the registry, so a newly registered module is checked here
    // without a change to the test. The id streamed into the assertion tells which module lacks
    // its row.
    for (const FeatureModule& module : FeatureRegistry::modules()) {
        SettingsRow* row = screen->moduleRow(module.id);
        ASSERT_NE(row, nullptr) << module.id.toStdString();
        EXPECT_EQ(row->title(), module.label);
        EXPECT_TRUE(row->isChecked());
    }
    saveScreenShot(&window, QStringLiteral("program_management_screen"));
}

TEST_F(ProgramManagementScreenTest, SwitchingKasaOffNamesItsDependantsAndVazgecStoresNothing)
{
    open();
    QString text;
    // Gathers the text of the labels, one per line, before refusing, so that title and message can
    // be compared as one string below.
    ModalDriver driver([&](QWidget* dialog) {
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            text += label->text() + QStringLiteral("\n");
        }
        qobject_cast<ConfirmDialog*>(dialog)->noButton()->click();
    });
    flip("kasa");
    EXPECT_EQ(driver.seen(), "ConfirmDialog");
    EXPECT_EQ(text,
              "Diğer modülleri etkileyebilir\n"
              "Kasa kapatılırsa Onay Talepleri, KPI Paneli, İşletme Sağlık Skoru, Para Nerede?, "
              "Nakit Kriz Erken Uyarısı, Hızlı Satış (Kasa), Teknik Servis eksik veya yanıltıcı "
              "veri gösterebilir (bu modüller Kasa verisini de kullanıyor). Yine de kapatmak "
              "istiyor musun?\n");
    EXPECT_TRUE(screen->moduleRow("kasa")->isChecked());
    // Asks whether the key exists, not what it holds: a refused switch must leave no entry, and a
    // "true" written back would go unnoticed by the check above.
    EXPECT_FALSE(PreferenceStore::instance().contains(ModuleSettingsService::key("kasa")));

    ModalDriver yes(
        [](QWidget* dialog) { qobject_cast<ConfirmDialog*>(dialog)->yesButton()->click(); });
    flip("kasa");
    EXPECT_FALSE(ModuleSettingsService::isEnabled("kasa"));
    EXPECT_FALSE(screen->moduleRow("kasa")->isChecked());
}

// One switch that must change without a question: `alreadyOff` is turned off before the page
// opens, `id` is then clicked, and `on` is the state expected afterwards. With {"kasa"}, "kasa"
// and true, the module starts off and the click turns it on.
struct QuietCase {
    // Becomes part of the test's name, so it may hold letters, digits and underscores but no
    // spaces.
    const char* label;
    QStringList alreadyOff;
    QString id;
    bool on;
};

class QuietSwitch : public ProgramManagementScreenTest,
                    public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietSwitch, ChangesWithoutAQuestion)
{
    // Set before open(), so the rows are built with these modules already off.
    for (const QString& id : GetParam().alreadyOff) {
        ModuleSettingsService::setEnabled(id, false);
    }
    open();
    // Should a question come anyway, it is refused and the test fails below.
    ModalDriver driver([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    flip(GetParam().id);
    EXPECT_TRUE(driver.seen().isEmpty());
    EXPECT_EQ(ModuleSettingsService::isEnabled(GetParam().id), GetParam().on);
}

// Switching "kasa" off does raise a question in the test above, so the third case shows that the
// direction of the change matters. The second turns "izin" off with "risk" already off.
INSTANTIATE_TEST_SUITE_P(Cases, QuietSwitch,
                         ::testing::Values(QuietCase{"EpostaHasNoDependants", {}, "eposta", false},
                                           QuietCase{"IzinWhileRiskIsOff", {"risk"}, "izin", false},
                                           QuietCase{"TurningOnNeverAsks", {"kasa"}, "kasa", true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProgramManagementScreenTest, ChoosingTeknikServisSwitchesItsModulesOffAndSeedsChecklists)
{
    open();
    // Starts as true, the wrong answer, so the check below fails if the dialog's button is never
    // read.
    bool selectEnabledAtFirst = true;
    ModalDriver driver([&](QWidget* dialog) {
        auto* select = dialog->findChild<QPushButton*>(QStringLiteral("businessTypeSelect"));
        selectEnabledAtFirst = select->isEnabled();
        QTest::mouseClick(
            dialog->findChild<QAbstractButton*>(QStringLiteral("businessType_teknikServis")),
            Qt::LeftButton);
        // click() does nothing on a disabled button, so this step also depends on the sector
        // clicked just before having enabled it.
        select->click();
    });
    QTest::mouseClick(findIn<QPushButton>(screen, "businessTypeChange"), Qt::LeftButton);

    EXPECT_EQ(driver.seen(), "BusinessTypeDialog");
    EXPECT_FALSE(selectEnabledAtFirst);
    EXPECT_EQ(BusinessTypeService::current(), BusinessType::teknikServis);
    EXPECT_EQ(findIn<QLabel>(screen, "businessTypeLabel")->text(), "Teknik Servis");
    for (const char* id : {"proje", "taseron", "satis"}) {
        EXPECT_FALSE(screen->moduleRow(id)->isChecked()) << id;
    }
    EXPECT_TRUE(screen->moduleRow("kasa")->isChecked());
    EXPECT_TRUE(checklistNames().contains("Genel Servis Kontrolü"));
}

TEST_F(ProgramManagementScreenTest, ASectorThatCannotBeStoredSaysWhyAndShowsTheDialogAgainMarked)
{
    open();
    // Choosing a sector also inserts checklist templates. The trigger aborts that insert, which
    // SQLite reports as SQLITE_CONSTRAINT, the code the snack bar's sentence is derived from.
    DatabaseHelper::instance().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON servis_checklist_sablonlari "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    bool reshownMarked = false;
    ReshownDialog driver(
        [&](QWidget* dialog) {
            QTest::mouseClick(
                dialog->findChild<QAbstractButton*>(QStringLiteral("businessType_teknikServis")),
                Qt::LeftButton);
            dialog->findChild<QPushButton*>(QStringLiteral("businessTypeSelect"))->click();
        },
        [&reshownMarked](QWidget* second) {
            reshownMarked =
                second->findChild<QAbstractButton*>(QStringLiteral("businessType_teknikServis"))
                    ->isChecked();
        });
    QTest::mouseClick(findIn<QPushButton>(screen, "businessTypeChange"), Qt::LeftButton);
    // The second showing need not happen within the click, so it is waited for before the results
    // are read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.reshown(); }));
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    EXPECT_TRUE(reshownMarked);
    // The sector and its module changes must not survive without their checklists: after the
    // failure no sector is stored, "proje" is still on and no template exists.
    EXPECT_EQ(BusinessTypeService::current(), std::nullopt);
    EXPECT_TRUE(screen->moduleRow("proje")->isChecked());
    EXPECT_TRUE(checklistNames().isEmpty());
}

TEST_F(ProgramManagementScreenTest, CancellingTheSectorDialogChangesNothing)
{
    open();
    ModalDriver driver([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("businessTypeCancel"))->click();
    });
    QTest::mouseClick(findIn<QPushButton>(screen, "businessTypeChange"), Qt::LeftButton);
    EXPECT_EQ(driver.seen(), "BusinessTypeDialog");
    EXPECT_EQ(BusinessTypeService::current(), std::nullopt);
    EXPECT_TRUE(checklistNames().isEmpty());
}

TEST_F(ProgramManagementScreenTest, ProjectTemplatesRowOpensItsPage)
{
    open();
    QTest::mouseClick(findIn<SettingsRow>(screen, "projectTemplatesRow"), Qt::LeftButton);
    // The cast gives null if another kind of page is on top, which the assertion catches before
    // the page is used.
    auto* page = qobject_cast<ProjeSablonlariScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<PageTitleBar*>()->title(), "Proje Şablonları");
    // Waiting for the load keeps the test from ending, and the page from being deleted, halfway
    // through it.
    EXPECT_TRUE(QTest::qWaitFor([page] { return !page->isLoading(); }));
}

}  // namespace
