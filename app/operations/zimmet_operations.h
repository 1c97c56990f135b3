#pragma once

#include <QList>

#include <optional>
#include <utility>

#include <QCoroTask>

#include "models/employee.h"
#include "models/zimmet_kaydi.h"

// Equipment and protective gear handed over to workers, kept in this machine's database. A
// client machine is not offered the area (its workers are the office's persons, whose ids never
// name a row here), so every write is refused there.
class ZimmetOperations {
public:
    static inline const QString kQuantityMessage = QStringLiteral("Geçerli bir adet girin");
    static inline const QString kNameMessage = QStringLiteral("Ekipman adı girin");

    // Each worker's items, in the order of `workers`: every person with role "calisan" and an
    // id; within a worker held items first, then returned, then lost, each newest first. One
    // read of every item, however many workers.
    using ByWorker = QList<std::pair<qint64, QList<ZimmetKaydi>>>;
    static QCoro::Task<ByWorker> byWorker(QList<Employee> workers);
    // One person's items in the same order.
    static QCoro::Task<QList<ZimmetKaydi>> items(qint64 personId);

    static constexpr int kMostItems = 9999;
    // A typed quantity: empty means 1, otherwise a whole number from 1 to kMostItems; none for
    // anything else (0, a negative count, a fraction, a letter, a count beyond it).
    static std::optional<int> readQuantity(const QString& typed);

    // Stores a new item: the name trimmed (refused when empty), a quantity of at least 1
    // (refused otherwise), held, with no return time, the note trimmed and the creation time
    // now. Yields it with its id.
    static QCoro::Task<ZimmetKaydi> add(ZimmetKaydi item);
    // The item in `status`: held items have no return time; a returned or lost one keeps
    // `date`, or `nowMs` when none was chosen.
    static ZimmetKaydi withStatus(ZimmetKaydi item, ZimmetDurumu status, std::optional<qint64> date,
                                  qint64 nowMs);
    // Stores withStatus(…, now) over the whole row; refused when the item is gone.
    static QCoro::Task<ZimmetKaydi> changeStatus(ZimmetKaydi item, ZimmetDurumu status,
                                                 std::optional<qint64> date);
    static QCoro::Task<> remove(qint64 id);

    // How many of the items are held (`zimmette`), and how many lost.
    static int activeCount(const QList<ZimmetKaydi>& items);
    static int lostCount(const QList<ZimmetKaydi>& items);
};
