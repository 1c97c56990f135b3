/*
 * Checks how a spoken site report becomes a draft with head count, weather, crew, project name and
 * text. A table of sentences runs through VoiceEntryParser::parse with no persons, to test count
 * and weather alone. The tests after it pass in persons and check who is accepted as crew and in
 * what order, the last point against NameMatcher::rank.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/voice_entry_parser.h"

namespace {

// The default role is the one that can become crew; the crew test passes other roles to show that
// they are kept out.
Employee person(qint64 id, const char* name, const char* role = "calisan")
{
    Employee e(QString::fromUtf8(name), QString::fromUtf8(role));
    e.id = id;
    return e;
}

struct SentenceCase {
    const char* name;
    const char* sentence;
    std::optional<int> headCount;
    // An empty string stands for no weather. QString compares null and empty as equal, so it
    // matches a draft whose weather was never set.
    const char* weather;
};

class VoiceEntrySentenceTest : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(VoiceEntrySentenceTest, CountAndWeatherAreReadFromTheSentence)
{
    const SentenceCase& c = GetParam();
    const VoiceEntryDraft draft = VoiceEntryParser::parse(QString::fromUtf8(c.sentence), {}, {});
    EXPECT_EQ(draft.headCount, c.headCount);
    EXPECT_EQ(draft.weather, QString::fromUtf8(c.weather));
}

// Weather goes by the order of the parser's table, not of the sentence: "yağmur sonra güneş" gives
// Güneşli although rain is named first. "parçalı bulutlu" also contains "bulutlu", so the longer
// label has to win. For the count, digits are looked for across the whole sentence before number
// words, which is why "iki kişi geldi, sonra 5 kişi daha" gives 5. Fourteen digits don't fit an
// int and give no count rather than a wrong one.
INSTANTIATE_TEST_SUITE_P(
    Sentences, VoiceEntrySentenceTest,
    ::testing::Values(
        SentenceCase{"DigitsAndRain", "Bugün 5 kişi çalıştı, hava yağmurluydu", 5, "Yağmurlu"},
        SentenceCase{"NumberWordBeforeIsci", "beş işçi vardı", 5, ""},
        SentenceCase{"OneWordTwelve", "oniki kişi", 12, ""},
        // Two words are two numbers: only the one before the noun counts.
        SentenceCase{"TwoWordTwelveIsTwo", "on iki kişi", 2, ""},
        SentenceCase{"TwentyFiveIsFive", "yirmi beş kişi", 5, ""},
        SentenceCase{"TwentyAlone", "yirmi eleman geldi", 20, ""},
        // Digits anywhere win over number words, even later ones.
        SentenceCase{"DigitsWinOverWords", "iki kişi geldi, sonra 5 kişi daha", 5, ""},
        SentenceCase{"DigitsBeforeWords", "5 kişi geldi, sonra iki kişi daha", 5, ""},
        SentenceCase{"NoBlankNeeded", "5kişi", 5, ""},
        SentenceCase{"NounMayGoOn", "5 kişiyle döküldü", 5, ""},
        // A number word must be followed by the noun itself.
        SentenceCase{"WordBeforeLongerNoun", "beş kişiyle döküldü", std::nullopt, ""},
        SentenceCase{"TooManyDigits", "99999999999999 kişi", std::nullopt, ""},
        SentenceCase{"NoCount", "kalıp söküldü", std::nullopt, ""},
        SentenceCase{"FirstLabelOfTheTableWins", "hava güneşli, akşama yağmurlu", std::nullopt,
                     "Güneşli"},
        SentenceCase{"RainBeforeSunInTheTable", "yağmur sonra güneş", std::nullopt, "Güneşli"},
        SentenceCase{"PartlyCloudyNotCloudy", "parçalı bulutlu", std::nullopt, "Parçalı bulutlu"},
        SentenceCase{"Cloudy", "hava bulutlu", std::nullopt, "Bulutlu"},
        // A word that merely holds a keyword counts.
        SentenceCase{"KararIsSnow", "karar verildi", std::nullopt, "Karlı"},
        SentenceCase{"SistemIsFog", "sisteme girildi", std::nullopt, "Sisli"},
        SentenceCase{"Wind", "RÜZGARLI bir gün", std::nullopt, "Rüzgarlı"}),
    [](const auto& info) { return std::string(info.param.name); });

// Blanks and the line break are trimmed at the ends only. The sentence has no count, weather or
// persons, so those parts of the draft must stay empty.
TEST(VoiceEntryParser, TheDraftKeepsTheNameAndTheTrimmedSentence)
{
    const VoiceEntryDraft draft = VoiceEntryParser::parse(
        QStringLiteral("  Bugün beton döküldü \n"), {}, QStringLiteral("Villa"));
    EXPECT_EQ(draft.projectName, QStringLiteral("Villa"));
    EXPECT_EQ(draft.text, QStringLiteral("Bugün beton döküldü"));
    EXPECT_EQ(draft.weather, QString());
    EXPECT_FALSE(draft.headCount.has_value());
    EXPECT_TRUE(draft.crew.isEmpty());
}

// Persons 3, 4 and 5 are named in full, so their role alone keeps them out. Person 2 has the right
// role but isn't in the sentence. That leaves person 1, and the names don't disturb the head count
// of 5.
TEST(VoiceEntryParser, OnlyWorkersWhoseNamesMatchWellAreCrew)
{
    const QList<Employee> persons = {
        person(1, "Ahmet Yılmaz"),
        person(2, "Mehmet Kaya"),
        // Named plainly in the sentence, but not workers.
        person(3, "Ayşe Demir", "musteri"),
        person(4, "Veli Usta", "tedarikci"),
        person(5, "Hasan Çelik", "diger"),
    };
    const VoiceEntryDraft draft = VoiceEntryParser::parse(
        QStringLiteral("Ahmet Yılmaz, Ayşe Demir, Veli Usta ve Hasan Çelik ile 5 kişi çalıştı"),
        persons, {});
    // Ends the test if the crew has another size, because first() must not be called on an empty
    // list.
    ASSERT_EQ(draft.crew.size(), 1);
    EXPECT_EQ(draft.crew.first().id, 1);
    EXPECT_EQ(draft.headCount, 5);
}

TEST(VoiceEntryParser, CrewComesBestMatchFirst)
{
    const QList<Employee> persons = {person(1, "Mehmet Kaya"), person(2, "Ahmet Yılmaz")};
    const VoiceEntryDraft draft =
        VoiceEntryParser::parse(QStringLiteral("Ahmet Yılmaz ve Mehmet Kaya çalıştı"), persons, {});
    QList<qint64> ids;
    for (const Employee& e : draft.crew) {
        ids.append(e.id.value_or(0));
    }
    EXPECT_EQ(ids.size(), 2);
    EXPECT_TRUE(ids.contains(1) && ids.contains(2));
    // Both workers are named in full, so the test doesn't fix which one leads. It asks the matcher
    // with the same sentence and expects the crew to start with the same person.
    const QList<MatchResult> ranked =
        NameMatcher::rank(QStringLiteral("Ahmet Yılmaz ve Mehmet Kaya çalıştı"), persons);
    EXPECT_EQ(ids.first(), ranked.first().employee.id.value_or(0));
}

// The list holds a single worker, who is therefore the best match there is. Being the best isn't
// enough: the name in the sentence is a different one and the score stays too low.
TEST(VoiceEntryParser, ANameBelowTheThresholdIsLeftOut)
{
    const QList<Employee> persons = {person(1, "Bülent Karataş")};
    const VoiceEntryDraft draft =
        VoiceEntryParser::parse(QStringLiteral("Bugün Ahmet çalıştı"), persons, {});
    EXPECT_TRUE(draft.crew.isEmpty());
}

}  // namespace
