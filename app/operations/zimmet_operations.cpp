/*
 * Tracks items handed out to workers, from entry through return or loss. One read on the database
 * reader fetches all records, which are then grouped in memory for the given workers; the other
 * operations run on the calling thread. Each write passes the ClientRecords check first. The rule
 * tying the status to the return date sits in one plain function that the stored change goes
 * through, and the counters work on lists already loaded.
 */
#include "operations/zimmet_operations.h"

#include <QFuture>
#include <QHash>

#include <algorithm>

#include <QCoroFuture>

#include "db/database_helper.h"
#include "operations/client_records.h"
#include "utils/app_error.h"
#include "utils/clock.h"
#include "utils/validators.h"

namespace {

const QString kZimmetKey = QStringLiteral("zimmet");

TaskQueries& zimmetQueries()
{
    return DatabaseHelper::instance().tasks();
}

}  // namespace

// The result follows the order of `workers`, not that of the read. People without an id or who are
// not workers are skipped, and their items with them; a worker with no items still gets an entry
// with an empty list, because value() falls back to a default.
QCoro::Task<ZimmetOperations::ByWorker> ZimmetOperations::byWorker(QList<Employee> workers)
{
    // Every item of a big firm in one read, on the reader, off the window's thread; started
    // into a named future before its wait.
    QFuture<QList<ZimmetKaydi>> reading = DatabaseHelper::instance().reader().run(
        [] { return DatabaseHelper::instance().tasks().getAllZimmetKayitlari(); });
    const QList<ZimmetKaydi> all = co_await reading;
    QHash<qint64, QList<ZimmetKaydi>> grouped;
    for (const ZimmetKaydi& item : all) {
        grouped[item.employeeId].append(item);
    }
    ByWorker byWorker;
    byWorker.reserve(workers.size());
    for (const Employee& worker : workers) {
        if (worker.id && worker.isWorker()) {
            byWorker.append({*worker.id, grouped.value(*worker.id)});
        }
    }
    co_return byWorker;
}

QCoro::Task<QList<ZimmetKaydi>> ZimmetOperations::items(qint64 personId)
{
    co_return zimmetQueries().getZimmetKayitlari(personId);
}

// Blank input means one piece; other text must be a whole number from 1 to kMostItems. So "" gives
// 1, "3" gives 3 and "0" gives none. The cast to int relies on kMostItems fitting in an int.
std::optional<int> ZimmetOperations::readQuantity(const QString& typed)
{
    if (typed.trimmed().isEmpty()) {
        return 1;
    }
    const std::optional<qint64> quantity = Validators::readWholeNumber(typed, 1, kMostItems).value;
    return quantity ? std::optional<int>(int(*quantity)) : std::nullopt;
}

// The name is trimmed before its check, so blanks alone are refused.
QCoro::Task<ZimmetKaydi> ZimmetOperations::add(ZimmetKaydi item)
{
    ClientRecords::requireWritable(kZimmetKey);
    item.itemName = item.itemName.trimmed();
    if (item.itemName.isEmpty()) {
        throw StateError(kNameMessage);
    }
    if (item.quantity < 1) {
        throw StateError(kQuantityMessage);
    }
    // Whatever the caller filled in, a new record starts without an id, as handed out and with no
    // return date, which keeps the rule in withStatus.
    item.id.reset();
    item.status = ZimmetDurumu::zimmette;
    item.returnDate.reset();
    item.note = item.note.trimmed();
    item.createdAt = Clock::nowMs();
    co_return zimmetQueries().insertZimmetKaydi(item);
}

// Keeps one invariant: an item in `zimmette` has no return date, any other status has one. With
// nowMs 5000, `kayip` without a date gets 5000; `zimmette` with date 4000 ends with none. The time
// comes in as a parameter, so the result depends on the arguments alone.
ZimmetKaydi ZimmetOperations::withStatus(ZimmetKaydi item, ZimmetDurumu status,
                                         std::optional<qint64> date, qint64 nowMs)
{
    item.status = status;
    if (status == ZimmetDurumu::zimmette) {
        item.returnDate.reset();
    } else {
        item.returnDate = date.value_or(nowMs);
    }
    return item;
}

// Writes the whole passed item with its new status, so the caller's copy should be current.
QCoro::Task<ZimmetKaydi> ZimmetOperations::changeStatus(ZimmetKaydi item, ZimmetDurumu status,
                                                        std::optional<qint64> date)
{
    ClientRecords::requireWritable(kZimmetKey);
    ZimmetKaydi changed = withStatus(std::move(item), status, date, Clock::nowMs());
    zimmetQueries().updateZimmetKaydi(changed);
    co_return changed;
}

QCoro::Task<> ZimmetOperations::remove(qint64 id)
{
    ClientRecords::requireWritable(kZimmetKey);
    zimmetQueries().deleteZimmetKaydi(id);
    co_return;
}

// Counts records, not pieces: one record with quantity 5 adds 1. The same holds for lostCount.
int ZimmetOperations::activeCount(const QList<ZimmetKaydi>& items)
{
    return int(std::count_if(items.begin(), items.end(), [](const ZimmetKaydi& item) {
        return item.status == ZimmetDurumu::zimmette;
    }));
}

int ZimmetOperations::lostCount(const QList<ZimmetKaydi>& items)
{
    return int(std::count_if(items.begin(), items.end(), [](const ZimmetKaydi& item) {
        return item.status == ZimmetDurumu::kayip;
    }));
}
