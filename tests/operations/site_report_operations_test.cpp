/*
 * Checks the daily site reports through their operations: saving, listing and deleting, PDF
 * export, map addresses, photo copies, thumbnails and the day-end that joins attendance with a
 * report. The fixture builds a standard report, stores it on request, draws small pictures and
 * reads back the attendance of a day. Tests take results through valueOf and expected errors
 * through failureOf, then look at the rows or files left behind. The last tests switch to a client
 * with becomeClient, after preparing the office's data, because some writes are refused from then
 * on.
 */
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "data/remote_file_cache.h"
#include "data/task_result.h"
#include "models/attendance_entry.h"
#include "models/project.h"
#include "models/user_role.h"
#include "operations/client_records.h"
#include "operations/operations_fixture.h"
#include "operations/site_report_operations.h"
#include "support/change_recorder.h"
#include "support/file_fixture.h"
#include "support/pdf_probe.h"
#include "utils/app_paths.h"
#include "utils/day_key.h"

namespace {

// Year, month and day packed into one decimal number: 5 March 2026, the same day that report()
// uses by default.
constexpr qint64 kDay = 20260305;

// Local noon in milliseconds since the epoch. Midday keeps the moment well away from midnight,
// where a small time shift would change the day.
qint64 noonOf(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0)).toMSecsSinceEpoch();
}

class SiteReportOperationsTest : public OperationsFixture {
protected:
    // Builds a report in memory without an id, so saving it inserts a new row.
    SiteReport report(const QString& site, qint64 date = noonOf(2026, 3, 5))
    {
        return SiteReport(site, date, QStringLiteral("Güneşli"), {QStringLiteral("Ali Usta")},
                          QStringLiteral("Kalıp söküldü"));
    }
    // Saves such a report and returns it as stored, with the id it was given.
    SiteReport stored(const QString& site, qint64 date = noonOf(2026, 3, 5))
    {
        return valueOf(SiteReportOperations::save(report(site, date)));
    }
    // A small picture file under the home folder.
    QString picture(const QString& name, const QColor& color = Qt::red)
    {
        // Twice as wide as high, so a square thumbnail cannot be a simple scaled copy.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(color);
        const QString path = QDir(homeDir()).filePath(name);
        // Qt picks the image format from the file extension, so the name passed in decides between
        // PNG and JPEG.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // Reads the whole month and keeps the entries of one day. Duplicate rows for a person would
    // show up as extra entries, which the size checks rely on.
    static QList<AttendanceEntry> attendanceOn(qint64 ymd)
    {
        QList<AttendanceEntry> day;
        const QDate date = DayKey::toDate(ymd);
        for (const AttendanceEntry& entry :
             db().persons().getAttendanceMonth(date.year(), date.month())) {
            if (entry.ymd == ymd) {
                day.append(entry);
            }
        }
        return day;
    }
};

TEST_F(SiteReportOperationsTest, ANewReportIsStoredThenRewrittenUnderItsIdAndDeletedAlone)
{
    SiteReport first = stored(QStringLiteral("Villa"));
    ASSERT_TRUE(first.id.has_value());
    first.weather = QStringLiteral("Karlı");
    // The photo does not exist on disk; saving keeps the path as given and does not demand the
    // file.
    first.photos = {QStringLiteral("/yok/santiye_1.jpg")};
    EXPECT_EQ(valueOf(SiteReportOperations::save(first)).id, first.id);
    // Dated a day later than the first report, and listed ahead of it below.
    stored(QStringLiteral("Okul"), noonOf(2026, 3, 6));

    QList<SiteReport> all = valueOf(SiteReportOperations::reports());
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.at(0).siteName, QStringLiteral("Okul"));
    // Compares the whole report, so the new weather and photo must have replaced the old values
    // under the same id.
    EXPECT_EQ(all.at(1), first);

