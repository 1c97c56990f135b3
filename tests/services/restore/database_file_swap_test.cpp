#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "services/restore/database_file_swap.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "../zip_fixture.h"

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class DatabaseFileSwapTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        QDir().mkpath(folder());
        writeFile(database(), "eski veritabanı");
    }
    QString folder() const { return documentsDir() + QStringLiteral("/mirvel"); }
    QString database() const { return folder() + QStringLiteral("/mirvel.db"); }
    QString restoring() const { return folder() + QStringLiteral("/mirvel.db.restoring"); }
    QString before() const { return folder() + QStringLiteral("/mirvel.db.restore-oncesi"); }
};

TEST_F(DatabaseFileSwapTest, PutsTheRestoredFileInPlaceAndDropsStaleJournals)
{
    writeFile(restoring(), "yeni veritabanı");
    writeFile(database() + QStringLiteral("-journal"), "eski günlük");
    writeFile(before(), "önceki denemeden");

    DatabaseFileSwap::replace(database(), restoring());

    EXPECT_EQ(readAll(database()), QByteArray("yeni veritabanı"));
    EXPECT_FALSE(QFileInfo::exists(database() + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(restoring()));
    EXPECT_FALSE(QFileInfo::exists(before()));
}

TEST_F(DatabaseFileSwapTest, FailedSwapPutsTheCurrentFileBack)
{
    // No restored file: the rename into place fails after the current file was moved aside.
    EXPECT_THROW(DatabaseFileSwap::replace(database(), restoring()), AppError);

    EXPECT_EQ(readAll(database()), QByteArray("eski veritabanı"));
    EXPECT_FALSE(QFileInfo::exists(before()));
}

TEST_F(DatabaseFileSwapTest, OnlyASoundDatabaseCountsAsSound)
{
    const QString sound = folder() + QStringLiteral("/saglam.db");
    writeFile(sound, ZipFixture::sqliteFile(homeDir()));
    EXPECT_TRUE(DatabaseFileSwap::isSound(sound));
    EXPECT_FALSE(DatabaseFileSwap::isSound(database()));
    EXPECT_FALSE(DatabaseFileSwap::isSound(folder() + QStringLiteral("/yok.db")));
}

}  // namespace
