// Every CSV the program writes, made as a user makes it: kept where the save dialog says, told
// where it is, and written with its figures in the one number form of the files.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <string>

#include <gtest/gtest.h>

#include "screens/exports/csv_export_cases.h"
#include "support/save_dialog_answer.h"
#include "support/url_recorder.h"
#include "utils/app_paths.h"
#include "widgets/snack_bar.h"

namespace {

class CsvExportTest : public CsvExportFixture, public ::testing::WithParamInterface<CsvExportCase> {
protected:
    QString folder() const
    {
        const QString documents = QDir(homeDir()).filePath(QStringLiteral("Belgelerim"));
        QDir().mkpath(documents);
        return documents;
    }
    // The CSV files left in the private folder.
    static QStringList leftInPrivateFolder()
    {
        return QDir(AppPaths::privateTempDir()).entryList({QStringLiteral("*.csv")}, QDir::Files);
    }
    QPushButton* snackAction()
    {
        SnackBar* bar = SnackBar::current(&window);
        return bar ? bar->actionButton() : nullptr;
    }
    // Presses the export and waits until the program says where the file is.
    QString exportOnce(const CsvExportCase& c, QWidget* page)
    {
        c.press(page);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return snack().startsWith(QStringLiteral("Kaydedildi: "));
        })) << snack().toStdString();
        return snack();
    }
};

TEST_P(CsvExportTest, IsKeptWhereTheUserChoosesAndSaysWhereWithItsFolderAtHand)
{
    const CsvExportCase& c = GetParam();
    SaveDialogAnswer answer(folder());
    QWidget* page = c.open(*this);
    ASSERT_NE(page, nullptr);

    const QString told = exportOnce(c, page);
    ASSERT_EQ(answer.asked.size(), 1);
    EXPECT_EQ(answer.asked[0].title, c.title);
    const QString offered = answer.asked[0].suggestedName;
    EXPECT_TRUE(offered.startsWith(c.offered) && offered.endsWith(QStringLiteral(".csv")))
        << offered.toStdString();
    const QString path = answer.last();
    EXPECT_EQ(QFileInfo(path).fileName(), offered);
    EXPECT_EQ(told, QStringLiteral("Kaydedildi: ") + QDir::toNativeSeparators(path));
    ASSERT_NE(snackAction(), nullptr);
    EXPECT_EQ(snackAction()->text(), QStringLiteral("Klasörü aç"));
    keepPicture((std::string("csv_saved_") + c.name + ".png").c_str());
    EXPECT_TRUE(leftInPrivateFolder().isEmpty()) << leftInPrivateFolder().join(u' ').toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), c.header);
    if (!c.column.isEmpty()) {
        // Each figure of the column in the files' one form: a decimal comma, no grouping.
        const qsizetype column = lines.first().split(u';').indexOf(c.column);
        ASSERT_GE(column, 0);
        static const QRegularExpression number(QStringLiteral("^-?\\d+(,\\d+)?$"));
        double sum = 0;
        for (const QString& line : lines.mid(1)) {
            const QString cell = line.split(u';').value(column);
            EXPECT_TRUE(number.match(cell).hasMatch()) << line.toStdString();
            sum += QString(cell).replace(u',', u'.').toDouble();
        }
        EXPECT_NEAR(sum, c.sum, 0.001);
    }

    {
        UrlRecorder opened;
        snackAction()->click();
        ASSERT_EQ(opened.urls().size(), 1);
        EXPECT_EQ(opened.urls().first().toLocalFile(), QFileInfo(path).absolutePath());
    }
    // Where the desktop opens no folder, the user is told so, never left to wait.
    exportOnce(c, page);
    ASSERT_NE(snackAction(), nullptr);
    snackAction()->click();
    EXPECT_EQ(snack(), QStringLiteral("Klasör açılamadı: ") +
                           QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
}

TEST_P(CsvExportTest, ACancelledSaveLeavesNoFileAndSaysNothing)
{
    const CsvExportCase& c = GetParam();
    SaveDialogAnswer answer(folder());
    answer.cancel = true;
    QWidget* page = c.open(*this);
    ASSERT_NE(page, nullptr);
    c.press(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answer.asked.isEmpty(); }));
    QTest::qWait(50);
    EXPECT_TRUE(snack().isEmpty()) << snack().toStdString();
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([] { return leftInPrivateFolder().isEmpty(); }))
        << leftInPrivateFolder().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryCsv, CsvExportTest, ::testing::ValuesIn(kCsvExportCases),
                         [](const auto& info) { return std::string(info.param.name); });

using CsvExportPlaceTest = CsvExportFixture;

// A place the file cannot go is said with the export's own prefix, and the file is not lost in
// a hidden folder.
TEST_F(CsvExportPlaceTest, AFolderThatCannotBeWrittenIsSaid)
{
    SaveDialogAnswer answer(QDir(homeDir()).filePath(QStringLiteral("yok/olmayan")));
    const CsvExportCase& kasa = kCsvExportCases[0];
    QWidget* page = kasa.open(*this);
    ASSERT_NE(page, nullptr);
    kasa.press(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Excel hatası: Dosya kaydedilemedi: ")))
        << snack().toStdString();
    EXPECT_TRUE(QDir(AppPaths::privateTempDir())
                    .entryList({QStringLiteral("*.csv")}, QDir::Files)
                    .isEmpty());
}

// A name typed without its extension gets ".csv", so that a spreadsheet knows the file.
TEST_F(CsvExportPlaceTest, ANameTypedWithoutItsExtensionGetsIt)
{
    const QString documents = QDir(homeDir()).filePath(QStringLiteral("Belgelerim"));
    QDir().mkpath(documents);
    SaveDialogAnswer answer(documents);
    answer.answerName = QStringLiteral("kasa mart");
    const CsvExportCase& kasa = kCsvExportCases[0];
    QWidget* page = kasa.open(*this);
    kasa.press(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack().startsWith(QStringLiteral("Kaydedildi")); }));
    EXPECT_TRUE(QFileInfo::exists(QDir(documents).filePath(QStringLiteral("kasa mart.csv"))));
}

}  // namespace
