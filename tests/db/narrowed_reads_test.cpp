/*
 * Tests narrow database reads by filling a fresh set of rows, computing the answer a second way
 * from broader reads, and comparing both with results written by hand in case tables. The parts
 * cover cash amounts since a start time, materials below a critical level, compliance facts of
 * tracked types, and the latest payment and report date per project. Three of them run one test
 * per table row, while the stock part loads its whole table into a single test. Where a case needs
 * a stored value the model's own constructor is not given, the test changes the record's map and
 * inserts it straight into the table.
 */
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "engine/compliance_engine.h"
#include "support/db_probe.h"
#include "support/test_environment.h"

// The reads that take only what the key figures, the risk list and the health score look at,
// on a real file, each beside the whole rows it stands for and the rule that was applied to
// them in C++: both must give the same answer, case by case.
namespace {

// Cases give dates as offsets from this moment. It is the start of the cash window and also the
// time passed to the compliance rating, so an offset of -1 means just outside the window there and
// just expired here.
constexpr qint64 kFrom = 1750000000000;
constexpr qint64 kDayMs = 86400000;

DatabaseHelper& db()
{
    return DatabaseHelper::instance();
}

// ---- Cash entries of the figures' window ----

struct CashRow {
    // Puts the entry in the second cash book, whose rows must stay out of the result.
    bool otherBook = false;
    double amount = 0;
    // The stored direction: 1 is income, anything else an expense.
    int isIncome = 0;
    qint64 offset = 0;  // from kFrom
};

struct CashWindowCase {
    const char* name;
    std::vector<CashRow> rows;
    // Signed amounts expected, in order.
    std::vector<double> expected;
};

class CashWindowTest : public TestEnvironment,
                       public ::testing::WithParamInterface<CashWindowCase> {};

TEST_P(CashWindowTest, TheWindowGivesTheEntriesAtOrAfterItsStartAsTheWholeRowsDo)
{
    const CashWindowCase& c = GetParam();
    const qint64 book = db().cash().insertCashBook(CashBook(QStringLiteral("Kasa")));
    const qint64 other = db().cash().insertCashBook(CashBook(QStringLiteral("Banka")));
    for (const CashRow& row : c.rows) {
        CashEntry entry(row.otherBook ? other : book, row.amount, false, QStringLiteral("x"));
        entry.ts = kFrom + row.offset;
        RecordMap map = entry.toMap();
        // Replaces the direction after toMap(), so that a number such as 2 is stored as it is.
        // This is why the row goes in through database().insert() and not through the cash
        // queries.
        map.putInt(QStringLiteral("isIncome"), qint64(row.isIncome));
        db().database().insert(QStringLiteral("cash_entries"), map);
    }

    std::vector<double> whole;
    std::vector<std::pair<qint64, double>> wholeTimed;
    for (const CashEntry& entry : db().cash().getCashEntries(book)) {
        // The start itself belongs to the window: with offsets -1, 0 and 1 the first entry is
        // dropped and the other two stay. There is no upper end, so an entry 400 days ahead
        // counts.
        if (entry.ts >= kFrom) {
            whole.push_back(entry.signedAmount());
            wholeTimed.push_back({entry.ts, entry.signedAmount()});
        }
    }
    std::vector<double> narrow;
    std::vector<std::pair<qint64, double>> narrowTimed;
    for (const CashQueries::TimedAmount& amount : db().cash().getSignedAmountsSince(book, kFrom)) {
        narrow.push_back(amount.signedAmount);
        narrowTimed.push_back({amount.ts, amount.signedAmount});
    }
    EXPECT_EQ(narrow, c.expected);
    // The pairs also compare the timestamps, which the hand-written list of amounts leaves out.
    // Vectors compare in order, so both reads have to sort alike.
    EXPECT_EQ(narrowTimed, wholeTimed);
    EXPECT_EQ(whole, c.expected);
}

// Each row reads otherBook, amount, isIncome, offset. In "timeThenEntryOrder" the entries are 1 on
// day two, then 2 and an expense of 3 on day one. Time sorts first and insertion order breaks the
// tie, giving 2, -3, 1.
const CashWindowCase kCashWindowCases[] = {
    {"empty", {}, {}},
    {"startIsIn", {{false, 10, 1, -1}, {false, 20, 1, 0}, {false, 30, 1, 1}}, {20, 30}},
    {"expensesAreNegative", {{false, 5, 0, 0}, {false, 7, 1, kDayMs}}, {-5, 7}},
    {"anyStoredDirectionButOneIsAnExpense", {{false, 3, 2, 0}}, {-3}},
    {"datedAheadCounts", {{false, 4, 1, 400 * kDayMs}}, {4}},
    {"timeThenEntryOrder",
     {{false, 1, 1, 2 * kDayMs}, {false, 2, 1, kDayMs}, {false, 3, 0, kDayMs}},
     {2, -3, 1}},
    {"otherBooksStayOut", {{true, 8, 1, 0}, {false, 9, 1, 0}}, {9}},
    {"allOlder", {{false, 1, 1, -kDayMs}, {false, 1, 0, -1}}, {}},
};

// The case name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CashWindowTest, ::testing::ValuesIn(kCashWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Materials below their critical level ----

struct Movement {
    int tur = 0;  // 0 adds; any other stored direction takes away
    double miktar = 0;
};

struct StockCase {
    const char* name;
    double criticalLevel;
    std::vector<Movement> movements;
    bool below;
    // Compared only when the material is found below its level; in the other cases it just
    // documents the sum.
    double onHand;
};

// All in one file, so that one material's movements never count for another.
const StockCase kStockCases[] = {
    {"noLevelNoMovements", 0, {}, false, 0},
    {"levelWithoutMovements", 5, {}, true, 0},
    {"exactlyAtTheLevel", 10, {{0, 10}}, false, 10},
    {"aQuarterBelow", 10, {{0, 9.75}}, true, 9.75},
    {"exitsTakeAway", 10, {{0, 20}, {1, 12}}, true, 8},
    {"anyOtherDirectionTakesAway", 10, {{0, 20}, {7, 12}}, true, 8},
    {"negativeOnHand", 1, {{1, 4}}, true, -4},
    {"negativeLevelNeverFires", -3, {{1, 10}}, false, -10},
    {"noLevelBelowZero", 0, {{1, 2}}, false, -2},
    // 0.1 + 0.2 lies just above 0.3 in doubles: summed the same way, it is not below.
    {"sumsAsDoubles", 0.30000000000000004, {{0, 0.1}, {0, 0.2}}, false, 0.30000000000000004},
    {"justUnderTheSum", 0.3, {{0, 0.1}, {0, 0.2}}, false, 0.30000000000000004},
    {"aboveTheSum", 0.31, {{0, 0.1}, {0, 0.2}}, true, 0.30000000000000004},
};

class BelowCriticalLevelTest : public TestEnvironment {};

TEST_F(BelowCriticalLevelTest, TheReadMaterialsAndTheCountFollowTheRuleOverTheWholeRows)
{
    for (const StockCase& c : kStockCases) {
        StokMalzeme material(QString::fromUtf8(c.name));
        material.criticalLevel = c.criticalLevel;
        material.unit = QStringLiteral("kg");
        // The movements refer to this id, so the material has to be inserted before them.
        const qint64 id = *db().stock().insertStokMalzeme(material).id;
        for (const Movement& movement : c.movements) {
            RecordMap row =
                StokHareket(id, 1000, StokHareketTuru::giris, movement.miktar, {}).toMap();
            // Overwrites the direction that the enum value gave, so that 7 can be stored as well
            // as 0 and 1. With 20 in and 12 out under direction 7, the material must end at 8, as
            // it does with direction 1.
            row.putInt(QStringLiteral("tur"), qint64(movement.tur));
            db().database().insert(QStringLiteral("stok_hareketleri"), row);
        }
    }

    // The rule as the figures and the risk list applied it to every material.
    const QMap<qint64, double> balances = db().stock().stokBakiyeleri();
    QList<StockQueries::MaterialOnHand> byRule;
    for (const StokMalzeme& material : db().stock().getStokMalzemeleri()) {
        // A material without movements may have no balance entry and then counts as 0. That puts
        // "levelWithoutMovements" below its level of 5.
        const double onHand = balances.value(*material.id, 0);
        // Both parts of the condition matter. With a level of -3 and -10 on hand, the second part
        // alone would report the material. The comparison is strict, so 10 on hand at a level of
        // 10 is not low.
        if (material.criticalLevel > 0 && onHand < material.criticalLevel) {
            byRule.append({material, onHand});
        }
    }
    const QList<StockQueries::MaterialOnHand> read = db().stock().getBelowCriticalLevel();
    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    // Comparing by index also requires the same order of materials.
    ASSERT_EQ(read.size(), byRule.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].material, byRule[i].material) << read[i].material.name.toStdString();
        EXPECT_EQ(read[i].onHand, byRule[i].onHand) << read[i].material.name.toStdString();
    }
    // The count comes from a query of its own, so it is checked apart from the list.
    EXPECT_EQ(db().stock().countBelowCriticalLevel(), int(byRule.size()));

    for (const StockCase& c : kStockCases) {
        // Looks the material up by its case name, so two cases with the same name would hide one
        // another.
        const auto found = std::find_if(read.cbegin(), read.cend(), [&c](const auto& low) {
            return low.material.name == QString::fromUtf8(c.name);
        });
        EXPECT_EQ(found != read.cend(), c.below) << c.name;
        if (found != read.cend()) {
            EXPECT_EQ(found->onHand, c.onHand) << c.name;
        }
    }
}

