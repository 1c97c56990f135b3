/*
 * Runs the file selector channel against real dialogs and checks what it answers when they are
 * accepted or cancelled. A ModalDriver acts on the dialog while the channel call waits for it, so
 * each driver has to be in place before its call, and its block ends it before the next.
 */
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include "host_fixture.h"
#include "support/modal_driver.h"

using FileSelectorPluginTest = HostFixture;

TEST_F(FileSelectorPluginTest, AnswersTheChosenFilesOrNothingWhenCancelled)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("fiş 1.png"));
    const QString second = dir.filePath(QStringLiteral("fiş 2.png"));
    // An open dialog accepts names of existing files, so both are created first, empty.
    for (const QString& path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        ModalDriver driver([&](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            // Typed into the name field, as a user does.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // The quotes keep the blank inside each name from splitting it; the names are relative
            // to initialDirectory.
            name->setText(QStringLiteral("\"fiş 1.png\" \"fiş 2.png\""));
            // accept() is protected in QFileDialog but public in QDialog; being virtual, it still
            // runs the file dialog's own version.
            static_cast<QDialog*>(files)->accept();
        });
        const OrvantaChannelReply reply = call(
            OrvantaChannels::kFileSelector, "openFile",
            {{QStringLiteral("initialDirectory"), dir.path()}, {QStringLiteral("multiple"), true}});
        ASSERT_TRUE(reply.ok);
        EXPECT_EQ(reply.value.toStringList(), (QStringList{first, second}));
    }
    {
        ModalDriver driver([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        const OrvantaChannelReply reply = call(OrvantaChannels::kFileSelector, "openFile", {});
        ASSERT_TRUE(reply.ok);
        EXPECT_EQ(reply.value.toStringList(), QStringList());
    }
    {
        ModalDriver driver([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        const OrvantaChannelReply reply =
            call(OrvantaChannels::kFileSelector, "getDirectoryPath", {});
        ASSERT_TRUE(reply.ok);
        // A cancelled folder choice succeeds with an invalid QVariant, whereas cancelled files
        // give an empty list.
        EXPECT_FALSE(reply.value.isValid());
    }
}
