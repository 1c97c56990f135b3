#pragma once

#include <QObject>

#include <functional>

// A call run once the current event is done; asking again before it runs still runs it once.
// A page asks for a read this way from several change signals in a row and reads once.
class QueuedCall {
public:
    QueuedCall(QObject* context, std::function<void()> call)
        : m_context(context), m_call(std::move(call))
    {}
    QueuedCall(const QueuedCall&) = delete;
    QueuedCall& operator=(const QueuedCall&) = delete;

    void request();
    bool isQueued() const { return m_queued; }

private:
    QObject* m_context;
    std::function<void()> m_call;
    bool m_queued = false;
};
