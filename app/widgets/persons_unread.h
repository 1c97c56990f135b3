#pragma once

#include <QString>

#include <optional>

class AppState;
class LinkChoice;

// Why `state` offers no persons: friendlyError's sentence of its last load's failure, while that
// load failed before any person was read. None while persons were read.
std::optional<QString> personsUnreadReason(const AppState& state);
// The same as one text: "Kişiler okunamadı: " and the reason.
std::optional<QString> personsUnread(const AppState& state);

// Says at `choice` that its persons could not be read, so that an empty list is not taken for
// none: the placeholder "Kişiler okunamadı" and, right under the choice, a hint named
// `<choice>ReadError` with the reason. No reason hides the hint again.
void markPersonsUnread(LinkChoice* choice, const std::optional<QString>& reason);
