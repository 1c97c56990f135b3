/*
 * Drives the onboarding with mouse events, from its first page to the choice of a business type,
 * and checks what leaving it stores. open() builds a screen around a seeder that records the type
 * or throws, and puts a spy on the finished signal, whose flag tells a start from a skip. The next
 * button or a swipe turns the pages; on the type page the same button starts the program, and a
 * seeder that throws must keep the screen there. Results are read from the signal, the
 * preferences, the module settings and the list of seeded types.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "modules/business_type_service.h"
#include "modules/module_settings_service.h"
#include "screens/shell/onboarding_screen.h"
#include "screens/shell/screen_shot.h"
#include "support/ui_test_environment.h"
#include "utils/app_error.h"
#include "utils/memory_preference_store.h"
#include "widgets/snack_bar.h"

namespace {

// Tests call open() themselves, so they can set seedFails beforehand or open several screens in
// turn. Call tearDownScreen() before opening another: the pointer holds one screen, and TearDown()
// deletes only the last.
class OnboardingScreenTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        // Loaded anew for each test, since a start can switch modules off.
        ModuleSettingsService::load();
    }

    void open()
    {
        // The seeder reads seedFails when it is called, not when the screen is built, so a test
        // can let the first try fail and the second succeed on the same screen.
        screen = new OnboardingScreen([this](BusinessType type) {
            if (seedFails) {
                throw AppError(QStringLiteral("Şablonlar yazılamadı."));
            }
            seeded.push_back(type);
        });
        screen->resize(720, 760);
        // A new spy for each screen starts counting at zero, and it listens before the screen is
        // shown.
        spy = std::make_unique<QSignalSpy>(screen.data(), &OnboardingScreen::finished);
        screen->show();
        QCoreApplication::processEvents();
    }
    // Deleting the screen clears the QPointer, so the later call from TearDown() deletes null,
    // which does nothing.
    void tearDownScreen() { delete screen.data(); }
    void TearDown() override
    {
        tearDownScreen();
        UiTestEnvironment::TearDown();
    }

    QPushButton* button(const char* name) { return findIn<QPushButton>(screen, name); }
    // Counts from the first page, so call it right after open(). One click more would press the
    // start button.
    void toTypePage()
    {
        for (int i = 0; i < OnboardingScreen::kTypePage; ++i) {
            QTest::mouseClick(button("nextButton"), Qt::LeftButton);
        }
    }
    // Clicks the card named "typeCard_" plus the type's name. If there is no such card, the ASSERT
    // leaves only this method and the test goes on without a choice.
    void choose(BusinessType type)
    {
        const QString name = QStringLiteral("typeCard_") + BusinessTypes::name(type);
        auto* card = screen->findChild<QAbstractButton*>(name);
        ASSERT_NE(card, nullptr) << name.toStdString();
        QTest::mouseClick(card, Qt::LeftButton);
    }

    QPointer<OnboardingScreen> screen;
    std::unique_ptr<QSignalSpy> spy;
    std::vector<BusinessType> seeded;
    bool seedFails = false;
};

}  // namespace

TEST_F(OnboardingScreenTest, StartWithRetailSwitchesOffItsFiveModules)
{
    open();
    saveScreenShot(screen, QStringLiteral("onboarding_welcome"));
    EXPECT_EQ(button("nextButton")->text(), QStringLiteral("Devam"));
    toTypePage();
    EXPECT_EQ(screen->currentPage(), OnboardingScreen::kTypePage);
    EXPECT_EQ(button("nextButton")->text(), QStringLiteral("Başla"));
    choose(BusinessType::perakende);
    choose(BusinessType::perakende);  // a second tap keeps the choice
    EXPECT_EQ(screen->selectedType(), BusinessType::perakende);
    saveScreenShot(screen, QStringLiteral("onboarding_business_type"));

    QTest::mouseClick(button("nextButton"), Qt::LeftButton);
    ASSERT_EQ(spy->count(), 1);
    EXPECT_TRUE(spy->at(0).at(0).toBool());
    EXPECT_EQ(BusinessTypeService::current(), BusinessType::perakende);
    for (const char* id : {"proje", "taseron", "sozlesme", "teklif", "filo"}) {
        EXPECT_FALSE(ModuleSettingsService::isEnabled(QString::fromLatin1(id))) << id;
    }
    // A module outside the retail list stays on, so the start has not simply switched everything
    // off.
    EXPECT_TRUE(ModuleSettingsService::isEnabled(QStringLiteral("kasa")));
    // One entry despite two taps on the card: the seeding belongs to the start, not to the choice.
    EXPECT_EQ(seeded, std::vector<BusinessType>{BusinessType::perakende});
}

TEST_F(OnboardingScreenTest, SkipOrStartWithoutAChoiceStoresNothing)
{
    struct Case {
        const char* name;
        bool choose;
        const char* button;
        bool started;
    };
    const Case cases[] = {
        {"skip after choosing", true, "skipButton", false},
        {"skip on the first page", false, "skipButton", false},
        {"start without a choice", false, "nextButton", true},
    };
    for (const Case& c : cases) {
        open();
        // The next button starts only from the type page, so "start without a choice" has to go
        // there too; just "skip on the first page" stays where it opened.
        if (c.choose || QByteArray(c.button) == "nextButton") {
            toTypePage();
        }
        if (c.choose) {
            choose(BusinessType::teknikServis);
        }
        QTest::mouseClick(button(c.button), Qt::LeftButton);
        ASSERT_EQ(spy->count(), 1) << c.name;
        EXPECT_EQ(spy->at(0).at(0).toBool(), c.started) << c.name;
        // In the first case a type was chosen before the skip, so this also shows that a choice
        // alone writes no preference.
        EXPECT_TRUE(preferences().keys().isEmpty())
            << c.name << ": " << preferences().keys().join(' ').toStdString();
        EXPECT_TRUE(seeded.empty()) << c.name;
        tearDownScreen();
    }
}

TEST_F(OnboardingScreenTest, AFailedStartStaysOnTheTypePageWithTheReason)
{
    seedFails = true;
    open();
    toTypePage();
    choose(BusinessType::teknikServis);
    QTest::mouseClick(button("nextButton"), Qt::LeftButton);
    EXPECT_EQ(spy->count(), 0);
    EXPECT_EQ(screen->currentPage(), OnboardingScreen::kTypePage);
    ASSERT_NE(SnackBar::current(screen), nullptr);
    // The text is the message of the AppError the seeder threw, handed on unchanged.
    EXPECT_EQ(SnackBar::current(screen)->text(), QStringLiteral("Şablonlar yazılamadı."));
    EXPECT_TRUE(button("nextButton")->isEnabled());

    seedFails = false;
    // The second try taps no card: the type chosen before the failure must still be selected. The
    // seeder throws before it records, so the list ends with one entry.
    QTest::mouseClick(button("nextButton"), Qt::LeftButton);
    EXPECT_EQ(spy->count(), 1);
    EXPECT_EQ(seeded, std::vector<BusinessType>{BusinessType::teknikServis});
}

TEST_F(OnboardingScreenTest, SwipingTurnsThePagesLikeTheButton)
{
    open();
    auto* pages = findIn<QStackedWidget>(screen, "onboardingPages");
    const QPoint middle = pages->rect().center();
    for (int i = 0; i < OnboardingScreen::kTypePage; ++i) {
        // Pressed 150 pixels right of the middle and released 150 left of it, a stroke of 300
        // pixels to the left that turns one page forward. The test sends no move in between.
        QTest::mousePress(pages, Qt::LeftButton, {}, middle + QPoint(150, 0));
        QTest::mouseRelease(pages, Qt::LeftButton, {}, middle - QPoint(150, 0));
    }
    EXPECT_EQ(screen->currentPage(), OnboardingScreen::kTypePage);
    EXPECT_EQ(button("nextButton")->text(), QStringLiteral("Başla"));
    // The same stroke to the right goes one page back, and the button's text has to follow.
    QTest::mousePress(pages, Qt::LeftButton, {}, middle - QPoint(150, 0));
    QTest::mouseRelease(pages, Qt::LeftButton, {}, middle + QPoint(150, 0));
    EXPECT_EQ(screen->currentPage(), OnboardingScreen::kTypePage - 1);
    EXPECT_EQ(button("nextButton")->text(), QStringLiteral("Devam"));
}