    valueOf(SiteReportOperations::deleteReport(*first.id));
    all = valueOf(SiteReportOperations::reports());
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().siteName, QStringLiteral("Okul"));
    // The names come from the stored reports: Villa disappears from them along with its report.
    EXPECT_EQ(valueOf(SiteReportOperations::siteNames()), QStringList{QStringLiteral("Okul")});
}

// A project deleted while its report was being written is not linked to: the write is refused
// in Turkish and the stored report stays as it was.
TEST_F(SiteReportOperationsTest, AReportNamingAProjectDeletedMeanwhileIsRefused)
{
    // Both projects are really inserted and one is then deleted, so gone is an id that was once
    // valid.
    const qint64 kept = *db().projects().insertProject(Project(QStringLiteral("Villa"), {})).id;
    const qint64 gone = *db().projects().insertProject(Project(QStringLiteral("Okul"), {})).id;
    db().projects().deleteProject(gone);
    const QString refusal = QStringLiteral("Proje bulunamadı; silinmiş olabilir.");

    SiteReport onKept = report(QStringLiteral("Villa"));
    onKept.projectId = kept;
    onKept = valueOf(SiteReportOperations::save(onKept));
    // First the insert path: a new report that names the deleted project.
    SiteReport onGone = report(QStringLiteral("Okul"));
    onGone.projectId = gone;
    EXPECT_EQ(failureOf(SiteReportOperations::save(onGone)), refusal);

    // Then the rewrite path: a stored report is moved to the deleted project, with another field
    // changed as well.
    SiteReport moved = onKept;
    moved.projectId = gone;
    moved.weather = QStringLiteral("Karlı");
    EXPECT_EQ(failureOf(SiteReportOperations::save(moved)), refusal);
    // One comparison covers both refusals: no second row was added, and the stored report kept its
    // old project and weather.
    EXPECT_EQ(valueOf(SiteReportOperations::reports()), QList<SiteReport>{onKept});
}

struct FileNameCase {
    const char* site;
    const char* expected;
};

TEST_F(SiteReportOperationsTest, ThePdfIsNamedAfterTheSiteAndTheDay)
{
    // Characters that file names cannot hold become underscores, and a run of them gives just one:
    // the six between b and c turn into a single "_". Spaces and Turkish letters stay, month and
    // day are padded to two digits, and an empty site leaves two underscores in a row.
    const FileNameCase cases[] = {
        {"A/B: Blok", "Proje_A_B_ Blok_2026_03_05.pdf"},
        {"Kadıköy Villa", "Proje_Kadıköy Villa_2026_03_05.pdf"},
        {"a\\b*?\"<>|c", "Proje_a_b_c_2026_03_05.pdf"},
        {"", "Proje__2026_03_05.pdf"},
    };
    for (const FileNameCase& c : cases) {
        EXPECT_EQ(SiteReportOperations::pdfFileName(report(QString::fromUtf8(c.site))),
                  QString::fromUtf8(c.expected))
            << c.site;
    }
}

TEST_F(SiteReportOperationsTest, APdfIsSavedUnderToolsAndASecondOneGetsANumber)
{
    SiteReport withPhotos = report(QStringLiteral("A/B: Blok"));
    // One real photo and one missing: the export has to succeed without the second.
    withPhotos.photos = {picture(QStringLiteral("bir.png")), QStringLiteral("/yok/iki.jpg")};
    withPhotos = valueOf(SiteReportOperations::save(withPhotos));

    const SiteReportOperations::Pdf first = valueOf(SiteReportOperations::exportPdf(withPhotos));
    const SiteReportOperations::Pdf second = valueOf(SiteReportOperations::exportPdf(withPhotos));
    EXPECT_EQ(QFileInfo(first.path).fileName(), QStringLiteral("Proje_A_B_ Blok_2026_03_05.pdf"));
    // The number goes before the extension, so the first file is not overwritten and the second
    // still opens as a PDF.
    EXPECT_EQ(QFileInfo(second.path).fileName(),
              QStringLiteral("Proje_A_B_ Blok_2026_03_05 (1).pdf"));
    EXPECT_EQ(QFileInfo(first.path).dir().dirName(), QStringLiteral("araclar"));
    // The bytes handed back are the same as those written to disk.
    EXPECT_EQ(FileFixture::read(first.path), first.bytes);

    // Reads the text back out of the finished document. The site name appears there with its slash
    // and colon, which are replaced in the file name alone.
    const PdfProbe probe(first.bytes, homeDir(), QStringLiteral("rapor.pdf"));
    const QString text = probe.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Proje Günlük Raporu"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("A/B: Blok"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Kalıp söküldü"))) << text.toStdString();
}

