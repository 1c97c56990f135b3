/*
 * Checks the name matching that finds persons in document texts, and the duplicate warning built
 * on it. The first tests pin the steps from the bottom up: normalising, edit distance, the score
 * of a name, the ranking, and the name read after a label. The second half writes the scoring
 * rules out again in a slow, direct form, plainScoreName and plainRank, and holds NameMatcher
 * against it on generated names and texts. A change of a scoring rule therefore has to be made in
 * NameMatcher, in the plain version and in the expected scores together.
 */
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "engine/duplicate_check_service.h"
#include "engine/name_matcher.h"

namespace {

Employee person(qint64 id, const char* name, const char* idNumber = "", QStringList aliases = {})
{
    Employee e(QString::fromUtf8(name), QStringLiteral("calisan"));
    e.id = id;
    e.idNumber = QString::fromUtf8(idNumber);
    e.aliases = aliases;
    return e;
}

}  // namespace

TEST(NameMatcher, NormalizeFoldsTurkishLettersAndPunctuation)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Only Turkish letters are folded. Other accented letters act as gaps, so "José Jäger" becomes
    // three words. Punctuation, underscores, tabs and line breaks also become gaps; runs of them
    // shrink to one space and none remain at the ends. The combining dot after "İ" disappears
    // without splitting the word.
    const Case cases[] = {
        {"İSMAİL IŞIK", "ismail isik"},
        {"ığdır-Şükrü  ÖZTÜRK!!", "igdir sukru ozturk"},
        {"  Âli  Çağ\tdöğüş\n", "ali cag dogus"},
        {"José Jäger", "jos j ger"},
        {"Ahmet_Yılmaz-2024.pdf", "ahmet yilmaz 2024 pdf"},
        {"İ\u0307lker", "ilker"},
        {"—!!—", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameMatcher::normalize(QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << c.in;
    }
}

TEST(NameMatcher, LevenshteinAndTokenSimilarity)
{
    struct Case {
        const char* a;
        const char* b;
        int distance;
        double similarity;
    };
    // Similarity is 1 - distance / length of the longer word: "demir" and "demirci" differ by 2 of
    // 7, which leaves 5/7. Two empty words count as equal, where the formula would divide by zero.
    const Case cases[] = {
        {"yilmaz", "yilmas", 1, 5.0 / 6.0},
        {"kitten", "sitting", 3, 1.0 - 3.0 / 7.0},
        {"demir", "demirci", 2, 5.0 / 7.0},
        {"can", "cam", 1, 2.0 / 3.0},
        {"", "abc", 3, 0.0},
        {"", "", 0, 1.0},
        {"ali", "ali", 0, 1.0},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(NameMatcher::levenshtein(a, b), c.distance) << c.a << "/" << c.b;
        // The distance must not depend on which word comes first.
        EXPECT_EQ(NameMatcher::levenshtein(b, a), c.distance) << c.b << "/" << c.a;
        EXPECT_NEAR(NameMatcher::similarity(a, b), c.similarity, 1e-9) << c.a << "/" << c.b;
    }
}

TEST(NameMatcher, ScoresNamesAgainstTexts)
{
    struct Case {
        const char* name;
        const char* idNumber;
        const char* text;
        double score;  // below 0: the person is not in the ranking
    };
    // The score is the average over the words of the name, plus 0.05 when the matched words stand
    // close together. "mehmet yilmas" gives (1 + 5/6) / 2 + 0.05, about 0.967; with the two words
    // four places apart the bonus is lost. A word below its limit counts at 0.3: "can" and "cam"
    // reach 2/3, so "Kemal Can" gets (1 + 0.2) / 2 = 0.6. Id numbers are searched in the joined
    // digits of the whole text, so one may be split by words, but it needs at least five digits.
    const Case cases[] = {
        {"Ali Veli", "", "veli ali", 1.0},
        {"Mehmet Yılmaz", "", "mehmet yilmas", (1 + 5.0 / 6.0) / 2 + 0.05},
        {"Mehmet Yılmaz", "", "yilmas firmasinda calisan usta mehmet", (1 + 5.0 / 6.0) / 2},
        // The first of equal best tokens is the one whose place counts.
        {"Mehmet Yılmaz", "", "mehmet a b c mehmet yilmas", (1 + 5.0 / 6.0) / 2},
        // Also when the equal best tokens differ in length ("yilma", "yilmas": both 5/6).
        {"Mehmet Yılmaz", "", "yilma mehmet a b c yilmas", (1 + 5.0 / 6.0) / 2 + 0.05},
        {"Mehmet Yılmaz", "", "yilmas mehmet a b c yilma", (1 + 5.0 / 6.0) / 2 + 0.05},
        {"Kemal Can", "", "Kemal Cam", 0.6},
        {"Ayşe Demir", "", "AYŞE DEMİRCİ", (1 + 0.3 * 5.0 / 7.0) / 2},
        {"A. Kaya", "", "kaya", 1.0},
        {"İsmail Işık", "", "ISMAIL ISIK periyodik muayene", 1.0},
        {"Şükrü Öztürk", "", "sukru ozturk", 1.0},
        {"Ümit Ağaoğlu", "", "UMIT AGAOGLU", 1.0},
        {"Zeynep Kaya", "12345678901", "Belge 123456 / sira 78901", 1.0},
        {"Zeynep Kaya", "123 456 789 01", "TC:12345678901 tarih 2025", 1.0},
        {"Zeynep Kaya", "1234", "1234", -1},
        {"Zeynep Kaya", "12345678901", "1234567890", -1},
        {"Zeynep Kaya", "", "!! -- ..", -1},
        {"", "", "zeynep kaya", -1},
    };
    for (const Case& c : cases) {
        const QList<MatchResult> ranking =
            NameMatcher::rank(QString::fromUtf8(c.text), {person(1, c.name, c.idNumber)});
        // A person with a score of zero is left out of the ranking, not listed at the end.
        if (c.score < 0) {
            EXPECT_TRUE(ranking.isEmpty()) << c.name << " / " << c.text;
        } else {
            ASSERT_EQ(ranking.size(), 1) << c.name << " / " << c.text;
            EXPECT_NEAR(ranking[0].score, c.score, 1e-9) << c.name << " / " << c.text;
        }
    }
}

TEST(NameMatcher, RanksBestFirstAndUsesAliases)
{
    const QList<Employee> persons = {
        person(1, "Ayşe Demir"),
        person(2, "Hasan Tekin", "",
               {QStringLiteral("H. Tekin"), QStringLiteral("Hasan Çelik Tekin")}),
        person(3, "Ayşe Demirci"),
        person(4, "Bora Su"),
    };
    const QList<MatchResult> ranking = NameMatcher::rank(QStringLiteral("AYŞE DEMİRCİ"), persons);
    // At least two, not exactly two: weak likenesses also earn a small score, so other persons may
    // follow. The loop below checks only that they are in order and above zero.
    ASSERT_GE(ranking.size(), 2);
    EXPECT_EQ(ranking[0].employee.id, 3);
    EXPECT_NEAR(ranking[0].score, 1.0, 1e-9);
    EXPECT_EQ(ranking[1].employee.id, 1);
    for (qsizetype i = 1; i < ranking.size(); ++i) {
        EXPECT_GE(ranking[i - 1].score, ranking[i].score);
        EXPECT_GT(ranking[i].score, 0.0);
    }

    const auto viaAlias = NameMatcher::bestMatch(QStringLiteral("hasan celik tekin imza"), persons);
    ASSERT_TRUE(viaAlias.has_value());
    EXPECT_EQ(viaAlias->employee.id, 2);
    EXPECT_NEAR(viaAlias->score, 1.0, 1e-9);

    // A text of digits shares no letter with the names, so nobody scores above zero. An empty list
    // of persons gives no match either.
    EXPECT_FALSE(NameMatcher::bestMatch(QStringLiteral("12.03.2025"), persons).has_value());
    EXPECT_FALSE(NameMatcher::bestMatch(QStringLiteral("ayse"), {}).has_value());
}

// PDF text spells "Ş" as "S" + U+0327 and "fi" as the ligature U+FB01, as its font maps them:
// the matcher, the alias and the duplicate warning read it as written.
TEST(NameMatcher, DecomposedAndLigatureTextMatchesAsComposed)
{
    const QList<Employee> persons = {person(1, "Şule Kaya"), person(2, "Fikret Yıldız"),
                                     person(3, "Çağlar Öz"), person(4, "Hasan Tekin")};
    const struct {
        const char16_t* text;
        qint64 id;
    } cases[] = {
        {u"S\u0327ule Kaya imza", 1},
        {u"\uFB01kret yıldız", 2},
        {u"Katılımcı: C\u0327ag\u0306lar O\u0308z", 3},
        {u"FI\u0307KRET YILDIZ", 2},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto best = NameMatcher::bestMatch(text, persons);
        ASSERT_TRUE(best.has_value()) << text.toStdString();
        EXPECT_EQ(best->employee.id, c.id) << text.toStdString();
        EXPECT_GE(best->score, NameMatcher::kCertainThreshold) << text.toStdString();
    }
    // An alias learned from such a text finds the person when it is typed plainly, and back.
    const QList<Employee> withAlias = {
        person(5, "H. Tekin", "", {QString::fromUtf16(u"Hasan S\u0327en\uFB01k")})};
    const auto viaAlias = NameMatcher::bestMatch(QStringLiteral("hasan şenfik"), withAlias);
    ASSERT_TRUE(viaAlias.has_value());
    EXPECT_EQ(viaAlias->employee.id, 5);
    EXPECT_GE(viaAlias->score, NameMatcher::kCertainThreshold);

    const auto duplicate = DuplicateCheckService::findPossibleDuplicate(
        QString::fromUtf16(u"S\u0327ule Kaya"), persons);
    ASSERT_TRUE(duplicate.has_value());
    EXPECT_EQ(duplicate->employee.id, 1);
}

TEST(NameMatcher, ExtractsTheLabelledName)
{
    struct Case {
        const char* text;
        const char* name;  // null: none
    };
    // At most three words are taken, whatever they are: "Ayşe Nur Demir Kaya" loses its last word,
    // and "Tarih" is taken as a third one. A separator must follow the label, so "Ad Soyad Mehmet
    // Yılmaz" gives nothing. The label may end a longer word, as "isim" does in "kisim", but with
    // dotless letters "Kısım" is no label. The name is returned as written, not in its normalised
    // form.
    const Case cases[] = {
        {"Ad Soyad: Mehmet Yılmaz Tarih: 01.02.2025", "Mehmet Yılmaz Tarih"},
        {"ADI SOYADI : Ayşe Nur Demir Kaya", "Ayşe Nur Demir"},
        {"adsoyad:Hakan Öz", "Hakan Öz"},
        {"Katılımcı - Şule İnce\n12.03.2025", "Şule İnce"},
        {"KATILIMCI. Ali Can", "Ali Can"},
        {"Bölüm kisim: Veli Kara", "Veli Kara"},
        {"Çalışan: Gül Ak", "Gül Ak"},
        {"İsim: Ali Veli", "Ali Veli"},
        {"İSİM: AYŞE KAYA", "AYŞE KAYA"},
        {"ÇALIŞAN - Veli Kara", "Veli Kara"},
        {"Kısım: Ali Veli", nullptr},
        {"Personel: Veli", nullptr},
        {"Tarih: 01.02.2025", nullptr},
        {"Ad Soyad Mehmet Yılmaz", nullptr},
    };
    for (const Case& c : cases) {
        const auto name = NameMatcher::extractNameCandidate(QString::fromUtf8(c.text));
        if (c.name) {
            EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.text;
        } else {
            EXPECT_EQ(name, std::nullopt) << c.text;
        }
    }
}

TEST(DuplicateCheckService, WarnsOnlyAboutACertainMatchOfAnotherPerson)
{
    const QList<Employee> persons = {person(1, "Mehmet Yılmaz"), person(2, "Ayşe Demir"),
                                     person(3, "Al")};
    const auto same =
        DuplicateCheckService::findPossibleDuplicate(QStringLiteral("mehmet yilmaz"), persons);
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->employee.id, 1);

    const auto typo =
        DuplicateCheckService::findPossibleDuplicate(QStringLiteral("Mehmet Yılmas"), persons);
    ASSERT_TRUE(typo.has_value());  // 0.9667
    EXPECT_EQ(typo->employee.id, 1);

    // The last argument is an id to leave out, so that a person does not count as a duplicate of
    // their own record.
    EXPECT_FALSE(
        DuplicateCheckService::findPossibleDuplicate(QStringLiteral("Mehmet Yılmaz"), persons, 1)
            .has_value());
    EXPECT_FALSE(
        DuplicateCheckService::findPossibleDuplicate(QStringLiteral("Ayşe Demirci"), persons)
            .has_value());  // 0.607
    // A two-letter name raises no warning, even though person 3 has exactly that name.
    EXPECT_FALSE(
        DuplicateCheckService::findPossibleDuplicate(QStringLiteral(" Al "), persons).has_value());
}

