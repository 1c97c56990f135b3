#pragma once

#include <QString>

#include <optional>

#include "services/update_info.h"

// What an update check found. A failed check is its own answer, so that no caller reports
// "up to date" when the host could not be asked.
struct UpdateCheckResult {
    enum class State { UpToDate, UpdateAvailable, Failed };

    State state = State::Failed;
    // Set only for UpdateAvailable.
    std::optional<UpdateInfo> update;
    // Why the check failed, for the log; empty otherwise.
    QString failure;

    static UpdateCheckResult upToDate() { return {State::UpToDate, std::nullopt, {}}; }
    static UpdateCheckResult available(UpdateInfo info)
    {
        return {State::UpdateAvailable, info, {}};
    }
    static UpdateCheckResult failed(QString why) { return {State::Failed, std::nullopt, why}; }
};
