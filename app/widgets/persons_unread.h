#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "models/employee.h"

class LinkChoice;

// markChoiceUnread() for a choice of persons: "Kişiler okunamadı" with the reason
// (AppState::personsUnreadReason()).
void markPersonsUnread(LinkChoice* choice, const std::optional<QString>& reason);

// Offers in `choice` the persons that `fits` takes, by name in plain character order, as typed
// (editors and dialogs alike).
void offerPersons(LinkChoice* choice, const QList<Employee>& persons,
                  const std::function<bool(const Employee&)>& fits);
