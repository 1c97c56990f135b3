#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

#include "services/timer_source.h"

// Saves an editor's draft a short while after its last change: every change restarts the wait,
// and only the state at the end of it is written. A save still waiting when the saver goes is
// written then, so `collect` must work for as long as the saver lives.
class DraftSaver {
public:
    using Collect = std::function<QJsonObject()>;

    DraftSaver(QString key, Collect collect);
    ~DraftSaver();
    DraftSaver(const DraftSaver&) = delete;
    DraftSaver& operator=(const DraftSaver&) = delete;

    const QString& key() const { return m_key; }
    // A field changed: (re)start the wait.
    void changed();
    bool isPending() const { return m_timer != 0; }
    // Drops a pending save.
    void cancel();
    // Writes a pending save now.
    void flush();
    // The record was stored or the form emptied: no pending save and no stored draft.
    void discard();

private:
    QString m_key;
    Collect m_collect;
    TimerSource::Id m_timer = 0;
};
