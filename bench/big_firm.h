#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class AppUser;
class SqliteDatabase;

// A realistic big firm in the program's own database file, for the speed benchmarks: 5,000
// persons, 20 cash books with 100,000 entries, 30,000 current-account movements, 2,000 cheques
// and notes, 5,000 materials with 500,000 stock movements, 50,000 documents with about 2 KB of
// page text each, 20,000 activity lines, two years of attendance, and the day-to-day work of
// five years: 30,000 tasks given to 60 foremen, 20,000 service requests kept by 40 technicians,
// 2,000 site reports, 3,000 quotes, 3,000 purchase invoices and 2,000 purchase requests, and 8
// sticky notes. The file is created by DatabaseHelper's own open, so it has the real schema (and
// whatever the open adds to it). Every value comes from a fixed seed: two builds hold the same
// rows.
//
// Built once per process, in a private temporary folder that goes away with the process.
class BigFirm {
public:
    static constexpr int kPersons = 5000;
    // The first persons are the firm's workers, the rest customers and suppliers.
    static constexpr int kWorkers = 4000;
    static constexpr int kCashBooks = 20;
    static constexpr int kCashEntries = 100000;
    static constexpr int kCariMovements = 30000;
    static constexpr int kCekSenetler = 2000;
    static constexpr int kMaterials = 5000;
    static constexpr int kStockMovements = 500000;
    static constexpr int kDocuments = 50000;
    static constexpr int kActivityLines = 20000;
    static constexpr int kProjects = 60;
    static constexpr int kTasks = 30000;
    static constexpr int kServisTalepleri = 20000;
    static constexpr int kSiteReports = 2000;
    static constexpr int kTeklifler = 3000;
    static constexpr int kAlisFaturalari = 3000;
    static constexpr int kSatinAlmaTalepleri = 2000;
    // Sticky notes, most with a reminder that fell due long ago.
    static constexpr int kStickyNotes = 8;
    // Workers with an attendance sheet, over this many months.
    static constexpr int kAttendanceWorkers = 200;
    static constexpr int kAttendanceMonths = 24;
    static constexpr int kFirstAttendanceYear = 2023;

    // The firm, built on first use. Every call points DatabaseHelper at the firm's file again,
    // so benchmarks of other files may run in between.
    static BigFirm& instance();
    // The document catalogue with every type that expires tracked, held in memory for the
    // process, as a firm that watches its papers has it.
    static void trackEveryExpiringType();
    // The firm's owner account `name` with the PIN "1234", made on the first ask.
    static AppUser ownerAccount(const QString& name);

    QString filePath() const { return m_filePath; }

    // The files of a firm that has worked for years, 57,224 of them: one PDF a document in its
    // person's folder, the photos of 2,225 cash entries, 692 of service requests, 889
    // signatures, 2,000 of site reports, 918 receipts and 500 persons. They are written into
    // `programDir`, and the stored paths of `db` (a copy of the firm's file) name them as they
    // were written on the firm's old computer ("C:\Users\eski\Documents\mirvel\..."), as
    // after a move. Documents read like text and compress well; photos are noise and do not.
    // `divisor` thins every kind out for a quick run.
    static constexpr int kFiles = 57224;
    struct Files {
        int count = 0;
        qint64 bytes = 0;
    };
    static Files writeFiles(SqliteDatabase& db, const QString& programDir, int divisor = 1);

    // A page of a scanned document of about `bytes` bytes of UTF-8 naming `personIndex`
    // (0-based, as in the person list by id), the same for the same seed.
    static QString pageText(quint64 seed, int bytes, int personIndex);

    // Ids for the one-row benchmarks: a worker with documents, a customer with movements.
    static constexpr qint64 kSampleWorkerId = 1234;
    static constexpr qint64 kSampleCustomerId = kWorkers + 17;
    static constexpr qint64 kSampleBookId = 7;
    static constexpr qint64 kSampleMaterialId = 2500;

private:
    BigFirm();
    void pointHelperHere();
    void build();

    std::unique_ptr<QTemporaryDir> m_home;
    QString m_filePath;
};
