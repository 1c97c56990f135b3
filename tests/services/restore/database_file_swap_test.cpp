/*
 * Tests the exchange of the current database file for a restored one, and the check that tells a
 * sound database from other files. The exchange moves the current file aside, renames the restored
 * one into place and drops what is left over, or puts the old file back on failure. Plain text
 * serves as content there, since only the moving of files matters.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "services/restore/database_file_swap.h"
#include "support/file_fixture.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "../zip_fixture.h"

namespace {

class DatabaseFileSwapTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        QDir().mkpath(folder());
        FileFixture::write(database(), "eski veritabanı");
    }
    QString folder() const { return documentsDir() + QStringLiteral("/mirvel"); }
    QString database() const { return folder() + QStringLiteral("/mirvel.db"); }
    QString restoring() const { return folder() + QStringLiteral("/mirvel.db.restoring"); }
    QString before() const { return folder() + QStringLiteral("/mirvel.db.restore-oncesi"); }
};

TEST_F(DatabaseFileSwapTest, PutsTheRestoredFileInPlaceAndDropsStaleJournals)
{
    FileFixture::write(restoring(), "yeni veritabanı");
    // SQLite could take this journal for the new file's own and roll it back into it.
    FileFixture::write(database() + QStringLiteral("-journal"), "eski günlük");
    // A set-aside file from an earlier attempt must not block moving the current one to that name.
    FileFixture::write(before(), "önceki denemeden");

    DatabaseFileSwap::replace(database(), restoring());

    EXPECT_EQ(FileFixture::read(database()), QByteArray("yeni veritabanı"));
    EXPECT_FALSE(QFileInfo::exists(database() + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(restoring()));
    EXPECT_FALSE(QFileInfo::exists(before()));
}

TEST_F(DatabaseFileSwapTest, FailedSwapPutsTheCurrentFileBack)
{
    // No restored file: the rename into place fails after the current file was moved aside.
    EXPECT_THROW(DatabaseFileSwap::replace(database(), restoring()), AppError);

    EXPECT_EQ(FileFixture::read(database()), QByteArray("eski veritabanı"));
    EXPECT_FALSE(QFileInfo::exists(before()));
}

TEST_F(DatabaseFileSwapTest, OnlyASoundDatabaseCountsAsSound)
{
    const QString sound = folder() + QStringLiteral("/saglam.db");
    FileFixture::write(sound, ZipFixture::sqliteFile(homeDir()));
    // Made without any statements, so a database needs no tables to count as sound.
    EXPECT_TRUE(DatabaseFileSwap::isSound(sound));
    EXPECT_FALSE(DatabaseFileSwap::isSound(database()));
    // A missing file gives false, not an exception.
    EXPECT_FALSE(DatabaseFileSwap::isSound(folder() + QStringLiteral("/yok.db")));
}

}  // namespace
