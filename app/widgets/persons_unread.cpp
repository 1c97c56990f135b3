/*
 * Fills a choice of persons in sorted order and words its prompt, leaving the mark for unread
 * persons to markPersonsUnread().
 */
#include "widgets/persons_unread.h"

#include <algorithm>

#include "utils/turkish_text.h"
#include "widgets/choice_unread.h"
#include "widgets/link_choice.h"

void markPersonsUnread(LinkChoice* choice, const std::optional<QString>& reason)
{
    markChoiceUnread(choice, kPersonsUnread, reason);
}

void promptPersonChoice(LinkChoice* choice, const QString& noneText,
                        const std::optional<QString>& unread)
{
    // hasEntries() is asked at this moment, so offer the persons before calling this.
    choice->setPlaceholderText(choice->hasEntries() ? QStringLiteral("Seçin") : noneText);
    markPersonsUnread(choice, unread);
}

void offerPersons(LinkChoice* choice, const QList<Employee>& persons,
                  const std::function<bool(const Employee&)>& fits)
{
    QList<Employee> offered;
    for (const Employee& person : persons) {
        if (fits(person)) {
            offered.append(person);
        }
    }
    // Only the filtered copy is sorted, and when nobody fits an empty list is offered.
    TurkishText::sortBy(offered, &Employee::fullName);
    choice->offer(offered, &Employee::fullName);
}
