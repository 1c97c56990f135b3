#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "screens/settings/backup_destinations_screen.h"
#include "screens/settings/settings_page_fixture.h"
#include "services/backup_service.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"

namespace {

// The position of a name here is also the position of its saved value in m_saved, so saving and
// restoring must walk the array in the same order.
constexpr const char* kCloudVariables[] = {"OneDrive", "OneDriveConsumer", "OneDriveCommercial",
                                           "USERPROFILE"};

class BackupDestinationsScreenTest : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        for (const char* variable : kCloudVariables) {
            // Read before it is unset. An unset variable gives a null array and one set to nothing
            // gives an empty array, a difference TearDown relies on.
            m_saved.append(qgetenv(variable));
            qunsetenv(variable);
        }
    }
    void TearDown() override
    {
        // The picker set by a test refers to that test's local variables, so it must not outlive
        // the test.
        BackupDestinationsScreen::setFolderPickerForTesting(nullptr);
        for (qsizetype i = 0; i < m_saved.size(); ++i) {
            // A variable that did not exist before is removed again rather than put back as an
            // empty one.
            if (m_saved.at(i).isNull()) {
                qunsetenv(kCloudVariables[i]);
            } else {
                qputenv(kCloudVariables[i], m_saved.at(i));
            }
        }
        SettingsPageFixture::TearDown();
    }

    void open()
    {
        screen = new BackupDestinationsScreen;
        push(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    }

    CardListView* list() { return findIn<CardListView>(screen, "destinationList"); }
    QStringList titles()
    {
        QStringList shown;
        for (int row = 0; row < list()->model()->rowCount(); ++row) {
            shown.append(list()->model()->index(row, 0).data().toString());
        }
        return shown;
    }
    // Sends a real mouse click to the middle of the row's trailing area, where the removal sits,
    // instead of calling the removal directly.
    void clickRemove(int row)
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->trailingRect(row).center());
    }
    // Makes the folder, with its parents, below the test's home. Calling it again with the same
    // name gives the same path, so tests can reuse it in their expected values.
    QString folder(const char* name) const
    {
        const QString path = QDir(homeDir()).filePath(QString::fromUtf8(name));
        QDir().mkpath(path);
        return path;
    }
    QPointer<BackupDestinationsScreen> screen;

private:
    QList<QByteArray> m_saved;
};

TEST_F(BackupDestinationsScreenTest, SameFolderChosenTwiceStandsOnceAndACancelAddsNothing)
{
    const QString usb = folder("USB Bellek/Yedekler");
    // One answer for each of the four clicks below: a cancel, the folder, the same folder again,
    // another folder. A further click would find the list empty, so add an answer along with any
    // new click.
    QList<std::optional<QString>> answers = {std::nullopt, usb, usb, folder("Dropbox")};
    BackupDestinationsScreen::setFolderPickerForTesting(
        [&](QWidget*) { return answers.takeFirst(); });
    open();
    EXPECT_TRUE(findIn<QLabel>(screen, "destinationsEmpty")->isVisible());
    EXPECT_FALSE(findIn<QWidget>(screen, "oneDriveCard")->isVisible());
    keepPicture("backup_destinations_empty.png");

    QPushButton* add = findIn<QPushButton>(screen, "addFolderButton");
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_TRUE(BackupService::customDestinations().isEmpty());
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);

    EXPECT_EQ(BackupService::customDestinations(), QStringList({usb, folder("Dropbox")}));
    // The title is just the last folder name; the subtitle holds the whole path, which tells apart
    // folders of the same name.
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Yedekler"), QStringLiteral("Dropbox")}));
    EXPECT_EQ(list()->model()->index(0, 0).data(CardListModel::SubtitleRole).toString(), usb);
    EXPECT_FALSE(findIn<QLabel>(screen, "destinationsEmpty")->isVisible());
    EXPECT_FALSE(screen->isBusy());
    keepPicture("backup_destinations.png");

    clickRemove(0);
    EXPECT_EQ(BackupService::customDestinations(), QStringList{folder("Dropbox")});
    // Removing a destination forgets the entry and leaves the folder itself on disk.
    EXPECT_TRUE(QFileInfo(usb).isDir());
}

TEST_F(BackupDestinationsScreenTest, CloudCardAddsItsFolderLabelledOneDriveAndComesBackOnRemoval)
{
    const QString cloud = folder("OneDrive");
    // Set after SetUp has cleared it and before the page opens, so the page finds a cloud folder
    // from the start.
    qputenv("OneDrive", cloud.toUtf8());
    const QString backups = QDir(cloud).filePath(QStringLiteral("Orvanta Yedekler"));
    open();
    QWidget* card = findIn<QWidget>(screen, "oneDriveCard");
    EXPECT_TRUE(card->isVisible());
    keepPicture("backup_destinations_cloud.png");

    QTest::mouseClick(findIn<QPushButton>(screen, "addOneDriveButton"), Qt::LeftButton);
    EXPECT_EQ(BackupService::customDestinations(), QStringList{backups});
    // The stored path ends in a subfolder of the cloud folder, yet the card is titled after the
    // service and not after that last folder.
    EXPECT_EQ(titles(), QStringList{QStringLiteral("OneDrive")});
    EXPECT_FALSE(card->isVisible());
    // The next copy of an automatic backup makes the folder, not the screen.
    EXPECT_FALSE(QFileInfo::exists(backups));

    clickRemove(0);
    EXPECT_TRUE(BackupService::customDestinations().isEmpty());
    // The same card widget is hidden while its folder is a destination and shown again once it is
    // not.
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(findIn<QLabel>(screen, "destinationsEmpty")->isVisible());
}

// A stored folder and the title its card shows.
struct LabelCase {
    const char* path;
    const char* label;
};

class DestinationLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(DestinationLabel, LastFolderNameWhateverTheSeparator)
{
    EXPECT_EQ(BackupDestinationsScreen::labelFor(QString::fromUtf8(GetParam().path)),
              QString::fromUtf8(GetParam().label));
}

// A trailing separator is ignored, so "D:\Yedek\Şirket\" still gives "Şirket". "E:" has no
// separator and stays whole. Two backslashes alone contain no name, and the path itself is shown
// rather than an empty title.
INSTANTIATE_TEST_SUITE_P(Paths, DestinationLabel,
                         ::testing::Values(LabelCase{"D:\\Yedek\\Şirket", "Şirket"},
                                           LabelCase{"D:\\Yedek\\Şirket\\", "Şirket"},
                                           LabelCase{"/media/usb/yedek/", "yedek"},
                                           LabelCase{"E:", "E:"}, LabelCase{"\\\\", "\\\\"}));

}  // namespace