namespace {

// The ranking exactly as the rules read, token by token over every query token with the plain
// edit distance: what the fast path must give, score for score.
double plainScoreName(const QString& name, const QStringList& queryTokens)
{
    QStringList nameTokens = NameMatcher::normalize(name).split(u' ', Qt::SkipEmptyParts);
    // One-letter initials are dropped from the name, so "A. Kaya" is scored as "kaya" alone. The
    // query keeps its single letters, which still take up places between matched words.
    nameTokens.removeIf([](const QString& token) { return token.size() < 2; });
    // Also keeps the average below from dividing by zero, as for a name made only of initials.
    if (nameTokens.isEmpty() || queryTokens.isEmpty()) {
        return 0.0;
    }
    double sum = 0;
    QList<qsizetype> hits;
    for (const QString& token : nameTokens) {
        double best = 0;
        qsizetype bestIndex = -1;
        for (qsizetype i = 0; i < queryTokens.size(); ++i) {
            const double s = NameMatcher::similarity(token, queryTokens[i]);
            // Strictly greater, so the first of equally good words wins, and its index decides
            // whether the bonus applies. With >= the last one would win and the scores would
            // change.
            if (s > best) {
                best = s;
                bestIndex = i;
            }
        }
        // Longer words need 0.8 and words of up to three letters 0.75, so "can" still matches
        // "cann" (3/4), while a four-letter word with one wrong letter (also 3/4) does not. The
        // index is valid here, because such a score can only come from a word that was found.
        if (best >= (token.size() > 3 ? 0.8 : 0.75)) {
            sum += best;
            hits.append(bestIndex);
        } else {
            // A weak likeness adds 30 percent of its value and leaves no place in hits, so it
            // cannot help towards the bonus.
            sum += 0.3 * best;
        }
    }
    const double average = sum / double(nameTokens.size());
    if (hits.size() >= 2) {
        const auto [low, high] = std::minmax_element(hits.begin(), hits.end());
        // The spread may be as large as the number of hits: two words may have one other word
        // between them (places 0 and 2), but not two. The order does not matter, so "veli ali"
        // earns the bonus for "Ali Veli".
        if (*high - *low <= hits.size()) {
            // A perfect average plus the bonus would be 1.05, hence the upper limit.
            return std::clamp(average + 0.05, 0.0, 1.0);
        }
    }
    return average;
}

QList<MatchResult> plainRank(const QString& text, const QList<Employee>& persons)
{
    const QStringList query = NameMatcher::normalize(text).split(u' ', Qt::SkipEmptyParts);
    // Taken from the whole text rather than word by word, so that digits of neighbouring numbers
    // run together.
    const QString digits = NameMatcher::digitsOnly(text);
    QList<MatchResult> results;
    for (const Employee& person : persons) {
        double score = 0;
        const QString id = NameMatcher::digitsOnly(person.idNumber);
        // A found id number settles the score at 1.0 and the names are not looked at. Below five
        // digits the number is ignored, since it could easily turn up by chance.
        if (id.size() >= 5 && digits.contains(id)) {
            score = 1.0;
        } else {
            score = std::max(score, plainScoreName(person.fullName, query));
            for (const QString& alias : person.aliases) {
                score = std::max(score, plainScoreName(alias, query));
            }
        }
        if (score > 0) {
            results.append({person, score});
        }
    }
    // The sort must be stable: persons with equal scores keep the order of the list, and the
    // comparison with the fast ranking checks ids place by place.
    std::stable_sort(results.begin(), results.end(),
                     [](const MatchResult& a, const MatchResult& b) { return a.score > b.score; });
    return results;
}

// Turkish names and words with typing and scanning errors, from a fixed seed.
class TextMaker {
public:
    // The sequence of std::mt19937 is laid down by the C++ standard, so a seed gives the same
    // numbers on each platform.
    explicit TextMaker(quint32 seed) : m_random(seed) {}

