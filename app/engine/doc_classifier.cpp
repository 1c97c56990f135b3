/*
 * Derives a document's type, date and expiry from its text. classify asks the catalogue for the
 * type, takes the first usable date in the text and, when the type has a validity, adds that many
 * months to the date. It depends on CategoryStore for both type and months, so the catalogue
 * should be loaded before it is called.
 */
#include "engine/doc_classifier.h"

#include <QRegularExpression>
#include <QTime>

#include "engine/category_store.h"
#include "engine/name_matcher.h"

namespace {

constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2100;

// Day `day` of the month, counted from its first day so that days past the end carry over.
QDate carryingDate(int year, int month, int day)
{
    // For 31 April this is 1 April plus 30 days, which gives 1 May.
    return QDate(year, month, 1).addDays(day - 1);
}

QDateTime localMidnight(const QDate& date)
{
    return QDateTime(date, QTime(0, 0));
}

// Expects a word already normalised, since the names are in lower case without Turkish letters.
// Zero means that the word is no month.
int monthNumber(const QString& word)
{
    static const char* const names[] = {"ocak",   "subat",   "mart",  "nisan", "mayis", "haziran",
                                        "temmuz", "agustos", "eylul", "ekim",  "kasim", "aralik"};
    for (int i = 0; i < 12; ++i) {
        if (word == QLatin1String(names[i])) {
            return i + 1;
        }
    }
    return 0;
}

bool dayAndYearInRange(int day, int year)
{
    return day >= 1 && day <= 31 && year >= kFirstYear && year <= kLastYear;
}

}  // namespace

QDate DocClassifier::addMonthsCarrying(const QDate& date, int months)
{
    // Counts months from zero so that division splits them again: November 2024 plus 3 is 2024 *
    // 12 + 10 + 3 = 24301, which gives year 2025 and, from remainder 1, February.
    const int monthIndex = date.year() * 12 + (date.month() - 1) + months;
    // A negative index would leave a negative remainder and so no usable month.
    if (!date.isValid() || monthIndex < 0) {
        return {};
    }
    const int year = monthIndex / 12;
    const int month = monthIndex % 12 + 1;
    // A day the target month lacks moves on into the next: 31 January 2025 plus one month becomes
    // 3 March 2025.
    return carryingDate(year, month, date.day());
}

std::optional<QDateTime> DocClassifier::findDate(const QString& text)
{
    static const QRegularExpression numeric(
        QStringLiteral("([0-9]{1,2})[./-]([0-9]{1,2})[./-]([0-9]{4})"));
    const QRegularExpressionMatch first = numeric.match(text);
    // Only the first numeric match is tried. If its day, month or year is out of range, the search
    // goes on with written dates.
    if (first.hasMatch()) {
        const int day = first.captured(1).toInt();
        const int month = first.captured(2).toInt();
        const int year = first.captured(3).toInt();
        if (month >= 1 && month <= 12 && dayAndYearInRange(day, year)) {
            return localMidnight(carryingDate(year, month, day));
        }
    }

    static const QRegularExpression written(QStringLiteral("([0-9]{1,2})\\s([a-z]+)\\s([0-9]{4})"));
    // Searches the normalised text, because the pattern accepts only the letters a to z and
    // monthNumber knows only normalised names.
    QRegularExpressionMatchIterator it = written.globalMatch(NameMatcher::normalize(text));
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const int month = monthNumber(match.captured(2));
        if (month == 0) {
            // Any word between two numbers fits the pattern, so a match that names no month is
            // skipped and the next one tried.
            continue;
        }
        const int day = match.captured(1).toInt();
        const int year = match.captured(3).toInt();
        if (dayAndYearInRange(day, year)) {
            return localMidnight(carryingDate(year, month, day));
        }
    }
    return std::nullopt;
}

DocClassification DocClassifier::classify(const QString& text)
{
    DocClassification result;
    result.type = CategoryStore::detectType(text);
    result.documentDate = findDate(text);
    if (result.documentDate) {
        if (const std::optional<int> months = CategoryStore::monthsFor(result.type)) {
            const QDate expiry = addMonthsCarrying(result.documentDate->date(), *months);
            // A result outside the calendar leaves the expiry empty, while type and date are still
            // returned.
            if (expiry.isValid()) {
                result.expiryDate = localMidnight(expiry);
            }
        }
    }
    return result;
}
