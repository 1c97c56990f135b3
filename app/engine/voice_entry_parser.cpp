/*
 * Turns a day-end sentence into a draft in one pass. The sentence is normalised once, and the
 * weather and the head count are both looked up in that form, while names are ranked against the
 * trimmed original. The searches don't depend on each other: in "Ahmet ve 5 kişi" the count stays
 * 5 whether or not Ahmet is found among the workers.
 */
#include "engine/voice_entry_parser.h"

#include <QRegularExpression>

#include <utility>

namespace {

// Searched in this order: "Parçalı bulutlu" before "Bulutlu", so the longer one wins.
const QList<std::pair<QString, QString>>& weatherTable()
{
    // The keywords are stems spelled without Turkish letters, to be searched for in normalised
    // text, so "yagmur" also finds "yagmurluydu".
    static const QList<std::pair<QString, QString>> table = {
        {QStringLiteral("Güneşli"), QStringLiteral("gunes")},
        {QStringLiteral("Yağmurlu"), QStringLiteral("yagmur")},
        {QStringLiteral("Karlı"), QStringLiteral("kar")},
        {QStringLiteral("Rüzgarlı"), QStringLiteral("ruzgar")},
        {QStringLiteral("Sisli"), QStringLiteral("sis")},
        {QStringLiteral("Parçalı bulutlu"), QStringLiteral("parcali bulut")},
        {QStringLiteral("Bulutlu"), QStringLiteral("bulut")},
    };
    return table;
}

const QStringList& personNouns()
{
    static const QStringList nouns = {QStringLiteral("kisi"), QStringLiteral("isci"),
                                      QStringLiteral("eleman")};
    return nouns;
}

// Only single words count: "on iki" is two numbers, not twelve.
const QHash<QString, int>& numberWords()
{
    static const QHash<QString, int> words = {
        {QStringLiteral("bir"), 1},      {QStringLiteral("iki"), 2},
        {QStringLiteral("uc"), 3},       {QStringLiteral("dort"), 4},
        {QStringLiteral("bes"), 5},      {QStringLiteral("alti"), 6},
        {QStringLiteral("yedi"), 7},     {QStringLiteral("sekiz"), 8},
        {QStringLiteral("dokuz"), 9},    {QStringLiteral("on"), 10},
        {QStringLiteral("onbir"), 11},   {QStringLiteral("oniki"), 12},
        {QStringLiteral("onuc"), 13},    {QStringLiteral("ondort"), 14},
        {QStringLiteral("onbes"), 15},   {QStringLiteral("onalti"), 16},
        {QStringLiteral("onyedi"), 17},  {QStringLiteral("onsekiz"), 18},
        {QStringLiteral("ondokuz"), 19}, {QStringLiteral("yirmi"), 20},
    };
    return words;
}

const QString kWorkerRole = QStringLiteral("calisan");

}  // namespace

VoiceEntryDraft VoiceEntryParser::parse(const QString& text, const QList<Employee>& persons,
                                        const QString& projectName)
{
    VoiceEntryDraft draft;
    draft.projectName = projectName;
    draft.text = text.trimmed();
    const QString normalized = NameMatcher::normalize(draft.text);
    draft.weather = weatherOf(normalized);
    draft.headCount = extractCount(normalized);

    // Customers and suppliers are never crew, however well their names match.
    QList<Employee> workers;
    for (const Employee& person : persons) {
        if (person.role == kWorkerRole) {
            workers.append(person);
        }
    }
    for (const MatchResult& match : NameMatcher::rank(draft.text, workers)) {
        if (match.score >= kCrewThreshold) {
            draft.crew.append(match.employee);
        }
    }
    return draft;
}

// The order of the table decides, not that of the sentence: a text with both "yagmur" and "gunes"
// gives "Güneşli", whichever was said first.
QString VoiceEntryParser::weatherOf(const QString& normalized)
{
    for (const auto& [label, keyword] : weatherTable()) {
        if (normalized.contains(keyword)) {
            return label;
        }
    }
    return {};
}

std::optional<int> VoiceEntryParser::extractCount(const QString& normalized)
{
    // A noun may touch its digits or begin a longer word: "5kisi" and "5 kisilik" both give 5. The
    // nouns go into the pattern unescaped, so a new one must hold no regex characters.
    static const QRegularExpression digitsBeforeNoun(
        QStringLiteral("(\\d+)\\s*(%1)").arg(personNouns().join(QLatin1Char('|'))));
    const QRegularExpressionMatch match = digitsBeforeNoun.match(normalized);
    if (match.hasMatch()) {
        bool ok = false;
        const int count = match.captured(1).toInt(&ok);
        // Digits beyond the range of int, such as 3000000000, end the search with no count; the
        // number words are not tried after that.
        return ok ? std::optional<int>(count) : std::nullopt;
    }
    const QStringList words = normalized.split(QLatin1Char(' '));
    // Stops one word early because a number needs a word after it; an empty or one-word text skips
    // the loop. Here the noun must be a whole word: "bes isci" gives 5, "bes iscinin" gives
    // nothing.
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        const auto number = numberWords().constFind(words.at(i));
        if (number != numberWords().constEnd() && personNouns().contains(words.at(i + 1))) {
            return *number;
        }
    }
    return std::nullopt;
}
