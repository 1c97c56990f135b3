/*
 * Checks which planned segments are marked as already archived. Each case puts one text into a
 * one-page segment and the other on the stored side, as a content hash and as plain text, and asks
 * whether marks() returns index 0. The hash catches a short text that is equal after trimming,
 * while near-equal texts are judged by the words they share. The last test checks that word set
 * and its comparison directly.
 */
#include <gtest/gtest.h>

#include "providers/app_state.h"
#include "engine/duplicate_finder.h"

namespace {
// `count` distinct words of five letters, numbered from `from`.
QString words(int from, int count)
{
    QStringList list;
    for (int i = from; i < from + count; ++i) {
        // The two letters count in base 26: index 0 gives "kelimeaa" and 27 gives "kelimebb", so
        // the words stay distinct up to index 675.
        list.append(QStringLiteral("kelime") + QChar(QLatin1Char('a' + i / 26)) +
                    QChar(QLatin1Char('a' + i % 26)));
    }
    return list.join(QLatin1Char(' '));
}

PlanSegment segment(const QString& text)
{
    PlanSegment planned;
    planned.source.name = QStringLiteral("a.pdf");
    planned.source.pageTexts = {text};
    planned.pageIndexes = {0};
    return planned;
}

struct DuplicateCase {
    const char* name;
    QString segmentText;
    QString storedText;
    bool marked;
};

class DuplicateFinderCases : public testing::TestWithParam<DuplicateCase> {};
}  // namespace

TEST_P(DuplicateFinderCases, MarksOnlyWhatIsAlreadyArchived)
{
    const DuplicateCase& c = GetParam();
    // A blank stored text goes in as no hash and no text, as if nothing were archived.
    const QSet<QString> hashes = c.storedText.trimmed().isEmpty()
                                     ? QSet<QString>{}
                                     : QSet<QString>{AppState::contentHash(c.storedText)};
    const QStringList texts =
        c.storedText.trimmed().isEmpty() ? QStringList{} : QStringList{c.storedText};
    EXPECT_EQ(DuplicateFinder::marks({segment(c.segmentText)}, hashes, texts).contains(0),
              c.marked);
}

// Overlap is the shared words over the distinct words of both texts: 10 + 10 - 9 = 11, so 9/11 is
// about 0.82, and 19/21 is about 0.90. The marking line lies between the two.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateFinderCases,
    testing::Values(
        // The hash comes first: a short text equal after trimming is marked.
        DuplicateCase{"ShortSameText", QStringLiteral("  Ali bordro \n"),
                      QStringLiteral("Ali bordro"), true},
        DuplicateCase{"ShortSimilarText", QStringLiteral("Ali bordro ocak"),
                      QStringLiteral("Ali bordro şubat"), false},
        // 9 shared of 10 on each side: 9/11 stays under the line; 19 of 20: 19/21 is over it.
        DuplicateCase{"NineOfEleven", words(0, 9) + QStringLiteral(" farkbir"),
                      words(0, 9) + QStringLiteral(" farkiki"), false},
        DuplicateCase{"NineteenOfTwentyOne", words(0, 19) + QStringLiteral(" farkbir"),
                      words(0, 19) + QStringLiteral(" farkiki"), true},
        // Short words and punctuation do not count as words.
        DuplicateCase{"ShortWordsIgnored",
                      words(0, 19) + QStringLiteral(" ab, c. de! ") + QStringLiteral(" farkbir"),
                      words(0, 19) + QStringLiteral(" xy z") + QStringLiteral(" farkiki"), true},
        DuplicateCase{"EmptyTextNever", QStringLiteral("  "), QStringLiteral(""), false}),
    [](const testing::TestParamInfo<DuplicateCase>& info) { return info.param.name; });

TEST(DuplicateFinderTest, TokensFoldTurkishLettersAndDropShortWords)
{
    // "iş", "12" and "ab" drop out as two-character words.
    EXPECT_EQ(DuplicateFinder::tokens(QStringLiteral("Şükrü ÇİFTÇİ, iş: 12 ab öğün")),
              (QSet<QString>{"sukru", "ciftci", "ogun"}));
    EXPECT_EQ(DuplicateFinder::jaccard({}, {"abc"}), 0.0);
}
