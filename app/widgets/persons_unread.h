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

// What a required choice of persons says while none is chosen, so that a "Kaydet" waiting for
// it is never greyed out without a reason: "Seçin" while there is someone to choose, else
// `noneText` ("Kayıtlı tedarikçi yok"); then marked by markPersonsUnread() with `unread`, so that
// persons not read are not taken for none.
void promptPersonChoice(LinkChoice* choice, const QString& noneText,
                        const std::optional<QString>& unread);

// Offers in `choice` the persons that `fits` takes, by name in the Turkish alphabet's order
// (editors and dialogs alike).
void offerPersons(LinkChoice* choice, const QList<Employee>& persons,
                  const std::function<bool(const Employee&)>& fits);
