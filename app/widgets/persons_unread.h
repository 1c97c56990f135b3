#pragma once

#include <QString>

#include <optional>

class LinkChoice;

// markChoiceUnread() for a choice of persons: "Kişiler okunamadı" with the reason
// (AppState::personsUnreadReason()).
void markPersonsUnread(LinkChoice* choice, const std::optional<QString>& reason);
