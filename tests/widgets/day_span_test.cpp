// A span's two day buttons driven as a user does: each click picks through the calendar seam,
// and the last day never ends up before the first, whichever is picked first.
#include <QDateTime>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <optional>

#include <gtest/gtest.h>

#include "support/fake_clock.h"
#include "support/ui_test_environment.h"
#include "widgets/day_span.h"

namespace {

class DaySpanTest : public UiTestEnvironment {};

// One click on a button with the day the calendar answers, and the span after it.
struct SpanStep {
    // True clicks the first day's button, false the last day's.
    bool onStart;
    // Empty means the calendar was dismissed.
    std::optional<QDate> answer;
    // The span's days expected after the click, not the days picked: a pick may be corrected or
    // move the other day.
    std::optional<QDate> start;
    std::optional<QDate> end;
    // The range the calendar was asked with.
    QDate shown;
    // The earliest day offered: the fixed floor for the first day, and for the last day the first
    // day once that is set.
    QDate first;
};

struct SpanCase {
    const char* label;
    // Run in order on one span, so each step starts from the days the previous one left.
    QList<SpanStep> steps;
};

}  // namespace

TEST_F(DaySpanTest, PickedDaysKeepTheLastNotBeforeTheFirst)
{
    // Fixes today at 10 May 2025, the day the calendar is expected to open on when there is no day
    // to open on.
    const FakeClock clock(QDateTime(QDate(2025, 5, 10), QTime(9, 0)));
    const QDate floor(2015, 1, 1);
    const QDate d14(2025, 5, 14);
    const QDate d16(2025, 5, 16);
    const QDate d20(2025, 5, 20);
    const QDate d21(2025, 5, 21);
    const QDate today(2025, 5, 10);
    // With 16 May as the first day, picking 14 May as the last gives 16 to 16. With 20 May as the
    // last day, picking 21 May as the first gives 21 to 21, while picking 14 May gives 14 to 20.
    const SpanCase cases[] = {
        {"first then a later last",
         {{true, d16, d16, {}, today, floor}, {false, d20, d16, d20, d16, d16}}},
        {"a last before the first is taken as the first",
         {{true, d16, d16, {}, today, floor}, {false, d14, d16, d16, d16, d16}}},
        {"a first after the last moves the last along",
         {{false, d20, {}, d20, today, floor}, {true, d21, d21, d21, today, floor}}},
        {"a first before the last leaves it",
         {{false, d20, {}, d20, today, floor}, {true, d14, d14, d20, today, floor}}},
        {"a dismissed calendar changes nothing",
         {{true, d16, d16, {}, today, floor},
          {false, std::nullopt, d16, {}, d16, d16},
          {true, std::nullopt, d16, {}, d16, floor}}},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.label);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        QDate askedShown;
        QDate askedFirst;
        // Captured by reference and returned as it stands at the click, so every step has to set
        // it before pressing a button.
        std::optional<QDate> answer;
        auto* span = new DaySpan(
            &page, column,
            {.startName = QStringLiteral("startDay"),
             .endName = QStringLiteral("endDay"),
             .startEmpty = QStringLiteral("Başlangıç tarihi seç *"),
             .dayText = [](const QDate& day) { return day.toString(QStringLiteral("d.M.yyyy")); }},
            [&](const QDate& shown, const QDate& first) {
                askedShown = shown;
                askedFirst = first;
                return answer;
            });
        int changes = 0;
        QObject::connect(span, &DaySpan::changed, &page, [&changes] { ++changes; });
        page.show();
        EXPECT_EQ(span->startButton()->text(), QStringLiteral("Başlangıç tarihi seç *"));
        // The spec gives no text for an empty last day, so this one is the span's own.
        EXPECT_EQ(span->endButton()->text(), QStringLiteral("Bitiş tarihi seç"));
        int expectedChanges = 0;
        for (const SpanStep& step : c.steps) {
            answer = step.answer;
            QTest::mouseClick(step.onStart ? span->startButton() : span->endButton(),
                              Qt::LeftButton);
            // A pick counts as one change even when it moves both days; a dismissed calendar
            // counts as none.
            expectedChanges += step.answer ? 1 : 0;
            EXPECT_EQ(askedShown, step.shown);
            EXPECT_EQ(askedFirst, step.first);
            EXPECT_EQ(span->start(), step.start);
            EXPECT_EQ(span->end(), step.end);
            EXPECT_EQ(changes, expectedChanges);
        }
        // Builds the expected text from the span's own days, already checked above: 16 May reads
        // "Başlangıç: 16.5.2025" on the first button, and an unset day shows the empty text.
        const auto textOf = [](const QString& lead, const std::optional<QDate>& day,
                               const QString& empty) {
            return day ? lead + day->toString(QStringLiteral("d.M.yyyy")) : empty;
        };
        EXPECT_EQ(span->startButton()->text(), textOf(QStringLiteral("Başlangıç: "), span->start(),
                                                      QStringLiteral("Başlangıç tarihi seç *")));
        EXPECT_EQ(span->endButton()->text(), textOf(QStringLiteral("Bitiş: "), span->end(),
                                                    QStringLiteral("Bitiş tarihi seç")));
    }
}
