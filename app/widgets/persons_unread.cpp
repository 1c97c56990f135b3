#include "widgets/persons_unread.h"

#include "widgets/choice_unread.h"

void markPersonsUnread(LinkChoice* choice, const std::optional<QString>& reason)
{
    markChoiceUnread(choice, kPersonsUnread, reason);
}
