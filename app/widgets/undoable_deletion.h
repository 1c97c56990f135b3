#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "services/undo_service.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"

// Undoable deletion from a list: the rows leave the shown list at once, the database deletion
// waits in UndoService, and a snack bar offers "Geri Al". "Geri Al" always cancels a pending
// deletion; it puts the rows back only while the screen is still shown.
namespace UndoableDeletion {

// Where "Geri Al" puts rows back: at the end of the list (the next load or sort places them),
// or at the places they had.
enum class Placement { AtEnd, AtRememberedPlace };

// Rows taken out of a list, each with the index it had.
template <typename T>
using Removed = QList<std::pair<qsizetype, T>>;

template <typename T, typename Pred>
Removed<T> take(QList<T>& items, Pred matches)
{
    Removed<T> removed;
    QList<T> kept;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (matches(items[i])) {
            removed.append({i, items[i]});
        } else {
            kept.append(items[i]);
        }
    }
    items = std::move(kept);
    return removed;
}

template <typename T>
void putBack(QList<T>& items, const Removed<T>& removed, Placement placement)
{
    for (const auto& [index, item] : removed) {
        if (placement == Placement::AtRememberedPlace) {
            items.insert(std::clamp<qsizetype>(index, 0, items.size()), item);
        } else {
            items.append(item);
        }
    }
}

// Schedules `deletion` under `key` and shows `message` with "Geri Al"; `restore` runs when the
// user takes it back in time and `owner` is still shown.
void schedule(QWidget* owner, const QString& key, UndoService::Action deletion,
              const QString& message, std::function<void()> restore,
              SnackBar::Duration duration = SnackBar::Duration::Timed);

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

struct Options {
    Placement placement = Placement::AtEnd;
    SnackBar::Duration duration = SnackBar::Duration::Timed;
};

// One row: removes the items matching `matches` from `items` (a list the owner keeps), redraws
// with `refresh`, and deletes each after the grace period under `key` (prefix and id).
template <typename T, typename Pred>
void removeOne(QWidget* owner, QList<T>& items, Pred matches, const QString& key,
               std::function<void(const T&)> deleteOne, const QString& message,
               std::function<void()> refresh, Options options = {})
{
    const Removed<T> removed = take(items, matches);
    if (removed.isEmpty()) {
        return;
    }
    if (refresh) {
        refresh();
    }
    QList<T> doomed;
    for (const auto& entry : removed) {
        doomed.append(entry.second);
    }
    QList<T>* list = &items;
    schedule(
        owner, key, [doomed, deleteOne] { deleteEach<T>(doomed, deleteOne); }, message,
        [list, removed, refresh, placement = options.placement] {
            putBack(*list, removed, placement);
            if (refresh) {
                refresh();
            }
        },
        options.duration);
}

// Several selected rows at once under a fresh bulk key of `prefix`; the message is built from
// the number of rows removed ("3 proje silindi").
template <typename T, typename Pred>
void removeMany(QWidget* owner, QList<T>& items, Pred matches, const QString& prefix,
                std::function<void(const T&)> deleteOne, std::function<QString(int)> message,
                std::function<void()> refresh, Options options = {})
{
    const qsizetype count = std::count_if(items.begin(), items.end(), matches);
    if (count == 0) {
        return;
    }
    removeOne(owner, items, matches, UndoService::bulkKey(prefix), std::move(deleteOne),
              message(static_cast<int>(count)), std::move(refresh), options);
}

}  // namespace UndoableDeletion
