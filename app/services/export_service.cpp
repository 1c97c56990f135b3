/*
 * Turns records and tables into semicolon-separated text or a ZIP archive and returns the path of
 * the finished file. The CSV builders gather the whole text in memory and hand it to writeCsv
 * once, so a failed write leaves no half-written file under the final name. Since csvLine joins
 * cells as they come, each builder has to pass free text through cleanCell first and hand over
 * numbers already formatted. The ZIP export goes through ZipOut, whose archive exists on disk only
 * after close().
 */
#include "services/export_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <cmath>

#include <zip.h>

#include "models/signed_kurus.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"
#include "utils/clock.h"
#include "utils/money.h"
#include "utils/turkish_format.h"

namespace {

const QString kNoName = QStringLiteral("İsimsiz");
// Plain ASCII: the file name must survive any archive tool or mail client.
const QString kNoNameFile = QStringLiteral("Isimsiz");

// The one number form of the files: a number written with a decimal point, the point made a
// comma.
QString decimalComma(QString number)
{
    // Callers pass ungrouped text from QString::number or kurusText, so there is at most one point
    // to replace: "2.5" becomes "2,5".
    return number.replace(u'.', u',');
}

// Does no escaping: a ";" or line break left in a cell would shift the columns or split the row.
QString csvLine(const QStringList& cells)
{
    return cells.join(u';') + u'\n';
}

QString cleanLine(const QStringList& cells)
{
    QStringList cleaned;
    cleaned.reserve(cells.size());
    for (const QString& cell : cells) {
        cleaned.append(ExportService::cleanCell(cell));
    }
    return csvLine(cleaned);
}

QString stamped(const QString& prefix, const char* extension)
{
    // The milliseconds keep successive exports with the same prefix apart.
    return prefix + QString::number(Clock::nowMs()) + QLatin1String(extension);
}

// The whole text in one write, replacing a file of the same name.
QString writeCsv(const QString& fileName, const QString& text)
{
    const QString path = QDir(AppPaths::privateTempDir()).filePath(fileName);
    QSaveFile file(path);
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    // QSaveFile replaces the target only at commit(), so a failed open or a short write leaves an
    // earlier file untouched. The count is compared in UTF-8 bytes, which outnumber the characters
    // of Turkish text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw AppError(
            QStringLiteral("CSV dosyası yazılamadı: %1 (%2)").arg(path, file.errorString()));
    }
    return path;
}

QString dateCell(const std::optional<qint64>& ms)
{
    // A missing date still fills its column with an empty cell, so the cells after it stay under
    // their headers.
    return ms ? TurkishFormat::formatDateMs(*ms) : QString();
}

// "rapor.pdf", then "rapor (2).pdf": Windows unpacks names regardless of case, so the
// names are kept apart regardless of case too.
QString uniqueEntryName(const QString& fileName, QSet<QString>& taken)
{
    QString name = fileName;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A dot in first place starts no extension: ".env" is all stem and its double becomes ".env
    // (2)". Only the last dot splits, so "a.tar.gz" becomes "a.tar (2).gz".
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    // Each try is built from the original stem, so suffixes don't pile up: with "a.pdf" and "a
    // (2).pdf" taken, "A.pdf" becomes "A (3).pdf".
    for (int n = 2; taken.contains(name.toCaseFolded()); ++n) {
        name = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(extension);
    }
    taken.insert(name.toCaseFolded());
    return name;
}

// Owns one libzip handle from construction to close(). An exception in between lets the destructor
// discard the archive, so nothing is written.
class ZipOut {
public:
    explicit ZipOut(const QString& path) : m_path(path)
    {
        int code = 0;
        // ZIP_TRUNCATE ignores the content of a file already at the path. Without a handle to ask,
        // the error text has to be built from the code, and it is copied before zip_error_fini
        // frees it.
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (!m_zip) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            const QString detail = QString::fromUtf8(zip_error_strerror(&error));
            zip_error_fini(&error);
            fail(detail);
        }
    }
    ~ZipOut()
    {
        // Still set when add() threw or zip_close failed, as libzip frees the handle only on a
        // successful close.
        if (m_zip) {
            zip_discard(m_zip);
        }
    }
    ZipOut(const ZipOut&) = delete;
    ZipOut& operator=(const ZipOut&) = delete;

    void add(const QString& name, const QString& file)
    {
        // Offset 0 and length -1 take the whole file. libzip reads it only in zip_close, so the
        // file must stay in place until then.
        zip_source_t* source = zip_source_file(m_zip, QFile::encodeName(file).constData(), 0, -1);
        if (!source) {
            fail(QString::fromUtf8(zip_strerror(m_zip)));
        }
        if (zip_file_add(m_zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // The archive takes over the source only when zip_file_add succeeds; after a failure
            // it is still ours to free.
            zip_source_free(source);
            fail(QString::fromUtf8(zip_strerror(m_zip)));
        }
        ++m_entries;
    }

    void close()
    {
        if (m_entries == 0) {
            // libzip writes no file for an empty archive; the caller still gets a sound one.
            zip_discard(std::exchange(m_zip, nullptr));
            // The handle is already null here, so an exception from this call leaves the
            // destructor nothing to discard twice.
            writeEmptyArchive();
            return;
        }
        if (zip_close(m_zip) != 0) {
            fail(QString::fromUtf8(zip_strerror(m_zip)));
        }
        // A successful zip_close has freed the handle; the destructor must not see it again.
        m_zip = nullptr;
    }

private:
    void writeEmptyArchive() const
    {
        QSaveFile file(m_path);
        // The end-of-central-directory record alone: no entries, no comment.
        const QByteArray record = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
        if (!file.open(QIODevice::WriteOnly) || file.write(record) != record.size() ||
            !file.commit()) {
            fail(file.errorString());
        }
    }
    [[noreturn]] void fail(const QString& detail) const
    {
        throw AppError(QStringLiteral("ZIP dosyası yazılamadı: %1 (%2)").arg(m_path, detail));
    }

    QString m_path;
    zip_t* m_zip = nullptr;
    int m_entries = 0;
};

}  // namespace