TEST_F(SiteReportOperationsTest, TheMapAddressWritesThePositionWithAPoint)
{
    struct Case {
        double latitude;
        double longitude;
        const char* query;
    };
    // A whole number is written without a decimal part, and long fractions keep their digits
    // instead of being cut to a default precision.
    const Case cases[] = {
        {41.0082, 28.9784, "41.0082,28.9784"},
        {-33.5, 151, "-33.5,151"},
        {41.00820123456789, 28.97840000000001, "41.00820123456789,28.97840000000001"},
    };
    // Whatever the language of the machine, never a decimal comma.
    const QLocale before;
    // Turkish writes 41,0082, and a comma already separates latitude from longitude, so a
    // localised number would make the pair unreadable.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    for (const Case& c : cases) {
        const QUrl url = SiteReportOperations::mapUrl(c.latitude, c.longitude);
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
        // Decoded in full, since the comma between the numbers may be percent-encoded in the
        // address.
        EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded),
                  QString::fromLatin1(c.query));
    }
    // The default locale belongs to the whole process; left Turkish, it would leak into later
    // tests.
    QLocale::setDefault(before);
}

TEST_F(SiteReportOperationsTest, AChosenPhotoIsCopiedUnderItsOwnExtension)
{
    // A space, a non-ASCII letter and an upper-case extension in one name; of these the copy keeps
    // just the extension, with its case.
    const QString chosen = picture(QStringLiteral("Foto Şantiye.JPEG"));
    const QString copy = valueOf(SiteReportOperations::copyPhoto(chosen));
    const QFileInfo info(copy);
    EXPECT_EQ(info.dir().absolutePath(), QDir(AppPaths::programDir()).filePath("site_photos"));
    EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("santiye_")));
    EXPECT_TRUE(info.fileName().endsWith(QStringLiteral(".JPEG")));
    EXPECT_EQ(FileFixture::read(copy), FileFixture::read(chosen));
    EXPECT_TRUE(QFileInfo::exists(chosen));

    // Without an extension the copy gets none either, so its name must not end in a stray point.
    FileFixture::write(QDir(homeDir()).filePath(QStringLiteral("uzantisiz")), "x");
    const QString bare = valueOf(
        SiteReportOperations::copyPhoto(QDir(homeDir()).filePath(QStringLiteral("uzantisiz"))));
    EXPECT_FALSE(QFileInfo(bare).fileName().contains(QLatin1Char('.')));

    EXPECT_TRUE(failureOf(SiteReportOperations::copyPhoto(QStringLiteral("/yok/foto.jpg")))
                    .startsWith(QStringLiteral("Fotoğraf okunamadı")));
}

