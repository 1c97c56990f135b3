/*
 * Checks how buildPlan cuts source documents into segments of pages, and how a segment's
 * confidence and a document's scanned look are judged. The fixtures write a document as a string
 * with one letter per page, which source() expands into texts naming person 1, person 2 or nobody.
 * The plan tests send these through buildPlan and compare pages, person and match. The later
 * tables skip planning and fill a PlanSegment or SourceDoc by hand, so that a score or a page text
 * can be set exactly.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "engine/document_processor.h"
#include "engine/name_matcher.h"

namespace {

Employee person(qint64 id, const char* name)
{
    Employee e(QString::fromUtf8(name), QStringLiteral("calisan"));
    e.id = id;
    return e;
}

// The cases use these ids as plain numbers: 'A' pages must resolve to 1 and 'B' pages to 2. Person
// 3 is on no page, a candidate that must not be picked.
const QList<Employee> kPersons = {person(1, "Ayşe Demir"), person(2, "Mehmet Yılmaz"),
                                  person(3, "Zeynep Kaya")};

// A page naming person 1 ('A'), person 2 ('B'), or nobody ('-').
QString pageText(char who)
{
    switch (who) {
    case 'A':
        return QStringLiteral("Katılımcı: Ayşe Demir\nTemel İSG eğitimi katılım belgesi");
    case 'B':
        return QStringLiteral("Adı Soyadı: Mehmet Yılmaz\nPeriyodik muayene formu");
    default:
        return QStringLiteral("Eğitim içeriği, süre ve eğitici imzası");
    }
}

// "AA-B-B" gives six pages with indexes 0 to 5; an empty string gives a document without pages.
SourceDoc source(const char* name, const char* pages)
{
    SourceDoc doc;
    doc.name = QString::fromUtf8(name);
    for (const char* p = pages; *p; ++p) {
        doc.pageTexts.append(pageText(*p));
    }
    return doc;
}

struct Expected {
    QList<int> pages;
    std::optional<qint64> person;
};

struct PlanCase {
    const char* label;
    const char* pages;
    QList<Expected> segments;
};

class PagePlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PagePlan, PagesSplitWhereTheNamedPersonChanges)
{
    const QList<PlanSegment> plan =
        DocumentProcessor::buildPlan({source("tarama.pdf", GetParam().pages)}, kPersons);
    // Has to stop here on a mismatch, since the loop indexes the expected list by the plan's
    // positions.
    ASSERT_EQ(plan.size(), GetParam().segments.size());
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const Expected& expected = GetParam().segments.at(i);
        EXPECT_EQ(plan.at(i).pageIndexes, expected.pages) << "segment " << i;
        EXPECT_EQ(plan.at(i).employeeId, expected.person) << "segment " << i;
        EXPECT_EQ(plan.at(i).match.has_value(), expected.person.has_value()) << "segment " << i;
        if (plan.at(i).match) {
            EXPECT_EQ(plan.at(i).match->employee.id, expected.person) << "segment " << i;
        }
    }
}

// A page naming nobody joins the segment before it: in "AA-B-B" page 2 goes to person 1 and page 4
// to person 2. A leading one has no such segment, so "-AB" keeps page 0 unassigned, yet "-A-" goes
// whole to its only person. A return starts a new segment, so "ABA" gives three. Without pages
// there is still one segment, empty and unassigned.
INSTANTIATE_TEST_SUITE_P(
    Cases, PagePlan,
    ::testing::Values(
        PlanCase{"TwoPersonsWithGaps", "AA-B-B", {{{0, 1, 2}, 1}, {{3, 4, 5}, 2}}},
        PlanCase{"LeadingPageWithoutPerson", "-AB", {{{0}, std::nullopt}, {{1}, 1}, {{2}, 2}}},
        PlanCase{"OnePersonAmongBlankPages", "-A-", {{{0, 1, 2}, 1}}},
        PlanCase{"NobodyNamed", "---", {{{0, 1, 2}, std::nullopt}}},
        PlanCase{"PersonReturns", "ABA", {{{0}, 1}, {{1}, 2}, {{2}, 1}}},
        PlanCase{"NoPages", "", {{{}, std::nullopt}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DocumentProcessor, OneSegmentKeepsTheMatchOfTheFirstMatchedPage)
{
    const QList<PlanSegment> plan =
        DocumentProcessor::buildPlan({source("tarama.pdf", "-A-")}, kPersons);
    ASSERT_EQ(plan.size(), 1);
    ASSERT_TRUE(plan.at(0).match.has_value());
    // The score must equal that of the 'A' page matched by itself, so the pages around it neither
    // lower nor raise it.
    EXPECT_EQ(plan.at(0).match->score, NameMatcher::bestMatch(pageText('A'), kPersons)->score);
    EXPECT_EQ(plan.at(0).combinedText(),
              QStringList({pageText('-'), pageText('A'), pageText('-')}).join(QLatin1Char('\n')));
}

// By its pages "B-B" would go to person 2, but the file name gives the whole file to person 1;
// "AB" then adds two segments, hence three in total.
TEST(DocumentProcessor, AFileNamedAfterAPersonIsOneSegmentWhateverItsPagesSay)
{
    const QList<PlanSegment> plan = DocumentProcessor::buildPlan(
        {source("Ayşe Demir - periyodik.pdf", "B-B"), source("tarama.pdf", "AB")}, kPersons);
    ASSERT_EQ(plan.size(), 3);
    EXPECT_EQ(plan.at(0).source.name, QStringLiteral("Ayşe Demir - periyodik.pdf"));
    EXPECT_EQ(plan.at(0).pageIndexes, (QList<int>{0, 1, 2}));
    EXPECT_EQ(plan.at(0).employeeId, 1);
    EXPECT_EQ(plan.at(0).confidence(), SegmentConfidence::high);
    // The next source is planned on its own pages.
    EXPECT_EQ(plan.at(1).employeeId, 1);
    EXPECT_EQ(plan.at(2).employeeId, 2);
}

TEST(DocumentProcessor, ScannedFilesNeedReadingByEyeEvenWhenTheirNameMatched)
{
    SourceDoc scanned;
    scanned.name = QStringLiteral("tarama_001.pdf");
    // Four visible characters in total, below the ten that make a page count as text.
    scanned.pageTexts = {QString(), QStringLiteral("  12 / 3  ")};
    SourceDoc named = scanned;
    named.name = QStringLiteral("Mehmet Yılmaz.pdf");

    const QList<PlanSegment> plan = DocumentProcessor::buildPlan({scanned, named}, kPersons);
    ASSERT_EQ(plan.size(), 2);
    EXPECT_EQ(plan.at(0).employeeId, std::nullopt);
    EXPECT_EQ(plan.at(0).confidence(), SegmentConfidence::needsOcr);
    EXPECT_EQ(plan.at(1).employeeId, 2);
    EXPECT_EQ(plan.at(1).confidence(), SegmentConfidence::needsOcr);
}

struct ConfidenceCase {
    const char* label;
    std::optional<double> score;
    SegmentConfidence expected;
};

class SegmentConfidenceOf : public ::testing::TestWithParam<ConfidenceCase> {};

TEST_P(SegmentConfidenceOf, ScoreBands)
{
    PlanSegment segment;
    // The page needs real text: a scanned source would give needsOcr and hide the band under test.
    segment.source = source("belge.pdf", "A");
    segment.pageIndexes = {0};
    if (GetParam().score) {
        segment.employeeId = 1;
        segment.match = MatchResult{kPersons.at(0), *GetParam().score};
    }
    EXPECT_EQ(segment.confidence(), GetParam().expected);
}

// Both lower bounds are inclusive: 0.9 is already high and 0.72 already medium.
INSTANTIATE_TEST_SUITE_P(
    Scores, SegmentConfidenceOf,
    ::testing::Values(ConfidenceCase{"Certain", 1.0, SegmentConfidence::high},
                      ConfidenceCase{"AtHigh", 0.9, SegmentConfidence::high},
                      ConfidenceCase{"BelowHigh", 0.89, SegmentConfidence::medium},
                      ConfidenceCase{"AtMedium", 0.72, SegmentConfidence::medium},
                      ConfidenceCase{"BelowMedium", 0.71, SegmentConfidence::low},
                      ConfidenceCase{"NoMatch", std::nullopt, SegmentConfidence::unassigned}),
    [](const auto& info) { return std::string(info.param.label); });

struct ScanCase {
    const char* label;
    QStringList pages;
    bool scanned;
};

class SourceDocScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(SourceDocScan, TenVisibleCharactersOnAnyPageMeanText)
{
    SourceDoc doc;
    doc.pageTexts = GetParam().pages;
    EXPECT_EQ(doc.looksScanned(), GetParam().scanned);
}

// Spaces do not count: the second page of NineCharactersSpread is 19 characters long but shows
// nine, while "abcde fghij" shows exactly ten. A document without pages also reads as scanned.
INSTANTIATE_TEST_SUITE_P(
    Pages, SourceDocScan,
    ::testing::Values(ScanCase{"NoPages", {}, true},
                      ScanCase{"NineCharactersSpread", {"", " a b c d e f g h i "}, true},
                      ScanCase{"TenOnOnePage", {"", "abcde fghij"}, false},
                      ScanCase{"TurkishLetters", {"çğıöşüÇĞİÖ"}, false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