    // Gives 0 to n - 1; n must be above zero, or the remainder is undefined. The callers check for
    // empty words and lists first.
    int below(int n) { return int(m_random() % quint32(n)); }

    QString misspelt(const QString& word)
    {
        static const QString letters = QString::fromUtf8("abcçdefgğhıijklmnoöprsştuüvyz0");
        QString result = word;
        // Four words in ten stay as they are. Of the others, half get one edit and half get one to
        // three.
        const int edits = below(10) < 4 ? 0 : 1 + below(below(2) ? 1 : 3);
        // Removing letters can empty a short word, so this is checked before each edit.
        for (int e = 0; e < edits && !result.isEmpty(); ++e) {
            const int at = below(int(result.size()));
            const QChar letter = letters[below(int(letters.size()))];
            switch (below(3)) {
            case 0:
                result[at] = letter;
                break;
            case 1:
                result.remove(at, 1);
                break;
            default:
                result.insert(at, letter);
                break;
            }
        }
        return result;
    }

    QString name()
    {
        // The bounds 12 and 10 used below are the lengths of these two lists and have to change
        // with them. "A." is there to produce initials that the scoring drops.
        static const char* first[] = {"Mehmet", "Ayşe", "Hüseyin", "Şule", "İsmail", "Gülşen",
                                      "Çağrı",  "Ömer", "Ali",     "Can",  "A.",     "Nur"};
        static const char* last[] = {"Yılmaz", "Demir", "Demirci", "Kaya", "Öztürk",
                                     "Şahin",  "Çelik", "Ağaoğlu", "Su",   "Işık"};
        QString name = QString::fromUtf8(first[below(12)]);
        // One name in four gets a second first name, which may repeat the first.
        if (below(4) == 0) {
            name += QLatin1Char(' ') + QString::fromUtf8(first[below(12)]);
        }
        return name + QLatin1Char(' ') + QString::fromUtf8(last[below(10)]);
    }

