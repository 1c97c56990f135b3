/*
 * Keeps postponed actions in one process-wide table, each under its key with a timer of its own.
 * An entry leaves the table when its timer fires, when undo drops it or when flushPending runs it
 * early, and it is taken out before its action runs, so an action runs at most once. The state has
 * no lock, so calls and timer callbacks must share one thread.
 */
#include "services/undo_service.h"

#include <QDebug>
#include <QHash>

#include <algorithm>
#include <vector>

#include "services/timer_source.h"
#include "utils/app_error.h"
#include "utils/clock.h"

namespace {

struct Pending {
    TimerSource::Id timer = 0;
    UndoService::Action action;
    // Rises with each scheduling; QHash keeps no order, so flushPending sorts by this.
    quint64 order = 0;
};

struct State {
    QHash<QString, Pending> pending;
    quint64 nextOrder = 0;
    qint64 lastBulkMicros = 0;
};

State& state()
{
    static State s;
    return s;
}

void runLogged(const QString& key, const UndoService::Action& action)
{
    // Exceptions end here, so one failing action cannot keep flushPending from running those after
    // it.
    QString failure;
    try {
        action();
        return;
    } catch (const AppError& error) {
        failure = error.toString();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("bilinmeyen hata");
    }
    qWarning().noquote() << QStringLiteral("UndoService: gecikmiş silme başarısız (") + key +
                                QStringLiteral("): ") + failure;
}

}  // namespace

void UndoService::scheduleDelete(const QString& key, Action action)
{
    // The old timer must be stopped: its callback looks up by key alone and would find the new
    // entry and run it too early.
    cancel(key);
    Pending entry;
    entry.action = std::move(action);
    entry.order = state().nextOrder++;
    entry.timer = TimerSource::instance().start(kGraceMs, [key] {
        auto found = state().pending.find(key);
        if (found == state().pending.end()) {
            return;
        }
        // Moved out and erased before the call, because the action may schedule or undo in turn,
        // which could invalidate the iterator.
        const Action run = std::move(found->action);
        state().pending.erase(found);
        runLogged(key, run);
    });
    state().pending.insert(key, std::move(entry));
}

bool UndoService::undo(const QString& key)
{
    auto found = state().pending.find(key);
    if (found == state().pending.end()) {
        return false;
    }
    TimerSource::instance().stop(found->timer);
    state().pending.erase(found);
    return true;
}

void UndoService::cancel(const QString& key)
{
    undo(key);
}

bool UndoService::isPending(const QString& key)
{
    return state().pending.contains(key);
}

QStringList UndoService::pendingKeys()
{
    return state().pending.keys();
}

void UndoService::flushPending()
{
    // The table is emptied before the first action runs. An action that schedules a new deletion
    // then changes the table and not the list being walked; that new entry stays pending.
    std::vector<std::pair<QString, Pending>> due;
    for (auto it = state().pending.begin(); it != state().pending.end(); ++it) {
        due.emplace_back(it.key(), std::move(it.value()));
    }
    state().pending.clear();
    std::sort(due.begin(), due.end(),
              [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
    for (auto& [key, entry] : due) {
        TimerSource::instance().stop(entry.timer);
        runLogged(key, entry.action);
    }
}

QString UndoService::bulkKey(const QString& prefix)
{
    qint64 micros = Clock::nowMs() * 1000;
    // Calls within one millisecond, or after the clock was set back, take the last number plus
    // one: 5000000 is followed by 5000001.
    if (micros <= state().lastBulkMicros) {
        micros = state().lastBulkMicros + 1;
    }
    state().lastBulkMicros = micros;
    return prefix + QStringLiteral("bulk_") + QString::number(micros);
}
