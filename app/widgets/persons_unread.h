#pragma once

#include <QString>

#include <optional>

class AppState;

// Why the state holds no persons when that is a failed read rather than an empty directory:
// "Kişiler okunamadı: " and friendlyError's sentence. None while persons are listed, or when
// there simply are none yet.
std::optional<QString> personsUnread(const AppState& state);