    QString text(const QList<Employee>& persons)
    {
        static const char* words[] = {"periyodik", "muayene", "formu",   "tarih", "imza", "adı",
                                      "soyadı",    "eğitim",  "katılım", "ve",    "no",   "kaşe"};
        QStringList parts;
        // Can be zero, so that empty texts are covered too.
        const int count = below(40);
        for (int i = 0; i < count; ++i) {
            // Of 20 draws, 9 give part of a person's name, 3 a number, 1 a long run of one letter,
            // 1 punctuation only and 6 an ordinary word. Without persons the name draws fall
            // through to numbers.
            const int kind = below(20);
            if (kind < 9 && !persons.isEmpty()) {
                // Names, often several misspellings of one, so that equal best matches of
                // different lengths and places occur.
                const QStringList nameParts =
                    persons[below(int(persons.size()))].fullName.split(u' ');
                parts.append(misspelt(nameParts[below(int(nameParts.size()))]));
            } else if (kind < 12) {
                // Up to eight digits, enough to contain a person's five-digit id number, alone or
                // together with the next number.
                parts.append(QString::number(below(100000000)));
            } else if (kind < 13) {
                // Longer than the stack rows of the distance, now and then.
                parts.append(QString(60 + below(20), QLatin1Char('a' + char(below(3)))));
            } else if (kind < 14) {
                parts.append(QStringLiteral("-- / ."));
            } else {
                parts.append(misspelt(QString::fromUtf8(words[below(12)])));
            }
        }
        return parts.join(below(2) ? u' ' : u'\n');
    }

private:
    std::mt19937 m_random;
};

}  // namespace