QString ExportService::buildCsv(const QList<DocumentRecord>& documents,
                                const QHash<qint64, QString>& names)
{
    QString text = csvLine({QStringLiteral("Çalışan"), QStringLiteral("Belge Türü"),
                            QStringLiteral("Belge Tarihi"), QStringLiteral("Geçerlilik/Son Tarih"),
                            QStringLiteral("Sayfa"), QStringLiteral("Kaynak Dosya")});
    for (const DocumentRecord& document : documents) {
        // Covers both a document without a person and an id that is not in the hash. The first
        // test must come first, as it guards the dereference.
        const QString name = document.employeeId && names.contains(*document.employeeId)
                                 ? names.value(*document.employeeId)
                                 : kNoName;
        text += csvLine({cleanCell(name), cleanCell(document.docType),
                         dateCell(document.documentDate), dateCell(document.expiryDate),
                         QString::number(document.pageCount), cleanCell(document.sourceFile)});
    }
    return writeCsv(stamped(QStringLiteral("Orvanta_Ozet_"), ".csv"), text);
}

QString ExportService::buildCashCsv(const QList<CashEntry>& entries)
{
    QString text = csvLine({QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Tür"),
                            QStringLiteral("Kategori"), QStringLiteral("Açıklama"),
                            QStringLiteral("Tutar"), QStringLiteral("Bakiye")});
    // The figures the book's screen and its PDF show: each line in kuruş, sums of those.
    qint64 balance = 0;
    for (const CashEntry& entry : entries) {
        // Added before the line is built, so a row shows the balance after its own entry: 10000
        // and then -2550 kuruş give "100,00" and "74,50". Entries are taken in the order given,
        // without sorting.
        balance += signedKurus(entry);
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(entry.ts);
        text += csvLine({TurkishFormat::formatDate(time), TurkishFormat::formatTime(time),
                         entry.isIncome ? QStringLiteral("Gelir") : QStringLiteral("Gider"),
                         cleanCell(entry.category), cleanCell(entry.note),
                         kurusText(signedKurus(entry)), kurusText(balance)});
    }
    return writeCsv(stamped(QStringLiteral("Kasa_"), ".csv"), text);
}

QString ExportService::buildGenericCsv(const QString& baseName, const QStringList& headers,
                                       const QList<QStringList>& rows)
{
    // Headers are cleaned like the rows, as both come from the caller. A formatted amount such as
    // "-12,50" passes through unchanged.
    QString text = cleanLine(headers);
    for (const QStringList& row : rows) {
        text += cleanLine(row);
    }
    return writeCsv(stamped(cleanFileName(baseName) + u'_', ".csv"), text);
}

