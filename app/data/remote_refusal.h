#pragma once

#include "utils/app_error.h"

// A reply of the office server other than success, with its status: callers that may treat
// one refusal differently (a list that this role may not read) tell it from other failures.
class RemoteRefusal : public AppError {
public:
    RemoteRefusal(QString message, int status) : AppError(std::move(message)), m_status(status) {}
    int status() const noexcept { return m_status; }

private:
    int m_status;
};
