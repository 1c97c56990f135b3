/*
 * Takes the PDF import from the file dialog to the texts read from the chosen files. A ModalDriver
 * answers the dialog while QCoro::waitFor runs pickAndRead() to its end, and the progress callback
 * collects its (done, total) pairs in a Reports list. The tests compare that list and the returned
 * documents for a cancelled dialog and for two chosen files.
 */
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPair>
#include <QTemporaryDir>

#include <QCoroTask>
#include <gtest/gtest.h>

#include "services/ui/pdf_import_picker.h"
#include "support/modal_driver.h"
#include "support/text_pdf_fixture.h"

namespace {

using Reports = QList<QPair<int, int>>;

void choose(QWidget* dialog, const QString& directory, const QString& selection)
{
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr);
    // Compared as a whole list: the dialog must offer the PDF filter and no other.
    EXPECT_EQ(files->nameFilters(), QStringList{PdfImportPicker::pdfFilter()});
    EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFiles);
    files->setDirectory(directory);
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(selection);
    static_cast<QDialog*>(files)->accept();
}

TEST(PdfImportPicker, CancelReadsNothingAndReportsNothing)
{
    Reports reports;
    ModalDriver driver([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    const QList<SourceDoc> documents =
        QCoro::waitFor(PdfImportPicker::pickAndRead([&](int done, int total) {
            reports.append({done, total});
        }));
    EXPECT_FALSE(driver.seen().isEmpty());
    EXPECT_TRUE(documents.isEmpty());
    // Cancelling must not even report a start such as {0, 0}.
    EXPECT_TRUE(reports.isEmpty());
}

TEST(PdfImportPicker, ChosenPdfsAreReadWithProgress)
{
    QTemporaryDir dir;
    for (const QString& name : {QStringLiteral("İSG eğitimi.pdf"), QStringLiteral("muayene.pdf")}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each PDF carries its own file name as text, so the page text shows later which file it
        // was read from.
        file.write(makeTextPdf({QStringLiteral("Belge: ") + name}));
    }

    Reports reports;
    ModalDriver driver([&](QWidget* dialog) {
        choose(dialog, dir.path(), QStringLiteral("\"İSG eğitimi.pdf\" \"muayene.pdf\""));
    });
    QList<SourceDoc> documents =
        QCoro::waitFor(PdfImportPicker::pickAndRead([&](int done, int total) {
            reports.append({done, total});
        }));

    // With two files there are three reports: one at 0 of 2 before any file is done, then one as
    // each is finished.
    EXPECT_EQ(reports, (Reports{{0, 2}, {1, 2}, {2, 2}}));
    ASSERT_EQ(documents.size(), 2);
    // QString compares by code unit, not by the Turkish alphabet: 'm' (U+006D) sorts before 'İ'
    // (U+0130), so muayene.pdf comes first.
    std::sort(documents.begin(), documents.end(),
              [](const SourceDoc& a, const SourceDoc& b) { return a.name < b.name; });
    EXPECT_EQ(documents.at(0).name, QStringLiteral("muayene.pdf"));
    EXPECT_EQ(documents.at(0).pageTexts, QStringList{QStringLiteral("Belge: muayene.pdf")});
    EXPECT_EQ(documents.at(1).pageTexts, QStringList{QStringLiteral("Belge: İSG eğitimi.pdf")});
}

}  // namespace
