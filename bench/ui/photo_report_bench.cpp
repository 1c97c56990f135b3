#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include <benchmark/benchmark.h>

#include "engine/report_service.h"
#include "utils/app_paths.h"

// The site report and the service form with phone photos: 12-megapixel JPEGs of 4000 × 3000,
// as many as a busy site takes in a day. Each run reports its wall time, the PDF's size and
// the most resident memory it took above what the process held before it (the peak is reset
// before each run). The target: 60 photos within 300 MB above that and a PDF of a few MB.
namespace {

constexpr int kMostPhotos = 60;
const QSize kPhoneShot(4000, 3000);

// A picture with the detail of a photo (soft gradients and sensor noise), so that its JPEG
// weighs what a phone's does, each one different.
QByteArray phoneShot(quint32 seed)
{
    QImage image(kPhoneShot, QImage::Format_RGB32);
    QRandomGenerator noise(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(noise.bounded(24)) - 12;
            line[x] = qRgb(qBound(0, (x * 255) / image.width() + grain, 255),
                           qBound(0, (y * 255) / image.height() + grain, 255),
                           qBound(0, int(seed * 37 % 200) + grain, 255));
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return jpeg;
}

struct PhotoFolder {
    QTemporaryDir dir{QDir(AppPaths::privateTempDir()).filePath(QStringLiteral("bench-XXXXXX"))};
    QStringList paths;

    PhotoFolder()
    {
        for (int i = 0; i < kMostPhotos; ++i) {
            const QString path =
                dir.filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(phoneShot(quint32(i + 1))) < 0) {
                qFatal("the benchmark photos cannot be written");
            }
            paths.append(path);
        }
    }
};

const PhotoFolder& photoFolder()
{
    static const PhotoFolder folder;
    return folder;
}

// A field of /proc/self/status in kilobytes.
qint64 statusKb(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field + ':'))) {
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

// Makes the peak resident memory start again from the present.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) {
        refs.write("5");
    }
}

void measure(benchmark::State& state, const std::function<QByteArray(const QStringList&)>& build)
{
    const QStringList photos = photoFolder().paths.mid(0, int(state.range(0)));
    qint64 pdfBytes = 0;
    qint64 peakAboveKb = 0;
    for (auto _ : state) {
        resetPeak();
        const qint64 before = statusKb("VmRSS");
        const QByteArray pdf = build(photos);
        peakAboveKb = std::max(peakAboveKb, statusKb("VmHWM") - before);
        pdfBytes = pdf.size();
    }
    state.counters["pdf_MB"] = double(pdfBytes) / (1 << 20);
    state.counters["peak_MB_above_start"] = double(peakAboveKb) / 1024;
}

void BM_SiteReportWithPhoneShots(benchmark::State& state)
{
    measure(state, [](const QStringList& photos) {
        SiteReport report(QStringLiteral("Kuzey Blok Şantiyesi"), 1'750'000'000'000,
                          QStringLiteral("Güneşli"), {QStringLiteral("Ali Kaya")},
                          QStringLiteral("Temel betonu döküldü."));
        return ReportService::buildSiteReport(ReportLetterhead::current(), report, photos);
    });
}

void BM_ServiceFormWithPhoneShots(benchmark::State& state)
{
    measure(state, [](const QStringList& photos) {
        ServisTalebi request(7);
        request.id = 42;
        return ReportService::buildServisFormu(ReportLetterhead::current(),
                                               QStringLiteral("Kombi X200"), {},
                                               QStringLiteral("Ak Yapı"), {}, request, std::nullopt,
                                               photos, QString());
    });
}

}  // namespace

BENCHMARK(BM_SiteReportWithPhoneShots)
    ->Arg(10)
    ->Arg(30)
    ->Arg(kMostPhotos)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_ServiceFormWithPhoneShots)
    ->Arg(kMostPhotos)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
