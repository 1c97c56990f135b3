#include "widgets/persons_unread.h"

#include <algorithm>

#include "widgets/choice_unread.h"
#include "widgets/link_choice.h"

void markPersonsUnread(LinkChoice* choice, const std::optional<QString>& reason)
{
    markChoiceUnread(choice, kPersonsUnread, reason);
}

void promptPersonChoice(LinkChoice* choice, const QString& noneText,
                        const std::optional<QString>& unread)
{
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
    std::sort(offered.begin(), offered.end(),
              [](const Employee& a, const Employee& b) { return a.fullName < b.fullName; });
    choice->offer(offered, &Employee::fullName);
}