// ---- Compliance facts of the tracked types ----

struct ArchiveDocument {
    std::optional<qint64> person;
    const char* type;
    std::optional<qint64> expiryOffset;  // from kFrom
    // Trashed after being inserted, since a document enters the archive first.
    bool trashed = false;
};

struct ComplianceCase {
    const char* name;
    std::vector<ArchiveDocument> documents;
    // The order matters: it decides the order of the letters within each person's part of
    // `expected`.
    QStringList tracked;
    // Per person 1 and 2, per tracked type in order: the status letter (m missing, n no
    // expiry, x expired, s soon, v valid).
    const char* expected;
};

// Turns the ratings into one string, closing each person's part with a bar. "xv|mm|" means that
// person 1 has one expired and one valid type and person 2 lacks both, while two persons with
// nothing tracked give "||".
QString statusLetters(const QList<ComplianceRow>& rows)
{
    QString letters;
    for (const ComplianceRow& row : rows) {
        for (const TypeStatus& status : row.statuses) {
            // The status value is used as an index from 0 to 4 into the letters, so they must stay
            // in the order of the enum. Reordering the enum or adding a status means changing this
            // string and the case table.
            letters += QLatin1Char("mnxsv"[int(status.status)]);
        }
        letters += QLatin1Char('|');
    }
    return letters;
}

