#include "widgets/persons_unread.h"

#include "providers/app_state.h"
#include "utils/friendly_error.h"

std::optional<QString> personsUnread(const AppState& state)
{
    if (!state.hasNoEmployees() || !state.error()) {
        return std::nullopt;
    }
    return QStringLiteral("Kişiler okunamadı: ") + friendlyError(*state.error());
}
