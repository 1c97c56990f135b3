#pragma once

#include <QString>

#include <optional>

class LinkChoice;

// Says at `choice` that its persons could not be read, so that an empty list is not taken for
// none: the placeholder "Kişiler okunamadı" and, right under the choice, a hint named
// `<choice>ReadError` with the reason (AppState::personsUnreadReason()). No reason hides the hint
// again.
void markPersonsUnread(LinkChoice* choice, const std::optional<QString>& reason);
