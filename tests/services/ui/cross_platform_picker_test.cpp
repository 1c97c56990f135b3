/*
 * Drives the program's file and folder dialogs without a user and checks what the pick calls
 * return. Each test creates a ModalDriver before making the blocking pick call; the driver's
 * callback receives the dialog and accepts or rejects it, and only then does the call return its
 * result. Accepting goes through choose(), which fills in the dialog the way a user would, on
 * images that writeImage() put in a temporary folder. The last test reads only the folder each
 * dialog starts in and cancels them all.
 */
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include "services/ui/cross_platform_picker.h"
#include "services/ui/path_picker.h"
#include "services/ui/pdf_import_picker.h"
#include "support/test_environment.h"
#include "utils/app_paths.h"
#include "support/modal_driver.h"

namespace {

QString writeImage(const QTemporaryDir& dir, const QString& name, Qt::GlobalColor color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    // No format is passed, so QImage takes it from the suffix: name has to end in one such as
    // .png.
    image.save(path);
    return path;
}

// Has to return void, because ASSERT_NE leaves the function with a plain return. It ends only this
// helper, not the test that called it.
void choose(QWidget* dialog, const QString& directory, const QString& selection)
{
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr);
    // The filters are joined into one string, so it does not matter which entry carries the png
    // pattern.
    EXPECT_TRUE(files->nameFilters().join(QString()).contains(QStringLiteral("*.png")));
    // Set before accepting, because the bare file names typed below are resolved against the
    // dialog's current folder.
    files->setDirectory(directory);
    // Typed as the user types it: the name field keeps what selectFile would set only
    // while it has no focus.
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(selection);
    // QFileDialog declares accept() protected, so it is called through QDialog. The call is
    // virtual and still runs the file dialog's own checks.
    static_cast<QDialog*>(files)->accept();
}

}  // namespace

TEST(CrossPlatformPicker, CancelGivesNothingOrAnEmptyList)
{
    {
        ModalDriver driver([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        EXPECT_EQ(CrossPlatformPicker::pickImage(), std::nullopt);
        // An empty result alone would also come from a picker that opened no dialog, so the driver
        // must have seen one.
        EXPECT_FALSE(driver.seen().isEmpty());
    }
    {
        ModalDriver driver([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        const QList<PickedFile> files = CrossPlatformPicker::pickMultiImage();
        EXPECT_TRUE(files.isEmpty());
        EXPECT_FALSE(driver.seen().isEmpty());
    }
}

TEST(CrossPlatformPicker, ChosenImagesComeWithPathAndBytes)
{
    QTemporaryDir dir;
    // The name holds a space and a non-ASCII letter, and both must come through the dialog
    // unchanged.
    const QString logo = writeImage(dir, QStringLiteral("Şirket logosu.png"), Qt::red);
    const QString receipt = writeImage(dir, QStringLiteral("fiş.png"), Qt::blue);
    {
        ModalDriver driver([&](QWidget* dialog) {
            choose(dialog, dir.path(), QStringLiteral("Şirket logosu.png"));
        });
        const std::optional<PickedFile> picked = CrossPlatformPicker::pickImage();
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(picked->path(), logo);
        EXPECT_EQ(picked->name(), QStringLiteral("Şirket logosu.png"));
        QFile file(logo);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(picked->readAsBytes(), file.readAll());
    }
    {
        ModalDriver driver([&](QWidget* dialog) {
            // Several names are typed as quoted strings, so the space inside the first one does
            // not split it.
            choose(dialog, dir.path(), QStringLiteral("\"Şirket logosu.png\" \"fiş.png\""));
        });
        const QList<PickedFile> picked = CrossPlatformPicker::pickMultiImage();
        ASSERT_EQ(picked.size(), 2);
        QStringList paths;
        for (const PickedFile& file : picked) {
            paths.append(file.path());
            EXPECT_FALSE(QImage::fromData(file.readAsBytes()).isNull())
                << file.path().toStdString();
        }
        // Both lists are sorted, so the test does not depend on the order in which the dialog
        // returns the files.
        paths.sort();
        QStringList expected = {logo, receipt};
        expected.sort();
        EXPECT_EQ(paths, expected);
    }
}

// Every file dialog of the program opens in the user's documents folder.
class FileDialogsStartTest : public TestEnvironment {};

TEST_F(FileDialogsStartTest, EveryPickerOpensInTheDocumentsFolder)
{
    // The folder must exist first: canonicalPath() gives an empty string for a missing one. Both
    // sides use it so that symbolic links do not make equal folders differ.
    QDir().mkpath(AppPaths::documentsDir());
    const QString expected = QDir(AppPaths::documentsDir()).canonicalPath();
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"image", [] { CrossPlatformPicker::pickImage(); }},
        {"images", [] { CrossPlatformPicker::pickMultiImage(); }},
        {"pdf", [] { PdfImportPicker::pickPdfs(nullptr); }},
        {"file", [] { PathPicker::pickFile(nullptr, QStringLiteral("zip")); }},
        {"typed file",
         [] { PathPicker::pickFile(nullptr, QStringLiteral("Tablo"), {QStringLiteral("xlsx")}); }},
        {"folder", [] { PathPicker::pickFolder(nullptr, QStringLiteral("Klasör seç")); }},
    };
    for (const Case& c : cases) {
        // Stays empty when the dialog is not a QFileDialog, and the comparison below then fails
        // for that case.
        QString opened;
        ModalDriver driver([&](QWidget* dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                opened = QDir(files->directory()).canonicalPath();
            }
            // Done outside the if, so a dialog of another type is closed too and c.open() can
            // return.
            static_cast<QDialog*>(dialog)->reject();
        });
        c.open();
        EXPECT_EQ(opened, expected) << c.name;
    }
}
