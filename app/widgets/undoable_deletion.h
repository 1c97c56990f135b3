#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include <QCoroTask>

#include "services/undo_service.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"

// Undoable deletion from a list: the rows leave the model at once, the database deletion waits
// in UndoService, and a snack bar offers "Geri Al". "Geri Al" always cancels a pending
// deletion; it puts the rows back only while the screen is still shown. Until then a reload of
// the model leaves the rows out.
namespace UndoableDeletion {

using Placement = RecordTableModelBase::Placement;

struct Options {
    Placement placement = Placement::AtEnd;
    SnackBar::Duration duration = SnackBar::Duration::Timed;
};

// Schedules `deletion` under `key` and shows `message` with "Geri Al"; `restore` runs when the
// user takes it back in time and `owner` is still shown. Returns the snack bar.
SnackBar* schedule(QWidget* owner, const QString& key, UndoService::Action deletion,
                   const QString& message, std::function<void()> restore,
                   SnackBar::Duration duration = SnackBar::Duration::Timed);

// As schedule, for a deletion that is a task (an operation that may wait on the office
// machine): it starts when due; a failure reaches the warning log and, while `owner` is still
// shown, its friendlyError text shows there and `restore` puts the row back.
SnackBar* scheduleTask(QWidget* owner, const QString& key, std::function<QCoro::Task<>()> deletion,
                       const QString& message, std::function<void()> restore);

// Shows the friendlyError text of a failed deferred deletion on `owner`.
void reportFailure(QWidget* owner, std::exception_ptr error);

// For a list model of a screen's own that keeps its records by id (not a RecordTableModel):
// leaves out of `rows` the records whose deletion under `keyPrefix` and their id still waits.
template <typename T>
void leaveOutWaiting(QList<T>& rows, const QString& keyPrefix)
{
    rows.removeIf([&keyPrefix](const T& row) {
        return UndoService::isPending(keyPrefix + QString::number(row.id.value_or(0)));
    });
}

// Takes the record with `id` out of such a model's `records`; nothing when it is not there.
template <typename T>
std::optional<T> takeById(QList<T>& records, qint64 id)
{
    const auto found = std::find_if(records.begin(), records.end(),
                                    [id](const T& record) { return record.id == id; });
    if (found == records.end()) {
        return std::nullopt;
    }
    T taken = *found;
    records.erase(found);
    return taken;
}

// Puts a taken record back into `records` kept in stored order (time stamp, then id).
template <typename T>
void putBackStored(QList<T>& records, const T& record)
{
    const auto before = [](const T& a, const T& b) {
        if (a.ts != b.ts) {
            return a.ts < b.ts;
        }
        return a.id.value_or(0) < b.id.value_or(0);
    };
    records.insert(std::upper_bound(records.begin(), records.end(), record, before), record);
}

// The same model's record already taken out (nothing when it was not listed): the task that
// `deletion` makes of its id waits under `keyPrefix` and the id; taken back in time, or failed
// while `owner` is still shown, the record goes back through `putBack`. `shown` runs after the
// take and after each put-back, for what the screen shows besides the list.
template <typename T>
void removeTaken(QWidget* owner, const std::optional<T>& taken, const QString& keyPrefix,
                 std::function<QCoro::Task<>(qint64)> deletion, const QString& message,
                 std::function<void(const T&)> putBack, std::function<void()> shown)
{
    if (!taken) {
        return;
    }
    shown();
    const qint64 id = taken->id.value_or(0);
    scheduleTask(
        owner, keyPrefix + QString::number(id), [deletion, id] { return deletion(id); }, message,
        [putBack, shown, record = *taken] {
            putBack(record);
            shown();
        });
}

// Runs `deleteOne` for every item in order. A failing item does not stop the others; the first
// failure is raised at the end so that the undo service logs it.
template <typename T>
void deleteEach(const QList<T>& items, const std::function<void(const T&)>& deleteOne)
{
    std::exception_ptr first;
    for (const T& item : items) {
        try {
            deleteOne(item);
        } catch (...) {
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

// Schedules the deletion of rows already taken out of `model`.
template <typename T>
void scheduleTaken(QWidget* owner, RecordTableModel<T>* model,
                   const typename RecordTableModel<T>::Taken& taken, const QString& key,
                   std::function<void(const T&)> deleteOne, const QString& message, Options options)
{
    const QPointer<RecordTableModel<T>> target(model);
    const QList<qint64> ids = model->idsOf(taken);
    const auto release = [target, ids] {
        if (target) {
            target->release(ids);
        }
    };
    const QPointer<QWidget> shown(owner);
    SnackBar* bar = schedule(
        owner, key,
        [records = RecordTableModel<T>::recordsOf(taken), deleteOne, release, target, shown] {
            // Once the deletion has run, a reload shows whatever is left of the rows.
            try {
                deleteEach<T>(records, deleteOne);
            } catch (...) {
                release();
                // The rows that could not be deleted come back, and the screen says why.
                if (target && isStillShown(shown)) {
                    target->reload();
                    reportFailure(shown, std::current_exception());
                }
                throw;
            }
            release();
        },
        message,
        [target, taken, placement = options.placement] {
            if (target) {
                target->putBack(taken, placement);
            }
        },
        options.duration);
    // "Geri Al" for a screen no longer shown: the rows are not put back, but no longer held.
    if (bar) {
        QObject::connect(bar, &SnackBar::actionTriggered, bar, release);
    }
}

// One record: takes the rows matching `which` (an id, an id set or a predicate on the record) out
// of `model` and deletes each after the grace period under `key` (prefix and id).
template <typename T, typename Which>
void removeOne(QWidget* owner, RecordTableModel<T>* model, const Which& which, const QString& key,
               std::function<void(const T&)> deleteOne, const QString& message,
               Options options = {})
{
    const auto taken = model->takeRows(which);
    if (!taken.isEmpty()) {
        scheduleTaken<T>(owner, model, taken, key, std::move(deleteOne), message, options);
    }
}

// Several selected rows at once under a fresh bulk key of `prefix`; the message is built from
// the number of rows removed ("3 proje silindi").
template <typename T, typename Which>
void removeMany(QWidget* owner, RecordTableModel<T>* model, const Which& which,
                const QString& prefix, std::function<void(const T&)> deleteOne,
                const std::function<QString(int)>& message, Options options = {})
{
    const auto taken = model->takeRows(which);
    if (!taken.isEmpty()) {
        scheduleTaken<T>(owner, model, taken, UndoService::bulkKey(prefix), std::move(deleteOne),
                         message(static_cast<int>(taken.size())), options);
    }
}

}  // namespace UndoableDeletion
