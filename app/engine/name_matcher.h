#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "engine/match_result.h"
#include "models/employee.h"

// Recognises persons in texts nobody typed for the program: PDF pages, file names, rows of
// imported sheets, spoken entries. Pure functions; nothing is cached between calls.
//
// Thresholds the callers use on the scores: 0.72 to accept a page, row or invoice party,
// 0.8 for a PDF's file name, 0.9 for a certain match (automatic linking, alias learning,
// duplicate warnings).
class NameMatcher {
public:
    static constexpr double kAcceptThreshold = 0.72;
    static constexpr double kFileNameThreshold = 0.8;
    static constexpr double kCertainThreshold = 0.9;

    // TurkishText::foldWords: composed ("S" + U+0327 is "Ş", U+FB01 is "fi"), lower case,
    // Turkish letters folded, everything but a-z and 0-9 a single blank.
    static QString normalize(const QString& text);

    // Every person with a score above 0, best first (equal scores keep the list's order).
    static QList<MatchResult> rank(const QString& text, const QList<Employee>& persons);
    static std::optional<MatchResult> bestMatch(const QString& text,
                                                const QList<Employee>& persons);

    // The two or three words after a label such as "Adı Soyadı:", "İsim -" or "Personel.",
    // as written in the text.
    static std::optional<QString> extractNameCandidate(const QString& text);

    // Exposed for the tests and the benchmark; the ranking is built on them.
    static double scoreName(const QString& name, const QStringList& queryTokens);
    static double similarity(const QString& a, const QString& b);
    static int levenshtein(const QString& a, const QString& b);
    static QString digitsOnly(const QString& text);
};
