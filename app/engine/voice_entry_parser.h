#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "engine/name_matcher.h"
#include "models/employee.h"

// What one dictated or typed day-end sentence proposes; a value, never stored.
struct VoiceEntryDraft {
    // The proposed site or job name, handed in by the caller.
    QString projectName;
    // One of the seven weather labels, or empty.
    QString weather;
    // The whole sentence, trimmed.
    QString text;
    // Workers named in the sentence, best match first.
    QList<Employee> crew;
    // "5 kişi", "beş işçi": the number said, if any.
    std::optional<int> headCount;
};

// Reads a day-end sentence ("Bugün Ahmet ve 5 kişi çalıştı, hava yağmurluydu") into a
// proposal. Pure: no state, no file, database or network.
class VoiceEntryParser {
public:
    // A worker belongs to the crew from this name-match score on.
    static constexpr double kCrewThreshold = NameMatcher::kAcceptThreshold;

    static VoiceEntryDraft parse(const QString& text, const QList<Employee>& persons,
                                 const QString& projectName);

    // The first label of the weather table whose keyword occurs anywhere in the normalised
    // text, also inside a longer word ("karar" counts as snow); empty when none does.
    static QString weatherOf(const QString& normalized);
    // Digits before a person noun anywhere in the normalised text first; else a number word
    // from "bir" to "yirmi" directly followed by one. None without either, and none when the
    // digits are too many to read.
    static std::optional<int> extractCount(const QString& normalized);
};