TEST(NameMatcher, FastRankingGivesThePlainRankingOnGeneratedTexts)
{
    TextMaker maker(20250615);
    for (int round = 0; round < 1000; ++round) {
        QList<Employee> persons;
        const int count = 1 + maker.below(30);
        for (int i = 0; i < count; ++i) {
            // Ids follow the list order from 1, so a difference in how ties are ordered shows up
            // as a different id.
            Employee e = person(i + 1, "");
            e.fullName = maker.name();
            if (maker.below(5) == 0) {
                e.aliases = {maker.misspelt(maker.name())};
            }
            if (maker.below(6) == 0) {
                // Gives 10000 to 99999, always five digits, the shortest length that the id rule
                // accepts.
                e.idNumber = QString::number(10000 + maker.below(90000));
            }
            persons.append(e);
        }
        const QString text = maker.text(persons);
        // Prints the generated text with a failure; the round number alone would not show what
        // went wrong.
        SCOPED_TRACE(text.toStdString());
        const QList<MatchResult> fast = NameMatcher::rank(text, persons);
        const QList<MatchResult> plain = plainRank(text, persons);
        // Both rankings must leave out the same persons, and the loop below indexes the two lists
        // together.
        ASSERT_EQ(fast.size(), plain.size());
        for (qsizetype i = 0; i < fast.size(); ++i) {
            EXPECT_EQ(fast[i].employee.id, plain[i].employee.id) << i;
            // Exact equality means that a faster method has to round just as the plain sum does,
            // so adding the same parts in another order could already fail.
            EXPECT_EQ(fast[i].score, plain[i].score) << i;  // the same number, not a near one
        }
        const QStringList query = NameMatcher::normalize(text).split(u' ', Qt::SkipEmptyParts);
        // rank() keeps only the best of name and alias, or the id number, so the score of a full
        // name is also compared by itself.
        EXPECT_EQ(NameMatcher::scoreName(persons[0].fullName, query),
                  plainScoreName(persons[0].fullName, query));
    }
}