TEST_F(SiteReportOperationsTest, AThumbnailIsTheFirstPhotoFilledIntoASquare)
{
    SiteReport withPhoto = report(QStringLiteral("Villa"));
    withPhoto.photos = {picture(QStringLiteral("genis.png"), Qt::blue)};
    withPhoto = valueOf(SiteReportOperations::save(withPhoto));
    // Fitting 40 × 20 into 16 while keeping its shape would give 16 × 8, so the size check below
    // rules out a plain fit.
    const std::optional<QImage> thumb = valueOf(SiteReportOperations::thumbnail(withPhoto, 16));
    ASSERT_TRUE(thumb.has_value());
    EXPECT_EQ(thumb->size(), QSize(16, 16));
    EXPECT_EQ(thumb->pixelColor(8, 8), QColor(Qt::blue));

    // A deleted file, a file that is no image and a report without photos all end the same way: a
    // successful result with no picture, not a failure.
    SiteReport gone = withPhoto;
    gone.photos = {QDir(homeDir()).filePath(QStringLiteral("silindi.png"))};
    EXPECT_FALSE(valueOf(SiteReportOperations::thumbnail(gone, 16)).has_value());
    FileFixture::write(QDir(homeDir()).filePath(QStringLiteral("bozuk.png")), "resim degil");
    gone.photos = {QDir(homeDir()).filePath(QStringLiteral("bozuk.png"))};
    EXPECT_FALSE(valueOf(SiteReportOperations::thumbnail(gone, 16)).has_value());
    EXPECT_FALSE(valueOf(SiteReportOperations::thumbnail(report(QStringLiteral("X")), 16)));
}

TEST_F(SiteReportOperationsTest, ADayEndMarksEveryPersonAndAddsOneReportInOneAnnouncement)
{
    const qint64 ali = person(QStringLiteral("Ali Usta"), QStringLiteral("calisan"));
    const qint64 veli = person(QStringLiteral("Veli Usta"), QStringLiteral("calisan"));
    // An earlier mark of the day is replaced, not doubled.
    db().persons().setAttendance(AttendanceEntry(ali, kDay, AttendanceStatus::yarimGun, 2));

    // Created after the people and the earlier mark are stored, so that it hears the day-end
    // alone.
    const ChangeRecorder recorder;
    const SiteReport saved = valueOf(
        SiteReportOperations::recordDayEnd({ali, veli}, kDay, report(QStringLiteral("Villa"))));
    ASSERT_TRUE(saved.id.has_value());
    EXPECT_EQ(recorder.announcements().size(), 1);

    const QList<AttendanceEntry> day = attendanceOn(kDay);
    ASSERT_EQ(day.size(), 2);
    // The half day with 2 hours of overtime is gone: both people have a full day and overtime 0.
    for (const AttendanceEntry& entry : day) {
        EXPECT_EQ(entry.status, AttendanceStatus::tamGun);
        EXPECT_EQ(entry.overtime, 0);
    }
    // A second day-end for ali replaces his mark and leaves veli's alone, so two entries remain;
    // the report is added each time, which makes two.
    valueOf(SiteReportOperations::recordDayEnd({ali}, kDay, report(QStringLiteral("Villa"))));
    EXPECT_EQ(attendanceOn(kDay).size(), 2);
    EXPECT_EQ(count(QStringLiteral("site_reports")), 2);
}

// Alone, a day-end is all or nothing: a report that cannot be stored leaves no marked day.
TEST_F(SiteReportOperationsTest, ADayEndWhoseReportFailsMarksNoDay)
{
    const qint64 ali = person(QStringLiteral("Ali Usta"), QStringLiteral("calisan"));
    // The trigger makes SQLite abort every insert into site_reports, while writes to the
    // attendance table still work.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON site_reports "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    EXPECT_FALSE(
        failureOf(SiteReportOperations::recordDayEnd({ali}, kDay, report(QStringLiteral("Villa"))))
            .isEmpty());
    EXPECT_TRUE(attendanceOn(kDay).isEmpty());
    EXPECT_EQ(count(QStringLiteral("site_reports")), 0);
    // With the trigger gone the same call succeeds, so the failed attempt left nothing behind that
    // blocks a new one.
    db().database().executeScript(QStringLiteral("DROP TRIGGER fail"));
    valueOf(SiteReportOperations::recordDayEnd({ali}, kDay, report(QStringLiteral("Villa"))));
    EXPECT_EQ(attendanceOn(kDay).size(), 1);
}