// Lists the dates behind the letters, since two different expired dates would both show as x. A
// status without a date gives "-", which keeps the positions aligned.
QString expiries(const QList<ComplianceRow>& rows)
{
    QStringList out;
    for (const ComplianceRow& row : rows) {
        for (const TypeStatus& status : row.statuses) {
            out.append(status.latestExpiry
                           ? QString::number(status.latestExpiry->toMSecsSinceEpoch())
                           : QStringLiteral("-"));
        }
    }
    return out.join(QLatin1Char(','));
}

class TrackedFactsTest : public TestEnvironment,
                         public ::testing::WithParamInterface<ComplianceCase> {};

TEST_P(TrackedFactsTest, TheTrackedTypesFactsRateAsEveryDocumentsFacts)
{
    const ComplianceCase& c = GetParam();
    // The two persons the documents are given to.
    DbProbe::addRows(QStringLiteral("employees"), {1, 2});
    for (const ArchiveDocument& document : c.documents) {
        DocumentRecord record(QStringLiteral("Belge"), QStringLiteral("/arsiv/b.pdf"),
                              QString::fromUtf8(document.type), QStringLiteral("b.pdf"), {}, 1,
                              std::nullopt, std::nullopt, document.person);
        // Without an offset the record keeps no expiry date and rates as n, unless the same person
        // has another document of the type with a date.
        if (document.expiryOffset) {
            record.expiryDate = kFrom + *document.expiryOffset;
        }
        const DocumentRecord stored = db().documents().insertDocument(record);
        if (document.trashed) {
            db().documents().moveToTrash(*stored.id);
        }
    }
    QList<Employee> persons;
    for (qint64 id : {1, 2}) {
        Employee person(QStringLiteral("Kişi %1").arg(id), QStringLiteral("calisan"));
        // Set by hand to match the rows added above; the rating joins persons and documents by
        // this id.
        person.id = id;
        persons.append(person);
    }

    const QList<ComplianceRow> fromEvery = ComplianceEngine::computeFromFacts(
        persons, db().documents().documentFacts(), c.tracked, kFrom);
    // Only the source of the facts differs from the call above: same persons, types and moment. A
    // difference in the result therefore comes from the narrowed read.
    const QList<ComplianceRow> fromTracked = ComplianceEngine::computeFromFacts(
        persons, db().documents().complianceFactsOf(c.tracked), c.tracked, kFrom);
    EXPECT_EQ(statusLetters(fromTracked), QString::fromUtf8(c.expected));
    EXPECT_EQ(statusLetters(fromTracked), statusLetters(fromEvery));
    EXPECT_EQ(expiries(fromTracked), expiries(fromEvery));
}