QString ExportService::buildAttendanceCsv(const QList<AttendanceSummary>& summaries,
                                          const QDate& dayInMonth)
{
    QString text =
        csvLine({QStringLiteral("Kişi"), QStringLiteral("Tam"), QStringLiteral("Yarım"),
                 QStringLiteral("Gelmedi"), QStringLiteral("İzinli"), QStringLiteral("Raporlu"),
                 QStringLiteral("Resmi Tatil"), QStringLiteral("Hafta Tatili"),
                 QStringLiteral("Fazla Mesai (saat)"), QStringLiteral("Hak Edilen Yevmiye"),
                 QStringLiteral("Günlük Ücret"), QStringLiteral("Yevmiye Tutarı"),
                 QStringLiteral("Mesai Tutarı"), QStringLiteral("Kazanılan"),
                 QStringLiteral("Avans"), QStringLiteral("Net Ödenecek (TL)")});
    for (const AttendanceSummary& summary : summaries) {
        QStringList cells{cleanCell(summary.employee.fullName)};
        // The columns follow the enum's numeric values, so the status headers above must keep the
        // same order and number.
        for (int status = 0; status < AttendanceStatuses::kCount; ++status) {
            cells.append(QString::number(summary.count(AttendanceStatus(status))));
        }
        // Same order as the last eight headers. Each figure is rounded on its own, so printed
        // parts may not add up: 100.04 and 50.04 show as "100,0" and "50,0", their sum as "150,1".
        for (const double value :
             {summary.overtimeHours, summary.earnedDays, summary.employee.dailyWage, summary.wage,
              summary.overtimePay, summary.wage + summary.overtimePay, summary.advanceTotal,
              summary.net()}) {
            cells.append(shortNumber(value));
        }
        text += csvLine(cells);
    }
    const QString fileName = QStringLiteral("Puantaj_%1_%2.csv")
                                 .arg(dayInMonth.year())
                                 .arg(dayInMonth.month(), 2, 10, QLatin1Char('0'));
    return writeCsv(fileName, text);
}

QString ExportService::zipEmployeeDocs(const std::optional<Employee>& person,
                                       const QList<DocumentRecord>& documents)
{
    // Cleaning also replaces slashes, which would otherwise make part of the name a folder in the
    // path below.
    const QString name = person ? cleanFileName(person->fullName) : kNoNameFile;
    const QString path = QDir(AppPaths::privateTempDir()).filePath(stamped(name + u'_', ".zip"));
    ZipOut archive(path);
    QSet<QString> taken;
    for (const DocumentRecord& document : documents) {
        const QFileInfo file(document.filePath);
        // False for a folder too, so only regular files reach the archive.
        if (file.isFile()) {
            archive.add(uniqueEntryName(file.fileName(), taken), file.absoluteFilePath());
        }
    }
    archive.close();
    return path;
}

QString ExportService::cleanCell(const QString& text)
{
    QString cell = text;
    // Runs before the number test because "$" also matches ahead of a final line feed. Replacement
    // is one for one: "\r\n" leaves two spaces.
    cell.replace(u';', u',').replace(u'\n', u' ').replace(u'\r', u' ');
    // An optional sign and "₺", digit groups split by single points or commas, then an optional
    // "₺" or "TL". "-1.234,56 TL" matches and stays as it is; "-5+3" does not and gets the
    // apostrophe.
    static const QRegularExpression plainNumber(
        QStringLiteral("^[+-]?₺?[0-9]+(?:[.,][0-9]+)*(?: ?(?:₺|TL))?$"));
    // A leading double quote opens a quoted field in a spreadsheet's CSV reader, whose content
    // may then begin with "=".
    static const QString formulaStarts = QStringLiteral("=+-@\t\"");
    // front() needs at least one character, hence the empty test first.
    if (!cell.isEmpty() && formulaStarts.contains(cell.front()) &&
        !plainNumber.match(cell).hasMatch()) {
        cell.prepend(u'\'');
    }
    return cell;
}

QString ExportService::cleanFileName(const QString& name)
{
    static const QRegularExpression forbidden(QStringLiteral(R"([\\/:*?"<>|]+)"));
    return QString(name).replace(forbidden, QStringLiteral("_"));
}

QString ExportService::shortNumber(double value)
{
    // The bound keeps the cast within qint64, and infinity and NaN never reach it. The test sees
    // the unrounded value, so 3 gives "3" but 2.96 gives "3,0".
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15) {
        return QString::number(qint64(value));
    }
    return decimalComma(QString::number(value, 'f', 1));
}

QString ExportService::twoDecimals(double value)
{
    return kurusText(Money::kurus(value));
}

QString ExportService::kurusText(qint64 kurus)
{
    // Negating as unsigned also works for the lowest qint64, whose positive counterpart does not
    // fit the signed type.
    const quint64 size = kurus < 0 ? 0 - quint64(kurus) : quint64(kurus);
    // The sign is written apart from the digits because the lira part alone can lose it: -5 kuruş
    // has 0 lira and must give "-0,05".
    return decimalComma(QStringLiteral("%1%2.%3")
                            .arg(kurus < 0 ? QStringLiteral("-") : QString())
                            .arg(size / 100)
                            .arg(size % 100, 2, 10, QLatin1Char('0')));
}

QString ExportService::quantity(double value)
{
    QString text = QString::number(value, 'f', 3);
    // The test for a point stops the cutting at the whole part: 100 goes from "100.000" to "100."
    // to "100" and keeps its zeros.
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.'))) {
        text.chop(1);
    }
    // A tiny negative such as -0.0001 is rounded to "-0.000" and cut to "-0", which is written
    // without its sign.
    return decimalComma(text == QLatin1String("-0") ? QStringLiteral("0") : text);
}
