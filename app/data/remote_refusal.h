#pragma once

#include <optional>
#include <utility>

#include <QCoroTask>

#include "utils/app_error.h"

// A reply of the office server other than success, with its status: callers that may treat
// one refusal differently (a list that this role may not read) tell it from other failures.
class RemoteRefusal : public AppError {
public:
    RemoteRefusal(QString message, int status) : AppError(std::move(message)), m_status(status) {}
    int status() const noexcept { return m_status; }

    // What `read` gives, or none when the office refuses it to this login's role or department
    // (403), so that a page shows the rest without it; every other failure reaches the caller.
    template <class T>
    static QCoro::Task<std::optional<T>> orNoneWhenRefused(QCoro::Task<T> read)
    {
        try {
            co_return co_await std::move(read);
        } catch (const RemoteRefusal& refusal) {
            if (refusal.status() != 403) {
                throw;
            }
        }
        co_return std::nullopt;
    }

private:
    int m_status;
};
