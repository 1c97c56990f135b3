// Pictures at a desktop's 1280×720 of the two long exports while they work: the site report's
// PDF with its photos and the audit report. A photo (or the company logo) comes through a pipe
// that the program holds shut, so the picture is taken while the work waits on it and the
// window must still be drawing its progress:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_progress_shots
// Not a test of behaviour (those are in the screens' own tests): each case only checks that the
// progress came up over its page while the work was held.
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "models/site_report.h"
#include "providers/app_state.h"
#include "screens/documents/denetim_screen.h"
#include "screens/sites/site_reports_screen.h"
#include "engine/category_store.h"
#include "models/company_info.h"
#include "shots/shot_fixture.h"
#include "support/pipe_gate.h"
#include "utils/app_paths.h"
#include "utils/clock.h"
#include "widgets/progress_dialog.h"

namespace {

class ProgressShots : public ShotFixture {
protected:
    // A picture file with a colour of its own, under the home folder.
    QString picture(const QString& name, const QColor& color)
    {
        QImage image(1200, 900, QImage::Format_RGB32);
        image.fill(color);
        const QString path = QDir(homeDir()).filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    ProgressDialog* shownProgress()
    {
        auto* dialog = window.findChild<ProgressDialog*>(QStringLiteral("progressDialog"));
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }

    // The window with the progress dialog drawn where it stands over it: the dialog is a window
    // of its own, which a grab of the main window leaves out.
    void save(const char* name)
    {
        const QString folder = qEnvironmentVariable("ORVANTA_SCREENSHOT_DIR");
        ASSERT_FALSE(folder.isEmpty()) << "ORVANTA_SCREENSHOT_DIR names the folder of the pictures";
        ProgressDialog* dialog = shownProgress();
        ASSERT_NE(dialog, nullptr) << name;
        // Lets the dialog's fade end and its spinner turn.
        QTest::qWait(500);
        QPixmap picture = window.grab();
        {
            QPainter painter(&picture);
            painter.drawPixmap(window.mapFromGlobal(dialog->mapToGlobal(QPoint(0, 0))),
                               dialog->grab());
        }
        QDir().mkpath(folder);
        ASSERT_TRUE(picture.save(
            QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))));
    }
};

TEST_F(ProgressShots, SiteReportPdfWithPhotos)
{
    QStringList photos;
    const QList<QColor> colors = {Qt::darkRed, Qt::darkGreen, Qt::darkBlue, Qt::darkCyan,
                                  Qt::darkMagenta};
    for (int i = 0; i < colors.size(); ++i) {
        photos.append(picture(QStringLiteral("foto%1.png").arg(i + 1), colors[i]));
    }
    const QString held = QDir(homeDir()).filePath(QStringLiteral("foto6.png"));
    const QByteArray heldBytes = bytesOf(picture(QStringLiteral("kaynak.png"), Qt::darkYellow));
    photos.append(held);
    SiteReport report(QStringLiteral("A Blok"), ShotFixture::today(), QStringLiteral("Güneşli"),
                      {QStringLiteral("Ali Usta"), QStringLiteral("Veli Usta")},
                      QStringLiteral("Kalıp söküldü, demir bağlandı"));
    report.photos = photos;
    report.id = db().site().insertSiteReport(report);
    QCoro::waitFor(state->load());
    auto* list = new SiteReportsScreen(*state);
    push(list);
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isLoading(); }));

    PipeGate gate(held, heldBytes);
    ASSERT_TRUE(gate.made());
    QCoro::Task<QString> exporting = list->exportPdf(report);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownProgress() != nullptr; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.readerWaiting(); }));
    save("site_report_pdf_progress");
    gate.release();
    const QString written = QCoro::waitFor(std::move(exporting));
    EXPECT_FALSE(written.isEmpty());
}

TEST_F(ProgressShots, AuditReport)
{
    CategoryStore::resetToBuiltIns();
    for (DocCategory category : CategoryStore::categories()) {
        if (category.name == QStringLiteral("Periyodik Muayene")) {
            category.tracked = true;
            CategoryStore::addOrUpdate(category);
        }
    }
    const qint64 day = 86'400'000;
    const QStringList names = {QStringLiteral("Ali Kaya"), QStringLiteral("Veli Can"),
                               QStringLiteral("Ayşe Demir"), QStringLiteral("Şükrü Öztürk")};
    for (int i = 0; i < names.size(); ++i) {
        const qint64 person =
            *db().persons().insertEmployee(Employee(names[i], QStringLiteral("calisan"))).id;
        db().documents().insertDocument(DocumentRecord(
            QStringLiteral("Periyodik Muayene"), QStringLiteral("muayene%1.pdf").arg(i),
            QStringLiteral("Periyodik Muayene"), QStringLiteral("muayene%1.pdf").arg(i), {}, 1,
            Clock::nowMs() - 200 * day, Clock::nowMs() + (i - 1) * 120 * day, person));
    }
    CompanyInfo::setName(QStringLiteral("Kaya İnşaat"));
    QImage logoImage(80, 80, QImage::Format_RGB32);
    logoImage.fill(Qt::darkGreen);
    QDir().mkpath(AppPaths::programDir());
    const QString logoCopy = QDir(AppPaths::programDir()).filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logoImage.save(logoCopy));
    CompanyInfo::setLogo(logoCopy);
    const QString storedLogo =
        QDir(AppPaths::documentsDir())
            .filePath(QStringLiteral("mirvel/") + QLatin1String(CompanyInfo::kLogoFileName));
    ASSERT_TRUE(QFileInfo::exists(storedLogo));

    QCoro::waitFor(state->load());
    auto* screen = new DenetimScreen(*state);
    push(screen);
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
    PipeGate gate(storedLogo, bytesOf(logoCopy));
    ASSERT_TRUE(gate.made());
    QTest::mouseClick(screen->reportButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownProgress() != nullptr; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.readerWaiting(); }));
    save("audit_report_progress");
    gate.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownProgress() == nullptr; }, 20'000));
}

}  // namespace