// A client shows the office's reports: none of their ids is ever written here.
TEST_F(SiteReportOperationsTest, AClientReadsTheOfficesReportsAndWritesNone)
{
    SiteReport office = report(QStringLiteral("Villa"));
    // Where the editor keeps a chosen photo: the office serves no file from elsewhere.
    office.photos = {
        valueOf(SiteReportOperations::copyPhoto(picture(QStringLiteral("ofis.png"), Qt::green)))};
    office = valueOf(SiteReportOperations::save(office));
    becomeClient(UserRole::patron);

    const QList<SiteReport> listed = valueOf(SiteReportOperations::reports());
    ASSERT_EQ(listed.size(), 1);
    // The listed report carries the office's id, so saving it would write to an office row;
    // reading is allowed, this is not.
    EXPECT_EQ(failureOf(SiteReportOperations::save(listed.first())), ClientRecords::kRefusal);
    EXPECT_EQ(failureOf(SiteReportOperations::deleteReport(*office.id)), ClientRecords::kRefusal);
    EXPECT_EQ(failureOf(SiteReportOperations::copyPhoto(office.photos.first())),
              ClientRecords::kRefusal);
    EXPECT_EQ(count(QStringLiteral("site_reports")), 1);

    // The photo comes from the office into the download cache.
    const std::optional<QImage> thumb = valueOf(SiteReportOperations::thumbnail(listed.first(), 8));
    ASSERT_TRUE(thumb.has_value());
    // The centre of the 8 × 8 thumbnail; green shows that the office's own picture arrived.
    EXPECT_EQ(thumb->pixelColor(4, 4), QColor(Qt::green));
    // The cache name is built from the report id, the position of the photo in the list and its
    // path, so the lookup has to use the same three.
    EXPECT_TRUE(RemoteFileCache::find(
                    RemoteFileCache::siteReportPhotoName(*office.id, 0, office.photos.first()))
                    .has_value());
    // The PDF of an office report is made here, with the office's photo.
    const SiteReportOperations::Pdf pdf = valueOf(SiteReportOperations::exportPdf(listed.first()));
    EXPECT_TRUE(QFileInfo::exists(pdf.path));
}

TEST_F(SiteReportOperationsTest, AClientsDayEndMarksTheDaysAtTheOfficeAndKeepsTheReportHere)
{
    const qint64 ali = person(QStringLiteral("Ali Usta"), QStringLiteral("calisan"));
    becomeClient(UserRole::patron);
    // Unlike rewriting an office report, a day-end is accepted from a client: the mark and one new
    // report are both present afterwards.
    valueOf(SiteReportOperations::recordDayEnd({ali}, kDay, report(QStringLiteral("Villa"))));
    ASSERT_EQ(attendanceOn(kDay).size(), 1);
    EXPECT_EQ(attendanceOn(kDay).first().status, AttendanceStatus::tamGun);
    EXPECT_EQ(count(QStringLiteral("site_reports")), 1);
}

// The office refuses the attendance of a user outside the site and personnel departments: no
// report is kept after a refused day.
TEST_F(SiteReportOperationsTest, AClientsRefusedDayKeepsNoReport)
{
    const qint64 ali = person(QStringLiteral("Ali Usta"), QStringLiteral("calisan"));
    becomeClient(UserRole::personel);
    const QString failure =
        failureOf(SiteReportOperations::recordDayEnd({ali}, kDay, report(QStringLiteral("Villa"))));
    // 403 is the HTTP status for a forbidden request, so the message shows that the refusal came
    // as a server's answer.
    EXPECT_TRUE(failure.contains(QStringLiteral("(403)"))) << failure.toStdString();
    // Neither half remains: the person has no mark for the day, and the report that came with it
    // was not kept.
    EXPECT_TRUE(attendanceOn(kDay).isEmpty());
    EXPECT_EQ(count(QStringLiteral("site_reports")), 0);
}

}  // namespace
