/*
 * Checks the document type catalogue, the archive statistics and the audit report against
 * documents stored row by row. The catalogue is static state in CategoryStore, which decides what
 * the statistics and the audit rate, so SetUp resets it and the tests then mark the types they
 * need as tracked. Where office and client are compared, the local result is taken first and the
 * same call is repeated after becomeClient. A FakeClock fixes the time wherever expiry or month
 * bars depend on it.
 */
#include <QDir>
#include <QFileInfo>

#include "data/task_result.h"
#include "engine/category_store.h"
#include "operations/archive_stats_operations.h"
#include "operations/audit_operations.h"
#include "operations/document_type_operations.h"
#include "operations_fixture.h"
#include "services/storage_layout.h"
#include "support/fake_clock.h"
#include "support/pdf_probe.h"
#include "support/reader_hold.h"
#include "utils/app_paths.h"
#include "utils/memory_preference_store.h"

namespace {

// A day in milliseconds, 24 * 60 * 60 * 1000, the unit of the clock values that the tests add it
// to.
constexpr qint64 kDayMs = 86400000;

DocCategory typeNamed(const QString& name, QStringList keywords = {},
                      std::optional<int> months = std::nullopt, bool tracked = false)
{
    DocCategory category;
    category.name = name;
    category.keywords = std::move(keywords);
    category.validityMonths = months;
    category.tracked = tracked;
    return category;
}

// Names come in catalogue order, so comparing two of these lists also proves that no type moved.
QStringList catalogueNames()
{
    QStringList names;
    for (const DocCategory& category : CategoryStore::categories()) {
        names.append(category.name);
    }
    return names;
}

class ArchiveReviewOperationsTest : public OperationsFixture {
protected:
    void SetUp() override
    {
        OperationsFixture::SetUp();
        // Without this, types tracked, renamed or removed by one test would carry over into the
        // next.
        CategoryStore::resetToBuiltIns();
    }
    static void track(const QString& name)
    {
        // The loop variable is a copy, so the change counts only once addOrUpdate stores it. A
        // name the catalogue lacks changes nothing and raises no error.
        for (DocCategory category : CategoryStore::categories()) {
            if (category.name == name) {
                category.tracked = true;
                CategoryStore::addOrUpdate(category);
            }
        }
    }
    // Inserts the row only; no file is written at the path. The type is also passed as the first
    // constructor argument, and a personId of nullopt leaves the document with no person.
    static DocumentRecord stored(std::optional<qint64> personId, const QString& type,
                                 const QString& text, std::optional<qint64> expiry,
                                 qint64 createdAt)
    {
        DocumentRecord document(type, QStringLiteral("/yok/belge.pdf"), type,
                                QStringLiteral("belge.pdf"), text, 1, std::nullopt, expiry,
                                personId);
        document.createdAt = createdAt;
        return db().documents().insertDocument(document);
    }
};

TEST_F(ArchiveReviewOperationsTest, ANewTypeOfAnExistingNameReplacesItInPlace)
{
    const QStringList before = catalogueNames();
    const DocCategory invoice =
        typeNamed(QStringLiteral("Fatura"), {QStringLiteral("fatura")}, 24, true);
    // The second argument is the name the type had before editing; nullopt means a new type. Since
    // "Fatura" exists already, the save overwrites that entry and the list keeps its length and
    // order.
    valueOf(DocumentTypeOperations::save(invoice, std::nullopt));
    EXPECT_EQ(catalogueNames(), before);
    EXPECT_EQ(CategoryStore::categories().at(before.indexOf(QStringLiteral("Fatura"))), invoice);
    // Kept in the preferences, where the next start reads it.
    EXPECT_TRUE(preferences()
                    .getString(CategoryStore::kCatalogueKey)
                    ->contains(QStringLiteral("\"validityMonths\":24")));
}

TEST_F(ArchiveReviewOperationsTest, ARenameOntoAnotherTypesNameIsRefusedAndChangesNothing)
{
    // A catalogue kept from an earlier change, which the refusal leaves as it was.
    CategoryStore::save();
    const QList<DocCategory> before = CategoryStore::categories();
    const std::optional<QString> stored = preferences().getString(CategoryStore::kCatalogueKey);
    ASSERT_TRUE(stored.has_value());
    // Here the former name is "Sözleşme" and the new one belongs to another type, so saving would
    // leave two types under one name or lose one.
    EXPECT_EQ(failureOf(DocumentTypeOperations::save(typeNamed(QStringLiteral("Fatura")),
                                                     QStringLiteral("Sözleşme"))),
              QStringLiteral("Bu adda bir belge türü zaten var."));
    EXPECT_EQ(CategoryStore::categories(), before);
    EXPECT_EQ(preferences().getString(CategoryStore::kCatalogueKey), stored);

    // A type keeps its own name, or takes a free one, in its place.
    const qsizetype place = catalogueNames().indexOf(QStringLiteral("Sözleşme"));
    // The former and new names are equal, which must not count as a clash with itself.
    valueOf(DocumentTypeOperations::save(
        typeNamed(QStringLiteral("Sözleşme"), {QStringLiteral("kontrat")}),
        QStringLiteral("Sözleşme")));
    valueOf(DocumentTypeOperations::save(typeNamed(QStringLiteral("Kira Sözleşmesi")),
                                         QStringLiteral("Sözleşme")));
    EXPECT_EQ(catalogueNames().at(place), QStringLiteral("Kira Sözleşmesi"));
    EXPECT_EQ(catalogueNames().size(), before.size());

    valueOf(DocumentTypeOperations::remove(QStringLiteral("Kira Sözleşmesi")));
    EXPECT_FALSE(catalogueNames().contains(QStringLiteral("Kira Sözleşmesi")));
}

TEST_F(ArchiveReviewOperationsTest, StatisticsReadTheSameHereAndFromTheOfficeServer)
{
    const FakeClock clock(QDateTime(QDate(2026, 1, 10), QTime(12, 0)));
    const qint64 now = clock.now();
    track(QStringLiteral("Periyodik Muayene"));
    const qint64 ali = person(QStringLiteral("Ali Kaya"), QStringLiteral("calisan"));
    person(QStringLiteral("Beta Yapı"), QStringLiteral("musteri"));
    // Expiry equal to now is the edge case: this one still counts as expiring soon, while the
    // next, one millisecond earlier, is expired. Forty days before 10 January 2026 is 1 December
    // 2025, which gives December its single document.
    stored(ali, QStringLiteral("Periyodik Muayene"), QStringLiteral("muayene"), now,
           now - 40 * kDayMs);
    // The text mixes ordinary white space with a no-break space and an em space, which a plain
    // trim of ASCII blanks would leave behind as text.
    stored(ali, QStringLiteral("Fatura"), QStringLiteral(" \n\t\u00A0\u2003"), now - 1,
           now - 2 * kDayMs);
    stored(std::nullopt, QStringLiteral("Fatura"), QString(), std::nullopt, now - kDayMs);
    const DocumentRecord trashed =
        stored(ali, QStringLiteral("Sözleşme"), QStringLiteral("metin"), now - kDayMs, now);
    // In the trash it must drop out of every figure. Counted, it would make 4 documents, 3 types,
    // 2 expired and 3 for January.
    db().documents().moveToTrash(*trashed.id);

    QMap<QString, int> counts = db().documents().typeCounts();
    const ArchiveStats here = valueOf(ArchiveStatsOperations::load(
        db().persons().getEmployees(), counts, db().documents().documentCounts().value({})));
    EXPECT_EQ(here.documents, 3);
    EXPECT_EQ(here.persons, 2);
    EXPECT_EQ(here.types, 2);
    // The one document stored without a person; its number reaches load as the third argument,
    // looked up under the empty key.
    EXPECT_EQ(here.waiting, 1);
    EXPECT_EQ(here.expired, 1);
    EXPECT_EQ(here.expiringSoon, 1);
    // White space of any kind is no text.
    EXPECT_EQ(here.readableText(), QStringLiteral("%33 (1 / 3)"));
    // The last bar is the current month: the documents made two days and one day ago fall on 8 and
    // 9 January. Index 4 is the month before.
    EXPECT_EQ(here.monthBars.last(), (ArchiveStats::Bar{QStringLiteral("Oca"), 2}));
    EXPECT_EQ(here.monthBars.at(4), (ArchiveStats::Bar{QStringLiteral("Ara"), 1}));
    // Beta Yapı has no document of the tracked type; Ali Kaya has one, so the bar stands at 1.
    EXPECT_EQ(here.missingBars,
              (QList<ArchiveStats::Bar>{{QStringLiteral("Periyodik Muayene"), 1}}));

    // The count of readable documents is read from its index, not from the pages.
    const QString plan =
        db().database()
            .rows(
                QStringLiteral(
                    "EXPLAIN QUERY PLAN SELECT COUNT(*) FROM documents WHERE isDeleted = 0 AND ") +
                DocumentQueries::kHasText)
            .value(0)
            .value(u"detail")
            .toString();
    EXPECT_TRUE(plan.contains(QStringLiteral("idx_documents_readable"))) << qPrintable(plan);

    becomeClient(QStringLiteral("patron"));
    // Gets the same counts map as the local call, so a difference can only come from what load
    // itself reads.
    const ArchiveStats office = valueOf(ArchiveStatsOperations::load(
        db().persons().getEmployees(), counts, db().documents().documentCounts().value({})));
    EXPECT_EQ(office.documents, here.documents);
    EXPECT_EQ(office.expired, here.expired);
    EXPECT_EQ(office.expiringSoon, here.expiringSoon);
    EXPECT_EQ(office.readableText(), here.readableText());
    EXPECT_EQ(office.monthBars, here.monthBars);
    EXPECT_EQ(office.missingBars, here.missingBars);
}

// The statistics are read on the reader while "Belge türleri" may change the catalogue on the
// window's thread: the read rates the types tracked when it was asked for and never reaches
// into the catalogue being changed.
TEST_F(ArchiveReviewOperationsTest, StatisticsRateTheTypesTrackedWhenAskedWhileTheCatalogueChanges)
{
    track(QStringLiteral("Periyodik Muayene"));
    track(QStringLiteral("İSG Eğitimi"));
    const qint64 ali = person(QStringLiteral("Ali Kaya"), QStringLiteral("calisan"));
    stored(ali, QStringLiteral("Periyodik Muayene"), {}, std::nullopt, 1);

    // Held in an optional so that reset() can release the reader at a chosen point instead of at
    // the end of the test.
    std::optional<ReaderHold> hold(std::in_place, db().reader(), QStringLiteral("documents"));
    // A QCoro task starts running when it is called, so load has already begun when the catalogue
    // changes below. It is not awaited here.
    QCoro::Task<ArchiveStats> loading = ArchiveStatsOperations::load(
        db().persons().getEmployees(), db().documents().typeCounts(), 0);
    ASSERT_TRUE(hold->reached());
    // Meanwhile a tracked type is deleted, another no longer tracked, and a third tracked.
    valueOf(DocumentTypeOperations::remove(QStringLiteral("İSG Eğitimi")));
    for (DocCategory category : CategoryStore::categories()) {
        if (category.name == QStringLiteral("Periyodik Muayene") ||
            category.name == QStringLiteral("KKD Zimmet")) {
            category.tracked = !category.tracked;
            // Saving under its own name edits the type in place. The flip turns "Periyodik
            // Muayene" off and "KKD Zimmet" on.
            valueOf(DocumentTypeOperations::save(category, category.name));
        }
    }
    // Must come before waiting for the task, whose read is held until then.
    hold.reset();

    const ArchiveStats stats = valueOf(std::move(loading));
    EXPECT_TRUE(stats.tracking);
    // When asked, both types were tracked. Ali has the examination, without an expiry, so only the
    // training is missing, and it is reported although the type has since been deleted.
    EXPECT_EQ(stats.missingBars, (QList<ArchiveStats::Bar>{{QStringLiteral("İSG Eğitimi"), 1}}));
    // The next read rates the catalogue as it is now.
    const ArchiveStats next = valueOf(ArchiveStatsOperations::load(
        db().persons().getEmployees(), db().documents().typeCounts(), 0));
    EXPECT_EQ(next.missingBars, (QList<ArchiveStats::Bar>{{QStringLiteral("KKD Zimmet"), 1}}));
}

TEST_F(ArchiveReviewOperationsTest, AuditRowsAndTheReportCoverEveryPersonHereAndOnAClient)
{
    const FakeClock clock(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
    const qint64 now = clock.now();
    track(QStringLiteral("Periyodik Muayene"));
    track(QStringLiteral("İSG Eğitimi"));
    const qint64 ali = person(QStringLiteral("Ali Kaya"), QStringLiteral("calisan"));
    const qint64 beta = person(QStringLiteral("Beta Yapı"), QStringLiteral("musteri"));
    // The latest expiry rates the type; one without an expiry is passed over.
    stored(ali, QStringLiteral("Periyodik Muayene"), {}, now - 10 * kDayMs, 1);
    stored(ali, QStringLiteral("Periyodik Muayene"), {}, now + 30 * kDayMs, 2);
    stored(ali, QStringLiteral("Periyodik Muayene"), {}, std::nullopt, 3);
    stored(ali, QStringLiteral("İSG Eğitimi"), {}, now + 10 * kDayMs, 4);

    const QList<Employee> persons = db().persons().getEmployees();
    // Flattens each row to one line of the name and type=status pairs, so the two sides compare by
    // content and a mismatch prints readably.
    const auto describe = [](const QList<ComplianceRow>& rows) {
        QStringList lines;
        for (const ComplianceRow& row : rows) {
            QStringList parts{row.employee.fullName};
            for (const TypeStatus& status : row.statuses) {
                parts.append(QStringLiteral("%1=%2").arg(status.typeName).arg(int(status.status)));
            }
            lines.append(parts.join(QLatin1Char(' ')));
        }
        return lines;
    };
    const QList<ComplianceRow> here = valueOf(AuditOperations::rows(persons));
    ASSERT_EQ(here.size(), 2);
    EXPECT_EQ(here.at(0).employee.id, ali);
    EXPECT_EQ(here.at(0).statuses.at(0).status, DocStatus::valid);
    // Ten days ahead is already expiring soon, whereas the 30 days of the other type still rate as
    // valid.
    EXPECT_EQ(here.at(0).statuses.at(1).status, DocStatus::expiringSoon);
    EXPECT_EQ(here.at(1).employee.id, beta);
    // A person without documents still gets a row, with both tracked types missing.
    EXPECT_EQ(here.at(1).missingCount(), 2);

    const QString path = valueOf(AuditOperations::saveReport(persons));
    EXPECT_EQ(QFileInfo(path).dir().dirName(), QString(StorageLayout::kOutputs));
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Denetim_Raporu_")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const PdfProbe pdf(file.readAll(), QFileInfo(path).absolutePath(),
                       QStringLiteral("okunan.pdf"));
    // Reads the names out of the saved PDF, so the person with nothing on file must appear in it
    // too.
    EXPECT_TRUE(pdf.text().contains(QStringLiteral("Ali Kaya")));
    EXPECT_TRUE(pdf.text().contains(QStringLiteral("Beta Yapı")));

    becomeClient(QStringLiteral("patron"));
    EXPECT_EQ(describe(valueOf(AuditOperations::rows(persons))), describe(here));
}

}  // namespace