// Each document reads person, type, expiry offset, trashed. In "latestExpiryWins" person 1 has one
// document expired a day ago and one with 10 days left; the later date counts and gives s. Person
// 2's document expired 1 ms ago and gives x.
const ComplianceCase kComplianceCases[] = {
    {"nothingTracked", {{1, "İSG Eğitimi", 0}}, {}, "||"},
    {"missingAndValid", {{1, "İSG Eğitimi", 400 * kDayMs}}, {"İSG Eğitimi"}, "v|m|"},
    {"latestExpiryWins",
     {{1, "İSG Eğitimi", -kDayMs}, {1, "İSG Eğitimi", 10 * kDayMs}, {2, "İSG Eğitimi", -1}},
     {"İSG Eğitimi"},
     "s|x|"},
    {"anExpiryOutweighsNone",
     {{1, "İSG Eğitimi", std::nullopt}, {1, "İSG Eğitimi", -kDayMs}, {2, "İSG Eğitimi", {}}},
     {"İSG Eğitimi"},
     "x|n|"},
    {"untrackedTypesDoNotCount",
     {{1, "Fatura", 400 * kDayMs}, {2, "Periyodik Muayene", 400 * kDayMs}},
     {"İSG Eğitimi", "Periyodik Muayene"},
     "mm|mv|"},
    {"trashAndNoPersonDoNotCount",
     {{1, "İSG Eğitimi", 400 * kDayMs, true}, {std::nullopt, "İSG Eğitimi", 400 * kDayMs}},
     {"İSG Eğitimi"},
     "m|m|"},
    {"typesMatchExactly",
     {{1, "isg eğitimi", 400 * kDayMs}, {2, "İSG Eğitimi ", 400 * kDayMs}},
     {"İSG Eğitimi"},
     "m|m|"},
    {"theTypesOrderIsTheCatalogues",
     {{1, "Periyodik Muayene", -kDayMs}, {1, "İSG Eğitimi", 400 * kDayMs}},
     {"Periyodik Muayene", "İSG Eğitimi"},
     "xv|mm|"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TrackedFactsTest, ::testing::ValuesIn(kComplianceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Each project's latest payment and site report ----

struct Dated {
    // An index into the list from projects(), not a database id: 0 is the first project inserted.
    std::optional<qint64> project;
    qint64 date;
};

struct LatestCase {
    const char* name;
    std::vector<Dated> rows;
    // Project → latest date expected.
    std::vector<std::pair<qint64, qint64>> expected;
};

class LatestDatesTest : public TestEnvironment, public ::testing::WithParamInterface<LatestCase> {
protected:
    // Inserts three projects and returns their ids in that order, so the case tables need not know
    // which ids the database hands out.
    QList<qint64> projects()
    {
        QList<qint64> ids;
        for (const char* name : {"Okul", "Hastane", "Köprü"}) {
            ids.append(*db().projects().insertProject(Project(QString::fromUtf8(name), {})).id);
        }
        return ids;
    }
};

TEST_P(LatestDatesTest, PaymentsGiveEachProjectsLatestAsTheWholeRowsDo)
{
    const LatestCase& c = GetParam();
    const QList<qint64> ids = projects();
    for (const Dated& row : c.rows) {
        // The case table is shared with the reports test, so rows without a project are skipped
        // here.
        if (row.project) {
            db().projects().insertHakedis(Hakedis(ids[*row.project], row.date, 100));
        }
    }
    QHash<qint64, qint64> whole;
    for (const qint64 id : ids) {
        const QList<Hakedis> payments = db().projects().getHakedislerByProject(id);
        // max_element on an empty list returns end(), which must not be dereferenced. Projects
        // without payments therefore get no entry, and the narrow read has to leave them out too.
        if (!payments.isEmpty()) {
            whole.insert(id, std::max_element(
                                 payments.begin(), payments.end(),
                                 [](const Hakedis& a, const Hakedis& b) { return a.date < b.date; })
                                 ->date);
        }
    }
    // Swaps the table's indices for the real ids. Hashes compare without regard to order, so the
    // order of `expected` in a case is free.
    QHash<qint64, qint64> expected;
    for (const auto& [project, date] : c.expected) {
        expected.insert(ids[project], date);
    }
    EXPECT_EQ(db().projects().latestHakedisDates(), expected);
    EXPECT_EQ(whole, expected);
}

TEST_P(LatestDatesTest, ReportsGiveEachProjectsLatestAsTheWholeRowsDo)
{
    const LatestCase& c = GetParam();
    const QList<qint64> ids = projects();
    for (const Dated& row : c.rows) {
        SiteReport report(QStringLiteral("Şantiye"), row.date, {}, {}, QStringLiteral("Kalıp"));
        if (row.project) {
            // Left unset when the case names no project, so the report is still stored but belongs
            // to none.
            report.projectId = ids[*row.project];
        }
        db().site().insertSiteReport(report);
    }
    QHash<qint64, qint64> whole;
    for (const SiteReport& report : db().site().getSiteReports()) {
        // Keeps a running maximum per project, whatever order the reports arrive in: the first
        // report seen sets the date and only a later one replaces it.
        if (report.projectId) {
            auto it = whole.find(*report.projectId);
            if (it == whole.end()) {
                whole.insert(*report.projectId, report.date);
            } else if (report.date > *it) {
                *it = report.date;
            }
        }
    }
    QHash<qint64, qint64> expected;
    for (const auto& [project, date] : c.expected) {
        expected.insert(ids[project], date);
    }
    EXPECT_EQ(db().site().latestReportDates(), expected);
    EXPECT_EQ(whole, expected);
}

// "latestWhateverTheOrder" stores the latest date in the middle, so neither the first nor the last
// row inserted would pass. In "withoutAProject" the report without a project is a day newer than
// project 0's and still must not change its date.
const LatestCase kLatestCases[] = {
    {"none", {}, {}},
    {"one", {{0, kFrom}}, {{0, kFrom}}},
    {"latestWhateverTheOrder",
     {{1, kFrom}, {1, kFrom + 3 * kDayMs}, {1, kFrom - kDayMs}},
     {{1, kFrom + 3 * kDayMs}}},
    {"eachProjectApart",
     {{0, kFrom}, {2, kFrom + 1}, {0, kFrom - 1}},
     {{0, kFrom}, {2, kFrom + 1}}},
    // A report without a project belongs to none (a payment always has one).
    {"withoutAProject", {{std::nullopt, kFrom + kDayMs}, {0, kFrom}}, {{0, kFrom}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LatestDatesTest, ::testing::ValuesIn(kLatestCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
